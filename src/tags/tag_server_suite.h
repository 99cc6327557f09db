// The tag server suite the browser holds, one per open project: a link, a memory and an alias
// server, with every call routed by the first character of a name ("$" memory, "@" alias, any
// other the panel server's) or by the kind of a tag. Not here: the servers' own rules.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/critical.h"
#include "objects/bind_tag_server.h"
#include "tags/alias_tag_server.h"
#include "tags/link_tag_server.h"
#include "tags/memory_tag_server.h"

class CNPTagServerSuite final : public objects::TagServerInterface, public CQCriticalHandle {
public:
    // A new suite, stopped; null when memory runs out. Ended by Delete.
    static CNPTagServerSuite* Create();

    CNPTagServerSuite();
    // Stops, then the alias, memory and link servers go, each releasing its tags.
    ~CNPTagServerSuite() override;
    CNPTagServerSuite(const CNPTagServerSuite&) = delete;
    CNPTagServerSuite& operator=(const CNPTagServerSuite&) = delete;

    // By the name's first character: "$" memory, "@" alias, anything else (an empty name too)
    // link. That server's answer; null when it refuses the name.
    CNPTag* GetTag(std::u16string_view name, uint32_t linkMode, ServerConnectionPoint* subscriber) override;
    // The next three by the tag's kind; a null tag: nothing, null, true.
    void Unsubscribe(CNPTag* tag, ServerConnectionPoint* subscriber) override;
    CNValue* ReadValue(CNPTag* tag, int32_t readMode, int32_t* status) override;
    bool ReadValueInto(CNPTag* tag, int32_t readMode, int32_t* status, CNValue& value) override;
    bool WriteValue(CNPTag* tag, const CNValue& value) override;
    // Split by kind (input order kept): memory, then link only if that succeeded, then alias
    // only if that succeeded. True when every call made succeeded.
    bool ReadTags(const std::vector<CNPTag*>& tags, int32_t readMode) override;
    bool WriteTags(const std::vector<CNPTag*>& tags, const std::vector<CNValue*>& values) override;
    // The link server's.
    bool RefreshTags(int32_t readMode) override;
    // Only while started: memory, link, then alias server, on the calling (user-interface) thread.
    void DispatchChanges() override;
    // To the memory, link and alias servers in this order.
    void SetOptions(const platform::OleDate* referenceTime, uint32_t startTick) override;
    // At once when started; else memory, link and alias servers, then started. True.
    bool Start(uint32_t instance, bool localMode, std::u16string_view nodePrefix, char16_t prefixChar,
               uint32_t pollInterval, const CONNECTSETTINGS* settings) override;
    // The link server's.
    void SetSuspended(bool suspended) override;
    // When started: alias, memory and link servers, then stopped. True.
    bool Stop() override;
    // Destroys a suite made by Create.
    void Delete() override;
    void SetAliasTag(std::u16string_view aliasName, std::u16string_view targetName) override;
    platform::String GetAliasTag(std::u16string_view aliasName) override;
    // The link server's last failure.
    platform::String GetLastError() override;

    bool IsStarted() const { return m_started != 0; }
    CNPTagServerLink& GetLinkServer() { return m_link; }
    CNPTagServerMemory& GetMemoryServer() { return m_memory; }
    CNPTagServerAlias& GetAliasServer() { return m_alias; }
    // The member server of a tag kind; null for any other kind.
    CNPTagServerBase* ServerOfKind(uint32_t kind);

private:
    CNPTagServerBase* ServerOf(CNPTag* tag);

    int32_t m_started = 0;
    // Declared in this order, so destroyed alias first: its tags let go of their targets while
    // the other two servers still live.
    CNPTagServerLink m_link;
    CNPTagServerMemory m_memory;
    CNPTagServerAlias m_alias;
};
