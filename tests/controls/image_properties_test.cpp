// The image controls' tables, defaults and properties by name: the shared rows, each class's own
// names, the "File" number rule of the image select, names that are not served, the rotation
// point that follows the rectangle, and the class ids bound to the four classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/image_controls.h"
#include "core/class_registry.h"
#include "core/object_class_registrations.h"
#include "image_test_support.h"

namespace {

using image_test::ImageScene;

template <typename T>
std::vector<std::string> RowNames() {
    T* object = new T();
    std::vector<std::string> names;
    for (int32_t i = 0; i < object->GetPropertyTableSize(); ++i)
        names.push_back(objects_test::Utf8(object->GetPropertyTable()[i].name));
    object->Release();
    return names;
}

TEST(ImageTables, EachClassHasItsRowsBetweenTheCommonOnesAndTheImageRows) {
    const auto simple = RowNames<CNPImageSimple>();
    const auto light = RowNames<CNPImageLight>();
    const auto sw = RowNames<CNPImageSwitch>();
    const auto select = RowNames<CNPImageSelect>();
    EXPECT_EQ(simple.size(), 62u);
    EXPECT_EQ(light.size(), 60u);
    EXPECT_EQ(sw.size(), 61u);
    EXPECT_EQ(select.size(), 66u);
    // After the eleven Basic rows: the own rows, then ImageSizeX ... Border3DShadow, then "Top".
    EXPECT_EQ(simple[11], "FileNormal");
    EXPECT_EQ(simple[20], "ImageSizeX");
    EXPECT_EQ(simple[32], "Border3DShadow");
    EXPECT_EQ(simple[33], "Top");
    EXPECT_EQ(light[11], "LightValue");
    EXPECT_EQ(sw[11], "SwitchType");
    EXPECT_EQ(sw[12], "SwitchValue");
    EXPECT_EQ(select[11], "SelectValue");
    EXPECT_EQ(select[21], "File10");
    EXPECT_EQ(select[23], "ImageColor");
}

TEST(ImageTables, OnlyTheSwitchAddsAnEvent) {
    ImageScene<CNPImageSwitch> sw;
    ImageScene<CNPImageLight> light;
    EXPECT_EQ(sw.image->GetEventCount(), 21);
    EXPECT_EQ(objects_test::Utf8(sw.image->GetEventName(20)), "OnSwitchChanged");
    EXPECT_EQ(light.image->GetEventCount(), 20);
}

TEST(ImageProperties, DefaultsInBothModes) {
    ImageScene<CNPImageSwitch> scene;
    ImageScene<CNPImageSelect> select;
    const struct {
        const char16_t* name;
        const char* text;
    } cases[] = {
        {u"Alpha", "1"},
        {u"Angle", "0"},
        {u"ImageSizeX", "0"},
        {u"Border", "F"},
        {u"BorderColor", "@BorderColor"},
        {u"BorderStyle", "FLAT"},
        {u"BorderLine", "SOLID"},
        {u"BorderWidth", "1"},
        {u"Border3DLight", "#FFFFFF"},
        {u"Border3DShadow", "#ACA899"},
        {u"FileOn", ""},
        {u"MaskColorOff", ""},
        {u"SwitchType", "A_SWITCH"},
        {u"SwitchValue", "F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(objects_test::Utf8(c.name));
        EXPECT_EQ(scene.Text(c.name, CNPObject::kPropertyDefault), c.text);
        EXPECT_EQ(scene.Text(c.name), c.text);
    }
    EXPECT_EQ(select.Text(u"SelectValue", CNPObject::kPropertyDefault), "1");
    EXPECT_EQ(select.Text(u"SelectValue"), "1");
}

TEST(ImageProperties, SetValuesReadBackInTheirStoredForms) {
    ImageScene<CNPImageSelect> scene;
    const struct {
        const char16_t* name;
        CNValue value;
        const char16_t* readName;
        const char* text;
    } cases[] = {
        {u"Angle", CNValue(45.7), u"Angle", "45"},
        {u"RotateX", CNValue(12.9), u"RotateX", "12"},
        {u"ImageSizeX", CNValue(-1.5), u"ImageSizeX", "-1"},
        {u"Alpha", CNValue(1.5), u"Alpha", "1.5"},
        {u"BorderLine", CNValue(u"dot"), u"BorderLine", "DOT"},
        {u"BorderLine", CNValue(u"nonsense"), u"BorderLine", "SOLID"},
        {u"BorderColor", CNValue(u"#102030"), u"BorderColor", "#102030"},
        {u"BorderStyle", CNValue(u"3D_SUNK1"), u"BorderStyle", "3D_SUNK1"},
        {u"SelectValue", CNValue(-1.0), u"SelectValue", "4294967295"},
        {u"SelectValue", CNValue(3.9), u"SelectValue", "3"},
        {u"File03", CNValue(u"c.bmp"), u"File03", "c.bmp"},
        {u"File 4", CNValue(u"d.bmp"), u"File04", "d.bmp"},
        {u"File+5x", CNValue(u"e.bmp"), u"File5", "e.bmp"},
        {u"DefaultFile", CNValue(u"a.bmp"), u"File01", "a.bmp"},
        {u"ImageColor", CNValue(u"@ValueColor"), u"ImageColor", "@ValueColor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(objects_test::Utf8(c.name));
        EXPECT_TRUE(scene.image->SetProperty(c.name, c.value));
        EXPECT_EQ(scene.Text(c.readName), c.text);
    }
    // The two colours of the select reach all ten entries.
    EXPECT_TRUE(scene.Set(u"MaskColor", u"#00FF00"));
    for (int32_t n = 1; n <= 10; ++n) EXPECT_EQ(scene.image->GetEntry(n)->maskColor.GetColor(), image_test::kGreen);
}

TEST(ImageProperties, EachClassSetsItsOwnEntries) {
    ImageScene<CNPImageSimple> simple;
    EXPECT_TRUE(simple.Set(u"DefaultFile", u"n.bmp"));
    EXPECT_TRUE(simple.Set(u"ImageColorPush", u"#FF0000"));
    EXPECT_EQ(simple.Text(u"FileNormal"), "n.bmp");
    EXPECT_EQ(simple.image->GetEntry(CNPImageSimple::kPush).imageColor.GetColor(), image_test::kRed);
    EXPECT_EQ(simple.Text(u"ImageColorPush", CNPObject::kPropertyDefault), "");

    ImageScene<CNPImageLight> light;
    EXPECT_TRUE(light.Set(u"DefaultFile", u"off.bmp"));
    EXPECT_TRUE(light.Set(u"LightValue", 1.0));
    EXPECT_EQ(light.Text(u"FileOff"), "off.bmp");
    EXPECT_EQ(light.Text(u"LightValue"), "T");
    EXPECT_EQ(light.Text(u"LightValue", CNPObject::kPropertyDefault), "F");
}

TEST(ImageProperties, NamesNobodyServesAreNotReadAndStoreNothing) {
    ImageScene<CNPImageSelect> select;
    ImageScene<CNPImageLight> light;
    // Like every control setter, the select takes any name, but stores only numbered entries.
    for (const char16_t* name : {u"File12", u"File0", u"File", u"Filename", u"Nope"}) {
        SCOPED_TRACE(objects_test::Utf8(name));
        EXPECT_TRUE(select.Set(name, u"x.bmp"));
        EXPECT_EQ(select.Text(name), "<none>");
    }
    for (int32_t n = 1; n <= 10; ++n) EXPECT_TRUE(select.image->GetEntry(n)->file.IsEmpty());
    // "DefaultFile" is set only; a light has no switch.
    EXPECT_EQ(select.Text(u"DefaultFile"), "<none>");
    EXPECT_FALSE(light.Set(u"SwitchValue", 1.0));
    EXPECT_EQ(light.Text(u"SwitchType"), "<none>");
    EXPECT_EQ(light.Text(u"DefaultFile"), "<none>");
}

TEST(ImageProperties, AlphaAndAngleRepaintOnlyWhenTheyChange) {
    ImageScene<CNPImageLight> scene;
    const struct {
        const char16_t* name;
        double value;
        bool repaints;
    } steps[] = {
        {u"Alpha", 1.0, false}, {u"Alpha", 0.5, true},  {u"Alpha", 0.5, false},
        {u"Angle", 0.4, false}, {u"Angle", 30.0, true}, {u"Angle", 30.8, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(objects_test::Utf8(step.name) + " " + std::to_string(step.value));
        const size_t before = scene.view.dirtyMarks.size();
        EXPECT_TRUE(scene.Set(step.name, step.value));
        EXPECT_EQ(scene.view.dirtyMarks.size() > before, step.repaints);
    }
}

TEST(ImageProperties, SwitchValueFiresEveryTimeAndSwitchValue2Never) {
    ImageScene<CNPImageSwitch> scene;
    scene.engine.TakeCalls();
    scene.Set(u"SwitchValue", 1.0);
    scene.Set(u"SwitchValue", 1.0);
    scene.Set(u"SwitchValue2", 0.0);
    EXPECT_EQ(scene.engine.TakeCalls(), (std::vector<std::string>{"I.OnSwitchChanged(T)", "I.OnSwitchChanged(T)"}));
    EXPECT_EQ(scene.Text(u"SwitchValue"), "F");
    EXPECT_TRUE(scene.Set(u"SwitchType", u"alternate_switch"));
    EXPECT_EQ(scene.Text(u"SwitchType"), "ALTERNATE_SWITCH");
}

TEST(ImageGeometry, TheRotationPointFollowsTheRectangle) {
    ImageScene<CNPImageSimple> scene;
    // The fixture placed the image already; a fresh one starts at the origin.
    CNPImageSimple* image = new CNPImageSimple();
    image->SetRect(platform::Rect{100, 100, 150, 140});
    EXPECT_EQ(image->GetImageProperty().rotateX, 125.0);
    EXPECT_EQ(image->GetImageProperty().rotateY, 120.0);
    image->SetRect(platform::Rect{100, 100, 200, 140});
    EXPECT_EQ(image->GetImageProperty().rotateX, 150.0);
    EXPECT_EQ(image->GetImageProperty().rotateY, 120.0);
    // A point set by hand keeps its relative place.
    image->SetProperty(u"RotateX", CNValue(100.0));
    image->SetRect(platform::Rect{0, 100, 50, 140});
    EXPECT_EQ(image->GetImageProperty().rotateX, 0.0);
    // The last handle is the rotation point.
    EXPECT_EQ(image->GetHandleCount(), 1);
    EXPECT_TRUE(image->MoveHandle(1, 7, 9, 0));
    EXPECT_EQ(image->GetHandlePoint(1), (platform::Point{7, 9}));
    EXPECT_EQ(image->GetHandleCursor(1), CNPImage::kCrossCursor);
    EXPECT_EQ(image->GetRect(), (platform::Rect{0, 100, 50, 140}));
    image->Release();
}

TEST(ImageClasses, TheClassIdsMakeTheFourClasses) {
    ASSERT_TRUE(controls::BindImageControlClasses());
    ASSERT_TRUE(core::RegisterObjectClasses());
    for (const char16_t* id : {u"Image", u"ImageLight", u"ImageSwitch", u"ImageSelect"}) {
        SCOPED_TRACE(objects_test::Utf8(id));
        CNObject* object = CPanelControls::CreateObjectByClassId(platform::String(id));
        ASSERT_NE(object, nullptr);
        EXPECT_NE(dynamic_cast<CNPImage*>(object), nullptr);
        EXPECT_EQ(object->GetClassName(), platform::String(id));
        object->Release();
    }
    core::UnregisterObjectClasses();
    for (const char16_t* id : {u"Image", u"ImageLight", u"ImageSwitch", u"ImageSelect"})
        core::BindObjectClass(id, nullptr);
}

}  // namespace
