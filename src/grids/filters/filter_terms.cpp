// The filter text language of the grid filters: splitting a text into words, building terms,
// reading their values as numbers and date-times, and matching cell texts against them.
// Pure functions over texts; the filters' own state lives in filter.cpp.
// Not here: which rows or columns a filter shows.
#include "grids/filters/filter.h"

#include <cfloat>
#include <optional>

#include "core/value.h"
#include "platform/clock.h"
#include "platform/number_text.h"

using Filter = CNPGridObject::CFilter;
using platform::String;

namespace {

bool IsBlank(char16_t ch) { return ch == u' ' || ch == u'\t'; }

bool IsRangeKind(int32_t kind) { return kind >= Filter::kGreater && kind <= Filter::kLessEqual; }

// The four relations of the range kinds over a three-way comparison result.
bool Relation(int32_t kind, int cmp) {
    switch (kind) {
        case Filter::kGreater:
            return cmp > 0;
        case Filter::kGreaterEqual:
            return cmp >= 0;
        case Filter::kLess:
            return cmp < 0;
        case Filter::kLessEqual:
            return cmp <= 0;
        default:
            return false;
    }
}

template <typename T>
int ThreeWay(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool Contains(std::u16string_view text, std::u16string_view part) {
    return text.find(part) != std::u16string_view::npos;
}

// The cell text read once for every term of one field.
struct CellReading {
    std::u16string_view text;
    double number = 0.0;
    int32_t numberState = Filter::kStateEmpty;
    platform::FileTime time;
    int32_t timeState = Filter::kStateEmpty;
    int32_t precision = Filter::kPrecisionDateTime;
};

CellReading ReadCell(std::u16string_view text, int32_t dataType, std::u16string_view dateTimeFormat,
                     Filter::DATETIMEFORMATTABLE* table) {
    CellReading reading;
    reading.text = text;
    if (dataType == Filter::kTypeNumber) {
        Filter::ParseNumber(text, reading.number, reading.numberState);
    } else if (dataType == Filter::kTypeDateTime) {
        Filter::ParseDateTime(text, reading.time, reading.timeState, reading.precision, dateTimeFormat, table);
    }
    return reading;
}

bool MatchBound(int32_t kind, const Filter::OPERAND& bound, const CellReading& cell, int32_t dataType,
                bool caseSensitive) {
    switch (dataType) {
        case Filter::kTypeNumber:
            return Filter::MatchNumberTerm(kind, cell.text, cell.number, cell.numberState, bound);
        case Filter::kTypeDateTime:
            return Filter::MatchDateTimeTerm(kind, cell.text, cell.time, cell.timeState, cell.precision, bound);
        default:
            return Filter::MatchTextTerm(kind, cell.text, bound, caseSensitive);
    }
}

bool MatchRead(const Filter::TERM& term, const CellReading& cell, int32_t dataType) {
    if (!MatchBound(term.m_kind, term.m_first, cell, dataType, term.m_caseSensitive)) return false;
    return term.m_kind2 == 0 || MatchBound(term.m_kind2, term.m_second, cell, dataType, term.m_caseSensitive);
}

bool HoldsRead(const Filter::TERM& term, const CellReading& cell, int32_t dataType) {
    const bool match = MatchRead(term, cell, dataType);
    return (term.m_flags & Filter::kFlagNot) ? !match : match;
}

void ReadOperand(Filter::OPERAND& operand, std::u16string_view dateTimeFormat, Filter::DATETIMEFORMATTABLE* table) {
    Filter::ParseNumber(operand.m_text, operand.m_number, operand.m_numberState);
    Filter::ParseDateTime(operand.m_text, operand.m_time, operand.m_timeState, operand.m_precision, dateTimeFormat,
                          table);
}

// The cell time cut to what a date-only or time-only bound holds, in local wall-clock time
// (the form the texts were written in). Unchanged when the time cannot be converted.
platform::FileTime CutToPrecision(platform::FileTime cell, platform::FileTime bound, int32_t precision) {
    const platform::Clock& clock = platform::GetClock();
    const std::optional<platform::FileTime> cellLocal = clock.UtcToLocal(cell);
    const std::optional<platform::FileTime> boundLocal = clock.UtcToLocal(bound);
    if (!cellLocal || !boundLocal) return cell;
    const std::optional<platform::SystemTime> c = platform::SystemTimeFromFileTime(*cellLocal);
    const std::optional<platform::SystemTime> b = platform::SystemTimeFromFileTime(*boundLocal);
    if (!c || !b) return cell;
    platform::SystemTime cut = *c;
    if (precision == Filter::kPrecisionDate) {
        cut.hour = cut.minute = cut.second = cut.milliseconds = 0;
    } else {
        cut.year = b->year;
        cut.month = b->month;
        cut.day = b->day;
        cut.dayOfWeek = b->dayOfWeek;
        cut.milliseconds = 0;
        if (precision == Filter::kPrecisionTimeMinutes) cut.second = 0;
    }
    const std::optional<platform::FileTime> local = platform::FileTimeFromSystemTime(cut);
    if (!local) return cell;
    const std::optional<platform::FileTime> utc = clock.LocalToUtc(*local);
    return utc ? *utc : cell;
}

}  // namespace

std::vector<String> Filter::SplitFilterWords(std::u16string_view text) {
    std::vector<String> words;
    String word;
    bool inQuote = false;
    for (const char16_t ch : text) {
        if (inQuote) {
            word += ch;
            if (ch == u'"') inQuote = false;
        } else if (ch == u'"') {
            word += ch;
            inQuote = true;
        } else if (IsBlank(ch)) {
            if (!word.IsEmpty()) words.push_back(word);
            word.Empty();
        } else {
            word += ch;
        }
    }
    // An unclosed quote drops the word being read.
    if (!inQuote && !word.IsEmpty()) words.push_back(word);
    return words;
}

void Filter::ParseFilterText(TERMS& target, std::u16string_view text, std::u16string_view dateTimeFormat,
                             DATETIMEFORMATTABLE* table) {
    target.clear();
    String trimmed(text);
    trimmed.Trim();
    if (trimmed.IsEmpty()) return;
    int32_t flags = 0;
    for (const String& word : SplitFilterWords(trimmed)) {
        if (word.EqualsNoCase(u"or")) {
            flags |= kFlagOr;
        } else if (word.EqualsNoCase(u"not")) {
            flags |= kFlagNot;
        } else {
            target.push_back(MakeTerm(word, flags, dateTimeFormat, table));
            flags = 0;
        }
    }
}

Filter::TERM Filter::MakeTerm(std::u16string_view word, int32_t flags, std::u16string_view dateTimeFormat,
                              DATETIMEFORMATTABLE* table) {
    TERM term;
    term.m_flags = flags;
    const String w(word);
    const int length = w.GetLength();
    if (w.EqualsNoCase(u"null")) {
        term.m_kind = kExact;
    } else if (IsQuotedText(w)) {
        term.m_caseSensitive = true;
        term.m_kind = kExact;
        term.m_first.m_text = w.Mid(1, length - 2);
    } else if (length > 0 && w.GetAt(0) == u'*') {
        term.m_kind = kEndsWith;
        term.m_first.m_text = w.Mid(1);
        StripQuotes(term.m_first.m_text);
    } else if (length > 0 && w.GetAt(length - 1) == u'*') {
        term.m_kind = kStartsWith;
        term.m_first.m_text = w.Left(length - 1);
        StripQuotes(term.m_first.m_text);
    } else if (length >= 3) {
        int p = -1;
        for (const char16_t* op : {u"..", u"::", u".:", u":."}) {
            p = w.Find(op);
            if (p >= 0) break;
        }
        if (p >= 0) {
            const char16_t c = w.GetAt(p);
            const char16_t d = w.GetAt(p + 1);
            const int last = length - 1;
            if (p == 0) {
                term.m_kind = c == u':' ? kLessEqual : kLess;
                term.m_first.m_text = w.Mid(2);
                StripQuotes(term.m_first.m_text);
            } else if (p + 1 != last) {
                term.m_kind = c == u':' ? kGreaterEqual : kGreater;
                term.m_kind2 = d == u':' ? kLessEqual : kLess;
                term.m_first.m_text = w.Left(p);
                StripQuotes(term.m_first.m_text);
                term.m_second.m_text = w.Mid(p + 2);
                StripQuotes(term.m_second.m_text);
                ReadOperand(term.m_second, dateTimeFormat, table);
            } else {
                term.m_kind = c == u':' ? kGreaterEqual : kGreater;
                term.m_first.m_text = w.Left(length - 2);
                StripQuotes(term.m_first.m_text);
            }
        }
    }
    if (term.m_kind == 0) {
        term.m_kind = kContains;
        term.m_first.m_text = w;
    }
    ReadOperand(term.m_first, dateTimeFormat, table);
    return term;
}

int Filter::ParseCondition(std::u16string_view text, int32_t field, std::u16string_view dateTimeFormat,
                           DATETIMEFORMATTABLE* table, TERM& out) {
    out = MakeTerm(text, 0, dateTimeFormat, table);
    out.m_field = field;
    return 1;
}

bool Filter::IsNumberText(std::u16string_view text) {
    if (text.empty()) return false;
    for (const char16_t ch : text) {
        if (!((ch >= u'0' && ch <= u'9') || ch == u'.' || ch == u'-' || ch == u',')) return false;
    }
    return true;
}

void Filter::ParseNumber(std::u16string_view text, double& number, int32_t& state) {
    if (text.empty()) {
        number = DBL_MAX;
        state = kStateEmpty;
    } else if (!IsNumberText(text)) {
        number = 0.0;
        state = kStateInvalid;
    } else {
        number = platform::ParseDouble(text).m_value;
        state = kStateValid;
    }
}

void Filter::ParseDateTime(std::u16string_view text, platform::FileTime& time, int32_t& state, int32_t& precision,
                           std::u16string_view formatName, DATETIMEFORMATTABLE* table) {
    time = platform::FileTime{};
    precision = kPrecisionDateTime;
    if (text.empty()) {
        state = kStateEmpty;
        return;
    }
    String name(formatName);
    String readText(text);
    std::u16string_view part;
    if (!Contains(text, u":")) {
        part = u".D";
        precision = kPrecisionDate;
    } else if (!Contains(text, u" ")) {
        part = u".T";
        if (readText.Find(u':') == readText.ReverseFind(u':')) {
            readText += u":0";
            precision = kPrecisionTimeMinutes;
        } else {
            precision = kPrecisionTimeSeconds;
        }
    }
    if (!part.empty()) {
        if (name.IsEmpty()) {
            name = String(u"@DATETIME") + String(part);
        } else if (name.Find(part) < 0) {
            name += part;
        }
    }
    uint64_t utc = 0;
    if (table && table->ParseDateTimeByName(name, readText, utc)) {
        time.ticks = utc;
        state = kStateValid;
    } else {
        state = kStateInvalid;
    }
}

bool Filter::IsQuotedText(std::u16string_view text) {
    const size_t n = text.size();
    return n >= 2 && text.front() == u'"' && text.back() == u'"' && text.find(u'"', 1) == n - 1;
}

void Filter::StripQuotes(String& text) {
    const int n = text.GetLength();
    if (n == 0 || text.GetAt(0) != u'"' || text.GetAt(n - 1) != u'"') return;
    text = n <= 2 ? String() : text.Mid(1, n - 2);
}

bool Filter::TextEquals(std::u16string_view text, std::u16string_view value, bool caseSensitive, bool exact) {
    if (value.empty()) return text.empty();
    if (exact) return caseSensitive ? text == value : platform::EqualsNoCase(text, value);
    return caseSensitive ? Contains(text, value) : String(text).FindNoCase(value) >= 0;
}

bool Filter::MatchTextTerm(int32_t kind, std::u16string_view cellText, const OPERAND& bound, bool caseSensitive) {
    const String cell(cellText);
    switch (kind) {
        case kExact:
            return TextEquals(cellText, bound.m_text, caseSensitive, true);
        case kContains:
            return TextEquals(cellText, bound.m_text, caseSensitive, false);
        case kStartsWith:
            return cell.StartsWith(bound.m_text);
        case kEndsWith:
            return cell.EndsWith(bound.m_text);
        default:
            break;
    }
    if (!IsRangeKind(kind)) return false;
    // A bound that reads as a number or a date-time is not compared as text.
    if (bound.m_numberState == kStateValid || bound.m_timeState == kStateValid) return false;
    const int cmp = caseSensitive ? cell.Compare(bound.m_text) : cell.CompareNoCase(bound.m_text);
    return Relation(kind, cmp);
}

bool Filter::MatchNumberTerm(int32_t kind, std::u16string_view cellText, double cellNumber, int32_t cellState,
                             const OPERAND& bound) {
    if (cellState == kStateInvalid || bound.m_numberState == kStateInvalid) return false;
    if (cellState == kStateEmpty || bound.m_numberState == kStateEmpty) {
        const bool textKind = kind == kExact || kind == kStartsWith || kind == kEndsWith || kind == kContains;
        return textKind && cellState == bound.m_numberState;
    }
    switch (kind) {
        case kExact:
        case kContains:
            return cellNumber == bound.m_number;
        case kStartsWith:
            return String(cellText).StartsWith(bound.m_text);
        case kEndsWith:
            return String(cellText).EndsWith(bound.m_text);
        default:
            return IsRangeKind(kind) && Relation(kind, ThreeWay(cellNumber, bound.m_number));
    }
}

bool Filter::MatchDateTimeTerm(int32_t kind, std::u16string_view cellText, platform::FileTime cellTime,
                               int32_t cellState, int32_t cellPrecision, const OPERAND& bound) {
    const String cell(cellText);
    if (cell.IsEmpty() || bound.m_text.IsEmpty()) {
        const bool textKind = kind == kExact || kind == kStartsWith || kind == kEndsWith || kind == kContains;
        return textKind && cell.IsEmpty() && bound.m_text.IsEmpty();
    }
    switch (kind) {
        case kExact:
            return cell.EqualsNoCase(bound.m_text);
        case kContains:
            return cell.FindNoCase(bound.m_text) >= 0;
        case kStartsWith:
            return cell.StartsWith(bound.m_text);
        case kEndsWith:
            return cell.EndsWith(bound.m_text);
        default:
            break;
    }
    if (!IsRangeKind(kind) || cellState != kStateValid || bound.m_timeState != kStateValid) return false;
    platform::FileTime time = cellTime;
    if (bound.m_precision >= kPrecisionDate && bound.m_precision <= kPrecisionTimeMinutes &&
        cellPrecision != bound.m_precision) {
        time = CutToPrecision(cellTime, bound.m_time, bound.m_precision);
    }
    return Relation(kind, ThreeWay(time.ticks, bound.m_time.ticks));
}

bool Filter::MatchTerm(const TERM& term, std::u16string_view cellText, int32_t dataType,
                       std::u16string_view dateTimeFormat, DATETIMEFORMATTABLE* table) {
    return MatchRead(term, ReadCell(cellText, dataType, dateTimeFormat, table), dataType);
}

bool Filter::TermHolds(const TERM& term, std::u16string_view cellText, int32_t dataType,
                       std::u16string_view dateTimeFormat, DATETIMEFORMATTABLE* table) {
    return HoldsRead(term, ReadCell(cellText, dataType, dateTimeFormat, table), dataType);
}

bool Filter::AnyOrTermHolds(const TERMS& terms, std::u16string_view cellText, int32_t dataType,
                            std::u16string_view dateTimeFormat, DATETIMEFORMATTABLE* table) {
    const CellReading cell = ReadCell(cellText, dataType, dateTimeFormat, table);
    for (const TERM& term : terms) {
        if ((term.m_flags & kFlagOr) && HoldsRead(term, cell, dataType)) return true;
    }
    return false;
}

bool Filter::AllAndTermsHold(const TERMS& terms, std::u16string_view cellText, int32_t dataType,
                             std::u16string_view dateTimeFormat, DATETIMEFORMATTABLE* table) {
    const CellReading cell = ReadCell(cellText, dataType, dateTimeFormat, table);
    for (const TERM& term : terms) {
        if (!(term.m_flags & kFlagOr) && !HoldsRead(term, cell, dataType)) return false;
    }
    return true;
}

bool Filter::MatchConditions(const TERMS& terms, std::u16string_view cellText, int32_t dataType,
                             std::u16string_view dateTimeFormat, DATETIMEFORMATTABLE* table) {
    return AnyOrTermHolds(terms, cellText, dataType, dateTimeFormat, table) ||
           AllAndTermsHold(terms, cellText, dataType, dateTimeFormat, table);
}

bool Filter::HasOnlyNotTerms(const TERMS& terms) {
    bool anyNot = false;
    for (const TERM& term : terms) {
        if ((term.m_flags & (kFlagOr | kFlagNot)) == 0) return false;
        if (term.m_flags == kFlagNot) anyNot = true;
    }
    return anyNot;
}

bool Filter::MatchSearch(const TERMS& terms, const std::vector<FIELDTEXT>& fields, DATETIMEFORMATTABLE* table) {
    std::vector<CellReading> cells;
    cells.reserve(fields.size());
    for (const FIELDTEXT& field : fields) {
        cells.push_back(ReadCell(field.m_text, field.m_dataType, field.m_dateTimeFormat, table));
    }
    // 1. One OR term holding in one field lets the item through.
    for (const TERM& term : terms) {
        if (!(term.m_flags & kFlagOr)) continue;
        for (size_t i = 0; i < fields.size(); ++i) {
            if (HoldsRead(term, cells[i], fields[i].m_dataType)) return true;
        }
    }
    // 2. Every plain term must match some field.
    bool anyPlain = false;
    for (const TERM& term : terms) {
        if (term.m_flags != 0) continue;
        anyPlain = true;
        bool found = false;
        for (size_t i = 0; i < fields.size() && !found; ++i) found = MatchRead(term, cells[i], fields[i].m_dataType);
        if (!found) return false;
    }
    if (!anyPlain && !HasOnlyNotTerms(terms)) return false;
    // 3. No NOT term may match any field.
    for (const TERM& term : terms) {
        if (term.m_flags != kFlagNot) continue;
        for (size_t i = 0; i < fields.size(); ++i) {
            if (MatchRead(term, cells[i], fields[i].m_dataType)) return false;
        }
    }
    return true;
}

String Filter::GetListText(const CNValue* list, int32_t index, std::u16string_view defaultText) {
    if (!list || list->IsEmpty()) return String(defaultText);
    const auto count = static_cast<int64_t>(list->GetElementCount());
    const int64_t i = ((static_cast<int64_t>(index) % count) + count) % count;
    return list->GetTextOrEmpty(static_cast<uint32_t>(i));
}

bool Filter::IsListElementSet(const CNValue* list, int32_t index) {
    if (!list || list->IsEmpty()) return false;
    const auto count = static_cast<int64_t>(list->GetElementCount());
    const int64_t i = ((static_cast<int64_t>(index) % count) + count) % count;
    return list->GetKindAt(static_cast<uint32_t>(i)) != CNValue::Kind::None;
}

bool Filter::HasText(const CNValue* value) { return value && !value->IsEmpty() && !value->GetTextOrEmpty(0).IsEmpty(); }
