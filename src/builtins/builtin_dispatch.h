// The built-in function library's frame: the common and math name tables, the ids behind them,
// the entries by which each function family plugs its functions in, and the three entries
// through which scripts, alarm conditions and the math object call a function by name.
// Not here: the functions themselves (one family per file beside this one).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "builtins/builtin_args.h"
#include "builtins/builtin_context.h"
#include "core/object.h"
#include "core/script_method_info.h"
#include "core/value.h"
#include "objects/object_methods.h"

namespace builtins {

// The ids of the common functions; names as in the table, misspellings included.
enum class CommonMethod : int32_t {
    NL = 0,
    CNumToLocale = 1,
    LN = 2,
    CLocaleToNum = 3,
    TL = 4,
    CTimeToLocale = 5,
    LT = 6,
    CLocaleToTime = 7,
    DST = 8,
    StringFormat = 9,
    NS = 10,
    CNumStr = 11,
    Format = 12,
    CNumToExp = 13,
    CNumToHex = 14,
    CNumToOct = 15,
    CNumToBin = 16,
    CHexToNum = 17,
    COctToNum = 18,
    CBinToNum = 19,
    CInt = 20,
    GetRemainder = 21,
    RGB = 22,
    GetRColor = 23,
    GetGColor = 24,
    GetBColor = 25,
    SV = 26,
    SelectVal = 27,
    GC = 28,
    GradientColor = 29,
    TS = 30,
    CTimeStr = 31,
    CTimeSpanStr = 32,
    StrLen = 33,
    IsFullWidthChar = 34,
    MBStrLen = 35,
    LeftStr = 36,
    RightStr = 37,
    MidStr = 38,
    ExtractStr = 39,
    FindStr = 40,
    CombineStr = 41,
    DivideStr = 42,
    CNumToComma = 43,
    CCommaToNum = 44,
    TrimLeftStr = 45,
    TrimRightStr = 46,
    UpperStr = 47,
    LowerStr = 48,
    ReplaceStr = 49,
    InsertStr = 50,
    RepeatInsertStr = 51,
    CStrToArray = 52,
    CArrayToStr = 53,
    MergeValue = 54,
    TokenizeStr = 55,
    CBool = 56,
    CNum = 57,
    CStr = 58,
    CTime = 59,
    GetRelativeTime = 60,
    GetYear = 61,
    GetMonth = 62,
    GetDay = 63,
    GetHour = 64,
    GetMinute = 65,
    GetSecond = 66,
    GetMilliseconds = 67,
    GetDayOfWeek = 68,
    GetDayOfYear = 69,
    GetClientTime = 70,
    GetCurrentTime = 71,
    IsCurrentTime = 72,
    IsDimension1 = 73,
    IsDimension2 = 74,
    GetValueDimension = 75,
    GetValueDimention = 76,
    GetValueElement = 77,
    GetValueTotalElement = 78,
    GetValueType = 79,
    GetQuality = 80,
    IsQualityGood = 81,
    IsQualityBad = 82,
    IsQualityUncertain = 83,
    IsLike = 84,
    IsEmpty = 85,
    IsValid = 86,
    IsValidStr = 87,
    IsBool = 88,
    IsNum = 89,
    IsStr = 90,
    IsTime = 91,
    IsObj = 92,
    Chr = 93,
    Nums = 94,
    IntStrs = 95,
    Revar = 96,
    CLinearToPf = 97,
    CPfToLinear = 98,
    SortValue = 99,
    SortTable = 100,
    GetUniqueValue = 101,
    IsExist = 102,
    AddTableRow = 103,
    VarAddRows = 104,
    CombineRows = 105,
    InsertTableRow = 106,
    VarInsertRows = 107,
    DelTableRow = 108,
    VarDelRows = 109,
    ExchangeTableColRow = 110,
    Beep = 111,
    CScript = 112,
    GetValueFormat = 113,
    CValue = 114,
    CScriptTo = 115,
    CStrToBase64 = 116,
    CBase64ToStr = 117,
    GetTickTime = 118,
    RET = 119,
    GetComputerName = 120,
    GetDriveVolumeInfo = 121,
    GetIPAddress = 122,
    GetPrinterName = 123,
    GetLogicalDrives = 124,
    GetDriveType = 125,
    GetModuleFolder = 126,
    GetCurrentFolder = 127,
    GetFileSize = 128,
    GetFileLastWriteTime = 129,
    IsFileExist = 130,
    IsFolderExist = 131,
    CopyFile = 132,
    MoveFile = 133,
    RenameFile = 134,
    DeleteFile = 135,
    CopyFileTime = 136,
    MakeFolder = 137,
    CopyFolder = 138,
    MoveFolder = 139,
    RenameFolder = 140,
    DeleteFolder = 141,
    BrowseFolder = 142,
    RepeatValue = 143,
    CBACnetQuality = 144,
    CQuality = 145,
    CTolmRing = 146,
    Sleep = 147,
    GetDisplaySize = 148,
    GetRegistoryValue = 149,
    SetRegistoryValue = 150,
    SendMail = 151,
    EncryptFile = 152,
    DecryptFile = 153,
    SendMagicPacket = 154,
    OpenApplication = 155,
    OpenApplicationFile = 156,
    SavePrintText = 157,
    GetTempFolder = 158,
    SOAPRequestMessage = 159,
    HttpRequestMessage = 160,
    HTTPGet = 161,
    MsgBox = 162,
    MessageBox = 163,
    CFilePath = 164,
    Is64 = 165,
    SetClipboardData = 166,
    GetClipboardData = 167,
    GetUserDefaultLocaleName = 168,
    GetSupportedTimeZone = 169,
    GetTimeZoneInfo = 170,
    GetSupportedLocaleNames = 171,
    GetSupportedLocaleDisplayNames = 172,
    GetSupportedLocaleCountries = 173,
    GetDefaultValue = 174,
};
inline constexpr int32_t kCommonMethodCount = 175;
static_assert(static_cast<int32_t>(CommonMethod::GetDefaultValue) + 1 == kCommonMethodCount);

// The ids of the math functions.
enum class MathMethod : int32_t {
    Abs = 0,
    Ceil = 1,
    Floor = 2,
    Sum = 3,
    Ave = 4,
    Max = 5,
    Min = 6,
    Adjust = 7,
    Log = 8,
    Log10 = 9,
    Pow = 10,
    Sqrt = 11,
    Nthroots = 12,
    AddingUp = 13,
    StDev = 14,
    Correl = 15,
    LineSt = 16,
    Sin = 17,
    Cos = 18,
    Tan = 19,
    Asin = 20,
    Acos = 21,
    Atan = 22,
    Exp = 23,
    Summary = 24,
    LT = 25,
    LinearTrans = 26,
    PT = 27,
    PowerFactorTrans = 28,
    VALUEHUGE = 29,
    Round = 30,
};
inline constexpr int32_t kMathMethodCount = 31;
static_assert(static_cast<int32_t>(MathMethod::Round) + 1 == kMathMethodCount);

// The name of a common or math id; empty outside the table.
std::u16string_view GetCommonMethodName(int32_t id);
std::u16string_view GetMathMethodName(int32_t id);

// The first id of the alias group the id belongs to ("NS" for "CNumStr", "AddTableRow" for
// "CombineRows"); the id itself when it has no alias, and for ids outside the table.
int32_t GetCanonicalCommonId(int32_t id);

// One built-in function. It runs only after the dispatcher has checked its entry's argument
// count and context; it reads its arguments in call order with the accessors of
// builtin_args.h, writes the result (never replacing the object) and returns 1. It may still
// return 0 to decline, but then it must not have taken an argument or touched the result.
using BuiltinFunction = int32_t (*)(ArgumentList& args, CNValue& result, const BUILTINCONTEXT* context);
// The same function for a call whose arguments are all single numbers, as doubles in call order
// (the entry's least count of them, and the site gives it only for calls of that many), for a
// function that only reads numbers and gives one plain number:
// result is what the value function's one number would be, or false (nothing written) where the
// value function gives anything else; the value function then runs.
using NumberFunction = bool (*)(const double* arguments, double& result);

// The argument counts a function accepts, as the list's size on entry.
struct ArgCount {
    static constexpr uint32_t kUnbounded = UINT32_MAX;
    uint32_t min = 0;
    uint32_t max = kUnbounded;

    bool Accepts(size_t n) const { return n >= min && n <= max; }
};
constexpr ArgCount Exactly(uint32_t n) { return {n, n}; }
constexpr ArgCount AtLeast(uint32_t n) { return {n, ArgCount::kUnbounded}; }

// Whether a function declines a call without a context record.
enum class ContextUse : uint8_t { NotNeeded, Required };

// How a family plugs in: its header declares one getter of its entries,
//     std::span<const CommonFunctionEntry> GetStringFunctions();
// (a constexpr array in its source), and builtin_dispatch_families.cpp lists that getter; the
// dispatcher installs every listed entry on first use. Ids without an entry are declined.
// How a family names one of its functions. For an alias group one entry (any id of the group)
// serves every name of the group, so aliases cannot drift apart.
// changedArguments: bit k set for each argument k (the first is bit 0) the function may change,
// take over, or leave to a caller past it by declining; a call passes a constant itself only
// where the bit is clear. Every argument unless the entry says otherwise (ReadsOnly).
inline constexpr uint32_t kChangesEveryArgument = ~0u;
struct CommonFunctionEntry {
    CommonMethod id;
    ArgCount count;
    BuiltinFunction function;
    ContextUse context = ContextUse::NotNeeded;
    NumberFunction number = nullptr;
    uint32_t changedArguments = kChangesEveryArgument;
};
// The math functions never see a context record (it is always null for them).
struct MathFunctionEntry {
    MathMethod id;
    ArgCount count;
    BuiltinFunction function;
    NumberFunction number = nullptr;
    uint32_t changedArguments = kChangesEveryArgument;
};
// The entry of a function that only reads its arguments and never declines.
template <typename Entry>
constexpr Entry ReadsOnly(Entry entry) {
    entry.changedArguments = 0;
    return entry;
}

// Replaces the function behind an id (and its aliases) and returns the entry it had (function
// null when none). The families are installed on first use; this is for tests and stand-ins.
// An id outside the table is ignored and gives an empty entry.
CommonFunctionEntry SetCommonFunction(const CommonFunctionEntry& entry);
MathFunctionEntry SetMathFunction(const MathFunctionEntry& entry);
// The entry installed for the id (aliases answer for their group, with the group's first id);
// function null when none is installed, for "Format" and for ids outside the table.
CommonFunctionEntry GetCommonFunction(CommonMethod id);
MathFunctionEntry GetMathFunction(MathMethod id);

}  // namespace builtins

// The common function names (175 names, ids 0 to 174), compared exactly with case.
class COMMONMETHOD final : public SELECTMAP {
public:
    COMMONMETHOD() { Fill(); }
    void Fill() override;
};

// The math function names (31 names, ids 0 to 30), compared exactly with case.
class MATHMETHOD final : public SELECTMAP {
public:
    MATHMETHOD() { Fill(); }
    void Fill() override;
};

namespace builtins {

// The program's one table of each kind, complete at first use; never null.
COMMONMETHOD& CommonMethodTable();
MATHMETHOD& MathMethodTable();

}  // namespace builtins

// Runs the common function the name (exact, with case) names. 1 when a function ran; 0 for an
// unknown name, "Format", a function not built, a wrong argument count or (for the functions
// that need one) a null context; a 0 leaves the result and the argument list untouched.
int32_t ExecuteCommonMethod(std::u16string_view name, CNValue::ArgumentList& args, CNValue& result,
                            const BUILTINCONTEXT* context);

// The id of the common function the name (exact, with case) names, for ExecuteCommonMethodById;
// -1 for any other name.
int32_t FindCommonMethodId(std::u16string_view name);
// ExecuteCommonMethod for the name of that id: the same answer and effects.
int32_t ExecuteCommonMethodById(int32_t id, CNValue::ArgumentList& args, CNValue& result,
                                const BUILTINCONTEXT* context);

// The same with the arguments by position: no argument list is built for the call.
int32_t ExecuteCommonMethodById(int32_t id, CNArgumentStack& args, CNValue& result, const BUILTINCONTEXT* context);

// Runs the math function the name names; 0, with nothing touched, as ExecuteCommonMethod.
int32_t ExecuteMathMethod(std::u16string_view name, CNValue::ArgumentList& args, CNValue& result);
// The id of the math function the name (exact, with case) names, for ExecuteMathMethodById; -1
// for any other name.
int32_t FindMathMethodId(std::u16string_view name);
// ExecuteMathMethod for the name of that id, with the arguments by position: the same answer and
// effects.
int32_t ExecuteMathMethodById(int32_t id, CNArgumentStack& args, CNValue& result);

namespace builtins {
// A call site's straight call of a common or math id with that many arguments
// (CNObject::DirectMethod): none for an id without a function, a count its entry does not take,
// or a function that needs the context (the call through the key makes that); with the entry's
// number function for its own count. Changes of the tables (SetCommonFunction, SetMathFunction)
// end what was given.
CNObject::DirectMethod DirectCommonFunction(int32_t id, size_t argumentCount);
CNObject::DirectMethod DirectMathFunction(int32_t id, size_t argumentCount);

// The installed math functions as rows of a method list, with the argument counts their entries
// take: the dispatcher above and the list read the same table.
void AddMathMethods(core::ScriptMethodList& methods);
// The installed common functions the same way (aliases under each of their names), those that
// must not run unattended marked so.
void AddCommonMethods(core::ScriptMethodList& methods);
}  // namespace builtins

// The entry of alarm conditions: a name beginning with "Math." in any case goes to the math
// functions with the rest of the name; otherwise, or when they decline, the whole name goes to
// the common functions. 0 when both decline, with nothing touched.
int32_t CallBuiltinFunction(std::u16string_view name, CNValue::ArgumentList& args, CNValue& result,
                            const BUILTINCONTEXT* context);
