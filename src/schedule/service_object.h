// What the schedule and demand objects share as service objects of a form: their connection settings
// and caption ("Text") by property name, their property table, connecting their stub with the
// settings resolved against the root's, the name box they draw and the script arguments they
// take. Not here: their script methods (each object's own).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/value.h"
#include "net/connect_settings.h"
#include "objects/control.h"
#include "objects/property_types.h"
#include "platform/string.h"
#include "project/server_settings.h"
#include "schedule/schedule_stub.h"

namespace platform {
class DeviceContext;
struct Rect;
}  // namespace platform

namespace schedule {

// The 40 common rows with "Text" among the Basic ones.
inline constexpr size_t kServicePropertyCount = 41;
const std::array<objects::PropertyInfo, kServicePropertyCount>& GetServicePropertyTable();

class ServiceObjectPart {
public:
    explicit ServiceObjectPart(std::u16string_view defaultText);

    // "Text" and the "PS..." connection names; false (nothing changed) for any other name.
    bool SetProperty(std::u16string_view name, const CNValue& value);
    // The same names from the current settings (mode 0) or their defaults.
    bool GetProperty(int32_t mode, std::u16string_view name, CNValue& value) const;

    // Starts the stub on the service with the settings resolved against the root's and the
    // project's instance number; a started stub keeps what it was started with. Start's answer.
    bool Connect(CNPObject& object, CNMasterServiceStub& stub, std::u16string_view serviceName);
    // The name box with the caption, filled at half opacity.
    void Draw(platform::DeviceContext* dc, const platform::Rect& rect, double zoomX, double zoomY) const;

    const platform::String& GetText() const { return m_text; }

private:
    platform::String m_defaultText;
    platform::String m_text;
    SERVERSETTINGS m_serverSettings;
    // What the stub reads while it is started: kept here, alive as long as the stub is.
    CONNECTSETTINGS m_connectSettings;
};

// The base of the two schedule objects: a non-visual form object that is its own schedule stub,
// with the common property table, "Text" and the connection properties, and its name box.
class CNPScheduleServiceObject : public CNPControl, public CNScheduleStub {
public:
    explicit CNPScheduleServiceObject(std::u16string_view defaultText) : m_part(defaultText) {}

    void Destroy() override { delete this; }
    bool IsVisual() override { return false; }
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The common names first, then "Text" and the connection names.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;

protected:
    // The stub stops (its threads end) while the object is whole.
    ~CNPScheduleServiceObject() override;
    // "Connect": the stub started on the service; Start's answer.
    bool ConnectService(std::u16string_view serviceName) { return m_part.Connect(*this, *this, serviceName); }

private:
    ServiceObjectPart m_part;
};

// The engine's argument list read in script order (its first argument sits at the back); the
// list itself is not changed.
class ScriptArgs {
public:
    explicit ScriptArgs(CNValue::ArgumentList& list) : m_list(list) {}
    size_t Count() const { return m_list.size(); }
    // Argument i; null past the last.
    CNValue* At(size_t i) const { return i < m_list.size() ? m_list[m_list.size() - 1 - i] : nullptr; }
    // Element 0 as text; empty past the last.
    platform::String Text(size_t i) const;
    // Element 0 truncated to a signed or an unsigned 32-bit number (0 out of range or missing).
    int32_t Int(size_t i) const;
    uint32_t UInt(size_t i) const;
    // Element 0 as a UTC file time; 0 when missing.
    uint64_t Time(size_t i) const;

private:
    CNValue::ArgumentList& m_list;
};

// The number of columns of a value seen as a table: 0 without dimensions, 1 for one, the second
// size for two, else the element count over the first size (0 when that is 0).
uint32_t GetColumnCount(const CNValue& value);

}  // namespace schedule
