// Fixture for the frame, 3D frame and grid lines tests: one object under a form-like parent in
// a fake view that records repaints, with property access by text and a render to an image.
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "../objects/objects_test_support.h"
#include "core/value.h"
#include "platform/device_context.h"

namespace frame_test {

using objects_test::Utf8;

inline constexpr uint32_t kWhite = 0x00FFFFFF;
inline constexpr uint32_t kRed = 0x000000FF;    // "#FF0000"
inline constexpr uint32_t kGreen = 0x0000FF00;  // "#00FF00"
inline constexpr uint32_t kBlue = 0x00FF0000;   // "#0000FF"
inline constexpr uint32_t kBlack = 0x00000000;  // "#000000"

template <typename T>
struct Scene {
    explicit Scene(platform::Rect rect) : form(new objects_test::TrackingGroup(u"Form")) {
        form->SetRect(platform::Rect{0, 0, 1000, 1000});
        form->AttachToView(nullptr, &view, false);
        object = new T();
        form->AddChild(object);
        object->AttachToView(nullptr, &view, false);
        object->SetRect(rect);
    }

    // Sets through the object's own setter; its answer.
    bool Set(std::u16string_view name, const CNValue& value) { return object->SetPropertyByName(name, value); }
    bool Set(std::u16string_view name, std::u16string_view text) { return Set(name, CNValue(text)); }
    bool Set(std::u16string_view name, double number) { return Set(name, CNValue(number)); }
    // The value as text, "<none>" when the getter refuses the name.
    std::string Get(std::u16string_view name, int32_t mode = CNPObject::kPropertyCurrent) {
        CNValue value;
        if (!object->GetPropertyByName(mode, name, value)) return "<none>";
        return value.GetText(0).ToUtf8();
    }
    double Number(std::u16string_view name, int32_t mode = CNPObject::kPropertyCurrent) {
        CNValue value;
        object->GetPropertyByName(mode, name, value);
        return value.GetNumber(0);
    }
    bool Bool(std::u16string_view name, int32_t mode = CNPObject::kPropertyCurrent) {
        CNValue value;
        object->GetPropertyByName(mode, name, value);
        return value.GetBool(0) != 0;
    }
    // Draws the object in its view rectangle on an image of that size and colour.
    platform::Image Render(int32_t width, int32_t height, double zoomX = 1.0, double zoomY = 1.0,
                           uint32_t background = kWhite) {
        platform::Image image(width, height, background);
        {
            platform::DeviceContext dc(image);
            object->Draw(&dc, object->GetViewRect(), zoomX, zoomY);
        }
        return image;
    }
    // Whether the last Set repainted: a repaint mark arrived since the marks were cleared.
    bool Repainted() {
        const bool marked = !view.dirtyMarks.empty();
        view.dirtyMarks.clear();
        return marked;
    }

    objects_test::FakeView view;
    objects_test::Owned<objects_test::TrackingGroup> form;
    T* object = nullptr;
};

struct Pixel {
    int32_t x;
    int32_t y;
    uint32_t color;
};

inline void ExpectPixels(const platform::Image& image, std::initializer_list<Pixel> pixels) {
    for (const Pixel& p : pixels) {
        EXPECT_EQ(image.GetPixel(p.x, p.y), p.color) << "at (" << p.x << ", " << p.y << ")";
    }
}

// How many pixels of the area (right and bottom excluded) have the colour.
inline int CountColor(const platform::Image& image, platform::Rect area, uint32_t color) {
    int count = 0;
    for (int32_t y = area.top; y < area.bottom; ++y) {
        for (int32_t x = area.left; x < area.right; ++x) count += image.GetPixel(x, y) == color ? 1 : 0;
    }
    return count;
}

}  // namespace frame_test
