// The tag server suite: routing by name and by tag kind, the batch splits, and the order in
// which the member servers start, dispatch and stop. Not here: any server's own rules.
#include "tags/tag_server_suite.h"

#include <algorithm>
#include <new>

#include "tags/tag.h"

CNPTagServerSuite* CNPTagServerSuite::Create() { return new (std::nothrow) CNPTagServerSuite(); }

CNPTagServerSuite::CNPTagServerSuite() {
    m_link.SetParent(this);
    m_memory.SetParent(this);
    m_alias.SetParent(this);
}

CNPTagServerSuite::~CNPTagServerSuite() { Stop(); }

void CNPTagServerSuite::Delete() { delete this; }

CNPTagServerBase* CNPTagServerSuite::ServerOfKind(uint32_t kind) {
    switch (kind) {
        case CNPTag::kKindMemory:
            return &m_memory;
        case CNPTag::kKindLink:
            return &m_link;
        case CNPTag::kKindAlias:
            return &m_alias;
        default:
            return nullptr;
    }
}

CNPTagServerBase* CNPTagServerSuite::ServerOf(CNPTag* tag) { return tag ? ServerOfKind(tag->GetKind()) : nullptr; }

CNPTag* CNPTagServerSuite::GetTag(std::u16string_view name, uint32_t linkMode, ServerConnectionPoint* subscriber) {
    if (!name.empty() && name.front() == u'$') return m_memory.GetTag(name, linkMode, subscriber);
    if (!name.empty() && name.front() == u'@') return m_alias.GetTag(name, linkMode, subscriber);
    return m_link.GetTag(name, linkMode, subscriber);
}

void CNPTagServerSuite::Unsubscribe(CNPTag* tag, ServerConnectionPoint* subscriber) {
    if (CNPTagServerBase* server = ServerOf(tag)) server->Unsubscribe(tag, subscriber);
}

CNValue* CNPTagServerSuite::ReadValue(CNPTag* tag, int32_t readMode, int32_t* status) {
    CNPTagServerBase* server = ServerOf(tag);
    return server ? server->ReadValue(tag, readMode, status) : nullptr;
}

bool CNPTagServerSuite::ReadValueInto(CNPTag* tag, int32_t readMode, int32_t* status, CNValue& value) {
    if (!tag) return false;
    // Each member by its own class: every bound read comes this way.
    switch (tag->GetKind()) {
        case CNPTag::kKindMemory:
            return m_memory.ReadValueInto(tag, readMode, status, value);
        case CNPTag::kKindLink:
            return m_link.ReadValueInto(tag, readMode, status, value);
        case CNPTag::kKindAlias:
            return m_alias.ReadValueInto(tag, readMode, status, value);
        default:
            return false;
    }
}

bool CNPTagServerSuite::WriteValue(CNPTag* tag, const CNValue& value) {
    CNPTagServerBase* server = ServerOf(tag);
    return server ? server->WriteValue(tag, value) : true;
}

bool CNPTagServerSuite::ReadTags(const std::vector<CNPTag*>& tags, int32_t readMode) {
    std::vector<CNPTag*> memory, link, alias;
    for (CNPTag* tag : tags) {
        if (!tag) continue;
        switch (tag->GetKind()) {
            case CNPTag::kKindMemory:
                memory.push_back(tag);
                break;
            case CNPTag::kKindLink:
                link.push_back(tag);
                break;
            case CNPTag::kKindAlias:
                alias.push_back(tag);
                break;
            default:
                break;
        }
    }
    return m_memory.ReadTags(memory, readMode) && m_link.ReadTags(link, readMode) && m_alias.ReadTags(alias, readMode);
}

bool CNPTagServerSuite::WriteTags(const std::vector<CNPTag*>& tags, const std::vector<CNValue*>& values) {
    struct Part {
        std::vector<CNPTag*> tags;
        std::vector<CNValue*> values;
    };
    Part memory, link, alias;
    const size_t count = std::min(tags.size(), values.size());
    for (size_t i = 0; i < count; ++i) {
        if (!tags[i]) continue;
        Part* part = nullptr;
        switch (tags[i]->GetKind()) {
            case CNPTag::kKindMemory:
                part = &memory;
                break;
            case CNPTag::kKindLink:
                part = &link;
                break;
            case CNPTag::kKindAlias:
                part = &alias;
                break;
            default:
                break;
        }
        if (!part) continue;
        part->tags.push_back(tags[i]);
        part->values.push_back(values[i]);
    }
    return m_memory.WriteTags(memory.tags, memory.values) && m_link.WriteTags(link.tags, link.values) &&
           m_alias.WriteTags(alias.tags, alias.values);
}

bool CNPTagServerSuite::RefreshTags(int32_t readMode) { return m_link.RefreshTags(readMode); }

void CNPTagServerSuite::DispatchChanges() {
    if (!m_started) return;
    m_memory.DispatchChanges();
    m_link.DispatchChanges();
    m_alias.DispatchChanges();
}

void CNPTagServerSuite::SetOptions(const platform::OleDate* referenceTime, uint32_t startTick) {
    m_memory.SetOptions(referenceTime, startTick);
    m_link.SetOptions(referenceTime, startTick);
    m_alias.SetOptions(referenceTime, startTick);
}

bool CNPTagServerSuite::Start(uint32_t instance, bool localMode, std::u16string_view nodePrefix, char16_t prefixChar,
                              uint32_t pollInterval, const CONNECTSETTINGS* settings) {
    if (m_started) return true;
    m_memory.Start(localMode, nodePrefix, prefixChar, pollInterval, settings);
    m_link.Start(instance, localMode, nodePrefix, prefixChar, pollInterval, settings);
    m_alias.Start(localMode, nodePrefix, prefixChar, pollInterval, settings);
    m_started = 1;
    return true;
}

void CNPTagServerSuite::SetSuspended(bool suspended) { m_link.SetSuspended(suspended); }

bool CNPTagServerSuite::Stop() {
    if (!m_started) return true;
    m_alias.Stop();
    m_memory.Stop();
    m_link.Stop();
    m_started = 0;
    return true;
}

void CNPTagServerSuite::SetAliasTag(std::u16string_view aliasName, std::u16string_view targetName) {
    m_alias.SetAliasTag(aliasName, targetName);
}

platform::String CNPTagServerSuite::GetAliasTag(std::u16string_view aliasName) {
    return m_alias.GetAliasTag(aliasName);
}

platform::String CNPTagServerSuite::GetLastError() { return m_link.GetLastError(); }
