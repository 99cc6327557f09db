// CNPDirectSQL, class id "DirectQueryDB": the form object through which scripts use an ODBC
// data source on this machine: connect, statements, the two query readers with their count
// results, transactions and the last error. Not here: the ODBC work (query_db_interface.h).
#pragma once

#include <memory>
#include <string_view>

#include "data/data_object.h"
#include "data/query_db_interface.h"

class CNPDirectSQL : public CNPDataObject {
public:
    // Not connected; Text "DirectQueryDB".
    CNPDirectSQL();

    void Destroy() override { delete this; }
    // "DirectQueryDB".
    platform::String GetClassName() override;
    // The methods by exact name; a count outside a method's rule is not handled. Other names
    // go to the common methods.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The query's method names; none of the data object's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // The data object's chain: "Text" comes after the common names.
    const std::type_info& CommonChainClass() const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

    CNDBInterface& GetInterface() { return *m_database; }

protected:
    // Closes the connection.
    ~CNPDirectSQL() override;

private:
    std::unique_ptr<CNDBInterface> m_database;
};

namespace data {

// After a successful read: the field count is data's first dimension, the record count its
// column count, both as numbers. Nothing for a null variable.
void SetQueryCounts(const CNValue& data, CNValue* fieldCount, CNValue* recordCount);

}  // namespace data
