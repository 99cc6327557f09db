// Cell types on a real grid: the switch toggling its cell and the button press reporting
// "T" and "F" through the grid's switch-changed event.
#include <gtest/gtest.h>

#include <vector>

#include "grids/cell_store.h"
#include "grids/celltypes/cell_type_gauge.h"

namespace {

// A grid that records its switch-changed events.
class RecordingGrid : public CNPGridObject {
public:
    void FireSwitchChanged(std::u16string_view text, int32_t col, int32_t row) override {
        events.push_back({platform::String(text), col, row});
    }
    struct Event {
        platform::String text;
        int32_t col, row;
    };
    std::vector<Event> events;
};

struct GridHolder {
    GridHolder() : grid(new RecordingGrid) {
        grid->SetColCount(3);
        grid->SetRowCount(3);
    }
    ~GridHolder() { grid->Destroy(); }
    RecordingGrid* grid;
};

// The button base is abstract only in its kind; a minimal kind for the press protocol.
class TestButton : public CNPGridObject::CCellTypeButtonBase {
public:
    std::unique_ptr<CCellType> Clone(CNPGridObject*) const override { return std::make_unique<TestButton>(*this); }
    int32_t GetKind() const override { return KIND_BUTTON; }
};

CNPGridObject::CCellType::EventArgs Event(CNPGridObject* grid, uint32_t code, int32_t x, int32_t y) {
    CNPGridObject::CCellType::EventArgs args;
    args.grid = grid;
    args.code = code;
    args.x = x;
    args.y = y;
    args.col = 1;
    args.row = 2;
    args.rect = {0, 0, 100, 20};
    return args;
}

}  // namespace

TEST(CellTypeSwitchOnGrid, TogglesCellTextAndFires) {
    GridHolder h;
    CNPGridObject::CCellTypeSwitch sw;
    auto outside = Event(h.grid, 0, 5, 10);
    sw.OnLButtonDown(outside);
    EXPECT_FALSE(outside.handled);
    EXPECT_TRUE(h.grid->events.empty());

    auto inside = Event(h.grid, 0, 50, 10);
    sw.OnLButtonDown(inside);  // no cell yet: created with "T"
    EXPECT_TRUE(inside.handled);
    EXPECT_EQ(h.grid->GetCellData(1, 2), u"T");
    auto space = Event(h.grid, 32, 0, 0);
    sw.OnKeyDown(space);
    EXPECT_EQ(h.grid->GetCellData(1, 2), u"F");
    ASSERT_EQ(h.grid->events.size(), 2u);
    EXPECT_EQ(h.grid->events[1].text, u"F");
    EXPECT_EQ(h.grid->events[1].col, 1);
    EXPECT_EQ(h.grid->events[1].row, 2);

    h.grid->SetCellData(1, 2, u"1");
    sw.OnKeyDown(space);
    EXPECT_EQ(h.grid->GetCellData(1, 2), u"F");
}

TEST(CellTypeButtonOnGrid, SpacePressAndReleaseFireTF) {
    GridHolder h;
    TestButton button;
    button.m_enabled = false;
    auto down = Event(h.grid, 32, 0, 0);
    button.OnKeyDown(down);
    EXPECT_FALSE(down.handled);
    EXPECT_FALSE(button.IsPressed());

    button.m_enabled = true;
    button.OnKeyDown(down);
    EXPECT_TRUE(down.handled);
    EXPECT_EQ(button.m_pressed, 1);
    auto up = Event(h.grid, 32, 0, 0);
    button.OnKeyUp(up);
    EXPECT_TRUE(up.handled);
    EXPECT_FALSE(button.IsPressed());
    ASSERT_EQ(h.grid->events.size(), 2u);
    EXPECT_EQ(h.grid->events[0].text, u"T");
    EXPECT_EQ(h.grid->events[1].text, u"F");

    // A mouse press that leaves the button is released without an event.
    auto press = Event(h.grid, 0, 50, 10);
    button.OnLButtonDown(press);
    EXPECT_EQ(button.m_pressed, 2);
    auto away = Event(h.grid, 0, 150, 10);
    button.OnPressedMouseMove(away);
    EXPECT_TRUE(away.handled);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(h.grid->events.size(), 3u);
    EXPECT_FALSE(h.grid->IsButtonHeld());
}
