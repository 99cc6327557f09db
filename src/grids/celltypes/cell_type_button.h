// The button-like kinds of cell type: the push button, the side button (a text with a small
// button at its right end), the header filter (a side button holding a column's filter text),
// the image and the header button (a sort or filter mark in a header cell); the button face
// record three of them share; and the factory of these five kinds.
// Not here: the press state itself (cell_type.h) or what the grid does on a header release.
#pragma once

#include <memory>

#include "grids/celltypes/cell_type.h"
#include "objects/border.h"

namespace grids {

// The border and fill of a button face, read and written under the "Button" names.
struct ButtonFace {
    // Border and fill on or off; border colour "@BorderColor", style "@BorderStyle3", fill
    // colour "@GridButtonColor".
    explicit ButtonFace(bool on);

    // "ButtonBorder", "ButtonBorderColor", "ButtonBorderLine", "ButtonBorderWidth",
    // "ButtonBorderStyle", "ButtonFill", "ButtonFillColor"; 0 (nothing changed) for others.
    int32_t Set(std::u16string_view name, const CNValue& value);
    // The same names; 0 (value untouched) for others.
    int32_t Get(std::u16string_view name, CNValue& value) const;
    // The border as drawn: a raised style while pressed shows its sunken twin and back.
    CNBorder PressedLook(bool pressed) const;
    // Paints the face in rect (nothing for an empty one), its corners rounded by the radius for
    // the FLAT style, and answers the rectangle inside the border; with the FLAT style and a
    // border, flatEdge moves the rectangle first.
    enum class FlatEdge { None, RightBottomIn, TopUp };
    platform::Rect Draw(platform::DeviceContext& dc, platform::Rect rect, double scaleX, double scaleY, bool enabled,
                        bool pressed, FlatEdge flatEdge, int32_t radius = 0) const;

    CNBorder border;
    int32_t fill = 1;
    CNThemeColor fillColor;
    int32_t brushStyle = 0;
    int32_t hatchStyle = 0;
};

// A new type of a button-like kind by name ("button", "sidebutton", "image", "headerbutton",
// "headerfilter", letter case ignored) with its defaults; null for any other name, and for the
// two header kinds unless headerKindsAllowed.
std::unique_ptr<CNPGridObject::CCellType> CreateButtonLikeCellType(std::u16string_view kindName,
                                                                   bool headerKindsAllowed);

}  // namespace grids

class CNPGridObject::CCellTypeButton : public CNPGridObject::CCellTypeButtonBase {
public:
    CCellTypeButton();
    CCellTypeButton(const CCellTypeButton&) = default;

    std::unique_ptr<CCellType> Clone(CNPGridObject* grid) const override;
    int32_t GetKind() const override { return KIND_BUTTON; }
    // The cell, the face in the item rectangle and the cell's text centred on it (one pixel
    // down and right while pressed; grey while disabled); nothing for an empty rectangle.
    void Draw(const DrawArgs& args) override;
    int32_t SetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, const CNValue& value) override;
    int32_t GetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, CNValue& value) const override;
    double GetItemSizeX() const override { return m_itemSizeX; }
    double GetItemSizeY() const override { return m_itemSizeY; }
    void SetItemSizeX(double size) override { m_itemSizeX = size; }
    void SetItemSizeY(double size) override { m_itemSizeY = size; }

    grids::ButtonFace m_face{true};
    CNThemeColor m_textColor;
    int32_t m_buttonBorderRound = 0;
    double m_itemSizeX = 0.0;
    double m_itemSizeY = 0.0;
};

class CNPGridObject::CCellTypeSideButton : public CNPGridObject::CCellTypeButtonBase {
public:
    CCellTypeSideButton();
    // Settings and the pressed state; the text rectangle is not copied and the image path is
    // resolved again at the first drawing.
    CCellTypeSideButton(const CCellTypeSideButton& other);

    std::unique_ptr<CCellType> Clone(CNPGridObject* grid) const override;
    int32_t GetKind() const override { return KIND_SIDEBUTTON; }
    bool IsEditable() const override { return true; }
    // The cell, the button (a face with ButtonText, or the File picture) at the right end and
    // the cell's text left of it (not while edited); remembers the text rectangle.
    void Draw(const DrawArgs& args) override;
    // Editable and enabled, in the text rectangle: begins an edit with EditCursorPosOnDblClk.
    void OnLButtonDblClk(EventArgs& args) override;
    // Editable and enabled: Enter or F2 begins an edit (not while the grid edits), other keys do
    // nothing; otherwise the button's keys.
    void OnKeyDown(EventArgs& args) override;
    int32_t SetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, const CNValue& value) override;
    int32_t GetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, CNValue& value) const override;
    // The remembered text rectangle (empty before the first drawing).
    platform::Rect GetEditRect(const platform::Rect& rect) const override;
    // The item rectangle's right end, min(ButtonWidth x scaleX, a quarter of its width) wide.
    platform::Rect GetButtonRect(const platform::Rect& rect, double scaleX, double scaleY) const override;
    double GetItemSizeX() const override { return m_itemSizeX; }
    double GetItemSizeY() const override { return m_itemSizeY; }
    void SetItemSizeX(double size) override { m_itemSizeX = size; }
    void SetItemSizeY(double size) override { m_itemSizeY = size; }

    // Sets File and raises the path-dirty flag.
    void SetFile(std::u16string_view file);
    // The editor's arguments over the text rectangle with the given cursor placement.
    BeginEditArgs MakeEditArgs(const EventArgs& args, int32_t cursorPos) const;
    // Whether (x, y) lies in the remembered text rectangle.
    bool InTextRect(int32_t x, int32_t y) const;

    grids::ButtonFace m_face{true};
    bool m_editable = false;
    platform::String m_textFormat;
    int32_t m_textType = INPUT_TEXT;
    CNThemeColor m_textColor;
    int32_t m_textAlignX = 1;
    int32_t m_textAlignY = 1;
    platform::String m_buttonText{u"..."};
    CNThemeColor m_buttonTextColor;
    int32_t m_buttonWidth = 20;
    bool m_showButton = true;
    int32_t m_buttonBorderRound = 0;
    double m_itemSizeX = 0.0;
    double m_itemSizeY = 0.0;
    platform::String m_file;
    int32_t m_imageSizeX = 0;
    int32_t m_imageSizeY = 0;
    bool m_pathDirty = false;
    platform::String m_resolvedPath;
    platform::Rect m_textRect;
};

class CNPGridObject::CCellTypeHeaderFilter : public CNPGridObject::CCellTypeSideButton {
public:
    // Editable, left-aligned, File "mark:search" 12 x 12 in "@BorderColor".
    CCellTypeHeaderFilter();
    CCellTypeHeaderFilter(const CCellTypeHeaderFilter&) = default;

    std::unique_ptr<CCellType> Clone(CNPGridObject* grid) const override;
    int32_t GetKind() const override { return KIND_HEADERFILTER; }
    bool AllowsHeaderHighlight() const override { return false; }
    // Takes the field's EnabledFieldFilter as the filter flag and ShowButton, then draws as the
    // side button.
    void Draw(const DrawArgs& args) override;
    // Not pressed, editable and enabled, in the text rectangle: begins an edit with
    // EditCursorPosOnDblClk; otherwise the button's release.
    void OnLButtonUp(EventArgs& args) override;
    // The committed text becomes the field's filter condition (an empty text removes it), the
    // after-filter event fires "field", then the text is stored as any commit does. A refused
    // text changes neither filter nor cell.
    void OnEditCommit(CNPGridObject* grid, int32_t col, int32_t row, platform::String& text) override;
    // File becomes "mark:search" for an empty text, else "mark:cross".
    void OnEditChanging(CNPGridObject* grid, int32_t col, int32_t row, platform::String& text) override;
    // A release empties the cell's text and the field's condition (mark "mark:search", event
    // "field"), then the button's handling.
    void SetPressed(CNPGridObject* grid, int32_t col, int32_t row, CCell* cell, int32_t state) override;
    bool IsEnabled() const override { return m_enabled && m_filterEnabled; }

    bool m_filterEnabled = true;
};

class CNPGridObject::CCellTypeImage : public CNPGridObject::CCellTypeButtonBase {
public:
    // Face off, ImageColor none, image centred with margins 2.
    CCellTypeImage();
    // Settings and the pressed state; the image rectangle is not copied and the path is
    // resolved again at the first drawing.
    CCellTypeImage(const CCellTypeImage& other);

    std::unique_ptr<CCellType> Clone(CNPGridObject* grid) const override;
    int32_t GetKind() const override { return KIND_IMAGE; }
    // The cell, the face, the picture and (with ImageTextPos and an image size) the cell's text
    // beside it; remembers where the picture and text went.
    void Draw(const DrawArgs& args) override;
    int32_t SetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, const CNValue& value) override;
    int32_t GetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, CNValue& value) const override;
    // The remembered picture (and text) rectangle; empty before the first drawing.
    platform::Rect GetButtonRect(const platform::Rect& rect, double scaleX, double scaleY) const override;
    double GetItemSizeX() const override { return m_itemSizeX; }
    double GetItemSizeY() const override { return m_itemSizeY; }
    void SetItemSizeX(double size) override { m_itemSizeX = size; }
    void SetItemSizeY(double size) override { m_itemSizeY = size; }

    bool HasImageSize() const { return m_imageSizeX >= 1 && m_imageSizeY >= 1; }
    bool HasImageBesideText() const { return HasImageSize() && m_imageTextPos != TEXTPOS_NONE; }

    // Where the picture and the text box go inside area for a text tw pixels wide (tw < 0: no
    // text); textBox is empty without text, image empty without a File.
    void Layout(const platform::Rect& area, double scaleX, double scaleY, int64_t tw, bool hasFile,
                platform::Rect& image, platform::Rect& textBox) const;

    enum TextPos : int32_t { TEXTPOS_NONE = 0, TEXTPOS_LEFT = 1, TEXTPOS_RIGHT = 2 };

    grids::ButtonFace m_face{false};
    platform::String m_file;
    CNThemeColor m_imageColor{CNThemeColor::kNoColor};
    int32_t m_pushType = 0;
    int32_t m_imageTextPos = TEXTPOS_NONE;
    CNThemeColor m_textColor;
    int32_t m_imageAlignX = 1;
    int32_t m_imageMarginX1 = 2;
    int32_t m_imageMarginX2 = 2;
    int32_t m_buttonBorderRound = 0;
    double m_itemSizeX = 0.0;
    double m_itemSizeY = 0.0;
    int32_t m_imageSizeX = 0;
    int32_t m_imageSizeY = 0;
    bool m_pathDirty = false;
    platform::String m_resolvedPath;
    platform::Rect m_buttonRect;
};

class CNPGridObject::CCellTypeHeaderButton : public CNPGridObject::CCellTypeButtonBase {
public:
    enum ActionType : int32_t {
        ACTION_NONE = 0,
        ACTION_SORT2STATE = 1,
        ACTION_SORT3STATE = 2,
        ACTION_CLEARSEARCHFILTER = 3,
        ACTION_CLEARFIELDFILTER = 4,
        ACTION_CLEARSORTFILTER = 5,
    };
    enum MarkType : int32_t {
        MT_NONE = 0,
        MT_CLEARSEARCHFILTER,
        MT_CLEARFIELDFILTER,
        MT_CLEARSORTFILTER,
        MT_SORT2STATE,
        MT_SORT3STATE,
        MT_UPARROW,
        MT_DOWNARROW,
        MT_LEFTARROW,
        MT_RIGHTARROW,
        MT_CIRCLE,
        MT_FILTER,
        MT_CROSS,
        MT_SEARCH,
    };

    // FillColor "@GridHeaderColor", pushed look on, no mark of size 8 in "@BorderColor".
    CCellTypeHeaderButton();
    CCellTypeHeaderButton(const CCellTypeHeaderButton&) = default;

    std::unique_ptr<CCellType> Clone(CNPGridObject* grid) const override;
    int32_t GetKind() const override { return KIND_HEADERBUTTON; }
    // The cell, the mark by MarkType near the right end (centred without text) and the text.
    void Draw(const DrawArgs& args) override;
    int32_t SetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, const CNValue& value) override;
    int32_t GetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, CNValue& value) const override;
    bool IsEnabled() const override { return m_enabled && m_sortAllowed; }

    // The glyph the mark type shows at (col, row) of the grid now; refreshes the sort flag from
    // the field's record. grids::MARK_NONE when nothing is to be drawn.
    int32_t ResolveMark(CNPGridObject* grid, int32_t col, int32_t row);

    CNThemeColor m_textColor;
    int32_t m_textAlignX = 1;
    int32_t m_textAlignY = 1;
    int32_t m_actionType = ACTION_NONE;
    int32_t m_pushType = 1;
    int32_t m_markType = MT_NONE;
    CNThemeColor m_markColor;
    int32_t m_markSize = 8;
    bool m_sortAllowed = true;
};
