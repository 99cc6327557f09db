// CNPDirectDAO, class id "DirectDAO": the form object through which scripts open a local
// database file, walk and edit one recordset, read whole tables into values, create databases
// and tables and run statements. Not here: the database work (dao.h).
#pragma once

#include <memory>
#include <string_view>

#include "data/dao.h"
#include "data/data_object.h"

class CNPDirectDAO : public CNPDataObject {
public:
    // Closed; Text "DirectDAO".
    CNPDirectDAO();

    void Destroy() override { delete this; }
    // "DirectDAO".
    platform::String GetClassName() override;
    // The methods by exact name; a count outside a method's rule is not handled. Other names
    // go to the common methods.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The access object's method names; none of the data object's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // The data object's chain: "Text" comes after the common names.
    const std::type_info& CommonChainClass() const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

    CQDao& GetDao() { return *m_dao; }

protected:
    ~CNPDirectDAO() override;

private:
    bool CallConnect(int mode, const data::MethodArgs& args, CNValue& result);
    bool GetFields(const CNValue* indexes, CNValue& out);
    bool SetFields(const CNValue* indexes, const CNValue& values);
    bool GetTableData(const CNValue* indexes, CNValue& out);
    bool CreateDatabase(const platform::String& path);

    std::unique_ptr<CQDao> m_dao;
};

namespace data {

// The first ";" piece of a connect text, trimmed; the second (empty when none) into
// second when given.
platform::String FirstConnectPiece(std::u16string_view connectText, platform::String* second = nullptr);
// The index list as numbers truncated toward zero.
std::vector<int32_t> IndexList(const CNValue& indexes);

}  // namespace data
