// The tag server interface as every layer sees it: the subscriber interface a tag calls back,
// the owner's login-state interface, and the server operations with the answers a server gives
// that does not override them. The tag servers and the suite (a higher folder) implement it.
// Not here: the tags themselves, the servers or the dispatch.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "platform/string.h"

class CNPTag;
struct CONNECTSETTINGS;

namespace platform {
class OleDate;
}

class CNPTagServer {
public:
    // The subscriber of a tag: told of each new value while it wants values.
    class ServerConnectionPoint {
    public:
        virtual ~ServerConnectionPoint() = default;
        // A subscribed tag delivered a value, lent for the call only (copy it to keep it);
        // nothing happens here.
        virtual void OnTagValueChanged(CNPTag* tag, std::u16string_view tagName, const CNValue& value, bool changed) {
            (void)tag, (void)tagName, (void)value, (void)changed;
        }
        // Asked before each delivery; false here.
        virtual bool WantsValue() { return false; }
    };

    // What the owner tells the servers: its login state.
    class ConnectionPoint {
    public:
        virtual ~ConnectionPoint() = default;
        // 0 not logged in, 1 logged in but not fully connected, 2 logged in and connected; 0 here.
        virtual int32_t GetLoginState() { return 0; }
    };

    // The tag of that name, created when new, with the subscriber added; null when the tag
    // cannot be made (null here). The link mode (1 read, 0 only written) goes to the server.
    virtual CNPTag* GetTag(std::u16string_view name, uint32_t linkMode, ServerConnectionPoint* subscriber) {
        (void)name, (void)linkMode, (void)subscriber;
        return nullptr;
    }
    // Removes one subscription of the subscriber; nothing for one that is not subscribed.
    virtual void Unsubscribe(CNPTag* tag, ServerConnectionPoint* subscriber) { (void)tag, (void)subscriber; }
    // The tag's value with a reference for the caller; read mode 0 reads nothing from the server
    // (status 1), others send a read request first (status: its success). Null here.
    virtual CNValue* ReadValue(CNPTag* tag, int32_t readMode, int32_t* status) {
        (void)tag, (void)readMode, (void)status;
        return nullptr;
    }
    // As ReadValue, but into the caller's value, which is empty on entry: no heap value per read.
    // False (value left empty) where ReadValue answers null. Here through ReadValue.
    virtual bool ReadValueInto(CNPTag* tag, int32_t readMode, int32_t* status, CNValue& value) {
        CNValue* read = ReadValue(tag, readMode, status);
        if (!read) return false;
        value = *read;
        read->Release();
        return true;
    }
    // True when the value was written (the tag keeps a copy); true here.
    virtual bool WriteValue(CNPTag* tag, const CNValue& value) {
        (void)tag, (void)value;
        return true;
    }
    // True when one read request for all the tags succeeded; true here.
    virtual bool ReadTags(const std::vector<CNPTag*>& tags, int32_t readMode) {
        (void)tags, (void)readMode;
        return true;
    }
    // True when one write request for all of them (values in the tags' order) succeeded; true here.
    virtual bool WriteTags(const std::vector<CNPTag*>& tags, const std::vector<CNValue*>& values) {
        (void)tags, (void)values;
        return true;
    }
    // True when every tag in use was read again from the server; true here.
    virtual bool RefreshTags(int32_t readMode) {
        (void)readMode;
        return true;
    }
    // Hands the values that changed since the last call to their subscribers, on the calling
    // (user-interface) thread; nothing here.
    virtual void DispatchChanges() {}
    // The local time of the project opening (whole seconds) and the millisecond tick of the same
    // moment; a null time keeps the previous one. Nothing here.
    virtual void SetOptions(const platform::OleDate* referenceTime, uint32_t startTick) {
        (void)referenceTime, (void)startTick;
    }
    // Starts serving; the settings stay the caller's and must outlive the server. True here.
    virtual bool Start(uint32_t instance, bool localMode, std::u16string_view nodePrefix, char16_t prefixChar,
                       uint32_t pollInterval, const CONNECTSETTINGS* settings) {
        (void)instance, (void)localMode, (void)nodePrefix, (void)prefixChar, (void)pollInterval, (void)settings;
        return true;
    }
    // Suspends or resumes the traffic with the panel server; nothing here.
    virtual void SetSuspended(bool suspended) { (void)suspended; }
    // Stops serving and releases the server's tags; true here.
    virtual bool Stop() { return true; }
    // Destroys a server that was made to be deleted this way; nothing here.
    virtual void Delete() {}
    // Points the alias name at the target tag name; nothing here.
    virtual void SetAliasTag(std::u16string_view aliasName, std::u16string_view targetName) {
        (void)aliasName, (void)targetName;
    }
    // The target name of the alias; empty for an unknown alias (and here).
    virtual platform::String GetAliasTag(std::u16string_view aliasName) {
        (void)aliasName;
        return {};
    }
    // The text of the last failure; empty when none (and here).
    virtual platform::String GetLastError() { return {}; }

    // The owner's interface; null until set.
    void SetConnectionPoint(ConnectionPoint* connectionPoint) { m_connectionPoint = connectionPoint; }
    ConnectionPoint* GetConnectionPoint() const { return m_connectionPoint; }

protected:
    CNPTagServer() = default;
    virtual ~CNPTagServer() = default;

private:
    ConnectionPoint* m_connectionPoint = nullptr;
};
