// Fixture for the shape tests: one shape under a form-like parent in a running (not design)
// view, property access by name, rendering onto a white image at a zoom, and small pixel
// measures (ink box, colour runs) that the drawing tests check.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/value.h"
#include "objects/objects_test_support.h"
#include "objects/style_defaults.h"
#include "platform/device_context.h"

namespace shapes_test {

inline constexpr uint32_t kWhite = 0x00FFFFFF;
inline constexpr uint32_t kRed = 0x000000FF;  // 0x00BBGGRR
inline constexpr uint32_t kGreen = 0x0000FF00;
inline constexpr uint32_t kBlue = 0x00FF0000;
inline constexpr uint32_t kBlack = 0x00000000;

template <typename T>
struct Scene {
    Scene() : form(new objects_test::TrackingGroup(u"Form")) {
        objects::StyleDefaults::Build();
        form->SetRect(platform::Rect{0, 0, 1000, 1000});
        form->AttachToView(nullptr, &view, false);
        shape = new T();
        shape->SetName(u"S");
        form->AddChild(shape);
        shape->AttachToView(nullptr, &view, false);
        view.dirtyMarks.clear();
    }

    bool Set(std::u16string_view name, std::u16string_view text) {
        return shape->SetPropertyByName(name, CNValue(text));
    }
    bool Set(std::u16string_view name, double number) { return shape->SetPropertyByName(name, CNValue(number)); }
    // The value's text; "<none>" when the name is not answered.
    std::string Get(std::u16string_view name, int32_t mode = CNPObject::kPropertyCurrent) {
        CNValue value;
        if (!shape->GetPropertyByName(mode, name, value)) return "<none>";
        return value.GetText(0).ToUtf8();
    }
    // Opaque colours, no theme: what the drawing tests compare against.
    void PlainColors(std::u16string_view fill, std::u16string_view border) {
        Set(u"FillColor", fill);
        Set(u"BorderColor", border);
    }
    platform::Image Render(int32_t width = 300, int32_t height = 300, double zoomX = 1.0, double zoomY = 1.0) {
        platform::Image image(width, height, kWhite);
        platform::DeviceContext dc(image);
        shape->Draw(&dc, shape->GetViewRect(), zoomX, zoomY);
        return image;
    }

    platform::GuiSession gui;
    objects_test::FakeView view;
    objects_test::Owned<objects_test::TrackingGroup> form;
    T* shape = nullptr;
};

// The box around every pixel that differs from the background; empty when there is none.
inline platform::Rect InkBounds(const platform::Image& image, uint32_t background = kWhite) {
    platform::Rect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int32_t y = 0; y < image.GetHeight(); ++y) {
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            if (image.GetPixel(x, y) == background) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    return box.left == INT32_MAX ? platform::Rect{} : box;
}

// Pixels of row y, from x on, whose colour is exactly the colour, counted while they are.
inline int32_t RunRight(const platform::Image& image, int32_t x, int32_t y, uint32_t color) {
    int32_t n = 0;
    while (x + n < image.GetWidth() && image.GetPixel(x + n, y) == color) ++n;
    return n;
}

// Pixels of row y that are not the background.
inline int32_t InkInRow(const platform::Image& image, int32_t y, uint32_t background = kWhite) {
    int32_t n = 0;
    for (int32_t x = 0; x < image.GetWidth(); ++x) n += image.GetPixel(x, y) != background ? 1 : 0;
    return n;
}

// Pixels of the image in exactly that colour.
inline int32_t CountColor(const platform::Image& image, uint32_t color) {
    int32_t n = 0;
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x) n += image.GetPixel(x, y) == color ? 1 : 0;
    return n;
}

}  // namespace shapes_test
