// Properties by name: the common vocabulary (get, default, set, choices, notices) as one table of
// cases, the geometry and capture side effects, the class table records and choice helpers, the
// precedence of a two-level chain with custom properties, and the custom type names.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "objprops_test_support.h"

using namespace objects_test;
using namespace objprops_test;

namespace {

struct VocabularyCase {
    const char16_t* name;
    CNValue input;                               // what SetProperty is given
    bool handled;                                // SetProperty's answer
    std::string expectGet;                       // Describe() of GetProperty afterwards
    std::optional<std::string> expectDefault{};  // Describe() of GetDefaultProperty; none: fails
    std::vector<std::string> expectNotices{};    // besides the notice for the name itself
    platform::Rect start{0, 0, 100, 50};
    std::optional<platform::Rect> expectRect{};
    uint32_t flag = 0;  // flag bits that the set turns on (off when it reads back false)
};

std::vector<VocabularyCase> VocabularyCases() {
    const CNValue on(true);
    const CNValue off(false);
    const auto num = [](double d) { return CNValue(d); };
    const auto str = [](const char16_t* t) { return CNValue(t); };
    return {
        // Geometry: one side moves, the notice goes to the centre of that axis.
        {u"Left",
         num(10),
         true,
         "number:10",
         std::nullopt,
         {"CenterX"},
         {0, 0, 100, 50},
         platform::Rect{10, 0, 110, 50}},
        {u"Top",
         num(-7.9),
         true,
         "number:-7",
         std::nullopt,
         {"CenterY"},
         {0, 0, 100, 50},
         platform::Rect{0, -7, 100, 43}},
        {u"Left",
         num(3e10),
         true,
         "number:0",
         std::nullopt,
         {"CenterX"},
         {5, 0, 105, 50},
         platform::Rect{0, 0, 100, 50}},
        {u"Width",
         num(20.9),
         true,
         "number:20",
         std::nullopt,
         {"CenterX"},
         {10, 0, 100, 50},
         platform::Rect{10, 0, 30, 50}},
        {u"Height",
         num(5.5),
         true,
         "number:5",
         std::nullopt,
         {"CenterY"},
         {0, 10, 100, 50},
         platform::Rect{0, 10, 100, 15}},
        {u"CenterX", num(60), true, "number:60", std::nullopt, {}, {10, 0, 110, 50}, platform::Rect{10, 0, 110, 50}},
        {u"CenterX", num(0), true, "number:0", std::nullopt, {}, {0, 0, 7, 3}, platform::Rect{-3, 0, 4, 3}},
        {u"CenterY", num(40), true, "number:40", std::nullopt, {}, {0, 0, 100, 50}, platform::Rect{0, 15, 100, 65}},
        // Texts.
        {u"Name", str(u"Pump1"), true, "string:Pump1", "string:"},
        {u"Comment", str(u"feeds tank 2"), true, "string:feeds tank 2", "string:"},
        {u"ToolTipText", str(u"Open"), true, "string:Open", "string:"},
        {u"TranslationProp", str(u" Text , Title,, Text"), true, "string:Text,Title", "string:"},
        // Switches.
        {u"EditLock", on, true, "bool:T", "bool:F", {}, {0, 0, 100, 50}, std::nullopt, 0x1},
        {u"Visible", off, true, "bool:F", "bool:T", {}, {0, 0, 100, 50}, std::nullopt, 0x2},
        {u"Enabled", off, true, "bool:F", "bool:T", {}, {0, 0, 100, 50}, std::nullopt, 0x4},
        {u"EnabledInput", off, true, "bool:F", "bool:T", {}, {0, 0, 100, 50}, std::nullopt, 0x8},
        {u"EnabledImage", off, true, "bool:F", "bool:T", {}, {0, 0, 100, 50}, std::nullopt, 0x10},
        {u"Focusable", off, true, "bool:F", "bool:T", {}, {0, 0, 100, 50}, std::nullopt, 0x20},
        {u"TabStop", on, true, "bool:T", "bool:F", {}, {0, 0, 100, 50}, std::nullopt, 0x100},
        {u"MaskOutputBindTillInput", on, true, "bool:T", "bool:F", {}, {0, 0, 100, 50}, std::nullopt, 0x200},
        {u"AllowMouseUpWithoutDown", on, true, "bool:T", "bool:F", {}, {0, 0, 100, 50}, std::nullopt, 0x400},
        {u"EnabledBindOutput", off, true, "bool:F", "bool:T", {}, {0, 0, 100, 50}, std::nullopt, 0x20000},
        {u"EnabledEvent", off, true, "bool:F", "bool:T", {}, {0, 0, 100, 50}, std::nullopt, 0x40000},
        {u"EnabledLibrary", on, true, "bool:T", "bool:F"},
        {u"EditLock", str(u"TRUE"), true, "bool:T", "bool:F", {}, {0, 0, 100, 50}, std::nullopt, 0x1},
        {u"EditLock", CNValue(), true, "bool:F", "bool:F"},
        // The tab index: an unsigned 16-bit number, anything outside gives 0.
        {u"TabIndex", num(65535), true, "number:65535", "number:0"},
        {u"TabIndex", num(65536), true, "number:0", "number:0"},
        {u"TabIndex", num(-1), true, "number:0", "number:0"},
        {u"TabIndex", num(12.7), true, "number:12", "number:0"},
        {u"TabIndex", str(u"abc"), true, "number:0", "number:0"},
        // Choices: any case, whole items, the first item when absent.
        {u"AutoResizeX",
         str(u"center"),
         true,
         "string:CENTER",
         "string:LEFT",
         {},
         {0, 0, 100, 50},
         std::nullopt,
         0x1800},
        {u"AutoResizeY", str(u"middle"), true, "string:TOP", "string:TOP"},
        {u"AutoResizeY",
         str(u"TopBottom"),
         true,
         "string:TOPBOTTOM",
         "string:TOP",
         {},
         {0, 0, 100, 50},
         std::nullopt,
         0x4000},
        {u"ToolTipType", str(u"event"), true, "string:EVENT", "string:TEXT"},
        {u"ToolTipType", str(u"TEX"), true, "string:NONE", "string:TEXT"},
        {u"ToolTipX", str(u"outer_right"), true, "string:OUTER_RIGHT", "string:MOUSE"},
        {u"ToolTipX", str(u"chase"), true, "string:CHASE", "string:MOUSE"},
        {u"ToolTipY", str(u"INNER_TOP"), true, "string:INNER_TOP", "string:MOUSE"},
        {u"ToolTipY", str(u"Outer_Bottom"), true, "string:OUTER_BOTTOM", "string:MOUSE"},
        // Library texts and the custom definition text (two names, one text).
        {u"LibraryName", str(u"Pumps"), true, "string:Pumps", "string:"},
        {u"LibraryVer", str(u"2.1"), true, "string:2.1", "string:"},
        {u"CustomProp", str(u"Speed,number"), true, "string:Speed,number", "string:"},
        {u"Customize", str(u"Speed,number"), true, "string:Speed,number", "string:"},
        // Read-only names: the set goes through to nobody.
        {u"StMouseL", on, false, "bool:F", std::nullopt},
        {u"StFocusIn", on, false, "bool:F", std::nullopt},
        {u"ClassId", str(u"Label"), false, "string:", std::nullopt},
        {u"ClassId2", str(u"Label"), false, "string:", std::nullopt},
        {u"ChildObjCount", num(3), false, "number:0", std::nullopt},
        {u"IsInputBinding", on, false, "bool:F", std::nullopt},
        {u"StKeyCode", num(13), false, "number:0", "number:0"},
    };
}

}  // namespace

TEST(PanelObjectProperties, CommonVocabularyGetsDefaultsAndSets) {
    for (const VocabularyCase& c : VocabularyCases()) {
        SCOPED_TRACE(Utf8(c.name) + " <- " + Describe(c.input));
        Owned<NoticeObject> object(new NoticeObject(u"obj"));
        object->SetRect(c.start);
        const uint32_t flagsBefore = object->GetFlags();

        EXPECT_EQ(object->SetProperty(c.name, c.input), c.handled);
        CNValue got;
        EXPECT_TRUE(object->GetProperty(c.name, got));
        EXPECT_EQ(Describe(got), c.expectGet);

        CNValue fallback(u"untouched");
        const bool hasDefault = object->GetDefaultProperty(c.name, fallback);
        EXPECT_EQ(hasDefault, c.expectDefault.has_value());
        EXPECT_EQ(Describe(fallback), c.expectDefault.value_or("string:untouched"));

        // A set that was taken gives the notice for its own name after the class's own notices.
        std::vector<std::string> notices = c.expectNotices;
        if (c.handled) notices.push_back(Utf8(c.name));
        EXPECT_EQ(object->notices, notices);

        if (c.expectRect) {
            EXPECT_EQ(object->GetRect(), *c.expectRect);
        }
        if (c.flag) {
            const bool setsBit = c.expectGet != "bool:F";
            EXPECT_EQ(object->GetFlags(), setsBit ? (flagsBefore | c.flag) : (flagsBefore & ~c.flag));
        }
    }
}

// A place set starts from the stored doubles as the integer rectangle gives them (each edge toward
// zero, kept inside 32 bits, NaN as 0) and stores the new edges as whole numbers: fractions, both
// far ends of the range and broken doubles in the rectangle or the value.
TEST(PanelObjectProperties, PlaceSetsTakeTheEdgesOfTheStoredDoubles) {
    using RectD = CNPObject::RectD;
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char16_t* name;
        double value;
        RectD start;
        RectD expect;
    };
    const Case cases[] = {
        {u"Left", 4, {10.75, -3.5, 20.5, 7.25}, {4, -3, 21, 6}},
        {u"Top", 2, {10.75, -3.5, 20.5, 7.25}, {10, 2, 21, 6}},
        {u"Width", 2.9, {10.75, -3.5, 20.5, 7.25}, {10, -3, 2, 6}},
        {u"Height", -0.5, {10.75, -3.5, 20.5, 7.25}, {10, -3, 21, 0}},
        {u"CenterX", 10, {0.5, 0, 7.9, 3}, {6, 0, 8, 3}},
        {u"CenterY", -10, {0, 0.5, 3, 7.9}, {0, -14, 3, 8}},
        // Edges at and past the ends of the range.
        {u"Top", 5, {kMin, 0, 10, 10}, {kMin, 5, 10, 10}},
        {u"Left", 0, {kMax - 0.5, 0, 3, 3}, {0, 0, 1, 3}},
        {u"Top", 1, {kMax + 10, 0, 3, 3}, {kMax, 1, 0, 3}},
        {u"Width", 7, {-1e12, 0, 3, 3}, {kMin, 0, 7, 3}},
        {u"Left", kMin, {0, 0, 100, 50}, {kMin, 0, 100, 50}},
        {u"Left", kMax, {0, 0, 100, 50}, {kMax, 0, 0, 50}},
        {u"Top", kMin - 1, {0, 0, 100, 50}, {0, 0, 100, 50}},
        {u"Width", kMax, {5, 0, 10, 10}, {5, 0, kMax - 5, 10}},
        {u"Height", -1e300, {0, 5, 10, 10}, {0, 5, 10, kMin - 5}},
        // NaN in the rectangle counts as 0, in the value as 0 too.
        {u"Top", 1, {nan, 0, 10, 10}, {0, 1, 0, 10}},
        {u"Left", nan, {3, 0, 10, 10}, {0, 0, 10, 10}},
        {u"Height", nan, {0, 10, 100, 50}, {0, 10, 100, -10}},
        {u"CenterX", nan, {0, 0, 10, 10}, {0, 0, 10, 10}},
    };
    const auto text = [](const RectD& r) {
        return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
               std::to_string(r.height);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.name) + " <- " + std::to_string(c.value) + " from " + text(c.start));
        Owned<NoticeObject> object(new NoticeObject(u"obj"));
        object->SetRectD(c.start);
        EXPECT_TRUE(object->SetProperty(c.name, CNValue(c.value)));
        EXPECT_EQ(text(object->GetRectD()), text(c.expect));
    }
}

TEST(PanelObjectProperties, NamesAreCaseSensitiveAndUnknownNamesChangeNothing) {
    Owned<NoticeObject> object(new NoticeObject(u"obj"));
    for (const char16_t* name : {u"name", u"LEFT", u"visible ", u"", u"NoSuchProperty"}) {
        SCOPED_TRACE(Utf8(name));
        CNValue value(u"kept");
        EXPECT_FALSE(object->SetProperty(name, CNValue(5.0)));
        EXPECT_FALSE(object->GetProperty(name, value));
        EXPECT_FALSE(object->GetDefaultProperty(name, value));
        EXPECT_FALSE(object->ResetProperty(name));
        EXPECT_EQ(Describe(value), "string:kept");
    }
    EXPECT_TRUE(object->notices.empty());
    EXPECT_EQ(object->GetName(), u"obj");
}

TEST(PanelObjectProperties, DisablingReleasesTheMouseCapture) {
    for (const char16_t* name : {u"Enabled", u"EnabledInput"}) {
        SCOPED_TRACE(Utf8(name));
        Owned<TrackingGroup> group(new TrackingGroup(u"group"));
        auto* child = AddNew(group.get(), u"child");
        child->SetMouseCapture();
        ASSERT_EQ(group->capture, child);

        // Enabling keeps the capture; disabling lets it go and clears the capture state.
        EXPECT_TRUE(child->SetProperty(name, CNValue(true)));
        EXPECT_EQ(group->capture, child);
        EXPECT_TRUE(child->SetProperty(name, CNValue(false)));
        EXPECT_EQ(group->capture, nullptr);
        EXPECT_EQ(child->GetState() & CNPObject::kStateMouseCapture, 0u);
    }
}

TEST(PanelObjectProperties, StatesKeyCodeAndChildCountAreReported) {
    Owned<NoticeObject> object(new NoticeObject(u"obj"));
    AddNew(object.get(), u"a");
    AddNew(object.get(), u"b");
    object->SetState(true, CNPObject::kStateMouseL | CNPObject::kStateFocusIn);
    object->SetInputBinding(true);
    const std::pair<const char16_t*, std::string> cases[] = {
        {u"StFocusIn", "bool:T"},      {u"StMouseIn", "bool:F"}, {u"StMouseL", "bool:T"},
        {u"StMouseM", "bool:F"},       {u"StMouseR", "bool:F"},  {u"ChildObjCount", "number:2"},
        {u"IsInputBinding", "bool:T"},
    };
    for (const auto& [name, expected] : cases) {
        CNValue value;
        EXPECT_TRUE(object->GetProperty(name, value));
        EXPECT_EQ(Describe(value), expected) << Utf8(name);
    }
}

TEST(PanelObjectProperties, ClassId2PrefersTheLibraryClass) {
    Owned<LevelOne> object(new LevelOne(u"obj"));
    CNValue value;
    ASSERT_TRUE(object->GetProperty(u"ClassId2", value));
    EXPECT_EQ(value.GetText(0), object->GetClassName());
    ASSERT_TRUE(object->SetProperty(u"LibraryClass", CNValue(u"PumpSymbol")));
    ASSERT_TRUE(object->GetProperty(u"ClassId2", value));
    EXPECT_EQ(Describe(value), "string:PumpSymbol");
}

TEST(PanelObjectProperties, LibraryTextsMakeTheExtraRecordOnlyWhenNonEmpty) {
    Owned<NoticeObject> object(new NoticeObject(u"obj"));
    EXPECT_TRUE(object->SetProperty(u"LibraryName", CNValue(u"")));
    EXPECT_TRUE(object->SetProperty(u"EnabledLibrary", CNValue(false)));
    EXPECT_EQ(object->GetExtra(), nullptr);
    EXPECT_TRUE(object->SetProperty(u"LibraryGroup", CNValue(u"Valves")));
    ASSERT_NE(object->GetExtra(), nullptr);
    EXPECT_EQ(object->GetExtra()->libraryGroup, u"Valves");
    EXPECT_TRUE(object->SetProperty(u"LibraryGroup", CNValue(u"")));
    EXPECT_TRUE(object->GetExtra()->libraryGroup.IsEmpty());
}

// The comment and the tool tip text are kept a byte a unit while every unit fits: texts of every
// width read back unit for unit, a wide text after a narrow one and back is not cut.
TEST(PanelObjectProperties, CommentAndToolTipTextReadBackUnitForUnitWhateverTheirUnits) {
    Owned<NoticeObject> object(new NoticeObject(u"obj"));
    const std::u16string texts[] = {
        u"object 1234",
        u"\u00B0C \u00E4\u00FF",  // Latin-1, still a byte a unit
        u"\u03A9 \U0001F600",     // above U+00FF, a surrogate pair
        std::u16string(u"a\0b", 3),
        std::u16string(u"\xD800x"),  // a lone surrogate stays as it came
        std::u16string(70001, u'e'),
        u"",
        u"back to narrow",
    };
    for (const std::u16string& text : texts) {
        SCOPED_TRACE(text.size());
        for (const char16_t* name : {u"Comment", u"ToolTipText"}) {
            ASSERT_TRUE(object->SetProperty(name, CNValue(std::u16string_view(text))));
            CNValue value;
            ASSERT_TRUE(object->GetProperty(name, value));
            EXPECT_EQ(value.GetText(0).str(), text);
        }
        EXPECT_EQ(object->GetComment().str(), text);
    }
}

TEST(PanelObjectProperties, TranslationPropEmptyTextEmptiesTheSet) {
    Owned<NoticeObject> object(new NoticeObject(u"obj"));
    EXPECT_TRUE(object->SetProperty(u"TranslationProp", CNValue(u"")));
    EXPECT_FALSE(object->IsInNameSet(u"Text"));
    ASSERT_TRUE(object->SetProperty(u"TranslationProp", CNValue(u"Title,Caption")));
    EXPECT_TRUE(object->IsInNameSet(u"Caption"));
    // A new list replaces the old one.
    ASSERT_TRUE(object->SetProperty(u"TranslationProp", CNValue(u"Text")));
    EXPECT_FALSE(object->IsInNameSet(u"Caption"));
    ASSERT_TRUE(object->SetProperty(u"TranslationProp", CNValue(u"")));
    CNValue value;
    ASSERT_TRUE(object->GetProperty(u"TranslationProp", value));
    EXPECT_EQ(Describe(value), "string:");
}

TEST(PanelObjectProperties, VisibleDefaultFollowsIsVisual) {
    Owned<NoticeObject> object(new NoticeObject(u"obj"));
    object->visual = false;
    CNValue value;
    ASSERT_TRUE(object->GetDefaultProperty(u"Visible", value));
    EXPECT_EQ(Describe(value), "bool:F");
    // ResetProperty applies the default through the public setter.
    EXPECT_TRUE(object->ResetProperty(u"Visible"));
    EXPECT_EQ(object->GetFlags() & CNPObject::kFlagVisible, 0u);
    EXPECT_FALSE(object->ResetProperty(u"Left"));
}

TEST(PanelObjectProperties, MouseXAndYAreRelativeToTheObject) {
    // The view outlives the objects that point to it.
    MouseView view;
    Owned<TestObject> parent(new TestObject(u"form"));
    parent->SetRect({100, 50, 500, 400});
    auto* child = AddNew<NoticeObject>(parent.get(), u"child");
    child->SetRect({20, 30, 80, 90});

    // Without a view the value stays and the name counts.
    CNValue value(u"kept");
    EXPECT_TRUE(child->GetProperty(u"MouseX", value));
    EXPECT_EQ(Describe(value), "string:kept");
    EXPECT_TRUE(child->GetProperty(u"MouseY", value));
    EXPECT_EQ(Describe(value), "string:kept");

    view.mouse = {125, 85};
    child->AttachToView(nullptr, &view, false);
    ASSERT_TRUE(child->GetProperty(u"MouseX", value));
    EXPECT_EQ(Describe(value), "number:5");  // 125 - 100 - 20
    ASSERT_TRUE(child->GetProperty(u"MouseY", value));
    EXPECT_EQ(Describe(value), "number:5");  // 85 - 50 - 30
    EXPECT_FALSE(child->SetProperty(u"MouseX", CNValue(1.0)));
}

TEST(PanelObjectProperties, ClassTableRecordsAndChoices) {
    Owned<LevelOne> object(new LevelOne(u"obj"));
    ASSERT_EQ(object->GetPropertyTableSize(), 42);
    EXPECT_EQ(object->GetPropertyCount(), 42);
    // The Basic block, the class's own rows, then Position onwards.
    const std::pair<int32_t, std::u16string_view> rows[] = {
        {0, u"Name"}, {10, u"TranslationProp"}, {11, u"Caption"}, {12, u"Align"}, {13, u"Top"}, {41, u"Customize"}};
    for (const auto& [index, name] : rows) EXPECT_EQ(std::u16string_view(object->GetPropertyName(index)), name);
    EXPECT_EQ(object->GetPropertyName(42), nullptr);
    EXPECT_EQ(object->GetPropertyName(-1), nullptr);
    EXPECT_EQ(object->GetPropertyInfo(42), nullptr);
    EXPECT_EQ(object->GetPropertyTableEntry(42), nullptr);

    const CNObject::PROPERTYINFO* height = object->FindPropertyInfo(u"Height");
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(height, object->GetPropertyInfo(15));
    EXPECT_EQ(std::u16string_view(height->choices), u",1");
    const CNObject::PROPERTYINFO* translation = object->FindPropertyInfo(u"TranslationProp");
    ASSERT_NE(translation, nullptr);
    EXPECT_EQ(translation->attributes, objects::PropAttr::kInternal);
    EXPECT_EQ(translation->bindable, 0u);
    EXPECT_EQ(object->FindPropertyInfo(u"height"), nullptr);
    EXPECT_EQ(object->FindPropertyInfo(u"ChildObjCount"), nullptr);  // answered, but in no table

    EXPECT_EQ(object->GetPropertyChoiceIndex(u"Align", u"center"), 2);
    EXPECT_EQ(object->GetPropertyChoiceIndex(u"Align", u"CENT"), 0);
    EXPECT_EQ(object->GetPropertyChoiceIndex(u"AutoResizeY", u"bottom"), 1);
    EXPECT_EQ(object->GetPropertyChoiceIndex(u"NoSuchName", u"RIGHT"), 0);
    EXPECT_EQ(object->GetPropertyChoiceText(u"Align", 1), u"RIGHT");
    EXPECT_EQ(object->GetPropertyChoiceText(u"NoSuchName", 1), u"");
    // The table's short tooltip list is what a designer sees; the stored index uses the long one.
    EXPECT_EQ(object->GetPropertyChoiceText(u"ToolTipX", 4), u"OUTER_RIGHT");

    // A class's enum goes through its own row.
    EXPECT_TRUE(object->SetProperty(u"Align", CNValue(u"right")));
    EXPECT_EQ(object->align, 1);
    CNValue value;
    EXPECT_TRUE(object->GetProperty(u"Align", value));
    EXPECT_EQ(Describe(value), "string:RIGHT");
}

TEST(PanelObjectProperties, PlainObjectHasNoTable) {
    Owned<NoticeObject> object(new NoticeObject(u"obj"));
    EXPECT_EQ(object->GetPropertyTableSize(), 0);
    EXPECT_EQ(object->GetPropertyTable(), nullptr);
    EXPECT_EQ(object->GetPropertyCount(), 0);
    EXPECT_EQ(object->FindPropertyInfo(u"Name"), nullptr);
    EXPECT_EQ(object->GetPropertyChoiceText(u"AutoResizeX", 1), u"");
    // The same code answers the names whether or not a table lists them.
    CNValue value;
    EXPECT_TRUE(object->GetProperty(u"AutoResizeX", value));
}

TEST(PanelObjectProperties, ChainPrecedenceIsBaseThenCustomThenSubclass) {
    struct Case {
        const char16_t* name;
        CNValue input;
        bool handled;
        std::vector<std::string> handledBy;  // which level took the set
        std::string expectGet;
    };
    const Case cases[] = {
        // The common names come first, even where a subclass lists the same name.
        {u"Left", CNValue(12.0), true, {}, "number:12"},
        {u"Name", CNValue(u"renamed"), true, {}, "string:renamed"},
        // The first level before the second.
        {u"Caption", CNValue(u"Start"), true, {"one:Caption"}, "string:Start"},
        {u"Align", CNValue(u"CENTER"), true, {"one:Align"}, "string:CENTER"},
        // A custom property before any subclass name.
        {u"Depth", CNValue(4.0), true, {"custom:Depth"}, "number:4"},
        {u"Mood", CNValue(u"CALM"), true, {"custom:Mood"}, "string:CALM"},
        // The second level only for what nobody above knows.
        {u"Extra", CNValue(u"x"), true, {"two:Extra"}, "string:x"},
        // Nobody.
        {u"extra", CNValue(u"x"), false, {}, ""},
        // A read-only common name goes on through the chain and nobody takes it.
        {u"ClassId", CNValue(u"x"), false, {}, "string:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.name));
        Owned<LevelTwo> object(new LevelTwo(u"obj"));
        object->SetRect({0, 0, 10, 10});
        EXPECT_EQ(object->SetProperty(c.name, c.input), c.handled);
        EXPECT_EQ(object->handledBy, c.handledBy);
        CNValue value;
        EXPECT_EQ(object->GetProperty(c.name, value), !c.expectGet.empty());
        if (!c.expectGet.empty()) {
            EXPECT_EQ(Describe(value), c.expectGet);
        }
        EXPECT_FALSE(object->leftReached);
        EXPECT_EQ(object->depth, 0.0);
    }
}

TEST(PanelObjectProperties, CustomPropertiesFollowTheClassTable) {
    Owned<LevelTwo> object(new LevelTwo(u"obj"));
    const int32_t size = object->GetPropertyTableSize();
    ASSERT_EQ(size, 44);
    EXPECT_EQ(object->GetPropertyCount(), size + 2);
    EXPECT_EQ(std::u16string_view(object->GetPropertyName(size)), u"Depth");
    EXPECT_EQ(std::u16string_view(object->GetPropertyName(size + 1)), u"Mood");
    EXPECT_EQ(object->GetPropertyName(size + 2), nullptr);
    EXPECT_EQ(object->GetPropertyInfo(size + 1)->attributes, objects::PropAttr::kCustom);

    // The class table holds a "Depth" row too: it wins in FindPropertyInfo, which walks the
    // table first; a name only the custom properties have is found after it.
    const CNObject::PROPERTYINFO* depth = object->FindPropertyInfo(u"Depth");
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->attributes, 0u);
    ASSERT_NE(object->FindPropertyInfo(u"Mood"), nullptr);
    EXPECT_EQ(object->FindClassPropertyInfo(u"Mood"), nullptr);
    EXPECT_EQ(object->GetPropertyChoiceIndex(u"Mood", u"angry"), 1);

    // Custom properties have no default.
    CNValue value(u"kept");
    EXPECT_FALSE(object->GetDefaultProperty(u"Mood", value));
    EXPECT_EQ(Describe(value), "string:kept");
}

TEST(PanelObjectProperties, CustomTypeNames) {
    const std::pair<const char16_t*, uint32_t> fromName[] = {
        {u"bool", 1},
        {u"Integer", 2},
        {u"NUMBER", 3},
        {u"string", 4},
        {u"multilinestring", 5},
        {u"color", 6},
        {u"colorpalette", 7},
        {u"font", 8},
        {u"filepath", 9},
        {u"FilePaths", 10},
        {u"tag_in", 25},
        {u"tag_out", 26},
        {u"TAG_INOUT", 27},
        {u"timezone", 17},
        {u"numberformat", 22},
        {u"datetimeformat", 23},
        {u"blinkcolor", 24},
        {u"menuconf", 28},
        {u"enum", 0},
        {u"", 0},
        {u"bool ", 0},
        {u"tag", 0},
    };
    for (const auto& [name, type] : fromName) EXPECT_EQ(CNPObject::CustomTypeFromName(name), type) << Utf8(name);

    const std::pair<uint32_t, const char16_t*> toName[] = {
        {1, u"BOOL"},       {5, u"MULTILINESTRING"},
        {10, u"FILEPATHS"}, {14, u"ENUM"},
        {17, u"TIMEZONE"},  {24, u"BLINKCOLOR"},
        {28, u"MENUCONF"},  {11, u""},
        {13, u""},          {25, u""},
        {27, u""},          {0, u""},
        {99, u""},
    };
    for (const auto& [type, name] : toName) EXPECT_EQ(CNPObject::CustomTypeToName(type), name) << type;
}
