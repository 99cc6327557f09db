// CNPComboBox, class id "ComboBox": a one-line text field with an arrow button that opens a list
// of choices below or above it. It owns two parts that are not in the object tree: an edit box
// for the text field and a list box for the drop-down, placed on the form while open.
// Not here: the parts' own behaviour (edit_box.h, list_box.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "controls/edit_box.h"
#include "controls/list_box.h"
#include "controls/rect_hook_need.h"
#include "objects/border.h"
#include "objects/control.h"
#include "platform/draw_types.h"
#include "platform/string.h"

class CNPComboBox : public CNPControl {
public:
    // ComboType.
    static constexpr int32_t kDropDown = 0;
    static constexpr int32_t kDropDownList = 1;
    // ComboBoxPos.
    static constexpr int32_t kLower = 0;
    static constexpr int32_t kUpper = 1;
    // ButtonState while the list is open.
    static constexpr int32_t kButtonPushed = 4;

    // The drop-down list: a list box that hands a release on it back to its combo box.
    class CNPListBoxForCombo : public CNPListBox {
    public:
        explicit CNPListBoxForCombo(CNPComboBox* owner) : m_owner(owner) {}
        void Destroy() override { delete this; }
        // The scrollable base's release handling, then the owner's OnLButtonUp (none without one).
        void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override;
        // -1 goes back to the computed thickness.
        void SetFixedVThickness(int32_t thickness) { m_fixedVThickness = thickness; }
        void SetOwner(CNPComboBox* owner) { m_owner = owner; }

    protected:
        ~CNPListBoxForCombo() override = default;

    private:
        CNPComboBox* m_owner;  // not owned
    };

    // The text field: an edit box whose input callbacks go to its combo box instead of its own.
    class CNPEditBoxForCombo : public CNPEditBox {
    public:
        // Border off, left aligned, empty text.
        explicit CNPEditBoxForCombo(CNPComboBox* owner);
        void Destroy() override { delete this; }
        // Each passes its arguments to the owner; nothing without one.
        void OnEditCommit(platform::String& text) override;
        void OnEditChanging(platform::String& text) override;
        void OnEditEnter(int32_t byEnter) override;
        void OnEditTab() override;
        // The edit box's answers, except that the default "Text" is empty.
        bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
        PROPERTY& Record() { return m_prop; }
        void SetOwner(CNPComboBox* owner) { m_owner = owner; }

    protected:
        ~CNPEditBoxForCombo() override = default;

    private:
        CNPComboBox* m_owner;  // not owned
    };

    // The combo box's own settings.
    struct PROPERTY {
        PROPERTY();

        CNBorder Border;
        int32_t ComboType = kDropDown;
        int32_t ComboBoxPos = kLower;
        int32_t VisibleRows = 5;
    };

    static constexpr size_t kPropertyCount = 71;
    static constexpr int32_t kEventCount = 23;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // The process-wide default record that answers default-value queries.
    static const PROPERTY& DefaultProperty();

    // The defaults and both parts; the list closed.
    CNPComboBox();

    void Destroy() override { delete this; }
    // "ComboBox".
    platform::String GetClassName() override;
    // "Clear", "SelectText", "SelectIndex", "Select"; the list methods go to the list part, "Enter",
    // "SetSel" and "MoveCursor" to the edit part, the rest to the object base. False for a wrong
    // argument count or a name nobody takes.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The combo box's own names (those routed to its parts among them).
    bool TakesMethodFirst(std::u16string_view method) const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;
    int32_t GetEventCount() override;
    const EVENTINFO* GetEventTable() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // False closes an open list without a choice first.
    void SetEnabled(bool on) override;
    void SetEnabledInput(bool on) override;
    // The object base's names, then the combo box's and those it passes to its parts; every
    // handled name repaints and answers true. False for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The object base's names, the own ones, then the parts' (true whatever the part answered).
    // False (value untouched) for any other name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common setter by the id as the setter above reaches it, then its repaint.
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }

    // Attaches both parts to the same view; the edit part takes the combo box's parent.
    void OnAttach(platform::Window* window) override;
    void OnBeforeInitialize() override;
    // Closes the list without a choice.
    void OnBeforeTerminate() override;
    // The border, the edit part in the text field and the arrow button. Nothing for a null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;
    void OnFocusOut() override;
    void OnKeyDown(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) override;
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    // Also called by the list part with a release on the list: inside its content it chooses.
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(uint32_t flags, int32_t x, int32_t y) override;
    // a: the live-object id of the pressed object; a press on another object closes the list.
    void OnFormMouseDown(int32_t pressedId, int32_t flags, int32_t x, int32_t y) override;

    // ---- New operations: the edit part's callbacks.
    // Ended with Enter, or the input window is taken: the edit part's typing ends.
    virtual void OnEditEnter(int32_t byEnter);
    virtual void OnEditTab();
    // "OnTextChanged" with the text, then "Text" as the handler left it.
    virtual void OnEditTextChanged(platform::String& text);
    // "OnTextChanging"; the text becomes what the handler left.
    virtual void OnEditTextChanging(platform::String& text);

    // Opens or closes the list; commit takes the list's selection as the choice when closing.
    // Nothing when the list is in that state already.
    void ShowDropDown(bool show, bool commit);

    // ---- State, for tests.
    bool IsDropDownOpen() const { return m_dropDownOpen; }
    bool IsEditingText() const { return m_editing; }
    int32_t GetButtonState() const { return m_buttonState; }
    const platform::Rect& GetButtonRect() const { return m_buttonRect; }
    const platform::Rect& GetTextRect() const { return m_textRect; }
    CNPListBoxForCombo* GetListPart() const { return m_listPart; }
    CNPEditBoxForCombo* GetEditPart() const { return m_editPart; }

protected:
    // Releases both parts; an open list leaves the form first.
    ~CNPComboBox() override;

private:
    // The edit part's text := the list part's selected text, with the notices of the names.
    void TakeSelectedText(std::initializer_list<std::u16string_view> notices);

    PROPERTY m_prop;
    CNPListBoxForCombo* m_listPart = nullptr;  // owned: one reference
    CNPEditBoxForCombo* m_editPart = nullptr;  // owned: one reference
    platform::Rect m_buttonRect;
    platform::Rect m_textRect;
    int32_t m_buttonState = 0;
    bool m_dropDownOpen = false;
    bool m_editing = false;
    int32_t m_savedIndex = -1;
};
