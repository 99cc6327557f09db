// The value family's sorting, distinct-value, membership and table-row built-ins: they choose
// the sort kinds and read the arguments, and hand the work to CNValue's table operations.
// Tables: dimension 0 the column, dimension 1 the row (cell c, r is element c * rows + r).
// The table operations build their answer before they write it, so result is handed to them
// directly. Not here: the algorithms (src/core/value_table.cpp) or the family's entry table.
#include "builtins/value_builtins_detail.h"

#include "builtins/builtin_args.h"
#include "platform/string.h"

namespace builtins::detail {
namespace {

using Kind = CNValue::Kind;

// "number", "text" or "time" in any case; None for any other text.
Kind SortKindFromText(std::u16string_view text) {
    if (platform::EqualsNoCase(text, u"number")) return Kind::Number;
    if (platform::EqualsNoCase(text, u"text")) return Kind::String;
    if (platform::EqualsNoCase(text, u"time")) return Kind::Time;
    return Kind::None;
}

// The kind named by the type text, else the kind of element 0.
Kind ChooseSortKind(const CNValue& value, std::u16string_view typeText) {
    const Kind named = SortKindFromText(typeText);
    return named != Kind::None ? named : value.GetKindAt(0);
}

// Whether two elements are the same: same kind, equal payload (bools by truth, texts with case,
// times by count, objects the same object); none equals none.
bool SameElement(const CNValue::ELEMENT& a, const CNValue::ELEMENT& b) {
    if (a.GetKind() == Kind::Bool && b.GetKind() == Kind::Bool) return (a.ToBool() != 0) == (b.ToBool() != 0);
    return a == b;
}

}  // namespace

int32_t SortValue(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& value = ValueOrEmpty(PopArgValue(args));
    const platform::String type = args.empty() ? platform::String() : PopArgText(args);
    const bool descending = !args.empty() && PopArgBool(args);
    value.Sort(result, ChooseSortKind(value, type.view()), descending);
    return 1;
}

int32_t SortTable(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& table = ValueOrEmpty(PopArgValue(args));
    const CNValue& keys = ValueOrEmpty(PopArgValue(args));
    const CNValue* types = PopArg(args);
    const CNValue& orders = ValueOrEmpty(PopArg(args));
    // The kind codes the table sort reads, one per type text; a text that names no kind takes
    // the kind of the table's element of the same index. Bools compare as numbers.
    CNValue kinds;
    if (types && kinds.SetArraySize(types->GetElementCount())) {
        for (uint32_t i = 0; i < kinds.GetElementCount(); ++i) {
            Kind kind = SortKindFromText(types->GetText(i).view());
            if (kind == Kind::None) kind = table.GetKindAt(i);
            if (kind == Kind::Bool) kind = Kind::Number;
            kinds.SetNumberAt(static_cast<double>(kind), i);
        }
    }
    // The table sort leaves result as it is for shapes it does not sort.
    table.SortTable(result, keys, kinds, orders);
    return 1;
}

int32_t GetUniqueValue(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& value = ValueOrEmpty(PopArgValue(args));
    const platform::String type = args.empty() ? platform::String() : PopArgText(args);
    const bool descending = !args.empty() && PopArgBool(args);
    // A kind that has no order (none, object) leaves result as it is.
    value.GetUniqueValues(result, ChooseSortKind(value, type.view()), descending);
    return 1;
}

int32_t IsExist(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& value = ValueOrEmpty(PopArgValue(args));
    const CNValue& set = ValueOrEmpty(PopArgValue(args));
    CNValue found;
    found.SetArraySize(value.GetElementCount());
    for (uint32_t i = 0; i < found.GetElementCount(); ++i) {
        const CNValue::ELEMENT& element = *value.GetElement(i);
        bool in = false;
        for (uint32_t j = 0; j < set.GetElementCount() && !in; ++j) in = SameElement(element, *set.GetElement(j));
        found.SetBoolAt(in ? 1 : 0, i);
    }
    result = found;
    return 1;
}

int32_t AddTableRow(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& table = ValueOrEmpty(PopArgValue(args));
    const CNValue& rows = ValueOrEmpty(PopArgValue(args));
    CNValue::AppendTableRows(table, rows, result);
    return 1;
}

int32_t InsertTableRow(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const uint32_t position = PopArgAsUInt(args);
    const CNValue& table = ValueOrEmpty(PopArgValue(args));
    const CNValue& rows = ValueOrEmpty(PopArgValue(args));
    CNValue::InsertTableRows(position, table, rows, result);
    return 1;
}

int32_t DelTableRow(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const uint32_t first = PopArgAsUInt(args);
    const uint32_t count = PopArgAsUInt(args);
    const CNValue& table = ValueOrEmpty(PopArgValue(args));
    CNValue::DeleteTableRows(first, count, table, result);
    return 1;
}

int32_t ExchangeTableColRow(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& table = ValueOrEmpty(PopArgValue(args));
    CNValue::TransposeTable(table, result);
    return 1;
}

}  // namespace builtins::detail
