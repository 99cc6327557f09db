// The common and math name tables and the dispatch from a name to the function installed for
// its id, with the argument-count and context checks every function relies on.
// Not here: the functions (their families' files) or the list of families (builtin_dispatch_families.cpp).
#include "builtins/builtin_dispatch.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <type_traits>
#include <vector>

#include "builtins/builtin_dispatch_families.h"
#include "platform/string.h"

namespace {

using builtins::CommonFunctionEntry;
using builtins::CommonMethod;
using builtins::MathFunctionEntry;
using builtins::MathMethod;

// Index = id.
constexpr std::u16string_view kCommonNames[] = {
    u"NL",
    u"CNumToLocale",
    u"LN",
    u"CLocaleToNum",
    u"TL",
    u"CTimeToLocale",
    u"LT",
    u"CLocaleToTime",
    u"DST",
    u"StringFormat",
    u"NS",
    u"CNumStr",
    u"Format",
    u"CNumToExp",
    u"CNumToHex",
    u"CNumToOct",
    u"CNumToBin",
    u"CHexToNum",
    u"COctToNum",
    u"CBinToNum",
    u"CInt",
    u"GetRemainder",
    u"RGB",
    u"GetRColor",
    u"GetGColor",
    u"GetBColor",
    u"SV",
    u"SelectVal",
    u"GC",
    u"GradientColor",
    u"TS",
    u"CTimeStr",
    u"CTimeSpanStr",
    u"StrLen",
    u"IsFullWidthChar",
    u"MBStrLen",
    u"LeftStr",
    u"RightStr",
    u"MidStr",
    u"ExtractStr",
    u"FindStr",
    u"CombineStr",
    u"DivideStr",
    u"CNumToComma",
    u"CCommaToNum",
    u"TrimLeftStr",
    u"TrimRightStr",
    u"UpperStr",
    u"LowerStr",
    u"ReplaceStr",
    u"InsertStr",
    u"RepeatInsertStr",
    u"CStrToArray",
    u"CArrayToStr",
    u"MergeValue",
    u"TokenizeStr",
    u"CBool",
    u"CNum",
    u"CStr",
    u"CTime",
    u"GetRelativeTime",
    u"GetYear",
    u"GetMonth",
    u"GetDay",
    u"GetHour",
    u"GetMinute",
    u"GetSecond",
    u"GetMilliseconds",
    u"GetDayOfWeek",
    u"GetDayOfYear",
    u"GetClientTime",
    u"GetCurrentTime",
    u"IsCurrentTime",
    u"IsDimension1",
    u"IsDimension2",
    u"GetValueDimension",
    u"GetValueDimention",
    u"GetValueElement",
    u"GetValueTotalElement",
    u"GetValueType",
    u"GetQuality",
    u"IsQualityGood",
    u"IsQualityBad",
    u"IsQualityUncertain",
    u"IsLike",
    u"IsEmpty",
    u"IsValid",
    u"IsValidStr",
    u"IsBool",
    u"IsNum",
    u"IsStr",
    u"IsTime",
    u"IsObj",
    u"Chr",
    u"Nums",
    u"IntStrs",
    u"Revar",
    u"CLinearToPf",
    u"CPfToLinear",
    u"SortValue",
    u"SortTable",
    u"GetUniqueValue",
    u"IsExist",
    u"AddTableRow",
    u"VarAddRows",
    u"CombineRows",
    u"InsertTableRow",
    u"VarInsertRows",
    u"DelTableRow",
    u"VarDelRows",
    u"ExchangeTableColRow",
    u"Beep",
    u"CScript",
    u"GetValueFormat",
    u"CValue",
    u"CScriptTo",
    u"CStrToBase64",
    u"CBase64ToStr",
    u"GetTickTime",
    u"RET",
    u"GetComputerName",
    u"GetDriveVolumeInfo",
    u"GetIPAddress",
    u"GetPrinterName",
    u"GetLogicalDrives",
    u"GetDriveType",
    u"GetModuleFolder",
    u"GetCurrentFolder",
    u"GetFileSize",
    u"GetFileLastWriteTime",
    u"IsFileExist",
    u"IsFolderExist",
    u"CopyFile",
    u"MoveFile",
    u"RenameFile",
    u"DeleteFile",
    u"CopyFileTime",
    u"MakeFolder",
    u"CopyFolder",
    u"MoveFolder",
    u"RenameFolder",
    u"DeleteFolder",
    u"BrowseFolder",
    u"RepeatValue",
    u"CBACnetQuality",
    u"CQuality",
    u"CTolmRing",
    u"Sleep",
    u"GetDisplaySize",
    u"GetRegistoryValue",
    u"SetRegistoryValue",
    u"SendMail",
    u"EncryptFile",
    u"DecryptFile",
    u"SendMagicPacket",
    u"OpenApplication",
    u"OpenApplicationFile",
    u"SavePrintText",
    u"GetTempFolder",
    u"SOAPRequestMessage",
    u"HttpRequestMessage",
    u"HTTPGet",
    u"MsgBox",
    u"MessageBox",
    u"CFilePath",
    u"Is64",
    u"SetClipboardData",
    u"GetClipboardData",
    u"GetUserDefaultLocaleName",
    u"GetSupportedTimeZone",
    u"GetTimeZoneInfo",
    u"GetSupportedLocaleNames",
    u"GetSupportedLocaleDisplayNames",
    u"GetSupportedLocaleCountries",
    u"GetDefaultValue",
};
static_assert(std::size(kCommonNames) == builtins::kCommonMethodCount);

constexpr std::u16string_view kMathNames[] = {
    u"Abs",
    u"Ceil",
    u"Floor",
    u"Sum",
    u"Ave",
    u"Max",
    u"Min",
    u"Adjust",
    u"Log",
    u"Log10",
    u"Pow",
    u"Sqrt",
    u"Nthroots",
    u"AddingUp",
    u"StDev",
    u"Correl",
    u"LineSt",
    u"Sin",
    u"Cos",
    u"Tan",
    u"Asin",
    u"Acos",
    u"Atan",
    u"Exp",
    u"Summary",
    u"LT",
    u"LinearTrans",
    u"PT",
    u"PowerFactorTrans",
    u"VALUEHUGE",
    u"Round",
};
static_assert(std::size(kMathNames) == builtins::kMathMethodCount);

// The groups of names that run one function; each id maps to the first of its group.
constexpr std::array<int32_t, builtins::kCommonMethodCount> MakeCanonicalIds() {
    std::array<int32_t, builtins::kCommonMethodCount> ids{};
    for (int32_t i = 0; i < builtins::kCommonMethodCount; ++i) ids[static_cast<size_t>(i)] = i;
    constexpr int32_t kAliases[][2] = {
        {1, 0},   {3, 2},     {5, 4},     {7, 6},     {11, 10},   {27, 26},   {29, 28},   {31, 30},   {71, 70},
        {76, 75}, {104, 103}, {105, 103}, {107, 106}, {109, 108}, {113, 112}, {115, 114}, {163, 162},
    };
    for (const auto& alias : kAliases) ids[static_cast<size_t>(alias[0])] = alias[1];
    return ids;
}
constexpr auto kCanonicalIds = MakeCanonicalIds();

// "Format" has a name but no function.
constexpr int32_t kFormatId = static_cast<int32_t>(CommonMethod::Format);

// The installed functions by canonical id (alias slots stay empty). Built from the families at
// first use; afterwards changed only by the Set functions.
struct FunctionTables {
    std::array<CommonFunctionEntry, builtins::kCommonMethodCount> common{};
    std::array<MathFunctionEntry, builtins::kMathMethodCount> math{};
    // Moves on with every change after the first fill: what call sites were given ends.
    uint64_t version = 0;

    FunctionTables() {
        for (const auto family : builtins::detail::GetCommonFamilies())
            for (const CommonFunctionEntry& entry : family) Install(entry);
        for (const auto family : builtins::detail::GetMathFamilies())
            for (const MathFunctionEntry& entry : family) Install(entry);
    }

    CommonFunctionEntry Install(const CommonFunctionEntry& entry) {
        const int32_t id = static_cast<int32_t>(entry.id);
        if (id < 0 || id >= builtins::kCommonMethodCount) return {};
        CommonFunctionEntry& slot = common[static_cast<size_t>(kCanonicalIds[static_cast<size_t>(id)])];
        const CommonFunctionEntry previous = slot;
        slot = entry;
        slot.id = static_cast<CommonMethod>(kCanonicalIds[static_cast<size_t>(id)]);
        return previous;
    }

    MathFunctionEntry Install(const MathFunctionEntry& entry) {
        const int32_t id = static_cast<int32_t>(entry.id);
        if (id < 0 || id >= builtins::kMathMethodCount) return {};
        MathFunctionEntry& slot = math[static_cast<size_t>(id)];
        const MathFunctionEntry previous = slot;
        slot = entry;
        return previous;
    }

    // Null for "Format", ids outside the table and ids without a function.
    const CommonFunctionEntry* FindCommon(int32_t id) const {
        if (id < 0 || id >= builtins::kCommonMethodCount || id == kFormatId) return nullptr;
        const CommonFunctionEntry& slot = common[static_cast<size_t>(kCanonicalIds[static_cast<size_t>(id)])];
        return slot.function ? &slot : nullptr;
    }

    const MathFunctionEntry* FindMath(int32_t id) const {
        if (id < 0 || id >= builtins::kMathMethodCount) return nullptr;
        const MathFunctionEntry& slot = math[static_cast<size_t>(id)];
        return slot.function ? &slot : nullptr;
    }
};

FunctionTables& Tables() {
    static FunctionTables tables;
    return tables;
}

template <size_t N>
std::u16string_view NameOf(const std::u16string_view (&names)[N], int32_t id) {
    return id >= 0 && static_cast<size_t>(id) < N ? names[id] : std::u16string_view();
}

}  // namespace

void COMMONMETHOD::Fill() {
    if (!IsEmpty()) return;
    for (int32_t id = 0; id < builtins::kCommonMethodCount; ++id) Insert(kCommonNames[id], id);
}

void MATHMETHOD::Fill() {
    if (!IsEmpty()) return;
    for (int32_t id = 0; id < builtins::kMathMethodCount; ++id) Insert(kMathNames[id], id);
}

namespace builtins {

std::u16string_view GetCommonMethodName(int32_t id) { return NameOf(kCommonNames, id); }
std::u16string_view GetMathMethodName(int32_t id) { return NameOf(kMathNames, id); }

int32_t GetCanonicalCommonId(int32_t id) {
    return id >= 0 && id < kCommonMethodCount ? kCanonicalIds[static_cast<size_t>(id)] : id;
}

CommonFunctionEntry SetCommonFunction(const CommonFunctionEntry& entry) {
    FunctionTables& tables = Tables();
    ++tables.version;
    CNObject::NoteResolutionChange();
    return tables.Install(entry);
}

MathFunctionEntry SetMathFunction(const MathFunctionEntry& entry) {
    FunctionTables& tables = Tables();
    ++tables.version;
    CNObject::NoteResolutionChange();
    return tables.Install(entry);
}

static_assert(std::is_same_v<BuiltinFunction, CNObject::DirectMethod::Function>);
static_assert(std::is_same_v<NumberFunction, CNObject::DirectMethod::NumberFunction>);

namespace {
// The number function takes the entry's least count, and only that many.
NumberFunction NumberFunctionFor(NumberFunction number, ArgCount count, size_t argumentCount) {
    return argumentCount == count.min ? number : nullptr;
}

// The straight run of a common or math entry for a call of that many arguments.
template <typename Entry>
CNObject::DirectMethod DirectOf(const Entry& entry, const FunctionTables& tables, size_t argumentCount) {
    CNObject::DirectMethod direct{entry.function, &tables.version, tables.version,
                                  NumberFunctionFor(entry.number, entry.count, argumentCount)};
    direct.changedArguments = entry.changedArguments;
    return direct;
}
}  // namespace

CNObject::DirectMethod DirectCommonFunction(int32_t id, size_t argumentCount) {
    const FunctionTables& tables = Tables();
    const CommonFunctionEntry* entry = tables.FindCommon(id);
    if (!entry || !entry->count.Accepts(argumentCount) || entry->context == ContextUse::Required) return {};
    return DirectOf(*entry, tables, argumentCount);
}

CNObject::DirectMethod DirectMathFunction(int32_t id, size_t argumentCount) {
    const FunctionTables& tables = Tables();
    const MathFunctionEntry* entry = tables.FindMath(id);
    if (!entry || !entry->count.Accepts(argumentCount)) return {};
    return DirectOf(*entry, tables, argumentCount);
}

CommonFunctionEntry GetCommonFunction(CommonMethod id) {
    const CommonFunctionEntry* entry = Tables().FindCommon(static_cast<int32_t>(id));
    return entry ? *entry : CommonFunctionEntry{id, {}, nullptr};
}

MathFunctionEntry GetMathFunction(MathMethod id) {
    const MathFunctionEntry* entry = Tables().FindMath(static_cast<int32_t>(id));
    return entry ? *entry : MathFunctionEntry{id, {}, nullptr};
}

COMMONMETHOD& CommonMethodTable() {
    static COMMONMETHOD table;
    return table;
}

MATHMETHOD& MathMethodTable() {
    static MATHMETHOD table;
    return table;
}

}  // namespace builtins

int32_t FindCommonMethodId(std::u16string_view name) {
    const int32_t id = builtins::CommonMethodTable().Find(name);
    return id >= 0 && id < builtins::kCommonMethodCount ? id : -1;
}

int32_t ExecuteCommonMethod(std::u16string_view name, CNValue::ArgumentList& args, CNValue& result,
                            const BUILTINCONTEXT* context) {
    return ExecuteCommonMethodById(builtins::CommonMethodTable().Find(name), args, result, context);
}

namespace {

// A function of the tables run on an argument list: the list's values by position, and the list
// left with what the function did not take.
int32_t RunOnList(builtins::BuiltinFunction function, CNValue::ArgumentList& args, CNValue& result,
                  const BUILTINCONTEXT* context) {
    constexpr size_t kOnStack = 16;
    CNValue* room[kOnStack];
    std::vector<CNValue*> more;
    CNValue** items = room;
    if (args.size() > kOnStack) {
        more.assign(args.begin(), args.end());
        items = more.data();
    } else {
        std::copy(args.begin(), args.end(), room);
    }
    CNArgumentStack stack(items, args.size());
    const int32_t r = function(stack, result, context) != 0 ? 1 : 0;
    args.resize(stack.size());
    return r;
}

}  // namespace

int32_t ExecuteCommonMethodById(int32_t id, CNValue::ArgumentList& args, CNValue& result,
                                const BUILTINCONTEXT* context) {
    const CommonFunctionEntry* entry = Tables().FindCommon(id);
    if (!entry) return 0;
    // The preconditions come before any argument is taken, so a declined call changes nothing.
    if (!entry->count.Accepts(args.size())) return 0;
    if (entry->context == builtins::ContextUse::Required && !context) return 0;
    return RunOnList(entry->function, args, result, context);
}

int32_t ExecuteCommonMethodById(int32_t id, CNArgumentStack& args, CNValue& result, const BUILTINCONTEXT* context) {
    const CommonFunctionEntry* entry = Tables().FindCommon(id);
    if (!entry) return 0;
    if (!entry->count.Accepts(args.size())) return 0;
    if (entry->context == builtins::ContextUse::Required && !context) return 0;
    return entry->function(args, result, context) != 0 ? 1 : 0;
}

int32_t ExecuteMathMethod(std::u16string_view name, CNValue::ArgumentList& args, CNValue& result) {
    const MathFunctionEntry* entry = Tables().FindMath(builtins::MathMethodTable().Find(name));
    if (!entry || !entry->count.Accepts(args.size())) return 0;
    return RunOnList(entry->function, args, result, nullptr);
}

int32_t FindMathMethodId(std::u16string_view name) {
    const int32_t id = builtins::MathMethodTable().Find(name);
    return id >= 0 && id < builtins::kMathMethodCount ? id : -1;
}

int32_t ExecuteMathMethodById(int32_t id, CNArgumentStack& args, CNValue& result) {
    const MathFunctionEntry* entry = Tables().FindMath(id);
    if (!entry || !entry->count.Accepts(args.size())) return 0;
    return entry->function(args, result, nullptr) != 0 ? 1 : 0;
}

namespace builtins {

namespace {

uint8_t ListedBound(uint32_t n) {
    return n >= core::kAnyArgumentCount ? core::kAnyArgumentCount : static_cast<uint8_t>(n);
}

// The common functions that open a window, wait, start a program, reach another machine or make
// something outside the program (a folder, a setting, a print file): not run unattended.
bool RunsOnlyWatched(CommonMethod id) {
    switch (id) {
        case CommonMethod::MsgBox:
        case CommonMethod::MessageBox:
        case CommonMethod::BrowseFolder:
        case CommonMethod::Beep:
        case CommonMethod::Sleep:
        case CommonMethod::OpenApplication:
        case CommonMethod::OpenApplicationFile:
        case CommonMethod::SendMail:
        case CommonMethod::SendMagicPacket:
        case CommonMethod::SOAPRequestMessage:
        case CommonMethod::HttpRequestMessage:
        case CommonMethod::HTTPGet:
        case CommonMethod::MakeFolder:
        case CommonMethod::SetRegistoryValue:
        case CommonMethod::SavePrintText:
            return true;
        default:
            return false;
    }
}

}  // namespace

void AddCommonMethods(core::ScriptMethodList& methods) {
    for (int32_t id = 0; id < kCommonMethodCount; ++id) {
        const CommonFunctionEntry* entry = Tables().FindCommon(id);
        if (!entry) continue;
        const core::ScriptMethodRun run = RunsOnlyWatched(static_cast<CommonMethod>(id))
                                              ? core::ScriptMethodRun::Blocking
                                              : core::ScriptMethodRun::Freely;
        core::AddScriptMethods(
            methods, {{GetCommonMethodName(id), ListedBound(entry->count.min), ListedBound(entry->count.max), run}});
    }
}

void AddMathMethods(core::ScriptMethodList& methods) {
    const auto bound = ListedBound;
    for (int32_t id = 0; id < kMathMethodCount; ++id) {
        const MathFunctionEntry* entry = Tables().FindMath(id);
        if (!entry) continue;
        core::AddScriptMethods(methods, {{GetMathMethodName(id), bound(entry->count.min), bound(entry->count.max)}});
    }
}

}  // namespace builtins

int32_t CallBuiltinFunction(std::u16string_view name, CNValue::ArgumentList& args, CNValue& result,
                            const BUILTINCONTEXT* context) {
    constexpr std::u16string_view kMathPrefix = u"Math.";
    if (name.size() >= kMathPrefix.size() && platform::EqualsNoCase(name.substr(0, kMathPrefix.size()), kMathPrefix) &&
        ExecuteMathMethod(name.substr(kMathPrefix.size()), args, result) != 0)
        return 1;
    return ExecuteCommonMethod(name, args, result, context) != 0 ? 1 : 0;
}
