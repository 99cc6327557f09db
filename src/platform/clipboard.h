// The clipboard as the program sees it: text of a numbered clipboard format, placed and read
// through the one current clipboard. The windowed platform start (WidgetSession) sets the
// desktop one; until then (and in tests without a double) there is none and every call fails.
// Not here: images or other data formats.
#pragma once

#include <cstdint>

#include "platform/string.h"

namespace platform {

// The format number of Unicode text.
inline constexpr uint32_t kClipboardUnicodeText = 13;

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Replaces the clipboard's contents with the text in that format; false when the clipboard
    // cannot be opened or emptied or the text not placed.
    virtual bool SetText(uint32_t format, const String& text) = 0;
    // The clipboard's data of that format as text; false (text unchanged) when it cannot be
    // opened or holds no data of that format.
    virtual bool GetText(uint32_t format, String& text) = 0;
};

// The current clipboard; null when none is set.
Clipboard* GetClipboard();
// Sets the current clipboard (null: none); returns the previous one. It must outlive its use.
Clipboard* SetClipboard(Clipboard* clipboard);

// The desktop's clipboard (only kClipboardUnicodeText; other formats fail). Its calls fail
// without a GUI application object or off the GUI thread. Lives for the whole program.
Clipboard& GetDesktopClipboard();

}  // namespace platform
