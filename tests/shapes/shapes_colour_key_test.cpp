// The colours of the rectangle and the ellipse set by a key resolved once for a bind or a script
// property site: the same colour and answer as the setter by name, a repaint asked only for a
// new colour, and the classes below them that refuse a colour still refuse it by key.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "shapes/ellipse_shape.h"
#include "shapes/rect_shape.h"
#include "shapes/shapes_test_support.h"

namespace {

using shapes_test::Scene;

constexpr std::u16string_view kColourNames[] = {u"FillColor",     u"BorderColor",    u"TextColor",
                                                u"FillColorPush", u"FillColorHover", u"FillColorBack"};
// Each step as a bind delivers it: a new colour, the same again, none, none again, another.
constexpr std::u16string_view kSteps[] = {u"#FF0000", u"#FF0000", u"", u"", u"#00FF00", u"#00FF00", u"#0000FF"};

template <typename T>
void KeyedColoursMatchTheSetterByName() {
    for (const std::u16string_view name : kColourNames) {
        const std::string label = platform::String(name).ToUtf8();
        Scene<T> byName;
        Scene<T> byKey;
        const objects::PropertyKey key = byKey.shape->ResolvePropertyKey(name);
        ASSERT_TRUE(key.IsResolved()) << label;
        for (const std::u16string_view text : kSteps) {
            const std::string before = byKey.Get(name);
            byKey.view.dirtyMarks.clear();
            EXPECT_EQ(byKey.shape->SetPropertyByKey(key, name, CNValue(text)), byName.Set(name, text)) << label;
            const std::string after = byKey.Get(name);
            EXPECT_EQ(after, byName.Get(name)) << label;
            EXPECT_EQ(!byKey.view.dirtyMarks.empty(), before != after)
                << label << " " << platform::String(text).ToUtf8();
        }
        // The picture is the one the setter by name leaves.
        byName.Set(u"FillColor", u"#00FF00");
        byKey.shape->SetPropertyByKey(byKey.shape->ResolvePropertyKey(u"FillColor"), u"FillColor", CNValue(u"#00FF00"));
        EXPECT_EQ(shapes_test::CountColor(byKey.Render(), shapes_test::kGreen),
                  shapes_test::CountColor(byName.Render(), shapes_test::kGreen))
            << label;
    }
}

TEST(ShapeColourKey, RectangleAndEllipseColoursByKeyMatchTheSetterByName) {
    KeyedColoursMatchTheSetterByName<CNPRect>();
    KeyedColoursMatchTheSetterByName<CNPEllipse>();
}

TEST(ShapeColourKey, OtherNamesAndTheArcsRefusalsKeepTheirSetters) {
    Scene<CNPRect> rect;
    // Not a colour of the record: the key of the base, or none, and the same answers as by name.
    for (const std::u16string_view name : {u"Left", u"BorderRound", u"NoSuchName"}) {
        const objects::PropertyKey key = rect.shape->ResolvePropertyKey(name);
        const bool byKey = rect.shape->SetPropertyByKey(key, name, CNValue(7.0));
        EXPECT_EQ(byKey, rect.Set(name, 7.0)) << platform::String(name).ToUtf8();
    }
    EXPECT_EQ(rect.Get(u"BorderRound"), "7");

    // The arc refuses its fill and border colours and has no text; by key as by name.
    Scene<CNPArc> arc;
    for (const std::u16string_view name : {u"FillColor", u"BorderColor", u"TextColor"}) {
        const objects::PropertyKey key = arc.shape->ResolvePropertyKey(name);
        EXPECT_FALSE(arc.shape->SetPropertyByKey(key, name, CNValue(u"#FF0000"))) << platform::String(name).ToUtf8();
    }
    EXPECT_TRUE(
        arc.shape->SetPropertyByKey(arc.shape->ResolvePropertyKey(u"LineColor"), u"LineColor", CNValue(u"#FF0000")));
    EXPECT_EQ(arc.Get(u"LineColor"), "#FF0000");
}

}  // namespace
