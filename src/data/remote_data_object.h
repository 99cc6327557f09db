// CNPRemoteDataObject: the base of the two server-backed database objects: the Text property
// and name box of the database objects plus the "PS..." connection block, resolved against
// the project root's block when a connect starts a stub. Not here: the stubs.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/data_object.h"
#include "net/connect_settings.h"
#include "project/server_settings.h"

class CNPRemoteDataObject : public CNPDataObject {
public:
    explicit CNPRemoteDataObject(std::u16string_view defaultText) : CNPDataObject(defaultText) {}

    // The base's names and Text first, then the connection names (defaults in any mode but the
    // current one). False (value untouched) for any other name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The base's names and Text first, then the connection names into the block.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;

    SERVERSETTINGS& GetServerSettings() { return m_serverSettings; }
    const CONNECTSETTINGS& GetConnectSettings() const { return m_connectSettings; }

protected:
    ~CNPRemoteDataObject() override = default;

    // The block resolved against the root's, unless a started stub still reads the last
    // resolution (its list position must not move under it). The settings the stub gets.
    CONNECTSETTINGS* ResolveSettings(bool stubStarted);
    // The project browser's instance number; 0 without a view.
    uint32_t GetInstanceNumber();

private:
    SERVERSETTINGS m_serverSettings;
    CONNECTSETTINGS m_connectSettings;
};
