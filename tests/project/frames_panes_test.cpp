// Pane lists, pane size distribution, separator hits and separator moves, without windows.
#include <gtest/gtest.h>

#include <vector>

#include "platform/string.h"
#include "project/frameset_panes.h"

using project::PaneRecord;

namespace {

PaneRecord Star(double previous, double minimum = -1) {
    PaneRecord p;
    p.kind = PaneRecord::kStar;
    p.value = 0;
    p.size = previous;
    p.minimum = minimum;
    return p;
}

PaneRecord Pixels(double size, double minimum = -1) {
    PaneRecord p;
    p.kind = PaneRecord::kPixels;
    p.value = size;
    p.size = size;
    p.minimum = minimum;
    return p;
}

PaneRecord Fraction(double fraction) {
    PaneRecord p;
    p.kind = PaneRecord::kFraction;
    p.value = fraction;
    p.size = 0;
    return p;
}

}  // namespace

TEST(FramesPaneList, ItemsBecomeStarPixelAndFractionPanes) {
    const std::vector<PaneRecord> panes = project::ParsePaneList(u"*,200,30%,12abc");
    ASSERT_EQ(panes.size(), 4u);
    EXPECT_EQ(panes[0].kind, PaneRecord::kStar);
    EXPECT_EQ(panes[0].size, 0);
    EXPECT_EQ(panes[1].kind, PaneRecord::kPixels);
    EXPECT_EQ(panes[1].size, 200);
    EXPECT_EQ(panes[2].kind, PaneRecord::kFraction);
    EXPECT_DOUBLE_EQ(panes[2].value, 0.3);
    EXPECT_EQ(panes[3].size, 12);
    for (const PaneRecord& p : panes) {
        EXPECT_EQ(p.movable, 1);
        EXPECT_EQ(p.minimum, -1);
    }
    EXPECT_TRUE(project::ParsePaneList(u"").empty());

    // Only an item that is exactly "*" is a star; numbers that are not finite count as 0.
    struct Case {
        const char16_t* item;
        int32_t kind;
        double value;
    };
    const Case cases[] = {
        {u"*", PaneRecord::kStar, 0},       {u" *", PaneRecord::kPixels, 0},          {u"2*", PaneRecord::kPixels, 2},
        {u"", PaneRecord::kPixels, 0},      {u"12.5%", PaneRecord::kFraction, 0.125}, {u"inf", PaneRecord::kPixels, 0},
        {u"nan%", PaneRecord::kFraction, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.item).ToUtf8());
        const std::vector<PaneRecord> one = project::ParsePaneList(platform::String(c.item) + u",*");
        ASSERT_EQ(one.size(), 2u);
        EXPECT_EQ(one[0].kind, c.kind);
        EXPECT_DOUBLE_EQ(one[0].value, c.value);
    }
}

TEST(FramesPaneList, SeparatorListsSetMovableAndMinimumsUpToTheLastPane) {
    std::vector<PaneRecord> panes = project::ParsePaneList(u"*,*,*,*");
    project::ApplyMovableSeparators(panes, u"No,yes,,Y");
    EXPECT_EQ(panes[0].movable, 0);
    EXPECT_EQ(panes[1].movable, 1);
    EXPECT_EQ(panes[2].movable, 1);  // an empty item keeps the default
    EXPECT_EQ(panes[3].movable, 1);
    project::ApplyMovableSeparators(panes, u"y,x");
    EXPECT_EQ(panes[0].movable, 1);
    EXPECT_EQ(panes[1].movable, 0);

    project::ApplyPaneMinimums(panes, u"150,,30.5,99");
    EXPECT_EQ(panes[0].minimum, 150);
    EXPECT_EQ(panes[1].minimum, 0);  // an empty item gives 0
    EXPECT_EQ(panes[2].minimum, 30.5);
    EXPECT_EQ(panes[3].minimum, -1);  // the last pane takes no minimum
    std::vector<PaneRecord> two = project::ParsePaneList(u"*,*");
    project::ApplyPaneMinimums(two, u"40");
    EXPECT_EQ(two[0].minimum, 40);
    EXPECT_EQ(two[1].minimum, -1);
}

TEST(FramesPaneDistribution, TableOfCases) {
    struct Case {
        const char* name;
        std::vector<PaneRecord> panes;
        int32_t available;
        int32_t spacing;
        std::vector<double> sizes;
    };
    const Case cases[] = {
        {"star, pixels and fraction share 1000 with spacing 4",
         {Star(0), Pixels(200), Fraction(0.3)},
         1000,
         4,
         {495, 200, 297.6}},
        {"two stars in proportion to 100 and 300", {Star(100), Star(300)}, 800, 0, {200, 600}},
        {"two stars from 0 and 0 split evenly", {Star(0), Star(0)}, 800, 0, {400, 400}},
        {"a star with minimum 300 is clamped, the other gets the rest", {Star(0, 300), Star(0)}, 400, 0, {300, 100}},
        {"no room: stars take their minimums or 0", {Pixels(500), Star(0, 50), Star(0)}, 300, 0, {500, 50, 0}},
        {"no room and no minimums: stars get 0", {Pixels(500), Star(10)}, 300, 0, {500, 0}},
        {"a pixel pane below its minimum grows to it", {Pixels(10, 40), Star(0)}, 100, 0, {40, 60}},
        {"proportional stars with a minimum", {Star(100, 300), Star(100)}, 400, 0, {300, 50}},
        {"only fixed panes: nothing shared", {Pixels(10), Fraction(0.5)}, 100, 0, {10, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PaneRecord> panes = c.panes;
        project::DistributePaneSizes(panes, c.available, c.spacing);
        ASSERT_EQ(panes.size(), c.sizes.size());
        for (size_t i = 0; i < panes.size(); ++i) EXPECT_DOUBLE_EQ(panes[i].size, c.sizes[i]) << i;
    }
    std::vector<PaneRecord> none;
    project::DistributePaneSizes(none, 100, 4);
    EXPECT_TRUE(none.empty());
}

TEST(FramesSeparatorHit, WithinFivePixelsOfTheCentreOfAMovableSeparator) {
    // Panes 100 and 200 with spacing 4: the first separator's edge is 104, its centre 102.
    std::vector<PaneRecord> panes = {Pixels(100), Pixels(200), Pixels(50)};
    struct Case {
        int32_t position;
        bool hit;
        int32_t index;
    };
    const Case cases[] = {{102, true, 0},  {97, true, 0},  {107, true, 0}, {96, false, 0},
                          {108, false, 0}, {306, true, 1}, {400, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        const auto hit = project::HitSeparator(panes, c.position, 4);
        ASSERT_EQ(hit.has_value(), c.hit);
        if (c.hit) {
            EXPECT_EQ(hit->index, c.index);
        }
    }
    const auto first = project::HitSeparator(panes, 102, 4);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->low, 2);     // 104 - 100 - 2
    EXPECT_EQ(first->high, 302);  // 104 + 200 - 2

    panes[0].movable = 0;
    EXPECT_FALSE(project::HitSeparator(panes, 102, 4));
    EXPECT_TRUE(project::HitSeparator(panes, 306, 4));
    // The last pane has no separator after it.
    EXPECT_FALSE(project::HitSeparator(panes, 360, 4));
}

TEST(FramesSeparatorMove, PanesShrinkAndGrowAndFractionsFollow) {
    std::vector<PaneRecord> panes = {Pixels(100), Fraction(0.5)};
    panes[1].size = 200;
    ASSERT_TRUE(project::MoveSeparator(panes, 0, 20, 400));
    EXPECT_EQ(panes[0].size, 80);
    EXPECT_EQ(panes[1].size, 220);
    EXPECT_EQ(panes[0].kind, PaneRecord::kPixels);
    EXPECT_DOUBLE_EQ(panes[1].value, 220.0 / 400);
    // Extent 0 leaves the fraction alone.
    ASSERT_TRUE(project::MoveSeparator(panes, 0, -20, 0));
    EXPECT_DOUBLE_EQ(panes[1].value, 220.0 / 400);
    EXPECT_FALSE(project::MoveSeparator(panes, 1, 5, 400));
    EXPECT_EQ(panes[1].size, 200);
}

TEST(FramesPanePositions, EachStartsAfterTheLastAndTheSpacing) {
    const std::vector<PaneRecord> panes = {Pixels(10.7), Pixels(20), Pixels(5)};
    EXPECT_EQ(project::PanePositions(panes, 4), (std::vector<int32_t>{0, 14, 38}));
}
