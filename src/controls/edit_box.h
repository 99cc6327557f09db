// CNPEditBox, class id "EditBox": the form object an operator types a value into. At rest it
// draws its background, border and text (or a place-holder); focus, a click or Enter lay the
// view's in-place edit window over it, and the end of the input checks the typed text with its
// text format, stores it in "Text" and "Value", fires its events and lets the output binds send.
// Not here: the edit window (in_place_edit.h), the multi-line variant's tables (multiline_edit_box.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "controls/edit_container.h"
#include "controls/rect_hook_need.h"
#include "controls/text_format.h"
#include "objects/border.h"
#include "objects/control.h"
#include "objects/style_fields.h"
#include "objects/style_font.h"
#include "objects/theme_color.h"
#include "platform/string.h"

class CNPInPlaceEdit;

namespace controls {

// Binds the class ids "EditBox" and "MultilineEditBox" to their factories; false when either
// binding was refused (core::BindObjectClass's answer).
bool BindEditBoxClasses();

}  // namespace controls

class CNPEditBox : public CNPControl, public CEditContainer {
public:
    // TextType values; 3 is the multi-line box's and no choice of "TextType".
    static constexpr int32_t kTypeText = 0;
    static constexpr int32_t kTypeNumber = 1;
    static constexpr int32_t kTypePassword = 2;
    static constexpr int32_t kTypeMultiLine = 3;
    // StartCursor values.
    static constexpr int32_t kStartNone = 0;
    static constexpr int32_t kStartMouse = 1;
    static constexpr int32_t kStartLeft = 2;
    static constexpr int32_t kStartRight = 3;
    static constexpr int32_t kStartSelectAll = 4;
    // IMEMode values: leave the input method alone, open it or close it while typing.
    static constexpr int32_t kImeNone = 0;
    static constexpr int32_t kImeOn = 1;
    static constexpr int32_t kImeOff = 2;

    // The background: always on (no property turns it off), a colour and a fill style.
    struct FILL {
        int32_t fill = 1;
        CNThemeColor fillColor;
        objects::FillStyleValue fillStyle;
    };

    // The box's property values; the constructor sets the defaults with their theme links.
    struct PROPERTY {
        PROPERTY();

        CNBorder border;
        FILL fill;
        platform::String text{u"EditBox"};
        CNThemeColor textColor;
        CNFont textFont;
        int32_t textType = kTypeText;
        int32_t textAlignX = 1;  // 0 LEFT, 1 CENTER, 2 RIGHT
        int32_t textAlignY = 1;  // 0 TOP, 1 CENTER, 2 BOTTOM
        platform::String textFormat;
        int32_t verticalScroll = 0;
        int32_t tabAfterEnter = 0;
        int32_t imeMode = 0;  // 0 NONE, 1 ON, 2 OFF
        int32_t paddingLeft = 0;
        int32_t paddingRight = 0;
        CNThemeColor placeHolderColor;
        platform::String placeHolder;
        int32_t startCursor = kStartMouse;
    };

    static constexpr size_t kPropertyCount = 66;
    static constexpr int32_t kEventCount = 24;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // The process-wide default record that answers default-value queries.
    static const PROPERTY& DefaultProperty();

    // The defaults; Format with Grouping off and AllowEmpty on; no input open.
    CNPEditBox();

    void Destroy() override { delete this; }
    // "EditBox".
    platform::String GetClassName() override;
    // The border style's value for exactly "BorderStyle"; 0 for any other name.
    int32_t GetStyleValue(std::u16string_view name) override;
    // "SetSel", "MoveCursor", "Enter", "LoadTextFile", "SaveTextFile"; other names go to the
    // base. False for a wrong argument count (or a name nobody takes).
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The five names above.
    bool TakesMethodFirst(std::u16string_view method) const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;
    int32_t GetEventCount() override;
    const EVENTINFO* GetEventTable() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The base's names first, then the box's; every handled name repaints. False for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The base's names first, then the box's from the record (current mode) or the default
    // record (other modes). False (value untouched) for any other name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common setter by the id, then its repaint; false (by name) for "Enabled", whose set
    // may end an edit.
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }

    // Format takes the view's number-format table and the root's locale ("en" without them).
    void OnAttach(platform::Window* window) override;
    // Ends an open input.
    void OnTerminateHook() override;
    // Background and border, then the text at rest, or opens / follows the input window.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;
    void OnFocusIn(int32_t cause, int32_t x, int32_t y) override;
    void OnFocusOut() override;
    void OnKeyDown(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) override;
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;

    // ---- The input callbacks.
    void OnEditCommit(platform::String& text) override;
    void OnEditChanging(platform::String& text) override;
    void OnEditEnter(int32_t byEnter) override;
    void OnEditTab() override;
    void OnEditError(std::u16string_view message, std::u16string_view viewName) override;
    void OnEditEndKey() override;

    // The text as the box stores it: formatted for NUMBER, CR LF as LF for the multi-line type.
    platform::String ToStoredText(std::u16string_view text) const;
    // 1 when the typed text was accepted and stored; 0 when refused ("OnTextFormatError").
    int32_t CommitText(std::u16string_view typed);
    // Takes a new text with its events; whether the stored value changed.
    bool SetText(std::u16string_view newText);
    // Opens the input over the inner rectangle; nothing while editing.
    void BeginEdit(platform::DeviceContext& dc, const platform::Rect& inner, double scaleX, double scaleY,
                   bool asClicked, int32_t lineHeight);
    // Saves the selection and ends the input (committing it); nothing unless editing.
    void EndEdit();

    bool IsEditing() const { return m_editing != 0; }
    int32_t GetEditRequest() const { return m_editRequest; }
    int32_t GetSelStart() const { return m_selStart; }
    int32_t GetSelEnd() const { return m_selEnd; }
    bool GetLastCommitOk() const { return m_lastCommitOk != 0; }
    int32_t GetMaxLength() const { return m_maxLength; }
    const PROPERTY& GetRecord() const { return m_prop; }
    CNTextFormat& GetFormat() { return m_format; }

protected:
    ~CNPEditBox() override;

    // The multi-line box's defaults ("Text", "TextAlignX") in default mode.
    bool IsMultiLine() const { return m_prop.textType == kTypeMultiLine; }

    PROPERTY m_prop;

private:
    // The in-place edit when this box's input is the one open in it; null otherwise.
    CNPInPlaceEdit* OwnInput();
    // After "TextType" and "TextFormat": the length limit or the format, then Text re-stored.
    void ApplySetting();
    // "Value" and the second half of "ValueIncludingEdit".
    void SetValue(const CNValue& value);
    // Ends the input and lets the focus move on to the next tab stop of the form.
    void EndAndMaybeTab(bool tab);
    // The text at rest.
    void DrawText(platform::DeviceContext& dc, const platform::Rect& inner, double scaleX, double scaleY);

    int32_t m_editing = 0;
    int32_t m_editRequest = 0;
    int32_t m_selStart = 0;
    int32_t m_selEnd = 0;
    int32_t m_savedImeState = 0;  // 0 none; 1 open, 2 closed before this input
    CNTextFormat m_format;
    int32_t m_maxLength = 0;
    int32_t m_lastCommitOk = 1;
};
