// The connection block of the remote database objects.
#include "data/remote_data_object.h"

#include "objects/view_connection_point.h"

bool CNPRemoteDataObject::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPDataObject::GetPropertyByName(mode, name, value)) return true;
    if (!SERVERSETTINGS::IsServerSettingName(name)) return false;
    static const SERVERSETTINGS kDefaults;
    return (mode == kPropertyCurrent ? m_serverSettings : kDefaults).GetPropertyByName(name, value);
}

bool CNPRemoteDataObject::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPDataObject::SetPropertyByName(name, value)) return true;
    return m_serverSettings.SetPropertyByName(name, value);
}

CONNECTSETTINGS* CNPRemoteDataObject::ResolveSettings(bool stubStarted) {
    if (!stubStarted) {
        m_connectSettings = CONNECTSETTINGS();
        CNPViewConnectionPoint* view = GetView();
        net::ResolveServerSettings(m_serverSettings, view ? view->GetServerSettings() : nullptr, m_connectSettings);
    }
    return &m_connectSettings;
}

uint32_t CNPRemoteDataObject::GetInstanceNumber() {
    CNPViewConnectionPoint* view = GetView();
    return view ? static_cast<uint32_t>(view->GetBrowserInstanceId()) : 0;
}
