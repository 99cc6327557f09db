// The form's one table of properties: a row per name the form answers, the 45 listed rows in
// table order followed by the names without a record. Each row gives the listed record, how the
// value is stored and answered, the settings field it reaches and its default.
// Internal to the form's sources; others use CNPForm. Not here: what the form does with a change.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "core/value.h"
#include "project/form.h"

namespace project::detail {

using FormSettings = CNPForm::FORMSETTINGS;

// How a row stores and answers its value.
enum class FormKind : uint8_t {
    Common,     // a common name: the common getter and setter answer it
    Ignored,    // Left, Top, CenterX, CenterY: taken without moving the form
    Text,       // the value's text
    ImageFile,  // text; setting it asks for the background image again
    Bool,       // truth value
    Int,        // toward zero, 0 outside 32 bits
    Enum,       // position in the row's choices, case ignored (0 for none); answered as the item
    TabMode,    // Enum; a change drops the sorted Tab order
    Color,      // "@" theme link or "#RRGGBB"; answered as that text
    Stretch,    // stretch code of the text; answered as its text
    Theme,      // text; "DEFAULT" (any case) stores empty, empty answers "DEFAULT"; current only
    ScrollX,    // the horizontal scroll request; default 0
    ScrollY,    // the vertical scroll request
    RatioX,     // WidthRatio: the zoom of the view's current form; current only, read-only
    RatioY,     // HeightRatio
};

using FormField = std::variant<std::monostate, bool FormSettings::*, int32_t FormSettings::*,
                               platform::String FormSettings::*, CNThemeColor FormSettings::*>;

struct FormSettingRow {
    CNObject::PROPERTYINFO info;  // the listed record; the names without a record keep theirs too
    bool listed;                  // one of the 45 records
    FormKind kind;
    FormField field;
    const char16_t* defaultText;  // stored by the record's constructor; null: none
};

inline constexpr size_t kFormSettingRowCount = CNPForm::kPropertyTableSize + 6;

extern const std::array<FormSettingRow, kFormSettingRowCount> kFormSettingRows;

// The row of that exact name; null when the form has no such name.
const FormSettingRow* FindFormSettingRow(std::u16string_view name);

// Stores the value in the row's record field; false, nothing changed, for the rows whose value
// is not in the record (common, ignored, scroll and ratio rows).
bool StoreFormSetting(FormSettings& settings, const FormSettingRow& row, const CNValue& value);
// Writes the row's value from the record; false (value untouched) for the rows not in the record.
bool AnswerFormSetting(const FormSettings& settings, const FormSettingRow& row, CNValue& value);

}  // namespace project::detail
