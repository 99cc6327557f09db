// Form properties: the 45-row table and the event table, the defaults of both records, setting
// and answering every own name with its conversion, the names taken without effect, the names
// the form refuses, and the side effects (repaint, image flag, Tab order, scroll requests).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms_test_support.h"
#include "objects/property_types.h"

using namespace forms_test;

namespace {

std::string Utf8(const char16_t* text) { return text ? platform::String(text).ToUtf8() : std::string("<null>"); }

TEST(FormsTable, ListsTheFortyFiveRowsInOrder) {
    const std::vector<std::string> expected{
        "Name",          "Comment",        "Enabled",        "EnabledInput",    "Focusable",        "FocusRect",
        "FocusHover",    "Title",          "TabMode",        "TranslationProp", "Height",           "Width",
        "VisualTheme",   "LocaleLanguage", "HiddenForm",     "DrawMode",        "FillColor",        "Stretch",
        "AllowZoom",     "ImageFile",      "ImageSpaceLeft", "ImageSpaceRight", "ImageSpaceBottom", "ImageSpaceTop",
        "ViewFillColor", "ScrollPosX",     "ScrollPosY",     "StFocusIn",       "StMouseIn",        "StMouseL",
        "StMouseR",      "StMouseM",       "MenuCandidate",  "MenuFilter",      "MenuParam",        "EnabledLibrary",
        "LibrarySet",    "LibraryClass",   "LibraryName",    "LibraryGroup",    "LibraryComment",   "LibrarySample",
        "LibraryHelp",   "LibraryVer",     "Customize"};
    Owned<CNPForm> form(new CNPForm());
    ASSERT_EQ(form->GetPropertyTableSize(), 45);
    std::vector<std::string> names;
    for (int32_t i = 0; i < form->GetPropertyTableSize(); ++i) names.push_back(Utf8(form->GetPropertyTable()[i].name));
    EXPECT_EQ(names, expected);
    EXPECT_EQ(form->GetClassName(), platform::String(u"Form"));
}

TEST(FormsTable, OwnRowsCarryTheirRecords) {
    using namespace objects::PropType;
    struct Row {
        const char* name;
        const char* category;
        uint32_t type;
        const char* choices;  // "<null>" for none
        uint32_t saved, bindable, attributes;
    };
    const Row rows[] = {
        {"FocusRect", "Basic", kBool, "<null>", 1, 1, 0},
        {"TabMode", "Basic", kEnum, "NONE,INDEX,DOWN,RIGHT,TABINDEX", 1, 1, 0},
        {"Title", "Basic", kString, "<null>", 1, 0, 0},
        {"VisualTheme", "Form", kVisualTheme, "DEFAULT", 1, 0, 0},
        {"LocaleLanguage", "Form", kLocale, "<null>", 1, 0, 0},
        {"DrawMode", "Form", kEnum, "NORMAL,ACCELERATE", 1, 1, 0},
        {"FillColor", "Form", kColor, "<null>", 1, 1, 64},
        {"Stretch", "Form", kEnum, "CURRENT,ROOT,NONE,STRETCH_FULL,STRETCH_KEEPRATE,RESIZE_FULL,RESIZE_KEEPRATE", 1, 0,
         0},
        {"AllowZoom", "Form", kEnum, "DEFAULT,TRUE,FALSE", 1, 1, 0},
        {"ImageSpaceBottom", "Image", kInteger, "<null>", 1, 1, 0},
        {"ViewFillColor", "View", kColor, "<null>", 1, 1, 64},
        {"ScrollPosX", "View", kInteger, "<null>", 0, 1, 0},
        {"MenuParam", "Menu", kMultiLineString, "<null>", 1, 0, 0},
        // Common rows: the size carries no minimum on a form.
        {"Height", "Position", kInteger, "<null>", 1, 1, 0},
        {"Width", "Position", kInteger, "<null>", 1, 1, 0},
    };
    Owned<CNPForm> form(new CNPForm());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CNObject::PROPERTYINFO* info = form->FindPropertyInfo(platform::String::FromUtf8(row.name).view());
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(Utf8(info->category), row.category);
        EXPECT_EQ(info->type, row.type);
        EXPECT_EQ(Utf8(info->choices), row.choices);
        EXPECT_EQ(info->saved, row.saved);
        EXPECT_EQ(info->bindable, row.bindable);
        EXPECT_EQ(info->attributes, row.attributes);
    }
    const CNObject::PROPERTYINFO* image = form->FindPropertyInfo(u"ImageFile");
    ASSERT_NE(image, nullptr);
    const std::string filter = Utf8(image->choices);
    EXPECT_EQ(filter.rfind("Image File,Image Files|*.png; *.jpg;", 0), 0u) << filter;
    EXPECT_EQ(filter.substr(filter.size() - 21), "All Files (*.*)|*.*||");
}

TEST(FormsTable, EventTableAddsTheFormsThreeEvents) {
    Owned<CNPForm> form(new CNPForm());
    ASSERT_EQ(form->GetEventCount(), 23);
    const CNObject::EVENTINFO* table = form->GetEventTable();
    EXPECT_EQ(Utf8(table[0].name), "OnInitialize");
    EXPECT_EQ(Utf8(table[20].name), "OnInitializeDone");
    EXPECT_EQ(Utf8(table[21].name), "OnBeforeInitialize");
    EXPECT_EQ(Utf8(table[21].parameters), "");
    EXPECT_EQ(Utf8(table[22].name), "OnDialogClose");
    EXPECT_EQ(Utf8(table[22].parameters), "&bClose");
    EXPECT_EQ(Utf8(table[22].category), "Common");
}

// Current (mode 0) and default (mode 1) answers of a new form.
TEST(FormsProperties, NewFormAnswersItsDefaults) {
    struct Case {
        const char16_t* name;
        const char* current;
        const char* fallback;
    };
    const Case cases[] = {
        {u"FillColor", "@FormColor", "@FormColor"},
        {u"ViewFillColor", "", ""},
        {u"FocusRect", "F", "F"},
        {u"FocusHover", "F", "F"},
        {u"HiddenForm", "F", "F"},
        {u"MenuCandidate", "F", "F"},
        {u"Title", "", ""},
        {u"ImageFile", "", ""},
        {u"MenuFilter", "", ""},
        {u"MenuParam", "", ""},
        {u"TabMode", "DOWN", "DOWN"},
        {u"DrawMode", "NORMAL", "NORMAL"},
        {u"AllowZoom", "DEFAULT", "DEFAULT"},
        {u"Stretch", "CURRENT", "CURRENT"},
        {u"ImageSpaceLeft", "0", "0"},
        {u"ImageSpaceTop", "0", "0"},
        {u"ScrollPosX", "0", "0"},
        {u"VisualTheme", "DEFAULT", "<none>"},
        {u"LocaleLanguage", "DEFAULT", "<none>"},
        {u"WidthRatio", "1", "<none>"},
        {u"SwitchType", "<none>", "<none>"},
        {u"Nonsense", "<none>", "<none>"},
    };
    Owned<CNPForm> form(new CNPForm());
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.name));
        EXPECT_EQ(Answer(form.get(), c.name, 0), c.current);
        EXPECT_EQ(Answer(form.get(), c.name, 1), c.fallback);
    }
    const CNPForm::FORMSETTINGS& defaults = CNPForm::GetDefaultSettings();
    EXPECT_EQ(&defaults, &CNPForm::GetDefaultSettings());
    EXPECT_EQ(defaults.fillOpacity, 1.0);
    EXPECT_EQ(defaults.tabMode, 2);
    EXPECT_EQ(defaults.stretch, 8);
    EXPECT_TRUE(defaults.fillColor.IsLinked());
    EXPECT_EQ(defaults.viewFillColor.GetColor(), CNThemeColor::kNoColor);
    EXPECT_EQ(form->GetTabOrderMode(), 2);
    EXPECT_TRUE(form->IsLayoutPending());
    EXPECT_TRUE(form->GetWrap());
}

TEST(FormsProperties, OwnNamesConvertAndAnswerBack) {
    struct Case {
        const char16_t* name;
        CNValue value;
        const char* answer;
    };
    const Case cases[] = {
        {u"Title", CNValue(u"Main page"), "Main page"},
        {u"MenuParam", CNValue(u"a\nb"), "a\nb"},
        {u"FocusRect", CNValue(true), "T"},
        {u"HiddenForm", CNValue(u"T"), "T"},
        {u"TabMode", CNValue(u"right"), "RIGHT"},
        {u"TabMode", CNValue(u"sideways"), "NONE"},
        {u"DrawMode", CNValue(u"Accelerate"), "ACCELERATE"},
        {u"AllowZoom", CNValue(u"FALSE"), "FALSE"},
        {u"Stretch", CNValue(u"resize_keeprate"), "RESIZE_KEEPRATE"},
        {u"Stretch", CNValue(u"ROOT"), "DEFAULT"},
        {u"Stretch", CNValue(u"nothing known"), "NONE"},
        {u"ImageSpaceLeft", CNValue(12.9), "12"},
        {u"ImageSpaceRight", CNValue(-3.9), "-3"},
        {u"ImageSpaceTop", CNValue(1e12), "0"},
        {u"FillColor", CNValue(u"#FF8000"), "#FF8000"},
        {u"FillColor", CNValue(u"@BorderColor"), "@BorderColor"},
        {u"ViewFillColor", CNValue(u"#000010"), "#000010"},
        {u"ViewFillColor", CNValue(u""), ""},
        {u"VisualTheme", CNValue(u"default"), "DEFAULT"},
        {u"VisualTheme", CNValue(u"BLUE_FLAT"), "BLUE_FLAT"},
        {u"LocaleLanguage", CNValue(u"ja"), "ja"},
        {u"ScrollPosY", CNValue(45.5), "45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.name));
        Owned<CNPForm> form(new CNPForm());
        EXPECT_TRUE(form->SetProperty(c.name, c.value));
        EXPECT_EQ(Answer(form.get(), c.name), c.answer);
    }

    // The default query keeps answering the default record.
    Owned<CNPForm> form(new CNPForm());
    form->SetProperty(u"Title", CNValue(u"Changed"));
    form->SetProperty(u"TabMode", CNValue(u"INDEX"));
    EXPECT_EQ(Answer(form.get(), u"Title", 1), "");
    EXPECT_EQ(Answer(form.get(), u"TabMode", 1), "DOWN");
    EXPECT_EQ(form->GetTabOrderMode(), 1);
    // "DEFAULT" stores the empty text.
    form->SetProperty(u"VisualTheme", CNValue(u"Default"));
    EXPECT_TRUE(form->GetSettings().visualTheme.IsEmpty());
}

TEST(FormsProperties, PositionNamesAreTakenWithoutMovingTheForm) {
    FormView view;
    Owned<CNPForm> form(NewForm(&view, 400, 200));
    for (const char16_t* name : {u"Left", u"Top", u"CenterX", u"CenterY"}) {
        SCOPED_TRACE(Utf8(name));
        view.dirtyMarks.clear();
        EXPECT_TRUE(form->SetProperty(name, CNValue(100.0)));
        EXPECT_EQ(view.dirtyMarks, std::vector<int32_t>{0});
    }
    EXPECT_EQ(Answer(form.get(), u"Left"), "0");
    EXPECT_EQ(Answer(form.get(), u"Top"), "0");
    EXPECT_EQ(Answer(form.get(), u"Width"), "400");

    // The common names still apply, with a repaint.
    view.dirtyMarks.clear();
    EXPECT_TRUE(form->SetProperty(u"Width", CNValue(500.0)));
    EXPECT_EQ(Answer(form.get(), u"Width"), "500");
    EXPECT_FALSE(view.dirtyMarks.empty());
}

TEST(FormsProperties, RefusedNamesChangeAndRepaintNothing) {
    FormView view;
    Owned<CNPForm> form(NewForm(&view, 400, 200));
    view.dirtyMarks.clear();
    for (const char16_t* name : {u"SwitchType", u"SwitchValue", u"InnerFrame", u"WidthRatio", u"Bogus"}) {
        SCOPED_TRACE(Utf8(name));
        EXPECT_FALSE(form->SetProperty(name, CNValue(u"ON_SWITCH")));
    }
    EXPECT_TRUE(view.dirtyMarks.empty());
    EXPECT_EQ(Answer(form.get(), u"SwitchType"), "<none>");
}

TEST(FormsProperties, ImageFileAsksForTheImageAgain) {
    Owned<CNPForm> form(new CNPForm());
    EXPECT_FALSE(form->IsImageChanged());
    EXPECT_TRUE(form->SetProperty(u"ImageFile", CNValue(u"back.png")));
    EXPECT_TRUE(form->IsImageChanged());
    EXPECT_EQ(Answer(form.get(), u"ImageFile"), "back.png");
}

TEST(FormsProperties, ScrollPositionsMarkTheirRequestPending) {
    Owned<CNPForm> form(new CNPForm());
    EXPECT_TRUE(form->SetProperty(u"ScrollPosX", CNValue(30.0)));
    EXPECT_EQ(Answer(form.get(), u"ScrollPosX", 0), "30");
    EXPECT_EQ(Answer(form.get(), u"ScrollPosX", 1), "0");
    EXPECT_TRUE(form->ScrollRequestX().pending);
    EXPECT_EQ(form->ScrollRequestX().position, 30);
    EXPECT_FALSE(form->ScrollRequestY().pending);
}

TEST(FormsProperties, TabModeDropsTheTabOrderOnlyWhenItChanges) {
    Owned<CNPForm> form(new CNPForm());
    for (const char16_t* name : {u"A", u"B"}) {
        TestObject* child = AddNew(form.get(), name);
        child->SetProperty(u"TabStop", CNValue(true));
    }
    ASSERT_TRUE(form->EnterTabStop(true));
    ASSERT_TRUE(form->HasTabOrder());

    EXPECT_TRUE(form->SetProperty(u"TabMode", CNValue(u"DOWN")));
    EXPECT_TRUE(form->HasTabOrder());
    EXPECT_TRUE(form->SetProperty(u"TabMode", CNValue(u"RIGHT")));
    EXPECT_FALSE(form->HasTabOrder());
    EXPECT_EQ(form->GetTabOrderMode(), 3);
}

TEST(FormsProperties, RatiosAnswerTheZoomOfTheViewsCurrentForm) {
    FormView view;
    Owned<CNPForm> form(NewForm(&view, 400, 200));
    Owned<CNPForm> shown(NewForm(&view, 400, 200));
    shown->SetViewRect({10, 10, 210, 60});

    EXPECT_EQ(Answer(form.get(), u"WidthRatio"), "1");
    view.currentForm = shown.get();
    EXPECT_EQ(Answer(form.get(), u"WidthRatio"), "0.5");
    EXPECT_EQ(Answer(form.get(), u"HeightRatio"), "0.25");
    EXPECT_EQ(Answer(form.get(), u"HeightRatio", 1), "<none>");
    // A form without a view answers 1.
    Owned<CNPForm> alone(new CNPForm());
    EXPECT_EQ(Answer(alone.get(), u"HeightRatio"), "1");
}

// A focusable form pressed on an empty spot becomes its own focus child; releasing its owner
// must still end it.
class EndLoggingForm : public CNPForm {
public:
    explicit EndLoggingForm(bool* ended) : m_ended(ended) {}

protected:
    ~EndLoggingForm() override { *m_ended = true; }

private:
    bool* m_ended;
};

TEST(FormsProperties, AFormThatFocusesItselfStillEnds) {
    bool ended = false;
    FormView view;
    auto* form = new EndLoggingForm(&ended);
    form->SetRect({0, 0, 100, 100});
    form->AttachToView(nullptr, &view, true);
    form->SetViewRectAndRescale(nullptr, {0, 0, 100, 100});
    form->OnLButtonDown(0, 50, 50);
    ASSERT_EQ(form->GetFocusChild(), form);
    form->Release();
    EXPECT_TRUE(ended);
}

// The same for the other references a form may hold to itself, alone and together: releasing
// its owner ends it.
TEST(FormsProperties, AFormThatCapturesOrDragsItselfStillEnds) {
    const struct {
        const char* how;
        void (*hold)(CNPForm*);
    } ways[] = {
        {"capture", [](CNPForm* form) { form->SetMouseCapture(); }},
        {"drag",
         [](CNPForm* form) { form->StartDrag(form, CNPForm::kDragMove, 1, CNPForm::kAxisBoth, 0, 0, 100, 100); }},
        {"focus and drag",
         [](CNPForm* form) {
             form->OnLButtonDown(0, 50, 50);
             form->StartDrag(form, CNPForm::kDragMove, 1, CNPForm::kAxisBoth, 0, 0, 100, 100);
         }},
    };
    for (const auto& way : ways) {
        bool ended = false;
        FormView view;
        auto* form = new EndLoggingForm(&ended);
        form->SetRect({0, 0, 100, 100});
        form->AttachToView(nullptr, &view, true);
        form->SetViewRectAndRescale(nullptr, {0, 0, 100, 100});
        way.hold(form);
        ASSERT_EQ(form->GetCaptureHolder(), form) << way.how;
        form->Release();
        EXPECT_TRUE(ended) << way.how;
    }
}

}  // namespace
