// A native edit field placed over one of our windows for the time of a typed input: one line
// (plain or password) or several lines, with its font, colours and alignment, whose key presses,
// typed characters and text changes reach a listener before the field acts on them. Selection
// and caret positions count a line break as two characters (CR LF), as the field's text does.
// Not here: what an input means (controls/in_place_edit.h), number rules, drawing at rest.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/draw_types.h"
#include "platform/font_record.h"
#include "platform/string.h"

namespace platform {

class Window;

class EditWindow {
public:
    struct Options {
        int32_t alignX = 0;      // 0 left, 1 centre, 2 right
        int32_t letterCase = 0;  // 0 as typed, 1 small letters, 2 capitals
        bool password = false;   // single line, characters hidden
        bool multiLine = false;  // Enter inserts a line break
        bool vScroll = false;    // multi-line: a vertical scroll bar
    };

    // The owner's side; called on the UI thread inside the field's event handling.
    class Listener {
    public:
        // A key press (virtual-key code, Ctrl held) before the field sees it; true consumes it.
        virtual bool OnEditKeyDown(uint32_t virtualKey, bool ctrl) = 0;
        // A typed character (control characters too) before the field takes it; true when the
        // listener took it, so the field does nothing with it.
        virtual bool OnEditChar(char16_t character) = 0;
        // After every change of the text: typed, pasted, cut, undone or set by SetText.
        virtual void OnEditUpdate() = 0;

    protected:
        ~Listener() = default;
    };

    EditWindow();
    // Destroys the field.
    ~EditWindow();
    EditWindow(const EditWindow&) = delete;
    EditWindow& operator=(const EditWindow&) = delete;

    // Makes the field as a child of the parent's client area at rect (parent's client
    // coordinates), hidden until Show. False when it exists already, the parent has no native
    // window or there is no widget session.
    bool Create(Window& parent, const Rect& rect, const Options& options, Listener* listener);
    // Destroys the field; nothing when there is none. The listener is not called after.
    void Destroy();
    // True while the field exists (its parent window may destroy it too).
    bool IsWindow() const;
    // False for a hidden or destroyed field (or one whose parent is hidden).
    bool IsVisible() const;
    void Show(bool show);
    // Nothing without a field.
    void MoveWindow(const Rect& rect);
    // The field in its parent's client coordinates; empty without a field.
    Rect GetWindowRect() const;
    // The client area's size (less the scroll bar); (0, 0) without a field.
    Size GetClientSize() const;
    // True when the field shows a vertical scroll bar.
    bool HasVScrollBar() const;

    // The text; a multi-line field gives its line breaks as CR LF. Empty without a field.
    String GetText() const;
    // Replaces the text (CR LF, CR or LF all break a line) and reports one change to the
    // listener, also for an unchanged text; the caret goes to the start, nothing is selected.
    // Nothing without a field.
    void SetText(std::u16string_view text);
    // The selection, start at most end; both the caret position without one. 0, 0 without a field.
    void GetSel(int32_t& start, int32_t& end) const;
    // Selects start to end (end -1: to the end of the text; start -1: no selection, the caret
    // stays), the caret at end. Positions are clamped to the text.
    void SetSel(int32_t start, int32_t end);
    // Scrolls the caret into view.
    void ScrollCaret();
    // The font, the text and background colours (0x00BBGGRR) of the field.
    void SetFont(const FontRecord& font);
    void SetColors(uint32_t textColor, uint32_t backColor);

    // Whether an input method may compose text in the field (open) or the field asks for plain
    // Latin keys (closed); carried by the field's input-method hints. A new field is open; false
    // without a field.
    bool IsInputMethodOpen() const;
    // Opens or closes the field's input method; nothing without a field.
    void SetInputMethodOpen(bool open);

    void SetFocus();
    bool HasFocus() const;
    // The clipboard commands and undo of the field itself.
    void Copy();
    void Cut();
    void Paste();
    void Undo();
    // The key reaches the field at once as if pressed, without the listener.
    void ForwardKey(uint32_t virtualKey);
    // Queues a left press and release at the client point; they arrive in the next event pass.
    void PostClick(const Point& clientPoint);
    // Queues count presses of the left (count < 0) or right arrow key, after what is queued.
    void PostArrowKeys(int32_t count);
    // The pointer's position in the field's client coordinates; (0, 0) without a field.
    Point GetCursorPos() const;

    // The warning beep of a refused character; counted, so tests can see it.
    void Beep();
    int32_t GetBeepCount() const { return m_beeps; }

    struct Native;
    friend struct EditWindowAccess;

private:
    std::unique_ptr<Native> m_native;
    int32_t m_beeps = 0;
};

}  // namespace platform
