// The open-URL dialog's OK rule and its completion history. The history is a list value in the
// settings store, read when the dialog opens and written after OK.
#include "browser/dialogs/open_url_dialog.h"

#include <algorithm>

#include "platform/url_form.h"
#include "util/global.h"

platform::String CNPOpenUrlDialog::CompleteScheme(const platform::String& url) {
    const std::u16string_view text = url.view();
    // An https address is a web source too; without this it would become "http://https://...".
    if (text.find(u"http://") != std::u16string_view::npos || text.find(u"https://") != std::u16string_view::npos ||
        text.find(u"login://") != std::u16string_view::npos) {
        return url;
    }
    return platform::String(u"http://") + url;
}

std::vector<platform::String> CNPOpenUrlDialog::AddToHistory(std::vector<platform::String> history,
                                                             const platform::String& url) {
    if (url.IsEmpty()) return history;
    history.erase(std::remove_if(history.begin(), history.end(),
                                 [&](const platform::String& entry) { return entry.view() == url.view(); }),
                  history.end());
    history.insert(history.begin(), url);
    if (history.size() > kHistoryMax) history.resize(kHistoryMax);
    return history;
}

std::vector<platform::String> CNPOpenUrlDialog::LoadHistory() {
    CQGlobal::REGSTRINGLIST value(kHistoryValue, {}, true);
    std::vector<platform::String> history;
    value.Get(history);
    history.erase(std::remove_if(history.begin(), history.end(), [](const platform::String& e) { return e.IsEmpty(); }),
                  history.end());
    if (history.size() > kHistoryMax) history.resize(kHistoryMax);
    return history;
}

void CNPOpenUrlDialog::SaveHistory(const std::vector<platform::String>& history) {
    CQGlobal::REGSTRINGLIST value(kHistoryValue, {}, true);
    value = history;
}

bool CNPOpenUrlDialog::DoModal() {
    std::vector<platform::String> history = LoadHistory();
    platform::String url = m_url;
    const platform::UrlFormAccept accept = [](platform::String& text) { text = CompleteScheme(text); };
    if (!platform::RunOpenUrlForm(url, history, accept)) return false;
    m_url = url;
    SaveHistory(AddToHistory(std::move(history), m_url));
    return true;
}
