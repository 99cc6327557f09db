// CNPDirectSQL: the script methods over CNDBInterface and the count results of the readers.
#include "data/query_db_direct.h"

#include "objects/script_method_table.h"

namespace data {

namespace {
// Elements per row of a value seen as a table.
uint32_t ColumnCountOf(const CNValue& value) {
    if (value.IsEmpty()) return 0;
    const uint16_t dims = value.GetDimensionCount();
    if (dims <= 1) return 1;
    if (dims == 2) return value.GetDimensionSize(1);
    const uint32_t first = value.GetFirstDimensionSize();
    return first ? value.GetElementCount() / first : 0;
}
}  // namespace

void SetQueryCounts(const CNValue& data, CNValue* fieldCount, CNValue* recordCount) {
    if (fieldCount) fieldCount->AssignNumber(data.GetFirstDimensionSize());
    if (recordCount) recordCount->AssignNumber(ColumnCountOf(data));
}

}  // namespace data

namespace {

using namespace objects::method_shape;

enum Method {
    kConnect,
    kDisConnect,
    kSetQueryTimeout,
    kExecuteSQL,
    kQuerySQL,
    kQuerySQLOld,
    kBeginTrans,
    kCommitTrans,
    kRollback,
    kGetLastError,
    kSetLastError,
};
constexpr auto kMethods = objects::MakeMethodTable<Method>({
    {kConnect, u"Connect", 4, 4},
    {kDisConnect, u"DisConnect", 0, kAny},
    {kSetQueryTimeout, u"SetQueryTimeout", 1, 1},
    {kExecuteSQL, u"ExecuteSQL", 1, kAny},
    {kQuerySQL, u"QuerySQL", 6, 6},
    {kQuerySQLOld, u"QuerySQLOld", 6, 6},
    {kBeginTrans, u"BeginTrans", 0, kAny},
    {kCommitTrans, u"CommitTrans", 0, kAny},
    {kRollback, u"Rollback", 0, kAny},
    {kGetLastError, u"GetLastError", 0, kAny},
    {kSetLastError, u"SetLastError", 0, kAny},
});

}  // namespace

CNPDirectSQL::CNPDirectSQL() : CNPDataObject(u"DirectQueryDB"), m_database(std::make_unique<CNDBInterface>()) {}

CNPDirectSQL::~CNPDirectSQL() = default;

platform::String CNPDirectSQL::GetClassName() { return platform::String(u"DirectQueryDB"); }

const std::type_info& CNPDirectSQL::CommonChainClass() const { return typeid(CNPDirectSQL); }

void CNPDirectSQL::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPControl::ListScriptMethods(methods);
    kMethods.AddTo(methods);
}

bool CNPDirectSQL::TakesMethodFirst(std::u16string_view method) const {
    return kMethods.Contains(method) || CNPDataObject::TakesMethodFirst(method);
}

bool CNPDirectSQL::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const data::MethodArgs args(arguments);
    const size_t count = args.Count();
    const int id = kMethods.Find(method);
    switch (id) {
        case kConnect:
            if (count != 4) return false;
            return data::Answer(result, m_database->Open(args.Text(0).view(), args.Text(1).view(), args.Text(2).view(),
                                                         args.Text(3).view(), false));
        case kDisConnect:
            return data::Answer(result, m_database->Close());
        case kSetQueryTimeout:
            if (count != 1) return false;
            return data::Answer(result, m_database->SetQueryTimeout(args.Unsigned(0)));
        case kExecuteSQL:
            if (count < 1) return false;
            return data::Answer(result, m_database->Execute(args.Text(0).view(), args.Bool(1, false)));
        case kQuerySQL:
        case kQuerySQLOld: {
            if (count != 6) return false;
            CNValue* data = args.At(5);
            const bool ok = id == kQuerySQL
                                ? m_database->SelectWithFieldInfo(args.At(3), args.At(4), data, args.Text(0).view())
                                : m_database->Select(args.At(3), args.At(4), data, args.Text(0).view());
            if (ok && data) data::SetQueryCounts(*data, args.At(1), args.At(2));
            return data::Answer(result, ok);
        }
        case kBeginTrans:
            result.AssignBool(m_database->BeginTrans() ? 1 : 0);
            return true;
        case kCommitTrans:
            result.AssignBool(m_database->CommitTrans() ? 1 : 0);
            return true;
        case kRollback:
            result.AssignBool(m_database->Rollback() ? 1 : 0);
            return true;
        case kGetLastError:
            result.AssignString(m_database->LastError().view());
            return true;
        case kSetLastError:
            m_database->LastError() = args.Text(0);
            return true;
        default:
            return CNPControl::CallMethod(method, arguments, result);
    }
}
