// CNPRemoteDAO: the script methods turned into the stub's named requests.
#include "data/dao_remote.h"

#include "data/dao_direct.h"
#include "objects/script_method_table.h"

namespace {

using namespace objects::method_shape;

enum Method {
    kConnect,
    kConnectTable,
    kConnectSQL,
    kDisConnect,
    kGetField,
    kSetField,
    kGetTableData,
    kMoveFirst,
    kMoveLast,
    kMoveNext,
    kMovePrev,
    kEdit,
    kAddNew,
    kUpdate,
    kCancelUpdate,
    kDelete,
    kIsEOF,
    kIsBOF,
    kGetFieldCount,
    kGetVersion,
    kGetTableCount,
    kFindFirst,
    kFindNext,
    kGetRowCount,
    kGetFieldName,
    kGetFieldIndex,
    kGetTableName,
    kAddTable,
    kDelTable,
    kExecuteSQL,
    kLockRedundancyCheck,
    kUnLockRedundancyCheck,
    kGetLastError,
    kSetLastError,
    kMethodCount,
};
constexpr auto kMethods = objects::MakeMethodTable<Method>({
    {kConnect, u"Connect", 1, kAny, kConnecting},
    {kConnectTable, u"ConnectTable", 2, kAny, kConnecting},
    {kConnectSQL, u"ConnectSQL", 2, kAny, kConnecting},
    {kDisConnect, u"DisConnect", 0, kAny},
    {kGetField, u"GetField", 1, 2, kConnecting},
    {kSetField, u"SetField", 1, 2, kConnecting},
    {kGetTableData, u"GetTableData", 1, 2, kConnecting},
    {kMoveFirst, u"MoveFirst", 0, kAny, kConnecting},
    {kMoveLast, u"MoveLast", 0, kAny, kConnecting},
    {kMoveNext, u"MoveNext", 0, kAny, kConnecting},
    {kMovePrev, u"MovePrev", 0, kAny, kConnecting},
    {kEdit, u"Edit", 0, kAny, kConnecting},
    {kAddNew, u"AddNew", 0, kAny, kConnecting},
    {kUpdate, u"Update", 0, kAny, kConnecting},
    {kCancelUpdate, u"CancelUpdate", 0, kAny, kConnecting},
    {kDelete, u"Delete", 0, kAny, kConnecting},
    {kIsEOF, u"IsEOF", 0, kAny, kConnecting},
    {kIsBOF, u"IsBOF", 0, kAny, kConnecting},
    {kGetFieldCount, u"GetFieldCount", 0, kAny, kConnecting},
    {kGetVersion, u"GetVersion", 0, kAny, kConnecting},
    {kGetTableCount, u"GetTableCount", 0, kAny, kConnecting},
    {kFindFirst, u"FindFirst", 2, 2, kConnecting},
    {kFindNext, u"FindNext", 2, 2, kConnecting},
    {kGetRowCount, u"GetRowCount", 1, 1, kConnecting},
    {kGetFieldName, u"GetFieldName", 1, 1, kConnecting},
    {kGetFieldIndex, u"GetFieldIndex", 1, 1, kConnecting},
    {kGetTableName, u"GetTableName", 1, 1, kConnecting},
    {kAddTable, u"AddTable", 2, 2, kConnecting},
    {kDelTable, u"DelTable", 1, 1, kConnecting},
    {kExecuteSQL, u"ExecuteSQL", 1, 1, kConnecting},
    {kLockRedundancyCheck, u"LockRedundancyCheck", 0, kAny, kConnecting},
    {kUnLockRedundancyCheck, u"UnLockRedundancyCheck", 0, kAny, kConnecting},
    {kGetLastError, u"GetLastError", 0, kAny},
    {kSetLastError, u"SetLastError", 1, 1},
});
static_assert(kMethods.size() == kMethodCount);

}  // namespace

CNPRemoteDAO::CNPRemoteDAO() : CNPRemoteDataObject(u"RemoteDAO") {}

platform::String CNPRemoteDAO::GetClassName() { return platform::String(u"RemoteDAO"); }

const std::type_info& CNPRemoteDAO::CommonChainClass() const { return typeid(CNPRemoteDAO); }

bool CNPRemoteDAO::CallConnect(uint32_t mode, const data::MethodArgs& args, CNValue& result) {
    const size_t count = args.Count();
    const size_t needed = mode == kModeDatabase ? 1 : 2;
    if (count < needed) return false;
    platform::String second;
    const platform::String path = data::FirstConnectPiece(args.Text(0).view(), &second);
    const platform::String tableOrSql = mode == kModeDatabase ? platform::String() : args.Text(1);
    const platform::String password = count > needed ? args.Text(count - 1) : platform::String();
    if (path.IsEmpty() || (mode != kModeDatabase && tableOrSql.IsEmpty())) return data::Answer(result, false);
    CONNECTSETTINGS* settings = ResolveSettings(IsStarted());
    return data::Answer(result, CNRemoteDAOStub::Connect(GetInstanceNumber(), mode, path.view(), second.view(),
                                                         tableOrSql.view(), password.view(), settings));
}

void CNPRemoteDAO::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPRemoteDataObject::ListScriptMethods(methods);
    kMethods.AddTo(methods);
}

bool CNPRemoteDAO::TakesMethodFirst(std::u16string_view method) const {
    return kMethods.Contains(method) || CNPRemoteDataObject::TakesMethodFirst(method);
}

bool CNPRemoteDAO::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const data::MethodArgs args(arguments);
    const size_t count = args.Count();
    const int id = kMethods.Find(method);
    switch (id) {
        case kConnect:
            return CallConnect(kModeDatabase, args, result);
        case kConnectTable:
            return CallConnect(kModeTable, args, result);
        case kConnectSQL:
            return CallConnect(kModeSql, args, result);
        case kDisConnect:
            Stop();
            return true;
        case kGetField:
        case kGetTableData: {
            if (count != 1 && count != 2) return false;
            const std::u16string_view name = id == kGetField ? (count == 1 ? u"GetField1" : u"GetField2")
                                                             : (count == 1 ? u"GetTableData1" : u"GetTableData2");
            return data::Answer(result, CallByName(name, args.At(count - 1), count == 2 ? args.At(0) : nullptr));
        }
        case kSetField:
            if (count != 1 && count != 2) return false;
            return data::Answer(result, count == 1 ? CallByName(u"SetField1", nullptr, args.At(0))
                                                   : CallByName(u"SetField2", nullptr, args.At(0), args.At(1)));
        case kMoveFirst:
        case kMoveLast:
        case kMoveNext:
        case kMovePrev:
        case kEdit:
        case kAddNew:
        case kUpdate:
        case kCancelUpdate:
        case kDelete:
            return data::Answer(result, CallByName(method, nullptr));
        case kIsEOF:
        case kIsBOF:
        case kGetFieldCount:
        case kGetVersion:
        case kGetTableCount:
            return data::Answer(result, CallByName(method, &result));
        case kFindFirst:
        case kFindNext: {
            if (count != 2) return false;
            const CNValue index(static_cast<double>(args.Integer(0)));
            const CNValue value(args.Text(1).view());
            return data::Answer(result, CallByName(method, nullptr, &index, &value));
        }
        case kGetRowCount: {
            if (count != 1) return false;
            const CNValue exact(args.Bool(0, true));
            return data::Answer(result, CallByName(method, &result, &exact));
        }
        case kGetFieldName:
        case kGetTableName: {
            if (count != 1) return false;
            const CNValue index(args.Number(0));
            return data::Answer(result, CallByName(method, &result, &index));
        }
        case kGetFieldIndex: {
            if (count != 1) return false;
            const CNValue name(args.Text(0).view());
            return data::Answer(result, CallByName(method, &result, &name));
        }
        case kAddTable: {
            if (count != 2 || !args.At(1)) return false;
            const CNValue name(args.Text(0).view());
            return data::Answer(result, CallByName(method, nullptr, &name, args.At(1)));
        }
        case kDelTable:
        case kExecuteSQL: {
            if (count != 1) return false;
            const CNValue text(args.Text(0).view());
            return data::Answer(result, CallByName(method, nullptr, &text));
        }
        case kLockRedundancyCheck:
        case kUnLockRedundancyCheck: {
            const CNValue lock(id == kLockRedundancyCheck);
            return data::Answer(result, CallByName(u"LockRedundancyCheck", nullptr, &lock));
        }
        case kGetLastError:
            result.AssignString(GetLastError().view());
            return true;
        case kSetLastError:
            SetLastError(args.Text(0).view());
            return true;
        default:
            return CNPControl::CallMethod(method, arguments, result);
    }
}
