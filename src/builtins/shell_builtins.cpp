// The registry, mail, program, message-box and clipboard built-ins. Registry access goes
// through CQGlobal's one-shot calls (the settings store); programs through the launcher; boxes
// and the clipboard through the user-interface services.
// Not here: the file, system and network built-ins.
#include "builtins/shell_builtins.h"

#include <array>
#include <atomic>
#include <cstdlib>

#include "builtins/builtin_args.h"
#include "builtins/file_crypt.h"
#include "builtins/ui_services.h"
#include "builtins/wake_on_lan.h"
#include "platform/process.h"
#include "platform/registry_store.h"
#include "util/global.h"

namespace builtins {
namespace {

using platform::String;

class ProcessLauncher final : public ProgramLauncher {
public:
    bool Launch(const LaunchRequest& request, int32_t& exitCode) override {
        platform::ProcessOptions options;
        options.standardInput = request.standardInput;
        platform::Process process;
        if (!process.Start(request.arguments, options)) return false;
        exitCode = 0;
        if (!request.wait) {
            process.Detach();
            return true;
        }
        int code = 0;
        if (process.Wait(request.timeoutMs, code) == platform::WaitResult::Exited) {
            exitCode = code;
            return true;
        }
        process.Kill();
        exitCode = -1;
        return true;
    }
};

std::atomic<ProgramLauncher*> g_launcher{nullptr};

bool IsDword(const String& type) { return type.EqualsNoCase(u"dword"); }

bool MailPasswordOnCommandLine() {
    platform::RegistryValue value;
    if (platform::GetRegistryStore().QueryValue(platform::RegistryRoot::CurrentUser, platform::kProgramRegistryKey,
                                                kMailPasswordOnCommandLineSetting,
                                                value) != platform::RegistryStatus::Ok)
        return false;
    for (uint8_t byte : value.data)
        if (byte != 0) return value.type == platform::RegistryType::Dword;
    return false;
}

int32_t GetRegistoryValue(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String type = PopArgText(args);
    const String rootName = PopArgText(args);
    const String key = PopArgText(args);
    const String name = PopArgText(args);
    CNValue* output = PopArgValue(args);
    const CNValue* fallback = PopArg(args);
    const auto root = CQGlobal::ParseRegistryRoot(rootName.view(), platform::RegistryRoot::CurrentUser);
    String error;
    bool ok;
    if (IsDword(type)) {
        uint32_t number = 0;
        ok = CQGlobal::RegReadDword(root, key, name, number, error);
        if (ok && output) output->SetNumber(static_cast<double>(number));
    } else {
        String text;
        ok = CQGlobal::RegReadString(root, key, name, text, error);
        if (ok && output) output->SetString(text.view());
    }
    if (!ok) {
        if (fallback && output) {
            if (IsDword(type))
                output->SetNumber(fallback->GetNumber(0));
            else
                output->SetString(fallback->GetText(0).view());
        }
        result.SetBool(false);
    }
    return 1;
}

int32_t SetRegistoryValue(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String type = PopArgText(args);
    const String rootName = PopArgText(args);
    const String key = PopArgText(args);
    const String name = PopArgText(args);
    const CNValue& value = ValueOrEmpty(PopArgValue(args));
    const auto root = CQGlobal::ParseRegistryRoot(rootName.view(), platform::RegistryRoot::CurrentUser);
    String error;
    const bool ok = IsDword(type)
                        ? CQGlobal::RegWriteDword(root, key, name, CQGlobal::DoubleToULong(value.GetNumber(0)), error)
                        : CQGlobal::RegWriteString(root, key, name, value.GetText(0), error);
    if (!ok) result.SetBool(false);
    return 1;
}

int32_t SendMail(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    MailArguments mail;
    for (String* text :
         {&mail.loginType, &mail.encoding, &mail.pop3Server, &mail.smtpServer, &mail.account, &mail.password})
        *text = PopArgText(args);
    mail.pop3Port = PopArgAsInt(args);
    mail.smtpPort = PopArgAsInt(args);
    mail.spa = PopArgBool(args);
    mail.ssl = PopArgBool(args);
    for (String* text : {&mail.from, &mail.to, &mail.cc, &mail.bcc, &mail.subject, &mail.message, &mail.attachedFiles})
        *text = PopArgText(args);
    LaunchRequest request;
    request.wait = !args.empty() && PopArgBool(args);
    request.timeoutMs = args.empty() ? 0 : PopArgAsInt(args);
    const bool onCommandLine = MailPasswordOnCommandLine();
    request.arguments = BuildSendMailArguments(mail, onCommandLine);
    if (!onCommandLine) request.standardInput = mail.password.ToUtf8() + "\n";
    int32_t exitCode = -1;
    if (!GetProgramLauncher().Launch(request, exitCode) || exitCode != 0) result.SetBool(false);
    return 1;
}

// The key reaches the cipher in the ANSI code page, as containers written elsewhere expect; the
// paths stay wide (a conversion would lose characters the code page lacks).
template <bool (*Crypt)(std::string_view, const String&, const String&)>
int32_t CryptFile(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String key = PopArgText(args);
    const String input = PopArgText(args);
    const String output = PopArgText(args);
    std::string ansiKey;
    if (key.IsEmpty() || !CQGlobal::WideToAnsiString(key.view(), ansiKey) || !Crypt(ansiKey, input, output))
        result.SetBool(false);
    return 1;
}

int32_t SendMagicPacket(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String host = PopArgText(args);
    const auto port = static_cast<uint16_t>(CQGlobal::DoubleToLong(PopArgNumber(args)) & 0xFFFF);
    const String mac = PopArgText(args);
    if (!SendWakeOnLanPacket(host.view(), port, mac.view())) result.SetBool(false);
    return 1;
}

int32_t OpenApplication(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String application = PopArgText(args);
    const String commandLine = PopArgAsString(args, u"", true);
    if (application.IsEmpty() && commandLine.IsEmpty()) {
        result.SetBool(false);
        return 1;
    }
    // The application names the program; the command line's own first word is its name as the
    // program sees it, so only the words after it are passed on.
    std::vector<String> arguments = platform::SplitCommandLine(commandLine.view());
    if (!application.IsEmpty()) {
        if (arguments.empty())
            arguments.push_back(application);
        else
            arguments[0] = application;
    }
    LaunchRequest request;
    request.arguments = std::move(arguments);
    int32_t exitCode = 0;
    if (!GetProgramLauncher().Launch(request, exitCode)) result.SetBool(false);
    return 1;
}

int32_t MsgBox(ArgumentList& args, CNValue&, const BUILTINCONTEXT*) {
    const CNValue& value = ValueOrEmpty(PopArgValue(args));
    GetUiServices().ShowMessageBox(value.ToLiteral(CNValue::LiteralEscape::Plain), u"Debug");
    return 1;
}

int32_t SetClipboardData(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String text = PopArgText(args);
    if (!args.empty()) PopArgValue(args);
    if (!GetUiServices().SetClipboardText(text)) result.SetBool(false);
    return 1;
}

int32_t GetClipboardData(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    PopArgValue(args);
    String text;
    if (GetUiServices().GetClipboardText(text))
        result.SetString(text.view());
    else
        result.Clear();
    return 1;
}

int32_t OpenApplicationFile(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String file = PopArgText(args);
    const String parameters = PopArgTextOrEmpty(args);
    PopArgTextOrEmpty(args);  // the show command: the desktop decides how windows open
    if (file.IsEmpty()) return 1;
    bool ok;
    if (parameters.IsEmpty()) {
        ok = platform::OpenWithDesktop(file);
    } else {
        // Parameters only mean something to a program: start the file with them.
        // A stand-in first word, since the first word of a command line follows other rules.
        std::vector<String> split = platform::SplitCommandLine(u"x " + std::u16string(parameters.view()));
        LaunchRequest request;
        request.arguments.push_back(file);
        request.arguments.insert(request.arguments.end(), split.begin() + 1, split.end());
        int32_t exitCode = 0;
        ok = GetProgramLauncher().Launch(request, exitCode);
    }
    if (!ok) result.SetBool(false);
    return 1;
}

int32_t SavePrintText(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String path = PopArgText(args);
    const CNValue& table = ValueOrEmpty(PopArgValue(args));
    const CNValue& widths = ValueOrEmpty(PopArgValue(args));
    const String frame = args.empty() ? String(u"-,|,-,|,-,|,=") : PopArgText(args);
    const uint32_t headerRows = args.empty() ? 0 : PopArgAsUInt(args);
    String texts[6];
    for (String& text : texts) text = args.empty() ? String() : PopArgText(args);
    int32_t numbers[7] = {};
    for (int32_t& number : numbers) number = args.empty() ? 0 : PopArgAsInt(args);
    const bool ok = table.SavePrintText(path, widths, frame.view(), headerRows, texts[0].view(), texts[1].view(),
                                        texts[2].view(), texts[3].view(), texts[4].view(), texts[5].view(), numbers[0],
                                        numbers[1], numbers[2], numbers[3], numbers[4], numbers[5], numbers[6] != 0);
    if (!ok) result.SetBool(false);
    return 1;
}

int32_t GetTempFolder(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const bool addBackslash = PopArgAsBool(args, false);
    const String name = args.empty() ? String(u"TEMP") : PopArgTextOrEmpty(args);
    const char* value = name.IsEmpty() ? nullptr : std::getenv(name.ToUtf8().c_str());
    std::u16string folder = value ? platform::Utf8ToUtf16(value) : std::u16string();
    if (addBackslash) folder += u'\\';
    result.SetString(folder);
    return 1;
}

int32_t CFilePath(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String kind = PopArgText(args);
    const String path = PopArgText(args);
    if (kind.view() == u"file")
        result.SetString(CQGlobal::GetFileNameOfPath(path).view());
    else if (kind.view() == u"folder")
        result.SetString(CQGlobal::GetFolderOfPath(path).view());
    return 1;
}

int32_t Is64(ArgumentList&, CNValue& result, const BUILTINCONTEXT*) {
    result.SetBool(false);
    return 1;
}

int32_t GetDefaultValue(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String kind = PopArgText(args);
    const String name = PopArgText(args);
    if (kind.view() == u"color") {
        const auto* color = CQGlobal::Instance().GetThemeColor(name);
        result.SetString(color ? CQGlobal::FormatColor(color->GetColor()).view() : std::u16string_view());
    } else if (kind.view() == u"string") {
        const auto* text = CQGlobal::Instance().GetThemeString(name);
        result.SetString(text ? text->GetText().view() : std::u16string_view());
    }
    return 1;
}

constexpr std::array kEntries = {
    CommonFunctionEntry{CommonMethod::GetRegistoryValue, AtLeast(5), &GetRegistoryValue},
    CommonFunctionEntry{CommonMethod::SetRegistoryValue, AtLeast(5), &SetRegistoryValue},
    CommonFunctionEntry{CommonMethod::SendMail, AtLeast(17), &SendMail},
    CommonFunctionEntry{CommonMethod::EncryptFile, AtLeast(3), &CryptFile<&EncryptFileWithKey>},
    CommonFunctionEntry{CommonMethod::DecryptFile, AtLeast(3), &CryptFile<&DecryptFileWithKey>},
    CommonFunctionEntry{CommonMethod::SendMagicPacket, AtLeast(3), &SendMagicPacket},
    CommonFunctionEntry{CommonMethod::OpenApplication, AtLeast(1), &OpenApplication},
    CommonFunctionEntry{CommonMethod::MsgBox, Exactly(1), &MsgBox},
    CommonFunctionEntry{CommonMethod::SetClipboardData, AtLeast(1), &SetClipboardData},
    CommonFunctionEntry{CommonMethod::GetClipboardData, AtLeast(1), &GetClipboardData},
    CommonFunctionEntry{CommonMethod::OpenApplicationFile, AtLeast(1), &OpenApplicationFile},
    CommonFunctionEntry{CommonMethod::SavePrintText, AtLeast(3), &SavePrintText},
    CommonFunctionEntry{CommonMethod::GetTempFolder, AtLeast(0), &GetTempFolder},
    CommonFunctionEntry{CommonMethod::CFilePath, Exactly(2), &CFilePath},
    CommonFunctionEntry{CommonMethod::Is64, AtLeast(0), &Is64},
    CommonFunctionEntry{CommonMethod::GetDefaultValue, Exactly(2), &GetDefaultValue},
};

}  // namespace

ProgramLauncher& GetProgramLauncher() {
    static ProcessLauncher fallback;
    ProgramLauncher* launcher = g_launcher.load();
    return launcher ? *launcher : fallback;
}

ProgramLauncher* SetProgramLauncher(ProgramLauncher* launcher) { return g_launcher.exchange(launcher); }

std::vector<String> BuildSendMailArguments(const MailArguments& mail, bool passwordOnCommandLine) {
    auto number = [](int32_t n) { return String::FromUtf8(std::to_string(n)); };
    const std::pair<std::u16string_view, String> switches[] = {
        {u"/logintype:", mail.loginType},
        {u"/encoding:", mail.encoding},
        {u"/pop3server:", mail.pop3Server},
        {u"/smtpserver:", mail.smtpServer},
        {u"/account:", mail.account},
        {u"/password:", passwordOnCommandLine ? mail.password : String()},
        {u"/pop3port:", number(mail.pop3Port)},
        {u"/smtpport:", number(mail.smtpPort)},
        {u"/from:", mail.from},
        {u"/to:", mail.to},
        {u"/cc:", mail.cc},
        {u"/bcc:", mail.bcc},
        {u"/subject:", mail.subject},
        {u"/message:", mail.message},
        {u"/attachedfiles:", mail.attachedFiles},
        {u"/outputfolder:", String()},
    };
    std::vector<String> arguments{String(u"qm_sendmail.exe")};
    for (const auto& [name, value] : switches)
        arguments.push_back(String(std::u16string(name) + std::u16string(value.view())));
    if (mail.spa) arguments.push_back(String(u"/spa"));
    if (mail.ssl) arguments.push_back(String(u"/ssl"));
    return arguments;
}

std::span<const CommonFunctionEntry> GetShellFunctions() { return kEntries; }

}  // namespace builtins
