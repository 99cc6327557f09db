// CNPRemoteSQL, class id "RemoteQueryDB": the SQL methods of "DirectQueryDB" (without
// "QuerySQLOld") run by the panel server's query database service through the stub that is
// the object's second base. Not here: the protocol (query_db_remote_stub.h).
#pragma once

#include <string_view>

#include "data/query_db_remote_stub.h"
#include "data/remote_data_object.h"

class CNPRemoteSQL : public CNPRemoteDataObject, public CNRemoteSqlStub {
public:
    // Not started; Text "RemoteQueryDB".
    CNPRemoteSQL();

    void Destroy() override { delete this; }
    // "RemoteQueryDB".
    platform::String GetClassName() override;
    // The methods by exact name; a count outside a method's rule is not handled. Other names
    // go to the common methods.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The query's method names; none of the data object's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // The data object's chain: "Text" and the server settings come after the common names.
    const std::type_info& CommonChainClass() const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

protected:
    ~CNPRemoteSQL() override = default;
};
