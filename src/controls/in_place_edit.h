// CNPInPlaceEdit: the edit window that each view owns once and lends to the object taking typed
// input, laid over that object's drawing: four modes (text with a length limit, number,
// password, multi-line), character filtering by mode, the number typing rules of a CNTextFormat,
// and every event reported to the owner through CEditContainer. Also the line height of a font
// record at a zoom, which owners pass in. Not here: the owners, or the native field itself
// (platform/edit_window.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "controls/control_drawing.h"  // the scaled fonts its field is set in
#include "controls/edit_container.h"
#include "controls/text_format.h"
#include "platform/draw_types.h"
#include "platform/edit_window.h"
#include "platform/font_record.h"
#include "platform/string.h"
#include "util/number_format_ops.h"

class CNPObject;
class CNFont;

namespace platform {
class DeviceContext;
class Window;
}  // namespace platform

class CNPInPlaceEdit final : private platform::EditWindow::Listener {
public:
    // Input modes.
    static constexpr int32_t kModeText = 0;
    static constexpr int32_t kModeNumber = 1;
    static constexpr int32_t kModePassword = 2;
    static constexpr int32_t kModeMultiLine = 3;
    // Caret modes of PlaceCaret and Create.
    static constexpr int32_t kCaretNone = 0;
    static constexpr int32_t kCaretMouse = 1;
    static constexpr int32_t kCaretLeft = 2;
    static constexpr int32_t kCaretRight = 3;
    static constexpr int32_t kCaretSelectAll = 4;
    // The key message HandleKeyDown looks at.
    static constexpr uint32_t kKeyDownMessage = 0x100;

    // Closed: no window, not editing, no container.
    CNPInPlaceEdit() = default;
    ~CNPInPlaceEdit();
    CNPInPlaceEdit(const CNPInPlaceEdit&) = delete;
    CNPInPlaceEdit& operator=(const CNPInPlaceEdit&) = delete;

    // Opens an input for the owner over the rectangle (the owner's view window's pixels): an
    // earlier container is told to end its own input first, the window is made anew with the
    // text, colours, alignments, letter case (0 as typed, 1 small, 2 capitals), mode and
    // text-format setting, and the caret is placed. A back colour of none gives black on white.
    // The number-format table may be null. 1 when the window exists afterwards; 0 (not editing)
    // when the owner's view has no window or the window cannot be made.
    int32_t Create(CNPObject* owner, int32_t left, int32_t top, int32_t right, int32_t bottom,
                   const platform::FontRecord& font, int32_t lineHeight, std::u16string_view text, uint32_t textColor,
                   uint32_t backColor, int32_t alignX, int32_t alignY, int32_t letterCase, int32_t mode,
                   std::u16string_view textFormat, CEditContainer* container, int32_t caretMode, bool vScroll,
                   util::NumberFormatOps::NUMBERFORMATTABLE* formats);
    // Commits, destroys the window, drops the container and gives the focus back to the view's
    // window; nothing when no input is open.
    void EndEdit();
    // Hands the window text to the container without closing; nothing without a window.
    void Commit();
    // Makes the font anew and moves the window over the rectangle (one line high but in mode 3,
    // placed by the vertical alignment); nothing without a window.
    void MoveOver(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t lineHeight,
                  const platform::FontRecord& font);
    // Replaces the window text and keeps the selection; nothing without a window.
    void SetTextKeepSelection(std::u16string_view text);
    // Places the caret by caret mode, then presses the arrow keys (count < 0 left, > 0 right).
    void PlaceCaret(int32_t caretMode, int32_t arrowCount);
    // 1 when the text may be taken by the mode's rules; 0 when refused (a refused number with
    // messages is reported once through OnEditError). With onlyWhenOpen and no window, 1.
    int32_t CheckInput(std::u16string_view text, bool onlyWhenOpen);
    // Tab, Enter (not in mode 3), forwarded arrows and the Ctrl clipboard keys; 1 when it
    // consumed the key, 0 for any other key or message. Ctrl is the state of the Ctrl key.
    int32_t HandleKeyDown(uint32_t message, uint32_t keyCode, uint32_t keyData, int32_t forwardArrows, bool ctrl);
    // Whether the window exists and is visible.
    bool IsVisible() const { return m_window.IsVisible(); }
    // The container's OnEditEnter(byEnter); nothing without a container.
    void EndEditNotify(int32_t byEnter);
    // A typed character by the mode's rules; true when it was taken here (refused, dropped or
    // written), false when the edit field is to handle it.
    bool OnChar(char16_t character);

    bool IsEditing() const { return m_editing != 0; }
    // 1 while the window itself moves the keyboard focus.
    bool GetFocusGuard() const { return m_focusGuard != 0; }
    const platform::Rect& GetRect() const { return m_rect; }
    const platform::String& GetStartText() const { return m_startText; }
    int32_t GetMode() const { return m_mode; }
    const platform::String& GetTextFormatSetting() const { return m_textFormatSetting; }
    CEditContainer* GetContainer() const { return m_container; }
    CNPObject* GetOwner() const { return m_owner; }
    uint32_t GetTextColor() const { return m_textColor; }
    uint32_t GetBackColor() const { return m_backColor; }
    int32_t GetMaxLength() const { return m_maxLength; }
    CNTextFormat& GetFormat() { return m_format; }
    // The native field (text, selection, focus); it exists only during an input.
    platform::EditWindow& GetWindow() { return m_window; }

private:
    bool OnEditKeyDown(uint32_t virtualKey, bool ctrl) override;
    bool OnEditChar(char16_t character) override;
    void OnEditUpdate() override;

    // The numeric typing rules of a V1 format; true when the character was taken here.
    bool OnNumberChar(char16_t character);
    // The owner's view window; null without one.
    platform::Window* ViewWindow() const;
    // The owner's view name; empty without one.
    platform::String ViewName() const;

    platform::EditWindow m_window;
    platform::Rect m_rect;
    int32_t m_editing = 0;
    int32_t m_focusGuard = 0;
    platform::String m_startText;
    int32_t m_mode = kModeText;
    platform::String m_textFormatSetting;
    CEditContainer* m_container = nullptr;  // not owned
    CNPObject* m_owner = nullptr;           // not owned
    platform::FontRecord m_font;
    uint32_t m_textColor = 0;
    uint32_t m_backColor = 0xFFFFFF;
    int32_t m_suppressUpdate = 0;
    int32_t m_alignY = 0;
    CNTextFormat m_format;
    int32_t m_maxLength = 0;
};
