// The panel-server connection block that the root and every server-connected object carry, and
// the one pair of routines that set and answer its PS* properties by name.
// Not here: resolving a block against the root's, the connect text and fail-over (they come with
// the protocol), or the root's own login and tag settings.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "platform/string.h"

// A list of servers: the panel nodes, or the HTTP relays with their user and password.
struct SERVERLIST {
    struct ENTRY {
        platform::String name;  // host name or address; a relay's URL in the HTTP list
        uint32_t port = 0;
    };

    std::vector<ENTRY> entries;
    uint32_t failOver = 0;      // PSNodeRedundancy / PSHTTPRedundancy
    platform::String text1;     // the HTTP list's user; not read in the node list
    platform::String text2;     // the HTTP list's password; not read in the node list
    uint32_t currentIndex = 0;  // the entry used for the next connect
};

class SERVERSETTINGS {
public:
    static constexpr int32_t kDefaultPanelPort = 6001;
    // The communication type's texts, at their stored positions (0 inherits the root's).
    static constexpr const char16_t* kCommunicationTypeChoices = u"DEFAULT,TCP,HTTP";

    // Every field at its inherit value: type 0, both time-outs -1, no ping, two node entries
    // with empty names and port 6001, two HTTP entries with empty names and port 0.
    SERVERSETTINGS();

    // Whether the name is one of the block's PS* properties (exact case); false for any other.
    static bool IsServerSettingName(std::u16string_view name);

    // Sets the field the name maps to from element 0 of the value; false, nothing changed, for
    // a name that is not one of the block's. A communication type that is not one of the texts
    // (case ignored) gives 0; numbers outside 32 bits give 0.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value);
    // The field's value: texts as text, the flags as truth values, time-outs and ports as
    // numbers (ports non-negative), the type as its text; false (value untouched) for a name
    // that is not one of the block's.
    bool GetPropertyByName(std::u16string_view name, CNValue& value) const;

    int32_t communicationType = 0;  // PSCommunicationType
    int32_t timeOut = -1;           // PSTimeOut, seconds
    int32_t connectTimeOut = -1;    // PSTimeOutConnect, seconds
    uint32_t ping = 0;              // PSPing
    platform::String settingsText;  // first field of the HTTP connect text; no property sets it
    SERVERLIST nodes;               // PSNode, PSPanelPort, PSNode2, PSPanelPort2
    SERVERLIST httpServers;         // PSHTTPServer, PSHTTPServer2, PSHTTPUser, PSHTTPPwd
};
