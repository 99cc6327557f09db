// The open-URL dialog: asks for a project file's HTTP address or a "login://" address, puts
// "http://" in front of an entry that names neither, and keeps the last 20 entries (newest
// first) in the settings store for completion. Not here: opening the address.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/string.h"

class CNPOpenUrlDialog {
public:
    // The settings value that keeps the completion history, below HKEY_CURRENT_USER.
    static constexpr std::u16string_view kHistoryValue =
        u"SOFTWARE\\Quillmore\\Trellane6 Browser Vav6\\Custom\\OpenUrlHistory";
    static constexpr size_t kHistoryMax = 20;

    CNPOpenUrlDialog() = default;

    // Shows the dialog modally. True on OK with m_url as accepted (and added to the history);
    // false (m_url unchanged) on Cancel or when no dialog can be shown.
    bool DoModal();

    // The OK rule: the text with "http://" put in front when it contains neither "http://" nor
    // "login://" (case-sensitive); "http://" for an empty text.
    static platform::String CompleteScheme(const platform::String& url);
    // The history with the text added in front (an equal older entry removed), at most
    // kHistoryMax entries; unchanged for an empty text.
    static std::vector<platform::String> AddToHistory(std::vector<platform::String> history,
                                                      const platform::String& url);
    // The stored history, newest first; empty when none is stored.
    static std::vector<platform::String> LoadHistory();
    static void SaveHistory(const std::vector<platform::String>& history);

    platform::String m_url;
};
