// Tags: subscriber lists, the notification routine, and the locked value operations of link
// tags and the forwarding of alias tags. Not here: anything that needs a server.
#include "tags/tag.h"

#include <algorithm>
#include <span>

// ---- CNPTag

void CNPTag::AddSubscriber(ServerConnectionPoint* subscriber) {
    m_subscribers.push_back(subscriber);
    AddRef();
}

void CNPTag::RemoveSubscriber(ServerConnectionPoint* subscriber) {
    m_waiting.EraseAll(subscriber);
    m_hasWaiting = m_waiting.empty() ? 0 : 1;
    if (!m_subscribers.EraseFirst(subscriber)) return;
    ++m_removals;
    Release();  // may destroy the tag: nothing after this
}

bool CNPTag::IsOnlySubscriber(const ServerConnectionPoint* subscriber) const {
    return m_subscribers.size() == 1 && m_subscribers.front() == subscriber;
}

void CNPTag::NotifySubscribers(CNPTag* reported, std::u16string_view name, const CNValue& value, bool changed) {
    // A callback may release the last reference to this tag through its server.
    base::ScopedRef hold(this);
    // Work on a copy: callbacks may subscribe and unsubscribe, themselves or others. A tag has
    // few subscribers as a rule: those are copied without an allocation.
    const std::span<ServerConnectionPoint* const> source = changed ? m_subscribers.view() : m_waiting.view();
    if (source.size() == 1) {
        // The usual case, one subscriber: no callback has run yet that could unsubscribe it.
        ServerConnectionPoint* only = source.front();
        const bool subscribed = changed || m_subscribers.Contains(only);
        ClearWaiting();
        if (subscribed && only->WantsValue()) only->OnTagValueChanged(reported, name, value, changed);
        return;
    }
    constexpr size_t kFew = 4;
    ServerConnectionPoint* few[kFew];
    std::vector<ServerConnectionPoint*> many;
    std::span<ServerConnectionPoint* const> targets;
    if (source.empty()) {
        ClearWaiting();
        return;
    }
    if (source.size() <= kFew) {
        // Slot by slot: a library copy costs more than the few pointers it moves.
        const size_t count = source.size();
        few[0] = source[0];
        few[1] = count > 1 ? source[1] : nullptr;
        few[2] = count > 2 ? source[2] : nullptr;
        few[3] = count > 3 ? source[3] : nullptr;
        targets = std::span<ServerConnectionPoint* const>(few, count);
    } else {
        many.assign(source.begin(), source.end());
        targets = many;
    }
    ClearWaiting();
    // Changed values go to the copy of the subscriptions: while none was removed, each of them
    // is still subscribed. A waiting entry may have no subscription at all.
    const uint32_t removals = m_removals;
    for (ServerConnectionPoint* subscriber : targets) {
        // One that an earlier callback unsubscribed may already be gone.
        if ((!changed || m_removals != removals) && !m_subscribers.Contains(subscriber)) continue;
        if (subscriber->WantsValue()) subscriber->OnTagValueChanged(reported, name, value, changed);
    }
}

// ---- CNPLinkTag

CNPLinkTag::CNPLinkTag(std::u16string_view key, std::u16string_view displayName, uint32_t requestedMode)
    : CNPTag(key), m_requestedMode(requestedMode), m_displayName(displayName), m_value(new CNValue()) {}

CNPLinkTag::~CNPLinkTag() { m_value->Release(); }

void CNPLinkTag::MarkUnused() {
    CQCriticalLock lock(*this);
    m_unused = 1;
    m_changed = 0;
    m_requestedMode = 0;
}

bool CNPLinkTag::IsUnused() {
    CQCriticalLock lock(*this);
    return m_unused != 0 && !IsLinked();
}

void CNPLinkTag::SetValue(CNValue* value) {
    if (!value) return;
    CQCriticalLock lock(*this);
    if (!CNValue::Compare(CNValue::kCompareElements | CNValue::kCompareQuality, *m_value, *value)) m_changed = 1;
    // Always taken over, so a new timestamp is kept even when nothing else changed.
    value->AddRef();
    m_value->Release();
    m_value = value;
}

void CNPLinkTag::SetQuality(uint8_t quality) {
    CQCriticalLock lock(*this);
    if (m_value->GetQuality() == quality) return;
    m_changed = 1;
    auto* copy = new CNValue();
    *copy = *m_value;
    copy->SetQuality(quality);
    m_value->Release();
    m_value = copy;
}

void CNPLinkTag::SetBad() {
    CQCriticalLock lock(*this);
    if (m_value->GetQuality() != CNValue::kQualityUncertain) SetQuality(CNValue::kQualityBad);
}

CNValue* CNPLinkTag::GetValue() {
    CQCriticalLock lock(*this);
    m_value->AddRef();
    return m_value;
}

void CNPLinkTag::ClearValue() {
    CQCriticalLock lock(*this);
    m_value->Release();
    m_value = new CNValue();
}

CNValue* CNPLinkTag::TakeChangedValue(bool* changed) {
    CQCriticalLock lock(*this);
    if (!(m_changed != 0 || HasWaitingSubscribers())) return nullptr;
    if (m_unused != 0 || m_requestedMode == 0 || !IsLinkable() || m_value->IsEmpty()) return nullptr;
    if (changed) *changed = m_changed != 0;
    m_changed = 0;
    m_value->AddRef();
    return m_value;
}

bool CNPLinkTag::Revive(uint32_t requestedMode) {
    CQCriticalLock lock(*this);
    bool revived = false;
    if (requestedMode != 0 && m_requestedMode == 0) {
        m_requestedMode = 1;
        revived = true;
    }
    if (m_unused != 0) {
        m_unused = 0;
        revived = true;
    }
    return revived;
}

void CNPLinkTag::MarkChanged() {
    CQCriticalLock lock(*this);
    m_changed = 1;
}

uint32_t CNPLinkTag::GetRequestedMode() {
    CQCriticalLock lock(*this);
    return m_requestedMode;
}

// ---- CNPAliasTag

void CNPAliasTag::OnTagValueChanged(CNPTag*, std::u16string_view, const CNValue& value, bool changed) {
    if (m_unused != 0) return;
    const bool deliverAsChanged = changed || m_changed != 0;
    m_changed = 0;
    NotifySubscribers(this, GetName(), value, deliverAsChanged);
}

platform::String CNPAliasTag::GetTargetName() const { return m_target ? m_target->GetName() : platform::String(); }
