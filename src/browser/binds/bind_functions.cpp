// The "B." bind functions and the blink text they share. Arguments are read in call order from
// a view of the list; nothing here keeps state except the delayed functions' call-site cache.
// Not here: which names reach these functions (bind_connection_point.cpp).
#include "browser/binds/bind_functions.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "base/date_file_names.h"
#include "objects/draw_helpers.h"
#include "objects/property_name_index.h"
#include "objects/theme_color.h"
#include "platform/clock.h"
#include "platform/number_text.h"
#include "util/global.h"

using platform::String;

namespace browser {

namespace {

// Milliseconds, or the interval of an "@" blink format (1000 for one without a table).
uint32_t BlinkIntervalOf(const String& text, util::BlinkOps::BLINKFORMATTABLE* table) {
    if (table) return table->GetBlinkInterval(text);
    if (!text.IsEmpty() && text.GetAt(0) != u'@') return static_cast<uint32_t>(platform::Atol(text.view()));
    return util::BlinkOps::BLINKFORMAT::kDefaultInterval;
}

}  // namespace

// ---- BLINKTEXT.

BLINKTEXT::BLINKTEXT(String text) : m_text(std::move(text)) {
    m_first = m_text.Find(u',');
    if (m_first >= 0) m_second = m_text.Find(u',', m_first + 1);
}

uint32_t BLINKTEXT::GetInterval(util::BlinkOps::BLINKFORMATTABLE* table) const {
    return m_first < 0 ? 0 : BlinkIntervalOf(m_text.Left(m_first), table);
}

String BLINKTEXT::GetOffText() const {
    if (m_first < 0) return m_text;
    if (m_second >= 0) return m_text.Mid(m_first + 1, m_second - m_first - 1);
    return m_text.Mid(m_first + 1);
}

String BLINKTEXT::GetOnText() const {
    if (m_first < 0) return m_text;
    if (m_second >= 0) return m_text.Mid(m_second + 1);
    const String off = m_text.Mid(m_first + 1);
    if (off.IsEmpty()) return off;
    const char16_t first = off.GetAt(0);
    if (first == u'@' || first == u'#') {
        CNThemeColor color;
        color.ParseText(off);
        return CQGlobal::FormatColor(OffsetColor(color.GetColor(), -128));
    }
    if (off == u"F" || off == u"FALSE") return String(u"T");
    if (off == u"T" || off == u"TRUE") return String(u"F");
    return {};
}

// ---- BlinkSpecMarks.

void BlinkSpecMarks::Mark(const CNBindScriptParser* parser, const CNValue& value) {
    for (Entry& mark : m_marks) {
        if (mark.address == &value) {
            mark.parser = parser;
            mark.value = value;
            return;
        }
    }
    if (m_marks.size() >= kMaxMarks) m_marks.erase(m_marks.begin());
    m_marks.push_back(Entry{parser, &value, value});
}

void BlinkSpecMarks::Unmark(const CNValue& value) {
    if (m_marks.empty()) return;  // every call of every bind comes here
    std::erase_if(m_marks, [&](const Entry& mark) { return mark.address == &value; });
}

bool BlinkSpecMarks::IsMarked(const CNBindScriptParser* parser, const CNValue& value) const {
    for (const Entry& mark : m_marks) {
        // The address alone could be a later value's; the contents must still be the mark's.
        if (mark.address == &value)
            return mark.parser == parser && CNValue::Compare(CNValue::kCompareElements, mark.value, value);
    }
    return false;
}

namespace {

// The arguments in call order (the list has the first one at the back), read in place. A few
// are taken out of the list once: the functions read each argument several times.
class Args {
public:
    explicit Args(const CNValue::ArgumentList& list) : m_values(list), m_count(list.size()) {
        if (m_count > kFew) return;
        size_t i = m_count;
        for (const CNValue* value : list) m_few[--i] = value;
    }

    size_t Count() const { return m_count; }
    // Null past the end.
    const CNValue* At(size_t i) const {
        if (i >= m_count) return nullptr;
        return m_count <= kFew ? m_few[i] : m_values[m_count - 1 - i];
    }
    // Present and not left out between commas.
    bool Given(size_t i) const {
        const CNValue* value = At(i);
        return value && !value->HasKeywordFlag();
    }
    // An empty value for a missing one.
    const CNValue& Value(size_t i) const {
        static const CNValue empty{};
        const CNValue* value = At(i);
        return value ? *value : empty;
    }
    bool IsTrue(size_t i) const { return Value(i).GetBool(0) != 0; }
    bool IsBad(size_t i) const { return Value(i).GetQuality() == CNValue::kQualityBad; }
    // An on or off argument counts unless it is past the end or its element 0 is an empty text.
    bool HasNonEmptyText(size_t i) const {
        if (i >= Count()) return false;
        const CNValue& value = Value(i);
        return !(value.IsStringAt(0) && value.GetTextOrEmpty(0).IsEmpty());
    }

private:
    static constexpr size_t kFew = 8;
    const CNValue::ArgumentList& m_values;
    const size_t m_count;
    const CNValue* m_few[kFew];  // in call order, while the count is at most kFew
};

constexpr size_t kNone = static_cast<size_t>(-1);

bool Equal(const CNValue& a, const CNValue& b) { return a.GetNumber(0) == b.GetNumber(0); }

void SetGoodNumber(CNValue& result, double number) {
    result.SetNumber(number);
    result.SetQuality(CNValue::kQualityGood);
}

void SetGoodText(CNValue& result, const String& text) {
    result.SetString(text.view());
    result.SetQuality(CNValue::kQualityGood);
}

void SetGoodCopy(CNValue& result, const CNValue& value) {
    result = value;
    result.SetQuality(CNValue::kQualityGood);
}

void SetRefreshPeriod(CNBindScriptParser* parser, uint32_t period) {
    if (parser) parser->SetRefreshPeriod(period);
}

uint32_t TimeOf(const CNBindScriptParser* parser) { return parser ? parser->GetTick() : 0; }

// The checks every To function makes first, in order; the state number they stop with, or
// nothing when the inputs pass. Indexes of kNone are not part of the call.
std::optional<double> SharedChecks(const Args& a, size_t value, size_t fault, size_t alarm, size_t second,
                                   bool testTrue) {
    if (!a.Given(value)) return -5.0;
    const bool hasFault = fault != kNone && a.Given(fault);
    const bool hasAlarm = alarm != kNone && a.Given(alarm);
    const bool hasSecond = second != kNone && a.Given(second);
    if (a.Value(value).IsEmpty() || (hasFault && a.Value(fault).IsEmpty()) || (hasAlarm && a.Value(alarm).IsEmpty()))
        return -1.0;
    if (a.IsBad(value) || (hasAlarm && a.IsBad(alarm)) || (hasSecond && a.IsBad(second))) return -2.0;
    if (hasFault && a.IsBad(fault)) return -2.0;
    if (testTrue && hasFault && a.IsTrue(fault)) return -3.0;
    if (testTrue && hasAlarm && a.IsTrue(alarm)) return -4.0;
    return std::nullopt;
}

// One contact against its optional on and off values.
double OneContactState(const Args& a, size_t value, size_t on, size_t off) {
    const bool hasOn = a.HasNonEmptyText(on);
    const bool hasOff = a.HasNonEmptyText(off);
    const CNValue& v = a.Value(value);
    if (!hasOn && !hasOff) return a.IsTrue(value) ? 1 : 0;
    if (!hasOff) return Equal(v, a.Value(on)) ? 1 : 0;
    if (!hasOn) return Equal(v, a.Value(off)) ? 0 : 1;
    if (Equal(v, a.Value(on))) return 1;
    if (Equal(v, a.Value(off))) return 0;
    return -2;
}

// Two contacts (first, second) against the optional on and off values.
double TwoContactState(const Args& a, size_t first, size_t second, size_t on, size_t off) {
    const bool hasOn = a.HasNonEmptyText(on);
    const bool hasOff = a.HasNonEmptyText(off);
    const CNValue& v1 = a.Value(first);
    const CNValue& v2 = a.Value(second);
    if (!hasOn && !hasOff) {
        const bool b1 = a.IsTrue(first);
        const bool b2 = a.IsTrue(second);
        if (b1 && !b2) return 1;
        if (!b1 && b2) return 0;
        return -2;
    }
    if (!hasOff) return Equal(v1, a.Value(on)) && !Equal(v2, a.Value(on)) ? 1 : 0;
    if (!hasOn) {
        if (Equal(v1, a.Value(off))) return 0;
        return Equal(v2, a.Value(off)) ? 1 : 0;
    }
    if (Equal(v1, a.Value(on)) && Equal(v2, a.Value(off))) return 1;
    if (Equal(v1, a.Value(off)) && Equal(v2, a.Value(on))) return 0;
    return -2;
}

bool ToBool(const Args& a, CNValue& result) {
    if (a.Count() < 3) return false;
    if (auto stop = SharedChecks(a, 2, 0, 1, kNone, true)) {
        SetGoodNumber(result, *stop);
    } else {
        SetGoodNumber(result, OneContactState(a, 2, 3, 4));
    }
    return true;
}

// The call site's cache, made on first use; a call without a slot gets a fresh one each time.
CACHEDWORD& CacheOf(const BINDFUNCCONTEXT& context, CACHEDWORD& fallback) {
    if (!context.cache) return fallback;
    if (auto* words = dynamic_cast<CACHEDWORD*>(*context.cache)) return *words;
    delete *context.cache;
    auto* words = new CACHEDWORD();
    words->words[1] = platform::GetClock().TickCount();
    *context.cache = words;
    return *words;
}

// ToBool2 and, with third, ToBool3 (fault and alarm tested after the state).
bool ToBoolDelayed(CNBindScriptParser* parser, const Args& a, CNValue& result, const BINDFUNCCONTEXT& context,
                   bool third) {
    if (a.Count() < 6) return false;
    if (auto stop = SharedChecks(a, 2, 0, 1, 4, !third)) {
        SetGoodNumber(result, *stop);
        return true;
    }
    const double state = a.Given(4) ? TwoContactState(a, 2, 4, 3, 5) : OneContactState(a, 2, 3, 5);
    // ToBool3: a true fault or alarm marks the state, keeping whether it was on.
    auto tested = [&](double s) {
        if (!third) return s;
        if (a.Given(0) && a.IsTrue(0)) return s == 1 ? -3.1 : -3.0;
        if (a.Given(1) && a.IsTrue(1)) return s == 1 ? -4.1 : -4.0;
        return s;
    };
    const uint32_t delay = a.Count() > 6 ? CQGlobal::DoubleToULong(a.Value(6).GetNumber(0)) : 0;
    if (delay == 0 || !a.Given(4)) {
        SetGoodNumber(result, tested(state));
        return true;
    }
    CACHEDWORD fallback;
    fallback.words[1] = platform::GetClock().TickCount();
    CACHEDWORD& cache = CacheOf(context, fallback);
    uint32_t& stable = cache.words[0];
    uint32_t& since = cache.words[1];
    uint32_t& timing = cache.words[2];
    const uint32_t now = platform::GetClock().TickCount();
    if (state == 1 || state == 0) {
        stable = state == 1 ? 0 : 1;
        since = now;
        timing = 0;
        SetGoodNumber(result, state);
        return true;
    }
    if (stable == 2) {
        SetGoodNumber(result, -2);
        return true;
    }
    if (timing == 0) {
        since = now;
        timing = 1;
    } else if (now - since >= delay) {
        stable = 2;
        timing = 0;
        SetGoodNumber(result, -2);
        return true;
    }
    // Still within the delay: the last stable state stands, and the bind is due again next pass.
    const double last = stable == 0 ? 1 : stable == 1 ? 0 : -1;
    SetGoodNumber(result, tested(last));
    if (parser) parser->SetDirty(true);
    return true;
}

bool ToEnum(const Args& a, CNValue& result) {
    if (a.Count() < 3) return false;
    if (auto stop = SharedChecks(a, 2, 0, 1, kNone, true)) {
        SetGoodNumber(result, *stop);
        return true;
    }
    for (size_t i = 3; i < a.Count(); ++i) {
        if (Equal(a.Value(2), a.Value(i))) {
            SetGoodNumber(result, static_cast<double>(i - 3));
            return true;
        }
    }
    SetGoodNumber(result, -2);
    return true;
}

bool ToText(const Args& a, CNValue& result) {
    if (a.Count() < 2) return false;
    if (auto stop = SharedChecks(a, 1, 0, kNone, kNone, true)) {
        SetGoodNumber(result, *stop);
    } else {
        SetGoodText(result, a.Value(1).GetText(0));
    }
    return true;
}

bool FromText(const Args& a, CNValue& result) {
    if (a.Count() < 1) return false;
    const CNValue& value = a.Value(0);
    if (!a.Given(0) || value.IsEmpty()) {
        result.Clear();
        return true;
    }
    if (!value.IsNumberAt(0)) {
        SetGoodCopy(result, value);
        return true;
    }
    const int32_t number = CQGlobal::DoubleToLong(value.GetNumber(0));
    if (number == -5) {
        result.Clear();
    } else if (number <= -1 && number >= -3) {
        const size_t index = static_cast<size_t>(-number);
        if (a.Given(index)) {
            SetGoodCopy(result, a.Value(index));
        } else {
            SetGoodText(result, String());
        }
    } else {
        SetGoodCopy(result, value);
    }
    return true;
}

bool FromEnum(const Args& a, CNValue& result) {
    if (a.Count() < 1) return false;
    if (!a.Given(0) || a.Value(0).IsEmpty()) {
        result.Clear();
        return true;
    }
    const int32_t index = CQGlobal::DoubleToLong(a.Value(0).GetNumber(0));
    size_t position = kNone;
    if (index >= -4 && index <= -1) position = static_cast<size_t>(-index);
    if (index >= 0) position = 5 + static_cast<size_t>(index);
    if (position == kNone || !a.Given(position)) {
        result.Clear();
        return true;
    }
    SetGoodCopy(result, a.Value(position));
    return true;
}

// A fault when the value is BAD, or GOOD and true, or GOOD and false with a BAD second value.
bool ToFault(const Args& a, CNValue& result, bool clearUncertain) {
    if (a.Count() < 2) return false;
    const bool secondBad = a.Given(1) && a.IsBad(1);
    bool fault = secondBad;
    if (a.Given(0)) {
        const uint8_t quality = a.Value(0).GetQuality();
        if (quality == CNValue::kQualityBad) {
            fault = true;
        } else if (quality == CNValue::kQualityGood) {
            fault = a.IsTrue(0) || secondBad;
        } else if (clearUncertain) {
            result.Clear();
            return true;
        } else {
            fault = false;
        }
    }
    result.SetBool(fault ? 1 : 0);
    result.SetQuality(CNValue::kQualityGood);
    return true;
}

// The blink text's part for the parser's time; the refresh period becomes its interval.
String BlinkPart(CNBindScriptParser* parser, const BLINKTEXT& blink, const BINDFUNCCONTEXT& context) {
    const uint32_t interval = blink.GetInterval(context.blinkFormats);
    SetRefreshPeriod(parser, interval);
    return IsBlinkPhaseOn(TimeOf(parser), interval) ? blink.GetOnText() : blink.GetOffText();
}

bool Blink(CNBindScriptParser* parser, const Args& a, CNValue& result, const BINDFUNCCONTEXT& context) {
    if (a.Count() < 2) return false;
    if (!a.Given(0) || a.Value(0).IsEmpty()) {
        result.Clear();
        return true;
    }
    const BLINKTEXT blink(a.Value(1).GetTextOrEmpty(0));
    if (!a.IsTrue(0)) {
        SetRefreshPeriod(parser, 0);
        SetGoodText(result, blink.GetOffText());
    } else {
        SetGoodText(result, BlinkPart(parser, blink, context));
    }
    return true;
}

bool Blink2(CNBindScriptParser* parser, const Args& a, CNValue& result, const BINDFUNCCONTEXT& context) {
    if (a.Count() < 1) return false;
    if (!a.Given(0) || a.Value(0).IsEmpty()) {
        result.Clear();
        return true;
    }
    const int32_t state = CQGlobal::DoubleToLong(a.Value(0).GetNumber(0));
    if (state > 1 || state < -4) {
        result.Clear();
        return true;
    }
    // The texts for 1, 0, -1 ... -4 follow the state in that order.
    const BLINKTEXT blink(a.Value(static_cast<size_t>(2 - state)).GetTextOrEmpty(0));
    SetGoodText(result, BlinkPart(parser, blink, context));
    return true;
}

// White (dark colours) or black as a colour text; the quality stays.
bool Contrast(const Args& a, CNValue& result, bool byLuminance) {
    if (a.Count() < 1) return false;
    if (a.Value(0).IsEmpty()) {
        result.Clear();
        return true;
    }
    CNThemeColor theme;
    theme.ParseText(a.Value(0).GetTextOrEmpty(0));
    const uint32_t color = theme.GetColor();
    bool white = false;
    if (byLuminance) {
        white = std::abs(CQGlobal::GetLuminanceDifference(color, 0)) <
                std::abs(CQGlobal::GetLuminanceDifference(color, 0xFFFFFF));
    } else {
        white = CQGlobal::DoubleToLong(CQGlobal::ColorBrightnessSum(color)) < 200;
    }
    const uint8_t quality = result.GetQuality();
    result.SetString(CQGlobal::FormatColor(white ? 0xFFFFFFu : 0u).view());
    result.SetQuality(quality);
    return true;
}

bool BlinkFormat(CNBindScriptParser* parser, const Args& a, CNValue& result, BlinkSpecMarks& marks) {
    if (a.Count() < 1) return false;
    if (a.Count() == 1) {
        result.SetString(a.Value(0).GetText(0).view());
    } else {
        const uint32_t count = a.Count() >= 3 ? 3 : 2;
        result.SetArraySize(count);
        for (uint32_t i = 0; i < count; ++i) result.SetElementAt(a.Value(i).GetElement(0), i);
    }
    result.SetQuality(CNValue::kQualityGood);
    marks.Mark(parser, result);
    return true;
}

void CopyShape(CNValue& target, const CNValue& source) {
    const uint16_t count = source.GetDimensionCount();
    // One element, the usual formatted value: its size is never stored.
    if (count == 1 && source.GetElementCount() == 1) {
        target.SetDimensions(1, nullptr);
        return;
    }
    // Most values have one or two dimensions: their sizes need no heap block.
    constexpr uint16_t kFew = 4;
    uint32_t few[kFew];
    std::vector<uint32_t> many(count > kFew ? count : 0);
    uint32_t* sizes = count > kFew ? many.data() : few;
    for (uint16_t d = 0; d < count; ++d) sizes[d] = source.GetDimensionSize(d);
    target.SetDimensions(count, sizes);
}

// A value made by the blink-format function, expanded for the parser's time into target (a
// one-part blink text goes to result itself).
void ExpandBlinkSpec(CNBindScriptParser* parser, const CNValue& spec, CNValue& target, CNValue& result,
                     const BINDFUNCCONTEXT& context) {
    const uint32_t time = TimeOf(parser);
    switch (spec.GetElementCount()) {
        case 1: {
            const BLINKTEXT blink(spec.GetTextOrEmpty(0));
            result.SetString(BlinkPart(parser, blink, context).view());
            break;
        }
        case 2: {
            const uint32_t period = BlinkIntervalOf(spec.GetTextOrEmpty(0), context.blinkFormats);
            SetRefreshPeriod(parser, period);
            const CNValue::ELEMENT* value = spec.GetElement(1);
            if (!IsBlinkPhaseOn(time, period)) {
                target.SetElement(*value);
            } else if (value->GetKind() == CNValue::Kind::Bool) {
                target.SetBool(value->ToBool() ? 0 : 1);
            } else {
                const String text = value->ToTextOrEmpty();
                if (value->GetKind() == CNValue::Kind::String && !text.IsEmpty() &&
                    (text.GetAt(0) == u'@' || text.GetAt(0) == u'#')) {
                    CNThemeColor color;
                    color.ParseText(text);
                    target.SetString(CQGlobal::FormatColor(CQGlobal::DarkenColor(color.GetColor())).view());
                } else {
                    target.SetString(u"");
                }
            }
            break;
        }
        case 3: {
            const uint32_t period = BlinkIntervalOf(spec.GetTextOrEmpty(0), context.blinkFormats);
            SetRefreshPeriod(parser, period);
            target.SetElement(*spec.GetElement(IsBlinkPhaseOn(time, period) ? 2 : 1));
            break;
        }
        default:
            break;
    }
}

// The number-format quality state: 1 BAD, 0 GOOD, uncertain 0 with elements and 2 without.
int32_t FormatQualityState(const CNValue& value) {
    if (value.GetQuality() == CNValue::kQualityBad) return 1;
    if (value.GetQuality() == CNValue::kQualityGood) return 0;
    return value.IsEmpty() ? 2 : 0;
}

void ApplyFormats(const CNValue& formats, const CNValue& temp, CNValue& result, const BINDFUNCCONTEXT& context) {
    for (uint32_t k = 0; k < formats.GetElementCount(); ++k) {
        // A text element is read in place; only other kinds are made a text first.
        String converted;
        std::u16string_view format;
        if (formats.IsStringAt(k)) {
            format = *formats.GetStringView(k);
        } else {
            converted = formats.GetTextOrEmpty(k);
            format = converted.view();
        }
        if (format.size() < 2 || format[1] != u':') continue;
        // The kind letter and its colon read directly: a text compare here was a call per format.
        const char16_t kind = format[0];
        const std::u16string_view name = format.substr(2);
        if (kind == u'N' && context.numberFormats) {
            const int32_t state = FormatQualityState(temp);
            // Reused: every formatted number of every bind passes through here.
            thread_local String out;
            out.Empty();
            if (temp.IsEmpty() || temp.IsNoneAt(0)) {
                context.numberFormats->FormatNumberByName(out, name, state, false, 0.0, 2, -1);
                result.SetString(out.view());
                continue;
            }
            if (temp.GetDimensionCount() == 1 && temp.GetElementCount() == 1) {
                // One element, the usual bound number: the shape and the text in one step.
                context.numberFormats->FormatNumberByName(out, name, state, false, temp.GetNumber(0), 2, -1);
                result.SetString(out.view());
                continue;
            }
            CopyShape(result, temp);
            for (uint32_t e = 0; e < temp.GetElementCount(); ++e) {
                out.Empty();
                context.numberFormats->FormatNumberByName(out, name, state, temp.IsNoneAt(e), temp.GetNumber(e), 2, -1);
                result.SetStringAt(out.view(), e);
            }
        } else if (kind == u'D' && context.dateTimeFormats) {
            CopyShape(result, temp);
            for (uint32_t e = 0; e < temp.GetElementCount(); ++e) {
                String out;
                if (context.dateTimeFormats->FormatDateTimeByName(name, platform::FileTime{temp.GetTime(e)}, out))
                    result.SetStringAt(out.view(), e);
            }
        }
    }
}

bool In(CNBindScriptParser* parser, const Args& a, CNValue& result, const BINDFUNCCONTEXT& context,
        const BlinkSpecMarks& marks) {
    if (a.Count() < 3) return false;
    const CNValue& formats = a.Value(0);
    const CNValue& switches = a.Value(1);
    uint32_t cursor = 0;
    size_t i = 2;
    const CNValue* chosen = nullptr;
    while (a.Count() - i >= 2) {
        if (a.IsTrue(i)) {
            chosen = &a.Value(i + 1);
            break;
        }
        if (switches.GetElementCount() > 0) cursor = (cursor + 1) % switches.GetElementCount();
        i += 2;
    }
    if (!chosen) {
        if (i >= a.Count()) {
            result.Clear();
            return true;
        }
        chosen = &a.Value(i);
    }
    // Read in place: the format text is looked at only for being empty.
    const bool singleEmptyText =
        formats.GetElementCount() == 1 && formats.IsStringAt(0) && formats.GetStringView(0)->empty();
    const bool format = !formats.IsEmpty() && !singleEmptyText && switches.GetBool(cursor) != 0;
    // One plain element is formatted where it is: its copy could not fail, and the formats only
    // read it.
    if (format && !marks.IsMarked(parser, *chosen) && chosen != &result && chosen->GetDimensionCount() == 1 &&
        chosen->GetElementCount() == 1) {
        ApplyFormats(formats, *chosen, result, context);
        result.SetQuality(CNValue::kQualityGood);
        return true;
    }
    CNValue temp;
    CNValue& target = format ? temp : result;
    if (marks.IsMarked(parser, *chosen)) {
        ExpandBlinkSpec(parser, *chosen, target, result, context);
    } else {
        target = *chosen;
    }
    if (format) ApplyFormats(formats, temp, result, context);
    result.SetQuality(CNValue::kQualityGood);
    return true;
}

// The functions of a bind expression, named after "B.".
enum class BindFunction {
    In,
    BF,
    Blink,
    Blink2,
    AC,
    AC2,
    ToFault,
    ToFault2,
    ToBool,
    ToBool2,
    ToBool3,
    ToEnum,
    FromEnum,
    ToText,
    FromText,
    kCount
};
constexpr auto kFunctions = objects::MakeNameIndex<BindFunction>({
    {BindFunction::In, u"In"},
    {BindFunction::BF, u"BF"},
    {BindFunction::Blink, u"Blink"},
    {BindFunction::Blink2, u"Blink2"},
    {BindFunction::AC, u"AC"},
    {BindFunction::AC2, u"AC2"},
    {BindFunction::ToFault, u"ToFault"},
    {BindFunction::ToFault2, u"ToFault2"},
    {BindFunction::ToBool, u"ToBool"},
    {BindFunction::ToBool2, u"ToBool2"},
    {BindFunction::ToBool3, u"ToBool3"},
    {BindFunction::ToEnum, u"ToEnum"},
    {BindFunction::FromEnum, u"FromEnum"},
    {BindFunction::ToText, u"ToText"},
    {BindFunction::FromText, u"FromText"},
});

}  // namespace

int32_t FindBindFunction(std::u16string_view name) {
    const std::optional<BindFunction> function = kFunctions.Lookup(name);
    return function ? static_cast<int32_t>(*function) : kNoBindFunction;
}

bool IsBlinkFormatFunction(int32_t number) { return number == static_cast<int32_t>(BindFunction::BF); }

bool CallBindFunction(CNBindScriptParser* parser, std::u16string_view name, CNValue::ArgumentList& arguments,
                      CNValue& result, const BINDFUNCCONTEXT& context, BlinkSpecMarks& marks) {
    return CallBindFunctionNumber(parser, FindBindFunction(name), arguments, result, context, marks);
}

bool CallBindFunctionNumber(CNBindScriptParser* parser, int32_t number, CNValue::ArgumentList& arguments,
                            CNValue& result, const BINDFUNCCONTEXT& context, BlinkSpecMarks& marks) {
    if (number < 0 || number >= static_cast<int32_t>(BindFunction::kCount)) return false;
    const Args a(arguments);
    switch (static_cast<BindFunction>(number)) {
        case BindFunction::In:
            return In(parser, a, result, context, marks);
        case BindFunction::BF:
            return BlinkFormat(parser, a, result, marks);
        case BindFunction::Blink:
            return Blink(parser, a, result, context);
        case BindFunction::Blink2:
            return Blink2(parser, a, result, context);
        case BindFunction::AC:
            return Contrast(a, result, false);
        case BindFunction::AC2:
            return Contrast(a, result, true);
        case BindFunction::ToFault:
            return ToFault(a, result, false);
        case BindFunction::ToFault2:
            return ToFault(a, result, true);
        case BindFunction::ToBool:
            return ToBool(a, result);
        case BindFunction::ToBool2:
            return ToBoolDelayed(parser, a, result, context, false);
        case BindFunction::ToBool3:
            return ToBoolDelayed(parser, a, result, context, true);
        case BindFunction::ToEnum:
            return ToEnum(a, result);
        case BindFunction::FromEnum:
            return FromEnum(a, result);
        case BindFunction::ToText:
            return ToText(a, result);
        case BindFunction::FromText:
            return FromText(a, result);
        case BindFunction::kCount:
            break;
    }
    return false;
}

}  // namespace browser
