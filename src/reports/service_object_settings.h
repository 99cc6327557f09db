// What the report service objects share beside their stubs: the connection block that the "PS..."
// properties read and write, the Text of the name box, and the settings a started stub reads,
// resolved against the project root's block only while the stub is stopped.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/value.h"
#include "net/connect_settings.h"
#include "platform/string.h"

class CNPViewConnectionPoint;
class CNStandardStub;

namespace reports {

class ServiceObjectSettings {
public:
    explicit ServiceObjectSettings(std::u16string_view defaultText) : m_text(defaultText), m_defaultText(defaultText) {}

    // "Text" and the "PS..." names; mode 1 gives the defaults. False for any other name.
    bool GetProperty(bool current, std::u16string_view name, CNValue& value) const;
    bool SetProperty(std::u16string_view name, const CNValue& value);
    // The settings for Start: resolved anew when the stub is stopped (a started stub keeps
    // reading what it was given).
    CONNECTSETTINGS* Resolve(CNPViewConnectionPoint* view, bool stopped);
    // "Connect": the stub started on the service with these settings, for the view's browser
    // instance; Start's answer.
    bool StartService(CNStandardStub& stub, CNPViewConnectionPoint* view, std::u16string_view serviceName);

    const platform::String& GetText() const { return m_text; }
    SERVERSETTINGS& GetServerSettings() { return m_serverSettings; }

private:
    SERVERSETTINGS m_serverSettings;
    platform::String m_text;
    std::u16string_view m_defaultText;
    CONNECTSETTINGS m_connectSettings;
};

}  // namespace reports
