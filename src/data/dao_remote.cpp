// CNPRemoteDAO: the script methods turned into the stub's named requests.
#include "data/dao_remote.h"

#include "data/dao_direct.h"
#include "objects/property_name_index.h"

namespace {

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
constexpr auto kMethods = objects::MakeNameIndex<Method>({{kConnect, u"Connect"},
                                                          {kConnectTable, u"ConnectTable"},
                                                          {kConnectSQL, u"ConnectSQL"},
                                                          {kDisConnect, u"DisConnect"},
                                                          {kGetField, u"GetField"},
                                                          {kSetField, u"SetField"},
                                                          {kGetTableData, u"GetTableData"},
                                                          {kMoveFirst, u"MoveFirst"},
                                                          {kMoveLast, u"MoveLast"},
                                                          {kMoveNext, u"MoveNext"},
                                                          {kMovePrev, u"MovePrev"},
                                                          {kEdit, u"Edit"},
                                                          {kAddNew, u"AddNew"},
                                                          {kUpdate, u"Update"},
                                                          {kCancelUpdate, u"CancelUpdate"},
                                                          {kDelete, u"Delete"},
                                                          {kIsEOF, u"IsEOF"},
                                                          {kIsBOF, u"IsBOF"},
                                                          {kGetFieldCount, u"GetFieldCount"},
                                                          {kGetVersion, u"GetVersion"},
                                                          {kGetTableCount, u"GetTableCount"},
                                                          {kFindFirst, u"FindFirst"},
                                                          {kFindNext, u"FindNext"},
                                                          {kGetRowCount, u"GetRowCount"},
                                                          {kGetFieldName, u"GetFieldName"},
                                                          {kGetFieldIndex, u"GetFieldIndex"},
                                                          {kGetTableName, u"GetTableName"},
                                                          {kAddTable, u"AddTable"},
                                                          {kDelTable, u"DelTable"},
                                                          {kExecuteSQL, u"ExecuteSQL"},
                                                          {kLockRedundancyCheck, u"LockRedundancyCheck"},
                                                          {kUnLockRedundancyCheck, u"UnLockRedundancyCheck"},
                                                          {kGetLastError, u"GetLastError"},
                                                          {kSetLastError, u"SetLastError"}});
static_assert(kMethods.size() == kMethodCount);

}  // namespace

CNPRemoteDAO::CNPRemoteDAO() : CNPRemoteDataObject(u"RemoteDAO") {}

platform::String CNPRemoteDAO::GetClassName() { return platform::String(u"RemoteDAO"); }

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
