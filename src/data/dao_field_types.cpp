// The DAO type and attribute names and the column types that stand for them in SQLite.
#include "data/dao_field_types.h"

#include <array>
#include <string>

#include "platform/string_format.h"

namespace {

struct TypeName {
    std::u16string_view name;
    int16_t type;
    std::u16string_view declared;  // our column type for it
};

constexpr std::array<TypeName, 11> kTypes{{
    {u"Boolean", data::dao::kBoolean, u"BOOLEAN"},
    {u"Byte", data::dao::kByte, u"BYTE"},
    {u"Integer", data::dao::kInteger, u"SMALLINT"},
    {u"Long", data::dao::kLong, u"INTEGER"},
    {u"Currency", data::dao::kCurrency, u"CURRENCY"},
    {u"Single", data::dao::kSingle, u"SINGLE"},
    {u"Double", data::dao::kDouble, u"DOUBLE"},
    {u"Date", data::dao::kDate, u"DATETIME"},
    {u"Text", data::dao::kText, u"VARCHAR"},
    {u"LongBinary", data::dao::kLongBinary, u"BLOB"},
    {u"Memo", data::dao::kMemo, u"LONGTEXT"},
}};

std::u16string Upper(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return out;
}

}  // namespace

namespace data::dao {

platform::String DeclaredTypeOf(int16_t type, int32_t size) {
    for (const TypeName& t : kTypes) {
        if (t.type != type) continue;
        if (type == kText && size > 0) return platform::Format(u"VARCHAR(%d)", size);
        return platform::String(t.declared);
    }
    return platform::String();
}

int16_t TypeOfDeclared(std::u16string_view declared) {
    std::u16string upper = Upper(declared);
    const size_t paren = upper.find(u'(');
    std::u16string_view base = std::u16string_view(upper).substr(0, paren);
    while (!base.empty() && base.back() == u' ') base.remove_suffix(1);
    for (const TypeName& t : kTypes) {
        if (base == t.declared) return t.type;
    }
    const std::u16string_view all(upper);
    if (all.find(u"INT") != std::u16string_view::npos) return kLong;
    if (all.find(u"CHAR") != std::u16string_view::npos || all.find(u"CLOB") != std::u16string_view::npos ||
        all.find(u"TEXT") != std::u16string_view::npos)
        return kText;
    if (all.empty() || all.find(u"BLOB") != std::u16string_view::npos) return kLongBinary;
    return kDouble;
}

}  // namespace data::dao

int16_t GetDaoFieldTypeByName(std::u16string_view name) {
    const std::u16string upper = Upper(name);
    for (const TypeName& t : kTypes) {
        if (Upper(t.name) == upper) return t.type;
    }
    return data::dao::kNoType;
}

int32_t GetDaoFieldAttributesByName(std::u16string_view text) {
    const std::u16string upper = Upper(text);
    auto has = [&upper](std::u16string_view word) { return upper.find(word) != std::u16string::npos; };
    int32_t flags = 0;
    if (has(u"FIXEDFIELD")) flags |= data::dao::kFixedField;
    if (has(u"VARIABLEFIELD")) flags |= data::dao::kVariableField;
    if (has(u"AUTOINCRFIELD")) flags |= data::dao::kAutoIncrField;
    if (has(u"UPDATABLEFIELD")) flags |= data::dao::kUpdatableField;
    if (has(u"DESCENDING")) flags |= 1;
    return flags;
}
