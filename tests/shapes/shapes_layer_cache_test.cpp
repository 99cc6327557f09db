// Fills and strokes kept between paints: the kept layer gives the pixels of the uncached drawing
// through every change of path, pen and colours, and a shape repainted after a property change
// looks as a new shape with that property does.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/device_context.h"
#include "platform/images_test_support.h"
#include "shapes/ellipse_shape.h"
#include "shapes/line_shape.h"
#include "shapes/rect_shape.h"
#include "shapes/shape_layer_cache.h"
#include "shapes/shapes_test_support.h"

namespace {

using platform::DeviceContext;
using platform::Image;
using shapes::ShapePath;
using shapes_test::kWhite;

ShapePath Ellipse(double x, double y, double w, double h) {
    ShapePath path;
    path.AddEllipse(x, y, w, h);
    return path;
}

struct Step {
    const char* what;
    ShapePath path;
    bool stroke;
    shapes::FillBrush brush;  // fills
    shapes::StrokePen pen;    // strokes
};

shapes::StrokePen Pen(uint32_t argb, double width, shapes::DashStyle dash = shapes::DashStyle::Solid) {
    shapes::StrokePen pen;
    pen.argb = argb;
    pen.width = width;
    pen.dash = dash;
    return pen;
}

TEST(ShapeLayerCache, KeptLayersDrawTheUncachedPixelsThroughEveryChange) {
    const platform::Rect box{10, 10, 50, 40};
    const shapes::FillBrush red = shapes::MakeStyledBrush(box, 255, 0x0000FF, 0, 0, 0);
    const shapes::FillBrush blue = shapes::MakeStyledBrush(box, 255, 0xFF0000, 0, 0, 0);
    const shapes::FillBrush faint = shapes::MakeStyledBrush(box, 90, 0xFF0000, 0, 0, 0);
    const shapes::FillBrush hatch = shapes::MakeStyledBrush(box, 255, 0x0000FF, 0x00FF00, 1, 4);
    const shapes::FillBrush grade = shapes::MakeStyledBrush(box, 255, 0x0000FF, 0xFF0000, 0, 8);
    const shapes::FillBrush clear = shapes::MakeStyledBrush(box, 0, 0x0000FF, 0, 0, 0);
    // One kept fill and one kept stroke go through the steps in order; each step is drawn by
    // them (twice: kept, then reused) and without them, onto the same picture.
    const Step fills[] = {
        {"first", Ellipse(10, 10, 40, 30), false, red, {}},
        {"same again", Ellipse(10, 10, 40, 30), false, red, {}},
        {"other colour", Ellipse(10, 10, 40, 30), false, blue, {}},
        {"translucent", Ellipse(10, 10, 40, 30), false, faint, {}},
        {"moved", Ellipse(11, 10, 40, 30), false, faint, {}},
        {"resized", Ellipse(11, 10, 41, 30), false, blue, {}},
        {"hatched", Ellipse(11, 10, 41, 30), false, hatch, {}},
        {"graded", Ellipse(11, 10, 41, 30), false, grade, {}},
        {"invisible", Ellipse(11, 10, 41, 30), false, clear, {}},
        {"after invisible", Ellipse(11, 10, 41, 30), false, grade, {}},
        {"empty path", ShapePath(), false, red, {}},
        {"too large to keep", Ellipse(-5, -5, 300, 280), false, red, {}},
        {"small again", Ellipse(10, 10, 40, 30), false, red, {}},
    };
    const Step strokes[] = {
        {"first", Ellipse(10, 10, 40, 30), true, {}, Pen(0xFF000000, 1)},
        {"same again", Ellipse(10, 10, 40, 30), true, {}, Pen(0xFF000000, 1)},
        {"other colour", Ellipse(10, 10, 40, 30), true, {}, Pen(0xFF0000FF, 1)},
        {"wider", Ellipse(10, 10, 40, 30), true, {}, Pen(0xFF0000FF, 3)},
        {"dashed", Ellipse(10, 10, 40, 30), true, {}, Pen(0xFF0000FF, 3, shapes::DashStyle::Dash)},
        {"translucent", Ellipse(10, 10, 40, 30), true, {}, Pen(0x600000FF, 3, shapes::DashStyle::Dash)},
        {"moved", Ellipse(10, 12, 40, 30), true, {}, Pen(0x600000FF, 3, shapes::DashStyle::Dash)},
        {"transparent", Ellipse(10, 12, 40, 30), true, {}, Pen(0x000000FF, 3)},
        {"too large to keep", Ellipse(-5, -5, 300, 280), true, {}, Pen(0xFF000000, 2)},
    };
    for (const auto& steps : {std::span<const Step>(fills), std::span<const Step>(strokes)}) {
        shapes::CachedLayer kept;
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.stroke ? "stroke, " : "fill, ") + step.what);
            Image cached(80, 70, kWhite);
            Image again(80, 70, kWhite);
            Image direct(80, 70, kWhite);
            auto draw = [&](Image& image, bool useKept) {
                DeviceContext dc(image);
                dc.FillRect({0, 35, 80, 70}, 0x00336699);  // a background that shows blending
                if (!useKept)
                    step.stroke ? shapes::StrokePath(dc, step.path, step.pen)
                                : shapes::FillPath(dc, step.path, step.brush);
                else
                    step.stroke ? kept.Stroke(dc, step.path, step.pen) : kept.Fill(dc, step.path, step.brush);
            };
            draw(cached, true);
            draw(again, true);
            draw(direct, false);
            EXPECT_EQ(images_test::DifferingPixels(cached, direct), 0);
            EXPECT_EQ(images_test::DifferingPixels(again, direct), 0);
        }
    }
}

TEST(ShapeLayerCache, KeptLayersStayWithinTheProcessBudget) {
    const int64_t base = shapes::CachedLayer::KeptBytes();
    const shapes::FillBrush red = shapes::MakeStyledBrush({0, 0, 250, 250}, 255, 0x0000FF, 0, 0, 0);
    const ShapePath path = Ellipse(0, 0, 250, 250);
    Image direct(256, 256, kWhite);
    {
        DeviceContext dc(direct);
        shapes::FillPath(dc, path, red);
    }
    {
        // More layers of the largest kept size than the budget holds: each still draws the
        // uncached pixels, and what is kept stops at the budget.
        std::vector<shapes::CachedLayer> layers(shapes::CachedLayer::kBudgetBytes / (250 * 250 * 8) + 8);
        for (shapes::CachedLayer& layer : layers) {
            Image image(256, 256, kWhite);
            DeviceContext dc(image);
            layer.Fill(dc, path, red);
            ASSERT_EQ(images_test::DifferingPixels(image, direct), 0);
        }
        EXPECT_GT(shapes::CachedLayer::KeptBytes(), base + shapes::CachedLayer::kBudgetBytes / 2);
        EXPECT_LE(shapes::CachedLayer::KeptBytes(), shapes::CachedLayer::kBudgetBytes);
        // A copy keeps nothing of its own; the original still does.
        const int64_t before = shapes::CachedLayer::KeptBytes();
        shapes::CachedLayer copy = layers.front();
        EXPECT_EQ(shapes::CachedLayer::KeptBytes(), before);
    }
    EXPECT_EQ(shapes::CachedLayer::KeptBytes(), base);
}

// Renders the scene's shape twice, the property changes applied between, and compares the
// second picture with a new shape that was given the final properties before its one paint.
template <typename T>
void ExpectRepaintMatchesNewShape(const std::function<void(shapes_test::Scene<T>&)>& setUp,
                                  const std::function<void(shapes_test::Scene<T>&)>& change) {
    shapes_test::Scene<T> painted;
    setUp(painted);
    const Image before = painted.Render(120, 100);
    change(painted);
    const Image after = painted.Render(120, 100);
    shapes_test::Scene<T> fresh;
    setUp(fresh);
    change(fresh);
    const Image expected = fresh.Render(120, 100);
    EXPECT_EQ(images_test::DifferingPixels(after, expected), 0);
    EXPECT_GT(images_test::DifferingPixels(before, after), 0);  // the change shows
}

TEST(ShapeLayerCache, RepaintedShapesShowEveryChangedProperty) {
    using EllipseScene = shapes_test::Scene<CNPEllipse>;
    auto ellipse = [](EllipseScene& s) {
        s.shape->SetRect({10, 10, 70, 50});
        s.PlainColors(u"#FF0000", u"#0000FF");
    };
    const std::function<void(EllipseScene&)> ellipseChanges[] = {
        [](EllipseScene& s) { s.Set(u"FillColor", u"#00FF00"); },
        [](EllipseScene& s) { s.Set(u"BorderColor", u"#000000"); },
        [](EllipseScene& s) { s.Set(u"BorderWidth", 4); },
        [](EllipseScene& s) { s.Set(u"BorderLine", u"DOT"); },
        [](EllipseScene& s) { s.Set(u"FillStyle", u"CROSS"); },
        [](EllipseScene& s) { s.Set(u"Alpha", 100); },
        [](EllipseScene& s) { s.Set(u"Angle", 30); },
        [](EllipseScene& s) { s.Set(u"Fill", 0.0); },
        [](EllipseScene& s) {
            s.shape->SetRect({14, 10, 70, 60});
        },
    };
    for (size_t i = 0; i < std::size(ellipseChanges); ++i) {
        SCOPED_TRACE("ellipse change " + std::to_string(i));
        ExpectRepaintMatchesNewShape<CNPEllipse>(ellipse, ellipseChanges[i]);
    }

    using RectScene = shapes_test::Scene<CNPRect>;
    auto rounded = [](RectScene& s) {
        s.shape->SetRect({10, 10, 90, 60});
        s.PlainColors(u"#FF0000", u"#0000FF");
        s.Set(u"BorderRound", 12);
    };
    const std::function<void(RectScene&)> rectChanges[] = {
        [](RectScene& s) { s.Set(u"BorderRound", 20); },
        [](RectScene& s) { s.Set(u"FillColor", u"#00FF00"); },
        [](RectScene& s) {
            s.shape->SetRect({10, 12, 90, 62});
        },
    };
    for (size_t i = 0; i < std::size(rectChanges); ++i) {
        SCOPED_TRACE("rounded rectangle change " + std::to_string(i));
        ExpectRepaintMatchesNewShape<CNPRect>(rounded, rectChanges[i]);
    }

    using LineScene = shapes_test::Scene<CNPLine>;
    auto line = [](LineScene& s) {
        s.Set(u"X1", 10);
        s.Set(u"Y1", 10);
        s.Set(u"X2", 90);
        s.Set(u"Y2", 60);
        s.Set(u"LineColor", u"#000000");
    };
    const std::function<void(LineScene&)> lineChanges[] = {
        [](LineScene& s) { s.Set(u"LineColor", u"#FF0000"); },
        [](LineScene& s) { s.Set(u"LineWidth", 5); },
        [](LineScene& s) { s.Set(u"X2", 70); },
        [](LineScene& s) {
            s.Set(u"Border", 1);
            s.Set(u"BorderColor", u"#0000FF");
        },
    };
    for (size_t i = 0; i < std::size(lineChanges); ++i) {
        SCOPED_TRACE("line change " + std::to_string(i));
        ExpectRepaintMatchesNewShape<CNPLine>(line, lineChanges[i]);
    }
}

}  // namespace
