// The DAO field-type and field-attribute codes, their names as scripts write them, and how
// they map to and from the column types of a SQLite table. Not here: any database access.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/string.h"

namespace data::dao {

inline constexpr int16_t kNoType = 0;
inline constexpr int16_t kBoolean = 1;
inline constexpr int16_t kByte = 2;
inline constexpr int16_t kInteger = 3;
inline constexpr int16_t kLong = 4;
inline constexpr int16_t kCurrency = 5;
inline constexpr int16_t kSingle = 6;
inline constexpr int16_t kDouble = 7;
inline constexpr int16_t kDate = 8;
inline constexpr int16_t kText = 10;
inline constexpr int16_t kLongBinary = 11;
inline constexpr int16_t kMemo = 12;

inline constexpr int32_t kFixedField = 1;
inline constexpr int32_t kVariableField = 2;
inline constexpr int32_t kAutoIncrField = 16;
inline constexpr int32_t kUpdatableField = 32;

// True for the types that hold texts (Text, Memo).
constexpr bool IsTextType(int16_t type) { return type == kText || type == kMemo; }

// The column type a table created with this DAO type declares, so that reading the table
// back gives the same DAO type and SQLite the matching affinity ("VARCHAR(50)", "DOUBLE").
platform::String DeclaredTypeOf(int16_t type, int32_t size);
// The DAO type of a declared column type: our own declarations exactly, anything else by the
// SQLite affinity rules (integers Long, reals Double, texts Text, blobs LongBinary).
int16_t TypeOfDeclared(std::u16string_view declared);

}  // namespace data::dao

// The DAO type code of a type name (case ignored); kNoType for a name outside the table.
int16_t GetDaoFieldTypeByName(std::u16string_view name);
// The attribute flags the words of the text ask for (case ignored); 0 without any.
int32_t GetDaoFieldAttributesByName(std::u16string_view text);
