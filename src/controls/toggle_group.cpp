// CNPToggleGroup: resolving the members by name, applying a group value, the group step of a
// member that turns on, the group properties, and the registry of live links that every link
// consults before it touches another one.
// Not here: the buttons that embed a link (toggle_button.cpp, radio_button.cpp).
#include "controls/toggle_group.h"

#include <string>
#include <unordered_map>

#include "base/ref_count.h"
#include "core/value.h"
#include "objects/panel_object.h"
#include "objects/property_name_index.h"
#include "util/global.h"

namespace {

constexpr std::u16string_view kSwitchValue = u"SwitchValue";
constexpr std::u16string_view kGroupValue = u"GroupValue";

enum GroupName { kGroupObjectName, kGroupValueName, kGroupThisValueName, kGroupPropertyName, kGroupNameCount };
constexpr auto kGroupNames = objects::MakeNameIndex<GroupName>({{kGroupObjectName, u"GroupObject"},
                                                                {kGroupValueName, u"GroupValue"},
                                                                {kGroupThisValueName, u"GroupThisValue"},
                                                                {kGroupPropertyName, u"GroupProperty"}});
static_assert(kGroupNames.size() == kGroupNameCount);

// The live links by address, with the serial each got at construction. User-interface thread
// only, as every object; never freed, so that links destroyed at exit still find it.
std::unordered_map<uintptr_t, uint64_t>& LiveLinks() {
    static auto* links = new std::unordered_map<uintptr_t, uint64_t>();
    return *links;
}

uint64_t NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

uintptr_t AddressOf(const CNPToggleGroup* group) { return reinterpret_cast<uintptr_t>(group); }

// "0x" allowed in front; then 1 to 16 hexadecimal digits and nothing else. False otherwise.
bool ParseHandle(std::u16string_view text, uintptr_t& out) {
    if (text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) text.remove_prefix(2);
    if (text.empty() || text.size() > sizeof(uintptr_t) * 2) return false;
    uintptr_t value = 0;
    for (char16_t c : text) {
        int digit = -1;
        if (c >= u'0' && c <= u'9') digit = c - u'0';
        if (c >= u'a' && c <= u'f') digit = c - u'a' + 10;
        if (c >= u'A' && c <= u'F') digit = c - u'A' + 10;
        if (digit < 0) return false;
        value = (value << 4) | static_cast<uintptr_t>(digit);
    }
    out = value;
    return true;
}

}  // namespace

CNPToggleGroup::CNPToggleGroup(CNPObject* owner) : m_owner(owner), m_serial(NextSerial()) {
    LiveLinks()[AddressOf(this)] = m_serial;
}

CNPToggleGroup::~CNPToggleGroup() { LiveLinks().erase(AddressOf(this)); }

const CNPToggleGroup& CNPToggleGroup::Default() {
    static const CNPToggleGroup defaults(nullptr);
    return defaults;
}

bool CNPToggleGroup::IsLive(const CNPToggleGroup* group, uint64_t serial) {
    if (group == nullptr) return false;
    const auto found = LiveLinks().find(AddressOf(group));
    return found != LiveLinks().end() && found->second == serial;
}

CNPToggleGroup* CNPToggleGroup::LeaderGroup() const { return IsLive(m_leader, m_leaderSerial) ? m_leader : nullptr; }

CNPObject* CNPToggleGroup::GetLeader() const {
    const CNPToggleGroup* leader = LeaderGroup();
    return leader ? leader->m_owner : nullptr;
}

std::vector<CNPObject*> CNPToggleGroup::GetMembers() const {
    std::vector<CNPObject*> members;
    for (const MEMBER& member : m_members) {
        if (IsLive(member.group, member.serial)) members.push_back(member.group->m_owner);
    }
    return members;
}

platform::String CNPToggleGroup::GetHandle() const {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string text(sizeof(uintptr_t) * 2, u'0');
    uintptr_t value = AddressOf(this);
    for (size_t i = text.size(); i-- > 0; value >>= 4) text[i] = kDigits[value & 0xF];
    return platform::String(text);
}

CNPToggleGroup* CNPToggleGroup::FromHandle(std::u16string_view handle, const CNPObject* owner) {
    uintptr_t address = 0;
    if (owner == nullptr || !ParseHandle(handle, address)) return nullptr;
    // Only an address the registry holds is turned back into a link: a handle is script-visible
    // text, and a custom property of the same name may hold anything.
    if (LiveLinks().find(address) == LiveLinks().end()) return nullptr;
    auto* group = reinterpret_cast<CNPToggleGroup*>(address);
    return group->m_owner == owner ? group : nullptr;
}

// ---- The group.

void CNPToggleGroup::Resolve(CNPObject* owner) {
    m_members.clear();
    if (owner == nullptr || groupObject.IsEmpty()) return;
    std::u16string cleaned;
    for (char16_t c : groupObject.view()) {
        if (c != u'\r' && c != u'\n' && c != u' ') cleaned.push_back(c);
    }
    std::vector<platform::String> names;
    CQGlobal::SplitStringEx(cleaned, u",", names, {true, true});
    if (names.empty()) return;
    CNObject* parent = owner->GetParent();
    for (const platform::String& name : names) {
        CNPObject* member = parent ? CNPObject::FromObject(parent->FindChild(name.view())) : nullptr;
        if (member == nullptr || member == owner) continue;
        CNValue handle;
        if (!member->GetProperty(u"GroupProperty", handle)) continue;
        CNPToggleGroup* link = FromHandle(handle.GetText(0).view(), member);
        if (link == nullptr) continue;
        link->m_leader = this;
        link->m_leaderSerial = m_serial;
        m_members.push_back(MEMBER{member, link, link->m_serial});
    }
    m_members.push_back(MEMBER{owner, this, m_serial});
    m_leader = this;
    m_leaderSerial = m_serial;
}

void CNPToggleGroup::SetGroupValue(CNPObject* caller, double v) {
    if (caller == nullptr || GetLeader() != caller || v == groupValue) return;
    base::ScopedRef keepCaller(caller);
    // A copy: the members' handlers may run anything, a new resolve included.
    const std::vector<MEMBER> members = m_members;
    for (const MEMBER& member : members) {
        if (!IsLive(member.group, member.serial)) continue;
        CNPObject* object = member.group->m_owner;
        const bool on = v == member.group->groupThisValue;
        base::ScopedRef keep(object);
        // Without a leader for the update, the member's own step cannot write the group again.
        CNPToggleGroup* leader = m_leader;
        const uint64_t leaderSerial = m_leaderSerial;
        m_leader = nullptr;
        object->SetProperty(kSwitchValue, CNValue(on));
        m_leader = leader;
        m_leaderSerial = leaderSerial;
    }
    groupValue = v;
}

void CNPToggleGroup::OnSwitchValueSet(CNPObject* owner, int32_t value) {
    if (value == 0 || owner == nullptr) return;
    const double mine = groupThisValue;
    CNValue argument(mine);
    if (CNPObject* leader = GetLeader()) {
        base::ScopedRef keep(leader);
        leader->SetProperty(kGroupValue, CNValue(mine));
        leader->CallEvent(kGroupValueChanged, {&argument});
    } else {
        owner->CallEvent(kGroupValueChanged, {&argument});
    }
}

// ---- Properties.

bool CNPToggleGroup::SetGroupProperty(CNPObject* owner, std::u16string_view name, const CNValue& value) {
    switch (kGroupNames.Find(name)) {
        case kGroupObjectName:
            groupObject = value.GetText(0);
            return true;
        case kGroupValueName:
            SetGroupValue(owner, value.GetNumber(0));
            return true;
        case kGroupThisValueName:
            groupThisValue = value.GetNumber(0);
            return true;
        default:
            return false;
    }
}

bool CNPToggleGroup::GetGroupProperty(int32_t mode, std::u16string_view name, CNValue& value) const {
    const CNPToggleGroup& g = mode == CNPObject::kPropertyCurrent ? *this : Default();
    switch (kGroupNames.Find(name)) {
        case kGroupObjectName:
            value.SetString(g.groupObject.view());
            return true;
        case kGroupValueName:
            value.SetNumber(g.groupValue);
            return true;
        case kGroupThisValueName:
            value.SetNumber(g.groupThisValue);
            return true;
        case kGroupPropertyName:
            value.SetString(g.GetHandle().view());
            return true;
        default:
            return false;
    }
}
