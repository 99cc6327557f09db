// The start-up layout's arithmetic and the window title: the place before any project,
// centring, given positions, monitor numbers, client-to-outer sizes, the minimum track size, and
// the title by "TitleType".
#include <gtest/gtest.h>

#include "browser/shell/main_frame.h"
#include "browser/shell/window_layout.h"
#include "project/root_client.h"

namespace {

using platform::Point;
using platform::Rect;
using platform::Size;

TEST(MainFrameLayout, CentresTruncatingLeftAndRoundingTopUp) {
    struct Case {
        Rect work;
        Size window;
        Point expected;
    };
    const Case cases[] = {
        {{0, 0, 1000, 707}, {600, 400}, {200, 154}},      // 153.5 rounds up
        {{100, 50, 1101, 757}, {600, 400}, {300, 204}},   // odd width truncates, work offset added
        {{0, 0, 500, 300}, {701, 401}, {-100, -50}},      // larger than the work area: negative, toward zero
        {{-1920, 0, 0, 1040}, {1920, 1040}, {-1920, 0}},  // a monitor left of the primary one
    };
    for (const Case& c : cases) {
        const Point at = browser::CenterInWorkArea(c.work, c.window);
        EXPECT_EQ(at, c.expected) << c.work.left << "," << c.work.top << " " << c.window.cx << "x" << c.window.cy;
    }
}

TEST(MainFrameLayout, StartupPositionKeepsMinusOneEdgesAndAddsTheMonitorOrigin) {
    const Rect window{30, 40, 630, 440};
    const Rect monitor2{1920, 0, 3840, 1080};
    EXPECT_EQ(browser::StartupPosition(window, -1, 100, nullptr), (Point{30, 100}));
    EXPECT_EQ(browser::StartupPosition(window, 5, -1, nullptr), (Point{5, 40}));
    EXPECT_EQ(browser::StartupPosition(window, 10, 20, &monitor2), (Point{1930, 20}));
}

TEST(MainFrameLayout, MonitorNumbersOutsideTheListGiveThePrimaryScreenAtTheOrigin) {
    const std::vector<platform::MonitorInfo> monitors{
        {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
        {{1920, 0, 3200, 1024}, {1920, 30, 3200, 1024}, false},
    };
    const Size screen{1920, 1080};
    EXPECT_EQ(browser::GetMonitorRect(2, monitors, screen), (Rect{1920, 0, 3200, 1024}));
    EXPECT_EQ(browser::GetMonitorRect(2, monitors, screen, true), (Rect{1920, 30, 3200, 1024}));
    for (int32_t number : {0, 3, -1})
        EXPECT_EQ(browser::GetMonitorRect(number, monitors, screen), (Rect{0, 0, 1920, 1080})) << number;
}

TEST(MainFrameLayout, ClientSizesBecomeOuterSizesAndMinimumsAddTheFrame) {
    // A frame of 660 x 520 around a view client of 640 x 440: 20 across, 80 down.
    const Size frame{660, 520};
    const Size view{640, 440};
    EXPECT_EQ(browser::OuterSizeForClient(Size{800, 600}, frame, view), (Size{820, 680}));
    EXPECT_EQ(browser::MinimumTrackSize(800, 0, frame, view), (Size{820, 0}));
    EXPECT_EQ(browser::MinimumTrackSize(0, 300, frame, view), (Size{0, 380}));
    EXPECT_EQ(browser::MinimumTrackSize(0, 0, frame, view), (Size{0, 0}));
}

TEST(MainFrameLayout, TheDefaultPlaceIsTwoThirdsOfTheWorkAreaAtLeast800By600Centred) {
    struct Case {
        Rect work;
        Rect expected;
    };
    const Case cases[] = {
        {{0, 0, 1280, 1024}, {213, 171, 1066, 853}},       // two thirds: 853 x 682
        {{0, 0, 1024, 768}, {112, 84, 912, 684}},          // two thirds is smaller: 800 x 600
        {{0, 0, 1000, 700}, {100, 50, 900, 650}},          // 800 x 600 still fits
        {{0, 0, 640, 480}, {0, 0, 640, 480}},              // a small screen: all of it
        {{0, 0, 1920, 1040}, {320, 173, 1600, 866}},       // a work area less the task bar
        {{1920, 30, 3840, 1110}, {2240, 210, 3520, 930}},  // a work area away from the origin
    };
    for (const Case& c : cases) {
        const Rect at = browser::DefaultFrameRect(c.work);
        EXPECT_EQ(at, c.expected) << c.work.left << "," << c.work.top << " " << c.work.Width() << "x" << c.work.Height()
                                  << ": " << at.left << "," << at.top << " " << at.Width() << "x" << at.Height();
    }
}

TEST(MainFrameLayout, AWindowGrownPastTheWorkAreaIsMovedBackOntoIt) {
    struct Case {
        Rect window;
        Point expected;
    };
    const Rect work{0, 0, 1280, 1000};
    const Case cases[] = {
        {{213, 171, 1473, 1112}, {20, 59}},  // grown at its place: pulled back by the overhang
        {{100, 100, 600, 500}, {100, 100}},  // inside: unmoved
        {{-50, -20, 350, 280}, {0, 0}},      // above and left of the work area
        {{300, 200, 1800, 1300}, {0, 0}},    // larger than the work area: its top-left corner
    };
    for (const Case& c : cases) {
        const Point at = browser::KeepInWorkArea(work, c.window);
        EXPECT_EQ(at.x, c.expected.x) << c.window.left << "," << c.window.top;
        EXPECT_EQ(at.y, c.expected.y) << c.window.left << "," << c.window.top;
    }
}

TEST(MainFrameLayout, AStartupSizeLargerThanTheWorkAreaIsCutToIt) {
    struct Case {
        Size window;
        Size expected;
    };
    const Rect work{0, 24, 1366, 768};  // a panel above: 744 high
    const Case cases[] = {
        {{1260, 941}, {1260, 744}},  // too high only
        {{1500, 941}, {1366, 744}},  // too wide and too high
        {{800, 600}, {800, 600}},    // fits: unchanged
        {{1366, 744}, {1366, 744}},  // exactly the work area
    };
    for (const Case& c : cases) {
        const Size fitted = browser::FitInWorkArea(work, c.window);
        EXPECT_EQ(fitted.cx, c.expected.cx) << c.window.cx << "x" << c.window.cy;
        EXPECT_EQ(fitted.cy, c.expected.cy) << c.window.cx << "x" << c.window.cy;
    }
    // No work area reported: nothing to fit into.
    const Size kept = browser::FitInWorkArea(Rect{}, Size{1260, 941});
    EXPECT_EQ(kept.cx, 1260);
    EXPECT_EQ(kept.cy, 941);
}

TEST(MainFrameTitle, TitleTypesJoinRootAndFormTitles) {
    struct Case {
        int32_t titleType;
        const char16_t* rootTitle;
        const char16_t* formTitle;
        const char16_t* expected;
    };
    const Case cases[] = {
        {2, u"[COMPANY_PRODUCT]", u"Main", u"Quillmore Trellane6 Browser - Main"},
        {3, u"Plant", u"Main", u"Main - Plant"},
        {2, u"", u"Main", u"Main"},    // no base text: the form text alone
        {3, u"Plant", u"", u"Plant"},  // no form text: the base text
        {0, u"Plant", u"Main", u"Plant"},
        {1, u"Plant", u"Main", u"Main"},
        {1, u"Plant", u"", u""},
        {9, u"Plant", u"Main", u""},                           // not a title type
        {0, u"[company_product]", u"", u"[company_product]"},  // the marker is compared exactly
    };
    for (const Case& c : cases) {
        auto* root = new CNPRootClient();
        root->GetSettings().titleType = c.titleType;
        root->GetSettings().title = c.rootTitle;
        EXPECT_EQ(browser::BuildFrameTitle(root, platform::String(c.formTitle)), platform::String(c.expected))
            << c.titleType << " " << platform::String(c.rootTitle).ToUtf8();
        root->Release();
    }
    EXPECT_EQ(browser::BuildFrameTitle(nullptr, platform::String(u"Main")),
              platform::String(u"Quillmore Trellane6 Browser"));
}

TEST(MainFrameMenu, MainMenuHasItsFivePopupsWithThemesAndRecentFiles) {
    const std::vector<platform::MenuEntry> bar = browser::BuildMainMenu(
        {platform::String(u"Dark"), platform::String(u"Light")}, {platform::String(u"/p/a.xml")});
    std::vector<platform::String> titles;
    for (const platform::MenuEntry& e : bar) titles.push_back(e.text);
    EXPECT_EQ(titles, (std::vector<platform::String>{u"&File", u"&View", u"&Operation", u"&Debug", u"&Help"}));
    // The themes under "&View" number from 43980; the recent file under "&File" from 57616.
    bool theme = false;
    for (const platform::MenuEntry& e : bar[1].children)
        if (e.kind == platform::MenuEntry::Kind::Popup && e.text == u"Visual Theme") {
            ASSERT_EQ(e.children.size(), 2u);
            theme = e.children[1].id == 43981 && e.children[1].text == u"Light";
        }
    EXPECT_TRUE(theme);
    bool recent = false;
    for (const platform::MenuEntry& e : bar[0].children) recent |= e.id == 57616 && e.text == u"&1 /p/a.xml";
    EXPECT_TRUE(recent);
}

}  // namespace
