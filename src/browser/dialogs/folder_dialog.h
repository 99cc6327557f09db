// The folder dialog of the scripts' common dialogs: a prompt of at most 259 characters, option
// flags kept for the browser, and one Browse that answers 0 (cancelled), 1 (an item without a
// file-system path) or 2 (a folder chosen). Not here: the common-dialog thread and its report.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/string.h"

class CNPFolderDialog {
public:
    static constexpr int kMaxPath = 260;  // characters of the title and of the output, terminator included

    CNPFolderDialog() = default;

    // Keeps at most 259 characters of the text (a longer one is cut).
    void SetTitle(std::u16string_view title);
    const platform::String& GetTitle() const { return m_title; }
    // flags = (flags AND NOT remove) OR add; returns the new flags.
    uint32_t ModifyFlags(uint32_t add, uint32_t remove);
    uint32_t GetFlags() const { return m_flags; }

    // Shows the browser modally, opened at initialFolder (null or empty: nothing preselected).
    // 1 at once without output; 0 on cancel (output untouched); 2 with the chosen folder's path in
    // output; 1 when the choice has no file-system path. The owner window is not used here.
    int32_t Browse(uintptr_t owner, platform::String* output, const char16_t* initialFolder);

private:
    const char16_t* m_initialPath = nullptr;  // set only while Browse runs
    uint32_t m_flags = 0;
    platform::String m_title;
};
