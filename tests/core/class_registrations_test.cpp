// The built-in registrations: every row registered with its values, created with the right
// class id, filed in the right category at the right sorted place; the categories' order; the
// exit order that deletes the registry with the "Folder" factory; binding a class to its row.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/class_registry.h"
#include "core/object_class_registrations.h"
#include "registry_test_support.h"

using platform::String;
using registry_test::ClassIds;
using registry_test::RecordingSink;
using registry_test::Widget;

namespace {

struct Row {
    const char16_t* classId;
    const char16_t* displayName;
    uint32_t nameStringId;
    const char16_t* category;
    int32_t order;
    uint32_t bitmapId;
    const char16_t* placementShape;
};

// In registration order.
const Row kExpectedRows[] = {
    {u"Folder", u"", 0, u"", 0, 0, u"RECT"},
    {u"Form", u"", 0, u"", 0, 0, u"RECT"},
    {u"Client", u"", 0, u"", 0, 0, u"RECT"},
    {u"Group", u"", 0, u"", 0, 0, u""},
    {u"BlinkFormatParser", u"", 0, u"", 0, 0, u""},
    {u"Line", u"Line", 5023, u"2D Shapes", 19, 5004, u"POINT,2"},
    {u"Rectangle", u"Rectangle", 5029, u"2D Shapes", 20, 5010, u"RECT"},
    {u"Ellipse", u"Ellipse", 5021, u"2D Shapes", 21, 5002, u"RECT"},
    {u"Pie", u"Pie", 5024, u"2D Shapes", 22, 5005, u"RECT"},
    {u"Arc", u"Arc", 5020, u"2D Shapes", 23, 5001, u"RECT"},
    {u"Polygon", u"Polygon", 5026, u"2D Shapes", 24, 5007, u"PATH,C"},
    {u"Polyline", u"Polyline", 5028, u"2D Shapes", 25, 5009, u"PATH,O"},
    {u"Label", u"Label", 5104, u"Basic Controls", 2, 5058, u"RECT"},
    {u"HyperLink", u"HyperLink", 5099, u"Basic Controls", 3, 5053, u"RECT"},
    {u"Menu", u"Menu", 5106, u"Basic Controls", 301, 5060, u"RECT"},
    {u"EditBox", u"Edit Box", 5092, u"Basic Controls", 4, 5046, u"RECT"},
    {u"MultilineEditBox", u"Multiline Edit Box", 5107, u"Basic Controls", 5, 5061, u"RECT"},
    {u"Frame", u"Frame", 5093, u"Basic Controls", 5, 5047, u"RECT"},
    {u"3DFrame", u"3DFrame", 5085, u"Basic Controls", 5, 5035, u"RECT"},
    {u"Button", u"Button", 5086, u"Basic Controls", 6, 5037, u"RECT"},
    {u"ToggleButton", u"Toggle Button", 5114, u"Basic Controls", 7, 5071, u"RECT"},
    {u"RadioButton", u"Radio Button", 5108, u"Basic Controls", 8, 5062, u"RECT"},
    {u"CheckBox", u"Check Box", 5088, u"Basic Controls", 7, 5039, u"RECT"},
    {u"ListBox", u"List Box", 5105, u"Basic Controls", 9, 5059, u"RECT"},
    {u"ComboBox", u"ComboBox", 5089, u"Basic Controls", 10, 5040, u"RECT"},
    {u"HorizontalScrollBar", u"Horizontal Scroll Bar", 5097, u"Basic Controls", 11, 5051, u"RECT"},
    {u"VerticalScrollBar", u"Vertical Scroll Bar", 5118, u"Basic Controls", 12, 5077, u"RECT"},
    {u"HorizontalScale", u"Horizontal Scale Control", 5096, u"Basic Controls", 14, 5050, u"RECT"},
    {u"VerticalScale", u"Vertical Scale Control", 5117, u"Basic Controls", 15, 5076, u"RECT"},
    {u"HorizontalSlider", u"Horizontal Slider Control", 5098, u"Basic Controls", 15, 5052, u"RECT"},
    {u"VerticalSlider", u"Vertical Slider Control", 5119, u"Basic Controls", 16, 5078, u"RECT"},
    {u"GridLines", u"Grid Lines", 5095, u"Basic Controls", 30, 5049, u"RECT"},
    {u"GridControl", u"Grid Control", 5094, u"Basic Controls", 31, 5048, u"RECT"},
    {u"Calendar", u"Calendar", 5087, u"Basic Controls", 32, 5038, u"RECT"},
    {u"Calender", u"", 0, u"", 0, 0, u""},
    {u"ViewControl", u"View Control", 5116, u"Basic Controls", 40, 5075, u"RECT"},
    {u"WebBrowser", u"WebBrowser", 5120, u"Basic Controls", 300, 5079, u"RECT"},
    {u"SideMenu", u"Side Menu", 5112, u"Basic Controls", 301, 5060, u"RECT"},
    {u"TimeGridSeries", u"Series Time Grid Control", 0, u"Basic Controls", 33, 5070, u"RECT"},
    {u"TimeGridRotary", u"", 0, u"", 0, 0, u""},
    {u"Image", u"Image", 5100, u"Image", 1, 5054, u"RECT"},
    {u"ImageLight", u"Image Light", 5101, u"Image", 1, 5055, u"RECT"},
    {u"ImageSwitch", u"Image Switch", 5103, u"Image", 1, 5057, u"RECT"},
    {u"ImageSelect", u"Image Select", 5102, u"Image", 1, 5056, u"RECT"},
    {u"RectangleMeter", u"Rectangle Meter", 5030, u"Meter", 1, 5011, u"RECT"},
    {u"EllipseMeter", u"Ellipse Meter", 5022, u"Meter", 2, 5003, u"RECT"},
    {u"PieMeter", u"Pie Meter", 5025, u"Meter", 3, 5006, u"RECT"},
    {u"PolygonMeter", u"Polygon Meter", 5027, u"Meter", 4, 5008, u"POINT,*"},
    {u"PlotGraph", u"Plot Graph", 5156, u"Graph", 1, 5138, u"RECT"},
    {u"TrendGraph", u"Trend Graph", 5164, u"Graph", 2, 5147, u"RECT"},
    {u"HistoricalDataGraph", u"Historical Data Graph", 5155, u"Graph", 3, 5137, u"RECT"},
    {u"Chart", u"", 0, u"", 0, 0, u""},
    {u"Chart2", u"Chart Ver2", 5149, u"Graph", 10, 5147, u"RECT"},
    {u"RemoteAlarmGrid", u"Remote alarm grid client", 5110, u"Alarm", 1, 5064, u"RECT"},
    {u"RemoteAlarmClient", u"Remote alarm client", 5109, u"Alarm", 2, 5063, u"RECT"},
    {u"DayReportClient", u"Daily report client", 5090, u"Report", 4, 5041, u"RECT"},
    {u"DayReportGrid", u"Daily report grid", 5091, u"Report", 3, 5042, u"RECT"},
    {u"Report", u"", 0, u"", 0, 0, u""},
    {u"SummaryReportGrid", u"Summary report grid", 5113, u"Report", 1, 5068, u"RECT"},
    {u"DirectQueryDB", u"Direct query database", 5153, u"Database", 3, 5134, u"RECT"},
    {u"RemoteQueryDB", u"Remote query database", 5158, u"Database", 3, 5140, u"RECT"},
    {u"HistoricalData", u"HistoricalData", 5154, u"Database", 4, 5136, u"RECT"},
    {u"DirectDAO", u"", 0, u"", 0, 0, u""},
    {u"RemoteDAO", u"", 0, u"", 0, 0, u""},
    {u"Sound", u"Sound", 5031, u"Multi Media", 1, 5012, u"RECT"},
    {u"Speech", u"Speech", 5032, u"Multi Media", 2, 5013, u"RECT"},
    {u"FileTransfer", u"File transfer", 5163, u"File", 1, 5145, u"RECT"},
    {u"TextDump", u"Text dump", 5162, u"File", 3, 5144, u"RECT"},
    {u"CopyFileWithMutex", u"", 0, u"", 0, 0, u""},
    {u"DemandMaster", u"Demand master", 5151, u"Demand", 1, 5133, u"RECT"},
    {u"Demand", u"Demand", 5150, u"Demand", 2, 5133, u"RECT"},
    {u"Scheduler", u"", 0, u"", 0, 0, u""},
    {u"ScheduleMaster", u"", 0, u"", 0, 0, u""},
    {u"TagBind", u"TagBind", 5033, u"Etc", 1, 5015, u"RECT"},
    {u"DateTime", u"", 0, u"", 0, 0, u""},
    {u"Math", u"", 0, u"", 0, 0, u""},
    {u"Search", u"", 0, u"", 0, 0, u""},
};

// The categories in the order of their first registration, each with its classes once sorted.
const std::vector<std::pair<std::string, std::vector<std::string>>> kSortedCategories = {
    {"",
     {"Folder", "Form", "Client", "Group", "BlinkFormatParser", "Calender", "TimeGridRotary", "Chart", "Report",
      "DirectDAO", "RemoteDAO", "CopyFileWithMutex", "Scheduler", "ScheduleMaster", "DateTime", "Math", "Search"}},
    {"2D Shapes", {"Line", "Rectangle", "Ellipse", "Pie", "Arc", "Polygon", "Polyline"}},
    {"Basic Controls",
     {"Label",
      "HyperLink",
      "EditBox",
      "MultilineEditBox",
      "Frame",
      "3DFrame",
      "Button",
      "ToggleButton",
      "CheckBox",
      "RadioButton",
      "ListBox",
      "ComboBox",
      "HorizontalScrollBar",
      "VerticalScrollBar",
      "HorizontalScale",
      "VerticalScale",
      "HorizontalSlider",
      "VerticalSlider",
      "GridLines",
      "GridControl",
      "Calendar",
      "TimeGridSeries",
      "ViewControl",
      "WebBrowser",
      "Menu",
      "SideMenu"}},
    {"Image", {"Image", "ImageLight", "ImageSwitch", "ImageSelect"}},
    {"Meter", {"RectangleMeter", "EllipseMeter", "PieMeter", "PolygonMeter"}},
    {"Graph", {"PlotGraph", "TrendGraph", "HistoricalDataGraph", "Chart2"}},
    {"Alarm", {"RemoteAlarmGrid", "RemoteAlarmClient"}},
    {"Report", {"SummaryReportGrid", "DayReportGrid", "DayReportClient"}},
    {"Database", {"DirectQueryDB", "RemoteQueryDB", "HistoricalData"}},
    {"Multi Media", {"Sound", "Speech"}},
    {"File", {"FileTransfer", "TextDump"}},
    {"Demand", {"DemandMaster", "Demand"}},
    {"Etc", {"TagBind"}},
};

class Registrations : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CPanelControls::PeekInstance(), nullptr) << "another case left the program's registry behind";
        ASSERT_TRUE(core::RegisterObjectClasses());
        m_registry = CPanelControls::PeekInstance();
        ASSERT_NE(m_registry, nullptr);
    }
    void TearDown() override {
        core::UnregisterObjectClasses();
        EXPECT_EQ(CPanelControls::PeekInstance(), nullptr);
    }

    CPanelControls* m_registry = nullptr;
};

TEST_F(Registrations, EveryRowIsRegisteredCreatedAndSorted) {
    ASSERT_EQ(std::size(kExpectedRows), 77u);
    // Before sorting the classes stand in registration order: check the values row by row.
    std::map<std::string, int> nextIndex;
    for (const Row& row : kExpectedRows) {
        const std::string id = String(row.classId).ToUtf8();
        SCOPED_TRACE(id);
        const int index = nextIndex[String(row.category).ToUtf8()]++;
        const CPanelControls::ClassEntry* entry = m_registry->GetClassEntry(row.category, index);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->classId, String(row.classId));
        EXPECT_EQ(entry->displayName, String(row.displayName));
        EXPECT_EQ(entry->nameStringId, row.nameStringId);
        EXPECT_EQ(entry->order, row.order);
        EXPECT_EQ(entry->bitmapId, row.bitmapId);
        EXPECT_EQ(entry->placementShape, String(row.placementShape));
        EXPECT_EQ(entry->module, nullptr);
        ASSERT_NE(m_registry->FindClassById(row.classId), nullptr);
        EXPECT_EQ(m_registry->FindClassById(row.classId)->factory, entry->factory);

        // The alias creates the class it stands for.
        CNObject* object = CPanelControls::CreateObjectByClassId(row.classId);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetClassName(), String(id == "Calender" ? u"Calendar" : row.classId));
        EXPECT_EQ(object->GetRefCount(), 1);
        EXPECT_EQ(object->GetParent(), nullptr);
        EXPECT_EQ(object->GetChildCount(), 0);
        object->Release();
    }

    m_registry->SortClasses();
    ASSERT_EQ(m_registry->GetCategoryCount(), 13);
    int total = 0;
    for (size_t i = 0; i < kSortedCategories.size(); ++i) {
        const auto& [name, ids] = kSortedCategories[i];
        SCOPED_TRACE(name);
        EXPECT_EQ(m_registry->GetEntryAddress()[i].name.ToUtf8(), name);
        EXPECT_EQ(ClassIds(*m_registry, String(name.c_str())), ids);
        total += m_registry->GetClassCount(String(name.c_str()));
    }
    EXPECT_EQ(total, 77);
    EXPECT_EQ(m_registry->GetClassCount(u""), 17);
}

TEST_F(Registrations, UnknownIdsAreReportedAndStartUpRunsOnce) {
    RecordingSink sink;
    EXPECT_EQ(CPanelControls::CreateObjectByClassId(u"Calendr"), nullptr);
    EXPECT_EQ(sink.m_boxes, (std::vector<std::string>{"Warning|Can't create control. Calendr|none"}));
    EXPECT_FALSE(core::RegisterObjectClasses());
    EXPECT_EQ(m_registry->GetClassCount(u"Basic Controls"), 26);
    // Rows are bound before start-up only.
    EXPECT_FALSE(core::BindObjectClass(u"Label", core::MakeStandardFactory<Widget>));
}

TEST(RegistrationsExit, TheFolderFactoryDeletesTheRegistryLastAndPluginsKeepItAlive) {
    ASSERT_EQ(CPanelControls::PeekInstance(), nullptr);

    // Records, as the factory goes, how much of the registry was still there.
    struct Seen {
        bool registry = false;
        int categories = 0;
        int classes = 0;
    };
    static std::map<std::string, Seen> seen;
    seen.clear();
    class Watch : public CNObjectClassFactoryStandard<Widget> {
    public:
        using CNObjectClassFactoryStandard<Widget>::CNObjectClassFactoryStandard;
        ~Watch() override {
            Seen& s = seen[GetClassId().ToUtf8()];
            CPanelControls* registry = CPanelControls::PeekInstance();
            s.registry = registry != nullptr;
            if (!registry) return;
            s.categories = registry->GetCategoryCount();
            for (const auto& category : registry->GetEntryAddress())
                s.classes += static_cast<int>(category.classes.size());
        }
    };
    auto makeWatch = [](const core::ObjectClassRow& row) -> std::unique_ptr<CNObjectClassFactory> {
        return std::make_unique<Watch>(row.classId, row.displayName, row.nameStringId, row.category, row.order,
                                       row.bitmapId, row.placementShape);
    };
    EXPECT_FALSE(core::BindObjectClass(u"NoSuchClass", makeWatch));
    ASSERT_TRUE(core::BindObjectClass(u"Folder", makeWatch));
    ASSERT_TRUE(core::BindObjectClass(u"Search", makeWatch));

    ASSERT_TRUE(core::RegisterObjectClasses());
    CNObject* folder = CPanelControls::CreateObjectByClassId(u"Folder");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->GetClassName(), String(u"Widget"));  // the bound class, not a stand-in
    folder->Release();
    core::UnregisterObjectClasses();

    // "Search" registered last and went first; "Folder" went last, and the registry with it.
    EXPECT_EQ(seen["Search"].classes, 77);
    EXPECT_TRUE(seen["Folder"].registry);
    EXPECT_EQ(seen["Folder"].categories, 1);
    EXPECT_EQ(seen["Folder"].classes, 1);
    EXPECT_EQ(CPanelControls::PeekInstance(), nullptr);

    // Back to stand-ins.
    ASSERT_TRUE(core::BindObjectClass(u"Folder", nullptr));
    ASSERT_TRUE(core::BindObjectClass(u"Search", nullptr));

    // With a plug-in category the registry outlives the built-in factories.
    ASSERT_TRUE(core::RegisterObjectClasses());
    CPanelControls plugin;
    plugin.Register(u"Gauge", u"Gauge", 0, u"Gauges", 1, 0, u"RECT", nullptr);
    CPanelControls::GetInstance()->RegisterPluginClasses(nullptr, &plugin);
    core::UnregisterObjectClasses();
    ASSERT_NE(CPanelControls::PeekInstance(), nullptr);
    EXPECT_EQ((ClassIds(*CPanelControls::PeekInstance(), u"Gauges")), (std::vector<std::string>{"Gauge"}));
    EXPECT_EQ(CPanelControls::PeekInstance()->GetCategoryCount(), 1);
    CPanelControls::DeleteInstance();

    CNObject* search = nullptr;
    ASSERT_TRUE(core::RegisterObjectClasses());
    search = CPanelControls::CreateObjectByClassId(u"Search");
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->GetClassName(), String(u"Search"));
    search->Release();
    core::UnregisterObjectClasses();
    EXPECT_EQ(CPanelControls::PeekInstance(), nullptr);
}

}  // namespace

TEST(RegistrationsStartup, TheThreeStagesRegisterInRowOrderAndUndoInReverse) {
    ASSERT_EQ(CPanelControls::PeekInstance(), nullptr);
    // Rows must follow the rows registered so far.
    EXPECT_FALSE(core::RegisterObjectClassRows(4, 5));
    base::StartupSequence sequence;
    core::AddStartupSteps(sequence);
    sequence.Add(base::StartupStage::DefaultSettings, "between", [] {
        // The first four rows exist before the settings defaults; the rest does not yet.
        ASSERT_NE(CPanelControls::PeekInstance(), nullptr);
        EXPECT_NE(CPanelControls::PeekInstance()->FindClassById(u"Group"), nullptr);
        EXPECT_EQ(CPanelControls::PeekInstance()->FindClassById(u"BlinkFormatParser"), nullptr);
    });
    ASSERT_TRUE(sequence.Run());
    CPanelControls* registry = CPanelControls::PeekInstance();
    ASSERT_NE(registry, nullptr);
    for (const core::ObjectClassRow& row : core::GetObjectClassRows()) {
        EXPECT_NE(registry->FindClassById(row.classId), nullptr) << String(row.classId).ToUtf8();
    }
    EXPECT_FALSE(core::RegisterObjectClasses());
    sequence.Shutdown();
    EXPECT_EQ(CPanelControls::PeekInstance(), nullptr);
}
