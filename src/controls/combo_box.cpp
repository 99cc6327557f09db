// CNPComboBox: its tables and defaults, the two parts, properties by name (own or passed to a
// part), script methods and the text callbacks of the edit part.
// Not here: the drop-down, input and drawing (combo_box_draw.cpp).
#include "controls/combo_box.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "base/ref_count.h"
#include "controls/choice_text.h"
#include "objects/event_table.h"
#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "objects/style_fields.h"
#include "util/global.h"

namespace {

using namespace objects::PropType;
using objects::PropAttr::kAllowEmpty;
using objects::PropAttr::kMainValue;

constexpr const char16_t* kComboTypeChoices = u"DROPDOWN,DROPDOWNLIST";
constexpr const char16_t* kComboPosChoices = u"LOWER,UPPER";
constexpr const char16_t* kAlignChoices = u"LEFT,CENTER,RIGHT";
constexpr const char16_t* kTextTypeChoices = u"TEXT,NUMBER,PASSWORD";
constexpr const char16_t* kImeChoices = u"NONE,ON,OFF";
constexpr const char16_t* kStartCursorChoices = u"NONE,MOUSE,LEFT,RIGHT,SELECTALL";
constexpr const char16_t* kScrollStyleChoices = u"3D,FLAT";
constexpr const char16_t* kBorderStyleChoices = u"FLAT,3D_FRAME,3D_RAISE1,3D_SUNK1,3D_RAISE2,3D_SUNK2";
constexpr const char16_t* kLineChoices = objects::StyleChoices::kLineStyle;

constexpr std::array<CNObject::PROPERTYINFO, 31> kComboRows{{
    {u"Combo", u"ComboType", kEnum, kComboTypeChoices, 1, 1, 0},
    {u"Combo", u"ComboBoxPos", kEnum, kComboPosChoices, 1, 1, 0},
    {u"List", u"TextList", kMultiLineString, nullptr, 1, 0, 0},
    {u"List", u"VisibleRows", kInteger, nullptr, 1, 1, 0},
    {u"List", u"SelectColor", kColor, nullptr, 1, 1, 0},
    {u"List", u"SelectedText", kString, nullptr, 0, 1, kMainValue},
    {u"List", u"SelectedIndex", kString, nullptr, 0, 1, kMainValue},
    {u"List", u"GridLine", kBool, nullptr, 1, 1, 0},
    {u"List", u"GridLineColor", kColor, nullptr, 1, 1, 0},
    {u"Text", u"Text", kString, nullptr, 1, 1, 0},
    {u"Text", u"TextColor", kColor, nullptr, 1, 1, 0},
    {u"Text", u"TextFont", kFont, nullptr, 1, 1, 0},
    {u"Text", u"TextAlign", kEnum, kAlignChoices, 1, 1, 0},
    {u"Text", u"TextType", kEnum, kTextTypeChoices, 1, 1, 0},
    {u"Text", u"TextFormat", kString, nullptr, 1, 1, 0},
    {u"Text", u"IMEMode", kEnum, kImeChoices, 1, 1, 0},
    {u"Text", u"StartCursor", kEnum, kStartCursorChoices, 1, 1, 0},
    {u"Text", u"PaddingLeft", kInteger, nullptr, 1, 1, 0},
    {u"Text", u"PaddingRight", kInteger, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollArrowColor", kColor, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollBarColor", kColor, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollButtonColor", kColor, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollBorderStyle", kBorderStyle, kScrollStyleChoices, 1, 1, 0},
    {u"Fill", u"FillColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Border", u"Border", kBool, nullptr, 1, 1, 0},
    {u"Border", u"BorderColor", kColor, nullptr, 1, 1, 0},
    {u"Border", u"BorderWidth", kInteger, u",1", 1, 1, 0},
    {u"Border", u"BorderLine", kEnum, kLineChoices, 1, 1, 0},
    {u"Border", u"BorderStyle", kBorderStyle, kBorderStyleChoices, 1, 1, 0},
    {u"Border", u"Border3DLight", kColor, nullptr, 1, 1, 0},
    {u"Border", u"Border3DShadow", kColor, nullptr, 1, 1, 0},
}};

// The names the combo box answers and who holds each.
enum Name {
    kBorder,
    kBorderColor,
    kBorderLine,
    kBorderWidth,
    kBorderStyleName,
    kBorder3DLight,
    kBorder3DShadow,
    kComboType,
    kComboBoxPos,
    kVisibleRows,
    kSelectedIndex,
    kSelectedText,
    kTextColor,
    kFillColor,
    kTextAlign,
    kTextFont,
    kFirstListName,
    kTextList = kFirstListName,
    kSelectColor,
    kGridLine,
    kGridLineColor,
    kScrollArrowColor,
    kScrollBarColor,
    kScrollButtonColor,
    kScrollBorderStyle,
    kPaddingLeft,
    kPaddingRight,
    kFirstEditName,
    kTextType = kFirstEditName,
    kTextFormat,
    kText,
    kImeMode,
    kStartCursor,
    kNameCount
};
constexpr auto kNames = objects::MakeNameIndex<Name>({{kBorder, u"Border"},
                                                      {kBorderColor, u"BorderColor"},
                                                      {kBorderLine, u"BorderLine"},
                                                      {kBorderWidth, u"BorderWidth"},
                                                      {kBorderStyleName, u"BorderStyle"},
                                                      {kBorder3DLight, u"Border3DLight"},
                                                      {kBorder3DShadow, u"Border3DShadow"},
                                                      {kComboType, u"ComboType"},
                                                      {kComboBoxPos, u"ComboBoxPos"},
                                                      {kVisibleRows, u"VisibleRows"},
                                                      {kSelectedIndex, u"SelectedIndex"},
                                                      {kSelectedText, u"SelectedText"},
                                                      {kTextColor, u"TextColor"},
                                                      {kFillColor, u"FillColor"},
                                                      {kTextAlign, u"TextAlign"},
                                                      {kTextFont, u"TextFont"},
                                                      {kTextList, u"TextList"},
                                                      {kSelectColor, u"SelectColor"},
                                                      {kGridLine, u"GridLine"},
                                                      {kGridLineColor, u"GridLineColor"},
                                                      {kScrollArrowColor, u"ScrollArrowColor"},
                                                      {kScrollBarColor, u"ScrollBarColor"},
                                                      {kScrollButtonColor, u"ScrollButtonColor"},
                                                      {kScrollBorderStyle, u"ScrollBorderStyle"},
                                                      {kPaddingLeft, u"PaddingLeft"},
                                                      {kPaddingRight, u"PaddingRight"},
                                                      {kTextType, u"TextType"},
                                                      {kTextFormat, u"TextFormat"},
                                                      {kText, u"Text"},
                                                      {kImeMode, u"IMEMode"},
                                                      {kStartCursor, u"StartCursor"}});
static_assert(kNames.size() == kNameCount);

enum class ComboMethod : int32_t { Clear, SelectText, SelectIndex, Select, ToList, ToEdit };
struct MethodRoute {
    std::u16string_view name;
    ComboMethod method;
    // The argument counts of the combo box's own methods; a passed-on method has its part's.
    uint8_t minArguments = 0;
    uint8_t maxArguments = core::kAnyArgumentCount;
};
constexpr MethodRoute kMethodRoutes[] = {
    {u"Clear", ComboMethod::Clear, 0, core::kAnyArgumentCount},
    {u"SelectText", ComboMethod::SelectText, 1, 1},
    {u"SelectIndex", ComboMethod::SelectIndex, 1, 1},
    {u"Select", ComboMethod::Select, 1, core::kAnyArgumentCount},
    {u"AddText", ComboMethod::ToList},
    {u"InsertText", ComboMethod::ToList},
    {u"DelText", ComboMethod::ToList},
    {u"GetText", ComboMethod::ToList},
    {u"SetText", ComboMethod::ToList},
    {u"FindText", ComboMethod::ToList},
    {u"Sort", ComboMethod::ToList},
    {u"GetRowCount", ComboMethod::ToList},
    {u"GetSelectedText", ComboMethod::ToList},
    {u"GetSelectedIndex", ComboMethod::ToList},
    {u"GetSelectedData", ComboMethod::ToList},
    {u"GetData", ComboMethod::ToList},
    {u"SetData", ComboMethod::ToList},
    {u"MoveText", ComboMethod::ToList},
    {u"AddTextList", ComboMethod::ToList},
    {u"SetTextList", ComboMethod::ToList},
    {u"GetTextList", ComboMethod::ToList},
    {u"Scroll", ComboMethod::ToList},
    {u"FindData", ComboMethod::ToList},
    {u"Enter", ComboMethod::ToEdit},
    {u"SetSel", ComboMethod::ToEdit},
    {u"MoveCursor", ComboMethod::ToEdit},
};
constexpr objects::PropertyNameIndex<std::size(kMethodRoutes)> kMethods{[] {
    std::array<std::u16string_view, std::size(kMethodRoutes)> names{};
    for (size_t i = 0; i < names.size(); ++i) names[i] = kMethodRoutes[i].name;
    return names;
}()};

constexpr std::u16string_view kOnSelectChanged = u"OnSelectChanged";
constexpr std::u16string_view kOnTextChanged = u"OnTextChanged";
constexpr std::u16string_view kOnTextChanging = u"OnTextChanging";

using controls::ChoiceIndex;
using controls::ChoiceText;

}  // namespace

// ---- The parts.

void CNPComboBox::CNPListBoxForCombo::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    CNPListBox::OnLButtonUp(flags, x, y);
    if (CNPComboBox* owner = m_owner) {
        base::ScopedRef holdOwner(owner);
        owner->OnLButtonUp(flags, x, y);
    }
}

CNPComboBox::CNPEditBoxForCombo::CNPEditBoxForCombo(CNPComboBox* owner) : m_owner(owner) {
    m_prop.border.border = 0;
    m_prop.textAlignX = 0;
    m_prop.text = platform::String();
}

bool CNPComboBox::CNPEditBoxForCombo::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (mode != kPropertyCurrent && name == u"Text") {
        value.SetString(u"");
        return true;
    }
    return CNPEditBox::GetPropertyByName(mode, name, value);
}

void CNPComboBox::CNPEditBoxForCombo::OnEditCommit(platform::String& text) {
    if (m_owner) m_owner->OnEditTextChanged(text);
}

void CNPComboBox::CNPEditBoxForCombo::OnEditChanging(platform::String& text) {
    if (m_owner) m_owner->OnEditTextChanging(text);
}

void CNPComboBox::CNPEditBoxForCombo::OnEditEnter(int32_t byEnter) {
    if (m_owner) m_owner->OnEditEnter(byEnter);
}

void CNPComboBox::CNPEditBoxForCombo::OnEditTab() {
    if (m_owner) m_owner->OnEditTab();
}

// ---- Construction.

const std::array<CNObject::PROPERTYINFO, CNPComboBox::kPropertyCount> CNPComboBox::kPropertyTable =
    objects::MakeClassPropertyTable(kComboRows);

CNPComboBox::PROPERTY::PROPERTY() {
    Border.borderColor = objects::ThemeLink(u"@BorderColor");
    Border.borderStyle.SetText(platform::String(u"@BorderStyle5"));
}

const CNPComboBox::PROPERTY& CNPComboBox::DefaultProperty() {
    static const PROPERTY record;
    return record;
}

CNPComboBox::CNPComboBox() {
    m_listPart = new CNPListBoxForCombo(this);
    CNPListBox::PROPERTY& list = m_listPart->GetListProperty();
    m_listPart->SetVisibleRows(m_prop.VisibleRows);
    list.AdjustVisibleRows = 0;
    list.TextAlign = CNPListBox::kAlignLeft;
    list.Border.borderColor = m_prop.Border.borderColor;
    list.HoverSelect = 1;
    m_listPart->SetFocusable(false);
    m_editPart = new CNPEditBoxForCombo(this);
}

CNPComboBox::~CNPComboBox() {
    // An open list still stands on the form; it must not outlive its owner there.
    if (CNObject* parent = m_listPart->GetParent()) {
        if (parent->DetachChild(m_listPart)) m_listPart->Release();
    }
    m_listPart->SetOwner(nullptr);
    m_editPart->SetOwner(nullptr);
    m_listPart->Release();
    m_editPart->Release();
}

platform::String CNPComboBox::GetClassName() { return platform::String(u"ComboBox"); }

int32_t CNPComboBox::GetEventCount() { return kEventCount; }

const CNObject::EVENTINFO* CNPComboBox::GetEventTable() {
    static constexpr EVENTINFO kOwn[] = {{u"Control", kOnSelectChanged.data(), u"index,text"},
                                         {u"Control", kOnTextChanged.data(), u"&text"},
                                         {u"Control", kOnTextChanging.data(), u"&text"}};
    static const auto table = objects::JoinEventTable<kEventCount>(CNPControl::GetEventTable(), kOwn);
    return table.data();
}

int32_t CNPComboBox::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPComboBox::GetPropertyTable() { return kPropertyTable.data(); }

// ---- Properties.

void CNPComboBox::TakeSelectedText(std::initializer_list<std::u16string_view> notices) {
    m_editPart->SetPropertyByName(u"Text", CNValue(m_listPart->GetSelectedText().view()));
    for (std::u16string_view name : notices) OnPropertyChanged(name);
}

bool CNPComboBox::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) {
        Invalidate(0);
        return true;
    }
    const int id = kNames.Find(name);
    if (id < 0) return false;
    base::ScopedRef hold(this);
    const platform::String text = value.GetTextOrEmpty(0);
    CNBorder& border = m_prop.Border;
    CNPListBox::PROPERTY& list = m_listPart->GetListProperty();
    CNPEditBox::PROPERTY& edit = m_editPart->Record();
    switch (id) {
        case kBorder:
            border.border = value.GetBool(0) ? 1 : 0;
            break;
        case kBorderColor:
            border.borderColor.ParseText(text);
            break;
        case kBorderLine:
            border.borderLine = ChoiceIndex(kLineChoices, text);
            break;
        case kBorderWidth:
            border.borderWidth = CQGlobal::DoubleToLong(value.GetNumber(0));
            break;
        case kBorderStyleName:
            border.borderStyle.SetText(text);
            break;
        case kBorder3DLight:
            border.border3DLight.ParseText(text);
            break;
        case kBorder3DShadow:
            border.border3DShadow.ParseText(text);
            break;
        case kComboType:
            m_prop.ComboType = ChoiceIndex(kComboTypeChoices, text);
            break;
        case kComboBoxPos:
            m_prop.ComboBoxPos = ChoiceIndex(kComboPosChoices, text);
            break;
        case kVisibleRows:
            m_prop.VisibleRows = CQGlobal::DoubleToLong(value.GetNumber(0));
            break;
        case kSelectedIndex:
            m_listPart->SetSelectedIndex(CQGlobal::DoubleToLong(value.GetNumber(0)));
            TakeSelectedText({u"SelectedText", u"Text"});
            break;
        case kSelectedText:
            m_listPart->SelectText(text.view());
            TakeSelectedText({u"SelectedIndex", u"Text"});
            break;
        case kTextColor: {
            const CNThemeColor color(text);
            list.TextColor = color;
            edit.textColor = color;
            break;
        }
        case kFillColor: {
            const CNThemeColor color(text);
            list.Fill.fillColor = color;
            edit.fill.fillColor = color;
            break;
        }
        case kTextAlign: {
            const int32_t align = ChoiceIndex(kAlignChoices, text);
            list.TextAlign = align;
            edit.textAlignX = align;
            break;
        }
        case kTextFont: {
            platform::FontRecord font;
            CQGlobal::ParseFontSpec(font, text);
            list.TextFont.SetLogFont(font);
            edit.textFont.SetLogFont(font);
            break;
        }
        default:
            if (id >= kFirstEditName) {
                m_editPart->SetPropertyByName(name, value);
            } else {
                m_listPart->SetPropertyByName(name, value);
            }
            break;
    }
    Invalidate(0);
    return true;
}

bool CNPComboBox::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    if (!CNPControl::SetCommonChain(id, name, value)) return false;
    Invalidate(0);
    return true;
}

const std::type_info& CNPComboBox::CommonChainClass() const { return typeid(CNPComboBox); }

bool CNPComboBox::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    const int id = kNames.Find(name);
    if (id < 0) return false;
    const bool current = mode == kPropertyCurrent;
    const PROPERTY& r = current ? m_prop : DefaultProperty();
    switch (id) {
        case kBorder:
            value.SetBool(r.Border.border);
            return true;
        case kBorderColor:
            value.SetString(r.Border.borderColor.GetText().view());
            return true;
        case kBorderLine:
            value.SetString(ChoiceText(kLineChoices, r.Border.borderLine).view());
            return true;
        case kBorderWidth:
            value.SetNumber(r.Border.borderWidth);
            return true;
        case kBorderStyleName:
            value.SetString(r.Border.borderStyle.ToString().view());
            return true;
        case kBorder3DLight:
            value.SetString(r.Border.border3DLight.GetText().view());
            return true;
        case kBorder3DShadow:
            value.SetString(r.Border.border3DShadow.GetText().view());
            return true;
        case kComboType:
            value.SetString(ChoiceText(kComboTypeChoices, r.ComboType).view());
            return true;
        case kComboBoxPos:
            value.SetString(ChoiceText(kComboPosChoices, r.ComboBoxPos).view());
            return true;
        case kVisibleRows:
            value.SetNumber(r.VisibleRows);
            return true;
        case kTextAlign:
            value.SetString(current ? ChoiceText(kAlignChoices, m_listPart->GetListProperty().TextAlign).view()
                                    : std::u16string_view(u"LEFT"));
            return true;
        default:
            // The part's answer does not matter: the name is the combo box's.
            if (id >= kFirstEditName) {
                m_editPart->GetPropertyByName(mode, name, value);
            } else {
                m_listPart->GetPropertyByName(mode, name, value);
            }
            return true;
    }
}

// ---- Script methods.

void CNPComboBox::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPControl::ListScriptMethods(methods);
    core::ScriptMethodList listPart, editPart;
    m_listPart->ListScriptMethods(listPart);
    m_editPart->ListScriptMethods(editPart);
    for (const MethodRoute& route : kMethodRoutes) {
        core::ScriptMethodInfo row{route.name, route.minArguments, route.maxArguments};
        const core::ScriptMethodList* part = route.method == ComboMethod::ToList   ? &listPart
                                             : route.method == ComboMethod::ToEdit ? &editPart
                                                                                   : nullptr;
        if (part)
            if (const core::ScriptMethodInfo* passed = core::FindScriptMethod(*part, route.name)) row = *passed;
        core::AddScriptMethods(methods, {row});
    }
}

bool CNPComboBox::TakesMethodFirst(std::u16string_view method) const { return kMethods.Contains(method); }

bool CNPComboBox::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const int id = kMethods.Find(method);
    if (id < 0) return CNPControl::CallMethod(method, arguments, result);
    base::ScopedRef hold(this);
    const size_t count = arguments.size();
    auto arg = [&](size_t i) -> CNValue& { return *arguments[count - 1 - i]; };
    switch (kMethodRoutes[static_cast<size_t>(id)].method) {
        case ComboMethod::Clear:
            m_editPart->SetPropertyByName(u"Text", CNValue(std::u16string_view()));
            OnPropertyChanged(u"SelectedIndex");
            OnPropertyChanged(u"SelectedText");
            OnPropertyChanged(u"Text");
            return m_listPart->CallMethod(method, arguments, result);
        case ComboMethod::SelectText:
            if (count != 1) return false;
            m_listPart->SelectText(arg(0).GetText(0).view());
            TakeSelectedText({u"SelectedIndex", u"Text"});
            Invalidate(0);
            return true;
        case ComboMethod::SelectIndex:
            if (count != 1) return false;
            if (m_listPart->SetSelectedIndex(CQGlobal::DoubleToLong(arg(0).GetNumber(0)))) {
                TakeSelectedText({u"SelectedText", u"Text"});
                Invalidate(0);
            }
            return true;
        case ComboMethod::Select:
            if (count < 1) return false;
            if (m_listPart->SelectByCommand(arg(0).GetText(0).view())) {
                TakeSelectedText({u"SelectedText", u"Text"});
                Invalidate(0);
            } else {
                result.SetBool(0);
            }
            return true;
        case ComboMethod::ToList:
            return m_listPart->CallMethod(method, arguments, result);
        case ComboMethod::ToEdit:
            return m_editPart->CallMethod(method, arguments, result);
    }
    return false;
}

// ---- Text callbacks.

void CNPComboBox::OnEditTextChanging(platform::String& text) {
    base::ScopedRef hold(this);
    CNValue value(text.view());
    CallEvent(kOnTextChanging, {&value});
    text = value.GetTextOrEmpty(0);
}

void CNPComboBox::OnEditTextChanged(platform::String& text) {
    base::ScopedRef hold(this);
    CNValue value(text.view());
    CallEvent(kOnTextChanged, {&value});
    SetProperty(u"Text", value);
    Invalidate(0);
}

void CNPComboBox::OnEditEnter(int32_t) {
    base::ScopedRef hold(this);
    m_editPart->OnFocusOut();
}

void CNPComboBox::OnEditTab() {
    base::ScopedRef hold(this);
    m_editPart->OnFocusOut();
}
