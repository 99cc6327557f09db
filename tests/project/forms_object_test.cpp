// The form as an object: its display name with the language, that it is never a tab stop of its
// own (no focus rectangle or hover frame even as its own focus child), and the folder name and
// open parameter that the project browser gives it.
#include <gtest/gtest.h>

#include "forms_test_support.h"

using namespace forms_test;

namespace {

TEST(FormsObject, DisplayNameCarriesTheLanguage) {
    struct Case {
        const char16_t* language;
        const char* display;
    };
    // "default" in any case is stored as empty.
    const Case cases[] = {
        {u"", "Form01"},        {u"en", "Form01 [en]"},       {u"default", "Form01"},
        {u"DeFault", "Form01"}, {u"ja-JP", "Form01 [ja-JP]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        Owned<CNPForm> form(new CNPForm());
        form->SetName(u"Form01");
        ASSERT_TRUE(form->SetProperty(u"LocaleLanguage", CNValue(c.language)));
        EXPECT_EQ(form->GetDisplayName().ToUtf8(), c.display);
        EXPECT_EQ(form->GetName(), platform::String(u"Form01"));
    }
}

TEST(FormsObject, TheFormItselfIsNeverATabStop) {
    FormView view;
    Owned<CNPForm> form(NewForm(&view, 100, 100));
    view.currentForm = form.get();
    ASSERT_TRUE(form->SetProperty(u"FocusRect", CNValue(true)));
    ASSERT_TRUE(form->SetProperty(u"FocusHover", CNValue(true)));
    ASSERT_TRUE(form->SetProperty(u"Focusable", CNValue(true)));
    CNPObject* child = AddChildAt(form.get(), u"A", {10, 10, 20, 20});
    ASSERT_TRUE(child->SetProperty(u"Focusable", CNValue(true)));

    EXPECT_FALSE(form->AcceptsFocusNext());
    EXPECT_FALSE(form->AcceptsFocusPrev());
    // A child gets the marks the form's settings ask for; the form, as its own focus child, none.
    EXPECT_TRUE(form->CanFocusNext(child));
    EXPECT_TRUE(form->CanFocusPrev(child));
    EXPECT_FALSE(form->CanFocusNext(form.get()));
    EXPECT_FALSE(form->CanFocusPrev(form.get()));
}

TEST(FormsObject, OpenParameterIsEmptyUntilCopiedIn) {
    Owned<CNPForm> form(new CNPForm());
    EXPECT_EQ(form->GetOpenParameter().GetElementCount(), 0u);
    EXPECT_EQ(form->GetOpenParameter().GetQuality(), CNValue::kQualityUncertain);
    EXPECT_TRUE(form->GetFolderName().IsEmpty());

    CNValue request;
    ASSERT_TRUE(request.SetArraySize(2));
    request.SetStringAt(u"id:42", 0);
    request.SetStringAt(u"mode:edit", 1);
    form->SetOpenParameter(request);
    form->SetFolderName(u"Plant");
    // A copy: the request may change or go without touching the form's parameter.
    request.SetStringAt(u"id:7", 0);
    ASSERT_EQ(form->GetOpenParameter().GetElementCount(), 2u);
    EXPECT_EQ(form->GetOpenParameter().GetText(0).ToUtf8(), "id:42");
    EXPECT_EQ(form->GetOpenParameter().GetText(1).ToUtf8(), "mode:edit");
    EXPECT_EQ(form->GetFolderName(), platform::String(u"Plant"));
}

}  // namespace
