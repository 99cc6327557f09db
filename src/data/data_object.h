// What the four database objects share: the non-visual control with its one property "Text"
// (a class default of its own), the 41-row property table, the name box, and the reader of the
// engine's argument list in script order. Not here: any database work.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/script_method_info.h"
#include "core/value.h"
#include "objects/control.h"
#include "objects/property_types.h"
#include "platform/string.h"

namespace data {

// The engine's list read in script order (the first argument sits at the back); the list is
// not changed, so a call handed on to the base still sees every argument.
class MethodArgs {
public:
    explicit MethodArgs(CNValue::ArgumentList& list) : m_list(list) {}
    size_t Count() const { return m_list.size(); }
    // A call without arguments: the engine passes "f()" as one none argument.
    bool IsEmptyCall() const { return core::IsCallWithoutArguments(m_list); }
    // Argument i; null past the last.
    CNValue* At(size_t i) const { return i < m_list.size() ? m_list[m_list.size() - 1 - i] : nullptr; }
    // Element 0 as display text; empty past the last.
    platform::String Text(size_t i) const;
    // Element 0 as a bool; the default past the last, without elements or for a none element.
    bool Bool(size_t i, bool defaultValue) const;
    // Element 0 as a number; 0 past the last.
    double Number(size_t i) const;
    // Element 0 truncated to 32 bits; 0 past the last or out of range.
    int32_t Integer(size_t i) const;
    uint32_t Unsigned(size_t i) const;

private:
    CNValue::ArgumentList& m_list;
};

// The 20 common events (the base's table) followed by a class's own events of category
// "Control", as the event table of a class that adds events.
template <size_t N>
std::array<CNObject::EVENTINFO, 20 + N> WithCommonEvents(const CNObject::EVENTINFO* common,
                                                         const std::array<CNObject::EVENTINFO, N>& own) {
    std::array<CNObject::EVENTINFO, 20 + N> events{};
    for (size_t i = 0; i < 20; ++i) events[i] = common[i];
    for (size_t i = 0; i < N; ++i) events[20 + i] = own[i];
    return events;
}

// Sets the result false when ok is false; a method's answer that it handled the call.
inline bool Answer(CNValue& result, bool ok) {
    if (!ok) result.AssignBool(0);
    return true;
}

}  // namespace data

class CNPDataObject : public CNPControl {
public:
    static constexpr size_t kPropertyCount = 41;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // defaultText: the class's default of "Text", also its initial value.
    explicit CNPDataObject(std::u16string_view defaultText);

    // False: a service object.
    bool IsVisual() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The common names first, then "Text" (its default in any mode but the current one).
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common names first, then "Text" from element 0.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The name box with the Text, filled at half opacity; nothing without a device context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    const platform::String& GetText() const { return m_text; }

protected:
    ~CNPDataObject() override = default;

private:
    platform::String m_text;
    std::u16string_view m_defaultText;
};
