// A time grid for the time grid tests: attached to a small run-time view (with a Ctrl key the
// test can hold down), recording the events it raises with their argument texts and letting a
// test answer them; helpers to call script methods and to paint it into an image.
// Not a test of its own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/value.h"
#include "grids/timegrid/time_grid_rotary.h"
#include "grids/timegrid/time_grid_series.h"
#include "objects/view_connection_point.h"
#include "platform/device_context.h"
#include "platform/key_codes.h"

namespace timegridtest {

class RunView final : public CNPViewConnectionPoint {
public:
    bool IsDesignMode() override { return false; }
    bool GetViewMode() override { return true; }
    bool IsKeyDown(int32_t key) override { return key == platform::vk::kControl && ctrl; }
    bool ctrl = false;
};

inline std::string ArgText(const CNValue& v) {
    if (v.IsEmpty()) return "<>";
    if (v.IsBoolAt(0)) return v.GetBool(0) ? "true" : "false";
    return v.GetTextOrEmpty(0).ToUtf8();
}

template <typename Base>
class Recording : public Base {
public:
    std::vector<std::string> events;
    // Called with the event's name and arguments after it was recorded; may write into them.
    std::function<void(std::u16string_view, const std::vector<CNValue*>&)> handler;

    bool CallEvent(std::u16string_view name, std::initializer_list<CNValue*> arguments) override {
        std::string call = platform::String(name).ToUtf8();
        for (CNValue* a : arguments) call += " " + ArgText(*a);
        events.push_back(call);
        if (handler) handler(name, std::vector<CNValue*>(arguments));
        return true;
    }
    // Events whose names start with the prefix.
    std::vector<std::string> Named(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& e : events)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
};

struct Releaser {
    void operator()(CQRefCnt* object) const { object->Release(); }
};

template <typename Grid>
struct Fixture {
    RunView view;
    std::unique_ptr<Recording<Grid>, Releaser> grid{new Recording<Grid>()};
    platform::Image image;
    platform::DeviceContext dc;

    // Attached (start-up run), no border or scroll bars, rows rows, time columns of cellWidth.
    Fixture(int32_t rows, int32_t cellWidth, int32_t width, int32_t height) : image(width, height), dc(image) {
        grid->SetPropertyByName(u"Border", CNValue(false));
        grid->SetPropertyByName(u"VerticalScroll", CNValue(false));
        grid->SetPropertyByName(u"HorizontalScroll", CNValue(false));
        grid->AttachToView(nullptr, &view, false);
        for (int32_t i = 0; i < rows; ++i)
            grid->AddRow(platform::String(("r" + std::to_string(i)).c_str()).view(), u"");
        grid->SetCellWidth(cellWidth);
        grid->RefreshScreen();
        grid->events.clear();
    }
    void Paint() {
        image.Fill(0xFFFFFF);
        grid->Draw(&dc, {0, 0, image.GetWidth(), image.GetHeight()}, 1.0, 1.0);
    }
    uint32_t At(int32_t x, int32_t y) const { return image.GetPixel(x, y) & 0xFFFFFF; }

    // A script call with the arguments in script order; the result starts true, as the engine's.
    bool Call(std::u16string_view method, std::vector<CNValue> args, CNValue* result = nullptr) {
        CNValue::ArgumentList list;
        for (CNValue& a : args) list.push_front(&a);
        CNValue own(true);
        return grid->CallMethod(method, list, result ? *result : own);
    }
    // The same, answering the result's text ("<unhandled>" when not handled).
    std::string Result(std::u16string_view method, std::vector<CNValue> args) {
        CNValue result(true);
        if (!Call(method, std::move(args), &result)) return "<unhandled>";
        return ArgText(result);
    }
    // A bar property read back as text.
    std::string BarProperty(int32_t row, int32_t bar, std::u16string_view name) {
        CNValue value;
        if (!grid->GetBarPropertyAt(row, bar, name, value)) return "<none>";
        return ArgText(value);
    }
};

using Rotary = Fixture<CNPTimeGridRotary>;
using Series = Fixture<CNPTimeGridSeries>;

inline CNValue Num(double n) { return CNValue(n); }
inline CNValue Txt(const char16_t* t) { return CNValue(t); }

}  // namespace timegridtest
