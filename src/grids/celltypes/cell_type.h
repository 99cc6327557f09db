// CNPGridObject::CCellType: what every kind of grid cell shares (its settings, the item
// rectangle, property access by name, the hooks the grid routes drawing and input through) and
// CCellTypeButtonBase, the press state of the button-like kinds.
// Not here: the kinds themselves (their own headers beside this one) or the grid's routing.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "grids/grid_object.h"
#include "objects/style_font.h"
#include "objects/theme_color.h"
#include "platform/draw_types.h"
#include "platform/string.h"

class CNValue;

namespace platform {
class DeviceContext;
}

class CNPGridObject::CCellType {
public:
    // Kind numbers as GetKind answers them.
    enum Kind : int32_t {
        KIND_LABEL = 0,
        KIND_EDIT = 1,
        KIND_MULTILINEEDIT = 2,
        KIND_METER = 3,
        KIND_LAMP = 4,
        KIND_SWITCH = 5,
        KIND_IMAGE = 6,
        KIND_COMBO = 7,
        KIND_BUTTON = 8,
        KIND_SIDEBUTTON = 9,
        KIND_HEADERBUTTON = 10,
        KIND_HEADERFILTER = 11,
    };

    // Editor input modes of BeginEdit.
    enum InputMode : int32_t { INPUT_TEXT = 0, INPUT_NUMBER = 1, INPUT_PASSWORD = 2, INPUT_MULTILINE = 3 };

    // What Draw gets: the cell rectangle has the grid's cell margins already taken off; cell is
    // the first cell of a merged block and may be null. With overrideFill set the background is
    // overrideColor instead of the type's FillColor.
    struct DrawArgs {
        CNPGridObject* grid = nullptr;
        platform::DeviceContext* dc = nullptr;
        platform::Rect rect;
        double scaleX = 1.0;
        double scaleY = 1.0;
        int32_t col = 0;
        int32_t row = 0;
        CCell* cell = nullptr;
        const CNFont* font = nullptr;
        bool overrideFill = false;
        uint32_t overrideColor = CNThemeColor::kNoColor;
        bool editing = false;
    };

    // What the mouse and key hooks get; code is the key code or the mouse flags, x and y the
    // mouse in view pixels. A kind sets handled when it consumed the event.
    struct EventArgs {
        uint32_t code = 0;
        int32_t x = 0;
        int32_t y = 0;
        CNPGridObject* grid = nullptr;
        int32_t col = 0;
        int32_t row = 0;
        CCell* cell = nullptr;
        platform::DeviceContext* dc = nullptr;
        platform::Rect rect;
        double scaleX = 1.0;
        double scaleY = 1.0;
        const CNFont* font = nullptr;
        bool handled = false;
    };

    // What BeginEdit gets. alignX 0 left, 1 centre, 2 right; alignY 0 top, 1 centre, 2 bottom;
    // cursorPos the grid's EditCursorPosOnEnter or EditCursorPosOnDblClk; initialText may be null.
    struct BeginEditArgs {
        CNPGridObject* grid = nullptr;
        int32_t col = 0;
        int32_t row = 0;
        CCell* cell = nullptr;
        platform::DeviceContext* dc = nullptr;
        platform::Rect rect;
        double scaleX = 1.0;
        double scaleY = 1.0;
        uint32_t textColor = 0;
        int32_t alignX = 0;
        int32_t alignY = 0;
        int32_t inputMode = INPUT_TEXT;
        platform::String textFormat;
        const CNFont* font = nullptr;
        int32_t cursorPos = 0;
        const platform::String* initialText = nullptr;
    };

    // The common settings with their defaults: FillColor "@FillColor", BlinkFillColor
    // "@AlarmBlinkColor", no blinking, no padding.
    CCellType();
    virtual ~CCellType();

    // A new object of the same class with every setting copied; never null.
    virtual std::unique_ptr<CCellType> Clone(CNPGridObject* grid) const = 0;
    virtual int32_t GetKind() const = 0;
    // Whether the cell can be edited in place; false in the base.
    virtual bool IsEditable() const { return false; }
    // Whether Delete and cutting may clear the cell's data; the base answers IsEditable.
    virtual bool CanTypeInto() const { return IsEditable(); }
    // Whether the grid may highlight this header cell by the selection; true in the base.
    virtual bool AllowsHeaderHighlight() const { return true; }

    // Draws one cell; the base draws nothing.
    virtual void Draw(const DrawArgs& args);

    // Input hooks; the base does nothing and leaves args.handled alone.
    virtual void OnLButtonDblClk(EventArgs& args);
    virtual void OnLButtonUp(EventArgs& args);
    virtual void OnLButtonDown(EventArgs& args);
    virtual void OnRButtonDown(EventArgs& args);
    virtual void OnMouseMove(const platform::Rect& rect, uint32_t flags, int32_t x, int32_t y, int32_t extra,
                             bool& redraw);
    virtual void OnKeyUp(EventArgs& args);
    virtual void OnKeyDown(EventArgs& args);
    virtual void OnChar(EventArgs& args);

    // Sets a setting by its exact (case-sensitive) name from element 0 of value; 1 when a level
    // of the class knew the name, else 0 and nothing changes.
    virtual int32_t SetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, const CNValue& value);
    // Writes a setting into value (colours as text); 1 when the name is known, else 0 and value
    // stays as it was.
    virtual int32_t GetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, CNValue& value) const;

    // The rectangle of the in-place editor for a cell rectangle; the base gives the cell's.
    virtual platform::Rect GetEditRect(const platform::Rect& rect) const { return rect; }

    // The editor closed with text: checks, converts and stores it at (col, row) of the grid. On a
    // refused check text is set back to the text the editor began with and nothing is stored.
    virtual void OnEditCommit(CNPGridObject* grid, int32_t col, int32_t row, platform::String& text);
    // Each change of the typed text; the base does nothing.
    virtual void OnEditChanging(CNPGridObject* grid, int32_t col, int32_t row, platform::String& text);
    // Enter ended the edit: clears the grid's editing state, closes the editor (which commits)
    // and stamps the grid's edit time.
    virtual void OnEditEnter(CNPGridObject* grid, int32_t col, int32_t row, int32_t byEnter);
    // Opens the view's in-place editor over args.rect for the cell at (col, row), creating an
    // empty cell first where there is none; nothing without a grid or a view editor.
    virtual void BeginEdit(const BeginEditArgs& args);

    // Item size; 0.0 and writes ignored for the kinds that have none.
    virtual double GetItemSizeX() const { return 0.0; }
    virtual double GetItemSizeY() const { return 0.0; }
    virtual void SetItemSizeX(double /*size*/) {}
    virtual void SetItemSizeY(double /*size*/) {}

    // Shrinks rect, centred, by the padding and (with useItemSize) the item size; an all-zero
    // setting leaves it unchanged, a padding larger than the cell inverts it.
    void GetItemRect(platform::Rect& rect, double scaleX, double scaleY, bool useItemSize) const;
    // PaddingX or PaddingY above 0.
    bool HasPadding() const { return m_paddingX > 0.0 || m_paddingY > 0.0; }
    // GetItemSizeX or GetItemSizeY above 0.
    bool HasItemSize() const { return GetItemSizeX() > 0.0 || GetItemSizeY() > 0.0; }

    // The background: the override colour when args ask for it, else FillColor; nothing for none.
    void FillBackground(const DrawArgs& args) const;

    CNThemeColor m_fillColor;
    CNThemeColor m_blinkFillColor;
    bool m_blinkFill = false;
    double m_paddingX = 0.0;
    double m_paddingY = 0.0;

protected:
    CCellType(const CCellType&) = default;
    CCellType& operator=(const CCellType&) = default;
};

class CNPGridObject::CCellTypeButtonBase : public CNPGridObject::CCellType {
public:
    // Pressed states.
    enum Pressed : int16_t { PRESSED_NONE = 0, PRESSED_KEY = 1, PRESSED_MOUSE = 2 };

    CCellTypeButtonBase() = default;

    // Released: SetPressed(0) and handled.
    void OnLButtonUp(EventArgs& args) override;
    // Enabled and inside GetButtonRect: SetPressed(2) and handled.
    void OnLButtonDown(EventArgs& args) override;
    // Pressed: SetPressed(0) and handled.
    void OnKeyUp(EventArgs& args) override;
    // Enabled and the space key: SetPressed(1) and handled.
    void OnKeyDown(EventArgs& args) override;

    // Pressed and the mouse outside GetButtonRect: released without an event, the grid's held
    // button forgotten, handled.
    virtual void OnPressedMouseMove(EventArgs& args);
    // Stores the state and tells the grid: "T" for a press, "F" for a release; state 2 makes the
    // grid hold the button at its mouse cell, state 0 forgets it. grid may be null (state only).
    virtual void SetPressed(CNPGridObject* grid, int32_t col, int32_t row, CCell* cell, int32_t state);
    // The item rectangle of the cell with item size.
    virtual platform::Rect GetButtonRect(const platform::Rect& rect, double scaleX, double scaleY) const;
    // Enabled.
    virtual bool IsEnabled() const { return m_enabled; }
    bool IsPressed() const { return m_pressed != PRESSED_NONE; }

    bool m_enabled = true;
    int16_t m_pressed = PRESSED_NONE;

protected:
    CCellTypeButtonBase(const CCellTypeButtonBase&) = default;
    CCellTypeButtonBase& operator=(const CCellTypeButtonBase&) = default;
};

namespace grids {

// The committing steps every kind shares. Checks text with the grid's in-place editor and
// converts it by the editor's input mode (number: shown in the editor's text format; multi-line:
// CR LF to LF). False when the editor refuses it: text becomes the text the edit began with.
// Without an editor the text passes unchanged (true).
bool CheckAndConvertEditText(CNPGridObject* grid, platform::String& text);
// Stores text at the grid's editing cell when it differs (firing the edit-changed event), then
// repaints; nothing without a grid or outside the store.
void CommitEditText(CNPGridObject* grid, std::u16string_view text);

}  // namespace grids
