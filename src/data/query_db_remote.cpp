// CNPRemoteSQL: the script methods over the remote SQL stub.
#include "data/query_db_remote.h"

#include "data/query_db_direct.h"
#include "objects/script_method_table.h"

namespace {

using namespace objects::method_shape;

enum Method {
    kConnect,
    kDisConnect,
    kSetQueryTimeout,
    kExecuteSQL,
    kQuerySQL,
    kBeginTrans,
    kCommitTrans,
    kRollback,
    kGetLastError,
    kSetLastError,
};
constexpr auto kMethods = objects::MakeMethodTable<Method>({
    {kConnect, u"Connect", 1, 4, kConnecting},
    {kDisConnect, u"DisConnect", 1, 1},
    {kSetQueryTimeout, u"SetQueryTimeout", 1, 1, kConnecting},
    {kExecuteSQL, u"ExecuteSQL", 1, kAny, kConnecting},
    {kQuerySQL, u"QuerySQL", 6, 6, kConnecting},
    {kBeginTrans, u"BeginTrans", 0, kAny, kConnecting},
    {kCommitTrans, u"CommitTrans", 0, kAny, kConnecting},
    {kRollback, u"Rollback", 0, kAny, kConnecting},
    {kGetLastError, u"GetLastError", 0, kAny},
    {kSetLastError, u"SetLastError", 0, kAny},
});

}  // namespace

CNPRemoteSQL::CNPRemoteSQL() : CNPRemoteDataObject(u"RemoteQueryDB") {}

platform::String CNPRemoteSQL::GetClassName() { return platform::String(u"RemoteQueryDB"); }

const std::type_info& CNPRemoteSQL::CommonChainClass() const { return typeid(CNPRemoteSQL); }

void CNPRemoteSQL::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPControl::ListScriptMethods(methods);
    kMethods.AddTo(methods);
}

bool CNPRemoteSQL::TakesMethodFirst(std::u16string_view method) const {
    return kMethods.Contains(method) || CNPRemoteDataObject::TakesMethodFirst(method);
}

bool CNPRemoteSQL::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const data::MethodArgs args(arguments);
    const size_t count = args.Count();
    switch (kMethods.Find(method)) {
        case kConnect: {
            if (count != 1 && count != 2 && count != 4) return false;
            CONNECTSETTINGS* settings = ResolveSettings(IsStarted());
            if (count == 4) {
                const std::array<platform::String, 4> texts{args.Text(0), args.Text(1), args.Text(2), args.Text(3)};
                return data::Answer(result, CNRemoteSqlStub::Connect(GetInstanceNumber(), texts, settings));
            }
            return data::Answer(
                result, ConnectServer(GetInstanceNumber(), args.Text(0).view(), args.Bool(1, true) ? 1 : 0, settings));
        }
        case kDisConnect:
            if (count != 1) return false;
            Stop();
            return true;
        case kSetQueryTimeout:
            if (count != 1) return false;
            return data::Answer(result, CNRemoteSqlStub::SetQueryTimeout(args.Unsigned(0)));
        case kExecuteSQL:
            if (count < 1) return false;
            return data::Answer(result, CNRemoteSqlStub::ExecuteSQL(args.Text(0).view(), args.Bool(1, false)));
        case kQuerySQL: {
            if (count != 6) return false;
            CNValue* data = args.At(5);
            const bool ok = CNRemoteSqlStub::QuerySQL(args.Text(0).view(), args.At(3), args.At(4), data);
            if (ok && data) data::SetQueryCounts(*data, args.At(1), args.At(2));
            return data::Answer(result, ok);
        }
        case kBeginTrans:
            return data::Answer(result, CNRemoteSqlStub::BeginTrans());
        case kCommitTrans:
            return data::Answer(result, CNRemoteSqlStub::CommitTrans());
        case kRollback:
            return data::Answer(result, CNRemoteSqlStub::Rollback());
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
