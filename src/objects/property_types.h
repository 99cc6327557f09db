// Property records of the class tables: the type codes, the attribute bits, the common rows that
// every class table repeats, and the helper that joins them with a class's own rows.
// Not here: looking names up (property_name_index.h) or answering them (panel_object_properties.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/object.h"

namespace objects {

using PropertyInfo = CNObject::PROPERTYINFO;

// Type codes of field 3.
namespace PropType {
inline constexpr uint32_t kBool = 1;
inline constexpr uint32_t kInteger = 2;
inline constexpr uint32_t kNumber = 3;
inline constexpr uint32_t kString = 4;
inline constexpr uint32_t kMultiLineString = 5;
inline constexpr uint32_t kColor = 6;
inline constexpr uint32_t kColorPalette = 7;
inline constexpr uint32_t kFont = 8;
inline constexpr uint32_t kFilePath = 9;
inline constexpr uint32_t kFilePaths = 10;
inline constexpr uint32_t kAttachedFiles = 11;
inline constexpr uint32_t kFolderPath = 12;
inline constexpr uint32_t kCustomize = 13;
inline constexpr uint32_t kEnum = 14;
inline constexpr uint32_t kBorderStyle = 15;
inline constexpr uint32_t kLocale = 16;
inline constexpr uint32_t kTimeZone = 17;
inline constexpr uint32_t kVisualTheme = 20;
inline constexpr uint32_t kVisualThemeConf = 21;
inline constexpr uint32_t kNumberFormat = 22;
inline constexpr uint32_t kDateTimeFormat = 23;
inline constexpr uint32_t kBlinkColor = 24;
inline constexpr uint32_t kTagIn = 25;
inline constexpr uint32_t kTagOut = 26;
inline constexpr uint32_t kTagInOut = 27;
inline constexpr uint32_t kMenuConf = 28;
}  // namespace PropType

// Attribute bits of field 7.
namespace PropAttr {
inline constexpr uint32_t kNotCopied = 0x1;       // left out by CopyFrom and CopyObjectFrom
inline constexpr uint32_t kInternal = 0x2;        // library data, translation list, version rows
inline constexpr uint32_t kHidden = 0x4;          // not copied, not in the script's name listing
inline constexpr uint32_t kPassword = 0x8;        // a password text
inline constexpr uint32_t kNotCopied2 = 0x10;     // not copied
inline constexpr uint32_t kCustom = 0x20;         // a custom property's record
inline constexpr uint32_t kAllowEmpty = 0x40;     // an empty value is allowed
inline constexpr uint32_t kMainValue = 0x80;      // the property that holds the object's value
inline constexpr uint32_t kLinkedCustom = 0x100;  // custom property linked to another object's
}  // namespace PropAttr

// The choice lists of the common enum rows, and the longer list that the tooltip positions are
// stored against (the table's lists are what a designer is offered).
inline constexpr const char16_t* kAutoResizeXChoices = u"LEFT,RIGHT,LEFTRIGHT,CENTER";
inline constexpr const char16_t* kAutoResizeYChoices = u"TOP,BOTTOM,TOPBOTTOM,CENTER";
inline constexpr const char16_t* kToolTipTypeChoices = u"NONE,TEXT,EVENT";
inline constexpr const char16_t* kToolTipXChoices = u"MOUSE,CENTER,INNER_LEFT,INNER_RIGHT,OUTER_RIGHT,OUTER_LEFT";
inline constexpr const char16_t* kToolTipYChoices = u"MOUSE,CENTER,INNER_TOP,INNER_BOTTOM,OUTER_TOP,OUTER_BOTTOM";
inline constexpr const char16_t* kToolTipPositionList =
    u"MOUSE,CHASE,CENTER,INNER_LEFT,INNER_RIGHT,INNER_TOP,INNER_BOTTOM,OUTER_LEFT,OUTER_RIGHT,OUTER_TOP,OUTER_BOTTOM";

// The common rows, in table order: the Basic block first, then Position to Library.
inline constexpr size_t kCommonBasicRowCount = 11;
inline constexpr std::array<PropertyInfo, 40> kCommonPropertyRows{{
    {u"Basic", u"Name", PropType::kString, nullptr, 1, 0, 0},
    {u"Basic", u"Comment", PropType::kString, nullptr, 1, 1, 0},
    {u"Basic", u"EditLock", PropType::kBool, nullptr, 1, 0, 0},
    {u"Basic", u"Visible", PropType::kBool, nullptr, 1, 1, 0},
    {u"Basic", u"Enabled", PropType::kBool, nullptr, 1, 1, 0},
    {u"Basic", u"EnabledInput", PropType::kBool, nullptr, 1, 1, 0},
    {u"Basic", u"Focusable", PropType::kBool, nullptr, 1, 1, 0},
    {u"Basic", u"TabStop", PropType::kBool, nullptr, 1, 1, 0},
    {u"Basic", u"TabIndex", PropType::kInteger, nullptr, 1, 0, 0},
    {u"Basic", u"MaskOutputBindTillInput", PropType::kBool, nullptr, 1, 1, 0},
    {u"Basic", u"TranslationProp", PropType::kMultiLineString, nullptr, 1, 0, PropAttr::kInternal},
    {u"Position", u"Top", PropType::kInteger, nullptr, 1, 1, 0},
    {u"Position", u"Left", PropType::kInteger, nullptr, 1, 1, 0},
    {u"Position", u"Height", PropType::kInteger, u",1", 1, 1, 0},
    {u"Position", u"Width", PropType::kInteger, u",1", 1, 1, 0},
    {u"Position", u"AutoResizeX", PropType::kEnum, kAutoResizeXChoices, 1, 0, 0},
    {u"Position", u"AutoResizeY", PropType::kEnum, kAutoResizeYChoices, 1, 0, 0},
    {u"Position", u"CenterX", PropType::kInteger, nullptr, 0, 1, 0},
    {u"Position", u"CenterY", PropType::kInteger, nullptr, 0, 1, 0},
    {u"Position", u"MouseX", PropType::kInteger, nullptr, 0, 0, 0},
    {u"Position", u"MouseY", PropType::kInteger, nullptr, 0, 0, 0},
    {u"State", u"StFocusIn", PropType::kBool, nullptr, 0, 1, 0},
    {u"State", u"StMouseIn", PropType::kBool, nullptr, 0, 1, 0},
    {u"State", u"StMouseL", PropType::kBool, nullptr, 0, 1, 0},
    {u"State", u"StMouseR", PropType::kBool, nullptr, 0, 1, 0},
    {u"State", u"StMouseM", PropType::kBool, nullptr, 0, 1, 0},
    {u"Tooltip", u"ToolTipType", PropType::kEnum, kToolTipTypeChoices, 1, 1, 0},
    {u"Tooltip", u"ToolTipX", PropType::kEnum, kToolTipXChoices, 1, 1, 0},
    {u"Tooltip", u"ToolTipY", PropType::kEnum, kToolTipYChoices, 1, 1, 0},
    {u"Tooltip", u"ToolTipText", PropType::kString, nullptr, 1, 1, 0},
    {u"Library", u"EnabledLibrary", PropType::kBool, nullptr, 1, 0, 0},
    {u"Library", u"LibrarySet", PropType::kString, nullptr, 1, 0, PropAttr::kInternal},
    {u"Library", u"LibraryClass", PropType::kString, nullptr, 1, 0, PropAttr::kInternal},
    {u"Library", u"LibraryName", PropType::kString, nullptr, 1, 0, PropAttr::kInternal},
    {u"Library", u"LibraryGroup", PropType::kString, nullptr, 1, 0, PropAttr::kInternal},
    {u"Library", u"LibraryComment", PropType::kString, nullptr, 1, 0, PropAttr::kInternal},
    {u"Library", u"LibrarySample", PropType::kString, nullptr, 1, 0, PropAttr::kInternal},
    {u"Library", u"LibraryHelp", PropType::kString, nullptr, 1, 0, PropAttr::kInternal},
    {u"Library", u"LibraryVer", PropType::kString, nullptr, 1, 0, PropAttr::kInternal},
    {u"Library", u"Customize", PropType::kCustomize, nullptr, 1, 0, 0},
}};

// A class table: the common Basic block, the class's own rows, then the rest of the common rows.
// Usable in a constant expression, so a class keeps its table as static data.
template <size_t N>
constexpr std::array<PropertyInfo, kCommonPropertyRows.size() + N> MakeClassPropertyTable(
    const std::array<PropertyInfo, N>& ownRows) {
    std::array<PropertyInfo, kCommonPropertyRows.size() + N> table{};
    size_t at = 0;
    for (size_t i = 0; i < kCommonBasicRowCount; ++i) table[at++] = kCommonPropertyRows[i];
    for (size_t i = 0; i < N; ++i) table[at++] = ownRows[i];
    for (size_t i = kCommonBasicRowCount; i < kCommonPropertyRows.size(); ++i) table[at++] = kCommonPropertyRows[i];
    return table;
}

// The common rows less the tool-tip block, for classes that offer no tool-tip settings of the
// common kind (they have none, or tooltips of their own).
inline constexpr size_t kCommonRowsWithoutToolTip = [] {
    size_t n = 0;
    for (const PropertyInfo& row : kCommonPropertyRows)
        if (std::u16string_view(row.category) != u"Tooltip") ++n;
    return n;
}();

// As MakeClassPropertyTable, without the common tool-tip rows.
template <size_t N>
constexpr std::array<PropertyInfo, kCommonRowsWithoutToolTip + N> MakeClassPropertyTableWithoutToolTip(
    const std::array<PropertyInfo, N>& ownRows) {
    std::array<PropertyInfo, kCommonRowsWithoutToolTip + N> table{};
    size_t at = 0;
    for (size_t i = 0; i < kCommonBasicRowCount; ++i) table[at++] = kCommonPropertyRows[i];
    for (size_t i = 0; i < N; ++i) table[at++] = ownRows[i];
    for (size_t i = kCommonBasicRowCount; i < kCommonPropertyRows.size(); ++i)
        if (std::u16string_view(kCommonPropertyRows[i].category) != u"Tooltip") table[at++] = kCommonPropertyRows[i];
    return table;
}

}  // namespace objects
