// The root's one table of settings: a row per name the root answers, the 113 listed rows in
// table order followed by the names without a record. Each row gives the listed record, how
// the value is stored and answered, the field it reaches, its default and its side effect.
// Internal to the root's sources; others use CNPRootClient. Not here: the side effects' code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "core/value.h"
#include "project/root_client.h"

namespace project::detail {

using Settings = CNPRootClient::PROJECTSETTINGS;

// How a row stores and answers its value.
enum class RootKind : uint8_t {
    Common,          // a common name: the common getter and setter answer it
    Text,            // the value's text
    Locale,          // text; "DEFAULT" (any case) stores empty, empty answers "DEFAULT"
    Bool,            // truth value
    Int,             // toward zero, 0 outside 32 bits
    UShort,          // toward zero, 0 outside 0..65535
    ULong,           // toward zero, 0 outside 0..4294967295
    Enum,            // position in the row's choices, case ignored; answered as the item
    Color,           // "@" theme link or "#RRGGBB"
    Font,            // font text, whole record replaced
    Stretch,         // stretch code of the text
    Char,            // the text's first character; empty stores none
    Server,          // a field of the connection block, by name
    RefreshRate,     // the number as set, and the effective period beside it
    RefreshBinding,  // answers the refresh rate as set; cannot be set
    Constant,        // answers the row's default in every mode; cannot be set
    PointerX,        // MouseX: the pointer in the current mode only; cannot be set
    PointerY,        // MouseY: the same
    FileEncoding,    // always stores 0, answers an empty text
};

// What setting the row does beside storing.
enum class RootEffect : uint8_t {
    None,
    Themes,           // reload the themes, redraw
    Languages,        // reload the languages, redraw
    NumberFormats,    // only on a changed text: store and rebuild the root's table
    DateTimeFormats,  // likewise
    BlinkFormats,     // likewise
};

// Where the default comes from.
enum class RootDefault : uint8_t {
    Text,          // the row's default text, stored as a project file would set it
    Installation,  // the installation's default login password
    None,          // no stored default (common, read-only and alias rows)
};

// Whether a default query answers the default record or the current value.
enum class RootMode : uint8_t { ByMode, CurrentAlways };

using RootField = std::variant<std::monostate, bool Settings::*, int32_t Settings::*, uint16_t Settings::*,
                               uint32_t Settings::*, platform::String Settings::*, CNThemeColor Settings::*,
                               platform::FontRecord Settings::*, char16_t Settings::*>;

struct RootSettingRow {
    CNObject::PROPERTYINFO info;  // the listed record; the names without a record keep theirs too
    bool listed;                  // one of the 113 records
    RootKind kind;
    RootField field;
    const char16_t* defaultText;  // what a default query answers (for Constant rows: always)
    RootDefault defaultFrom;
    RootEffect effect;
    RootMode mode;
};

inline constexpr size_t kRootSettingRowCount = CNPRootClient::kPropertyTableSize + 16;

extern const std::array<RootSettingRow, kRootSettingRowCount> kRootSettingRows;

// The row of that exact name; null when the root has no such name.
const RootSettingRow* FindRootSettingRow(std::u16string_view name);

// Stores the value in the row's field without side effects (a refresh rate also sets the
// effective period); false, nothing changed, for rows that cannot be set or are answered by
// the common names.
bool StoreRootSetting(Settings& settings, const RootSettingRow& row, const CNValue& value);
// Writes the row's value from the record; false (value untouched) for common and pointer rows.
bool AnswerRootSetting(const Settings& settings, const RootSettingRow& row, CNValue& value);

}  // namespace project::detail
