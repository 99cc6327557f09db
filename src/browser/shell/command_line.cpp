// Command-line reading of the application object: one ordered table of option words, each
// compared over its own length only, so "show:hideX" still hides.
#include "browser/shell/command_line.h"

#include <array>
#include <string_view>

#include "platform/number_text.h"

namespace browser {

namespace {

using platform::String;

enum class Option {
    InstanceMax,
    InstanceName,
    StartupWaitingTime,
    IniFile,
    IniFileSection,
    Login,
    ShowHide,
    ClientIniFile
};

struct OptionWord {
    std::u16string_view word;
    Option option;
};

// The first word that matches applies, so the order matters ("inifile:" before "inifilesection:").
constexpr std::array<OptionWord, 8> kOptionWords{{
    {u"InstanceMax:", Option::InstanceMax},
    {u"InstanceName:", Option::InstanceName},
    {u"startupwaitingtime:", Option::StartupWaitingTime},
    {u"inifile:", Option::IniFile},
    {u"inifilesection:", Option::IniFileSection},
    {u"login:", Option::Login},
    {u"show:hide", Option::ShowHide},
    {u"clientinifile:", Option::ClientIniFile},
}};

const OptionWord* MatchOption(const String& body) {
    for (const OptionWord& entry : kOptionWords) {
        if (body.GetLength() >= static_cast<int>(entry.word.size()) && body.StartsWithNoCase(entry.word)) return &entry;
    }
    return nullptr;
}

void Apply(const OptionWord& entry, const String& value, StartupSettings& settings) {
    switch (entry.option) {
        case Option::InstanceMax:
            settings.m_nInstanceMax = platform::Atol(value);
            break;
        case Option::InstanceName:
            settings.m_strInstanceName = value;
            break;
        case Option::StartupWaitingTime:
            settings.m_nStartupWaitingTime = platform::Atol(value);
            break;
        case Option::IniFile:
            settings.m_strIniFile = value;
            break;
        case Option::IniFileSection:
            settings.m_strIniFileSection = value;
            break;
        case Option::Login:
            settings.m_strLogin = value;
            break;
        case Option::ShowHide:
            settings.m_bHidden = true;
            break;
        case Option::ClientIniFile:
            settings.m_strClientIniFile = value;
            break;
    }
}

// The plain-argument rule of the document framework: the first one names the file to open.
void TakePlainArgument(const String& argument, StartupSettings& settings) {
    if (!settings.m_fileName.IsEmpty()) return;
    settings.m_fileName = argument;
    settings.m_shellCommand = StartupCommand::FileOpen;
}

}  // namespace

bool ParseCommandLine(const std::vector<String>& arguments, StartupSettings& settings) {
    for (const String& argument : arguments) {
        const char16_t first = argument.IsEmpty() ? u'\0' : argument.GetAt(0);
        if (first != u'-' && first != u'/') {
            TakePlainArgument(argument, settings);
            continue;
        }
        const String body = argument.Mid(1);
        const OptionWord* entry = MatchOption(body);
        if (entry != nullptr) {
            Apply(*entry, body.Mid(static_cast<int>(entry->word.size())), settings);
        } else if (first == u'/') {
            // Here '/' also begins every absolute path: without an option word it is a file.
            TakePlainArgument(argument, settings);
        }
        // An unknown "-" option is a framework flag we do not have: ignored.
    }
    return true;
}

std::vector<String> ArgumentsFromArgv(int argc, const char* const* argv) {
    std::vector<String> arguments;
    for (int i = 1; i < argc && argv != nullptr; ++i) arguments.push_back(String::FromUtf8(argv[i] ? argv[i] : ""));
    return arguments;
}

}  // namespace browser
