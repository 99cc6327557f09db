// The system and value built-ins. Machine queries go through platform/system_info.h; drive
// letters are the path mapper's, a letter counting as present when its folder exists.
// Not here: file and folder operations.
#include "builtins/system_builtins.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "builtins/builtin_args.h"
#include "builtins/string_builtins_element.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/path_mapper.h"
#include "platform/system_info.h"
#include "util/global.h"

namespace builtins {
namespace {

using platform::String;

enum : uint32_t { kDriveUnknown = 0, kDriveNoRoot = 1, kDriveFixed = 3, kDriveRemote = 4 };

bool IsFolder(const std::string& path) {
    platform::FileStatus status;
    return !path.empty() && platform::GetFileStatus(path, status) && status.targetIsFolder;
}

// The POSIX folder of a drive letter when it exists; empty otherwise.
std::string ExistingDriveRoot(char16_t letter) {
    const std::string root = platform::GetPathMapper().GetDriveRoot(letter);
    return IsFolder(root) ? root : std::string();
}

// The drive type of a root text: "C:", "C:\" (either separator) or a share "\\server\share\".
uint32_t DriveTypeOf(String text) {
    if (text.GetLength() == 1) text += u":";
    const std::u16string_view t = text.view();
    const bool letterRoot = t.size() >= 2 && t.size() <= 3 && t[1] == u':' && platform::AsciiToUpper(t[0]) >= u'A' &&
                            platform::AsciiToUpper(t[0]) <= u'Z' && (t.size() == 2 || t[2] == u'\\' || t[2] == u'/');
    const bool share = t.size() > 2 && (t[0] == u'\\' || t[0] == u'/') && (t[1] == u'\\' || t[1] == u'/');
    if (!letterRoot && !share) return kDriveNoRoot;
    const platform::MappedPath mapped = platform::GetPathMapper().Map(text);
    if (!mapped.IsOk() || !IsFolder(mapped.path)) return kDriveNoRoot;
    uint64_t type = 0;
    if (!platform::GetFileSystemType(mapped.path, type)) return kDriveUnknown;
    return platform::IsNetworkFileSystemType(type) ? kDriveRemote : kDriveFixed;
}

// ---- Value and text conversions.

int32_t CScript(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String literal = ValueOrEmpty(PopArgValue(args)).ToLiteral(CNValue::LiteralEscape::Escaped);
    result.SetString(literal.view());
    return 1;
}

int32_t CValue(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String text = PopArgText(args);
    CNValue parsed;
    parsed.ParseLiteral(text.view(), CNValue::LiteralEscape::Escaped);
    result = parsed;
    return 1;
}

int32_t CStrToBase64(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    detail::SetEachString(result, source,
                          [&](uint32_t i) { return CQGlobal::EncodeBase64Text(source.GetText(i).view()); });
    return 1;
}

int32_t CBase64ToStr(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    detail::SetEachString(result, source,
                          [&](uint32_t i) { return CQGlobal::DecodeBase64Text(source.GetText(i).view()); });
    return 1;
}

int32_t RET(ArgumentList&, CNValue& result, const BUILTINCONTEXT*) {
    result.SetString(u"\n");
    return 1;
}

int32_t RepeatValue(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& value = ValueOrEmpty(PopArgValue(args));
    const uint32_t count = PopArgAsUInt(args) & 0xFFFFu;
    RepeatValueInto(result, value, count);
    return 1;
}

// ---- System information.

int32_t Beep(ArgumentList&, CNValue&, const BUILTINCONTEXT*) {
    platform::PlayWarningBeep();
    return 1;
}

int32_t GetTickTime(ArgumentList&, CNValue& result, const BUILTINCONTEXT*) {
    result.SetNumber(static_cast<double>(platform::GetClock().TickCount()));
    return 1;
}

int32_t GetComputerName(ArgumentList&, CNValue& result, const BUILTINCONTEXT*) {
    String name;
    if (platform::GetComputerNameText(name))
        result.SetString(name.view());
    else
        result.SetBool(0);
    return 1;
}

int32_t GetIPAddress(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const bool all = detail::PopOptionalBool(args, false);
    std::vector<std::string> addresses;
    if (!platform::GetIPv4Addresses(addresses)) {
        result.SetBool(0);
        return 1;
    }
    if (addresses.empty()) {
        result.SetString(u"");
        return 1;
    }
    if (!all) addresses.resize(1);
    std::vector<String> texts;
    for (const std::string& a : addresses) texts.push_back(String::FromUtf8(a));
    SetTextArray(result, texts);
    return 1;
}

int32_t GetPrinterName(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    CNValue* output = PopArgValue(args);
    std::vector<String> names;
    if (!platform::GetPrinterNames(names)) {
        result.SetBool(0);
        return 1;
    }
    if (output) SetTextArray(*output, names);
    return 1;
}

int32_t GetModuleFolder(ArgumentList&, CNValue& result, const BUILTINCONTEXT*) {
    const String folder = platform::GetPathMapper().ToWindowsPath(platform::GetExecutableFolder());
    result.SetString(folder.view());
    return 1;
}

int32_t GetCurrentFolder(ArgumentList&, CNValue& result, const BUILTINCONTEXT*) {
    const String folder = platform::GetPathMapper().ToWindowsPath(platform::GetCurrentFolder());
    result.SetString(folder.view());
    return 1;
}

int32_t Sleep(ArgumentList& args, CNValue&, const BUILTINCONTEXT*) {
    const uint32_t ms = PopArgAsUInt(args);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return 1;
}

int32_t GetDisplaySize(ArgumentList& args, CNValue&, const BUILTINCONTEXT*) {
    CNValue* width = PopArgValue(args);
    CNValue* height = PopArgValue(args);
    int32_t w = 0;
    int32_t h = 0;
    platform::GetPrimaryScreenSize(w, h);
    if (width) width->SetNumber(w);
    if (height) height->SetNumber(h);
    return 1;
}

// ---- Drives.

int32_t GetLogicalDrives(ArgumentList&, CNValue& result, const BUILTINCONTEXT*) {
    std::vector<String> letters;
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
        if (!ExistingDriveRoot(letter).empty()) letters.push_back(String(std::u16string_view(&letter, 1)));
    SetTextArray(result, letters);
    return 1;
}

int32_t GetDriveType(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    detail::SetEachNumber(result, source,
                          [&](uint32_t i) { return static_cast<double>(DriveTypeOf(source.GetText(i))); });
    return 1;
}

int32_t GetDriveVolumeInfo(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    if (args.empty()) {
        result.SetBool(0);
        return 1;
    }
    const String drive = PopArgText(args).ToUpper();
    CNValue* outputs[4] = {};
    for (CNValue*& output : outputs)
        if (!args.empty()) output = PopArgValue(args);
    const char16_t letter = drive.IsEmpty() ? u'\0' : drive.view()[0];
    platform::VolumeInfo info;
    if (letter < u'A' || letter > u'Z' || !platform::GetVolumeInfo(ExistingDriveRoot(letter), info)) {
        result.SetBool(0);
        return 1;
    }
    if (outputs[0]) outputs[0]->SetNumber(static_cast<uint32_t>(info.freeBytes >> 20));
    if (outputs[1]) outputs[1]->SetNumber(static_cast<uint32_t>(info.totalBytes >> 20));
    if (outputs[2]) outputs[2]->SetString(info.label.view());
    if (outputs[3]) outputs[3]->SetNumber(info.serial);
    return 1;
}

// ---- Qualities.

constexpr uint8_t kQualityBad = 0;
constexpr uint8_t kQualityGood = 1;
constexpr uint8_t kQualityUncertain = 2;

int32_t CQuality(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const uint8_t quality = ValueOrEmpty(PopArgValue(args)).GetQuality();
    result.SetNumber(quality == kQualityGood ? 1 : quality == kQualityUncertain ? 2 : 0);
    return 1;
}

// The second of four status-flag characters is the fault flag: "0" there is good.
int32_t CBACnetQuality(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& value = ValueOrEmpty(PopArgValue(args));
    double answer = 0;
    if (value.GetQuality() == kQualityUncertain) {
        answer = 2;
    } else if (value.GetQuality() == kQualityGood) {
        const String text = value.GetText(0);
        answer = (text.GetLength() >= 4 && text.view()[1] == u'0') ? 1 : 0;
    } else if (value.GetQuality() != kQualityBad) {
        answer = 2;  // any other code reads as uncertain
    }
    result.SetNumber(answer);
    return 1;
}

int32_t CTolmRing(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const double n = PopArgNumber(args) - 1;
    result.SetNumber(n < 0 ? 0 : n);
    return 1;
}

constexpr ArgCount kAny = AtLeast(0);

constexpr CommonFunctionEntry kEntries[] = {
    {CommonMethod::Beep, kAny, Beep},
    ReadsOnly(CommonFunctionEntry{CommonMethod::CScript, Exactly(1), CScript}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::CValue, Exactly(1), CValue}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::CStrToBase64, Exactly(1), CStrToBase64}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::CBase64ToStr, Exactly(1), CBase64ToStr}),
    {CommonMethod::GetTickTime, kAny, GetTickTime},
    {CommonMethod::RET, kAny, RET},
    {CommonMethod::GetComputerName, kAny, GetComputerName},
    {CommonMethod::GetDriveVolumeInfo, kAny, GetDriveVolumeInfo},
    {CommonMethod::GetIPAddress, kAny, GetIPAddress},
    {CommonMethod::GetPrinterName, AtLeast(1), GetPrinterName},
    {CommonMethod::GetLogicalDrives, kAny, GetLogicalDrives},
    {CommonMethod::GetDriveType, AtLeast(1), GetDriveType},
    {CommonMethod::GetModuleFolder, kAny, GetModuleFolder},
    {CommonMethod::GetCurrentFolder, kAny, GetCurrentFolder},
    ReadsOnly(CommonFunctionEntry{CommonMethod::RepeatValue, AtLeast(2), RepeatValue}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::CBACnetQuality, AtLeast(1), CBACnetQuality}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::CQuality, AtLeast(1), CQuality}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::CTolmRing, AtLeast(1), CTolmRing}),
    {CommonMethod::Sleep, AtLeast(1), Sleep},
    {CommonMethod::GetDisplaySize, AtLeast(2), GetDisplaySize},
};

}  // namespace

void RepeatValueInto(CNValue& result, const CNValue& value, uint32_t count) {
    CNValue out;
    const uint32_t n = value.GetElementCount();
    if (n == 1 || value.GetDimensionCount() == 0) {
        out.SetArraySize(count);
    } else {
        std::vector<uint32_t> sizes{count};
        for (uint16_t d = 0; d < value.GetDimensionCount(); ++d) sizes.push_back(value.GetDimensionSize(d));
        out.SetDimensions(static_cast<uint16_t>(sizes.size()), sizes.data());
    }
    if (n > 0)
        for (uint32_t i = 0; i < out.GetElementCount(); ++i) out.SetElementAt(value.GetElement(i % n), i);
    result = out;
}

void SetTextArray(CNValue& value, const std::vector<String>& texts) {
    CNValue out;
    if (!texts.empty() && out.SetArraySize(static_cast<uint32_t>(texts.size())))
        for (uint32_t i = 0; i < texts.size(); ++i) out.SetStringAt(texts[i].view(), i);
    value = out;
}

std::span<const CommonFunctionEntry> GetSystemFunctions() { return kEntries; }

}  // namespace builtins
