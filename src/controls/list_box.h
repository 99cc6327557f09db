// CNPListBox, class id "ListBox": a scrollable column of text rows, each with a data value of its
// own, at most one of them selected. The combo box's drop-down and the grid's combo cells derive
// it and call its row and selection operations directly.
// Not here: the combo box (combo_box.h), the scroll bar itself (scroll_control.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "controls/rect_hook_need.h"
#include "controls/scroll_scrollable_object.h"
#include "core/value.h"
#include "objects/border.h"
#include "objects/property_types.h"
#include "objects/style_fields.h"
#include "objects/style_font.h"
#include "objects/theme_color.h"
#include "platform/draw_types.h"
#include "platform/string.h"

namespace controls {

// Binds "ListBox" and "ComboBox" to their classes; false when either binding is refused
// (core::BindObjectClass's answer).
bool BindListClasses();

}  // namespace controls

class CNPListBox : public CNPScrollableObject {
public:
    // TextAlign.
    static constexpr int32_t kAlignLeft = 0;
    static constexpr int32_t kAlignCenter = 1;
    static constexpr int32_t kAlignRight = 2;
    // SelectArea.
    static constexpr int32_t kSelectNone = 0;
    static constexpr int32_t kSelectRow = 1;
    // ScrollType.
    static constexpr int32_t kScrollNone = 0;
    static constexpr int32_t kScrollScroll = 1;
    static constexpr int32_t kScrollPage = 2;

    // One row: its display text and any value attached to it.
    struct ROW {
        platform::String Text;
        CNValue Data;
    };

    // The background: always on, a colour and a fill style.
    struct FILL {
        int32_t fill = 1;
        CNThemeColor fillColor;
        objects::FillStyleValue fillStyle;
    };

    // The saved settings; the constructor sets the defaults with their theme links.
    struct PROPERTY {
        PROPERTY();

        CNBorder Border;
        FILL Fill;
        platform::String TextList{u"aaa\nbbb\nccc\nddd\neee"};
        CNThemeColor TextColor;
        CNFont TextFont;
        int32_t TextAlign = kAlignLeft;
        platform::Rect Padding;  // left and right are PaddingLeft and PaddingRight
        int32_t AdjustVisibleRows = 1;
        int32_t RowSpacing = 2;  // pixels added to the line height while AdjustVisibleRows is on
        int32_t GridLine = 0;
        CNThemeColor GridLineColor;
        int32_t VerticalScroll = 1;
        CNThemeColor SelectColor;
        int32_t HoverSelect = 0;  // the selection follows the pointer; no property
        int32_t SelectHold = 1;
        int32_t SelectArea = kSelectRow;
        int32_t ScrollType = kScrollScroll;
        int32_t ScrollHeadLines = 0;
        int32_t ScrollFootLines = 0;
        int32_t VisibleRows = 4;
    };

    static constexpr size_t kPropertyCount = 72;
    static constexpr int32_t kEventCount = 21;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // The process-wide default record that answers default-value queries.
    static const PROPERTY& DefaultProperty();

    // The defaults, no rows, no selection, TopRow 0; each scroll bar takes its own thickness.
    CNPListBox();

    void Destroy() override { delete this; }
    // "ListBox".
    platform::String GetClassName() override;
    // The list methods ("AddText", "Select", "Scroll" ...); other names go to the scrollable
    // base. False for a wrong argument count or a name nobody takes.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The list methods' names, then the scrollable base's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;
    int32_t GetEventCount() override;
    const EVENTINFO* GetEventTable() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The scrollable base's names first, then the list's; every handled name repaints. False
    // (no repaint) for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The scrollable base's names first, then the list's from the record (current mode) or the
    // default record; "SelectedText" and "SelectedIndex" only in current mode. False (value
    // untouched) for any other name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common setter by the id as the setter above reaches it (the scrollable base repaints).
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }

    // Rebuilds the rows from the stored TextList.
    void OnAttach(platform::Window* window) override;
    // Background, border, the vertical bar, the visible rows and the grid lines. Nothing for a
    // null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;
    // The bar's new value becomes the first shown row.
    using CNPScrollableObject::OnVScroll;
    void OnVScroll(int32_t code, float value) override;
    void OnFocusOut() override;
    // Up and Down move the selection; every key then goes to the object base.
    void OnKeyDown(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) override;
    // A press on a row selects it, then the scrollable base's routing.
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    // With HoverSelect the row under the pointer is selected, then the base's routing.
    void OnMouseMove(uint32_t flags, int32_t x, int32_t y) override;

    // ---- Rows. None of these repaints.
    // Appends a row with a copy of the data (empty data for null).
    void AddRow(std::u16string_view text, const CNValue* data = nullptr);
    // Inserts before the row at the index; a negative index does nothing, one at or past the
    // end appends. A selection at or after the index moves down with "OnSelectChanged".
    void InsertRow(int32_t index, std::u16string_view text, const CNValue* data = nullptr);
    // Deletes the row; nothing for an index outside the rows.
    void RemoveRow(int32_t index);
    // Deletes every row; TopRow 0; the selection cleared (with the event when there was one).
    void RemoveAllRows();
    // Moves row from so that it ends at to (to limited to the last row); false unless from is a
    // row, to >= 0 and they differ. The selection and TopRow stay.
    bool MoveRow(int32_t from, int32_t to);
    // False for an index outside the rows (text and value untouched).
    bool GetRowText(int32_t index, platform::String& text) const;
    bool SetRowText(int32_t index, std::u16string_view text);
    bool GetRowData(int32_t index, CNValue& value) const;
    // Null data leaves the row's data as it is.
    bool SetRowData(int32_t index, const CNValue* data);
    // The first row at or after start whose text (inText) or data text matches, whole (exact)
    // or contained, case-sensitive; -1 when none or the list is empty.
    int32_t FindRow(std::u16string_view text, int32_t start, bool exact, bool inText) const;
    // Replaces the rows with one row per line of the text.
    void SetItems(std::u16string_view text);
    // Appends one row per line of the text, each trimmed; nothing for an empty text.
    void AddItems(std::u16string_view text);
    // The row texts joined by CR LF; empty for no rows.
    platform::String GetTextList() const;
    // One string element per row; an empty value for no rows.
    void GetTextArray(CNValue& value) const;

    // ---- Selection.
    // Selects the row (limited to the last row; negative or no rows: none) with the event, the
    // change notice and scrolling it into view; false (nothing fired) when the index stays.
    bool SetSelectedIndex(int32_t index);
    // Stores the text with a change notice when it differs.
    void SetSelectedText(std::u16string_view text);
    // Selects the first row of exactly that text; none for an empty or unknown text.
    void SelectText(std::u16string_view text);
    // "next", "prev", "top", "end" (any case); false for another command or no change.
    bool SelectByCommand(std::u16string_view command);
    // "index", "inc", "up", "down", "top", "end" (any case); false for an empty list, another
    // command or a move that failed.
    bool MoveSelectedRow(std::u16string_view command, int32_t first, int32_t second);
    // Sorts by text without case, stable; descending reverses. Then no selection, TopRow 0.
    void SortRows(bool descending);

    // ---- Layout.
    // Moves TopRow by the command, limited to the rows; true when it changed. False for no rows
    // or an unknown command.
    bool ScrollTo(std::u16string_view command, int32_t n);
    // The row under the point of the last layout; -1 outside the content or past the rows.
    int32_t RowFromPoint(int32_t x, int32_t y) const;

    // ---- State, for owners and tests.
    int32_t GetRowCount() const { return static_cast<int32_t>(m_rows.size()); }
    int32_t GetSelectedIndex() const { return m_selectedIndex; }
    const platform::String& GetSelectedText() const { return m_selectedText; }
    int32_t GetTopRow() const { return m_topRow; }
    void SetTopRow(int32_t row) { m_topRow = row; }
    int32_t GetVisibleRowCount() const { return m_visibleRowCount; }
    // Sets VisibleRows and VisibleRowCount together.
    void SetVisibleRows(int32_t rows);
    bool IsTextListDirty() const { return m_textListDirty; }
    void MarkTextListDirty() { m_textListDirty = true; }
    PROPERTY& GetListProperty() { return m_prop; }
    const PROPERTY& GetListProperty() const { return m_prop; }

protected:
    ~CNPListBox() override;

private:
    // The value's elements' display texts joined by CR LF.
    static platform::String JoinValue(const CNValue& value);
    // Rows of an "AddText" or "InsertText" call, inserted at index (-1: appended).
    void AddTextRows(const CNValue& text, const CNValue* data, int32_t index);

    PROPERTY m_prop;
    int32_t m_visibleRowCount = 4;
    int32_t m_topRow = 0;
    int32_t m_selectedIndex = -1;
    platform::String m_selectedText;
    std::vector<ROW> m_rows;
    bool m_textListDirty = false;
};
