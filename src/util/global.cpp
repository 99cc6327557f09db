// The CQGlobal instance: construction, the values read from the environment and the program
// file, and the monitor list. The operation groups (text, easing, trace log, ...) live in their
// own sources.
#include "util/global.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/process.h"
#include "platform/system_info.h"

namespace {

constexpr char16_t kJapaneseFontFace[] = u"Meiryo UI";
// Until the platform start reports the real interface face; the font substitution table of the
// platform layer maps this name to an installed face.
constexpr char16_t kDefaultFontFace[] = u"Arial";

// The locale that names the messages' language: LC_ALL, then LC_MESSAGES, then LANG, the first
// that is set and not empty, as the C library resolves it. Empty when none is.
std::string_view MessagesLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') return value;
    }
    return {};
}

// The language part of a locale name ("de" of "de_DE.UTF-8@euro"); "en" for the C and POSIX
// locales and for an empty name.
platform::String LocaleLanguage(std::string_view locale) {
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@-"));
    if (language.empty() || language == "C" || language == "POSIX") return u"en";
    return platform::String::FromUtf8(language);
}

}  // namespace

std::atomic<CQGlobal::MONITORS::Source> CQGlobal::MONITORS::s_source{nullptr};

CQGlobal::MONITORS::MONITORS(bool fill) {
    if (fill) Refresh();
}

void CQGlobal::MONITORS::Refresh() {
    m_list.clear();
    if (const Source source = s_source.load(std::memory_order_acquire)) source(*this);
}

bool CQGlobal::MONITORS::AddMonitor(const Info& info) {
    m_list.push_back(info);
    return true;
}

const CQGlobal::MONITORS::Info* CQGlobal::MONITORS::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return &m_list[static_cast<size_t>(index)];
}

void CQGlobal::MONITORS::SetSource(Source source) { s_source.store(source, std::memory_order_release); }

CQGlobal::CQGlobal() { InitTables(); }

CQGlobal::~CQGlobal() = default;

CQGlobal& CQGlobal::Instance() {
    static CQGlobal instance;
    return instance;
}

void CQGlobal::InitTables() {
    InitEasingTable();

    m_isAdministrator = platform::IsSuperUser();

    // The executable's path has every link resolved already, so there is no need to change the
    // current folder to learn the real folder name.
    const std::string file = platform::GetExecutablePath();
    const size_t slash = file.rfind('/');
    if (slash != std::string::npos && slash + 1 < file.size()) {
        const std::string folder = slash == 0 ? std::string("/") : file.substr(0, slash);
        m_programFolder = platform::String::FromUtf8(folder);
        m_programPath = platform::String::FromUtf8(file);
    } else {
        m_programFolder.Empty();
        m_programPath.Empty();
    }

    const std::string_view locale = MessagesLocale();
    m_userLanguage = LocaleLanguage(locale);
    const bool japanese = m_userLanguage.EqualsNoCase(u"ja");
    m_interfaceLanguage = japanese ? u"ja" : u"en";
    SetDefaultFontFace(japanese ? kJapaneseFontFace : kDefaultFontFace);
}

void CQGlobal::SetDefaultFontFace(const platform::String& face) {
    m_defaultFontFace = face;
    if (face.IsEmpty()) {
        m_builtinLanguage.Empty();
    } else {
        m_builtinLanguage = platform::String(u"[default]\n@Font=") + face;
    }
}
