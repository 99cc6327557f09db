// The shared argument readers, conversions and methods of the alarm client objects.
// Not here: the objects' own method tables.
#include "alarms/objects/alarm_object_args.h"

#include <array>

#include "alarms/client/alarm_client.h"
#include "objects/panel_object.h"
#include "objects/script_method_table.h"
#include "tags/bind_once.h"
#include "util/global.h"

namespace alarms {

platform::String ScriptArguments::Text(size_t i) const {
    const CNValue* value = At(i);
    return value ? value->GetText(0) : platform::String();
}

bool ScriptArguments::Bool(size_t i, bool defaultValue) const {
    const CNValue* value = At(i);
    if (!value || value->IsEmpty()) return defaultValue;
    return value->GetBool(0) != 0;
}

int32_t ScriptArguments::Integer(size_t i) const {
    const CNValue* value = At(i);
    return value ? CQGlobal::DoubleToLong(value->GetNumber(0)) : 0;
}

uint32_t UnsignedArgument(const CNValue* value) { return value ? CQGlobal::DoubleToULong(value->GetNumber(0)) : 0; }

uint32_t SearchCount(const CNValue* value) {
    const uint32_t count = UnsignedArgument(value);
    return count == 0 ? 0xFFFFFFFFu : count;
}

uint32_t ShowCount(const CNValue* value, uint32_t searchCount) {
    const uint32_t count = UnsignedArgument(value);
    return count == 0 ? searchCount : count;
}

uint64_t TimeArgument(const CNValue* value) {
    if (!value) return 0;
    if (value->IsTimeAt(0)) return value->GetTime(0);
    if (value->IsStringAt(0)) return CQGlobal::ParseDateTimeLiteral(value->GetText(0).view());
    return 0;
}

bool CallAck(CNAlarmClientBase& client, const ScriptArguments& args, CNValue& result) {
    if (args.Count() != 1) return false;
    CNValue* id = args.At(0);
    const bool ok = id && id->GetElementCount() > 1 ? client.AckPage(id) : client.Ack(args.Text(0).view());
    if (!ok) result.SetBool(0);
    return true;
}

bool CallGetAlarmScriptResult(CNAlarmClientBase& client, const ScriptArguments& args, CNValue& result) {
    if (args.Count() != 2) return false;
    CNValue* target = args.At(1);
    CNBindScriptParser::ConnectionPoint& point = client;
    CNValue* value = EvaluateBindTextOnce(&point, args.Text(0).view());
    if (!value) {
        result.SetBool(0);
        return true;
    }
    if (target) *target = *value;
    value->Release();
    return true;
}

namespace {

using namespace objects::method_shape;

enum class SharedMethod {
    kSubscribeSummary,
    kSubscribeHistorical,
    kSubscribeRealtime,
    kCancelSubscribe,
    kAck,
    kAckAll,
    kDisConnect,
    kGetLastError,
    kGetAlarmScriptResult,
    kCount
};
constexpr auto kSharedMethods = objects::MakeMethodTable<SharedMethod>({
    {SharedMethod::kSubscribeSummary, u"SubscribeSummary", 1, 1, kConnecting},
    {SharedMethod::kSubscribeHistorical, u"SubscribeHistorical", 4, 8, kConnecting},
    {SharedMethod::kSubscribeRealtime, u"SubscribeRealtime", 2, 3, kConnecting},
    {SharedMethod::kCancelSubscribe, u"CancelSubscribe", 0, kAny, kConnecting},
    {SharedMethod::kAck, u"Ack", 1, 1, kConnecting},
    {SharedMethod::kAckAll, u"AckAll", 0, kAny, kConnecting},
    {SharedMethod::kDisConnect, u"DisConnect", 0, kAny},
    {SharedMethod::kGetLastError, u"GetLastError", 0, kAny},
    {SharedMethod::kGetAlarmScriptResult, u"GetAlarmScriptResult", 2, 2},
});

}  // namespace

bool IsSharedClientMethod(std::u16string_view method) { return kSharedMethods.Lookup(method).has_value(); }

void ListSharedClientMethods(core::ScriptMethodList& methods) { kSharedMethods.AddTo(methods); }

bool CallSharedClientMethod(CNAlarmClientBase& client, std::u16string_view method, const ScriptArguments& args,
                            CNValue& result) {
    const size_t count = args.Count();
    // The engine hands the result in holding true; a refusal turns it false.
    auto answer = [&result](bool ok) {
        if (!ok) result.SetBool(0);
        return true;
    };
    switch (kSharedMethods.Lookup(method).value_or(SharedMethod::kCount)) {
        case SharedMethod::kSubscribeSummary:
            if (count != 1) return false;
            return answer(client.SubscribeSummary(args.Text(0).view()));
        case SharedMethod::kSubscribeHistorical: {
            if (count < 4 || count > 8) return false;
            const uint32_t search = SearchCount(args.At(1));
            const uint32_t show = count > 6 ? ShowCount(args.At(6), search) : search;
            return answer(client.SubscribeHistorical(
                args.Text(0).view(), TimeArgument(args.At(2)), args.Bool(4, true) ? 1 : 0, TimeArgument(args.At(3)),
                args.Bool(5, true) ? 1 : 0, show, search, args.Bool(7, false) ? 1 : 0, 0));
        }
        case SharedMethod::kSubscribeRealtime: {
            if (count < 2 || count > 3) return false;
            const uint32_t search = SearchCount(args.At(1));
            const uint32_t show = count > 2 ? ShowCount(args.At(2), search) : search;
            return answer(client.SubscribeRealtime(args.Text(0).view(), show, search, 0));
        }
        case SharedMethod::kCancelSubscribe:
            return answer(client.CancelSubscribe());
        case SharedMethod::kAck:
            return CallAck(client, args, result);
        case SharedMethod::kAckAll:
            return answer(client.AckAll());
        case SharedMethod::kDisConnect:
            return answer(client.Disconnect());
        case SharedMethod::kGetLastError:
            result.SetString(client.GetLastError().view());
            return true;
        case SharedMethod::kGetAlarmScriptResult:
            return CallGetAlarmScriptResult(client, args, result);
        case SharedMethod::kCount:
            break;
    }
    return false;
}

void FireRecordEvent(CNPObject& object, std::u16string_view name, CNValue* const* values, size_t count) {
    std::array<CNValue, 7> empty;
    std::array<CNValue*, 7> v{};
    for (size_t i = 0; i < v.size(); ++i) v[i] = i < count && values[i] ? values[i] : &empty[i];
    if (count >= 7)
        object.CallEvent(name, {v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
    else
        object.CallEvent(name, {v[0], v[1], v[2], v[3], v[4], v[5]});
}

}  // namespace alarms
