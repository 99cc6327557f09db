// The DAO store decorator: the inner store's calls through RunStatement.
#include "data/dao_store_waiting.h"

#include "data/statement_wait.h"

namespace data {

namespace {

class WaitingDaoStore final : public DaoStore {
public:
    explicit WaitingDaoStore(std::unique_ptr<DaoStore> inner) : m_inner(std::move(inner)) {}

    bool IsReadOnly() const override { return m_inner->IsReadOnly(); }
    bool LoadTable(std::u16string_view table, DaoRows& rows, platform::String& error) override {
        return RunStatement([&] { return m_inner->LoadTable(table, rows, error); }, error);
    }
    bool LoadQuery(std::u16string_view sql, DaoRows& rows, platform::String& error) override {
        return RunStatement([&] { return m_inner->LoadQuery(sql, rows, error); }, error);
    }
    bool UpdateRow(DaoRows& rows, size_t i, const std::vector<DaoCell>& values, platform::String& error) override {
        return RunStatement([&] { return m_inner->UpdateRow(rows, i, values, error); }, error);
    }
    bool InsertRow(DaoRows& rows, const std::vector<DaoCell>& values, platform::String& error) override {
        return RunStatement([&] { return m_inner->InsertRow(rows, values, error); }, error);
    }
    bool DeleteRow(DaoRows& rows, size_t i, platform::String& error) override {
        return RunStatement([&] { return m_inner->DeleteRow(rows, i, error); }, error);
    }
    bool Execute(std::u16string_view sql, platform::String& error) override {
        return RunStatement([&] { return m_inner->Execute(sql, error); }, error);
    }
    bool CreateTable(std::u16string_view name, const std::vector<DaoNewField>& fields,
                     platform::String& error) override {
        return RunStatement([&] { return m_inner->CreateTable(name, fields, error); }, error);
    }
    bool DropTable(std::u16string_view name, platform::String& error) override {
        return RunStatement([&] { return m_inner->DropTable(name, error); }, error);
    }
    bool GetTableNames(std::vector<platform::String>& names, platform::String& error) override {
        return RunStatement([&] { return m_inner->GetTableNames(names, error); }, error);
    }
    platform::String GetVersion() const override { return m_inner->GetVersion(); }

private:
    std::unique_ptr<DaoStore> m_inner;
};

}  // namespace

std::unique_ptr<DaoStore> RunStatementsWhilePainting(std::unique_ptr<DaoStore> store) {
    if (!store) return store;
    return std::make_unique<WaitingDaoStore>(std::move(store));
}

}  // namespace data
