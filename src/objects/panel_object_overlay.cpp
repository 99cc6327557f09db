// CNPObject: the diagnostic overlay that shows the values of named properties over the objects
// of a form. Not here: the form painting that asks for it.
#include "objects/panel_object.h"

#include <vector>

#include "platform/device_context.h"
#include "util/global.h"

void CNPObject::DrawPropertyValues(int32_t depth, std::u16string_view names, platform::DeviceContext* dc) {
    if (!dc) return;
    std::vector<platform::String> pieces;
    CQGlobal::SplitString(names, u",", pieces, {});
    platform::String text;
    for (const platform::String& name : pieces) {
        CNValue value;
        if (!GetProperty(name.view(), value)) continue;
        const platform::String first = value.GetText(0);
        if (first.IsEmpty()) continue;
        text += first;
        text += u',';
    }
    if (!text.IsEmpty()) {
        text = text.Left(text.GetLength() - 1);
        const platform::Rect view = GetViewRect();
        platform::Rect measured{0, 0, 0, 0};
        dc->DrawText(text.view(), measured, platform::TextFormat::kCalcRect);
        const int32_t w = measured.right - measured.left;
        const int32_t h = measured.bottom - measured.top;
        dc->Rectangle({view.left, view.top, view.left + w + 6, view.top + h + 6});
        platform::Rect inside{view.left + 3, view.top + 3, view.left + 3 + w, view.top + 3 + h};
        dc->DrawText(text.view(), inside, 0);
    }
    if (depth == 0) return;
    const int32_t next = depth == -1 ? -1 : depth - 1;
    for (int32_t i = 0, count = GetChildCount(); i < count; ++i) {
        if (CNPObject* child = FromObject(GetChild(i))) child->DrawPropertyValues(next, names, dc);
    }
}
