// The alias tag server: the "@" names, each standing for a memory or link tag that scripts
// choose at run time; values of the target reach the alias's subscribers under the alias name.
// Not here: values of its own (it has none) or an alias of an alias.
#pragma once

#include <map>
#include <string_view>

#include "platform/string.h"
#include "tags/tag_server_base.h"

class CNPAliasTag;

class CNPTagServerAlias final : public CNPTagServerBase {
public:
    CNPTagServerAlias() = default;
    ~CNPTagServerAlias() override;

    // The alias tag of that name, following the target the alias table names; never null.
    CNPTag* GetTag(std::u16string_view name, uint32_t linkMode, ServerConnectionPoint* subscriber) override;
    void Unsubscribe(CNPTag* tag, ServerConnectionPoint* subscriber) override;
    // The target's value through the suite; one empty string (quality 2) without a target.
    // Status 1.
    CNValue* ReadValue(CNPTag* tag, int32_t readMode, int32_t* status) override;
    bool ReadValueInto(CNPTag* tag, int32_t readMode, int32_t* status, CNValue& value) override;
    // The target's write through the suite; true without a target.
    bool WriteValue(CNPTag* tag, const CNValue& value) override;
    // The targets' reads: memory targets first, link targets only when those succeeded.
    bool ReadTags(const std::vector<CNPTag*>& tags, int32_t readMode) override;
    bool WriteTags(const std::vector<CNPTag*>& tags, const std::vector<CNValue*>& values) override;
    // Only releases unused alias tags; values come through the targets' dispatch.
    void DispatchChanges() override;
    // Every alias stops following; every tag released; the alias table stays. True.
    bool Stop() override;
    using CNPTagServerBase::Start;
    // Nothing to start; true.
    virtual bool Start(bool localMode, std::u16string_view nodePrefix, char16_t prefixChar, uint32_t pollInterval,
                       const CONNECTSETTINGS* settings);
    // An empty alias name does nothing; else the table entry is set and a live alias of that
    // name follows the new target.
    void SetAliasTag(std::u16string_view aliasName, std::u16string_view targetName) override;
    // The target name; empty for an alias the table does not hold.
    platform::String GetAliasTag(std::u16string_view aliasName) override;

    void ReleaseUnusedTags() override;
    // With a target: queues the subscriber on the alias and asks the target for its value.
    void Subscribe(CNPTag* tag, ServerConnectionPoint* subscriber) override;

    // Follows the named target unless it is the current one (letters compared without case).
    void ChangeTarget(CNPAliasTag* tag, std::u16string_view targetName);
    // Subscribes to the target through the suite; an empty name, an "@" name or one the suite
    // refuses leaves the alias without a target.
    void FollowTarget(CNPAliasTag* tag, std::u16string_view targetName);
    // Unsubscribes from the target and forgets it.
    void UnfollowTarget(CNPAliasTag* tag);

private:
    void UnfollowAll();

    std::map<platform::String, platform::String> m_aliases;  // alias name to target name
};
