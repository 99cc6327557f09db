// Fixture for the label and hyperlink tests: the control under a form-like parent in a fake view
// that records repaint marks, property access by name, rendering at a zoom onto a white image,
// and the ink measures the drawing tests check (bounds, colours present, longest run).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/value.h"
#include "objects/objects_test_support.h"
#include "platform/device_context.h"

namespace label_test {

using objects_test::Utf8;

inline constexpr uint32_t kWhite = 0x00FFFFFF;
// A big bold face, so that glyph stems hold pixels of the full text colour.
inline constexpr std::u16string_view kBigFont = u"DejaVu Sans,-24,0,700,0,0,0,0,0";

template <typename T>
struct Scene {
    explicit Scene(platform::Rect rect) : form(new objects_test::TrackingGroup(u"Form")) {
        form->SetRect(platform::Rect{0, 0, 1000, 1000});
        form->AttachToView(nullptr, &view, false);
        control = new T();
        control->SetName(u"C");
        form->AddChild(control);
        control->AttachToView(nullptr, &view, false);
        control->SetRect(rect);
        view.dirtyMarks.clear();
    }

    bool Set(std::u16string_view name, std::u16string_view text) { return control->SetProperty(name, CNValue(text)); }
    bool Set(std::u16string_view name, double number) { return control->SetProperty(name, CNValue(number)); }
    // The value's text; "<none>" when the name is not answered.
    std::string Get(std::u16string_view name, int32_t mode = CNPObject::kPropertyCurrent) {
        CNValue value;
        if (!control->GetPropertyByName(mode, name, value)) return "<none>";
        return value.GetText(0).ToUtf8();
    }
    platform::Image Render(int32_t width, int32_t height, double zoomX = 1.0, double zoomY = 1.0) {
        platform::Image image(width, height, kWhite);
        platform::DeviceContext dc(image);
        control->Draw(&dc, control->GetViewRect(), zoomX, zoomY);
        return image;
    }

    objects_test::FakeView view;
    objects_test::Owned<objects_test::TrackingGroup> form;
    T* control = nullptr;
};

// The box around every pixel that is not the background colour; empty when there is none.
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

inline int CountColor(const platform::Image& image, uint32_t color) {
    int count = 0;
    for (int32_t y = 0; y < image.GetHeight(); ++y) {
        for (int32_t x = 0; x < image.GetWidth(); ++x) count += image.GetPixel(x, y) == color ? 1 : 0;
    }
    return count;
}

// The longest horizontal run of pixels that are not the background, over all rows.
inline int32_t LongestInkRun(const platform::Image& image, uint32_t background = kWhite) {
    int32_t best = 0;
    for (int32_t y = 0; y < image.GetHeight(); ++y) {
        int32_t run = 0;
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            run = image.GetPixel(x, y) == background ? 0 : run + 1;
            best = std::max(best, run);
        }
    }
    return best;
}

// The rows that hold ink, as [top, bottom) bands separated by rows without ink.
inline std::vector<std::pair<int32_t, int32_t>> InkBands(const platform::Image& image, uint32_t background = kWhite) {
    std::vector<std::pair<int32_t, int32_t>> bands;
    for (int32_t y = 0; y < image.GetHeight(); ++y) {
        bool ink = false;
        for (int32_t x = 0; x < image.GetWidth() && !ink; ++x) ink = image.GetPixel(x, y) != background;
        if (!ink) continue;
        if (!bands.empty() && bands.back().second == y) {
            bands.back().second = y + 1;
        } else {
            bands.emplace_back(y, y + 1);
        }
    }
    return bands;
}

}  // namespace label_test
