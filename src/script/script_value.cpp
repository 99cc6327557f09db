// The write-back values of script assignments: element selections of variables and object
// properties, and the property read that makes the latter.
#include "script/script_value.h"

#include <cstddef>
#include <cstring>
#include <typeinfo>

#include "core/external_property.h"
#include "core/object.h"

namespace script {

namespace {

// What the cast to CNObject gives for one dynamic type and one place of the held base in it:
// the same distance for every object of that type, or no CNObject at all. A class of several
// bases is cast through the library's search of its bases, which compares their names.
struct CastEntry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t fromTop = 0;  // where the held base sits in the whole object
    std::ptrdiff_t toObject = 0;
    bool isObject = false;
};
constexpr size_t kCastEntries = 4;
thread_local CastEntry t_casts[kCastEntries];
thread_local size_t t_nextCast = 0;

std::ptrdiff_t Distance(const void* from, const void* to) {
    return reinterpret_cast<const char*>(to) - reinterpret_cast<const char*>(from);
}

}  // namespace

CNObject* GetObjectAt(const CNValue& value, uint32_t i) {
    if (!value.IsObjectAt(i)) return nullptr;
    CQRefCnt* held = value.GetObject(i);
    if (!held) return nullptr;
    const std::type_info* type = &typeid(*held);
    const std::ptrdiff_t fromTop = Distance(dynamic_cast<const void*>(held), held);
    for (const CastEntry& entry : t_casts) {
        if (entry.type == type && entry.fromTop == fromTop) {
            return entry.isObject ? reinterpret_cast<CNObject*>(reinterpret_cast<char*>(held) + entry.toObject)
                                  : nullptr;
        }
    }
    CNObject* object = dynamic_cast<CNObject*>(held);
    CastEntry& entry = t_casts[t_nextCast];
    t_nextCast = (t_nextCast + 1) % kCastEntries;
    entry = {type, fromTop, object ? Distance(held, object) : 0, object != nullptr};
    return object;
}

}  // namespace script

// ---- CNSValue.

void CNSValue::WriteBack() {
    if (m_indexCount == -1 || !m_target) return;
    if (m_hasPositions) {
        uint32_t flat = 0;
        if (m_target->GetFlatIndex(static_cast<uint16_t>(m_indexCount), m_positions, flat)) {
            // What SetAtIndexes does for one position: the first element, or none when empty.
            m_target->SetElementAt(GetElement(0), flat);
            return;
        }
        // Reshaped meanwhile so that the positions select several elements or none.
        KeepPositionsAsIndexes();
    }
    if (m_hasIndexes) {
        m_target->SetAtIndexes(*this, m_indexes);
    } else {
        *m_target = *this;
    }
}

void CNSValue::KeepPositionsAsIndexes() {
    m_hasPositions = false;
    m_indexes.clear();
    for (int32_t d = 0; d < m_indexCount; ++d) m_indexes.emplace_back(m_positions[d]);
}

bool CNSValue::SelectElement(const CNValue::ArgumentList& arguments) {
    const size_t count = arguments.size();
    if (count > static_cast<size_t>(kMaxPositions) || count < m_target->GetDimensionCount() || m_target == this) {
        return false;
    }
    size_t d = 0;
    // The first argument sits at the back of the list.
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it, ++d) {
        const CNValue* index = *it;
        if (!index || index->GetElementCount() != 1 || !index->IsNumberAt(0)) return false;
        m_positions[d] = index->GetNumber(0);
    }
    TakeElementAtPositions(static_cast<uint16_t>(count));
    return true;
}

void CNSValue::TakeElementAtPositions(uint16_t count) {
    uint32_t flat = 0;
    const bool inside = m_target->GetFlatIndex(count, m_positions, flat);
    // One element, none when the position is outside: as the general selection reads it.
    SetArraySize(1);
    if (inside) SetElementAt(m_target->GetElement(flat), 0);
    m_hasPositions = true;
    m_hasIndexes = true;
}

void CNSValue::SelectPositions(CNValue* target, uint16_t count, const double* positions) {
    m_target = target;
    m_indexCount = count;
    if (!m_indexes.empty()) m_indexes.clear();
    for (uint16_t d = 0; d < count; ++d) m_positions[d] = positions[d];
    TakeElementAtPositions(count);
}

bool CNSValue::Select(CNValue* target, const CNValue::ArgumentList& arguments) {
    m_target = target;
    m_indexCount = static_cast<int32_t>(arguments.size());
    m_hasIndexes = false;
    m_hasPositions = false;
    m_indexes.clear();
    if (!target) {
        Clear();
        return false;
    }
    if (SelectElement(arguments)) return true;
    m_hasIndexes = target->GetByIndexList(*this, arguments, m_indexes);
    if (!m_hasIndexes) m_indexes.clear();
    return m_hasIndexes;
}

// ---- CNPropertyValue.

CNPropertyValue::CNPropertyValue(CNObject* owner, const char16_t* name)
    : CNPropertyValue(owner, platform::String(name ? name : u"")) {}

CNPropertyValue::CNPropertyValue(CNObject* owner, const platform::String& name) : m_name(name), m_owner(owner) {
    if (m_owner) m_owner->AddRef();
}

CNPropertyValue::CNPropertyValue(void* externalElement, const platform::String& name)
    : m_name(name), m_external(true), m_externalElement(externalElement) {}

CNPropertyValue::~CNPropertyValue() {
    if (m_owner && !m_borrowed) m_owner->Release();
}

void CNPropertyValue::Retarget(CNObject* owner, const platform::String& name) {
    Retarget(owner);
    // A pooled value mostly serves the same site again: the same name needs no copy.
    const std::u16string_view now = m_name.view();
    const std::u16string_view next = name.view();
    if (now.size() != next.size() || std::memcmp(now.data(), next.data(), now.size() * sizeof(char16_t)) != 0)
        Rename(name);
}

// Apart from the compare: the copy's code would make every retarget save registers for it.
void CNPropertyValue::Rename(const platform::String& name) { m_name = name; }

void CNPropertyValue::Retarget(CNObject* owner) {
    if (owner) owner->AddRef();
    Borrow(owner);
    m_borrowed = false;
}

void CNPropertyValue::ReleaseOwner() { m_owner->Release(); }

void CNPropertyValue::Keep() {
    if (!m_borrowed) return;
    if (m_owner) m_owner->AddRef();
    m_borrowed = false;
}

void CNPropertyValue::WriteBack() { Store(); }

bool CNPropertyValue::Store() {
    if (m_external) return SetExternalProperty(*this) != 0;
    if (!m_owner) return false;
    if (m_keyStamp != 0 && m_keyStamp == m_owner->PropertyStamp())
        return m_owner->SetPropertyWithKey(m_key, m_name.view(), *this);
    return m_owner->SetProperty(m_name.view(), *this);
}

CNPropertyValue* GetObjectProperty(const CNValue& value, const platform::String& name) {
    CNObject* owner = script::GetObjectAt(value, 0);
    if (!owner) return nullptr;
    // Read straight into the new value: it starts empty, as the temporary of a separate read would.
    auto* property = new CNPropertyValue(owner, name);
    if (!owner->GetProperty(name.view(), *property)) {
        property->Release();
        return nullptr;
    }
    return property;
}
