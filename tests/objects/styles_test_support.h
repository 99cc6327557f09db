// Helpers of the style record tests: a field table's rows read back as (property, text) pairs,
// so a test compares a whole record with one table of expected rows.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "core/value.h"
#include "objects/style_fields.h"
#include "platform/string.h"

namespace styles_test {

// One expected row: the field as the record names it, its property ("-" for none) and its
// default as read: truth values "true"/"false", numbers as %g, texts as they are.
struct Row {
    const char* field;
    const char* property;
    const char* value;
};

inline std::string Render(const CNValue& value) {
    if (value.IsBoolAt(0)) return value.GetBool(0) ? "true" : "false";
    if (value.IsNumberAt(0)) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value.GetNumber(0));
        return text;
    }
    return value.GetText(0).ToUtf8();
}

// Compares the table with the expected rows, in order; a row without property is read too.
template <typename R>
void ExpectFields(std::span<const objects::StyleField<R>> fields, const R& record, const std::vector<Row>& rows) {
    ASSERT_EQ(fields.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].field);
        const objects::StyleField<R>& field = fields[i];
        EXPECT_EQ(field.property ? platform::String(field.property).ToUtf8() : std::string("-"), rows[i].property);
        CNValue value;
        ASSERT_TRUE(objects::ReadStyleField(field, record, value));
        EXPECT_EQ(Render(value), rows[i].value);
    }
}

// The property read from the record through the table; "<none>" when no field carries it.
template <typename R>
std::string Read(std::span<const objects::StyleField<R>> fields, const R& record, std::u16string_view name) {
    CNValue value;
    if (!objects::GetStyleProperty(fields, record, name, value)) return "<none>";
    return Render(value);
}

inline constexpr const char* kDefaultFont = "Meiryo UI,-12,0,400,0,0,0,0,0";

}  // namespace styles_test
