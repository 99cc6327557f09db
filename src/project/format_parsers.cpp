// The format objects' property access, script methods and their format, parts and reference
// texts, and the user-name tests. The records and tables are the global utilities'; nothing is
// parsed here but the parts list and the three fields of a blink text.
#include "project/format_parsers.h"

#include <array>

#include "objects/script_method_table.h"
#include "platform/locale_data.h"
#include "util/global.h"

namespace {

using namespace objects::method_shape;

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

constexpr std::u16string_view kDefaultNumberFormat = u"@NUMBER";
constexpr std::u16string_view kAutoColor = u"AUTO";

// The built-in locale test: the platform's locale names, which are in the Windows form.
bool PlatformHasLocale(std::u16string_view name) {
    for (const String& known : platform::GetLocaleData().ListLocales()) {
        if (known.view() == name) return true;
    }
    return false;
}

LocaleListTest g_localeTest = &PlatformHasLocale;

// The type text of a selected format's base name (with its "@").
String NumberFormatType(std::u16string_view baseName) {
    for (const std::u16string_view decimal : {u"@NUMBER", u"@ISO", u"@ANSI", u"@LOCALE"}) {
        if (baseName == decimal) return String(u"DEC");
    }
    for (const std::u16string_view based : {u"@BIN", u"@OCT", u"@HEX"}) {
        if (baseName == based) return String(based.substr(1));
    }
    // "@de-DE" names a locale's format; anything else is one of the project's own.
    if (!baseName.empty() && g_localeTest(baseName.substr(1))) return String(u"LCID");
    return String(u"USER");
}

// The first argument (the back of the list) as text; false without one.
bool FirstArgumentText(const CNValue::ArgumentList& arguments, String& text) {
    if (arguments.empty() || arguments.back() == nullptr) return false;
    text = arguments.back()->GetText(0);
    return true;
}

enum class BlinkName { Interval, Color1, Color2, kCount };
constexpr auto kBlinkNames = objects::MakeNameIndex<BlinkName>({
    {BlinkName::Interval, u"Interval"},
    {BlinkName::Color1, u"Color1"},
    {BlinkName::Color2, u"Color2"},
});

// The blink parser's field of that exact name; null for any other name.
String* BlinkField(std::u16string_view name, String& interval, String& color1, String& color2) {
    switch (kBlinkNames.Lookup(name).value_or(BlinkName::kCount)) {
        case BlinkName::Interval:
            return &interval;
        case BlinkName::Color1:
            return &color1;
        case BlinkName::Color2:
            return &color2;
        case BlinkName::kCount:
            break;
    }
    return nullptr;
}

enum class BlinkMethod { SetBlinkFormat, GetBlinkFormat, kCount };
constexpr auto kBlinkMethods = objects::MakeMethodTable<BlinkMethod>({
    {BlinkMethod::SetBlinkFormat, u"SetBlinkFormat", 1, kAny},
    {BlinkMethod::GetBlinkFormat, u"GetBlinkFormat", 0, kAny},
});

// The number parser's methods; the four with a long and a short name answer both alike.
enum class NumberMethod {
    GetType,
    GetBaseFormatName,
    GetBaseFormat,
    GetFormatName,
    GetFormat,
    SetFormatName,
    SetFormat,
    GetUserFormatNames,
    GetUserFormats,
    kCount
};
constexpr auto kNumberMethods = objects::MakeMethodTable<NumberMethod>({
    {NumberMethod::GetType, u"GetType", 0, kAny},
    {NumberMethod::GetBaseFormatName, u"GetBaseFormatName", 0, kAny},
    {NumberMethod::GetBaseFormat, u"GetBaseFormat", 0, kAny},
    {NumberMethod::GetFormatName, u"GetFormatName", 0, kAny},
    {NumberMethod::GetFormat, u"GetFormat", 0, kAny},
    {NumberMethod::SetFormatName, u"SetFormatName", 1, kAny},
    {NumberMethod::SetFormat, u"SetFormat", 1, kAny},
    {NumberMethod::GetUserFormatNames, u"GetUserFormatNames", 0, kAny},
    {NumberMethod::GetUserFormats, u"GetUserFormats", 0, kAny},
});

}  // namespace

bool IsUserNumberFormatName(std::u16string_view name) { return !IsOneOf(kBuiltInNumberFormatNames, name); }

bool IsUserDateTimeFormatName(std::u16string_view name) { return !IsOneOf(kBuiltInDateTimeFormatNames, name); }

bool AcceptsDateTimeOptions(const util::DateTimeFormatOps::DATETIMEFORMAT* record) {
    return record && (!record->Base.IsEmpty() || !record->LocaleDatePattern.IsEmpty());
}

void SetNumberFormatLocaleTest(LocaleListTest test) { g_localeTest = test ? test : &PlatformHasLocale; }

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

void CNPBlinkFormatParser::ListScriptMethods(core::ScriptMethodList& methods) {
    // Only its own two: the common object methods are not this object's.
    kBlinkMethods.AddTo(methods);
}

bool CNPBlinkFormatParser::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    switch (kBlinkMethods.Lookup(method).value_or(BlinkMethod::kCount)) {
        case BlinkMethod::SetBlinkFormat: {
            String text;
            if (!FirstArgumentText(arguments, text)) return false;
            SetBlinkFormat(text.view());
            return true;
        }
        case BlinkMethod::GetBlinkFormat:
            result.SetString(GetFormatText().view());
            return true;
        case BlinkMethod::kCount:
            break;
    }
    return false;
}

String CNPBlinkFormatParser::GetFormatText() const {
    if (m_interval.IsEmpty()) return m_color1;
    String text = m_interval + u',' + m_color1;
    // "AUTO" is the automatic second colour, which a blink text expresses by leaving it out.
    if (m_color2.view() != kAutoColor) {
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

void CNPBlinkFormatParser::SetBlinkFormat(std::u16string_view text) {
    Empty();
    if (text.empty()) return;
    if (text.find(u',') == std::u16string_view::npos) {
        m_color1 = text;
        return;
    }
    std::vector<String> fields;
    CQGlobal::SplitCsvLine(text, fields, u',');
    // Every comma inside quotes: one colour, as a text without a comma would be.
    if (fields.size() < 2) {
        if (!fields.empty()) m_color1 = fields[0];
        return;
    }
    m_interval = fields[0];
    m_color1 = fields[1];
    m_color2 = fields.size() >= 3 ? fields[2] : String(kAutoColor);
}

// ---- CNPNumberFormatParser

String CNPNumberFormatParser::GetClassName() { return String(u"NumberFormatParser"); }

void CNPNumberFormatParser::ListScriptMethods(core::ScriptMethodList& methods) {
    // Only its own: the common object methods are not this object's.
    kNumberMethods.AddTo(methods);
}

bool CNPNumberFormatParser::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    switch (kNumberMethods.Lookup(method).value_or(NumberMethod::kCount)) {
        case NumberMethod::GetType:
            result.SetString(m_type.view());
            return true;
        case NumberMethod::GetBaseFormatName:
        case NumberMethod::GetBaseFormat:
            result.SetString(m_baseFormatName.view());
            return true;
        case NumberMethod::GetFormatName:
        case NumberMethod::GetFormat:
            result.SetString(GetFormatText().view());
            return true;
        case NumberMethod::SetFormatName:
        case NumberMethod::SetFormat: {
            String reference;
            if (!FirstArgumentText(arguments, reference)) return false;
            SetFormatName(reference.view());
            return true;
        }
        case NumberMethod::GetUserFormatNames:
        case NumberMethod::GetUserFormats: {
            result.Clear();
            if (!m_table) return true;
            const std::vector<String> names = GetUserFormatNames();
            if (names.empty() || !result.SetArraySize(static_cast<uint32_t>(names.size()))) return true;
            for (uint32_t i = 0; i < names.size(); ++i) result.SetStringAt(names[i].view(), i);
            return true;
        }
        case NumberMethod::kCount:
            break;
    }
    return false;
}

void CNPNumberFormatParser::SetFormatName(std::u16string_view reference) {
    if (!m_table) return;
    m_record.reset();
    m_type.Empty();
    m_baseFormatName.Empty();
    if (reference.empty() || reference == u"USER") reference = kDefaultNumberFormat;
    const NUMBERFORMAT* found = m_table->GetNumberFormat(reference);
    if (found) {
        m_baseFormatName = CQGlobal::GetFormatBaseName(reference);
    } else {
        found = m_table->GetNumberFormat(u"");
        m_baseFormatName = kDefaultNumberFormat;
    }
    // The table's records change with its next load, so the parser keeps a copy.
    if (found) m_record = std::make_unique<NUMBERFORMAT>(*found);
    m_type = NumberFormatType(m_baseFormatName.view());
}

std::vector<String> CNPNumberFormatParser::GetUserFormatNames() const {
    std::vector<String> names;
    if (!m_table) return names;
    for (const auto& [name, record] : m_table->GetNamedFormats()) {
        if (IsUserNumberFormatName(name.view())) names.push_back(name);
    }
    return names;
}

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
