// The format objects' property access and their format, parts and reference texts, and the
// user-name tests. The records and tables are the global utilities'; nothing is parsed here but
// the parts list and the three fields of a blink text.
#include "project/format_parsers.h"

#include <array>

namespace {

using platform::String;

constexpr std::array<std::u16string_view, 7> kBuiltInNumberFormatNames = {u"@NUMBER", u"@ISO", u"@ANSI", u"@LOCALE",
                                                                          u"@BIN",    u"@OCT", u"@HEX"};
constexpr std::array<std::u16string_view, 3> kBuiltInDateTimeFormatNames = {u"@DATETIME", u"@ISO", u"@LOCALE"};

constexpr std::u16string_view kPartsOptionPrefix = u"opt";
constexpr std::u16string_view kFreeType = u"FREE";

template <size_t N>
bool IsOneOf(const std::array<std::u16string_view, N>& names, std::u16string_view name) {
    for (const std::u16string_view builtIn : names) {
        if (builtIn == name) return true;
    }
    return false;
}

// The blink parser's field of that exact name; null for any other name.
String* BlinkField(std::u16string_view name, String& interval, String& color1, String& color2) {
    if (name == u"Interval") return &interval;
    if (name == u"Color1") return &color1;
    if (name == u"Color2") return &color2;
    return nullptr;
}

}  // namespace

bool IsUserNumberFormatName(std::u16string_view name) { return !IsOneOf(kBuiltInNumberFormatNames, name); }

bool IsUserDateTimeFormatName(std::u16string_view name) { return !IsOneOf(kBuiltInDateTimeFormatNames, name); }

bool AcceptsDateTimeOptions(const util::DateTimeFormatOps::DATETIMEFORMAT* record) {
    return record && (!record->Base.IsEmpty() || !record->LocaleDatePattern.IsEmpty());
}

// ---- CNPBlinkFormatParser

String CNPBlinkFormatParser::GetClassName() { return String(u"BlinkFormatParser"); }

bool CNPBlinkFormatParser::SetProperty(std::u16string_view name, const CNValue& value) {
    String* field = BlinkField(name, m_interval, m_color1, m_color2);
    if (!field) return false;
    *field = value.GetText(0);
    return true;
}

bool CNPBlinkFormatParser::GetProperty(std::u16string_view name, CNValue& value) {
    String* field = BlinkField(name, m_interval, m_color1, m_color2);
    if (!field) return false;
    value.SetString(field->view());
    return true;
}

String CNPBlinkFormatParser::GetFormatText() const {
    if (m_interval.IsEmpty()) return m_color1;
    String text = m_interval + u',' + m_color1;
    // "AUTO" is the automatic second colour, which a blink text expresses by leaving it out.
    if (m_color2 != u"AUTO") {
        text += u',';
        text += m_color2;
    }
    return text;
}

void CNPBlinkFormatParser::Empty() {
    m_interval.Empty();
    m_color1.Empty();
    m_color2.Empty();
}

// ---- CNPNumberFormatParser

bool CNPNumberFormatParser::SetProperty(std::u16string_view name, const CNValue& value) {
    if (!m_record) return true;
    return m_record->SetValue(name, value.GetText(0));
}

bool CNPNumberFormatParser::GetProperty(std::u16string_view name, CNValue& value) {
    if (!m_record) return true;
    String text;
    if (!m_record->GetValue(name, text)) return false;
    value.SetString(text.view());
    return true;
}

String CNPNumberFormatParser::GetFormatText() const {
    if (!m_record || !m_table) return {};
    const NUMBERFORMAT* base = m_table->GetNumberFormat(m_baseFormatName.view());
    if (!base) return {};
    String options;
    m_record->ToString(options, *base);
    return m_baseFormatName + options;
}

void CNPNumberFormatParser::SetFormat(std::unique_ptr<NUMBERFORMAT> record, std::u16string_view baseFormatName,
                                      std::u16string_view type) {
    m_record = std::move(record);
    m_baseFormatName = baseFormatName;
    m_type = type;
}

// ---- CNPDateTimeFormatParser

bool CNPDateTimeFormatParser::SetProperty(std::u16string_view name, const CNValue& value) {
    if (!m_record) return true;
    if (name.starts_with(kPartsOptionPrefix)) {
        if (m_parts.empty()) return true;
        return m_parts.front().SetValue(name.substr(kPartsOptionPrefix.size()), value.GetText(0));
    }
    return m_record->SetValue(name, value.GetText(0));
}

bool CNPDateTimeFormatParser::GetProperty(std::u16string_view name, CNValue& value) {
    if (!m_record) return true;
    String text;
    if (name.starts_with(kPartsOptionPrefix)) {
        if (m_parts.empty()) return true;
        if (!m_parts.front().GetValue(name.substr(kPartsOptionPrefix.size()), text)) return false;
    } else if (!m_record->GetValue(name, text)) {
        return false;
    }
    value.SetString(text.view());
    return true;
}

String CNPDateTimeFormatParser::GetFormatText() const {
    if (!m_record || !m_table) return {};
    const DATETIMEFORMAT* base = m_table->GetDateTimeFormat(m_baseFormatName.view());
    if (!base) return {};
    String zone;
    m_record->ZoneToString(zone, *base);
    if (m_type.view() == kFreeType) return u"@[" + m_freeFormat + u']' + zone;
    if (!AcceptsDateTimeOptions(m_record.get())) return m_baseFormatName + zone;
    return m_baseFormatName + GetPartsText() + zone;
}

String CNPDateTimeFormatParser::GetPartsText() const {
    String text;
    for (const DATETIMEPARTS& part : m_parts) {
        String piece;
        part.GetFormat(piece);
        text += piece;
    }
    // The usual selections have short names in a reference.
    if (text == u".%YmdHMS") return {};
    if (text == u".%Ymd") return String(u".D");
    if (text == u".%HMS") return String(u".T");
    return text;
}

void CNPDateTimeFormatParser::SetPartsFromText(std::u16string_view text) {
    m_parts.clear();
    if (text.empty() || text == u"DT") {
        text = u"%YmdHMS";
    } else if (text == u"D") {
        text = u"%Ymd";
    } else if (text == u"T") {
        text = u"%HMS";
    }
    while (!text.empty()) {
        const size_t point = text.find(u'.');
        m_parts.emplace_back(text.substr(0, point));
        text = point == std::u16string_view::npos ? std::u16string_view() : text.substr(point + 1);
    }
}

void CNPDateTimeFormatParser::Reset() {
    m_record.reset();
    m_type.Empty();
    m_baseFormatName.Empty();
    m_freeFormat.Empty();
    m_parts.clear();
}

void CNPDateTimeFormatParser::SetFormat(std::unique_ptr<DATETIMEFORMAT> record, std::u16string_view baseFormatName,
                                        std::u16string_view type) {
    m_record = std::move(record);
    m_baseFormatName = baseFormatName;
    m_type = type;
}
