// A trend graph's methods called by its form's script in a running program: a time range of
// whole seconds, the selection numbers kept while other groups and pens come and go, and
// labels in a positional number format drawn beside the plot.
#include <gtest/gtest.h>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kGreen = 0x00C000;

std::string GraphProject(const std::string& attributes, const std::string& script) {
    return ProjectXml(R"(DefaultForm="Main" Stretch="NONE" Title="Graph")",
                      R"(<OBJ clid="Form" Name="Main" Width="500" Height="300" FillColor="#00C000">)"
                      R"(<OBJ clid="TrendGraph" Name="Trend" Left="20" Top="20" Width="400" Height="200" )"
                      R"(Fill="T" FillColor="#FFFFFF" )" +
                          attributes + R"( Event=")" + XmlAttribute(script) + R"("/></OBJ>)");
}

const char* const kSelectionScript = R"(event OnInitialize() {
 SetTimeRangeX("#NOW-20S#", "#NOW#");
 var l = 0; var r = 0;
 GetPlotRangeX(l, r);
 AddGroup();
 SelectGroup(2);
 InsertGroup(1);
 var group = GetSelectedGroup();
 AddPen("A", "", "#FF0000", "analog", "periodic", 0, 100, 0, 100);
 AddPen("B", "", "#00FF00", "analog", "periodic", 0, 100, 0, 100);
 AddPen("C", "", "#0000FF", "analog", "periodic", 0, 100, 0, 100);
 SelectPen(2);
 InsertPen(1, "New", "", "#000000", "analog", "periodic", 0, 100, 0, 100);
 var inserted = GetSelectedPen();
 DelPen(4);
 root.Title = "span=" + ::CStr(r - l) + " group=" + ::CStr(group) + " pen=" + ::CStr(inserted) + "," + ::CStr(GetSelectedPen());
 root.UpdateTitle();
})";

TEST(GraphScripts, ATimeRangeIsWholeSecondsAndTheSelectionKeepsItsNumbers) {
    Session session;
    Program& program = session.Start({session.WriteFile("graph.xml", GraphProject("", kSelectionScript)).string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    EXPECT_TRUE(WaitForTitle(session, *window, "span=20 group=2 pen=2,2")) << program.Output();
}

// "%1%" writes each label's number; the scale left of the plot shows them in black.
TEST(GraphScripts, APositionalNumberFormatDrawsTheScaleLabels) {
    Session session;
    const std::string script = R"(event OnInitialize() {
 AddPen("A", "", "#FF0000", "analog", "periodic", 0, 100, 0, 100);
 SelectPen(1);
})";
    Program& program = session.Start(
        {session
             .WriteFile("graph.xml", GraphProject(R"(ShowScaleY="T" SpaceX="60" SpaceY="20" AutoChangeTextColor="F" )"
                                                  R"(TextColor="#000000" FormatNumber="%1%" GridLineX="F" )"
                                                  R"(GridLineY="F" GridLineBound="F" ShowScaleX="F" Probe="NONE")",
                                                  script))
             .string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    const Rect form = FindColorArea(session.Capture(*window), kGreen).rect;
    // The labels' band: the right part of the graph's left spacing (the pen's title stands
    // further left).
    const Rect band{form.x + 20 + 22, form.y + 20 + 2, 36, 196};
    EXPECT_TRUE(Session::WaitUntil([&] { return session.Capture(*window).Count(band, 0x000000, 90) > 20; }))
        << program.Output();
}

}  // namespace
}  // namespace systemtest
