// The two values through which a script assignment reaches its target: CNSValue, an element
// selection of a variable, and CNPropertyValue, a property of an object. Both hold a copy of what
// they stand for and write it back when an operator has changed them. They live only during the
// evaluation that made them. Not here: the evaluation itself (expression_executer.h).
#pragma once

#include <cstdint>

#include "core/object.h"
#include "core/value.h"
#include "platform/string.h"

class CNObject;

class CNSValue : public CNValue {
public:
    // Count 1, empty, no target and no index values (index count -1).
    CNSValue() = default;
    CNSValue(const CNSValue&) = delete;
    CNSValue& operator=(const CNSValue&) = delete;

    void Destroy() override { delete this; }
    // With index values, the selected elements of the target receive this value's elements;
    // with an index count but no index values, the whole target receives this value; nothing
    // happens without an index count or a target.
    void WriteBack() override;

    // Selects the elements of target that the arguments (first argument at the back) address
    // and copies them into this value; the index count becomes the number of arguments. False,
    // with this value empty and no index values kept, when an argument has no elements (the
    // target and the count are still set). A null target selects nothing and returns false.
    bool Select(CNValue* target, const CNValue::ArgumentList& arguments);
    // Select for count plain-number positions (at most two), one per dimension of target at least,
    // given as numbers: the same selection without an argument list. target must not be null.
    void SelectPositions(CNValue* target, uint16_t count, const double* positions);
    // SelectPositions for positions found to select element, one of target's: the element copied
    // straight, without finding it again, for a selection that holds nothing yet (a new one or one
    // given back empty). At most two positions, as SelectPositions. Inline: every element passed
    // to a call that may write through it is selected so.
    [[gnu::always_inline]] void SelectFound(CNValue* target, uint16_t count, const double* positions,
                                            const ELEMENT& element) {
        m_target = target;
        m_indexCount = count;
        if (!m_indexes.empty()) [[unlikely]]
            m_indexes.clear();
        // a[i] or a[i, j]: the positions without a loop over them.
        m_positions[0] = positions[0];
        if (count > 1) m_positions[1] = positions[1];
        // What TakeElementAtPositions leaves for an element inside: one element, the copy, the
        // rest as a new value has it (the placeholder flag, which a one-element shape keeps, kept
        // too).
        const bool keyword = HasKeywordFlag();
        SetPlainElement(element);
        if (keyword) [[unlikely]]
            SetKeywordFlag(true);
        m_hasPositions = true;
        m_hasIndexes = true;
    }

    // Null before Select.
    CNValue* GetTarget() const { return m_target; }
    // -1 before Select.
    int32_t GetIndexCount() const { return m_indexCount; }
    // Whether Select kept index values.
    bool HasIndexValues() const { return m_hasIndexes; }

protected:
    ~CNSValue() override = default;

private:
    // Up to this many one-number indexes are kept as numbers: the usual a[i] and a[i, j].
    static constexpr int32_t kMaxPositions = 4;

    // Select for one-number indexes, one per dimension at least: the one element, copied
    // through its flat index with no index values built. False when the arguments are not so.
    bool SelectElement(const CNValue::ArgumentList& arguments);
    // The one element at the kept positions, none when they are outside the target.
    void TakeElementAtPositions(uint16_t count);
    // The kept positions as index values, for a target whose shape no longer fits them.
    void KeepPositionsAsIndexes();

    CNValue* m_target = nullptr;  // not owned
    CNValue::IndexArray m_indexes;
    double m_positions[kMaxPositions] = {};
    int32_t m_indexCount = -1;
    bool m_hasIndexes = false;
    bool m_hasPositions = false;  // the index values are m_positions, not m_indexes
};

class CNPropertyValue final : public CNValue {
public:
    // Count 1, empty; the owner is held by a reference for the life of this value, so a write-back
    // never reaches an object that was deleted meanwhile. A null owner is allowed (nothing is set).
    CNPropertyValue(CNObject* owner, const char16_t* name);
    CNPropertyValue(CNObject* owner, const platform::String& name);
    // A value that stands for a member of an external element instead of an owner.
    CNPropertyValue(void* externalElement, const platform::String& name);
    CNPropertyValue(const CNPropertyValue&) = delete;
    CNPropertyValue& operator=(const CNPropertyValue&) = delete;

    void Destroy() override { delete this; }
    // Sets the owner's property to this value once (the external hook for an external element).
    void WriteBack() override;
    // WriteBack with its answer: false when the owner lacks the property or refused the value,
    // or when there is no owner or the external hook declines.
    bool Store();

    // Makes this the value of owner's property name (a pooled value's reuse): the new owner is held,
    // the old one released; the name stays when none is given.
    void Retarget(CNObject* owner, const platform::String& name);
    void Retarget(CNObject* owner);
    // Makes owner this value's owner without a reference of its own (the old one released): the
    // caller holds owner for as long as the value has it, and ends the borrow by Retarget or Keep.
    void Borrow(CNObject* owner) {
        if (m_owner && !m_borrowed) ReleaseOwner();
        m_owner = owner;
        m_borrowed = true;
        m_keyStamp = 0;
    }
    // The key a property site resolved for the owner and this name, with the owner's property
    // stamp it was resolved at: while the owner's stamp is the same, a write-back sets the
    // property by the key (the same answer as by name). A new owner or name forgets it.
    void KeepKey(const CNObject::PropertyKey& key, uint64_t stamp) {
        m_key = key;
        m_keyStamp = stamp;
    }
    // Borrow(nullptr) for a value known to be borrowing still: nothing of its own to let go.
    void EndBorrow() { m_owner = nullptr; }
    // A borrowed owner becomes held by this value, for a value that outlives the caller's hold.
    void Keep();

    const platform::String& GetPropertyName() const { return m_name; }
    // Null for an external value or a null owner.
    CNObject* GetOwner() const { return m_owner; }
    bool IsExternal() const { return m_external; }
    // Null unless external.
    void* GetExternalElement() const { return m_externalElement; }

protected:
    ~CNPropertyValue() override;

private:
    void ReleaseOwner();
    [[gnu::noinline]] void Rename(const platform::String& name);

    platform::String m_name;
    CNObject* m_owner = nullptr;
    CNObject::PropertyKey m_key;
    uint64_t m_keyStamp = 0;  // 0: no key kept
    bool m_borrowed = false;  // m_owner is held by whoever lent it, not by this value
    bool m_external = false;
    void* m_externalElement = nullptr;
};

namespace script {

// The object that element i holds, when it is a live CNObject; null otherwise.
CNObject* GetObjectAt(const CNValue& value, uint32_t i);

}  // namespace script

// Reads the property name of the object that element 0 of value holds into a new property value
// (count 1, the caller owns it); null when element 0 holds no live object or the object has no
// such property.
CNPropertyValue* GetObjectProperty(const CNValue& value, const platform::String& name);
