// The script methods of CNPListBox: filling, searching, moving, sorting and selecting rows and
// scrolling. Each works through the row and selection operations; the argument counts are
// checked first, so a refused call changes nothing. Not here: the operations themselves.
#include <iterator>

#include "base/ref_count.h"
#include "controls/list_box.h"
#include "core/value.h"
#include "objects/script_method_table.h"
#include "util/global.h"

namespace {

using namespace objects::method_shape;

enum class ListMethod : int32_t {
    Clear,
    AddText,
    InsertText,
    DelText,
    MoveText,
    GetText,
    SetText,
    FindText,
    SelectText,
    SelectIndex,
    Select,
    Sort,
    GetRowCount,
    GetSelectedIndex,
    GetSelectedText,
    GetSelectedData,
    GetTextList,
    SetTextList,
    AddTextList,
    GetData,
    SetData,
    FindData,
    Scroll,
};

constexpr auto kListMethods = objects::MakeMethodTable<ListMethod>({
    {ListMethod::Clear, u"Clear", 0, kAny},
    {ListMethod::AddText, u"AddText", 1, kAny},
    {ListMethod::InsertText, u"InsertText", 2, kAny},
    {ListMethod::DelText, u"DelText", 1, 1},
    {ListMethod::MoveText, u"MoveText", 1, kAny},
    {ListMethod::GetText, u"GetText", 2, 2},
    {ListMethod::SetText, u"SetText", 2, 2},
    {ListMethod::FindText, u"FindText", 2, kAny},
    {ListMethod::SelectText, u"SelectText", 1, 1},
    {ListMethod::SelectIndex, u"SelectIndex", 1, 1},
    {ListMethod::Select, u"Select", 1, kAny},
    {ListMethod::Sort, u"Sort", 1, 1},
    {ListMethod::GetRowCount, u"GetRowCount", 0, kAny},
    {ListMethod::GetSelectedIndex, u"GetSelectedIndex", 0, kAny},
    {ListMethod::GetSelectedText, u"GetSelectedText", 0, kAny},
    {ListMethod::GetSelectedData, u"GetSelectedData", 0, kAny},
    {ListMethod::GetTextList, u"GetTextList", 0, kAny},
    {ListMethod::SetTextList, u"SetTextList", 1, 1},
    {ListMethod::AddTextList, u"AddTextList", 1, kAny},
    {ListMethod::GetData, u"GetData", 2, 2},
    {ListMethod::SetData, u"SetData", 2, 2},
    {ListMethod::FindData, u"FindData", 2, kAny},
    {ListMethod::Scroll, u"Scroll", 1, kAny},
});
static_assert(kListMethods.size() == static_cast<size_t>(ListMethod::Scroll) + 1);

}  // namespace

void CNPListBox::AddTextRows(const CNValue& text, const CNValue* data, int32_t index) {
    auto put = [&](int32_t offset, std::u16string_view rowText, const CNValue* rowData) {
        if (index < 0) {
            AddRow(rowText, rowData);
        } else {
            InsertRow(index + offset, rowText, rowData);
        }
    };
    if (text.GetElementCount() == 1) {
        put(0, text.GetText(0).view(), data);
        return;
    }
    for (uint32_t i = 0; i < text.GetElementCount(); ++i) {
        if (!data) {
            put(static_cast<int32_t>(i), text.GetText(i).view(), nullptr);
            continue;
        }
        // One element of the data per row, repeating the data when it is shorter.
        CNValue rowData;
        const uint32_t count = data->GetElementCount();
        const CNValue::ELEMENT* element = count > 0 ? data->GetElement(i % count) : nullptr;
        if (element) {
            rowData.SetElement(*element);
        } else {
            rowData.SetArraySize(1);
        }
        put(static_cast<int32_t>(i), text.GetText(i).view(), &rowData);
    }
}

void CNPListBox::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPScrollableObject::ListScriptMethods(methods);
    kListMethods.AddTo(methods);
}

bool CNPListBox::TakesMethodFirst(std::u16string_view method) const {
    return kListMethods.Contains(method) || CNPScrollableObject::TakesMethodFirst(method);
}

bool CNPListBox::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const int32_t id = kListMethods.Find(method);
    if (id < 0) return CNPScrollableObject::CallMethod(method, arguments, result);
    base::ScopedRef hold(this);
    const size_t count = arguments.size();
    // The engine keeps the first argument at the back.
    auto arg = [&](size_t i) -> CNValue& { return *arguments[count - 1 - i]; };
    auto number = [&](size_t i) { return CQGlobal::DoubleToLong(arg(i).GetNumber(0)); };
    auto text = [&](size_t i) { return arg(i).GetText(0); };
    const bool rowSelect = m_prop.SelectArea == kSelectRow;
    auto changed = [&] {
        Invalidate(0);
        m_textListDirty = true;
    };
    switch (static_cast<ListMethod>(id)) {
        case ListMethod::Clear:
            RemoveAllRows();
            changed();
            return true;
        case ListMethod::AddText:
            if (count < 1) return false;
            AddTextRows(arg(0), count >= 2 ? &arg(1) : nullptr, -1);
            changed();
            return true;
        case ListMethod::InsertText: {
            if (count < 2) return false;
            const int32_t index = number(0);
            // A negative index inserts nothing; it must not fall back to appending.
            if (index >= 0) AddTextRows(arg(1), count >= 3 ? &arg(2) : nullptr, index);
            changed();
            return true;
        }
        case ListMethod::DelText:
            if (count != 1) return false;
            RemoveRow(number(0));
            changed();
            return true;
        case ListMethod::MoveText: {
            if (count < 1) return false;
            const int32_t first = count >= 2 ? number(1) : 0;
            const int32_t second = count >= 3 ? number(2) : 0;
            if (MoveSelectedRow(text(0).view(), first, second)) changed();
            return true;
        }
        case ListMethod::GetText: {
            if (count != 2) return false;
            platform::String rowText;
            if (GetRowText(number(0), rowText)) {
                arg(1).SetString(rowText.view());
            } else {
                result.SetBool(0);
            }
            return true;
        }
        case ListMethod::SetText:
            if (count != 2) return false;
            if (!SetRowText(number(0), text(1).view())) result.SetBool(0);
            changed();
            return true;
        case ListMethod::FindText:
        case ListMethod::FindData: {
            if (count < 2) return false;
            const bool exact = count >= 3 ? arg(2).GetBool(0) != 0 : true;
            const bool inText = static_cast<ListMethod>(id) == ListMethod::FindText;
            result.SetNumber(FindRow(text(1).view(), number(0), exact, inText));
            return true;
        }
        case ListMethod::SelectText:
            if (count != 1) return false;
            if (rowSelect) {
                SelectText(text(0).view());
                Invalidate(0);
            }
            return true;
        case ListMethod::SelectIndex:
            if (count != 1) return false;
            if (rowSelect && SetSelectedIndex(number(0))) Invalidate(0);
            return true;
        case ListMethod::Select:
            if (count < 1) return false;
            if (rowSelect) {
                if (SelectByCommand(text(0).view())) {
                    Invalidate(0);
                } else {
                    result.SetBool(0);
                }
            }
            return true;
        case ListMethod::Sort:
            if (count != 1) return false;
            SortRows(text(0).EqualsNoCase(u"descending"));
            changed();
            return true;
        case ListMethod::GetRowCount:
            result.SetNumber(GetRowCount());
            return true;
        case ListMethod::GetSelectedIndex:
            result.SetNumber(m_selectedIndex);
            return true;
        case ListMethod::GetSelectedText:
            result.SetString(m_selectedText.view());
            return true;
        case ListMethod::GetSelectedData:
            result.Clear();
            GetRowData(m_selectedIndex, result);
            return true;
        case ListMethod::GetTextList: {
            const bool asArray = count >= 1 && !arg(0).IsEmpty() && arg(0).GetBool(0) != 0;
            if (asArray) {
                GetTextArray(result);
            } else {
                result.SetString(GetTextList().view());
            }
            return true;
        }
        case ListMethod::SetTextList:
            if (count != 1) return false;
            SetItems(JoinValue(arg(0)).view());
            changed();
            return true;
        case ListMethod::AddTextList:
            if (count < 1) return false;
            if (!arg(0).IsEmpty()) AddItems(JoinValue(arg(0)).view());
            changed();
            return true;
        case ListMethod::GetData: {
            if (count != 2) return false;
            CNValue data;
            if (GetRowData(number(0), data)) {
                arg(1) = data;
            } else {
                result.SetBool(0);
            }
            return true;
        }
        case ListMethod::SetData:
            if (count != 2) return false;
            if (!SetRowData(number(0), &arg(1))) result.SetBool(0);
            return true;
        case ListMethod::Scroll:
            if (count < 1) return false;
            ScrollTo(text(0).view(), count >= 2 ? number(1) : 0);
            Invalidate(0);
            return true;
    }
    return CNPScrollableObject::CallMethod(method, arguments, result);
}
