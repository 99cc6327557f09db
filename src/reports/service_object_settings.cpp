// The report service objects' Text and connection properties.
#include "reports/service_object_settings.h"

#include "net/standard_stub.h"
#include "objects/view_connection_point.h"

namespace reports {

namespace {

const SERVERSETTINGS& DefaultServerSettings() {
    static const SERVERSETTINGS settings;
    return settings;
}

bool IsConnectionName(std::u16string_view name) { return name.size() >= 2 && name[0] == u'P' && name[1] == u'S'; }

}  // namespace

bool ServiceObjectSettings::GetProperty(bool current, std::u16string_view name, CNValue& value) const {
    if (name == u"Text") {
        value.SetString(current ? m_text.view() : m_defaultText);
        return true;
    }
    if (!IsConnectionName(name)) return false;
    return (current ? m_serverSettings : DefaultServerSettings()).GetPropertyByName(name, value);
}

bool ServiceObjectSettings::SetProperty(std::u16string_view name, const CNValue& value) {
    if (name == u"Text") {
        m_text = value.GetText(0);
        return true;
    }
    return m_serverSettings.SetPropertyByName(name, value);
}

CONNECTSETTINGS* ServiceObjectSettings::Resolve(CNPViewConnectionPoint* view, bool stopped) {
    if (stopped) {
        m_connectSettings = CONNECTSETTINGS();
        net::ResolveServerSettings(m_serverSettings, view ? view->GetServerSettings() : nullptr, m_connectSettings);
    }
    return &m_connectSettings;
}

bool ServiceObjectSettings::StartService(CNStandardStub& stub, CNPViewConnectionPoint* view,
                                         std::u16string_view serviceName) {
    // The base's own state: the settings are resolved anew only while the stub is stopped.
    CONNECTSETTINGS* settings = Resolve(view, stub.CNStandardStub::GetState() == 0);
    const uint32_t instance = view ? static_cast<uint32_t>(view->GetBrowserInstanceId()) : 0u;
    return stub.Start(instance, serviceName, settings);
}

}  // namespace reports
