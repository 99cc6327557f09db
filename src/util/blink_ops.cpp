// Blink format records and their table: loading from the built-in and the project's blink text
// (lines untrimmed, so a carriage return stays part of a section name), "All" copies, and the
// lookups that make a missing "@" name with the default interval.
#include "util/blink_ops.h"

#include "platform/number_text.h"
#include "util/global.h"
#include "util/ini_file.h"

namespace util {

namespace {

constexpr char16_t kNormalFormat[] = u"@NORMAL";  // what an empty format name stands for

}  // namespace

bool BlinkOps::BLINKFORMAT::SetValue(const platform::String& key, const platform::String& value) {
    if (key != u"Interval") return false;
    m_interval = static_cast<uint32_t>(platform::Atol(value));
    return true;
}

void BlinkOps::BLINKFORMATTABLE::LoadBlinkFormats(const platform::String& extraText) {
    m_formats.clear();

    platform::String text = CQGlobal::Instance().m_builtinBlinkFormats;
    if (!extraText.IsEmpty()) {
        text += u'\n';
        text += extraText;
    }

    CNIniFileToVector reader;
    reader.m_mode = CNIniFile::kSkipBareLines;
    reader.m_trim = false;
    if (!reader.Parse(text.view(), u"", CNIniFile::kFilterEquals, &reader, nullptr)) return;

    // A section that comes again (built in and in the project) continues the same record.
    BLINKFORMAT* current = nullptr;
    const platform::String* currentSection = nullptr;
    for (const CNIniFileToVector::Entry& entry : reader.m_list) {
        if (entry.section.GetAt(0) != u'@' || entry.key.IsEmpty()) continue;
        if (current == nullptr || *currentSection != entry.section) {
            current = FindBlinkFormat(entry.section);
            currentSection = &entry.section;
        }
        ApplyBlinkFormatValue(*current, entry.key, entry.value);
    }
}

BlinkOps::BLINKFORMAT* BlinkOps::BLINKFORMATTABLE::FindBlinkFormat(const platform::String& name) {
    const platform::String key = name.IsEmpty() ? platform::String(kNormalFormat) : name;
    if (key.GetAt(0) != u'@') return nullptr;
    std::unique_ptr<BLINKFORMAT>& record = m_formats[key];
    if (!record) record = std::make_unique<BLINKFORMAT>();
    return record.get();
}

uint32_t BlinkOps::BLINKFORMATTABLE::GetBlinkInterval(const platform::String& text) {
    if (!text.IsEmpty() && text.GetAt(0) != u'@') return static_cast<uint32_t>(platform::Atol(text));
    // Never null here: the text is empty or begins with "@".
    return FindBlinkFormat(text)->m_interval;
}

bool BlinkOps::BLINKFORMATTABLE::ApplyBlinkFormatValue(BLINKFORMAT& record, const platform::String& key,
                                                       const platform::String& value) {
    if (key == u"All") {
        if (const BLINKFORMAT* source = FindBlinkFormat(value)) record.m_interval = source->m_interval;
    } else {
        record.SetValue(key, value);
    }
    return true;
}

}  // namespace util
