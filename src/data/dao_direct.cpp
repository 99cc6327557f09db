// CNPDirectDAO: the script methods over CQDao, the field lists, the table read and the
// creation of a database from the template.
#include "data/dao_direct.h"

#include <filesystem>

#include "data/dao_field_types.h"
#include "objects/script_method_table.h"
#include "platform/path_mapper.h"
#include "util/global.h"
#include "util/text_ops.h"

namespace data {

platform::String FirstConnectPiece(std::u16string_view connectText, platform::String* second) {
    std::vector<platform::String> pieces;
    util::TextOps::SplitString(connectText, u";", pieces, util::TextSplitOptions{true, true});
    if (second) *second = pieces.size() > 1 ? pieces[1] : platform::String();
    return pieces.empty() ? platform::String() : pieces[0];
}

std::vector<int32_t> IndexList(const CNValue& indexes) {
    std::vector<int32_t> out;
    for (uint32_t i = 0; i < indexes.GetElementCount(); ++i) {
        out.push_back(util::TextOps::DoubleToLong(indexes.GetNumber(i)));
    }
    return out;
}

}  // namespace data

namespace {

enum Method {
    kConnect,
    kConnectTable,
    kConnectSQL,
    kDisConnect,
    kCreateDatabase,
    kGetField,
    kSetField,
    kGetTableData,
    kMoveFirst,
    kMoveLast,
    kMoveNext,
    kMovePrev,
    kIsEOF,
    kIsBOF,
    kEdit,
    kAddNew,
    kUpdate,
    kCancelUpdate,
    kDelete,
    kFindFirst,
    kFindNext,
    kGetRowCount,
    kGetFieldCount,
    kGetFieldName,
    kGetFieldIndex,
    kGetVersion,
    kGetTableCount,
    kGetTableName,
    kAddTable,
    kDelTable,
    kExecuteSQL,
    kLockRedundancyCheck,
    kUnLockRedundancyCheck,
    kGetLastError,
    kMethodCount,
};
constexpr auto kMethods = objects::MakeMethodTable<Method>({
    {kConnect, u"Connect", 1, 2},
    {kConnectTable, u"ConnectTable", 2, 3},
    {kConnectSQL, u"ConnectSQL", 2, 3},
    {kDisConnect, u"DisConnect", 0, 0},
    {kCreateDatabase, u"CreateDatabase", 1, 1},
    {kGetField, u"GetField", 1, 2},
    {kSetField, u"SetField", 1, 2},
    {kGetTableData, u"GetTableData", 1, 2},
    {kMoveFirst, u"MoveFirst", 0, 0},
    {kMoveLast, u"MoveLast", 0, 0},
    {kMoveNext, u"MoveNext", 0, 0},
    {kMovePrev, u"MovePrev", 0, 0},
    {kIsEOF, u"IsEOF", 0, 0},
    {kIsBOF, u"IsBOF", 0, 0},
    {kEdit, u"Edit", 0, 0},
    {kAddNew, u"AddNew", 0, 0},
    {kUpdate, u"Update", 0, 0},
    {kCancelUpdate, u"CancelUpdate", 0, 0},
    {kDelete, u"Delete", 0, 0},
    {kFindFirst, u"FindFirst", 2, 2},
    {kFindNext, u"FindNext", 2, 2},
    {kGetRowCount, u"GetRowCount", 0, 1},
    {kGetFieldCount, u"GetFieldCount", 0, 0},
    {kGetFieldName, u"GetFieldName", 1, 1},
    {kGetFieldIndex, u"GetFieldIndex", 1, 1},
    {kGetVersion, u"GetVersion", 0, 0},
    {kGetTableCount, u"GetTableCount", 0, 0},
    {kGetTableName, u"GetTableName", 1, 1},
    {kAddTable, u"AddTable", 2, 2},
    {kDelTable, u"DelTable", 1, 1},
    {kExecuteSQL, u"ExecuteSQL", 1, 1},
    {kLockRedundancyCheck, u"LockRedundancyCheck", 0, 0},
    {kUnLockRedundancyCheck, u"UnLockRedundancyCheck", 0, 0},
    {kGetLastError, u"GetLastError", 0, 0},
});
static_assert(kMethods.size() == kMethodCount);

void SetTextList(CNValue& out, const std::vector<platform::String>& texts) {
    out.Clear();
    if (texts.empty()) return;
    out.SetArraySize(static_cast<uint32_t>(texts.size()));
    for (uint32_t i = 0; i < texts.size(); ++i) out.SetStringAt(texts[i].view(), i);
}

}  // namespace

CNPDirectDAO::CNPDirectDAO() : CNPDataObject(u"DirectDAO"), m_dao(std::make_unique<CQDao>()) {}

CNPDirectDAO::~CNPDirectDAO() = default;

platform::String CNPDirectDAO::GetClassName() { return platform::String(u"DirectDAO"); }

const std::type_info& CNPDirectDAO::CommonChainClass() const { return typeid(CNPDirectDAO); }

bool CNPDirectDAO::CallConnect(int mode, const data::MethodArgs& args, CNValue& result) {
    const size_t count = args.Count();
    const size_t needed = mode == kConnect ? 1 : 2;
    if (count < needed) return false;
    const platform::String path = data::FirstConnectPiece(args.Text(0).view());
    const platform::String second = mode == kConnect ? platform::String() : args.Text(1);
    const platform::String password = count > needed ? args.Text(count - 1) : platform::String();
    if (path.IsEmpty() || (mode != kConnect && second.IsEmpty())) return data::Answer(result, false);
    m_dao->SetPassword(password.view());
    bool ok = false;
    if (mode == kConnect) ok = m_dao->Open(path.view(), u"");
    if (mode == kConnectTable) ok = m_dao->OpenTable(path.view(), second.view());
    if (mode == kConnectSQL) ok = m_dao->OpenSQL(path.view(), second.view());
    return data::Answer(result, ok);
}

bool CNPDirectDAO::GetFields(const CNValue* indexes, CNValue& out) {
    std::vector<int32_t> targets;
    if (indexes) {
        targets = data::IndexList(*indexes);
    } else {
        for (int32_t i = 0; i < m_dao->GetFieldCount(); ++i) targets.push_back(i);
    }
    std::vector<platform::String> texts(targets.size());
    bool ok = true;
    for (size_t k = 0; k < targets.size(); ++k) ok = m_dao->GetField(targets[k], texts[k]) && ok;
    SetTextList(out, texts);
    return ok;
}

bool CNPDirectDAO::SetFields(const CNValue* indexes, const CNValue& values) {
    const uint32_t valueCount = values.GetElementCount();
    if (valueCount == 0) return true;
    std::vector<int32_t> targets;
    if (indexes) {
        targets = data::IndexList(*indexes);
    } else {
        for (int32_t i = 0; i < m_dao->GetFieldCount(); ++i) targets.push_back(i);
    }
    bool ok = true;
    for (size_t k = 0; k < targets.size(); ++k) {
        const auto v = static_cast<uint32_t>(k % valueCount);
        const bool set = values.IsNoneAt(v) ? m_dao->SetField(targets[k], data::DaoCell())
                                            : m_dao->SetField(targets[k], values.GetText(v).view());
        ok = set && ok;
    }
    return ok;
}

bool CNPDirectDAO::GetTableData(const CNValue* indexes, CNValue& out) {
    if (!m_dao->MoveFirst() || !m_dao->MoveLast() || !m_dao->MoveFirst()) return false;
    const auto records = static_cast<uint32_t>(m_dao->GetRecordCount());
    std::vector<int32_t> columns;
    if (indexes) {
        columns = data::IndexList(*indexes);
    } else {
        for (int32_t i = 0; i < m_dao->GetFieldCount(); ++i) columns.push_back(i);
    }
    if (records == 0 || columns.empty()) {
        out.Clear();
        return true;
    }
    const uint32_t sizes[2] = {static_cast<uint32_t>(columns.size()), records};
    if (!out.SetDimensions(2, sizes)) return false;
    platform::String text;
    for (uint32_t r = 0; r < records && !m_dao->IsEOF(); ++r) {
        for (uint32_t c = 0; c < columns.size(); ++c) {
            if (!m_dao->GetField(columns[c], text)) return false;
            out.SetStringAt(text.view(), c * records + r);
        }
        m_dao->MoveNext();
    }
    return true;
}

bool CNPDirectDAO::CreateDatabase(const platform::String& path) {
    const platform::MappedPath mapped = platform::GetPathMapper().ResolveForWriting(path);
    if (!mapped.IsOk()) return false;
    std::error_code error;
    const std::filesystem::path file(mapped.path);
    if (std::filesystem::exists(file, error)) return true;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    return CQDao::CreateDatabaseFromTemplate(mapped.path);
}

void CNPDirectDAO::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPDataObject::ListScriptMethods(methods);
    kMethods.AddTo(methods);
}

bool CNPDirectDAO::TakesMethodFirst(std::u16string_view method) const {
    return kMethods.Contains(method) || CNPDataObject::TakesMethodFirst(method);
}

bool CNPDirectDAO::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const data::MethodArgs args(arguments);
    const size_t count = args.Count();
    CQDao& dao = *m_dao;
    const bool recordset = dao.IsRecordsetOpen();
    const bool database = dao.IsDatabaseOpen();
    const int id = kMethods.Find(method);
    switch (id) {
        case kConnect:
        case kConnectTable:
        case kConnectSQL:
            return CallConnect(id, args, result);
        case kDisConnect:
            dao.Close();
            return true;
        case kCreateDatabase:
            if (count != 1) return false;
            return data::Answer(result, CreateDatabase(args.Text(0)));
        case kGetField:
        case kGetTableData: {
            if (count != 1 && count != 2) return false;
            CNValue* out = args.At(count - 1);
            if (!out) return false;
            if (!recordset) return data::Answer(result, false);
            const CNValue* indexes = count == 2 ? args.At(0) : nullptr;
            return data::Answer(result, id == kGetField ? GetFields(indexes, *out) : GetTableData(indexes, *out));
        }
        case kSetField: {
            if (count != 1 && count != 2) return false;
            const CNValue* values = args.At(count - 1);
            if (!values) return false;
            if (!recordset) return data::Answer(result, false);
            return data::Answer(result, SetFields(count == 2 ? args.At(0) : nullptr, *values));
        }
        case kMoveFirst:
            return data::Answer(result, recordset && dao.MoveFirst());
        case kMoveLast:
            return data::Answer(result, recordset && dao.MoveLast());
        case kMoveNext:
            return data::Answer(result, recordset && dao.MoveNext());
        case kMovePrev:
            return data::Answer(result, recordset && dao.MovePrev());
        case kIsEOF:
            result.AssignBool(dao.IsEOF() ? 1 : 0);
            return true;
        case kIsBOF:
            result.AssignBool(dao.IsBOF() ? 1 : 0);
            return true;
        case kEdit:
            return data::Answer(result, recordset && dao.Edit());
        case kAddNew:
            return data::Answer(result, recordset && dao.Add());
        case kUpdate:
            return data::Answer(result, recordset && dao.Update());
        case kCancelUpdate:
            return data::Answer(result, recordset && dao.CancelUpdate());
        case kDelete:
            return data::Answer(result, recordset && dao.Delete());
        case kFindFirst:
        case kFindNext: {
            if (count != 2) return false;
            if (!recordset) return data::Answer(result, false);
            const int32_t index = args.Integer(0);
            const platform::String value = args.Text(1);
            const bool found =
                id == kFindFirst ? dao.FindFirst(index, value.view()) : dao.FindNext(index, value.view());
            result.AssignBool(found ? 1 : 0);
            return true;
        }
        case kGetRowCount: {
            if (!recordset) return data::Answer(result, false);
            if (args.Bool(0, true) && (!dao.MoveFirst() || !dao.MoveLast() || !dao.MoveFirst()))
                return data::Answer(result, false);
            result.AssignNumber(dao.GetRecordCount());
            return true;
        }
        case kGetFieldCount:
            if (!recordset) return data::Answer(result, false);
            result.AssignNumber(dao.GetFieldCount());
            return true;
        case kGetFieldName: {
            if (count != 1) return false;
            if (!recordset) return data::Answer(result, false);
            const int32_t index = args.Integer(0);
            if (index == -1) {
                std::vector<platform::String> names;
                for (int32_t i = 0; i < dao.GetFieldCount(); ++i) names.push_back(*dao.GetFieldName(i));
                SetTextList(result, names);
                return true;
            }
            const platform::String* name = dao.GetFieldName(index);
            if (!name) return data::Answer(result, false);
            result.AssignString(name->view());
            return true;
        }
        case kGetFieldIndex: {
            if (count != 1) return false;
            if (!recordset) return data::Answer(result, false);
            const platform::String name = args.Text(0);
            int32_t index = -1;
            for (int32_t i = 0; i < dao.GetFieldCount() && index < 0; ++i) {
                if (dao.GetFieldName(i)->view() == name.view()) index = i;
            }
            result.AssignNumber(index);
            return true;
        }
        case kGetVersion:
            if (!database) return data::Answer(result, false);
            result.AssignString(dao.GetStore()->GetVersion().view());
            return true;
        case kGetTableCount:
        case kGetTableName: {
            if (id == kGetTableName && count != 1) return false;
            if (!database) return data::Answer(result, false);
            std::vector<platform::String> names;
            platform::String error;
            if (!dao.GetStore()->GetTableNames(names, error)) return data::Answer(result, false);
            if (id == kGetTableCount) {
                result.AssignNumber(static_cast<double>(names.size()));
                return true;
            }
            const int32_t index = args.Integer(0);
            if (index == -1) {
                SetTextList(result, names);
                return true;
            }
            if (index < 0 || static_cast<size_t>(index) >= names.size()) return data::Answer(result, false);
            result.AssignString(names[static_cast<size_t>(index)].view());
            return true;
        }
        case kAddTable: {
            if (count != 2) return false;
            const CNValue* fields = args.At(1);
            if (!database || !fields) return data::Answer(result, false);
            return data::Answer(result, CreateDaoTable(dao, args.Text(0).view(), *fields));
        }
        case kDelTable: {
            if (count != 1) return false;
            platform::String error;
            return data::Answer(result, database && dao.GetStore()->DropTable(args.Text(0).view(), error));
        }
        case kExecuteSQL: {
            if (count != 1) return false;
            platform::String error;
            const bool ran = database && dao.GetStore()->Execute(args.Text(0).view(), error);
            // The method keeps the last error as it was; the reason goes to the trace log.
            if (database && !ran) CQGlobal::Trace(u"DirectDAO ExecuteSQL: %s", error);
            return data::Answer(result, ran);
        }
        case kLockRedundancyCheck:
        case kUnLockRedundancyCheck:
            return true;
        case kGetLastError:
            result.AssignString(dao.GetLastErrorText().view());
            return true;
        default:
            return CNPControl::CallMethod(method, arguments, result);
    }
}
