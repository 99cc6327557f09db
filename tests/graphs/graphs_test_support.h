// Fixture for the graph tests: one graph under a form-like parent in a running view with an
// engine that records events, a fixed clock and zone, script calls by name, pens fed by script
// values, and rendering onto a white image with small pixel measures.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "graphs/plot_graphs.h"
#include "objects/objects_test_support.h"
#include "objects/style_defaults.h"
#include "platform/clock.h"
#include "platform/device_context.h"

namespace graphs_test {

inline constexpr uint32_t kWhite = 0x00FFFFFF;
inline constexpr uint32_t kRed = 0x000000FF;  // 0x00BBGGRR
inline constexpr uint32_t kGreen = 0x0000FF00;
inline constexpr uint32_t kBlue = 0x00FF0000;
inline constexpr uint32_t kBlack = 0x00000000;

// 2024-03-01 10:00:00 local time in a zone one hour east of UTC.
inline platform::FileTime FixedNowUtc() {
    const auto local = platform::FileTimeFromSystemTime(platform::SystemTime{2024, 3, 5, 1, 10, 0, 0, 0});
    return platform::FileTime{local->ticks - 3600ull * platform::kFileTimeTicksPerSecond};
}

inline CNValue Numbers(std::initializer_list<double> numbers) {
    CNValue v;
    v.SetArraySize(static_cast<uint32_t>(numbers.size()));
    uint32_t i = 0;
    for (double n : numbers) v.SetNumberAt(n, i++);
    return v;
}

template <typename T>
struct Graph {
    Graph() : clockOverride(clock), form(new objects_test::TrackingGroup(u"Form")) {
        objects::StyleDefaults::Build();
        view.engine = &engine;
        form->SetRect(platform::Rect{0, 0, 1000, 1000});
        form->AttachToView(nullptr, &view, false);
        graph = new T();
        graph->SetName(u"G");
        form->AddChild(graph);
        graph->AttachToView(nullptr, &view, false);
        graph->SetRect(platform::Rect{0, 0, 200, 100});
        // Plain furniture: no spacing, no scales, probes or controller unless a test asks.
        for (auto name : {u"ShowScaleX", u"ShowScaleY", u"ShowRangeController", u"GridLineX", u"GridLineY",
                          u"GridLineBound", u"ProbeData"}) {
            Set(name, 0.0);
        }
        Set(u"SpaceX", 0.0);
        Set(u"SpaceY", 0.0);
        Set(u"Probe", u"NONE");
        engine.TakeCalls();
    }

    bool Set(std::u16string_view name, std::u16string_view text) {
        return graph->SetPropertyByName(name, CNValue(text));
    }
    bool Set(std::u16string_view name, double number) { return graph->SetPropertyByName(name, CNValue(number)); }
    std::string Get(std::u16string_view name, int32_t mode = CNPObject::kPropertyCurrent) {
        CNValue value;
        if (!graph->GetPropertyByName(mode, name, value)) return "<none>";
        return value.GetText(0).ToUtf8();
    }

    // Calls a script method with the values in call order; the result, or "<unhandled>".
    std::string Call(std::u16string_view method, std::vector<CNValue*> arguments = {}, CNValue* result = nullptr) {
        CNValue::ArgumentList list;
        for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) list.push_back(*it);
        CNValue own;
        CNValue& out = result ? *result : own;
        if (!graph->CallMethod(method, list, out)) return "<unhandled>";
        return out.GetText(0).ToUtf8();
    }
    std::string Call(std::u16string_view method, std::initializer_list<CNValue> values) {
        std::vector<CNValue> held(values);
        std::vector<CNValue*> pointers;
        for (CNValue& v : held) pointers.push_back(&v);
        return Call(method, pointers);
    }

    // A pen with a fixed colour and range, appended to the selected group.
    void AddPen(std::u16string_view color, double low = 0.0, double high = 100.0,
                std::u16string_view type = u"analog") {
        ASSERT_EQ(Call(u"AddPen", {CNValue(u"P"), CNValue(u""), CNValue(color), CNValue(type), CNValue(u"periodic"),
                                   CNValue(low), CNValue(high), CNValue(0.0), CNValue(100.0)}),
                  "");
    }
    void Feed(int32_t penNo, std::initializer_list<double> xs, std::initializer_list<double> ys) {
        CNValue no(static_cast<double>(penNo));
        CNValue x = Numbers(xs), y = Numbers(ys);
        ASSERT_EQ(Call(u"AddPenData", {&no, &x, &y}), "");
    }

    // The events whose text starts with "G.<prefix>".
    std::vector<std::string> Events(std::string_view prefix) {
        std::vector<std::string> out;
        for (const std::string& call : engine.TakeCalls())
            if (call.rfind("G." + std::string(prefix), 0) == 0) out.push_back(call);
        return out;
    }

    platform::Image Render(int32_t width = 200, int32_t height = 100, double zoomX = 1.0, double zoomY = 1.0) {
        platform::Image image(width, height, kWhite);
        platform::DeviceContext dc(image);
        graph->Draw(&dc, graph->GetViewRect(), zoomX, zoomY);
        return image;
    }

    platform::FixedClock clock{FixedNowUtc(), 0, platform::TimeZone::FixedOffset(3600)};
    platform::ScopedClockOverride clockOverride;
    platform::GuiSession gui;
    objects_test::FakeEngine engine;
    objects_test::FakeView view;
    objects_test::Owned<objects_test::TrackingGroup> form;
    T* graph = nullptr;
};

// The colour (0x00BBGGRR, as GetPixel gives it) of pixel x of a row of GetBits(): read from the
// row itself, since the tests that compare whole pictures many times spent most of their time in
// one GetPixel call a pixel.
inline uint32_t RowPixel(const uint8_t* row, int32_t x) {
    const uint8_t* p = row + static_cast<size_t>(x) * 4;  // blue, green, red, alpha
    return static_cast<uint32_t>(p[2]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[0]) << 16);
}

// Pixels of the image in exactly that colour.
inline int32_t CountColor(const platform::Image& image, uint32_t color) {
    const int32_t width = image.GetWidth(), height = image.GetHeight();
    int32_t n = 0;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = image.GetBits() + static_cast<size_t>(y) * image.GetStride();
        for (int32_t x = 0; x < width; ++x) n += RowPixel(row, x) == color ? 1 : 0;
    }
    return n;
}

// Pixels of that colour in column x.
inline int32_t CountInColumn(const platform::Image& image, int32_t x, uint32_t color) {
    int32_t n = 0;
    for (int32_t y = 0; y < image.GetHeight(); ++y) n += image.GetPixel(x, y) == color ? 1 : 0;
    return n;
}

}  // namespace graphs_test
