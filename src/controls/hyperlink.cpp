// CNPHyperLink: the default record, the property table, properties by name, drawing and the
// hover and pushed states that the mouse drives.
// Not here: the class binding (label.cpp, with the label's).
#include "controls/hyperlink.h"

#include "controls/control_drawing.h"
#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "platform/device_context.h"
#include "util/global.h"

namespace {

using namespace objects::PropType;

constexpr const char16_t* kAlignXChoices = u"LEFT,CENTER,RIGHT";
constexpr const char16_t* kAlignYChoices = u"TOP,CENTER,BOTTOM";

constexpr std::array<CNObject::PROPERTYINFO, 8> kLinkRows{{
    {u"Text", u"Text", kString, nullptr, 1, 1, 0},
    {u"Text", u"TextColor", kColor, nullptr, 1, 1, 0},
    {u"Text", u"TextFont", kFont, nullptr, 1, 1, 0},
    {u"Text", u"TextAlignX", kEnum, kAlignXChoices, 1, 1, 0},
    {u"Text", u"TextAlignY", kEnum, kAlignYChoices, 1, 1, 0},
    {u"HyperLink", u"HoverTextColor", kColor, nullptr, 1, 1, 0},
    {u"HyperLink", u"PushTextColor", kColor, nullptr, 1, 1, 0},
    {u"HyperLink", u"HoverUnderline", kBool, nullptr, 1, 1, 0},
}};

enum Name { kText, kTextColor, kTextFont, kTextAlignX, kTextAlignY, kHoverTextColor, kPushTextColor, kHoverUnderline };
constexpr auto kNames = objects::MakeNameIndex<Name>({{kText, u"Text"},
                                                      {kTextColor, u"TextColor"},
                                                      {kTextFont, u"TextFont"},
                                                      {kTextAlignX, u"TextAlignX"},
                                                      {kTextAlignY, u"TextAlignY"},
                                                      {kHoverTextColor, u"HoverTextColor"},
                                                      {kPushTextColor, u"PushTextColor"},
                                                      {kHoverUnderline, u"HoverUnderline"}});

template <typename R>
auto ColorField(R& p, int id) -> decltype(&p.textColor) {
    switch (id) {
        case kTextColor:
            return &p.textColor;
        case kHoverTextColor:
            return &p.hoverTextColor;
        case kPushTextColor:
            return &p.pushTextColor;
        default:
            return nullptr;
    }
}

template <typename R>
auto ChoiceField(R& p, int id) -> decltype(&p.textAlignX) {
    switch (id) {
        case kTextAlignX:
            return &p.textAlignX;
        case kTextAlignY:
            return &p.textAlignY;
        default:
            return nullptr;
    }
}

// Left and top edges inside, right and bottom outside; an empty rectangle holds no point.
bool PtInRect(const platform::Rect& rect, int32_t x, int32_t y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace

const std::array<CNObject::PROPERTYINFO, CNPHyperLink::kPropertyCount> CNPHyperLink::kPropertyTable =
    objects::MakeClassPropertyTable(kLinkRows);

CNPHyperLink::PROPERTY::PROPERTY()
    : hoverTextColor(objects::ThemeLink(u"@HoverColor2")), pushTextColor(objects::ThemeLink(u"@SelectColor")) {}

const CNPHyperLink::PROPERTY& CNPHyperLink::DefaultRecord() {
    // Built on first use, so that the theme holders it links to exist by then.
    static const PROPERTY record;
    return record;
}

CNPHyperLink::CNPHyperLink() = default;

platform::String CNPHyperLink::GetClassName() { return platform::String(u"HyperLink"); }

int32_t CNPHyperLink::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPHyperLink::GetPropertyTable() { return kPropertyTable.data(); }

bool CNPHyperLink::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) {
        Invalidate(0);
        return true;
    }
    const int id = kNames.Find(name);
    if (id < 0) return false;
    PROPERTY& p = m_property;
    const platform::String text = value.GetTextOrEmpty(0);
    if (CNThemeColor* color = ColorField(p, id)) {
        color->ParseText(text);
    } else if (int32_t* choice = ChoiceField(p, id)) {
        *choice = GetPropertyChoiceIndex(name, text.view());
    } else if (id == kText) {
        p.text = text;
    } else if (id == kTextFont) {
        platform::FontRecord font;
        CQGlobal::ParseFontSpec(font, text);
        p.textFont.SetLogFont(font);
    } else {
        p.hoverUnderline = value.GetBool(0) ? 1 : 0;
    }
    Invalidate(0);
    return true;
}

bool CNPHyperLink::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    if (!CNPControl::SetCommonChain(id, name, value)) return false;
    Invalidate(0);
    return true;
}

const std::type_info& CNPHyperLink::CommonChainClass() const { return typeid(CNPHyperLink); }

bool CNPHyperLink::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    const int id = kNames.Find(name);
    if (id < 0) return false;
    const PROPERTY& p = mode == kPropertyCurrent ? m_property : DefaultRecord();
    if (const CNThemeColor* color = ColorField(p, id)) {
        value.SetString(color->GetText().view());
    } else if (const int32_t* choice = ChoiceField(p, id)) {
        value.SetString(GetPropertyChoiceText(name, *choice).view());
    } else if (id == kText) {
        value.SetString(p.text.view());
    } else if (id == kTextFont) {
        value.SetString(CQGlobal::FormatFontSpec(p.textFont.logFont).view());
    } else {
        value.SetBool(p.hoverUnderline ? 1 : 0);
    }
    return true;
}

void CNPHyperLink::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc == nullptr) return;
    const PROPERTY& p = m_property;
    const uint32_t flags = platform::TextFormat::kNoPrefix | platform::TextFormat::kSingleLine |
                           controls::AlignXFlag(p.textAlignX) | controls::AlignYFlag(p.textAlignY);
    // The font's own underline gives way to the hover state; the record keeps its own flag,
    // as the font is drawn from a copy.
    CNFont font = p.textFont;
    font.logFont.underline = m_hover && p.hoverUnderline ? 1 : 0;
    uint32_t color = p.textColor.GetColor();
    if (m_pushed) {
        color = p.pushTextColor.GetColor();
    } else if (m_hover) {
        color = p.hoverTextColor.GetColor();
    }
    controls::DrawTextLine(*dc, viewRect, zoomX, zoomY, IsImageEnabledInTree(), p.text.view(), color, font, flags);
    m_linkRect = viewRect;
}

void CNPHyperLink::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    if (PtInRect(m_linkRect, x, y)) {
        m_pushed = 1;
        Invalidate(0);
    }
    CNPControl::OnLButtonDown(flags, x, y);
}

void CNPHyperLink::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    if (m_pushed) {
        m_pushed = 0;
        Invalidate(0);
    }
    CNPControl::OnLButtonUp(flags, x, y);
}

void CNPHyperLink::OnMouseMove(uint32_t flags, int32_t x, int32_t y) {
    const int32_t hover = PtInRect(m_linkRect, x, y) ? 1 : 0;
    if (hover != m_hover) {
        m_hover = hover;
        Invalidate(0);
    }
    CNPControl::OnMouseMove(flags, x, y);
}

void CNPHyperLink::OnMouseOut(uint32_t flags, int32_t x, int32_t y) {
    if (m_hover) {
        m_hover = 0;
        Invalidate(0);
    }
    if (m_pushed) {
        m_pushed = 0;
        Invalidate(0);
    }
    CNPControl::OnMouseOut(flags, x, y);
}
