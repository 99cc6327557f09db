// The shared border and fill rows of panel-like controls and their names to fields.
#include "controls/panel_style.h"

#include "objects/panel_object.h"
#include "objects/property_name_index.h"
#include "util/global.h"

namespace controls {

namespace {

enum class Panel {
    kBorder,
    kBorderColor,
    kBorderWidth,
    kBorderLine,
    kBorderStyle,
    kBorder3DLight,
    kBorder3DShadow,
    kFill,
    kFillColor,
    kFillStyle,
    kCount
};
constexpr auto kPanelNames = objects::MakeNameIndex<Panel>({
    {Panel::kBorder, u"Border"},
    {Panel::kBorderColor, u"BorderColor"},
    {Panel::kBorderWidth, u"BorderWidth"},
    {Panel::kBorderLine, u"BorderLine"},
    {Panel::kBorderStyle, u"BorderStyle"},
    {Panel::kBorder3DLight, u"Border3DLight"},
    {Panel::kBorder3DShadow, u"Border3DShadow"},
    {Panel::kFill, u"Fill"},
    {Panel::kFillColor, u"FillColor"},
    {Panel::kFillStyle, u"FillStyle"},
});

// The style's colours by name, of a record or of a read-only record.
template <typename S>
auto* ColorField(S& style, Panel id) {
    using Field = decltype(&style.border.borderColor);
    switch (id) {
        case Panel::kBorderColor:
            return &style.border.borderColor;
        case Panel::kBorder3DLight:
            return &style.border.border3DLight;
        case Panel::kBorder3DShadow:
            return &style.border.border3DShadow;
        case Panel::kFillColor:
            return &style.fill.fillColor;
        default:
            return Field{nullptr};
    }
}

}  // namespace

bool SetPanelStyleProperty(CNPObject& owner, PanelStyle& style, std::u16string_view name, const CNValue& value) {
    const Panel id = kPanelNames.Lookup(name).value_or(Panel::kCount);
    switch (id) {
        case Panel::kBorder:
            style.border.border = value.GetBool(0) != 0 ? 1 : 0;
            return true;
        case Panel::kFill:
            style.fill.fill = value.GetBool(0) != 0 ? 1 : 0;
            return true;
        case Panel::kBorderWidth:
            style.border.borderWidth = CQGlobal::DoubleToLong(value.GetNumber(0));
            return true;
        case Panel::kBorderLine:
            style.border.borderLine = owner.GetPropertyChoiceIndex(name, value.GetText(0).view());
            return true;
        case Panel::kBorderStyle:
            style.border.borderStyle.SetText(value.GetText(0));
            return true;
        case Panel::kFillStyle: {
            const int32_t choice = owner.GetPropertyChoiceIndex(name, value.GetText(0).view());
            style.fill.fillStyle = choice > 0 ? objects::FillStyleValue{1, choice - 1} : objects::FillStyleValue{};
            return true;
        }
        default:
            if (CNThemeColor* color = ColorField(style, id)) {
                color->ParseText(value.GetText(0));
                return true;
            }
            return false;
    }
}

bool GetPanelStyleProperty(CNPObject& owner, const PanelStyle& style, std::u16string_view name, CNValue& value) {
    const Panel id = kPanelNames.Lookup(name).value_or(Panel::kCount);
    switch (id) {
        case Panel::kBorder:
            value.SetBool(style.border.border != 0);
            return true;
        case Panel::kFill:
            value.SetBool(style.fill.fill != 0);
            return true;
        case Panel::kBorderWidth:
            value.SetNumber(style.border.borderWidth);
            return true;
        case Panel::kBorderLine:
            value.SetString(owner.GetPropertyChoiceText(name, style.border.borderLine).view());
            return true;
        case Panel::kBorderStyle:
            value.SetString(style.border.borderStyle.GetText().view());
            return true;
        case Panel::kFillStyle:
            value.SetString(style.fill.fillStyle.GetText(objects::StyleChoices::kMeterFillStyle).view());
            return true;
        default:
            if (const CNThemeColor* color = ColorField(style, id)) {
                value.SetString(color->GetText().view());
                return true;
            }
            return false;
    }
}

int32_t GetPanelStyleValue(const PanelStyle& style, std::u16string_view name) {
    return kPanelNames.Lookup(name) == Panel::kBorderStyle ? style.border.borderStyle.GetValue() : 0;
}

}  // namespace controls
