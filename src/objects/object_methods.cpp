// The name-to-index map of script method tables and the table of the common object methods,
// with the argument counts CNPObject::ListScriptMethods gives out for them.
// Not here: the dispatcher that switches over the indices (panel_object_methods.cpp).
#include "objects/object_methods.h"

#include <iterator>

#include "objects/panel_object.h"

int32_t SELECTMAP::Find(std::u16string_view name) {
    Fill();
    const auto found = m_map.find(name);
    return found == m_map.end() ? -1 : found->second;
}

void SELECTMAP::Insert(std::u16string_view name, int32_t index) { m_map.emplace(std::u16string(name), index); }

namespace {

constexpr uint8_t kAny = core::kAnyArgumentCount;
constexpr core::ScriptMethodRun kBlocking = core::ScriptMethodRun::Blocking;

// A name of the common table, the method it runs and the arguments it takes.
struct MethodName {
    const char16_t* name;
    objects::ObjMethod index;
    uint8_t minArguments;
    uint8_t maxArguments;
    core::ScriptMethodRun run = core::ScriptMethodRun::Freely;
};

using M = objects::ObjMethod;
constexpr MethodName kObjMethods[] = {
    {u"GetVal", M::GetVal, 1, 1},
    {u"GetValue", M::GetValue, 1, 1},
    {u"WriteVal", M::WriteVal, 2, 2},
    {u"SetValue", M::SetValue, 2, 2},
    {u"ReadVal", M::ReadVal, 2, kAny},
    {u"AddTag", M::AddTag, 1, kAny},
    {u"DelTag", M::DelTag, 1, 1},
    {u"ClearAllTag", M::ClearAllTag, 0, kAny},
    {u"ReadRequest", M::ReadRequest, 1, kAny},
    {u"ReadRefresh", M::ReadRefresh, 1, kAny},
    {u"ReadRequestRefresh", M::ReadRequestRefresh, 1, 1},
    {u"WriteRequest", M::WriteRequest, 2, 2},
    {u"WriteRefresh", M::WriteRefresh, 2, 2},
    {u"WriteRequestRefresh", M::WriteRequestRefresh, 0, kAny},
    {u"AddExpression", M::AddExpression, 2, 2},
    {u"GetExpressionValue", M::GetExpressionValue, 2, kAny},
    {u"DelExpression", M::DelExpression, 1, kAny},
    {u"DelAllExpression", M::DelAllExpression, 0, kAny},
    {u"HitTest", M::HitTest, 1, 2},
    {u"Intersect", M::Intersect, 1, 1},
    {u"GetChildObj", M::GetChildObj, 1, 1},
    {u"GetChildObjCount", M::GetChildObjCount, 0, kAny},
    {u"GetParentObj", M::GetParentObj, 0, kAny},
    {u"GetThisObj", M::GetThisObj, 1, 1},
    {u"SetTimer", M::SetTimer, 2, kAny},
    {u"KillTimer", M::KillTimer, 1, 1},
    {u"KillAllTimer", M::KillAllTimer, 0, kAny},
    {u"CallCommonEvent", M::CallCommonEvent, 2, 2},
    {u"SetProperty", M::SetProperty, 2, 2},
    {u"GetProperty", M::GetProperty, 2, 2},
    {u"GetTagProperty", M::GetTagProperty, 1, 1},
    {u"SetTagProperty", M::SetTagProperty, 2, 2},
    {u"WriteProperty", M::WriteProperty, 2, 2},
    {u"ReadProperty", M::ReadProperty, 2, 2},
    {u"GetPropertyName", M::GetPropertyName, 0, kAny},
    {u"CopyProperty", M::CopyProperty, 1, 1},
    {u"CallMethod", M::CallMethod, 1, kAny, kBlocking},
    {u"CallEvent", M::CallEvent, 0, kAny},
    {u"GetBindScript", M::GetBindScript, 1, 1},
    {u"SetBindScript", M::SetBindScript, 2, 2},
    {u"GetEventScript", M::GetEventScript, 0, kAny},
    {u"SetEventScript", M::SetEventScript, 1, 1},
    {u"CopyObj", M::CopyObj, 0, kAny},
    {u"AttachObj", M::AttachObj, 1, 1},
    {u"DetachObj", M::DetachObj, 0, kAny},
    {u"AddObj", M::AddObj, 1, 1},
    {u"DelObj", M::DelObj, 1, 1},
    {u"SetFocus", M::SetFocus, 0, kAny},
    {u"LostFocus", M::LostFocus, 0, kAny},
    {u"StartDrag", M::StartDrag, 0, kAny},
    {u"StartDragX", M::StartDrag, 0, kAny},
    {u"StartDragY", M::StartDrag, 0, kAny},
    {u"StopDrag", M::StopDrag, 0, kAny},
    {u"IsDrag", M::IsDrag, 0, kAny},
    {u"BringToFront", M::BringToFront, 0, kAny},
    {u"BringToBack", M::BringToBack, 0, kAny},
    {u"Animate", M::Animate, 1, kAny},
    {u"StopAnimate", M::StopAnimate, 0, kAny},
    {u"Redraw", M::Redraw, 0, kAny},
    {u"ShowToolTip", M::ShowToolTip, 0, kAny},
    {u"GetAbsoluteRect", M::GetAbsoluteRect, 0, kAny},
    {u"SetMouseCapture", M::SetMouseCapture, 0, kAny},
    {u"ReleaseMouseCapture", M::ReleaseMouseCapture, 0, kAny},
};
static_assert(std::size(kObjMethods) == 63);

}  // namespace

void OBJMETHOD::Fill() {
    if (!IsEmpty()) return;
    for (const MethodName& entry : kObjMethods) Insert(entry.name, static_cast<int32_t>(entry.index));
}

namespace objects {

OBJMETHOD& ObjMethodTable() {
    // Built on first use rather than during static initialisation, so no order between static
    // objects matters; Fill returns at once after the first call.
    static OBJMETHOD table;
    table.Fill();
    return table;
}

}  // namespace objects

void CNPObject::ListScriptMethods(core::ScriptMethodList& methods) {
    // "L" is answered before the table and "TestEnd" after it (panel_object_methods.cpp).
    core::AddScriptMethods(methods, {{u"L", 0, kAny}});
    for (const MethodName& entry : kObjMethods) {
        // No method of their own: they go on to the view's dialog methods.
        if (entry.index == M::CallEvent || entry.index == M::DetachObj) continue;
        core::AddScriptMethods(methods, {{entry.name, entry.minArguments, entry.maxArguments, entry.run}});
    }
    core::AddScriptMethods(methods, {{u"TestEnd", 0, kAny}});
}
