// The text kinds of cell type: label, the grid's shared header type, edit, multi-line edit and
// combo (an edit with a drop button and a list of choices).
// Not here: the grid's drop-down list control or the in-place editor itself.
#pragma once

#include <vector>

#include "grids/celltypes/cell_type.h"

class CNPGridObject::CCellTypeLabel : public CNPGridObject::CCellType {
public:
    // TextColor "@TextColor", centred both ways.
    CCellTypeLabel();
    CCellTypeLabel(const CCellTypeLabel&) = default;

    std::unique_ptr<CCellType> Clone(CNPGridObject* grid) const override;
    int32_t GetKind() const override { return KIND_LABEL; }
    // Fills the cell and draws its text in the item rectangle; nothing for an empty rectangle.
    void Draw(const DrawArgs& args) override;
    int32_t SetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, const CNValue& value) override;
    int32_t GetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, CNValue& value) const override;

    CNThemeColor m_textColor;
    int32_t m_textAlignX = 1;
    int32_t m_textAlignY = 1;
};

// The grid's one header type; the grid sets its colours for each header position it serves.
class CNPGridObject::CCellTypeHeader : public CNPGridObject::CCellTypeLabel {
public:
    CCellTypeHeader() = default;
    // A copy of the header type is a plain label.
    std::unique_ptr<CCellType> Clone(CNPGridObject* grid) const override;
};

class CNPGridObject::CCellTypeEdit : public CNPGridObject::CCellTypeLabel {
public:
    CCellTypeEdit() = default;
    CCellTypeEdit(const CCellTypeEdit&) = default;

    std::unique_ptr<CCellType> Clone(CNPGridObject* grid) const override;
    int32_t GetKind() const override { return KIND_EDIT; }
    bool IsEditable() const override { return true; }
    // While the cell is being edited only the background; else as the label, password as "*".
    void Draw(const DrawArgs& args) override;
    // Not while the grid edits: begins an edit over the whole cell with EditCursorPosOnDblClk.
    void OnLButtonDblClk(EventArgs& args) override;
    // Not while the grid edits: F2, or Enter outside 200 ms after an edit opened by a double
    // click, begins an edit with EditCursorPosOnEnter.
    void OnKeyDown(EventArgs& args) override;
    int32_t SetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, const CNValue& value) override;
    int32_t GetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, CNValue& value) const override;

    // The editor's arguments for this kind over rect; the caller adds the cursor placement.
    BeginEditArgs MakeEditArgs(const EventArgs& args, const platform::Rect& rect) const;
    // Draws the text part: the cell's text, or a row of "*" for a password.
    void DrawEditText(const DrawArgs& args, const platform::Rect& rect) const;

    platform::String m_textFormat;
    int32_t m_textType = INPUT_TEXT;
};

class CNPGridObject::CCellTypeMultilineEdit : public CNPGridObject::CCellTypeEdit {
public:
    // Left and top aligned, multi-line input.
    CCellTypeMultilineEdit();
    CCellTypeMultilineEdit(const CCellTypeMultilineEdit&) = default;

    std::unique_ptr<CCellType> Clone(CNPGridObject* grid) const override;
    int32_t GetKind() const override { return KIND_MULTILINEEDIT; }
    // As the edit, but TextType and TextFormat are unknown names here (0).
    int32_t SetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, const CNValue& value) override;
    int32_t GetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, CNValue& value) const override;
};

class CNPGridObject::CCellTypeCombo : public CNPGridObject::CCellTypeEdit {
public:
    enum ComboType : int32_t { DROPDOWN = 0, DROPDOWNLIST = 1 };

    CCellTypeCombo() = default;
    CCellTypeCombo(const CCellTypeCombo&) = default;

    std::unique_ptr<CCellType> Clone(CNPGridObject* grid) const override;
    int32_t GetKind() const override { return KIND_COMBO; }
    // Only a "DROPDOWN" may be typed into and cleared.
    bool CanTypeInto() const override { return m_comboType == DROPDOWN; }
    // The drop button in the look of the grid list's scroll bars (pushed while the list is
    // open for this cell) and the text beside it; nothing for an empty rectangle.
    void Draw(const DrawArgs& args) override;
    // Outside the drop button of a "DROPDOWN": the edit's double click over the text area.
    void OnLButtonDblClk(EventArgs& args) override;
    // Nothing: the grid's list handles the release.
    void OnLButtonUp(EventArgs& args) override;
    // In the drop button: opens the grid's list under the cell, or closes an open one without
    // taking a choice. In the text area of a "DROPDOWN": closes an open list the same way.
    void OnLButtonDown(EventArgs& args) override;
    // Enter on a "DROPDOWNLIST", or Ctrl+Enter, opens the list; otherwise a "DROPDOWN" takes the
    // edit's keys over the text area and a "DROPDOWNLIST" ignores them.
    void OnKeyDown(EventArgs& args) override;
    int32_t SetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, const CNValue& value) override;
    int32_t GetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, CNValue& value) const override;
    // The cell rectangle less the drop button.
    platform::Rect GetEditRect(const platform::Rect& rect) const override;

    double GetItemSizeX() const override { return m_itemSizeX; }
    double GetItemSizeY() const override { return m_itemSizeY; }
    void SetItemSizeX(double size) override { m_itemSizeX = size; }
    void SetItemSizeY(double size) override { m_itemSizeY = size; }

    // The drop button at the right end of rect: min(width / 4, height) wide.
    static platform::Rect GetDropButtonRect(const platform::Rect& rect);
    // The drop button as drawn: at the right end of the item rectangle of rect.
    platform::Rect DrawnDropButton(const platform::Rect& rect, double scaleX, double scaleY) const;
    // Sets TextList and the choices from it (carriage returns removed, split at "\n", trimmed);
    // the data keys stay.
    void SetTextList(std::u16string_view text);
    // Keys and choices from "key:choice,choice,..."; TextList becomes the choices by lines.
    void SetKeyedTextList(std::u16string_view text);
    // The index of the first choice equal to text (case counts); -1 when none.
    int32_t FindChoice(std::u16string_view text) const;
    // The choice of the first key equal to key; the empty text when none matches.
    platform::String ChoiceOfKey(std::u16string_view key) const;

    int32_t m_comboType = DROPDOWN;
    int32_t m_visibleRows = 5;
    platform::String m_textList;
    double m_itemSizeX = 0.0;
    double m_itemSizeY = 0.0;
    std::vector<platform::String> m_choices;
    std::vector<platform::String> m_dataKeys;
};
