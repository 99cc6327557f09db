// The tag server suite as panel objects see it: for now only the subscriber interface that every
// object embeds for the tags its script adds. The tag servers (a higher folder) call it.
// Not here: the servers, tags or binds.
#pragma once

#include <string_view>

#include "core/value.h"

class CNPTag;

class CNPTagServer {
public:
    // The subscriber of a tag: told of each new value while it wants values.
    class ServerConnectionPoint {
    public:
        virtual ~ServerConnectionPoint() = default;
        // A subscribed tag delivered a value; nothing happens here.
        virtual void OnTagValueChanged(CNPTag* tag, std::u16string_view tagName, const CNValue& value, bool changed) {
            (void)tag, (void)tagName, (void)value, (void)changed;
        }
        // Asked before each delivery; false here.
        virtual bool WantsValue() { return false; }
    };

protected:
    ~CNPTagServer() = default;
};
