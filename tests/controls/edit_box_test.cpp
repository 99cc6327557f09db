// The edit box and its multi-line variant: defaults, the style value, drawing at rest, and the
// input through the view's real edit window with typed keys, commit and refusal.
#include <gtest/gtest.h>

#include <functional>

#include "controls/edit_box.h"
#include "controls/multiline_edit_box.h"
#include "edit_test_support.h"
#include "platform/device_context.h"
#include "platform/edit_window_test_input.h"
#include "platform/key_codes.h"
#include "platform/window_test_input.h"

namespace {

using edit_test::FakeView;
using platform::String;

std::string Text(CNPObject& object, std::u16string_view name, int32_t mode = CNPObject::kPropertyCurrent) {
    CNValue value;
    if (!object.GetPropertyByName(mode, name, value)) return "<none>";
    return value.GetText().ToUtf8();
}

void Set(CNPObject& object, std::u16string_view name, std::u16string_view text) {
    CNValue value;
    value.SetString(text);
    ASSERT_TRUE(object.SetPropertyByName(name, value)) << edit_test::Utf8(name);
}

class EditBoxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_session = new platform::WidgetSession; }
    static void TearDownTestSuite() {
        // The fields' widgets go with deferred deletion; let them go before the session does.
        platform::test::ProcessEvents();
        delete s_session;
        s_session = nullptr;
    }
    static inline platform::WidgetSession* s_session = nullptr;

    void SetUp() override {
        ASSERT_TRUE(view.window.Create(nullptr, platform::Rect{0, 0, 300, 200}, platform::ws::kVisible));
        box = new CNPEditBox;
        box->SetName(u"Box");
        Set(*box, u"TextColor", u"#000000");
        Set(*box, u"FillColor", u"#FFFFFF");
        Set(*box, u"BorderColor", u"#0000FF");
        Set(*box, u"BorderStyle", u"FLAT");
        box->AttachToView(&view.window, &view, false);
        box->Initialize(false);
    }
    void TearDown() override {
        box->Terminate(false);
        box->Release();
    }
    // Draws the box at (10, 10, 110, 40) on an image as the view would.
    platform::Image Draw(CNPEditBox& target) {
        platform::Image image(120, 50, 0x00C0C0C0);
        platform::DeviceContext dc(image);
        target.Draw(&dc, platform::Rect{10, 10, 110, 40}, 1.0, 1.0);
        return image;
    }
    // Opens the input as a click does and answers the window.
    platform::EditWindow& Open() {
        box->OnLButtonDown(0, 20, 20);
        Draw(*box);
        platform::test::ProcessEvents();
        return view.edit.GetWindow();
    }

    FakeView view;
    CNPEditBox* box = nullptr;
};

TEST_F(EditBoxTest, DefaultsOfBothClasses) {
    EXPECT_EQ(box->GetClassName().ToUtf8(), "EditBox");
    EXPECT_EQ(box->GetPropertyTableSize(), 66);
    EXPECT_EQ(box->GetEventCount(), 24);
    EXPECT_EQ(Text(*box, u"Text", CNPObject::kPropertyDefault), "EditBox");
    EXPECT_EQ(Text(*box, u"TextAlignX", CNPObject::kPropertyDefault), "CENTER");
    EXPECT_EQ(Text(*box, u"StartCursor", CNPObject::kPropertyDefault), "MOUSE");
    EXPECT_EQ(Text(*box, u"BorderColor", CNPObject::kPropertyDefault), "@BorderColor");
    EXPECT_EQ(Text(*box, u"TextType"), "TEXT");
    EXPECT_EQ(std::u16string_view(box->GetEventName(23)), u"OnEditBoxValueChanged");

    CNPMultilineEditBox* multi = new CNPMultilineEditBox;
    EXPECT_EQ(multi->GetClassName().ToUtf8(), "MultilineEditBox");
    EXPECT_EQ(multi->GetPropertyTableSize(), 58);
    EXPECT_EQ(multi->GetEventCount(), 24);
    EXPECT_EQ(Text(*multi, u"Text"), "Multiline Edit\nLine1\nLine2");
    EXPECT_EQ(Text(*multi, u"Text", CNPObject::kPropertyDefault), "Multiline Edit\nLine1\nLine2");
    EXPECT_EQ(Text(*multi, u"TextAlignX", CNPObject::kPropertyDefault), "LEFT");
    EXPECT_EQ(Text(*multi, u"TextAlignX"), "LEFT");
    EXPECT_EQ(Text(*multi, u"StartCursor"), "MOUSE");
    EXPECT_EQ(Text(*multi, u"Value"), "Multiline Edit\nLine1\nLine2");
    EXPECT_EQ(multi->FindClassPropertyInfo(u"TextType"), nullptr);
    ASSERT_NE(multi->FindClassPropertyInfo(u"Value"), nullptr);
    EXPECT_EQ(multi->FindClassPropertyInfo(u"Text")->attributes, 0u);
    multi->Release();
}

TEST_F(EditBoxTest, StyleValueAnswersOnlyTheExactName) {
    Set(*box, u"BorderStyle", u"3D_SUNK1");
    EXPECT_EQ(box->GetStyleValue(u"BorderStyle"), 3);
    EXPECT_EQ(box->GetStyleValue(u"borderstyle"), 0);
    EXPECT_EQ(box->GetStyleValue(u"BORDERSTYLE"), 0);
    EXPECT_EQ(box->GetStyleValue(u"BorderColor"), 0);
}

TEST_F(EditBoxTest, DrawsFillBorderAndTextAtRest) {
    Set(*box, u"Text", u"WWWW");
    const platform::Image image = Draw(*box);
    EXPECT_EQ(image.GetPixel(5, 5), 0x00C0C0C0u);    // outside
    EXPECT_EQ(image.GetPixel(10, 20), 0x00FF0000u);  // the blue border (0x00BBGGRR)
    EXPECT_EQ(image.GetPixel(109, 39), 0x00FF0000u);
    EXPECT_EQ(image.GetPixel(12, 12), 0x00FFFFFFu);  // fill
    int dark = 0;
    for (int y = 11; y < 39; ++y) {
        for (int x = 11; x < 109; ++x) dark += image.GetPixel(x, y) == 0 ? 1 : 0;
    }
    EXPECT_GT(dark, 10) << "the text is drawn";
}

TEST_F(EditBoxTest, PlaceHolderAndPasswordAtRest) {
    // Pixels of the inner area that differ from its fill, read at its top right corner
    // (antialiased text mixes colours).
    auto darkPixels = [](const platform::Image& image, uint32_t) {
        const uint32_t fill = image.GetPixel(107, 12);
        int n = 0;
        for (int y = 12; y < 38; ++y) {
            for (int x = 12; x < 108; ++x) n += image.GetPixel(x, y) != fill ? 1 : 0;
        }
        return n;
    };
    Set(*box, u"Text", u"");
    Set(*box, u"PlaceHolder", u"Name");
    Set(*box, u"PlaceHolderColor", u"#FF0000");
    EXPECT_GT(darkPixels(Draw(*box), 0x000000FF), 5);
    Set(*box, u"PlaceHolderColor", u"");
    EXPECT_EQ(darkPixels(Draw(*box), 0x000000FF), 0) << "no colour, no place-holder";
    Set(*box, u"PlaceHolderColor", u"#FF0000");
    Set(*box, u"Enabled", u"0");
    EXPECT_EQ(darkPixels(Draw(*box), 0x000000FF), 0) << "a disabled box draws no place-holder";

    Set(*box, u"Enabled", u"1");
    Set(*box, u"TextType", u"PASSWORD");
    Set(*box, u"Text", u"ab");
    const int two = darkPixels(Draw(*box), 0);
    Set(*box, u"Text", u"abcd");
    const int four = darkPixels(Draw(*box), 0);
    EXPECT_GT(two, 0);
    EXPECT_GT(four, two) << "one star per character";
}

TEST_F(EditBoxTest, ClickOpensTheWindowAndTypedTextCommitsWithEvents) {
    Set(*box, u"Text", u"");
    platform::EditWindow& field = Open();
    ASSERT_TRUE(box->IsEditing());
    ASSERT_TRUE(view.edit.IsVisible());
    EXPECT_EQ(view.edit.GetContainer(), static_cast<CEditContainer*>(box));
    EXPECT_TRUE(platform::test::TypeEditText(field, u"abc"));
    EXPECT_EQ(Text(*box, u"Text"), "abc") << "reading Text while typing gives the window's text";
    view.engine.Take();
    ASSERT_TRUE(platform::test::SendEditKey(field, platform::vk::kReturn, u'\r'));
    EXPECT_FALSE(box->IsEditing());
    EXPECT_FALSE(view.edit.IsVisible());
    EXPECT_EQ(Text(*box, u"Text"), "abc");
    EXPECT_EQ(Text(*box, u"Value"), "abc");
    const std::vector<std::string> calls = view.engine.Take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Box.OnTextChanged(abc)"), calls.end());
    EXPECT_EQ(view.skipKeyDown, 1) << "Enter tells the view to skip its key";
    EXPECT_TRUE(view.passedKeys.empty()) << "no TabAfterEnter";
}

// Turning Enabled off ends an open edit however the name reaches the box: by name, by the common
// id the load uses, by the key a script site resolves.
TEST_F(EditBoxTest, DisablingEndsAnOpenEditByNameByIdAndByKey) {
    const std::u16string_view name = u"Enabled";
    const std::function<bool(const CNValue&)> ways[] = {
        [&](const CNValue& v) { return box->SetProperty(name, v); },
        [&](const CNValue& v) { return box->SetCommonProperty(CNPObject::CommonPropertyId(name), name, v); },
        [&](const CNValue& v) { return box->SetPropertyWithKey(box->ResolvePropertyKey(name), name, v); },
    };
    for (size_t way = 0; way < std::size(ways); ++way) {
        Open();
        ASSERT_TRUE(box->IsEditing()) << way;
        EXPECT_TRUE(ways[way](CNValue(u"0")));
        EXPECT_FALSE(box->IsEditing()) << way;
        EXPECT_FALSE(view.edit.IsVisible()) << way;
        Set(*box, u"Enabled", u"1");
    }
}

TEST_F(EditBoxTest, IMEModeOpensOrClosesTheInputMethodWhileTyping) {
    struct Case {
        std::u16string_view mode;
        bool openWhileTyping;
    };
    for (const Case& c : {Case{u"OFF", false}, Case{u"ON", true}, Case{u"NONE", true}}) {
        Set(*box, u"IMEMode", c.mode);
        platform::EditWindow& field = Open();
        ASSERT_TRUE(box->IsEditing());
        EXPECT_EQ(field.IsInputMethodOpen(), c.openWhileTyping) << edit_test::Utf8(c.mode);
        box->OnFocusOut();
        EXPECT_FALSE(box->IsEditing());
    }
}

TEST_F(EditBoxTest, TextLengthLimitDropsAndRefuses) {
    Set(*box, u"Text", u"");
    Set(*box, u"TextFormat", u"5");
    EXPECT_EQ(box->GetMaxLength(), 5);
    platform::EditWindow& field = Open();
    platform::test::TypeEditText(field, u"abcdefg");
    EXPECT_EQ(field.GetText().ToUtf8(), "abcde");
    EXPECT_EQ(field.GetBeepCount(), 0) << "dropped silently";
    field.SetSel(1, 3);
    platform::test::TypeEditText(field, u"X");
    EXPECT_EQ(field.GetText().ToUtf8(), "aXde") << "typing over a selection is allowed";

    // A pasted text that is too long is refused at commit.
    view.engine.Take();
    EXPECT_EQ(box->CommitText(u"abcdef"), 0);
    EXPECT_EQ(view.engine.Take(), std::vector<std::string>{"Box.OnTextFormatError(abcdef)"});
}

TEST_F(EditBoxTest, NumberCommitChecksAndFires) {
    Set(*box, u"TextType", u"NUMBER");
    Set(*box, u"TextFormat", u"#.##,0,100,10,T,ENTER,EN");
    Set(*box, u"Text", u"1");
    view.engine.Take();
    EXPECT_EQ(box->CommitText(u"150"), 0);
    EXPECT_EQ(Text(*box, u"Text"), "1");
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].find("100"), std::string::npos) << view.messages[0];
    EXPECT_EQ(view.engine.Take(), std::vector<std::string>{"Box.OnTextFormatError(150)"});

    EXPECT_EQ(box->CommitText(u"12.5"), 1);
    EXPECT_EQ(Text(*box, u"Text"), "12.5");
    CNValue value;
    ASSERT_TRUE(box->GetPropertyByName(0, u"Value", value));
    EXPECT_TRUE(value.IsNumberAt(0));
    EXPECT_DOUBLE_EQ(value.GetNumber(0), 12.5);
    EXPECT_EQ(view.engine.Take(),
              (std::vector<std::string>{"Box.OnTextChanged(12.5)", "Box.OnEditBoxValueChanged(12.5)"}));
}

TEST_F(EditBoxTest, ValueChangedHandlerSettingTheOldNumberReportsNoChange) {
    Set(*box, u"TextType", u"NUMBER");
    Set(*box, u"TextFormat", u"#.#");
    Set(*box, u"Text", u"5");
    view.engine.Take();
    EXPECT_EQ(box->CommitText(u"5.0"), 1);
    EXPECT_EQ(box->CommitText(u"05"), 1);
    EXPECT_EQ(Text(*box, u"Text"), "5");
    EXPECT_TRUE(view.engine.Take().empty()) << "the same text after formatting changes nothing";
    view.engine.handlers["OnEditBoxValueChanged"] = [](CNValue::ArgumentList& arguments) {
        arguments.back()->SetNumber(5);
    };
    EXPECT_FALSE(box->SetText(u"7"));
    EXPECT_EQ(Text(*box, u"Text"), "5");
}

TEST_F(EditBoxTest, NumberTypingRules) {
    struct Case {
        const char* name;
        const char16_t* format;
        const char16_t* text;
        int32_t selStart, selEnd;
        char16_t typed;
        const char* expected;
        int32_t caret;
        int32_t beeps;
    };
    const Case cases[] = {
        {"point moves", u"#.#", u"12.5", 1, 1, u'.', "1.25", 2, 0},
        {"full integer at end beeps", u"000", u"123", 3, 3, u'4', "123", 3, 1},
        {"full integer overwrites", u"000", u"123", 1, 1, u'9', "193", 2, 0},
        {"minus in front", u"", u"45", 1, 1, u'-', "-45", 2, 0},
        {"second minus beeps", u"", u"-45", 1, 1, u'-', "-45", 1, 1},
        {"plus removes minus", u"", u"-45", 2, 2, u'+', "45", 1, 0},
        {"letter beeps", u"", u"45", 2, 2, u'a', "45", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(*box, u"TextType", u"NUMBER");
        Set(*box, u"TextFormat", c.format[0] ? String(u"v1:") + String(c.format) : String(u"v1:"));
        platform::EditWindow& field = Open();
        ASSERT_TRUE(field.IsWindow());
        field.SetText(c.text);
        field.SetSel(c.selStart, c.selEnd);
        const int32_t beepsBefore = field.GetBeepCount();
        platform::test::TypeEditText(field, std::u16string_view(&c.typed, 1));
        EXPECT_EQ(field.GetText().ToUtf8(), c.expected);
        int32_t s = 0, e = 0;
        field.GetSel(s, e);
        EXPECT_EQ(s, c.caret);
        EXPECT_EQ(field.GetBeepCount() - beepsBefore, c.beeps);
        box->OnFocusOut();
    }
}

TEST_F(EditBoxTest, SecondOwnerEndsTheFirstInput) {
    CNPEditBox* other = new CNPEditBox;
    other->SetName(u"Other");
    other->AttachToView(&view.window, &view, false);
    other->Initialize(false);
    Set(*box, u"Text", u"");
    platform::EditWindow& field = Open();
    platform::test::TypeEditText(field, u"hi");
    other->OnLButtonDown(0, 5, 5);
    Draw(*other);
    EXPECT_FALSE(box->IsEditing());
    EXPECT_EQ(Text(*box, u"Text"), "hi") << "the first input was committed";
    EXPECT_TRUE(other->IsEditing());
    EXPECT_EQ(view.edit.GetContainer(), static_cast<CEditContainer*>(other));
    other->Terminate(false);
    other->Release();
    EXPECT_EQ(view.edit.GetContainer(), nullptr);
}

TEST_F(EditBoxTest, MultiLineEnterBreaksTabEnds) {
    CNPMultilineEditBox* multi = new CNPMultilineEditBox;
    multi->SetName(u"Multi");
    Set(*multi, u"VerticalScroll", u"1");
    multi->AttachToView(&view.window, &view, false);
    multi->Initialize(false);
    multi->OnLButtonDown(0, 5, 5);
    Draw(*multi);
    platform::EditWindow& field = view.edit.GetWindow();
    ASSERT_TRUE(field.IsWindow());
    EXPECT_TRUE(field.HasVScrollBar());
    EXPECT_EQ(field.GetText().ToUtf8(), "Multiline Edit\r\nLine1\r\nLine2");
    field.SetText(u"a");
    field.SetSel(1, 1);
    platform::test::SendEditKey(field, platform::vk::kReturn, u'\r');
    EXPECT_TRUE(multi->IsEditing()) << "Enter never ends a multi-line input";
    platform::test::TypeEditText(field, u"b");
    EXPECT_EQ(Text(*multi, u"Text"), "a\r\nb");
    platform::test::SendEditKey(field, platform::vk::kTab, u'\t');
    EXPECT_FALSE(multi->IsEditing());
    EXPECT_EQ(Text(*multi, u"Text"), "a\nb");
    EXPECT_EQ(view.passedKeys, std::vector<uint32_t>{9u}) << "Tab moves on to the next tab stop";
    multi->Terminate(false);
    multi->Release();
}

}  // namespace
