// The division properties of side menu items: the division's own names, then the six state
// names on the normal block, then the same names ending in "On" on the "On" block.
// Not here: the "L", "M", "R" prefix rule (the item) or what a division shows (drawing).
#include "menus/side_menu_item.h"

#include "core/value.h"
#include "menus/side_menu_item_convert.h"

namespace {

using DIVISION = CNPSideMenu::DIVISION;
using DIVSTATE = CNPSideMenu::DIVSTATE;
using CLICKSETTINGS = CNPSideMenu::CLICKSETTINGS;
namespace Choices = menus::SideMenuChoices;

enum class DivKind : uint8_t { Bool, Integer, Choice, ChoiceSetOnly, Text, Color, TriState, ClickAction };

// One of the division's own names; exactly one of the field pointers fits the kind (ClickAction
// needs none).
struct DivField {
    const char16_t* name;
    DivKind kind;
    const char16_t* choices;
    int32_t DIVISION::*integer;
    platform::String DIVISION::*text;
    CNThemeColor DIVISION::*color;
    int32_t CLICKSETTINGS::*click;
};

constexpr DivField Int(const char16_t* name, DivKind kind, int32_t DIVISION::*field,
                       const char16_t* choices = nullptr) {
    return {name, kind, choices, field, nullptr, nullptr, nullptr};
}
constexpr DivField Text(const char16_t* name, platform::String DIVISION::*field) {
    return {name, DivKind::Text, nullptr, nullptr, field, nullptr, nullptr};
}
constexpr DivField Color(const char16_t* name, CNThemeColor DIVISION::*field) {
    return {name, DivKind::Color, nullptr, nullptr, nullptr, field, nullptr};
}
constexpr DivField Tri(const char16_t* name, int32_t CLICKSETTINGS::*field) {
    return {name, DivKind::TriState, nullptr, nullptr, nullptr, nullptr, field};
}

const DivField kDivFields[] = {
    Int(u"DivType", DivKind::Choice, &DIVISION::divType, Choices::kDivType),
    Int(u"DivSizeX", DivKind::Integer, &DIVISION::divSizeX),
    Int(u"DivSizeY", DivKind::Integer, &DIVISION::divSizeY),
    Int(u"DivPaddingX", DivKind::Integer, &DIVISION::divPaddingX),
    Int(u"DivPaddingY", DivKind::Integer, &DIVISION::divPaddingY),
    Int(u"DivAlignX", DivKind::Choice, &DIVISION::divAlignX, Choices::kDivAlignX),
    Int(u"DivAlignY", DivKind::Choice, &DIVISION::divAlignY, Choices::kDivAlignY),
    Text(u"Desc", &DIVISION::desc),
    Text(u"DescFont", &DIVISION::descFont),
    Text(u"TextFont", &DIVISION::textFont),
    Int(u"TitleDescPos", DivKind::ChoiceSetOnly, &DIVISION::titleDescPos, Choices::kTitlePos),
    Int(u"TitleTextPos", DivKind::ChoiceSetOnly, &DIVISION::titleTextPos, Choices::kTitlePos),
    Int(u"TextNoWrap", DivKind::Bool, &DIVISION::textNoWrap),
    Int(u"ImageSizeX", DivKind::Integer, &DIVISION::imageSizeX),
    Int(u"ImageSizeY", DivKind::Integer, &DIVISION::imageSizeY),
    Int(u"ImageCircle", DivKind::Bool, &DIVISION::imageCircle),
    Int(u"ImageCheckPos", DivKind::Choice, &DIVISION::imageCheckPos, Choices::kImageCheckPos),
    Int(u"ImageTextPos", DivKind::Choice, &DIVISION::imageTextPos, Choices::kImageTextPos),
    Int(u"ImageSwitchingType", DivKind::Choice, &DIVISION::imageSwitchingType, Choices::kImageSwitchingType),
    Color(u"SelectImageColor", &DIVISION::selectImageColor),
    Int(u"CheckMarkType", DivKind::Choice, &DIVISION::checkMarkType, Choices::kCheckMarkType),
    {u"ClickAction", DivKind::ClickAction, nullptr, nullptr, nullptr, nullptr, nullptr},
    Tri(u"ClickSelect", &CLICKSETTINGS::clickSelect),
    Tri(u"ClickEvent", &CLICKSETTINGS::clickEvent),
    Tri(u"ClickToggleCheck", &CLICKSETTINGS::clickToggleCheck),
    Text(u"Event", &DIVISION::event),
    Color(u"MarkBackColor", &DIVISION::markBackColor),
};

// The six names of a state block.
struct StateField {
    const char16_t* name;
    platform::String DIVSTATE::*text;
    CNThemeColor DIVSTATE::*color;
};

const StateField kStateFields[] = {
    {u"Text", &DIVSTATE::text, nullptr},           {u"Image", &DIVSTATE::image, nullptr},
    {u"TextColor", nullptr, &DIVSTATE::textColor}, {u"ImageColor", nullptr, &DIVSTATE::imageColor},
    {u"MarkColor", nullptr, &DIVSTATE::markColor}, {u"BarColor", nullptr, &DIVSTATE::barColor},
};

const DivField* FindDivField(std::u16string_view name) {
    for (const DivField& field : kDivFields)
        if (name == field.name) return &field;
    return nullptr;
}

const StateField* FindStateField(std::u16string_view name) {
    for (const StateField& field : kStateFields)
        if (name == field.name) return &field;
    return nullptr;
}

void SetDivField(DIVISION& division, const DivField& field, const CNValue& value) {
    using namespace menus::detail;
    switch (field.kind) {
        case DivKind::Bool:
            division.*field.integer = ReadBool(value);
            break;
        case DivKind::Integer:
            division.*field.integer = ReadInteger(value);
            break;
        case DivKind::Choice:
        case DivKind::ChoiceSetOnly:
            division.*field.integer = ReadChoice(value, field.choices);
            break;
        case DivKind::Text:
            division.*field.text = value.GetText(0);
            break;
        case DivKind::Color:
            ReadColor(value, division.*field.color);
            break;
        case DivKind::TriState:
            division.click.*field.click = ReadTriState(value);
            break;
        case DivKind::ClickAction:
            division.click.SetClickAction(value.GetText(0).view());
            break;
    }
}

// False for the set-only names.
bool GetDivField(const DIVISION& division, const DivField& field, CNValue& value) {
    using namespace menus::detail;
    switch (field.kind) {
        case DivKind::Bool:
            WriteBool(value, division.*field.integer);
            return true;
        case DivKind::Integer:
            WriteNumber(value, division.*field.integer);
            return true;
        case DivKind::Choice:
            WriteChoice(value, field.choices, division.*field.integer);
            return true;
        case DivKind::ChoiceSetOnly:
            return false;
        case DivKind::Text:
            WriteText(value, division.*field.text);
            return true;
        case DivKind::Color:
            WriteColor(value, division.*field.color);
            return true;
        case DivKind::TriState:
            WriteTriState(value, division.click.*field.click);
            return true;
        case DivKind::ClickAction:
            WriteBool(value, 0);
            return true;
    }
    return false;
}

// The state name and the block it addresses: the normal block, or, for a name of at least three
// characters ending in "On", the "On" block without those two characters. Null when neither.
const StateField* ResolveStateName(std::u16string_view name, bool& onBlock) {
    onBlock = false;
    if (const StateField* field = FindStateField(name)) return field;
    if (name.size() >= 3 && name.substr(name.size() - 2) == u"On") {
        if (const StateField* field = FindStateField(name.substr(0, name.size() - 2))) {
            onBlock = true;
            return field;
        }
    }
    return nullptr;
}

}  // namespace

bool CNPSideMenu::DIVISION::SetProperty(std::u16string_view name, const CNValue& value) {
    if (const DivField* field = FindDivField(name)) {
        SetDivField(*this, *field, value);
        return true;
    }
    bool onBlock = false;
    const StateField* field = ResolveStateName(name, onBlock);
    if (!field) return false;
    DIVSTATE& state = onBlock ? on : normal;
    if (field->text)
        state.*field->text = value.GetText(0);
    else
        menus::detail::ReadColor(value, state.*field->color);
    return true;
}

bool CNPSideMenu::DIVISION::GetProperty(std::u16string_view name, CNValue& value) const {
    if (const DivField* field = FindDivField(name)) return GetDivField(*this, *field, value);
    bool onBlock = false;
    const StateField* field = ResolveStateName(name, onBlock);
    if (!field) return false;
    const DIVSTATE& state = onBlock ? on : normal;
    if (field->text)
        menus::detail::WriteText(value, state.*field->text);
    else
        menus::detail::WriteColor(value, state.*field->color);
    return true;
}
