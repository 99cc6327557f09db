// CNPToggleGroup: the group link that toggle and radio buttons embed, so that the members of a
// group act as one choice ("GroupObject", "GroupThisValue", "GroupValue", the hidden
// "GroupProperty" handle), with the group's resolving, applying a group value and the step that
// runs when a member turns on. Not here: the buttons' own properties, input or drawing.
// Links reach other records only after checking that they are still alive, since a script may
// delete a member (or the leader) while the others run.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/object.h"
#include "objects/property_types.h"
#include "platform/string.h"

class CNPObject;
class CNValue;

class CNPToggleGroup {
public:
    // One member of a leader's list: the object and its own link.
    struct MEMBER {
        CNPObject* object = nullptr;
        CNPToggleGroup* group = nullptr;
        uint64_t serial = 0;  // the link's serial when it was listed; a dead or reused link differs
    };

    static constexpr std::u16string_view kGroupValueChanged = u"OnGroupValueChanged";
    // The event table of a grouped button: the base class's first N - 1 events, then the group's
    // value-change event.
    template <size_t N>
    static std::array<CNObject::EVENTINFO, N> WithGroupEvent(const CNObject::EVENTINFO* base) {
        std::array<CNObject::EVENTINFO, N> events{};
        for (size_t i = 0; i + 1 < N; ++i) events[i] = base[i];
        events[N - 1] = {u"Control", kGroupValueChanged.data(), u"value"};
        return events;
    }
    // The class rows of category Group, in table order.
    static constexpr std::array<objects::PropertyInfo, 3> kGroupPropertyRows{{
        {u"Group", u"GroupObject", objects::PropType::kMultiLineString, nullptr, 1, 0, 0},
        {u"Group", u"GroupValue", objects::PropType::kNumber, nullptr, 0, 1, objects::PropAttr::kMainValue},
        {u"Group", u"GroupThisValue", objects::PropType::kNumber, nullptr, 1, 0, 0},
    }};

    // Empty names, own value 0.0, group value -1.0, no members, no leader; owner is the object
    // that embeds the link (null for a class-wide default link).
    explicit CNPToggleGroup(CNPObject* owner);
    ~CNPToggleGroup();
    CNPToggleGroup(const CNPToggleGroup&) = delete;
    CNPToggleGroup& operator=(const CNPToggleGroup&) = delete;

    // The link of the default values (empty names, 0.0, -1.0) that default-mode reads answer.
    static const CNPToggleGroup& Default();

    // Rebuilds the member list from the names: each sibling of the owner of that exact name
    // that answers "GroupProperty" with a live link of its own, then the owner itself; each
    // listed link's leader becomes the owner. Nothing beyond emptying the list when the names
    // are empty or hold no name (the leader stays as it was). Nothing for a null owner.
    void Resolve(CNPObject* owner);
    // Switches every listed member on whose own value equals v and the others off (through
    // their "SwitchValue" setter), then stores v. Nothing unless the caller is this link's
    // leader and v differs from the stored group value.
    void SetGroupValue(CNPObject* caller, double v);
    // The group step of a member whose switch value was just assigned: when it turned on, the
    // leader's "GroupValue" becomes the own value and the leader (or, without one, the owner)
    // gets "OnGroupValueChanged" with it. Nothing for value 0 or a null owner.
    void OnSwitchValueSet(CNPObject* owner, int32_t value);

    // "GroupObject" (text), "GroupValue" (applied through SetGroupValue with the owner as
    // caller) and "GroupThisValue" (number); false (nothing changed) for any other name.
    bool SetGroupProperty(CNPObject* owner, std::u16string_view name, const CNValue& value);
    // The three names and the hidden "GroupProperty" handle, from this link or, in default
    // mode, from the default link; false (value untouched) for any other name.
    bool GetGroupProperty(int32_t mode, std::u16string_view name, CNValue& value) const;

    // The object whose list holds this link (the owner itself for a leader); null when none or
    // when that object is gone.
    CNPObject* GetLeader() const;
    // The live members of the list, in list order.
    std::vector<CNPObject*> GetMembers() const;
    // The text that "GroupProperty" answers: the link's address in hexadecimal.
    platform::String GetHandle() const;
    // The live link of the owner that the handle names; null for a text that names no live
    // link or the link of another object.
    static CNPToggleGroup* FromHandle(std::u16string_view handle, const CNPObject* owner);

    platform::String groupObject;  // "GroupObject"
    double groupThisValue = 0.0;   // "GroupThisValue"
    double groupValue = -1.0;      // "GroupValue"

private:
    // Whether the link at that address is alive with that serial.
    static bool IsLive(const CNPToggleGroup* group, uint64_t serial);
    // The leader's link when it is still alive; null otherwise.
    CNPToggleGroup* LeaderGroup() const;

    CNPObject* m_owner;
    uint64_t m_serial;
    std::vector<MEMBER> m_members;
    CNPToggleGroup* m_leader = nullptr;
    uint64_t m_leaderSerial = 0;
};
