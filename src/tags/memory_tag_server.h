// The memory tag server: the "$" names that live only inside the browser, storage areas
// (numbers, booleans, texts, one value per tag) and computed ones (blink, counter, waves, the
// clock, the sound slots, the login state and server index). Not here: the panel server's tags.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ole_date.h"
#include "platform/string.h"
#include "tags/due_tags.h"
#include "tags/tag_server_base.h"

struct SERVERLIST;
class CNPMemoryTag;

class CNPTagServerMemory final : public CNPTagServerBase {
public:
    // Storage kinds of plain storage areas.
    enum class Storage : uint8_t { None = 0, Numbers = 1, Bools = 2, Texts = 3, Times = 4, Values = 5, OwnValue = 6 };
    // What an area computes; Storage means plain storage.
    enum class Function : uint8_t {
        Storage = 0,
        Blink = 1,
        Inc = 2,
        Sin = 3,
        Cos = 4,
        HSin = 5,
        HCos = 6,
        Now = 7,
        Sound = 8,
        Sys = 9
    };

    // One area of names: "$" followed by its name and a number.
    struct AREA {
        platform::String name;
        Storage storage = Storage::None;
        Function function = Function::Storage;
        // The number of slots, or the largest period in milliseconds of a simulation function.
        uint32_t size = 0;
        // The slots of the one array the area has (none for computed areas and "#").
        std::vector<double> numbers;
        std::vector<int32_t> bools;
        std::vector<platform::String> texts;
        std::vector<uint64_t> times;
        std::vector<CNValue> values;
        bool HasSlots() const;
    };

    CNPTagServerMemory() = default;
    ~CNPTagServerMemory() override;

    // The tag for a "$" name of a registered area, with the subscriber added; null for a name
    // of no area, a number out of range, or before Start. The link mode is ignored.
    CNPTag* GetTag(std::u16string_view name, uint32_t linkMode, ServerConnectionPoint* subscriber) override;
    void Unsubscribe(CNPTag* tag, ServerConnectionPoint* subscriber) override;
    // A new value (the caller's reference), status 1; an empty value when the tag's area is gone.
    CNValue* ReadValue(CNPTag* tag, int32_t readMode, int32_t* status) override;
    bool ReadValueInto(CNPTag* tag, int32_t readMode, int32_t* status, CNValue& value) override;
    // Always true; only storage areas and the sound slots take the value.
    bool WriteValue(CNPTag* tag, const CNValue& value) override;
    // Nothing to read; true.
    bool ReadTags(const std::vector<CNPTag*>& tags, int32_t readMode) override;
    // WriteValue for each pair; true.
    bool WriteTags(const std::vector<CNPTag*>& tags, const std::vector<CNValue*>& values) override;
    void DispatchChanges() override;
    // Keeps the reference time (a null one keeps the previous) and the start tick.
    void SetOptions(const platform::OleDate* referenceTime, uint32_t startTick) override;
    // Releases every tag and frees the areas (stored values are lost); true.
    bool Stop() override;
    using CNPTagServerBase::Start;
    // Keeps the settings' server lists (the SYS area reports their current entries; none
    // without settings) and registers the areas; true.
    virtual bool Start(bool localMode, std::u16string_view nodePrefix, char16_t prefixChar, uint32_t pollInterval,
                       const CONNECTSETTINGS* settings);

    void Subscribe(CNPTag* tag, ServerConnectionPoint* subscriber) override;
    void ReleaseUnusedTags() override;

    // Registers the built-in areas when the table is empty.
    void RegisterAreas();
    // Appends an area and makes its slots.
    void AddArea(std::u16string_view name, Storage storage, Function function, uint32_t size);
    // Frees every area.
    void FreeAreas();
    size_t GetAreaCount() const { return m_areas.size(); }

private:
    AREA* AreaOf(const CNPMemoryTag& tag) const;
    // The tag's current value into out (a new, empty value); left empty when its area is gone.
    void ReadTagValue(CNPMemoryTag& tag, CNValue& out) const;
    double ReadSys(uint32_t number) const;
    int32_t LoginState() const;
    // Whole seconds from the reference time to a UTC time, both taken as local times.
    double SecondsSinceReference(uint64_t utcTime) const;

    // Queues the tag for the next dispatch.
    void MarkDue(CNPMemoryTag& tag) { m_due.Mark(tag); }
    // Checks and delivers one tag; false when the next dispatch need not visit it again.
    bool DispatchTag(CNPMemoryTag& tag);
    // Delivers a tag's own value as it is, not a copy of it, unless another one is lent already.
    void DeliverOwnValue(CNPMemoryTag& tag, bool changed);
    // Stores into a tag's own value; true when it stored. While the value is lent to a delivery,
    // what is written waits beside it and goes in when the delivery ends.
    bool StoreOwnValue(CNPMemoryTag& tag, const CNValue& value);
    // Ends the lend of an own value: what was written meanwhile goes in. Also when the tag is
    // released from a callback, which leaves no subscriber to hand the value to.
    void EndLend();

    std::vector<std::unique_ptr<AREA>> m_areas;
    // The tags the next dispatch visits, in key order: computed ones always, stored ones while
    // changed or waited for. Each is also in the table, which holds the reference.
    tags::DueTags m_due;
    // The tag whose own value a delivery is handing on right now, and what was written to it
    // meanwhile, which reads give instead (when m_lentWritten).
    CNPMemoryTag* m_lent = nullptr;
    bool m_lentWritten = false;
    CNValue m_lentNext;
    int32_t m_dispatchDepth = 0;  // DispatchChanges under way, nested from callbacks
    uint32_t m_startTick = 0;
    platform::OleDate m_referenceTime;
    const SERVERLIST* m_nodeServers = nullptr;  // the owner's, through the settings
    const SERVERLIST* m_httpServers = nullptr;
};
