// CNPMultilineEditBox: its defaults and its property table. Not here: behaviour (edit_box.cpp).
#include "controls/multiline_edit_box.h"

#include "objects/property_types.h"

namespace {

using namespace objects::PropType;
using objects::PropAttr::kAllowEmpty;
using objects::PropAttr::kMainValue;

constexpr std::array<CNObject::PROPERTYINFO, 18> kMultiLineRows{{
    {u"Text", u"Text", kMultiLineString, nullptr, 1, 1, 0},
    {u"Text", u"TextFont", kFont, nullptr, 1, 1, 0},
    {u"Text", u"TextColor", kColor, nullptr, 1, 1, 0},
    {u"Text", u"TextAlignX", kEnum, u"LEFT,CENTER,RIGHT", 1, 1, 0},
    {u"Text", u"IMEMode", kEnum, u"NONE,ON,OFF", 1, 1, 0},
    {u"Border", u"Border", kBool, nullptr, 1, 1, 0},
    {u"Border", u"BorderColor", kColor, nullptr, 1, 1, 0},
    {u"Border", u"BorderWidth", kInteger, u",1", 1, 1, 0},
    {u"Border", u"BorderLine", kEnum, objects::StyleChoices::kLineStyle, 1, 1, 0},
    {u"Border", u"BorderStyle", kBorderStyle, u"FLAT,3D_FRAME,3D_RAISE1,3D_SUNK1,3D_RAISE2,3D_SUNK2", 1, 1, 0},
    {u"Border", u"Border3DLight", kColor, nullptr, 1, 1, 0},
    {u"Border", u"Border3DShadow", kColor, nullptr, 1, 1, 0},
    {u"Fill", u"FillColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Fill", u"FillStyle", kEnum, objects::StyleChoices::kMeterFillStyle, 1, 1, 0},
    {u"Scroll", u"VerticalScroll", kBool, nullptr, 1, 0, 0},
    {u"Text", u"Value", kString, nullptr, 0, 1, kMainValue},
    {u"Text", u"PlaceHolder", kString, nullptr, 1, 1, 0},
    {u"Text", u"PlaceHolderColor", kColor, nullptr, 1, 1, kAllowEmpty},
}};

}  // namespace

const std::array<CNObject::PROPERTYINFO, CNPMultilineEditBox::kMultiLinePropertyCount>
    CNPMultilineEditBox::kMultiLinePropertyTable = objects::MakeClassPropertyTable(kMultiLineRows);

CNPMultilineEditBox::CNPMultilineEditBox() {
    m_prop.textType = kTypeMultiLine;
    m_prop.text = platform::String(u"Multiline Edit\nLine1\nLine2");
    m_prop.textAlignX = 0;
    m_prop.paddingLeft = 0;
    m_prop.paddingRight = 0;
}

const std::type_info& CNPMultilineEditBox::CommonChainClass() const { return typeid(CNPMultilineEditBox); }

platform::String CNPMultilineEditBox::GetClassName() { return platform::String(u"MultilineEditBox"); }

int32_t CNPMultilineEditBox::GetPropertyTableSize() { return static_cast<int32_t>(kMultiLinePropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPMultilineEditBox::GetPropertyTable() { return kMultiLinePropertyTable.data(); }
