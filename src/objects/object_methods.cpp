// The name-to-index map of script method tables and the table of the common object methods.
// Not here: the dispatcher that switches over the indices (panel_object_methods.cpp).
#include "objects/object_methods.h"

#include <iterator>

int32_t SELECTMAP::Find(std::u16string_view name) {
    Fill();
    const auto found = m_map.find(name);
    return found == m_map.end() ? -1 : found->second;
}

void SELECTMAP::Insert(std::u16string_view name, int32_t index) { m_map.emplace(std::u16string(name), index); }

namespace {

struct MethodName {
    const char16_t* name;
    objects::ObjMethod index;
};

using M = objects::ObjMethod;
constexpr MethodName kObjMethods[] = {
    {u"GetVal", M::GetVal},
    {u"GetValue", M::GetValue},
    {u"WriteVal", M::WriteVal},
    {u"SetValue", M::SetValue},
    {u"ReadVal", M::ReadVal},
    {u"AddTag", M::AddTag},
    {u"DelTag", M::DelTag},
    {u"ClearAllTag", M::ClearAllTag},
    {u"ReadRequest", M::ReadRequest},
    {u"ReadRefresh", M::ReadRefresh},
    {u"ReadRequestRefresh", M::ReadRequestRefresh},
    {u"WriteRequest", M::WriteRequest},
    {u"WriteRefresh", M::WriteRefresh},
    {u"WriteRequestRefresh", M::WriteRequestRefresh},
    {u"AddExpression", M::AddExpression},
    {u"GetExpressionValue", M::GetExpressionValue},
    {u"DelExpression", M::DelExpression},
    {u"DelAllExpression", M::DelAllExpression},
    {u"HitTest", M::HitTest},
    {u"Intersect", M::Intersect},
    {u"GetChildObj", M::GetChildObj},
    {u"GetChildObjCount", M::GetChildObjCount},
    {u"GetParentObj", M::GetParentObj},
    {u"GetThisObj", M::GetThisObj},
    {u"SetTimer", M::SetTimer},
    {u"KillTimer", M::KillTimer},
    {u"KillAllTimer", M::KillAllTimer},
    {u"CallCommonEvent", M::CallCommonEvent},
    {u"SetProperty", M::SetProperty},
    {u"GetProperty", M::GetProperty},
    {u"GetTagProperty", M::GetTagProperty},
    {u"SetTagProperty", M::SetTagProperty},
    {u"WriteProperty", M::WriteProperty},
    {u"ReadProperty", M::ReadProperty},
    {u"GetPropertyName", M::GetPropertyName},
    {u"CopyProperty", M::CopyProperty},
    {u"CallMethod", M::CallMethod},
    {u"CallEvent", M::CallEvent},
    {u"GetBindScript", M::GetBindScript},
    {u"SetBindScript", M::SetBindScript},
    {u"GetEventScript", M::GetEventScript},
    {u"SetEventScript", M::SetEventScript},
    {u"CopyObj", M::CopyObj},
    {u"AttachObj", M::AttachObj},
    {u"DetachObj", M::DetachObj},
    {u"AddObj", M::AddObj},
    {u"DelObj", M::DelObj},
    {u"SetFocus", M::SetFocus},
    {u"LostFocus", M::LostFocus},
    {u"StartDrag", M::StartDrag},
    {u"StartDragX", M::StartDrag},
    {u"StartDragY", M::StartDrag},
    {u"StopDrag", M::StopDrag},
    {u"IsDrag", M::IsDrag},
    {u"BringToFront", M::BringToFront},
    {u"BringToBack", M::BringToBack},
    {u"Animate", M::Animate},
    {u"StopAnimate", M::StopAnimate},
    {u"Redraw", M::Redraw},
    {u"ShowToolTip", M::ShowToolTip},
    {u"GetAbsoluteRect", M::GetAbsoluteRect},
    {u"SetMouseCapture", M::SetMouseCapture},
    {u"ReleaseMouseCapture", M::ReleaseMouseCapture},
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
