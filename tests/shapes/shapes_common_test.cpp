// What every shape shares: the alpha byte, the cap, join and dash tables, the shape event
// table, the switch driven by a click, and the class ids bound to their classes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/class_registry.h"
#include "core/object_class_registrations.h"
#include "shapes/ellipse_shape.h"
#include "shapes/line_shape.h"
#include "shapes/poly_shape.h"
#include "shapes/rect_shape.h"
#include "shapes/shapes_test_support.h"

namespace {

TEST(ShapeCommon, AlphaByteWrapsInsteadOfClamping) {
    struct Case {
        double alpha;
        uint32_t byte;
    };
    const Case cases[] = {{1.0, 255}, {0.5, 127}, {0.0, 0}, {2.0, 254}, {-0.5, 129}, {std::nan(""), 0}, {1e300, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        EXPECT_EQ(shapes::AlphaByte(c.alpha), c.byte);
    }
}

TEST(ShapeCommon, CapJoinAndDashTables) {
    using shapes::LineCap;
    EXPECT_EQ(shapes::EndcapToLineCap(0), LineCap::Flat);
    EXPECT_EQ(shapes::EndcapToLineCap(7), LineCap::ArrowAnchor);
    EXPECT_EQ(shapes::EndcapToLineCap(8), LineCap::Flat);
    EXPECT_EQ(shapes::EndcapToLineCap(-1), LineCap::Flat);
    EXPECT_EQ(shapes::ResolveEndcap2(3, 8), 3);
    EXPECT_EQ(shapes::ResolveEndcap2(3, 1), 1);
    EXPECT_EQ(shapes::JoinToLineJoin(2), shapes::LineJoin::Bevel);
    EXPECT_EQ(shapes::JoinToLineJoin(9), shapes::LineJoin::Round);
    EXPECT_EQ(shapes::DashFromIndex(4), shapes::DashStyle::DashDotDot);
    EXPECT_EQ(shapes::DashFromIndex(5), shapes::DashStyle::Solid);
}

TEST(ShapeCommon, AClickSwitchesTheShapeAndRaisesItsEvent) {
    shapes_test::Scene<CNPEllipse> s;
    s.shape->SetRect({0, 0, 50, 50});
    const CNObject::EVENTINFO* events = s.shape->GetEventTable();
    EXPECT_EQ(std::u16string_view(events[20].name), u"OnSwitchChanged");
    EXPECT_EQ(std::u16string_view(events[20].category), u"Control");
    s.Set(u"SwitchType", u"ALTERNATE_SWITCH");
    s.shape->OnLButtonDown(1, 10, 10);
    s.shape->OnLButtonUp(0, 10, 10);
    EXPECT_EQ(s.Get(u"SwitchValue"), "T");
}

template <typename T>
bool Is(CNObject* object) {
    return dynamic_cast<T*>(object) != nullptr;
}

TEST(ShapeCommon, ClassIdsMakeTheirShapes) {
    ASSERT_TRUE(shapes::BindShapeClasses());
    ASSERT_TRUE(core::RegisterObjectClasses());
    const std::pair<const char16_t*, std::function<bool(CNObject*)>> cases[] = {
        {u"Line", Is<CNPLine>}, {u"Rectangle", Is<CNPRect>},  {u"Ellipse", Is<CNPEllipse>},   {u"Pie", Is<CNPPie>},
        {u"Arc", Is<CNPArc>},   {u"Polygon", Is<CNPPolygon>}, {u"Polyline", Is<CNPPolyline>},
    };
    for (const auto& [id, isOwn] : cases) {
        SCOPED_TRACE(platform::String(id).ToUtf8());
        CNObject* object = CPanelControls::CreateObjectByClassId(platform::String(id));
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(isOwn(object));
        EXPECT_EQ(object->GetClassName(), platform::String(id));
        object->Release();
    }
    core::UnregisterObjectClasses();
}

}  // namespace
