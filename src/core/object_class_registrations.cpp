// The built-in object classes in registration order, the binding of each row to its class, and
// the start-up and exit steps that build and destroy one factory per row. The order of the rows
// is the order of the categories and of equal-order classes in the palette: do not reorder them.
#include "core/object_class_registrations.h"

#include <array>
#include <vector>

#include "core/generic_object.h"

namespace core {

namespace {

// Class id, display name, name string id, category, order, bitmap id, placement shape and, for
// an alias, the class id of the class it creates; the class each row stands for is named beside.
const ObjectClassRow kRows[] = {
    {u"Folder", u"", 0, u"", 0, 0, u"RECT"},                                                  // CNPFormFolder
    {u"Form", u"", 0, u"", 0, 0, u"RECT"},                                                    // CNPForm
    {u"Client", u"", 0, u"", 0, 0, u"RECT"},                                                  // CNPRootClient
    {u"Group", u"", 0, u"", 0, 0, u""},                                                       // CNPCollection
    {u"BlinkFormatParser", u"", 0, u"", 0, 0, u""},                                           // CNPBlinkFormatParser
    {u"Line", u"Line", 5023, u"2D Shapes", 19, 5004, u"POINT,2"},                             // CNPLine
    {u"Rectangle", u"Rectangle", 5029, u"2D Shapes", 20, 5010, u"RECT"},                      // CNPRect
    {u"Ellipse", u"Ellipse", 5021, u"2D Shapes", 21, 5002, u"RECT"},                          // CNPEllipse
    {u"Pie", u"Pie", 5024, u"2D Shapes", 22, 5005, u"RECT"},                                  // CNPPie
    {u"Arc", u"Arc", 5020, u"2D Shapes", 23, 5001, u"RECT"},                                  // CNPArc
    {u"Polygon", u"Polygon", 5026, u"2D Shapes", 24, 5007, u"PATH,C"},                        // CNPPolygon
    {u"Polyline", u"Polyline", 5028, u"2D Shapes", 25, 5009, u"PATH,O"},                      // CNPPolyline
    {u"Label", u"Label", 5104, u"Basic Controls", 2, 5058, u"RECT"},                          // CNPLabel
    {u"HyperLink", u"HyperLink", 5099, u"Basic Controls", 3, 5053, u"RECT"},                  // CNPHyperLink
    {u"Menu", u"Menu", 5106, u"Basic Controls", 301, 5060, u"RECT"},                          // CNPMenu
    {u"EditBox", u"Edit Box", 5092, u"Basic Controls", 4, 5046, u"RECT"},                     // CNPEditBox
    {u"MultilineEditBox", u"Multiline Edit Box", 5107, u"Basic Controls", 5, 5061, u"RECT"},  // CNPMultilineEditBox
    {u"Frame", u"Frame", 5093, u"Basic Controls", 5, 5047, u"RECT"},                          // CNPFrame
    {u"3DFrame", u"3DFrame", 5085, u"Basic Controls", 5, 5035, u"RECT"},                      // CNP3DFrame
    {u"Button", u"Button", 5086, u"Basic Controls", 6, 5037, u"RECT"},                        // CNPCommandButton
    {u"ToggleButton", u"Toggle Button", 5114, u"Basic Controls", 7, 5071, u"RECT"},           // CNPToggleButton
    {u"RadioButton", u"Radio Button", 5108, u"Basic Controls", 8, 5062, u"RECT"},             // CNPRadioButton
    {u"CheckBox", u"Check Box", 5088, u"Basic Controls", 7, 5039, u"RECT"},                   // CNPCheckBox
    {u"ListBox", u"List Box", 5105, u"Basic Controls", 9, 5059, u"RECT"},                     // CNPListBox
    {u"ComboBox", u"ComboBox", 5089, u"Basic Controls", 10, 5040, u"RECT"},                   // CNPComboBox
    {u"HorizontalScrollBar", u"Horizontal Scroll Bar", 5097, u"Basic Controls", 11, 5051,
     u"RECT"},                                                                                      // CNPHScrollControl
    {u"VerticalScrollBar", u"Vertical Scroll Bar", 5118, u"Basic Controls", 12, 5077, u"RECT"},     // CNPVScrollControl
    {u"HorizontalScale", u"Horizontal Scale Control", 5096, u"Basic Controls", 14, 5050, u"RECT"},  // CNPHScaleControl
    {u"VerticalScale", u"Vertical Scale Control", 5117, u"Basic Controls", 15, 5076, u"RECT"},      // CNPVScaleControl
    {u"HorizontalSlider", u"Horizontal Slider Control", 5098, u"Basic Controls", 15, 5052,
     u"RECT"},                                                                                    // CNPHSliderControl
    {u"VerticalSlider", u"Vertical Slider Control", 5119, u"Basic Controls", 16, 5078, u"RECT"},  // CNPVSliderControl
    {u"GridLines", u"Grid Lines", 5095, u"Basic Controls", 30, 5049, u"RECT"},                    // CNPGridLines
    {u"GridControl", u"Grid Control", 5094, u"Basic Controls", 31, 5048, u"RECT"},                // CNPGridControl
    {u"Calendar", u"Calendar", 5087, u"Basic Controls", 32, 5038, u"RECT"},                       // CNPCalendar
    {u"Calender", u"", 0, u"", 0, 0, u"", u"Calendar"},                                           // CNPCalendar
    {u"ViewControl", u"View Control", 5116, u"Basic Controls", 40, 5075, u"RECT"},                // CNPViewControl
    {u"WebBrowser", u"WebBrowser", 5120, u"Basic Controls", 300, 5079, u"RECT"},                  // CNPWebBrowser
    {u"SideMenu", u"Side Menu", 5112, u"Basic Controls", 301, 5060, u"RECT"},                     // CNPSideMenu
    {u"TimeGridSeries", u"Series Time Grid Control", 0, u"Basic Controls", 33, 5070, u"RECT"},    // CNPTimeGridSeries
    {u"TimeGridRotary", u"", 0, u"", 0, 0, u""},                                                  // CNPTimeGridRotary
    {u"Image", u"Image", 5100, u"Image", 1, 5054, u"RECT"},                                       // CNPImageSimple
    {u"ImageLight", u"Image Light", 5101, u"Image", 1, 5055, u"RECT"},                            // CNPImageLight
    {u"ImageSwitch", u"Image Switch", 5103, u"Image", 1, 5057, u"RECT"},                          // CNPImageSwitch
    {u"ImageSelect", u"Image Select", 5102, u"Image", 1, 5056, u"RECT"},                          // CNPImageSelect
    {u"RectangleMeter", u"Rectangle Meter", 5030, u"Meter", 1, 5011, u"RECT"},                    // CNPRectMeter
    {u"EllipseMeter", u"Ellipse Meter", 5022, u"Meter", 2, 5003, u"RECT"},                        // CNPEllipseMeter
    {u"PieMeter", u"Pie Meter", 5025, u"Meter", 3, 5006, u"RECT"},                                // CNPPieMeter
    {u"PolygonMeter", u"Polygon Meter", 5027, u"Meter", 4, 5008, u"POINT,*"},                     // CNPPolygonMeter
    {u"PlotGraph", u"Plot Graph", 5156, u"Graph", 1, 5138, u"RECT"},                              // CNPPlotGraph
    {u"TrendGraph", u"Trend Graph", 5164, u"Graph", 2, 5147, u"RECT"},                            // CNPTrendGraph
    {u"HistoricalDataGraph", u"Historical Data Graph", 5155, u"Graph", 3, 5137, u"RECT"},  // CNPHistoricalDataGraph
    {u"Chart", u"", 0, u"", 0, 0, u""},                                                    // CNPChart
    {u"Chart2", u"Chart Ver2", 5149, u"Graph", 10, 5147, u"RECT"},                         // CNPChart2
    {u"RemoteAlarmGrid", u"Remote alarm grid client", 5110, u"Alarm", 1, 5064, u"RECT"},   // CNPExternalAlarmGrid
    {u"RemoteAlarmClient", u"Remote alarm client", 5109, u"Alarm", 2, 5063, u"RECT"},      // CNPExternalAlarmClient
    {u"DayReportClient", u"Daily report client", 5090, u"Report", 4, 5041, u"RECT"},       // CNPDayReportClient
    {u"DayReportGrid", u"Daily report grid", 5091, u"Report", 3, 5042, u"RECT"},           // CNPDayReportGrid
    {u"Report", u"", 0, u"", 0, 0, u""},                                                   // CNPReport
    {u"SummaryReportGrid", u"Summary report grid", 5113, u"Report", 1, 5068,
     u"RECT"},  // summaryreport::CNPSummaryReportGrid
    {u"DirectQueryDB", u"Direct query database", 5153, u"Database", 3, 5134, u"RECT"},  // CNPDirectSQL
    {u"RemoteQueryDB", u"Remote query database", 5158, u"Database", 3, 5140, u"RECT"},  // CNPRemoteSQL
    {u"HistoricalData", u"HistoricalData", 5154, u"Database", 4, 5136, u"RECT"},        // CNPHistoricalData
    {u"DirectDAO", u"", 0, u"", 0, 0, u""},                                             // CNPDirectDAO
    {u"RemoteDAO", u"", 0, u"", 0, 0, u""},                                             // CNPRemoteDAO
    {u"Sound", u"Sound", 5031, u"Multi Media", 1, 5012, u"RECT"},                       // CNPSound
    {u"Speech", u"Speech", 5032, u"Multi Media", 2, 5013, u"RECT"},                     // CNPSpeech
    {u"FileTransfer", u"File transfer", 5163, u"File", 1, 5145, u"RECT"},               // CNPFileTransfer
    {u"TextDump", u"Text dump", 5162, u"File", 3, 5144, u"RECT"},                       // CNPTextDump
    {u"CopyFileWithMutex", u"", 0, u"", 0, 0, u""},                                     // CNPCopyFileWithMutex
    {u"DemandMaster", u"Demand master", 5151, u"Demand", 1, 5133, u"RECT"},             // CNPDemandMaster
    {u"Demand", u"Demand", 5150, u"Demand", 2, 5133, u"RECT"},                          // CNPDemand
    {u"Scheduler", u"", 0, u"", 0, 0, u""},                                             // schedule::CNPScheduler
    {u"ScheduleMaster", u"", 0, u"", 0, 0, u""},                                        // schedule::CNPMasterSchedule
    {u"TagBind", u"TagBind", 5033, u"Etc", 1, 5015, u"RECT"},                           // CNPTagBind
    {u"DateTime", u"", 0, u"", 0, 0, u""},                                              // CNPDateTime
    {u"Math", u"", 0, u"", 0, 0, u""},                                                  // CNPMath
    {u"Search", u"", 0, u"", 0, 0, u""},                                                // CNPSearch
};

constexpr size_t kRowCount = std::size(kRows);
static_assert(kRowCount == 77, "one row per built-in registration");

std::array<ObjectClassFactoryMaker, kRowCount> g_makers{};
// Destroys what is left last first, also when the exit step was never called.
struct FactoryList {
    std::vector<std::unique_ptr<CNObjectClassFactory>> list;
    ~FactoryList() {
        while (!list.empty()) list.pop_back();
    }
};

FactoryList g_factories;
bool g_registered = false;

std::unique_ptr<CNObjectClassFactory> MakeGenericFactory(const ObjectClassRow& row) {
    return std::make_unique<GenericObjectFactory>(row.classId, row.displayName, row.nameStringId, row.category,
                                                  row.order, row.bitmapId, row.placementShape,
                                                  row.createdClassId ? row.createdClassId : row.classId);
}

}  // namespace

std::span<const ObjectClassRow> GetObjectClassRows() { return kRows; }

bool BindObjectClass(std::u16string_view classId, ObjectClassFactoryMaker maker) {
    if (g_registered) return false;
    for (size_t i = 0; i < kRowCount; ++i) {
        if (classId == kRows[i].classId) {
            g_makers[i] = maker;
            return true;
        }
    }
    return false;
}

bool RegisterObjectClassRows(size_t first, size_t end) {
    // Rows register in row order, one contiguous run after another.
    if (first != g_factories.list.size() || end <= first || end > kRowCount) return false;
    g_registered = true;
    g_factories.list.reserve(kRowCount);
    for (size_t i = first; i < end; ++i) {
        ObjectClassFactoryMaker maker = g_makers[i] ? g_makers[i] : MakeGenericFactory;
        g_factories.list.push_back(maker(kRows[i]));
    }
    return true;
}

bool RegisterObjectClasses() { return !g_registered && RegisterObjectClassRows(0, kRowCount); }

void UnregisterObjectClassRows(size_t first) {
    // Last registered, first undone, as static objects would be.
    while (g_factories.list.size() > first) g_factories.list.pop_back();
    g_registered = !g_factories.list.empty();
}

void UnregisterObjectClasses() { UnregisterObjectClassRows(0); }

void AddStartupSteps(base::StartupSequence& sequence) {
    using base::StartupStage;
    // "Folder", "Form", "Client", "Group"; then "BlinkFormatParser"; then the rest.
    constexpr size_t kFirstEnd = 4;
    constexpr size_t kBlinkEnd = 5;
    sequence.Add(
        StartupStage::FirstRegistrations, "registrations 1-4", [] { RegisterObjectClassRows(0, kFirstEnd); },
        [] { UnregisterObjectClassRows(0); });
    sequence.Add(
        StartupStage::BlinkFormatRegistration, "registration 5", [] { RegisterObjectClassRows(kFirstEnd, kBlinkEnd); },
        [] { UnregisterObjectClassRows(kFirstEnd); });
    sequence.Add(
        StartupStage::Registrations, "registrations 6-77", [] { RegisterObjectClassRows(kBlinkEnd, kRowCount); },
        [] { UnregisterObjectClassRows(kBlinkEnd); });
}

}  // namespace core
