// What the two alarm client objects share for their script methods and events: reading the
// engine's argument list in script order, the count and time conversions, the Ack and
// GetAlarmScriptResult methods and firing the record events. Not here: the method tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/script_method_info.h"
#include "core/value.h"
#include "platform/string.h"

class CNAlarmClientBase;
class CNPObject;

namespace alarms {

inline constexpr const char16_t* kRecordEventParameters = u"type,date,alarmId,bRecovered,bAcked,comments,bBrandNew";
inline constexpr const char16_t* kDoneEventParameters =
    u"bComplete,showRecordCnt,searchRecordCnt,actualShowRecordCnt,actualSearchRecordCnt,lastRecordDate";

// The engine's list read in script order (its first argument sits at the back); the list is
// not changed, so a call handed on to the base still sees every argument.
class ScriptArguments {
public:
    explicit ScriptArguments(CNValue::ArgumentList& list) : m_list(list) {}
    size_t Count() const { return m_list.size(); }
    // Argument i; null past the last.
    CNValue* At(size_t i) const { return i < m_list.size() ? m_list[m_list.size() - 1 - i] : nullptr; }
    // Element 0 as text; empty past the last.
    platform::String Text(size_t i) const;
    // Element 0 as a bool; the default past the last or for a value without elements.
    bool Bool(size_t i, bool defaultValue) const;
    // Element 0 truncated to a signed 32-bit integer; 0 past the last or out of range.
    int32_t Integer(size_t i) const;

private:
    CNValue::ArgumentList& m_list;
};

// Element 0 truncated to unsigned 32 bits; 0 for null, negative or too large.
uint32_t UnsignedArgument(const CNValue* value);
// A search count: 0 means no limit (0xFFFFFFFF).
uint32_t SearchCount(const CNValue* value);
// A show count: 0 means the search count.
uint32_t ShowCount(const CNValue* value, uint32_t searchCount);
// Element 0 as a UTC FILETIME: a time as it is, a text read as a date-time literal; 0 for
// anything else or a text that does not read.
uint64_t TimeArgument(const CNValue* value);

// "Ack" with exactly one argument: AckPage for a value of several elements, else Ack with the
// first element as text; the result false when refused. False (not handled) for another count.
bool CallAck(CNAlarmClientBase& client, const ScriptArguments& args, CNValue& result);
// "GetAlarmScriptResult" with exactly two arguments: the expression evaluated once against the
// current record, the target assigned its value; the result false (target untouched) when no
// value came out. False (not handled) for another count.
bool CallGetAlarmScriptResult(CNAlarmClientBase& client, const ScriptArguments& args, CNValue& result);

// The methods both client objects answer alike, by exact name: SubscribeSummary,
// SubscribeHistorical, SubscribeRealtime, CancelSubscribe, Ack, AckAll, DisConnect,
// GetLastError and GetAlarmScriptResult. False when the name is none of them or its argument
// count is outside the method's range (then nothing happened); true when handled.
bool CallSharedClientMethod(CNAlarmClientBase& client, std::u16string_view method, const ScriptArguments& args,
                            CNValue& result);
// Whether the name is one of those methods (exact); false for any other.
bool IsSharedClientMethod(std::u16string_view method);
// Those methods as rows of a class's method list.
void ListSharedClientMethods(core::ScriptMethodList& methods);

// Fires the event with the values in order: 7 for a record, 6 for a done entry. A missing value
// goes as an empty one, so the handler always sees every parameter.
void FireRecordEvent(CNPObject& object, std::u16string_view name, CNValue* const* values, size_t count);

}  // namespace alarms
