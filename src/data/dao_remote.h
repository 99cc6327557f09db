// CNPRemoteDAO, class id "RemoteDAO": the methods of "DirectDAO" (without "CreateDatabase")
// sent to the panel server's DAO service, one request per method named after it, through the
// stub that is the object's second base. Not here: the protocol (dao_remote_stub.h).
#pragma once

#include <string_view>

#include "data/dao_remote_stub.h"
#include "data/remote_data_object.h"

class CNPRemoteDAO : public CNPRemoteDataObject, public CNRemoteDAOStub {
public:
    // Not started; Text "RemoteDAO".
    CNPRemoteDAO();

    void Destroy() override { delete this; }
    // "RemoteDAO".
    platform::String GetClassName() override;
    // The methods by exact name; a count outside a method's rule is not handled. Other names
    // go to the common methods.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The access object's method names; none of the data object's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // The data object's chain: "Text" and the server settings come after the common names.
    const std::type_info& CommonChainClass() const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

protected:
    ~CNPRemoteDAO() override = default;

private:
    bool CallConnect(uint32_t mode, const data::MethodArgs& args, CNValue& result);
};
