// The old-style "Chart" in its other types on one form: each draws the series' values 30, 60
// and 90 in the pen's colour, columns growing upwards from left to right, rows growing to the
// right from one bar to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kGreen = 0x00C000;
constexpr uint32_t kRed = 0xFF0000;
constexpr int kTolerance = 60;

const char* const kScript = R"(event OnInitialize() {
 var ys[1, 3]; ys[0, 0] = 30; ys[0, 1] = 60; ys[0, 2] = 90;
 SetData(ys);
 SetPenProperty(1, "FillColor", "#FF0000");
 SetPenProperty(1, "BorderColor", "#FF0000");
})";

const char* const kTypes[] = {"LINE", "AREA", "RIBBON", "BAR_COL", "BAR_ROW", "STACK", "PIE_EXPLODED"};
// Small enough that the form fits the virtual screen's window whole.
constexpr int kCell = 160, kChart = 150;

Rect CellOf(const Rect& form, int i) {
    return {form.x + 10 + (i % 4) * kCell, form.y + 10 + (i / 4) * kCell, kChart, kChart};
}

// How many pixels of the colour the strip of the area holds, per third (left to right, or top
// to bottom when across is set).
std::array<int, 3> Thirds(const Image& page, const Rect& area, bool across) {
    std::array<int, 3> counts{};
    for (int k = 0; k < 3; ++k) {
        const Rect part = across ? Rect{area.x, area.y + k * area.height / 3, area.width, area.height / 3}
                                 : Rect{area.x + k * area.width / 3, area.y, area.width / 3, area.height};
        counts[static_cast<size_t>(k)] = page.Count(part, kRed, kTolerance);
    }
    return counts;
}

Rect BoundsIn(const Image& image, const Rect& area) {
    int left = area.Right(), top = area.Bottom(), right = area.x - 1, bottom = area.y - 1;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            if (image.Near(x, y, kRed, kTolerance)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < left) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

TEST(ChartTypes, EachTypeDrawsTheSeriesInThePensColour) {
    Session session;
    std::string objects;
    for (int i = 0; i < static_cast<int>(std::size(kTypes)); ++i) {
        objects += R"(<OBJ clid="Chart" Name="C)" + std::to_string(i) + R"(" Left=")" +
                   std::to_string(10 + (i % 4) * kCell) + R"(" Top=")" + std::to_string(10 + (i / 4) * kCell) +
                   R"(" Width=")" + std::to_string(kChart) + R"(" Height=")" + std::to_string(kChart) +
                   R"(" ChartType=")" + kTypes[i] + R"(" Show3D="F" Stretch="F" Fill="T" FillColor="#FFFFFF" Event=")" +
                   XmlAttribute(kScript) + R"("/>)";
    }
    const auto project = session.WriteFile(
        "charts.xml", ProjectXml(R"(DefaultForm="Main" Stretch="NONE" Title="Charts")",
                                 R"(<OBJ clid="Form" Name="Main" Width="660" Height="340" FillColor="#00C000">)" +
                                     objects + "</OBJ>"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    const Rect form = FindColorArea(session.Capture(*window), kGreen).rect;
    ASSERT_TRUE(Session::WaitUntil([&] {
        const Image page = session.Capture(*window);
        for (int i = 0; i < static_cast<int>(std::size(kTypes)); ++i)
            if (page.Count(CellOf(form, i), kRed, kTolerance) < 40) return false;
        return true;
    })) << program.Output();
    const Image page = session.Capture(*window);
    for (int i = 0; i < static_cast<int>(std::size(kTypes)); ++i) {
        const std::string type = kTypes[i];
        SCOPED_TRACE(type);
        const Rect drawn = BoundsIn(page, CellOf(form, i));
        ASSERT_GT(drawn.width, 20);
        if (type == "BAR_COL" || type == "AREA") {
            // Taller to the right: more of the colour in each third.
            const auto t = Thirds(page, drawn, false);
            EXPECT_LT(t[0], t[1]);
            EXPECT_LT(t[1], t[2]);
        } else if (type == "BAR_ROW") {
            // Bars along X, one above the other: the longest (90) at the top or the bottom, the
            // shortest at the other end.
            const auto t = Thirds(page, drawn, true);
            EXPECT_TRUE((t[0] < t[1] && t[1] < t[2]) || (t[0] > t[1] && t[1] > t[2]))
                << t[0] << " " << t[1] << " " << t[2];
        }
    }
    if (::testing::Test::HasFailure()) (void)page.SavePpm(session.Temp("charts.ppm"));
}

}  // namespace
}  // namespace systemtest
