// Tags: named, shared, reference-counted holders of one current value, with their two subscriber
// lists and the one notification routine every server uses; the memory, link and alias kinds.
// Not here: creating, routing or releasing tags (the servers and the suite do that).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/critical.h"
#include "base/fetch_line.h"
#include "base/ref_count.h"
#include "base/small_pointer_list.h"
#include "core/value.h"
#include "objects/tag_subscriber.h"
#include "platform/string.h"

class CNPTag : public CQRefCnt {
public:
    using ServerConnectionPoint = CNPTagServer::ServerConnectionPoint;

    // The kind numbers the suite routes by.
    static constexpr uint32_t kKindMemory = 0;
    static constexpr uint32_t kKindLink = 1;
    static constexpr uint32_t kKindAlias = 2;

    CNPTag(const CNPTag&) = delete;
    CNPTag& operator=(const CNPTag&) = delete;

    void Destroy() override { delete this; }

    virtual uint32_t GetKind() const = 0;
    // Sets the unused flag (the last subscriber left).
    virtual void MarkUnused() { m_unused = 1; }
    // True when the server may release the tag.
    virtual bool IsUnused() { return m_unused != 0; }

    // Appends a subscription (duplicates allowed) and adds one reference.
    void AddSubscriber(ServerConnectionPoint* subscriber);
    // Removes the first subscription of the subscriber and every waiting entry of it; releases
    // one reference only when a subscription went (the tag may be destroyed then). Nothing for
    // a subscriber that is not subscribed, besides leaving the waiting list.
    void RemoveSubscriber(ServerConnectionPoint* subscriber);
    // True when the subscriber list holds exactly one entry and it is this subscriber.
    bool IsOnlySubscriber(const ServerConnectionPoint* subscriber) const;
    // Queues the subscriber for the current value at the next delivery (no reference added).
    void AddWaitingSubscriber(ServerConnectionPoint* subscriber) {
        m_waiting.push_back(subscriber);
        m_hasWaiting = 1;
    }
    bool HasWaitingSubscribers() const { return m_hasWaiting != 0; }
    size_t GetSubscriberCount() const { return m_subscribers.size(); }
    // Asks for the subscriber list in the cache ahead of a delivery; a short one is the tag's own.
    void PrefetchSubscribers() const {
        if (m_subscribers.OnHeap()) base::FetchLine(m_subscribers.data());
    }
    // Asks for the first subscriber's first 32 bytes in the cache, once its list is there: its
    // table and, for a bind parser, the fields its notice writes.
    void PrefetchFirstSubscriber() const {
        if (m_subscribers.empty()) return;
        const char* start = reinterpret_cast<const char*>(m_subscribers.front());
        base::FetchLine(start);
        base::FetchLine(start + 16);
    }

    // Delivers the value to every subscriber (changed) or to the waiting ones (not changed) that
    // want values, reporting `reported` and `name`; empties the waiting list in both cases.
    // Subscribers may subscribe and unsubscribe from inside their callback.
    void NotifySubscribers(CNPTag* reported, std::u16string_view name, const CNValue& value, bool changed);

    // The key in the server's table.
    const platform::String& GetName() const { return m_name; }
    // The changed flag: the value changed since the last delivery. User-interface thread only
    // for memory and alias tags; link tags go through their locked operations.
    bool IsChanged() const { return m_changed != 0; }
    void SetChanged(bool changed) { m_changed = changed ? 1 : 0; }
    // Clears the unused flag (a later request revived the tag).
    void ClearUnused() { m_unused = 0; }

protected:
    explicit CNPTag(std::u16string_view name) : m_name(name) {}
    ~CNPTag() override = default;

private:
    // Empties the waiting list; its line is not written when it is empty already.
    void ClearWaiting() {
        if (m_hasWaiting == 0) return;
        m_waiting.clear();
        m_hasWaiting = 0;
    }

    // What a delivery of a stored value reads comes first, on one line with the table and the
    // count of references: the removals, the subscriptions with the first two inside, the flags,
    // a memory tag's area and the name's text and length. The waiting entries, rare, follow.
    // Counts the subscriptions removed, so that a delivery whose copy saw none need not look its
    // targets up again. First: it fills the room the count of references leaves.
    uint32_t m_removals = 0;
    base::SmallPointerList<ServerConnectionPoint, 2> m_subscribers;  // subscription order, duplicates allowed

protected:
    uint8_t m_changed = 0;
    uint8_t m_unused = 0;

private:
    uint8_t m_hasWaiting = 0;  // the waiting list is not empty

protected:
    // A memory tag's area, here in the room the flags leave, so that a dispatch of a stored value
    // finds it without the memory tag's own lines; 0 for other kinds.
    uint32_t m_areaIndex = 0;

private:
    platform::String m_name;
    base::SmallPointerList<ServerConnectionPoint, 1> m_waiting;  // to receive the current value next time
};

// A tag of the memory server: an area slot, a simulation period, or a value of its own. On three
// cache lines of its own: what a delivery reads, what only some dispatches read, what a read reads.
class alignas(64) CNPMemoryTag final : public CNPTag {
public:
    // Changed flag set: the first dispatch delivers the value to every subscriber.
    CNPMemoryTag(std::u16string_view name, uint32_t areaIndex, uint32_t number) : CNPTag(name), m_number(number) {
        m_areaIndex = areaIndex;
        m_changed = 1;
    }

    uint32_t GetKind() const override { return kKindMemory; }

    uint32_t GetAreaIndex() const { return m_areaIndex; }
    // The slot within the area, or the period in milliseconds of a simulation function.
    uint32_t GetNumber() const { return m_number; }
    // The change detector's last number; -1.0 at first.
    double GetLastNumber() const { return m_lastNumber; }
    void SetLastNumber(double number) { m_lastNumber = number; }
    // A wave's number as last computed and the milliseconds since the start it was computed
    // for: a wave depends on nothing else, so every read within the same millisecond (the binds
    // of one tick reading one tag) gives it without computing it again. In the change
    // detector's place, which waves do not have: they are delivered at every dispatch.
    bool FindWaveNumber(uint32_t elapsed, double& number) const {
        if (!m_waveKnown || m_waveElapsed != elapsed) return false;
        number = m_lastNumber;
        return true;
    }
    void KeepWaveNumber(uint32_t elapsed, double number) {
        m_waveElapsed = elapsed;
        m_lastNumber = number;
        m_waveKnown = true;
    }
    // The tag's own value (the one-value-per-tag area only); never handed out.
    CNValue& OwnValue() { return m_ownValue; }
    // The place in key order the server's due queue last gave it; any number may be stale.
    uint32_t GetRank() const { return m_rank; }
    void SetRank(uint32_t rank) { m_rank = rank; }
    // Asks for the lines a visit of a stored value reads in the cache ahead of it: the first and
    // the last (the middle one only computed areas and waiting entries need).
    void PrefetchLines() const {
        const char* start = reinterpret_cast<const char*>(this);
        base::FetchLine(start);
        base::FetchLine(start + 2 * 64);
    }

private:
    // Read by some dispatches only (the rank at a count, the number for computed areas), on the
    // middle line with the waiting entries, so that the last line holds all of a read.
    uint32_t m_rank = UINT32_MAX;
    uint32_t m_waveElapsed = 0;  // what the kept wave number was computed for
    double m_lastNumber = -1.0;
    // What a read looks at besides the area, on one line: the value's fields past its own count
    // of references, then the slot.
    CNValue m_ownValue;  // empty, quality uncertain, until written
    uint32_t m_number;
    bool m_waveKnown = false;  // a wave number is kept
};
static_assert(sizeof(CNPMemoryTag) == 192, "a memory tag's fields were laid out for three cache lines");

// A tag of the panel server. Its value, changed and unused flags and requested mode are also
// written by the link server's poll thread, so they change only under the tag's lock.
class CNPLinkTag final : public CNPTag, public CQCriticalHandle {
public:
    // Starts linkable, not linked, with a new empty value (quality uncertain) and changed flag 0.
    CNPLinkTag(std::u16string_view key, std::u16string_view displayName, uint32_t requestedMode);
    ~CNPLinkTag() override;

    uint32_t GetKind() const override { return kKindLink; }
    // Unused flag set, changed flag cleared, requested mode 0.
    void MarkUnused() override;
    // True only when unused and no longer linked at the panel server.
    bool IsUnused() override;

    // Keeps the new value (one reference added) in place of the stored one; sets the changed
    // flag when elements or quality differ (timestamps alone do not count). Null does nothing.
    void SetValue(CNValue* value);
    // Replaces the stored value by a copy with that quality when the quality differs.
    void SetQuality(uint8_t quality);
    // Quality 0 (bad), unless the stored value has quality 2.
    void SetBad();
    // The stored value with one reference for the caller; never null.
    CNValue* GetValue();
    // Replaces the stored value by a new empty value.
    void ClearValue();
    // The value to deliver now with one reference for the caller, and its changed flag, which
    // is cleared; null (nothing changed) unless changed or waited for, in use, read, linkable
    // and holding at least one element.
    CNValue* TakeChangedValue(bool* changed);
    // True when it changed something: a read mode on a write-only tag, or a used-again tag.
    bool Revive(uint32_t requestedMode);
    // Sets the changed flag under the lock.
    void MarkChanged();

    const platform::String& GetDisplayName() const { return m_displayName; }
    uint32_t GetRequestedMode();

    // Link state, kept by the link server (under its tag-map lock where the poll thread reads).
    // The two flags are also read without that lock by the user-interface thread while the poll
    // thread drops a failed link, hence atomic.
    bool IsLinkable() const { return m_linkable.load(std::memory_order_acquire); }
    void SetLinkable(bool linkable) { m_linkable.store(linkable, std::memory_order_release); }
    bool IsLinked() const { return m_linked.load(std::memory_order_acquire); }
    void SetLinked(bool linked) { m_linked.store(linked, std::memory_order_release); }
    uint32_t GetServerMode() const { return m_serverMode; }
    void SetServerMode(uint32_t mode) { m_serverMode = mode; }
    uint64_t GetServerHandle() const { return m_serverHandle; }
    void SetServerHandle(uint64_t handle) { m_serverHandle = handle; }

private:
    std::atomic<bool> m_linkable = true;
    std::atomic<bool> m_linked = false;
    uint32_t m_requestedMode;
    uint32_t m_serverMode = 0;
    uint64_t m_serverHandle = 0;
    platform::String m_displayName;
    CNValue* m_value;  // one reference held; replaced, never changed in place
};

// A tag of the alias server: stands for a memory or link tag, its target, and passes the
// target's values on to its own subscribers under its own name.
class CNPAliasTag final : public CNPTag, public CNPTagServer::ServerConnectionPoint {
public:
    CNPAliasTag(std::u16string_view name, uint32_t mode) : CNPTag(name), m_mode(mode) {}

    uint32_t GetKind() const override { return kKindAlias; }

    // Always true: an alias passes every delivery on.
    bool WantsValue() override { return true; }
    // Ignored while unused; else passes the value to its own subscribers, changed when the
    // target's delivery was or when the alias just began to follow (that flag is cleared).
    void OnTagValueChanged(CNPTag* tag, std::u16string_view tagName, const CNValue& value, bool changed) override;

    // The mode it follows its target with.
    uint32_t GetMode() const { return m_mode; }
    void SetMode(uint32_t mode) { m_mode = mode; }
    // The target; null while it follows nothing.
    CNPTag* GetTarget() const { return m_target; }
    void SetTarget(CNPTag* target) { m_target = target; }
    // The target's table key; empty without a target.
    platform::String GetTargetName() const;

private:
    uint32_t m_mode;
    CNPTag* m_target = nullptr;  // not a reference of ours: the subscription holds one
};
