// The schedule objects' common properties, connecting, drawing and argument reading.
#include "schedule/service_object.h"

#include "objects/draw_helpers.h"
#include "objects/panel_object.h"
#include "objects/view_connection_point.h"
#include "schedule/schedule_stub.h"
#include "util/global.h"

namespace schedule {

namespace {

using namespace objects::PropType;

constexpr std::array<CNObject::PROPERTYINFO, 1> kTextRow{{{u"Text", u"Text", kString, nullptr, 1, 1, 0}}};
constexpr std::array<CNObject::PROPERTYINFO, kServicePropertyCount> kServiceTable =
    objects::MakeClassPropertyTable(kTextRow);

bool IsConnectionName(std::u16string_view name) { return name.size() >= 2 && name[0] == u'P' && name[1] == u'S'; }

}  // namespace

const std::array<objects::PropertyInfo, kServicePropertyCount>& GetServicePropertyTable() { return kServiceTable; }

ServiceObjectPart::ServiceObjectPart(std::u16string_view defaultText)
    : m_defaultText(defaultText), m_text(defaultText) {}

bool ServiceObjectPart::SetProperty(std::u16string_view name, const CNValue& value) {
    if (name == u"Text") {
        m_text = value.GetText(0);
        return true;
    }
    return IsConnectionName(name) && m_serverSettings.SetPropertyByName(name, value);
}

bool ServiceObjectPart::GetProperty(int32_t mode, std::u16string_view name, CNValue& value) const {
    const bool current = mode == CNPObject::kPropertyCurrent;
    if (name == u"Text") {
        value.SetString(current ? m_text.view() : m_defaultText.view());
        return true;
    }
    if (!IsConnectionName(name)) return false;
    static const SERVERSETTINGS defaults;
    return (current ? m_serverSettings : defaults).GetPropertyByName(name, value);
}

bool ServiceObjectPart::Connect(CNPObject& object, CNMasterServiceStub& stub, std::u16string_view serviceName) {
    CNPViewConnectionPoint* view = object.GetView();
    // A started stub keeps reading the settings it was given: only a stopped one gets new ones.
    if (stub.GetState() == 0) {
        m_connectSettings = CONNECTSETTINGS();
        net::ResolveServerSettings(m_serverSettings, view ? view->GetServerSettings() : nullptr, m_connectSettings);
    }
    const uint32_t instance = view ? static_cast<uint32_t>(view->GetBrowserInstanceId()) : 0;
    return stub.Start(instance, serviceName, &m_connectSettings);
}

void ServiceObjectPart::Draw(platform::DeviceContext* dc, const platform::Rect& rect, double zoomX,
                             double zoomY) const {
    if (dc) DrawObjectNameBox(*dc, rect, zoomX, zoomY, m_text.view(), true, 0.5);
}

CNPScheduleServiceObject::~CNPScheduleServiceObject() {
    CNScheduleStub::Stop();
    SetCallback(nullptr);
}

void CNPScheduleServiceObject::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX,
                                    double zoomY) {
    m_part.Draw(dc, viewRect, zoomX, zoomY);
}

int32_t CNPScheduleServiceObject::GetPropertyTableSize() { return static_cast<int32_t>(kServicePropertyCount); }

const CNObject::PROPERTYINFO* CNPScheduleServiceObject::GetPropertyTable() { return kServiceTable.data(); }

bool CNPScheduleServiceObject::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    return CNPControl::GetPropertyByName(mode, name, value) || m_part.GetProperty(mode, name, value);
}

bool CNPScheduleServiceObject::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    return CNPControl::SetPropertyByName(name, value) || m_part.SetProperty(name, value);
}

platform::String ScriptArgs::Text(size_t i) const {
    const CNValue* value = At(i);
    return value ? value->GetText(0) : platform::String();
}

int32_t ScriptArgs::Int(size_t i) const {
    const CNValue* value = At(i);
    return value ? CQGlobal::DoubleToLong(value->GetNumber(0)) : 0;
}

uint32_t ScriptArgs::UInt(size_t i) const {
    const CNValue* value = At(i);
    return value ? CQGlobal::DoubleToULong(value->GetNumber(0)) : 0;
}

uint64_t ScriptArgs::Time(size_t i) const {
    const CNValue* value = At(i);
    return value ? value->GetTime(0) : 0;
}

uint32_t GetColumnCount(const CNValue& value) {
    switch (value.GetDimensionCount()) {
        case 0:
            return 0;
        case 1:
            return 1;
        case 2:
            return value.GetDimensionSize(1);
        default: {
            const uint32_t first = value.GetFirstDimensionSize();
            return first == 0 ? 0 : value.GetElementCount() / first;
        }
    }
}

}  // namespace schedule
