// The common script methods of every panel object as CNPObject::CallMethod answers them: the
// common table, "L" and "TestEnd", each with the argument counts the dispatcher accepts.
// Not here: the dispatcher itself (panel_object_methods.cpp).
#include "objects/panel_object.h"

namespace {

using core::kAnyArgumentCount;
using core::ScriptMethodRun;

constexpr uint8_t kAny = kAnyArgumentCount;

}  // namespace

void CNPObject::ListScriptMethods(core::ScriptMethodList& methods) {
    core::AddScriptMethods(methods,
                           {
                               {u"L", 0, kAny},
                               {u"GetVal", 1, 1},
                               {u"GetValue", 1, 1},
                               {u"WriteVal", 2, 2},
                               {u"SetValue", 2, 2},
                               {u"ReadVal", 2, kAny},
                               {u"AddTag", 1, kAny},
                               {u"DelTag", 1, 1},
                               {u"ClearAllTag", 0, kAny},
                               {u"ReadRequest", 1, kAny},
                               {u"ReadRefresh", 1, kAny},
                               {u"ReadRequestRefresh", 1, 1},
                               {u"WriteRequest", 2, 2},
                               {u"WriteRefresh", 2, 2},
                               {u"WriteRequestRefresh", 0, kAny},
                               {u"AddExpression", 2, 2},
                               {u"GetExpressionValue", 2, kAny},
                               {u"DelExpression", 1, kAny},
                               {u"DelAllExpression", 0, kAny},
                               {u"HitTest", 1, 2},
                               {u"Intersect", 1, 1},
                               {u"GetChildObj", 1, 1},
                               {u"GetChildObjCount", 0, kAny},
                               {u"GetParentObj", 0, kAny},
                               {u"GetThisObj", 1, 1},
                               {u"SetTimer", 2, kAny},
                               {u"KillTimer", 1, 1},
                               {u"KillAllTimer", 0, kAny},
                               {u"CallCommonEvent", 2, 2},
                               {u"SetProperty", 2, 2},
                               {u"GetProperty", 2, 2},
                               {u"GetTagProperty", 1, 1},
                               {u"SetTagProperty", 2, 2},
                               {u"WriteProperty", 2, 2},
                               {u"ReadProperty", 2, 2},
                               {u"GetPropertyName", 0, kAny},
                               {u"CopyProperty", 1, 1},
                               // Its answer is that of the script function it names, which placeholders do not.
                               {u"CallMethod", 1, kAny, ScriptMethodRun::Blocking},
                               {u"GetBindScript", 1, 1},
                               {u"SetBindScript", 2, 2},
                               {u"GetEventScript", 0, kAny},
                               {u"SetEventScript", 1, 1},
                               {u"CopyObj", 0, kAny},
                               {u"AttachObj", 1, 1},
                               {u"AddObj", 1, 1},
                               {u"DelObj", 1, 1},
                               {u"SetFocus", 0, kAny},
                               {u"LostFocus", 0, kAny},
                               {u"StartDrag", 0, kAny},
                               {u"StartDragX", 0, kAny},
                               {u"StartDragY", 0, kAny},
                               {u"StopDrag", 0, kAny},
                               {u"IsDrag", 0, kAny},
                               {u"BringToFront", 0, kAny},
                               {u"BringToBack", 0, kAny},
                               {u"Animate", 1, kAny},
                               {u"StopAnimate", 0, kAny},
                               {u"Redraw", 0, kAny},
                               {u"ShowToolTip", 0, kAny},
                               {u"GetAbsoluteRect", 0, kAny},
                               {u"SetMouseCapture", 0, kAny},
                               {u"ReleaseMouseCapture", 0, kAny},
                               {u"TestEnd", 0, kAny},
                           });
}
