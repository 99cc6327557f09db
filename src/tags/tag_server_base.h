// The common base of the memory, link and alias tag servers: the table of tags by key, each
// entry holding the server's one reference, and the release of unused tags.
// Not here: name rules, values or dispatch (each server has its own).
#pragma once

#include <map>

#include "objects/tag_subscriber.h"
#include "platform/string.h"

class CNPTag;
class CNPTagServerSuite;

class CNPTagServerBase : public CNPTagServer {
public:
    using ServerConnectionPoint = CNPTagServer::ServerConnectionPoint;

    CNPTagServerBase(const CNPTagServerBase&) = delete;
    CNPTagServerBase& operator=(const CNPTagServerBase&) = delete;

    // When some tag became unused: releases and erases every tag that answers IsUnused.
    virtual void ReleaseUnusedTags();
    // Queues the subscriber for the tag's current value at the next dispatch; nothing here.
    virtual void Subscribe(CNPTag* tag, ServerConnectionPoint* subscriber) { (void)tag, (void)subscriber; }

    // Releases the server's reference of every tag and empties the table.
    void ReleaseAllTags();

    // The suite that embeds the server; null for a server on its own.
    CNPTagServerSuite* GetParent() const { return m_parent; }
    void SetParent(CNPTagServerSuite* parent) { m_parent = parent; }

    // The tag under that key; null when the table has none.
    CNPTag* FindTag(std::u16string_view key) const;
    size_t GetTagCount() const { return m_tags.size(); }

protected:
    CNPTagServerBase() = default;
    ~CNPTagServerBase() override;

    // Key (case-sensitive, ordinal order) to tag; each entry holds one reference.
    std::map<platform::String, CNPTag*> m_tags;
    int32_t m_unusedPending = 0;

private:
    CNPTagServerSuite* m_parent = nullptr;
};
