// Numbers into the chart engine's strings through the program's type-checked formatter.
#include "chart/cf_string.h"

#include "platform/string_format.h"

void cf_String::Format(double value, std::u16string_view format, int32_t capacity) {
    m_text = platform::Format(format, value).str();
    Cut(capacity);
}

void cf_String::Format(int32_t value, std::u16string_view format, int32_t capacity) {
    m_text = platform::Format(format, value).str();
    Cut(capacity);
}

void cf_String::Cut(int32_t capacity) {
    const size_t room = capacity > 1 ? static_cast<size_t>(capacity - 1) : 0;
    if (m_text.size() > room) m_text.resize(room);
}
