// CNPProjectBrowser: the hidden-form list, the menu candidates and translation through the
// project's ".tra" files.
#include "browser/project/project_browser.h"
#include "project/root_client.h"
#include "util/global.h"

bool CNPProjectBrowser::CollectHiddenForms(const platform::XmlNode& node, std::vector<platform::String>& names) {
    return browser::CollectHiddenForms(node, names);
}

void CNPProjectBrowser::GetMenuCandidate(CNValue& result, const CNValue* filters, const CNValue* attributeNames) {
    browser::MenuCandidateContext context;
    context.projectLanguage = GetLanguage();
    context.translate = [this](std::u16string_view text, std::u16string_view language) {
        return Translate(text, language);
    };
    browser::GetMenuCandidates(m_projectXml.GetDocRoot(), result, filters, attributeNames, context);
}

platform::String CNPProjectBrowser::GetLanguage() {
    CNPRootClient* root = GetRoot();
    if (!root) return platform::String();
    platform::String language = root->GetLanguageName();
    if (language.IsEmpty()) CQGlobal::Instance().GetLanguageName(language);
    return language;
}

platform::String CNPProjectBrowser::Translate(std::u16string_view text, std::u16string_view language) {
    if (text.empty()) return platform::String();
    platform::String lang = language.empty() ? GetLanguage() : platform::String(language);
    platform::String key = lang;
    platform::String folder(u"translation");
    if (CNPRootClient* root = GetRoot()) {
        const auto& settings = root->GetSettings();
        if (!settings.translationGroup.IsEmpty()) key = lang + u"_" + settings.translationGroup;
        if (settings.translationFolder.view() != u"[DEFAULT]") folder = settings.translationFolder;
    }
    const browser::TranslationTable* table = nullptr;
    if (!m_translations.Find(key, table)) table = LoadTranslation(folder, key);
    return browser::LookupTranslation(table, text);
}

const browser::TranslationTable* CNPProjectBrowser::LoadTranslation(const platform::String& folder,
                                                                    const platform::String& key) {
    const platform::String reference = CQGlobal::CombinePath(folder, key + u".tra");
    const platform::String path = ResolveFileReference(reference.view(), 0);
    // A file the project does not have counts as an empty table, so it is not looked for again.
    if (path.IsEmpty()) return m_translations.Store(key, std::make_unique<browser::TranslationTable>());
    return m_translations.Store(key, browser::LoadTranslationTable(path));
}
