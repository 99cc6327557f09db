// The demo project in examples/ as a user meets it: it opens on its start page, the navigation
// frame opens pages and walks the history, the counter counts, the theme switch repaints, and
// the controls page draws hatched fills, round corners and the 3D border styles.
// Places are those examples/README.md fixes for the tests.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kHeaderBlue = 0x4285F4;  // the header's fill in the start theme
constexpr uint32_t kGrayForm = 0xF0F0F0, kBlackForm = 0x252526;

class Demo : public ::testing::Test {
protected:
    void SetUp() override {
        program = &session.Start({(Session::SourceDir() / "examples/demo/demo.xml").string()});
        window = WaitForMainWindow(session, *program);
        ASSERT_TRUE(window);
        ASSERT_TRUE(WaitForTitle("Trellane demo - Start")) << Title() << program->Output();
        // The frameset begins where the header does: right below the menu bar.
        ASSERT_TRUE(WaitForColor(session, *window, kHeaderBlue, 60s, 5000));
        const FormArea header = FindColorArea(session.Capture(*window), kHeaderBlue);
        ASSERT_TRUE(header.found);
        frameset = {header.rect.x, header.rect.y};
    }

    std::string Title() { return TitleOf(session, *window); }
    bool WaitForTitle(const std::string& title) { return systemtest::WaitForTitle(session, *window, title); }
    // Window coordinates of a point of the navigation frame's form and of the main frame's form.
    void ClickNav(int x, int y) { session.Click(*window, frameset.x + x, frameset.y + 54 + y); }
    Rect Main(int x, int y, int width, int height) const {
        return {frameset.x + 204 + x, frameset.y + 54 + y, width, height};
    }

    struct Point {
        int x = 0, y = 0;
    };
    Session session;
    Program* program = nullptr;
    std::optional<WindowInfo> window;
    Point frameset;
};

TEST_F(Demo, TheWindowLiesOnTheScreenAndTheNavigationOpensPagesAndWalksTheHistory) {
    // The project's start-up size is larger than the place the window opened at.
    const Rect r = session.Find(window->id)->rect;
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.Right(), 1280);
    EXPECT_LE(r.Bottom(), 1024);

    // Pages without a view control: a view control opens its own form a tick after the page,
    // and until then every view ignores the mouse, as while any form is opening.
    ClickNav(100, 170);  // "Buttons"
    EXPECT_TRUE(WaitForTitle("Trellane demo - Buttons")) << Title();
    ClickNav(100, 246);  // "Shapes and meters"
    EXPECT_TRUE(WaitForTitle("Trellane demo - Shapes and meters")) << Title();
    ClickNav(53, 552);  // "< Back"
    EXPECT_TRUE(WaitForTitle("Trellane demo - Buttons")) << Title();
    ClickNav(147, 552);  // "Forward >"
    EXPECT_TRUE(WaitForTitle("Trellane demo - Shapes and meters")) << Title();
    ClickNav(100, 614);  // "Home"
    EXPECT_TRUE(WaitForTitle("Trellane demo - Start")) << Title();
}

TEST_F(Demo, TheCounterCountsAndTheThemeSwitchRepaintsThePage) {
    const Rect counter = Main(40, 130, 160, 50);
    const Image before = session.Capture(*window);
    const Rect countButton = Main(220, 130, 160, 50);
    session.Click(*window, countButton.CenterX(), countButton.CenterY());
    EXPECT_TRUE(WaitForChange(session, *window, counter, before)) << "the counter still shows 0";

    const Rect page = Main(560, 620, 200, 100);  // an empty stretch of the start form
    EXPECT_GT(session.Capture(*window).Count(page, kGrayForm, 4), page.width * page.height * 9 / 10);
    const Rect themeButton = Main(560, 130, 200, 40);
    session.Click(*window, themeButton.CenterX(), themeButton.CenterY());
    EXPECT_TRUE(Session::WaitUntil([&] {
        return session.Capture(*window).Count(page, kBlackForm, 4) > page.width * page.height * 9 / 10;
    })) << program->Output();
}

TEST_F(Demo, TheLanguageSwitchTranslatesTheHeaderPageNameAndTheCaptionsBesideBoundValues) {
    const Image english = session.Capture(*window);
    const Rect languageButton = Main(560, 180, 200, 40);
    session.Click(*window, languageButton.CenterX(), languageButton.CenterY());
    struct Case {
        const char* text;
        Rect area;
    };
    const Case cases[] = {
        {"header page name", {frameset.x + 525, frameset.y + 6, 200, 38}},
        {"set point caption", Main(220, 260, 80, 36)},
        {"uptime caption", Main(560, 316, 330, 28)},
        {"dialog name caption", Main(40, 456, 210, 26)},
    };
    for (const Case& c : cases) EXPECT_TRUE(WaitForChange(session, *window, c.area, english)) << c.text;
    // The bound value beside its caption still reads the tag.
    const Image japanese = session.Capture(*window);
    const Rect setpointValue = Main(300, 260, 200, 36);
    EXPECT_GT(japanese.Count(setpointValue, 0x000000, 60), 20) << "the set point value is gone";
}

// The Tags page's captions and state texts stand in labels of their own, so they are translated
// as the other captions are, while the values beside them still read their tags. The other pages'
// texts follow too: a view control's caption, grid column headers and side-menu items that a
// script adds, the Trends page's button and server line, and a text a timer writes.
TEST_F(Demo, TheTagsPageInJapaneseTranslatesTheStateTextsAndTheCaptionsBesideBoundValues) {
    struct Case {
        const char* text;
        Rect area;
    };
    struct Page {
        const char* title;
        int navX, navY;
        std::vector<Case> cases;
        Image english;
    };
    std::vector<Page> pages = {
        {"Controls",
         100,
         132,
         {{"view control caption", Main(724, 402, 200, 16)},
          {"list box items", Main(42, 400, 180, 160)},
          {"combo box texts", Main(262, 472, 200, 66)}},
         {}},
        {"Grids",
         100,
         322,
         {{"grid column headers", Main(22, 58, 600, 24)},
          {"grid unit cells", Main(22, 86, 86, 136)},
          {"time grid title column", Main(22, 282, 96, 130)}},
         {}},
        {"Menus", 100, 360, {{"side menu items", Main(44, 156, 200, 200)}}, {}},
        {"Trends", 53, 827, {{"read button", Main(665, 756, 170, 26)}, {"server line", Main(660, 792, 380, 44)}}, {}},
        // The timer's five shots are over once the text has settled.
        {"Scripts",
         100,
         436,
         {{"five-shot timer text", Main(40, 144, 600, 28)},
          {"debugger help", Main(40, 726, 700, 30)},
          {"debugger step button", Main(762, 724, 236, 30)}},
         {}},
        {"Chart2", 146, 827, {{"chart categories", Main(60, 436, 580, 20)}}, {}},
    };
    // The page once its texts stay put for a while (a timer's text has done its counting).
    const auto settled = [&](const std::vector<Case>& cases) {
        Image last = session.Capture(*window);
        for (int quiet = 0, round = 0; quiet < 3 && round < 60; ++round) {
            std::this_thread::sleep_for(500ms);
            const Image now = session.Capture(*window);
            bool same = true;
            for (const Case& c : cases) {
                for (int y = c.area.y; same && y < c.area.Bottom(); ++y) {
                    for (int x = c.area.x; same && x < c.area.Right(); ++x) same = now.Pixel(x, y) == last.Pixel(x, y);
                }
            }
            quiet = same ? quiet + 1 : 0;
            last = now;
        }
        return last;
    };
    for (Page& page : pages) {
        ClickNav(page.navX, page.navY);
        ASSERT_TRUE(WaitForTitle(std::string("Trellane demo - ") + page.title)) << Title();
        page.english = settled(page.cases);
    }

    ClickNav(100, 94);  // "Tags and binds"
    ASSERT_TRUE(WaitForTitle("Trellane demo - Tags and binds")) << Title();
    const Rect doubleValue = Main(880, 200, 120, 28);
    ASSERT_TRUE(Session::WaitUntil([&] { return session.Capture(*window).Count(doubleValue, 0x000000, 60) > 10; }))
        << "the computed tag shows no value";
    const Image english = session.Capture(*window);
    ClickNav(100, 714);  // the language switch, which opens the page again
    const Case cases[] = {
        {"computed tag caption", Main(680, 200, 200, 28)}, {"pump state", Main(770, 356, 230, 30)},
        {"pump check box", Main(570, 356, 140, 30)},       {"mode caption", Main(770, 436, 80, 30)},
        {"mode value", Main(850, 436, 150, 30)},           {"login state caption", Main(40, 358, 200, 26)},
    };
    for (const Case& c : cases) EXPECT_TRUE(WaitForChange(session, *window, c.area, english)) << c.text;
    EXPECT_GT(session.Capture(*window).Count(doubleValue, 0x000000, 60), 10) << "the computed tag's value is gone";

    for (const Page& page : pages) {
        ClickNav(page.navX, page.navY);
        ASSERT_TRUE(WaitForTitle(std::string("Trellane demo - ") + page.title)) << Title();
        const Image japanese = settled(page.cases);
        for (const Case& c : page.cases) {
            bool changed = false;
            for (int y = c.area.y; !changed && y < c.area.Bottom(); ++y) {
                for (int x = c.area.x; !changed && x < c.area.Right(); ++x)
                    changed = japanese.Pixel(x, y) != page.english.Pixel(x, y);
            }
            EXPECT_TRUE(changed) << page.title << ": the " << c.text << " stayed English";
        }
    }
}

// On the dark theme the texts on the light fills that stay light (the yellow round button, the
// form inside the view control and its caption bar, the white charts) are written dark, not in
// the theme's light text colour.
TEST_F(Demo, OnTheDarkThemeTextsOnLightFillsStayReadable) {
    const Rect themeButton = Main(560, 130, 200, 40);
    session.Click(*window, themeButton.CenterX(), themeButton.CenterY());
    const Rect page = Main(560, 620, 200, 100);
    ASSERT_TRUE(Session::WaitUntil([&] {
        return session.Capture(*window).Count(page, kBlackForm, 4) > page.width * page.height * 9 / 10;
    })) << program->Output();
    ClickNav(100, 132);  // "Controls"
    ASSERT_TRUE(WaitForTitle("Trellane demo - Controls")) << Title();
    struct Case {
        const char* text;
        Rect area;
    };
    const Case cases[] = {
        {"round button", Main(510, 714, 140, 30)},
        {"view control's form", Main(725, 405, 280, 70)},
        {"view control's caption bar", Main(724, 402, 200, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The page is drawn once the dark form no longer fills the area (a text's smoothing may
        // leave a few pixels of that shade).
        ASSERT_TRUE(Session::WaitUntil(
            [&] { return session.Capture(*window).Count(c.area, kBlackForm, 4) < c.area.width * c.area.height / 10; }));
        EXPECT_GT(session.Capture(*window).Count(c.area, 0x000000, 16), 15);
    }
    // The Chart2 page's white charts write their legend in a dark grey, not the theme's text colour.
    ClickNav(146, 827);  // "Chart2"
    ASSERT_TRUE(WaitForTitle("Trellane demo - Chart2")) << Title();
    const Rect legend = Main(610, 240, 40, 36);
    ASSERT_TRUE(Session::WaitUntil(
        [&] { return session.Capture(*window).Count(legend, 0xFFFFFF, 8) > legend.width * legend.height / 2; }));
    EXPECT_GT(session.Capture(*window).Count(legend, 0x303030, 24), 15);
}

TEST_F(Demo, TheControlsPageDrawsHatchesRoundCornersAndThreeDBorders) {
    ClickNav(100, 132);  // "Controls"
    ASSERT_TRUE(WaitForTitle("Trellane demo - Controls")) << Title();
    // HatchCross: blue lines every 8 pixels across and down over the form, not a plain fill.
    constexpr uint32_t kHatchBlue = 0x2060C0;
    const Rect hatch = Main(44, 708, 132, 42);
    ASSERT_TRUE(Session::WaitUntil([&] { return session.Capture(*window).Count(hatch, kHatchBlue, 30) > 0; }))
        << program->Output();
    const Image page = session.Capture(*window);
    const int area = hatch.width * hatch.height;
    const int blue = page.Count(hatch, kHatchBlue, 30);
    EXPECT_GT(blue, area / 8) << "a cross hatch covers 15 of every 64 pixels";
    EXPECT_LT(blue, area / 2);
    EXPECT_GT(page.Count(hatch, kGrayForm, 8), area / 3) << "the gaps show the form";

    // The page is stretched a little to its frame, so edges are looked for a few pixels around
    // their form coordinates: the first pixel of the colour along a row or a column.
    const auto firstAlongRow = [&](int x, int y, uint32_t rgb) {
        for (int at = x - 8; at <= x + 8; ++at) {
            if (page.Near(at, y, rgb, 8)) return at;
        }
        return -1;
    };
    const auto firstAlongColumn = [&](int x, int y, uint32_t rgb) {
        for (int at = y - 8; at <= y + 8; ++at) {
            if (page.Near(x, at, rgb, 8)) return at;
        }
        return -1;
    };

    // RoundButton: corners cut by an ellipse of 16 x 16, a border 2 wide, the fill inside.
    const Rect button = Main(500, 704, 160, 50);
    constexpr uint32_t kButtonFill = 0xFFD040, kButtonBorder = 0x805000;
    const int left = firstAlongRow(button.x, button.CenterY(), kButtonBorder);
    const int top = firstAlongColumn(button.CenterX(), button.y, kButtonBorder);
    ASSERT_GE(left, 0) << "no left border";
    ASSERT_GE(top, 0) << "no top border";
    EXPECT_TRUE(page.Near(left + 4, button.CenterY(), kButtonFill));
    EXPECT_FALSE(page.Near(left + 1, top + 1, kButtonFill)) << "the corner is rounded off";
    EXPECT_FALSE(page.Near(left + 1, top + 1, kButtonBorder));
    EXPECT_TRUE(page.Near(left + 1, top + 1, kGrayForm, 8));

    // The 3D styles in their default colours (as red, green, blue here) at the labels' edges.
    constexpr uint32_t kShadow = 0xACA899, kLight = 0xFFFFFF, kOuterLight = 0xF1EFE2, kOuterShadow = 0x716F64;
    struct Edge {
        const char* name;
        int x;
        uint32_t rgb;
    };
    const Edge edges[] = {
        {"3D_FRAME outer shadow", 40, kShadow},
        {"3D_FRAME light inside it", 42, kLight},
        {"3D_RAISE1 left", 190, kLight},
        {"3D_RAISE1 right", 329, kShadow},
        {"3D_SUNK1 left", 340, kShadow},
        {"3D_SUNK1 right", 479, kLight},
        {"3D_RAISE2 outer left", 490, kOuterLight},
        {"3D_RAISE2 outer right", 629, kOuterShadow},
        {"3D_SUNK2 inner left", 641, kOuterShadow},
        {"3D_SUNK2 outer right", 779, kOuterLight},
    };
    for (const Edge& e : edges) {
        const Rect at = Main(e.x, 788, 1, 1);
        EXPECT_GE(firstAlongRow(at.x, at.y, e.rgb), 0) << e.name << " near " << at.x << "," << at.y;
    }
}

}  // namespace
}  // namespace systemtest

namespace systemtest {
namespace {

TEST_F(Demo, TheTrendsPageDrawsTheSineTagsAndReadsTheProbes) {
    ClickNav(53, 827);  // "Trends"
    ASSERT_TRUE(WaitForTitle("Trellane demo - Trends")) << Title();
    // Both pens grow from the right edge of the last minute as the timer samples $HSIN8000 and
    // $HCOS8000: red and blue pixels appear inside the plot.
    constexpr uint32_t kSinRed = 0xE03030, kCosBlue = 0x3050E0;
    const Rect plot = Main(110, 110, 760, 200);
    ASSERT_TRUE(Session::WaitUntil([&] {
        const Image page = session.Capture(*window);
        return page.Count(plot, kSinRed, 40) > 30 && page.Count(plot, kCosBlue, 40) > 30;
    })) << program->Output();
    // Dragging the first probe across the data rewrites the readout below the graph.
    const Rect readout = Main(40, 380, 900, 28);
    const Image before = session.Capture(*window);
    session.Drag(*window, plot.x + 38, plot.CenterY(), plot.x + 700, plot.CenterY());
    EXPECT_TRUE(WaitForChange(session, *window, readout, before)) << program->Output();
}

TEST_F(Demo, TheHistoricalDataGraphOfTheTrendsPageShowsWhyItCannotReadWithoutAServer) {
    ClickNav(53, 827);  // "Trends"
    ASSERT_TRUE(WaitForTitle("Trellane demo - Trends")) << Title();
    // "Read the last hour" connects to 127.0.0.1:6001, where the demo has no server: the range
    // moves to the last hour and the status below the button shows the connection's error.
    const Rect status = Main(660, 792, 380, 44);
    const Rect button = Main(660, 752, 180, 34);
    const Image before = session.Capture(*window);
    session.Click(*window, button.CenterX(), button.CenterY());
    EXPECT_TRUE(WaitForChange(session, *window, status, before)) << program->Output();

    // The range wraps onto a second line inside its label instead of running past the page.
    constexpr uint32_t kText = 0x202020;
    const Rect rangeSecondLine = Main(850, 775, 190, 12);
    EXPECT_TRUE(Session::WaitUntil([&] { return session.Capture(*window).Count(rangeSecondLine, kText, 60) > 20; }));
    // The scale left of the plot reads the selected pen's range, "90.0" above "0.0", where a
    // graph without a selected pen labels every line "0.0": the upper labels reach further left
    // (right of the vertical title).
    const Image page = session.Capture(*window);
    const auto leftmostInk = [&](const Rect& area) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            if (page.Count({x, area.y, 1, area.height}, kText, 60) > 0) return x;
        }
        return area.x + area.width;
    };
    const int upper = leftmostInk(Main(682, 634, 46, 36));
    const int lower = leftmostInk(Main(682, 690, 46, 18));
    EXPECT_LT(upper + 3, lower) << "the scale reads the same number on every line";
}

}  // namespace
}  // namespace systemtest

namespace systemtest {
namespace {

// The column chart below the trend graph: its script gives two series of four tank levels
// (20, 35, 50, 65 in orange and 45, 30, 60, 25 in blue) and the column heights follow them.
TEST_F(Demo, TheTrendsPageDrawsTheColumnChartFilledByItsScript) {
    ClickNav(53, 827);  // "Trends"
    ASSERT_TRUE(WaitForTitle("Trellane demo - Trends")) << Title();
    constexpr uint32_t kOrange = 0xE08000, kBlue = 0x2080E0;
    const Rect chart = Main(40, 500, 600, 320);
    ASSERT_TRUE(Session::WaitUntil([&] {
        const Image page = session.Capture(*window);
        return page.Count(chart, kOrange, 10) > 500 && page.Count(chart, kBlue, 10) > 500;
    })) << program->Output();
    const Image page = session.Capture(*window);
    // Each series' columns, left to right, as the heights of its runs of columns of pixels.
    auto heights = [&](uint32_t colour) {
        std::vector<int> found;
        bool inColumn = false;
        for (int x = chart.x; x < chart.Right(); ++x) {
            const int h = page.Count({x, chart.y, 1, chart.height}, colour, 10);
            if (h > 2 && !inColumn) found.push_back(h);
            if (h > 2) found.back() = std::max(found.back(), h);
            inColumn = h > 2;
        }
        return found;
    };
    const std::vector<int> orange = heights(kOrange), blue = heights(kBlue);
    ASSERT_EQ(orange.size(), 4u);
    ASSERT_EQ(blue.size(), 4u);
    // Heights in proportion to the values (65 the tallest; 10 % slack for the pixel grid).
    const double unit = orange[3] / 65.0;
    const int levels[2][4] = {{20, 35, 50, 65}, {45, 30, 60, 25}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(orange[static_cast<size_t>(i)], levels[0][i] * unit, 0.1 * levels[0][i] * unit + 2) << i;
        EXPECT_NEAR(blue[static_cast<size_t>(i)], levels[1][i] * unit, 0.1 * levels[1][i] * unit + 2) << i;
    }
}

// "Show in 3D" turns the same chart into 3D columns: the floor shows below them, and a column's
// top face stands above its front face with the black edge between them, both in the series'
// colour; unticked, the flat chart comes back.
TEST_F(Demo, TheTrendsPageColumnChartTurnsTo3DAndBack) {
    ClickNav(53, 827);  // "Trends"
    ASSERT_TRUE(WaitForTitle("Trellane demo - Trends")) << Title();
    constexpr uint32_t kOrange = 0xE08000, kBlue = 0x2080E0, kFloor = 0xD8D8D8;
    const Rect chart = Main(40, 500, 600, 320);
    ASSERT_TRUE(Session::WaitUntil([&] { return session.Capture(*window).Count(chart, kOrange, 10) > 500; }))
        << program->Output();
    const int flatFloor = session.Capture(*window).Count(chart, kFloor, 4);
    // Pixel columns where a colour run, a dark edge and the same colour follow from top down.
    auto boxColumns = [&](const Image& page, uint32_t colour) {
        int found = 0;
        for (int x = chart.x; x < chart.Right(); ++x) {
            int stage = 0;
            for (int y = chart.y; y < chart.Bottom() && stage < 3; ++y) {
                if (stage == 0 && page.Near(x, y, colour, 10))
                    stage = 1;
                else if (stage == 1 && page.Near(x, y, 0x000000, 60))
                    stage = 2;
                else if (stage == 2 && page.Near(x, y, colour, 10))
                    stage = 3;
            }
            if (stage == 3) ++found;
        }
        return found;
    };
    const Rect tick = Main(460, 464, 180, 28);
    session.Click(*window, tick.x + 10, tick.CenterY());
    ASSERT_TRUE(Session::WaitUntil([&] { return session.Capture(*window).Count(chart, kFloor, 4) > flatFloor + 1000; }))
        << program->Output();
    const Image page = session.Capture(*window);
    EXPECT_GT(boxColumns(page, kOrange), 10);
    EXPECT_GT(boxColumns(page, kBlue), 10);
    session.Click(*window, tick.x + 10, tick.CenterY());
    EXPECT_TRUE(Session::WaitUntil([&] { return session.Capture(*window).Count(chart, kFloor, 4) < flatFloor + 100; }))
        << program->Output();
}

}  // namespace
}  // namespace systemtest
