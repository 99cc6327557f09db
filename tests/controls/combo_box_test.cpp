// The combo box: defaults and the properties it passes to its parts, the drop-down's geometry,
// opening and choosing by mouse and keys, closing without a choice, drawing of the text field
// and the arrow button, typing in the edit part through the view's real edit window, and its
// script methods.
#include <gtest/gtest.h>

#include "controls/combo_box.h"
#include "edit_test_support.h"
#include "listbox_test_support.h"
#include "objects/objects_test_support.h"
#include "platform/device_context.h"
#include "platform/edit_window_test_input.h"
#include "platform/key_codes.h"
#include "platform/window_test_input.h"
#include "util/object_registry.h"

namespace {

using list_test::Invoke;
using list_test::Rows;
using list_test::Set;
using list_test::Text;
using list_test::V;

class ComboBoxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_session = new platform::WidgetSession; }
    static void TearDownTestSuite() {
        platform::test::ProcessEvents();
        delete s_session;
        s_session = nullptr;
    }
    static inline platform::WidgetSession* s_session = nullptr;

    // A combo box at (10, 10, 110, 30) on a form; flat one-pixel border, so the inner rectangle
    // is (11, 11, 109, 29), the button (91, 11, 109, 29) and the text field (11, 11, 91, 29).
    ComboBoxTest() : form(new objects_test::TrackingGroup(u"Form")) {}
    void SetUp() override {
        ASSERT_TRUE(view.window.Create(nullptr, platform::Rect{0, 0, 300, 300}, platform::ws::kVisible));
        form->SetRect(platform::Rect{0, 0, 300, 300});
        form->AttachToView(&view.window, &view, false);
        combo = new CNPComboBox;
        combo->SetName(u"Combo");
        form->AddChild(combo);
        combo->SetRect(platform::Rect{10, 10, 110, 30});
        Set(*combo, u"BorderStyle", u"FLAT");
        Set(*combo, u"BorderColor", u"#0000FF");
        Set(*combo, u"FillColor", u"#F0F0F0");
        Set(*combo, u"TextColor", u"#000000");
        Set(*combo, u"ScrollBarColor", u"#FFFF00");
        Set(*combo, u"ScrollArrowColor", u"#0000FF");
        combo->AttachToView(&view.window, &view, false);
        combo->Initialize(false);
        list = combo->GetListPart();
        Draw();
        view.engine.Take();
    }
    void TearDown() override {
        combo->Terminate(false);
        platform::test::ProcessEvents();
    }
    platform::Image Draw() {
        platform::Image image(200, 200, list_test::kWhite);
        platform::DeviceContext dc(image);
        combo->Draw(&dc, combo->GetViewRect(), 1.0, 1.0);
        if (combo->IsDropDownOpen()) list->Draw(&dc, list->GetViewRect(), 1.0, 1.0);
        return image;
    }
    std::vector<std::string> Events(const std::string& name) {
        std::vector<std::string> found;
        for (const std::string& call : view.engine.Take()) {
            if (call.find(name) != std::string::npos) found.push_back(call);
        }
        return found;
    }

    edit_test::FakeView view;
    objects_test::Owned<objects_test::TrackingGroup> form;
    CNPComboBox* combo = nullptr;
    CNPComboBox::CNPListBoxForCombo* list = nullptr;
};

TEST_F(ComboBoxTest, DefaultsAndPassedProperties) {
    EXPECT_EQ(combo->GetClassName().ToUtf8(), "ComboBox");
    EXPECT_EQ(combo->GetPropertyTableSize(), 71);
    EXPECT_EQ(combo->GetEventCount(), 23);
    EXPECT_EQ(std::u16string_view(combo->GetEventName(22)), u"OnTextChanging");
    struct Case {
        const char16_t* name;
        const char* expected;
    };
    const Case defaults[] = {
        {u"ComboType", "DROPDOWN"},
        {u"ComboBoxPos", "LOWER"},
        {u"VisibleRows", "5"},
        {u"Text", ""},
        {u"TextAlign", "LEFT"},
        {u"Border", "T"},
        {u"BorderStyle", "@BorderStyle5"},
        {u"BorderColor", "@BorderColor"},
        {u"TextType", "TEXT"},
        {u"StartCursor", "MOUSE"},
        {u"TextList", "aaa\nbbb\nccc\nddd\neee"},
        {u"SelectColor", "@SelectColor"},
        {u"ScrollBorderStyle", "FLAT"},
        {u"NoSuchName", "<none>"},
    };
    for (const Case& c : defaults) {
        EXPECT_EQ(Text(*combo, c.name, CNPObject::kPropertyDefault), c.expected) << list_test::Utf8(c.name);
    }
    EXPECT_EQ(Text(*combo, u"Text"), "") << "a new combo box shows an empty text field";
    EXPECT_EQ(Rows(*list), "aaa|bbb|ccc|ddd|eee");
    EXPECT_FALSE(combo->SetPropertyByName(u"NoSuchName", CNValue(1.0)));

    view.engine.Take();
    Set(*combo, u"SelectedIndex", 2);
    EXPECT_EQ(Text(*combo, u"Text"), "ccc");
    CNValue index;
    ASSERT_TRUE(combo->GetProperty(u"SelectedIndex", index));
    EXPECT_TRUE(index.IsNumberAt(0)) << "a number although the row says string";
    EXPECT_TRUE(Events("Combo.OnSelectChanged").empty()) << "only a choice from the list fires it";
    Set(*combo, u"SelectedText", u"nope");
    EXPECT_EQ(Text(*combo, u"Text"), "");
    EXPECT_EQ(Text(*combo, u"SelectedIndex"), "-1");

    Set(*combo, u"TextFont", u"Arial,-20,0,0,700,0,0,0,1");
    EXPECT_EQ(list->GetListProperty().TextFont, combo->GetEditPart()->Record().textFont) << "both parts";
    Set(*combo, u"TextAlign", u"RIGHT");
    EXPECT_EQ(combo->GetEditPart()->Record().textAlignX, 2);
    EXPECT_EQ(Text(*combo, u"TextAlign"), "RIGHT");
    Set(*combo, u"PaddingLeft", 4);
    EXPECT_EQ(list->GetListProperty().Padding.left, 4);
    Draw();
    EXPECT_EQ(combo->GetEditPart()->Record().paddingLeft, 4) << "the text field takes the list's padding";
}

TEST_F(ComboBoxTest, DropDownGeometry) {
    struct Case {
        const char16_t* rows;
        const char16_t* position;
        platform::Rect expected;
    };
    const Case cases[] = {
        {u"1\n2\n3\n4\n5\n6\n7\n8", u"LOWER", {10, 31, 110, 131}},
        {u"1\n2\n3", u"LOWER", {10, 31, 110, 91}},
        {u"", u"LOWER", {10, 31, 110, 51}},
        {u"1\n2\n3\n4\n5\n6\n7\n8", u"UPPER", {10, -91, 110, 9}},
    };
    for (const Case& c : cases) {
        Set(*combo, u"TextList", c.rows);
        Set(*combo, u"ComboBoxPos", c.position);
        combo->ShowDropDown(true, false);
        EXPECT_EQ(list->GetRect(), c.expected) << list_test::Utf8(c.rows) << list_test::Utf8(c.position);
        EXPECT_EQ(list->GetParent(), form.get()) << "the list stands on the form while open";
        EXPECT_EQ(form->GetChild(form->GetChildCount() - 1), list) << "as its last child";
        EXPECT_EQ(combo->GetButtonState(), 4);
        combo->ShowDropDown(false, false);
        EXPECT_EQ(list->GetParent(), nullptr);
        EXPECT_EQ(form->GetChildCount(), 1);
    }
}

TEST_F(ComboBoxTest, ChoosingFromTheOpenList) {
    Set(*combo, u"TextList", u"1\n2\n3\n4\n5\n6\n7\n8");
    combo->OnLButtonDown(0, 100, 20);  // the button
    ASSERT_TRUE(combo->IsDropDownOpen());
    Draw();
    // The list inside its border is (11, 32, 109, 130): five slots of 19.6 pixels, the bar as
    // wide as the arrow button.
    EXPECT_EQ(list->GetInnerRect(), (platform::Rect{11, 32, 91, 130}));
    list->OnMouseMove(0, 30, 76);
    EXPECT_EQ(list->GetSelectedIndex(), 2) << "the selection follows the pointer";
    list->OnLButtonDown(0, 100, 60);
    list->OnLButtonUp(0, 100, 60);
    EXPECT_TRUE(combo->IsDropDownOpen()) << "a release on the scroll bar does not choose";
    view.engine.Take();
    list->OnLButtonUp(0, 30, 76);
    EXPECT_FALSE(combo->IsDropDownOpen());
    EXPECT_EQ(Text(*combo, u"Text"), "3");
    EXPECT_EQ(Events("Combo.OnSelectChanged"), std::vector<std::string>{"Combo.OnSelectChanged(2,3)"});
    EXPECT_EQ(form->GetChildCount(), 1);
    EXPECT_FALSE(form->forgotten.empty()) << "the combo box asks to be forgotten under the pointer";

    // Keys: Down opens, Down moves, Escape restores; Enter chooses also the unchanged row.
    combo->OnKeyDown(platform::vk::kDown, 1, 0);
    ASSERT_TRUE(combo->IsDropDownOpen());
    combo->OnKeyDown(platform::vk::kDown, 1, 0);
    EXPECT_EQ(list->GetSelectedIndex(), 3);
    combo->OnKeyDown(platform::vk::kEscape, 1, 0);
    EXPECT_FALSE(combo->IsDropDownOpen());
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    EXPECT_EQ(Text(*combo, u"Text"), "3") << "the text field unchanged";
    view.engine.Take();
    combo->OnKeyDown(platform::vk::kUp, 1, 0);
    combo->OnKeyDown(platform::vk::kReturn, 1, 0);
    EXPECT_EQ(Events("Combo.OnSelectChanged"), std::vector<std::string>{"Combo.OnSelectChanged(2,3)"});

    // With no row selected, Enter empties even a typed text and reports -1.
    Set(*combo, u"SelectedIndex", -1);
    Set(*combo, u"Text", u"typed");
    combo->ShowDropDown(true, false);
    combo->OnKeyDown(platform::vk::kReturn, 1, 0);
    EXPECT_EQ(Text(*combo, u"Text"), "");
    EXPECT_EQ(Events("Combo.OnSelectChanged"), std::vector<std::string>{"Combo.OnSelectChanged(-1,)"});
}

TEST_F(ComboBoxTest, ClosingWithoutAChoice) {
    CNPObject* other = objects_test::AddNew(form.get(), u"Other");
    const auto id = [](CNPObject* o) { return static_cast<int32_t>(util::ObjectRegistry::GetId(o)); };
    combo->ShowDropDown(true, false);
    combo->OnFormMouseDown(id(list), 0, 0, 0);
    combo->OnFormMouseDown(id(combo), 0, 0, 0);
    EXPECT_TRUE(combo->IsDropDownOpen()) << "a press on the combo box or its list keeps it open";
    combo->OnFormMouseDown(id(other), 0, 0, 0);
    EXPECT_FALSE(combo->IsDropDownOpen());

    combo->ShowDropDown(true, false);
    Set(*combo, u"Enabled", 0.0);
    EXPECT_FALSE(combo->IsDropDownOpen()) << "disabling closes the list";
    Set(*combo, u"Enabled", 1);
    combo->ShowDropDown(true, false);
    combo->OnFocusOut();
    EXPECT_FALSE(combo->IsDropDownOpen());

    // In the DROPDOWNLIST style the text field toggles the list like the button.
    Set(*combo, u"ComboType", u"DROPDOWNLIST");
    combo->OnLButtonDown(0, 30, 20);
    EXPECT_TRUE(combo->IsDropDownOpen());
    combo->OnLButtonDown(0, 30, 20);
    EXPECT_FALSE(combo->IsDropDownOpen());
    EXPECT_FALSE(combo->IsEditingText());
    EXPECT_EQ(view.edit.GetContainer(), nullptr) << "no typing in that style";
}

TEST_F(ComboBoxTest, RemovedWhileOpenTakesItsListOffTheForm) {
    auto* second = new CNPComboBox;
    form->AddChild(second);
    second->AttachToView(&view.window, &view, false);
    second->ShowDropDown(true, false);
    ASSERT_EQ(form->GetChildCount(), 3);
    CNPListBox* part = second->GetListPart();
    part->AddRef();
    form->RemoveChild(second);
    EXPECT_EQ(form->GetChildCount(), 1) << "no list is left behind without its owner";
    EXPECT_EQ(part->GetParent(), nullptr);
    part->OnLButtonUp(0, 30, 40);  // a late release reaches no dead owner
    part->Release();
}

TEST_F(ComboBoxTest, DrawsTextFieldAndArrowButton) {
    Set(*combo, u"SelectedIndex", 0);
    platform::Image image = Draw();
    EXPECT_EQ(combo->GetButtonRect(), (platform::Rect{91, 11, 109, 29})) << "a quarter of 98, at most 18 high";
    EXPECT_EQ(combo->GetTextRect(), (platform::Rect{11, 11, 91, 29}));
    EXPECT_EQ(image.GetPixel(10, 10), 0x00FF0000u) << "the blue border";
    EXPECT_EQ(image.GetPixel(88, 12), list_test::kFill) << "the edit part fills the text field";
    EXPECT_EQ(image.GetPixel(92, 12), 0x0000FFFFu) << "a flat yellow button face";
    EXPECT_EQ(image.GetPixel(99, 18), 0x00FF0000u) << "the top row of the blue arrow";
    int ink = 0;
    for (int y = 12; y < 28; ++y) {
        for (int x = 12; x < 50; ++x) ink += image.GetPixel(x, y) != list_test::kFill ? 1 : 0;
    }
    EXPECT_GT(ink, 5) << "the chosen text at the left of the field";
    combo->ShowDropDown(true, false);
    image = Draw();
    EXPECT_EQ(image.GetPixel(100, 19), 0x00FF0000u) << "the pushed arrow moves by one pixel";

    // A tall, narrow combo: the button is a quarter of the width.
    combo->ShowDropDown(false, false);
    combo->SetRect(platform::Rect{10, 10, 50, 110});
    Draw();
    EXPECT_EQ(combo->GetButtonRect().right - combo->GetButtonRect().left, 38 / 4);
}

TEST_F(ComboBoxTest, TypingInTheEditPart) {
    view.engine.handlers["OnTextChanging"] = [](CNValue::ArgumentList& arguments) {
        arguments.back()->SetString(arguments.back()->GetText(0).ToUpper().view());
    };
    combo->OnLButtonDown(0, 30, 20);
    EXPECT_TRUE(combo->IsEditingText());
    Draw();
    platform::test::ProcessEvents();
    platform::EditWindow& field = view.edit.GetWindow();
    ASSERT_TRUE(field.IsWindow());
    EXPECT_EQ(view.edit.GetContainer(), static_cast<CEditContainer*>(combo->GetEditPart()));
    ASSERT_TRUE(platform::test::TypeEditText(field, u"xy"));
    EXPECT_EQ(field.GetText().ToUtf8(), "XY") << "the handler of OnTextChanging rewrote the text";
    view.engine.handlers.erase("OnTextChanging");
    view.engine.handlers["OnTextChanged"] = [](CNValue::ArgumentList& arguments) {
        arguments.back()->SetString(u"stored");
    };
    view.engine.Take();
    ASSERT_TRUE(platform::test::SendEditKey(field, platform::vk::kReturn, u'\r'));
    EXPECT_FALSE(field.IsWindow()) << "Enter ends the typing";
    EXPECT_EQ(Events("Combo.OnTextChanged"), std::vector<std::string>{"Combo.OnTextChanged(XY)"});
    EXPECT_EQ(Text(*combo, u"Text"), "stored") << "the handler of OnTextChanged changed the stored text";
    EXPECT_TRUE(view.passedKeys.empty()) << "Enter does not move on to the next control";
}

TEST_F(ComboBoxTest, ScriptMethods) {
    EXPECT_FALSE(Invoke(*combo, u"SelectText").ok);
    EXPECT_FALSE(Invoke(*combo, u"SelectIndex", {V(1), V(2)}).ok);
    EXPECT_FALSE(Invoke(*combo, u"DelText", {V(1), V(2)}).ok) << "the list part refuses the count";
    EXPECT_FALSE(Invoke(*combo, u"SetSel", {V(1)}).ok) << "the edit part refuses the count";
    EXPECT_FALSE(Invoke(*combo, u"NoSuchMethod").ok);

    EXPECT_TRUE(Invoke(*combo, u"SelectIndex", {V(1)}).ok);
    EXPECT_EQ(Text(*combo, u"Text"), "bbb");
    Invoke(*combo, u"DelText", {V(1)});
    EXPECT_EQ(Text(*combo, u"Text"), "bbb") << "passed methods leave the text field alone";
    EXPECT_EQ(Invoke(*combo, u"GetRowCount").Result(), "4");
    EXPECT_EQ(Invoke(*combo, u"Select", {V(u"next")}).Result(), "T");
    EXPECT_EQ(Text(*combo, u"Text"), "ddd");
    EXPECT_EQ(Invoke(*combo, u"Select", {V(u"sideways")}).Result(), "F");
    Set(*list, u"SelectArea", u"NONE");
    Invoke(*combo, u"SelectText", {V(u"aaa")});
    EXPECT_EQ(Text(*combo, u"Text"), "aaa") << "the combo box's selection does not depend on SelectArea";
    Invoke(*combo, u"SelectText", {V(u"zzz")});
    EXPECT_EQ(Text(*combo, u"Text"), "");
    Invoke(*combo, u"Clear");
    EXPECT_EQ(list->GetRowCount(), 0);
    EXPECT_EQ(Invoke(*combo, u"GetTextList").Result(), "");
}

}  // namespace
