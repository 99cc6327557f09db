// Blink formats of CQGlobal: named blink intervals ("@FAST", "@SLOW", ...) read from the
// built-in blink text and the project's own, and the lookup of a blink setting's period.
// The table belongs to the project's root object; it has no lock (user-interface thread only).
// Not here: the blinking itself.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/string.h"

namespace util {

class BlinkOps {
public:
    struct BLINKFORMAT {
        static constexpr uint32_t kDefaultInterval = 1000;

        uint32_t m_interval = kDefaultInterval;  // milliseconds

        // "Interval" (case-sensitive) reads the value as a decimal integer (no digits: 0) and
        // answers true; false, changing nothing, for any other key.
        bool SetValue(const platform::String& key, const platform::String& value);
    };

    class BLINKFORMATTABLE {
    public:
        // Empties the table and rebuilds it from the built-in blink text of CQGlobal's instance
        // and, when not empty, a line feed and the extra text. Lines outside an "@" section are
        // ignored; nothing loads from an empty text.
        void LoadBlinkFormats(const platform::String& extraText);
        // The record of the name (an empty name stands for "@NORMAL"), made with 1000 when
        // missing; null for a name that does not begin with "@".
        BLINKFORMAT* FindBlinkFormat(const platform::String& name);
        // A text not beginning with "@" (and not empty) is a number of milliseconds (no digits:
        // 0); otherwise the interval of FindBlinkFormat of the text.
        uint32_t GetBlinkInterval(const platform::String& text);
        // "All" copies the interval of the format its value names ("@NORMAL" when empty, nothing
        // for a value without "@"); any other key goes to SetValue. Always true.
        bool ApplyBlinkFormatValue(BLINKFORMAT& record, const platform::String& key, const platform::String& value);

    private:
        std::map<platform::String, std::unique_ptr<BLINKFORMAT>> m_formats;
    };

protected:
    BlinkOps() = default;
    ~BlinkOps() = default;
};

}  // namespace util
