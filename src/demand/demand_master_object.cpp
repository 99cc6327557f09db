// CNPDemandMaster: its properties, copying, drawing, the script methods that edit and exchange
// the master, and the registration of both demand classes. A refused name or an index outside a
// list gives a false result and sets no last error.
#include "demand/demand_master_object.h"

#include <memory>

#include "core/object_class_registrations.h"
#include "demand/demand_object.h"
#include "objects/script_method_table.h"

namespace demand {

using schedule::ScriptArgs;

namespace {

using namespace objects::method_shape;

enum Method {
    kConnect,
    kDisConnect,
    kLockMaster,
    kUnLockMaster,
    kLoadMaster,
    kSaveMaster,
    kSetDemandProperty,
    kGetDemandProperty,
    kGetAlarmCount,
    kSetAlarmProperty,
    kGetAlarmProperty,
    kAddAlarm,
    kInsertAlarm,
    kDelAlarm,
    kGetPastCacheCount,
    kSetPastCacheProperty,
    kGetPastCacheProperty,
    kAddPastCache,
    kInsertPastCache,
    kDelPastCache,
    kGetLastError,
    kSetLastError
};
constexpr auto kMethods = objects::MakeMethodTable<Method>({
    {kConnect, u"Connect", 1, 1, kConnecting},
    {kDisConnect, u"DisConnect", 0, 0},
    {kLockMaster, u"LockMaster", 0, 0},
    {kUnLockMaster, u"UnLockMaster", 0, 0},
    {kLoadMaster, u"LoadMaster", 0, 0, kConnecting},
    {kSaveMaster, u"SaveMaster", 0, 0, kConnecting},
    {kSetDemandProperty, u"SetDemandProperty", 2, 2},
    {kGetDemandProperty, u"GetDemandProperty", 2, 2},
    {kGetAlarmCount, u"GetAlarmCount", 0, 0},
    {kSetAlarmProperty, u"SetAlarmProperty", 3, 3},
    {kGetAlarmProperty, u"GetAlarmProperty", 3, 3},
    {kAddAlarm, u"AddAlarm", 0, kAny},
    {kInsertAlarm, u"InsertAlarm", 1, kAny},
    {kDelAlarm, u"DelAlarm", 1, 1},
    {kGetPastCacheCount, u"GetPastCacheCount", 0, 0},
    {kSetPastCacheProperty, u"SetPastCacheProperty", 3, 3},
    {kGetPastCacheProperty, u"GetPastCacheProperty", 3, 3},
    {kAddPastCache, u"AddPastCache", 0, kAny},
    {kInsertPastCache, u"InsertPastCache", 1, kAny},
    {kDelPastCache, u"DelPastCache", 1, 1},
    {kGetLastError, u"GetLastError", 0, 0},
    {kSetLastError, u"SetLastError", 1, kAny},
});

// A new record named from the first argument (empty without one) at the index, or appended;
// false (the record discarded) for an index outside 0..count.
template <typename Record, typename List>
bool AddRecord(List& list, const ScriptArgs& args, bool insert) {
    auto record = std::make_unique<Record>();
    const size_t nameAt = insert ? 1 : 0;
    record->name = args.Text(nameAt);
    const size_t before = list.size();
    if (!insert) list.Add(record.get());
    // Not stored: an index outside the list (or no room); the record is ours to discard.
    if (insert ? !list.InsertAt(args.Int(0), record.get()) : list.size() == before) return false;
    record.release();
    return true;
}

}  // namespace

bool BindDemandObjectClasses() {
    const bool master = core::BindObjectClass(u"DemandMaster", core::MakeStandardFactory<CNPDemandMaster>);
    const bool demand = core::BindObjectClass(u"Demand", core::MakeStandardFactory<CNPDemand>);
    return master && demand;
}

CNPDemandMaster::CNPDemandMaster(std::u16string_view defaultText) : m_part(defaultText) { SetEventConnection(false); }

CNPDemandMaster::~CNPDemandMaster() {
    CNDemandStub::Stop();
    SetCallback(nullptr);
}

platform::String CNPDemandMaster::GetClassName() { return platform::String(u"DemandMaster"); }

const std::type_info& CNPDemandMaster::CommonChainClass() const { return typeid(CNPDemandMaster); }

void CNPDemandMaster::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    m_part.Draw(dc, viewRect, zoomX, zoomY);
}

int32_t CNPDemandMaster::GetPropertyTableSize() { return static_cast<int32_t>(schedule::kServicePropertyCount); }

const CNObject::PROPERTYINFO* CNPDemandMaster::GetPropertyTable() { return schedule::GetServicePropertyTable().data(); }

bool CNPDemandMaster::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    return CNPControl::GetPropertyByName(mode, name, value) || m_part.GetProperty(mode, name, value);
}

bool CNPDemandMaster::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    return CNPControl::SetPropertyByName(name, value) || m_part.SetProperty(name, value);
}

bool CNPDemandMaster::CopyFrom(CNObject* source) {
    if (source && source != this && source->GetClassName() == GetClassName())
        CDemandMaster::Copy(*dynamic_cast<CDemandMaster*>(source));
    return CNPControl::CopyFrom(source);
}

void CNPDemandMaster::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPControl::ListScriptMethods(methods);
    kMethods.AddTo(methods);
}

bool CNPDemandMaster::TakesMethodFirst(std::u16string_view method) const {
    return kMethods.Contains(method) || CNPControl::TakesMethodFirst(method);
}

bool CNPDemandMaster::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const ScriptArgs args(arguments);
    const size_t count = args.Count();
    // The engine hands the result in holding true; a failure turns it false.
    auto answer = [&result](bool ok) {
        if (!ok) result.SetBool(0);
        return true;
    };
    // A property read into the variable given as argument at.
    auto readInto = [&args, &answer](size_t at, auto read) {
        CNValue value;
        const bool ok = read(value);
        if (ok) *args.At(at) = value;
        return answer(ok);
    };
    const int found = kMethods.Find(method);
    // These take no arguments.
    for (const Method none : {kDisConnect, kLockMaster, kUnLockMaster, kLoadMaster, kSaveMaster, kGetAlarmCount,
                              kGetPastCacheCount, kGetLastError})
        if (found == none && !core::IsCallWithoutArguments(arguments)) return false;
    switch (found) {
        case kConnect:
            if (count != 1) return false;
            return answer(ConnectService(args.Text(0).view()));
        case kDisConnect:
            CNDemandStub::Stop();
            return true;
        case kLockMaster:
        case kUnLockMaster:
            return true;
        case kLoadMaster:
            return answer(LoadMaster(this));
        case kSaveMaster:
            return answer(SaveMaster(this));
        case kSetDemandProperty:
            if (count != 2) return false;
            return answer(CDemandMaster::SetPropertyByName(args.Text(0).view(), *args.At(1)));
        case kGetDemandProperty:
            if (count != 2) return false;
            return readInto(1, [&](CNValue& v) { return CDemandMaster::GetPropertyByName(args.Text(0).view(), v); });
        case kGetAlarmCount:
            result.SetNumber(static_cast<double>(alarms.size()));
            return true;
        case kSetAlarmProperty:
            if (count != 3) return false;
            return answer(alarms.SetPropertyAt(args.Int(0), args.Text(1).view(), *args.At(2)));
        case kGetAlarmProperty:
            if (count != 3) return false;
            return readInto(2, [&](CNValue& v) { return alarms.GetPropertyAt(args.Int(0), args.Text(1).view(), v); });
        case kAddAlarm:
            return answer(AddRecord<CAlarm>(alarms, args, false));
        case kInsertAlarm:
            if (count < 1) return false;
            return answer(AddRecord<CAlarm>(alarms, args, true));
        case kDelAlarm:
            if (count != 1) return false;
            return answer(alarms.DeleteAt(args.Int(0)) != 0);
        case kGetPastCacheCount:
            result.SetNumber(static_cast<double>(pastCaches.size()));
            return true;
        case kSetPastCacheProperty:
            if (count != 3) return false;
            return answer(pastCaches.SetPropertyAt(args.Int(0), args.Text(1).view(), *args.At(2)));
        case kGetPastCacheProperty:
            if (count != 3) return false;
            return readInto(2,
                            [&](CNValue& v) { return pastCaches.GetPropertyAt(args.Int(0), args.Text(1).view(), v); });
        case kAddPastCache:
            return answer(AddRecord<CPastCache>(pastCaches, args, false));
        case kInsertPastCache:
            if (count < 1) return false;
            return answer(AddRecord<CPastCache>(pastCaches, args, true));
        case kDelPastCache:
            if (count != 1) return false;
            return answer(pastCaches.DeleteAt(args.Int(0)) != 0);
        case kGetLastError:
            result.SetString(GetLastErrorText().view());
            return true;
        case kSetLastError:
            if (count < 1) return false;
            SetLastError(args.Text(0).view());
            return true;
        default:
            return CNPControl::CallMethod(method, arguments, result);
    }
}

}  // namespace demand
