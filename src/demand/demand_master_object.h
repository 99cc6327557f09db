// CNPDemandMaster, class "DemandMaster": the form object through which scripts edit a demand
// monitor's master (settings, alarms, past caches) and exchange it with the demand server. It is
// its own demand stub and its own master, opens no event connection and raises no events of its
// own. Not here: the live demand data (demand_object.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "demand/demand_master.h"
#include "demand/demand_stub.h"
#include "objects/control.h"
#include "schedule/service_object.h"

namespace demand {

// Binds "DemandMaster" and "Demand" to their classes; false when a binding fails.
bool BindDemandObjectClasses();

class CNPDemandMaster : public CNPControl, public CNDemandStub, public CDemandMaster {
public:
    // Not connected, a default master, "Text" as given.
    explicit CNPDemandMaster(std::u16string_view defaultText = u"Demand Master");

    void Destroy() override { delete this; }
    // "DemandMaster".
    platform::String GetClassName() override;
    bool IsVisual() override { return false; }
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The common names first, then "Text" and the connection names.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // From an object of the same class also its master; then the base copy.
    bool CopyFrom(CNObject* source) override;
    // The master's methods (exact names); an argument count a method does not take is not
    // handled. Other names go to the common methods.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The master's method names; none of the control's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // The control's chain: the master's settings come after it.
    const std::type_info& CommonChainClass() const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

protected:
    // The stub stops (its threads end) while the object is whole.
    ~CNPDemandMaster() override;
    // "Connect": the stub started on the service; Start's answer.
    bool ConnectService(std::u16string_view serviceName) { return m_part.Connect(*this, *this, serviceName); }

private:
    schedule::ServiceObjectPart m_part;
};

}  // namespace demand
