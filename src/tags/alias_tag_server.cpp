// The alias tag server: the alias table, following and unfollowing targets through the suite,
// and the reads and writes passed on to the targets. Not here: delivering values (the targets'
// servers do that; the alias tag passes them on, see tag.cpp).
#include "tags/alias_tag_server.h"

#include <algorithm>

#include "tags/tag.h"
#include "tags/tag_server_suite.h"

CNPTagServerAlias::~CNPTagServerAlias() {
    // The targets' subscriber lists must not keep pointers to alias tags that go now.
    UnfollowAll();
}

void CNPTagServerAlias::UnfollowAll() {
    for (auto& [key, tag] : m_tags) UnfollowTarget(static_cast<CNPAliasTag*>(tag));
}

// ---- Tags

CNPTag* CNPTagServerAlias::GetTag(std::u16string_view name, uint32_t linkMode, ServerConnectionPoint* subscriber) {
    const platform::String key(name);
    if (const auto found = m_tags.find(key); found != m_tags.end()) {
        auto* tag = static_cast<CNPAliasTag*>(found->second);
        // Takes effect the next time the alias follows a target.
        if (linkMode != 0) tag->SetMode(linkMode);
        tag->ClearUnused();
        tag->AddSubscriber(subscriber);
        Subscribe(tag, subscriber);
        return tag;
    }
    auto* tag = new CNPAliasTag(name, linkMode);
    m_tags.emplace(key, tag);
    tag->AddSubscriber(subscriber);
    if (const auto alias = m_aliases.find(key); alias != m_aliases.end()) ChangeTarget(tag, alias->second);
    return tag;
}

void CNPTagServerAlias::Unsubscribe(CNPTag* tag, ServerConnectionPoint* subscriber) {
    if (!tag) return;
    if (tag->IsOnlySubscriber(subscriber)) {
        tag->MarkUnused();
        m_unusedPending = 1;
    }
    tag->RemoveSubscriber(subscriber);
}

void CNPTagServerAlias::Subscribe(CNPTag* tag, ServerConnectionPoint* subscriber) {
    auto* alias = static_cast<CNPAliasTag*>(tag);
    CNPTag* target = alias->GetTarget();
    if (!target) return;
    alias->AddWaitingSubscriber(subscriber);
    // The target's next dispatch delivers its current value to the alias, which passes it on.
    CNPTagServerSuite* suite = GetParent();
    const uint32_t kind = target->GetKind();
    if (suite && (kind == CNPTag::kKindMemory || kind == CNPTag::kKindLink)) {
        suite->ServerOfKind(kind)->Subscribe(target, alias);
    }
}

void CNPTagServerAlias::ReleaseUnusedTags() {
    if (!m_unusedPending) return;
    // Unfollowing changes no alias tag's use, so the base then releases the same tags.
    for (auto& [key, tag] : m_tags) {
        if (tag->IsUnused()) UnfollowTarget(static_cast<CNPAliasTag*>(tag));
    }
    CNPTagServerBase::ReleaseUnusedTags();
}

// ---- Targets

void CNPTagServerAlias::ChangeTarget(CNPAliasTag* tag, std::u16string_view targetName) {
    if (platform::EqualsNoCase(targetName, tag->GetTargetName())) return;
    UnfollowTarget(tag);
    FollowTarget(tag, targetName);
}

void CNPTagServerAlias::FollowTarget(CNPAliasTag* tag, std::u16string_view targetName) {
    CNPTagServerSuite* suite = GetParent();
    if (!suite || targetName.empty() || targetName.front() == u'@') return;
    CNPTag* target = suite->GetTag(targetName, tag->GetMode(), tag);
    if (!target) return;
    tag->SetTarget(target);
    tag->SetChanged(true);
    Subscribe(tag, tag);
}

void CNPTagServerAlias::UnfollowTarget(CNPAliasTag* tag) {
    CNPTag* target = tag->GetTarget();
    if (!target) return;
    tag->SetTarget(nullptr);
    if (CNPTagServerSuite* suite = GetParent()) suite->Unsubscribe(target, tag);
}

void CNPTagServerAlias::SetAliasTag(std::u16string_view aliasName, std::u16string_view targetName) {
    if (aliasName.empty()) return;
    const platform::String key(aliasName);
    m_aliases[key] = platform::String(targetName);
    if (CNPTag* tag = FindTag(key)) ChangeTarget(static_cast<CNPAliasTag*>(tag), targetName);
}

platform::String CNPTagServerAlias::GetAliasTag(std::u16string_view aliasName) {
    const auto found = m_aliases.find(platform::String(aliasName));
    return found == m_aliases.end() ? platform::String() : found->second;
}

// ---- Values

CNValue* CNPTagServerAlias::ReadValue(CNPTag* tag, int32_t readMode, int32_t* status) {
    if (status) *status = 1;
    CNPTag* target = tag ? static_cast<CNPAliasTag*>(tag)->GetTarget() : nullptr;
    CNPTagServerSuite* suite = GetParent();
    if (target && suite) return suite->ReadValue(target, readMode, nullptr);
    auto* value = new CNValue(u"");
    value->SetQuality(CNValue::kQualityUncertain);
    return value;
}

bool CNPTagServerAlias::ReadValueInto(CNPTag* tag, int32_t readMode, int32_t* status, CNValue& value) {
    if (status) *status = 1;
    CNPTag* target = tag ? static_cast<CNPAliasTag*>(tag)->GetTarget() : nullptr;
    CNPTagServerSuite* suite = GetParent();
    if (target && suite) return suite->ReadValueInto(target, readMode, nullptr, value);
    CNValue none(u"");
    none.SetQuality(CNValue::kQualityUncertain);
    value = none;
    return true;
}

bool CNPTagServerAlias::WriteValue(CNPTag* tag, const CNValue& value) {
    CNPTag* target = tag ? static_cast<CNPAliasTag*>(tag)->GetTarget() : nullptr;
    CNPTagServerSuite* suite = GetParent();
    return target && suite ? suite->WriteValue(target, value) : true;
}

bool CNPTagServerAlias::ReadTags(const std::vector<CNPTag*>& tags, int32_t readMode) {
    CNPTagServerSuite* suite = GetParent();
    if (!suite) return true;
    std::vector<CNPTag*> memory, link;
    for (CNPTag* tag : tags) {
        CNPTag* target = tag ? static_cast<CNPAliasTag*>(tag)->GetTarget() : nullptr;
        if (!target) continue;
        if (target->GetKind() == CNPTag::kKindMemory) memory.push_back(target);
        if (target->GetKind() == CNPTag::kKindLink) link.push_back(target);
    }
    return suite->GetMemoryServer().ReadTags(memory, readMode) && suite->GetLinkServer().ReadTags(link, readMode);
}

bool CNPTagServerAlias::WriteTags(const std::vector<CNPTag*>& tags, const std::vector<CNValue*>& values) {
    CNPTagServerSuite* suite = GetParent();
    if (!suite) return true;
    std::vector<CNPTag*> memoryTags, linkTags;
    std::vector<CNValue*> memoryValues, linkValues;
    const size_t count = std::min(tags.size(), values.size());
    for (size_t i = 0; i < count; ++i) {
        CNPTag* target = tags[i] ? static_cast<CNPAliasTag*>(tags[i])->GetTarget() : nullptr;
        if (!target) continue;
        if (target->GetKind() == CNPTag::kKindMemory) {
            memoryTags.push_back(target);
            memoryValues.push_back(values[i]);
        } else if (target->GetKind() == CNPTag::kKindLink) {
            linkTags.push_back(target);
            linkValues.push_back(values[i]);
        }
    }
    return suite->GetMemoryServer().WriteTags(memoryTags, memoryValues) &&
           suite->GetLinkServer().WriteTags(linkTags, linkValues);
}

void CNPTagServerAlias::DispatchChanges() { ReleaseUnusedTags(); }

// ---- Start and stop

bool CNPTagServerAlias::Start(bool, std::u16string_view, char16_t, uint32_t, const CONNECTSETTINGS*) { return true; }

bool CNPTagServerAlias::Stop() {
    UnfollowAll();
    ReleaseAllTags();
    return true;
}
