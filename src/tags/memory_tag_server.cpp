// The memory tag server: name parsing, the areas, reading and writing slots, the computed
// areas and the dispatch with its change detector. Not here: the suite's routing.
#include "tags/memory_tag_server.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "net/connect_settings.h"
#include "platform/clock.h"
#include "platform/number_text.h"
#include "project/server_settings.h"
#include "tags/tag.h"
#include "tags/tag_server_suite.h"

namespace {

constexpr double kPi = 3.14159265358979;

bool IsDigit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }

}  // namespace

bool CNPTagServerMemory::AREA::HasSlots() const {
    return function == Function::Sound || (function == Function::Storage && storage != Storage::OwnValue);
}

CNPTagServerMemory::~CNPTagServerMemory() {
    m_due.Clear();
    ReleaseAllTags();
    FreeAreas();
}

// ---- Areas

void CNPTagServerMemory::RegisterAreas() {
    if (!m_areas.empty()) return;
    constexpr uint32_t kTenDays = 864000000;
    AddArea(u"BLINK", Storage::Bools, Function::Blink, kTenDays);
    AddArea(u"INC", Storage::Numbers, Function::Inc, kTenDays);
    AddArea(u"SIN", Storage::Bools, Function::Sin, kTenDays);
    AddArea(u"COS", Storage::Bools, Function::Cos, kTenDays);
    AddArea(u"HSIN", Storage::Bools, Function::HSin, kTenDays);
    AddArea(u"HCOS", Storage::Bools, Function::HCos, kTenDays);
    AddArea(u"D", Storage::Numbers, Function::Storage, 10000);
    AddArea(u"M", Storage::Bools, Function::Storage, 10000);
    AddArea(u"S", Storage::Texts, Function::Storage, 10000);
    AddArea(u"#", Storage::OwnValue, Function::Storage, 0);
    AddArea(u"NOW", Storage::Times, Function::Now, 0);
    AddArea(u"SOUND", Storage::Numbers, Function::Sound, 10);
    AddArea(u"SYS", Storage::Numbers, Function::Sys, 100);
}

void CNPTagServerMemory::AddArea(std::u16string_view name, Storage storage, Function function, uint32_t size) {
    auto area = std::make_unique<AREA>();
    area->name = platform::String(name);
    area->storage = storage;
    area->function = function;
    area->size = size;
    if (function == Function::Sound) {
        area->numbers.assign(size, 0.0);
    } else if (function == Function::Storage) {
        switch (storage) {
            case Storage::Numbers:
                area->numbers.assign(size, 0.0);
                break;
            case Storage::Bools:
                area->bools.assign(size, 0);
                break;
            case Storage::Texts:
                area->texts.resize(size);
                break;
            case Storage::Times:
                area->times.assign(size, 0);
                break;
            case Storage::Values:
                area->values.resize(size);
                break;
            case Storage::None:
            case Storage::OwnValue:
                break;
        }
    }
    m_areas.push_back(std::move(area));
}

void CNPTagServerMemory::FreeAreas() { m_areas.clear(); }

CNPTagServerMemory::AREA* CNPTagServerMemory::AreaOf(const CNPMemoryTag& tag) const {
    // A tag kept by a subscriber past Stop names an area that is gone.
    return tag.GetAreaIndex() < m_areas.size() ? m_areas[tag.GetAreaIndex()].get() : nullptr;
}

// ---- Start, stop, options

bool CNPTagServerMemory::Start(bool, std::u16string_view, char16_t, uint32_t, const CONNECTSETTINGS* settings) {
    m_nodeServers = settings ? settings->nodes : nullptr;
    m_httpServers = settings ? settings->httpServers : nullptr;
    RegisterAreas();
    return true;
}

bool CNPTagServerMemory::Stop() {
    EndLend();
    m_due.Clear();
    ReleaseAllTags();
    FreeAreas();
    return true;
}

void CNPTagServerMemory::SetOptions(const platform::OleDate* referenceTime, uint32_t startTick) {
    if (referenceTime) m_referenceTime = *referenceTime;
    m_startTick = startTick;
}

// ---- Tags

CNPTag* CNPTagServerMemory::GetTag(std::u16string_view name, uint32_t, ServerConnectionPoint* subscriber) {
    const platform::String key(name);
    if (const auto found = m_tags.find(key); found != m_tags.end()) {
        CNPTag* tag = found->second;
        tag->ClearUnused();
        tag->AddSubscriber(subscriber);
        Subscribe(tag, subscriber);
        return tag;
    }
    if (name.empty()) return nullptr;

    // "$#..." is the one-value area; else the area name runs from after "$" to the first digit.
    std::u16string_view areaName;
    std::u16string_view numberText;
    if (name.size() > 1 && name[1] == u'#') {
        areaName = u"#";
    } else {
        size_t digit = 0;
        while (digit < name.size() && !IsDigit(name[digit])) ++digit;
        if (digit < name.size()) {
            if (digit <= 1) return nullptr;  // no area name before the number
            areaName = name.substr(1, digit - 1);
            numberText = name.substr(digit);
        } else {
            areaName = name.substr(1);
        }
    }

    uint32_t areaIndex = 0;
    while (areaIndex < m_areas.size() && m_areas[areaIndex]->name.view() != areaName) ++areaIndex;
    if (areaIndex == m_areas.size()) return nullptr;
    const AREA& area = *m_areas[areaIndex];

    uint32_t number = 0;
    if (area.storage != Storage::OwnValue) {
        const int32_t parsed = platform::Atol(numberText);  // leading digits only: never negative
        number = static_cast<uint32_t>(parsed);
        const bool inRange = area.HasSlots() ? number < area.size : number <= area.size;
        if (!inRange) return nullptr;
    }

    auto* tag = new CNPMemoryTag(name, areaIndex, number);
    m_tags.emplace(key, tag);
    MarkDue(*tag);  // born changed
    tag->AddSubscriber(subscriber);
    return tag;
}

void CNPTagServerMemory::Unsubscribe(CNPTag* tag, ServerConnectionPoint* subscriber) {
    if (!tag) return;
    if (tag->IsOnlySubscriber(subscriber)) {
        tag->MarkUnused();
        m_unusedPending = 1;
    }
    tag->RemoveSubscriber(subscriber);
}

void CNPTagServerMemory::Subscribe(CNPTag* tag, ServerConnectionPoint* subscriber) {
    tag->AddWaitingSubscriber(subscriber);
    MarkDue(*static_cast<CNPMemoryTag*>(tag));
}

void CNPTagServerMemory::ReleaseUnusedTags() {
    if (!m_unusedPending) return;
    if (m_lent && m_lent->IsUnused()) EndLend();
    m_due.DropUnused();
    CNPTagServerBase::ReleaseUnusedTags();
}

// ---- Reading

int32_t CNPTagServerMemory::LoginState() const {
    CNPTagServerSuite* suite = GetParent();
    CNPTagServer::ConnectionPoint* owner = suite ? suite->GetConnectionPoint() : nullptr;
    return owner ? owner->GetLoginState() : 0;
}

double CNPTagServerMemory::ReadSys(uint32_t number) const {
    const SERVERLIST* list = number <= 2 ? m_nodeServers : m_httpServers;
    const double index = list ? static_cast<double>(net::GetCurrentIndex(*list)) : 0.0;
    switch (number) {
        case 0:
            return LoginState();
        case 1:
        case 3:
            return index + 1.0;
        case 2:
        case 4: {
            const int32_t state = LoginState();
            return state == 0 ? 0.0 : 2.0 * index + state;
        }
        default:
            return 0.0;
    }
}

void CNPTagServerMemory::ReadTagValue(CNPMemoryTag& tag, CNValue& out) const {
    CNValue* value = &out;
    const AREA* area = AreaOf(tag);
    if (!area) return;
    // Read only by the computed areas: a stored value needs no clock.
    const auto elapsed = [this] {
        return platform::GetClock().TickCount() - m_startTick;
    };  // wraps as the counter does
    const uint32_t p = tag.GetNumber();
    const uint32_t slot = tag.GetNumber();
    // The number of a wave at this read's millisecond, computed only for the first read in it.
    const auto wave = [&](auto function) {
        const uint32_t t = elapsed();
        double number = 0.0;
        if (tag.FindWaveNumber(t, number)) return number;
        // The phase in [-pi, pi); 0 for period 0.
        const double phase = p == 0 ? 0.0 : (2.0 * static_cast<double>(t % p) / p - 1.0) * kPi;
        number = function(phase);
        tag.KeepWaveNumber(t, number);
        return number;
    };
    switch (area->function) {
        case Function::Storage:
            switch (area->storage) {
                case Storage::Numbers:
                    value->SetNumber(area->numbers[slot]);
                    break;
                case Storage::Bools:
                    value->SetBool(area->bools[slot]);
                    break;
                case Storage::Texts:
                    value->SetString(area->texts[slot]);
                    break;
                case Storage::Times:
                    value->SetTime(area->times[slot]);
                    break;
                case Storage::Values:
                    *value = area->values[slot];
                    break;
                case Storage::OwnValue:
                    *value = &tag == m_lent && m_lentWritten ? m_lentNext : tag.OwnValue();
                    break;
                case Storage::None:
                    break;
            }
            break;
        case Function::Blink:
            value->SetBool(p != 0 && (elapsed() / p) % 2 == 0 ? 1 : 0);
            break;
        case Function::Inc:
            value->SetNumber(p == 0 ? 0.0 : static_cast<double>(elapsed() / p));
            break;
        case Function::Sin:
            value->SetNumber(wave([](double x) { return std::sin(x); }));
            break;
        case Function::Cos:
            value->SetNumber(wave([](double x) { return std::cos(x); }));
            break;
        case Function::HSin:
            value->SetNumber(wave([](double x) { return (std::sin(x) + 1.0) * 50.0; }));
            break;
        case Function::HCos:
            value->SetNumber(wave([](double x) { return (std::cos(x) + 1.0) * 50.0; }));
            break;
        case Function::Now:
            value->SetTime(platform::GetClock().NowUtc().ticks);
            break;
        case Function::Sound:
            value->SetNumber(area->numbers[slot]);
            break;
        case Function::Sys:
            value->SetNumber(ReadSys(slot));
            break;
    }
    if (!value->IsEmpty()) value->SetQuality(CNValue::kQualityGood);
}

CNValue* CNPTagServerMemory::ReadValue(CNPTag* tag, int32_t, int32_t* status) {
    if (status) *status = 1;
    auto* value = new CNValue();
    if (tag) ReadTagValue(*static_cast<CNPMemoryTag*>(tag), *value);
    return value;
}

bool CNPTagServerMemory::ReadValueInto(CNPTag* tag, int32_t, int32_t* status, CNValue& value) {
    if (status) *status = 1;
    if (tag) ReadTagValue(*static_cast<CNPMemoryTag*>(tag), value);
    return true;
}

bool CNPTagServerMemory::ReadTags(const std::vector<CNPTag*>&, int32_t) { return true; }

// ---- Writing

bool CNPTagServerMemory::WriteValue(CNPTag* tag, const CNValue& value) {
    if (!tag) return true;
    auto& memoryTag = *static_cast<CNPMemoryTag*>(tag);
    AREA* area = AreaOf(memoryTag);
    if (!area) return true;
    const uint32_t slot = memoryTag.GetNumber();
    bool stored = false;
    // Assigns when different; true when it assigned.
    const auto store = [&stored](auto& slotRef, const auto& next) {
        if (slotRef == next) return;
        slotRef = next;
        stored = true;
    };
    const auto storeValue = [&stored](CNValue& slotRef, const CNValue& next) {
        if (CNValue::Compare(CNValue::kCompareElements, slotRef, next)) return;
        slotRef = next;
        stored = true;
    };
    if (area->function == Function::Sound) {
        store(area->numbers[slot], value.GetNumber(0));
    } else if (area->function == Function::Storage) {
        switch (area->storage) {
            case Storage::Numbers:
                store(area->numbers[slot], value.GetNumber(0));
                break;
            case Storage::Bools:
                store(area->bools[slot], value.GetBool(0) != 0 ? 1 : 0);
                break;
            case Storage::Texts:
                store(area->texts[slot], value.GetText(0));
                break;
            case Storage::Times:
                store(area->times[slot], value.GetTime(0));
                break;
            case Storage::Values:
                storeValue(area->values[slot], value);
                break;
            case Storage::OwnValue:
                stored = StoreOwnValue(memoryTag, value);
                break;
            case Storage::None:
                break;
        }
    }
    // Only this tag: another name of the same slot sees the value when it reads.
    if (stored) {
        memoryTag.SetChanged(true);
        MarkDue(memoryTag);
    }
    return true;
}

bool CNPTagServerMemory::StoreOwnValue(CNPMemoryTag& tag, const CNValue& value) {
    const bool lent = &tag == m_lent;
    CNValue& current = lent && m_lentWritten ? m_lentNext : tag.OwnValue();
    if (CNValue::Compare(CNValue::kCompareElements, current, value)) return false;
    CNValue& slot = lent ? m_lentNext : tag.OwnValue();
    slot = value;
    // Stored as a read gives it, so that a delivery may hand the value on as it is.
    if (!slot.IsEmpty()) slot.SetQuality(CNValue::kQualityGood);
    m_lentWritten = m_lentWritten || lent;
    return true;
}

bool CNPTagServerMemory::WriteTags(const std::vector<CNPTag*>& tags, const std::vector<CNValue*>& values) {
    const size_t count = std::min(tags.size(), values.size());
    for (size_t i = 0; i < count; ++i) {
        if (values[i]) WriteValue(tags[i], *values[i]);
    }
    return true;
}

// ---- Dispatch

double CNPTagServerMemory::SecondsSinceReference(uint64_t utcTime) const {
    const platform::Clock& clock = platform::GetClock();
    const std::optional<platform::FileTime> local = clock.UtcToLocal(platform::FileTime{utcTime});
    const platform::OleDate now = platform::OleDate::FromFileTime(local.value_or(platform::FileTime{utcTime}));
    const double days = now.GetDays() - m_referenceTime.GetDays();
    const double halfSecond = 0.5 / 86400.0;
    return std::trunc((days + (days < 0 ? -halfSecond : halfSecond)) * 86400.0);
}

bool CNPTagServerMemory::DispatchTag(CNPMemoryTag& tag) {
    // An unused tag goes at the end of this dispatch; a request that revives it queues it again.
    if (tag.IsUnused()) return false;
    const AREA* area = AreaOf(tag);
    if (!area) return false;
    switch (area->function) {
        case Function::Blink:
        case Function::Inc:
        case Function::Sound:
        case Function::Sys:
        case Function::Now: {
            // On the stack: the dispatch hands values on by reference only.
            CNValue value;
            ReadTagValue(tag, value);
            const double number =
                area->function == Function::Now ? SecondsSinceReference(value.GetTime(0)) : value.GetNumber(0);
            if (number != tag.GetLastNumber()) {
                tag.SetLastNumber(number);
                tag.SetChanged(true);
            }
            break;
        }
        case Function::Sin:
        case Function::Cos:
        case Function::HSin:
        case Function::HCos:
            tag.SetChanged(true);
            break;
        case Function::Storage:
            break;
    }
    const bool computed = area->function != Function::Storage;
    if (tag.IsChanged() || tag.HasWaitingSubscribers()) {
        const bool changed = tag.IsChanged();
        tag.SetChanged(false);
        const uint32_t clears = m_due.Clears();
        if (area->storage == Storage::OwnValue && !computed && !m_lent) {
            DeliverOwnValue(tag, changed);
        } else {
            CNValue value;
            ReadTagValue(tag, value);
            tag.NotifySubscribers(&tag, tag.GetName(), value, changed);
        }
        // A subscriber stopped the server: the tag may have gone with its table.
        if (m_due.Clears() != clears) return false;
    }
    // A subscriber may have written the tag or waited for it again from its callback.
    return computed || tag.IsChanged() || tag.HasWaitingSubscribers();
}

void CNPTagServerMemory::DeliverOwnValue(CNPMemoryTag& tag, bool changed) {
    // A subscriber that only marks itself never reads the value's line. Writes from the
    // callbacks wait beside it, so that later subscribers still get the value of this delivery.
    m_lent = &tag;
    tag.NotifySubscribers(&tag, tag.GetName(), tag.OwnValue(), changed);
    // A callback that released the tag ended the lend then.
    if (m_lent == &tag) EndLend();
}

void CNPTagServerMemory::EndLend() {
    if (!m_lent) return;
    if (m_lentWritten) {
        m_lent->OwnValue() = m_lentNext;
        m_lentNext.Clear();
        m_lentWritten = false;
    }
    m_lent = nullptr;
}

void CNPTagServerMemory::DispatchChanges() {
    // A dispatch from a callback leaves the ranks and the unused tags to the one it runs in,
    // which still walks the ranks and holds on to the tag it is visiting.
    const bool outermost = m_dispatchDepth == 0;
    struct Depth {
        int32_t& depth;
        ~Depth() { --depth; }
    } depth{++m_dispatchDepth};
    // In key order. The next one is found after the callbacks, so that a tag they queue behind
    // this one is visited in this dispatch and one before it in the next.
    if (outermost) m_due.CountRanks(m_tags);
    m_due.Dispatch([this](CNPMemoryTag& tag) { return DispatchTag(tag); });
    if (outermost) ReleaseUnusedTags();
}
