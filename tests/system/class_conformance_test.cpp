// Every registered class in the running program, from its own tables: a project file holds one
// object of each class of a batch; the form's script reads back each property the file set and
// calls each method the class lists with the argument count it takes ("M()" for a method without
// arguments). A method the class lists must never end the script with an error box, and a
// property must read back what the class reads back for that attribute text.
// Methods that talk to a server run against a closed loopback port (refused at once); methods
// that open windows, wait for a user or end the program are listed but not called.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/build_paths.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

struct MethodRow {
    std::string name;
    int minArguments = 0;
    int maxArguments = 0;
    std::string run;
};

struct PropertyRow {
    std::string name, attribute, readBack;
    int type = 0;
};

struct ClassRow {
    std::string id;
    std::vector<MethodRow> methods;
    std::vector<PropertyRow> properties;
    bool HasProperty(const std::string& name) const {
        for (const PropertyRow& p : properties)
            if (p.name == name) return true;
        return false;
    }
};

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    return fields;
}

// A kind a custom property definition may name, with a text of that kind and what it reads back.
struct CustomKind {
    std::string type, attribute, readBack;
};

struct Tables {
    std::vector<ClassRow> classes;
    std::vector<CustomKind> customKinds;
};

// The class tables as the program's classes give them (the class-tables tool).
const Tables& ToolTables() {
    static const Tables tables = [] {
        Tables read;
        std::vector<ClassRow>& rows = read.classes;
        const std::string command =
            std::string("QT_QPA_PLATFORM=offscreen ") + testsupport::kClassTablesPath + " 2>/dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return read;
        std::string text;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        ::pclose(pipe);
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            const std::vector<std::string> f = Fields(line);
            if (f.size() >= 2 && f[0] == "class") {
                rows.push_back({f[1], {}, {}});
            } else if (f.size() == 5 && f[0] == "method" && !rows.empty()) {
                rows.back().methods.push_back({f[1], std::stoi(f[2]), std::stoi(f[3]), f[4]});
            } else if (f.size() == 5 && f[0] == "property" && !rows.empty()) {
                rows.back().properties.push_back({f[1], f[2], f[3], std::stoi(f[4])});
            } else if (f.size() == 4 && f[0] == "custom") {
                read.customKinds.push_back({f[1], f[2], f[3]});
            }
        }
        return read;
    }();
    return tables;
}

const std::vector<ClassRow>& Classes() { return ToolTables().classes; }

// A loopback port nobody listens on: a connect is refused at once.
int ClosedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 9;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(s);
    return port;
}

// The script text of a call with the placeholders it needs; placeholders are variables so that
// out arguments have somewhere to go, and their text names nothing the objects have.
std::string Call(const std::string& target, const MethodRow& m) {
    std::string call;
    std::string arguments;
    for (int i = 0; i < m.minArguments; ++i) {
        const std::string v = "p" + std::to_string(i);
        call += v + " = \"zz\"; ";
        arguments += (i ? ", " : "") + v;
    }
    return call + target + "." + m.name + "(" + arguments + ");\n";
}

// The root and the form are the project itself, not objects placed on a form.
bool PlacedOnForm(const std::string& id) { return id != "Client" && id != "Form" && id != "Folder"; }

// What the root and the form of the project are given from their class tables: the settings
// kinds (locales, time zone, palette, blink colour, attached files, theme and menu
// configuration). Their other properties would take the window, title or size this test runs by.
bool SetOnTheProject(const PropertyRow& p) {
    constexpr int kSettingsKinds[] = {7 /*palette*/,
                                      11 /*attached files*/,
                                      16 /*locale*/,
                                      17 /*time zone*/,
                                      21 /*theme conf*/,
                                      24 /*blink colour*/,
                                      28 /*menu conf*/};
    return std::find(std::begin(kSettingsKinds), std::end(kSettingsKinds), p.type) != std::end(kSettingsKinds);
}

// The script line that notes a property reading back otherwise.
std::string CheckLine(const std::string& classId, const std::string& target, const PropertyRow& p) {
    const std::string read = "::CStr(" + target + "." + p.name + ")";
    return "if (" + read + " != \"" + p.readBack + "\") fails = fails + \" " + classId + "." + p.name + "=\" + " +
           read + ";\n";
}

struct BatchProject {
    std::string xml;
    int calls = 0;
};

// A Label defining one custom property of each kind ("K" and the kind's name), each set from the
// file and read back.
std::string CustomKindsObject(std::string& checks) {
    std::string definitions, values;
    for (const CustomKind& kind : ToolTables().customKinds) {
        const std::string name = "K" + kind.type;
        definitions += (definitions.empty() ? "" : "\n") + name + "=[" + kind.type + "]";
        values += " " + name + "=\"" + kind.attribute + "\"";
        checks += CheckLine("custom " + kind.type, "Kinds", {name, kind.attribute, kind.readBack});
    }
    return R"(<OBJ clid="Label" Name="Kinds" Left="300" Top="10" Width="60" Height="16" Customize=")" +
           XmlAttribute(definitions) + "\"" + values + "/>";
}

BatchProject MakeProject(const std::vector<const ClassRow*>& batch, int port, bool withCustomKinds) {
    // Every property is read back before any method runs, so no call changes one first.
    std::string objects, rootAttributes, formAttributes, checks, calls;
    std::string script = "var fails = \"\";\n";
    int placeholders = 0;
    for (const ClassRow* c : batch)
        for (const MethodRow& m : c->methods) placeholders = std::max(placeholders, m.minArguments);
    for (int i = 0; i < placeholders; ++i) script += "var p" + std::to_string(i) + " = \"zz\";\n";
    int callCount = 0;
    for (size_t i = 0; i < batch.size(); ++i) {
        const ClassRow& c = *batch[i];
        const std::string n = std::to_string(i);
        std::string target = "root";
        if (c.id == "Form") target = "this";
        if (PlacedOnForm(c.id)) {
            target = "A" + n;
            const std::string box = R"( Left="10" Top=")" + std::to_string(10 + 20 * i) + R"(" Width="60" Height="16")";
            objects += R"(<OBJ clid=")" + c.id + R"(" Name="A)" + n + "\"" + box + "/>";
            std::string attributes;
            for (const PropertyRow& p : c.properties) {
                attributes += " " + p.name + "=\"" + p.attribute + "\"";
                checks += CheckLine(c.id, "P" + n, p);
            }
            objects += R"(<OBJ clid=")" + c.id + R"(" Name="P)" + n + "\"" + attributes + "/>";
        } else if (c.id == "Client" || c.id == "Form") {
            for (const PropertyRow& p : c.properties) {
                if (!SetOnTheProject(p)) continue;
                (c.id == "Client" ? rootAttributes : formAttributes) += " " + p.name + "=\"" + p.attribute + "\"";
                checks += CheckLine(c.id, target, p);
            }
        }
        if (c.HasProperty("PSNode"))
            calls += target + ".PSCommunicationType = \"TCP\"; " + target + ".PSNode = \"127.0.0.1\"; " + target +
                     ".PSPanelPort = " + std::to_string(port) + ";\n";
        for (const MethodRow& m : c.methods) {
            if (m.run == "blocking") continue;
            calls += "root.Title = \"calling " + c.id + "." + m.name + "\"; root.UpdateTitle();\n" + Call(target, m);
            ++callCount;
        }
    }
    if (withCustomKinds) objects += CustomKindsObject(checks);
    script += checks + calls + "root.Title = \"conformance done\" + fails; root.UpdateTitle();\n";
    const std::string form = R"(<OBJ clid="Form" Name="Main" Width="600" Height="600" FillColor="#FFFFFF")" +
                             formAttributes + R"( Event=")" + XmlAttribute("event OnInitialize() {\n" + script + "}") +
                             R"(">)" + objects + "</OBJ>";
    return {ProjectXml(R"(DefaultForm="Main" Stretch="NONE")" + rootAttributes, form), callCount};
}

// Classes are spread over a fixed number of runs, so a class added later joins a run.
constexpr int kBatches = 8;

class ClassConformance : public testing::TestWithParam<int> {};

TEST_P(ClassConformance, EveryListedMethodResolvesAndEveryPropertyReadsBack) {
    const std::vector<ClassRow>& classes = Classes();
    ASSERT_GT(classes.size(), 70u) << "the class-tables tool gave no classes";
    std::vector<const ClassRow*> batch;
    for (size_t i = 0; i < classes.size(); ++i)
        if (static_cast<int>(i % kBatches) == GetParam()) batch.push_back(&classes[i]);
    ASSERT_FALSE(batch.empty());

    Session session;
    // The custom property kinds go with the first run.
    const BatchProject project = MakeProject(batch, ClosedPort(), GetParam() == 0);
    const auto path = session.WriteFile("conformance.xml", project.xml);
    Program& program = session.Start({path.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window) << program.Output();
    std::optional<WindowInfo> box;
    std::string title;
    const bool ended = Session::WaitUntil(
        [&] {
            title = TitleOf(session, *window);
            if (title.rfind("conformance done", 0) == 0) return true;
            for (const WindowInfo& w : session.Windows())
                if (w.dialog) box = w;
            return box.has_value();
        },
        120s);
    ASSERT_TRUE(ended) << "stuck at: " << title << "\n" << program.Output();
    if (box) {
        // The box may still be filling in when it is first seen.
        std::string text;
        Session::WaitUntil([&] { return !(text = session.MessageBoxText(*box)).empty(); }, 10s);
        FAIL() << title << ": " << text;
    }
    EXPECT_EQ(title, "conformance done") << "properties that read back otherwise:" << title.substr(16);
    EXPECT_GT(project.calls, 0);
}

INSTANTIATE_TEST_SUITE_P(Batches, ClassConformance, testing::Range(0, kBatches));

// The tables themselves: every class lists methods, and the methods that take no
// argument say so, so that the runs above call them with empty brackets.
TEST(ClassConformanceTables, EveryClassListsItsMethodsWithTheirArgumentCounts) {
    const std::vector<ClassRow>& classes = Classes();
    ASSERT_GT(classes.size(), 70u);
    std::map<std::string, const ClassRow*> byId;
    for (const ClassRow& c : classes) byId[c.id] = &c;
    for (const ClassRow& c : classes) {
        EXPECT_FALSE(c.methods.empty()) << c.id << " lists no methods";
        for (const MethodRow& m : c.methods) EXPECT_LE(m.minArguments, m.maxArguments) << c.id << "." << m.name;
    }
    const struct {
        const char* classId;
        const char* method;
    } withoutArguments[] = {
        {"Chart", "ClearData"},
        {"Chart", "ClearLabel"},
        {"DayReportClient", "DisConnect"},
        {"DayReportGrid", "DisConnect"},
        {"DemandMaster", "DisConnect"},
        {"DemandMaster", "LockMaster"},
        {"DemandMaster", "UnLockMaster"},
        {"DemandMaster", "LoadMaster"},
        {"DemandMaster", "SaveMaster"},
        {"DemandMaster", "GetAlarmCount"},
        {"DemandMaster", "GetPastCacheCount"},
        {"DemandMaster", "GetLastError"},
        {"Demand", "GetLastError"},
        {"DirectDAO", "MoveFirst"},
        {"DirectDAO", "GetLastError"},
        {"RemoteDAO", "DisConnect"},
        {"ScheduleMaster", "DisConnect"},
        {"ScheduleMaster", "GetGroupCount"},
        {"GridControl", "GetSelectedRow"},
        {"PlotGraph", "GetGroupCount"},
        {"TrendGraph", "ClearAll"},
        {"HistoricalDataGraph", "StopRealTime"},
        {"SideMenu", "ClearMenu"},
        {"ViewControl", "CloseForm"},
        {"ViewControl", "GetWindowState"},
        {"ComboBox", "Clear"},
        {"Group", "RefreshTabOrder"},
        {"Form", "GetFormWidth"},
        {"RemoteAlarmGrid", "AckAll"},
    };
    for (const auto& expected : withoutArguments) {
        ASSERT_TRUE(byId.count(expected.classId)) << expected.classId;
        bool found = false;
        for (const MethodRow& m : byId[expected.classId]->methods)
            found = found || (m.name == expected.method && m.minArguments == 0);
        EXPECT_TRUE(found) << expected.classId << "." << expected.method;
    }
}

// A class with methods of its own lists them with the fewest arguments its dispatch takes, so
// the runs above call them instead of only the common methods.
TEST(ClassConformanceTables, ClassesListTheirOwnMethodsWithTheirArgumentCounts) {
    std::map<std::string, const ClassRow*> byId;
    for (const ClassRow& c : Classes()) byId[c.id] = &c;
    const struct {
        const char* classId;
        const char* method;
        int minArguments;
    } own[] = {
        {"DirectDAO", "ConnectTable", 2},
        {"DirectDAO", "FindFirst", 2},
        {"RemoteDAO", "GetRowCount", 1},
        {"RemoteDAO", "SetLastError", 1},
        {"ScheduleMaster", "SetTaskProperty", 5},
        {"ScheduleMaster", "Connect", 1},
        {"GridControl", "SetGridLine", 8},
        {"GridControl", "GetData", 3},
        {"PlotGraph", "AddPen", 9},
        {"PlotGraph", "GetXRange", 2},
        {"TrendGraph", "GetProbeTime", 1},
        {"HistoricalDataGraph", "InsertPen", 11},
        {"HistoricalDataGraph", "SetTimeSpan", 4},
        {"SideMenu", "GetMenuProperty", 4},
        {"ComboBox", "SelectText", 1},
        {"ComboBox", "AddText", 1},
        {"ComboBox", "SetSel", 2},
        {"ViewControl", "GetDialogSize", 2},
        {"Group", "MoveTabStop", 1},
        {"Form", "GetViewRect", 4},
        {"Math", "Pow", 2},
        {"Math", "Abs", 1},
        {"RemoteAlarmGrid", "SubscribeHistorical", 4},
        {"TimeGridSeries", "SetCellType", 2},
    };
    for (const auto& expected : own) {
        ASSERT_TRUE(byId.count(expected.classId)) << expected.classId;
        const MethodRow* found = nullptr;
        for (const MethodRow& m : byId[expected.classId]->methods)
            if (m.name == expected.method) found = &m;
        ASSERT_NE(found, nullptr) << expected.classId << "." << expected.method;
        EXPECT_EQ(found->minArguments, expected.minArguments) << expected.classId << "." << expected.method;
    }
}

// What the class reads back for each attribute text is the text itself or the rule of the
// property for that text; the runs above check the program against the same readings.
TEST(ClassConformanceTables, EachPropertyReadsBackItsTextOrTheRuleOfItsProperty) {
    // Set in table order, as a project file sets them: the later CenterX and CenterY ("7") move
    // the 7-wide object to 7 - 7 / 2 and every point with it.
    const struct {
        const char* property;
        const char* attribute;
        const char* readBack;
    } rules[] = {
        {"Left", "7", "4"},
        {"Top", "7", "4"},
        {"X1", "7", "4"},
        {"Y1", "7", "4"},
        {"X2", "7", "4"},
        {"Y2", "7", "4"},
        {"RotateX", "7", "4"},
        {"RotateY", "7", "4"},
        // An image's angle is in whole degrees.
        {"Angle", "7.5", "7"},
        // A slider's Value, set after it, is taken as released.
        {"FinalValue", "2.25", "7.5"},
        // The selection is limited to the rows (the one row of the TextList set before it); a
        // text is the number 0.
        {"SelectedIndex", "7", "0"},
        {"SelectedIndex", "conformance text", "0"},
    };
    int checked = 0;
    for (const ClassRow& c : Classes()) {
        for (const PropertyRow& p : c.properties) {
            ++checked;
            if (p.readBack == p.attribute) continue;
            bool ruled = false;
            for (const auto& rule : rules)
                ruled =
                    ruled || (p.name == rule.property && p.attribute == rule.attribute && p.readBack == rule.readBack);
            EXPECT_TRUE(ruled) << c.id << "." << p.name << "=\"" << p.attribute << "\" reads back \"" << p.readBack
                               << "\"";
        }
    }
    EXPECT_GT(checked, 2000);
}

// Every kind a custom property definition may name, tags aside, is written by the first run:
// those no class table has (time zone, blink colour, menu configuration, file lists) too.
TEST(ClassConformanceTables, EveryCustomPropertyKindReadsBackItsText) {
    std::map<std::string, const CustomKind*> byType;
    for (const CustomKind& kind : ToolTables().customKinds) byType[kind.type] = &kind;
    for (const char* type : {"timezone", "blinkcolor", "menuconf", "filepaths", "colorpalette", "font", "color"}) {
        ASSERT_TRUE(byType.count(type)) << type;
        EXPECT_EQ(byType[type]->readBack, byType[type]->attribute) << type;
    }
}

}  // namespace
}  // namespace systemtest
