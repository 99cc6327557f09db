// The debugger window's behaviour against a real engine and a recording window: the tree of
// scripted objects, showing an object, breakpoints from the caret's line, a stop and the step
// commands answered from inside it, property edits reaching the object, closing while stopped,
// a stop ended for a closing project, and the watched names kept in the settings.
#include "browser/debugger/debugger_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "browser/debugger/debugger_opener.h"
#include "browser/debugger/debugger_settings.h"
#include "core/object.h"
#include "script/script_engine.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using platform::DebuggerGrid;
using platform::String;

// A scripted object with two properties by index and a method "Mark" that logs its argument.
class Probe final : public CNObject {
public:
    Probe(CNScript* const* engine, std::u16string_view name, std::vector<std::string>* log)
        : m_engine(engine), m_log(log) {
        SetName(name);
    }
    void Destroy() override { delete this; }
    CNScript* GetScript() override { return *m_engine; }
    int32_t GetPropertyCount() override { return 2; }
    const char16_t* GetPropertyName(int32_t i) override { return i == 0 ? u"Level" : i == 1 ? u"Text" : nullptr; }
    bool GetProperty(std::u16string_view name, CNValue& value) override {
        const auto it = m_properties.find(String(name));
        if (it == m_properties.end()) return false;
        value = it->second;
        return true;
    }
    bool SetProperty(std::u16string_view name, const CNValue& value) override {
        if (name != u"Level" && name != u"Text") return false;
        m_properties[String(name)] = value;
        return true;
    }
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override {
        if (method != u"Mark" || arguments.empty()) return false;
        m_log->push_back(arguments.back()->GetText(0).ToUtf8());
        arguments.pop_back();
        result.SetBool(true);
        return true;
    }

private:
    CNScript* const* m_engine;
    std::vector<std::string>* m_log;
    std::map<String, CNValue> m_properties{{String(u"Level"), CNValue(7.0)}, {String(u"Text"), CNValue(u"pump")}};
};

// What the dialog showed, and a hook that acts when it shows a stop.
class RecordingForm final : public platform::DebuggerForm {
public:
    struct Item {
        uint64_t parent;
        std::string text;
    };
    void SetTitle(const String& t) override { title = t.ToUtf8(); }
    String GetTitle() const override { return String::FromUtf8(title); }
    void ShowAndRaise() override {
        visible = true;
        if (onShow) onShow();
    }
    void Hide() override { visible = false; }
    bool IsVisible() const override { return visible; }
    platform::DebuggerLayout GetLayout() const override { return layout; }
    void EnableCommand(int32_t, bool) override {}
    void AddTreeItem(uint64_t key, uint64_t parent, const String& text, platform::DebuggerTreeIcon) override {
        items[key] = {parent, text.ToUtf8()};
    }
    void RemoveTreeItem(uint64_t key) override { items.erase(key); }
    void SelectTreeItem(uint64_t key) override { selected = key; }
    void EnsureGridRows(DebuggerGrid, int32_t) override {}
    void SetGridCell(DebuggerGrid grid, int32_t row, int32_t column, const String& text, bool editable,
                     uint32_t colour) override {
        cells[{grid, row, column}] = {text.ToUtf8(), editable, colour};
    }
    void SetSource(const String& text, const std::vector<platform::ScriptStyleSpan>&) override {
        source = text.ToUtf8();
    }
    int32_t GetCaretLine() const override { return caretLine; }
    void ShowSourceLine(int32_t line) override { caretLine = line; }
    void SetGutterMarks(const std::vector<int32_t>& lines, int32_t stop) override {
        breakpoints = std::set<int32_t>(lines.begin(), lines.end());
        stopLine = stop;
    }

    struct Cell {
        std::string text;
        bool editable = false;
        uint32_t colour = 0;
    };
    Cell& At(DebuggerGrid grid, int32_t row, int32_t column) { return cells[{grid, row, column}]; }
    std::string Text(DebuggerGrid grid, int32_t row, int32_t column) { return At(grid, row, column).text; }

    std::string title, source;
    bool visible = false;
    platform::DebuggerLayout layout;
    std::map<uint64_t, Item> items;
    uint64_t selected = 0;
    std::map<std::tuple<DebuggerGrid, int32_t, int32_t>, Cell> cells;
    int32_t caretLine = 0;
    std::set<int32_t> breakpoints;
    int32_t stopLine = -1;
    std::function<void()> onShow;
};

class DebuggerDialogTest : public ::testing::Test {
protected:
    DebuggerDialogTest() {
        impl = CreateScriptEngine();
        engine = impl;
        root = new Probe(&engine, u"Top", &log);
        pump = new Probe(&engine, u"Pump", &log);
        pump->SetEventScript(
            u"[BREAKPOINTS:4]event OnRun() {\n"
            u"  var a = 1;\n"
            u"  Mark(\"one\");\n"
            u"  Mark(\"two\");\n"
            u"  Mark(\"three\");\n"
            u"  // no statement here\n"
            u"}");
        root->AddChild(pump);
        impl->Initialize(root, 0);
    }
    ~DebuggerDialogTest() override {
        dialog.reset();
        engine = nullptr;
        impl->Terminate();
        root->Release();
    }

    // Opens the dialog through the engine with a recording window.
    RecordingForm& Open(browser::DebuggerSettings settings = {}) {
        dialog = CDebuggerDialog::Create(*impl, settings,
                                         [this](platform::DebuggerFormListener&, const platform::DebuggerLayout&) {
                                             auto made = std::make_unique<RecordingForm>();
                                             form = made.get();
                                             return made;
                                         });
        impl->GetDebugger()->SetDebugger(dialog.get());
        return *form;
    }
    void Run() {
        CNValue::ArgumentList none;
        impl->TryCallEvent(pump, u"OnRun", none);
    }

    testsupport::TempDir config{"debugger_config"};
    testsupport::ScopedEnv configEnv{"XDG_CONFIG_HOME", config.path().c_str()};
    CNScriptImpl* impl = nullptr;
    CNScript* engine = nullptr;
    std::vector<std::string> log;
    Probe* root = nullptr;
    Probe* pump = nullptr;
    std::shared_ptr<CDebuggerDialog> dialog;
    RecordingForm* form = nullptr;
};

TEST_F(DebuggerDialogTest, ShowsTheTreeAndASelectedObjectsPropertiesScriptAndBreakpoints) {
    RecordingForm& f = Open();
    EXPECT_EQ("Script Debugger - run", f.title);
    const uint64_t rootKey = browser::DebuggerObjectTree::KeyOf(root);
    const uint64_t pumpKey = browser::DebuggerObjectTree::KeyOf(pump);
    ASSERT_EQ(2u, f.items.size());
    EXPECT_EQ("root", f.items[rootKey].text);
    EXPECT_EQ(rootKey, f.items[pumpKey].parent);
    EXPECT_EQ("Pump", f.items[pumpKey].text);

    dialog->OnDebuggerTreeSelection(pumpKey);
    EXPECT_EQ("Level", f.Text(DebuggerGrid::Properties, 0, 0));
    EXPECT_EQ("7", f.Text(DebuggerGrid::Properties, 0, 1));
    EXPECT_EQ("pump", f.Text(DebuggerGrid::Properties, 1, 1));
    EXPECT_EQ(0u, f.source.find("event OnRun() {\n"));  // the saved list is not shown
    EXPECT_EQ((std::set<int32_t>{3}), f.breakpoints);
    EXPECT_EQ(-1, f.stopLine);

    // The caret's line toggles; a line without a statement of its own does not.
    f.caretLine = 2;
    dialog->OnDebuggerCommand(platform::kDebuggerIdBreakpoint);
    EXPECT_EQ((std::set<int32_t>{2, 3}), f.breakpoints);
    f.caretLine = 3;
    dialog->OnDebuggerCommand(platform::kDebuggerIdBreakpoint);
    EXPECT_EQ((std::set<int32_t>{2}), f.breakpoints);
    f.caretLine = 5;
    dialog->OnDebuggerCommand(platform::kDebuggerIdBreakpoint);
    EXPECT_EQ((std::set<int32_t>{2}), f.breakpoints);
}

TEST_F(DebuggerDialogTest, AStopShowsItsLineAndTheStepCommandsGoOnFromIt) {
    RecordingForm& f = Open();
    std::vector<std::string> seen;
    std::vector<int32_t> commands{platform::kDebuggerIdSingleStep, platform::kDebuggerIdRun};
    f.onShow = [&] {
        if (commands.empty()) return;
        seen.push_back(f.title + "@" + std::to_string(f.stopLine) + " caret " + std::to_string(f.caretLine) + " log " +
                       std::to_string(log.size()));
        const int32_t next = commands.front();
        commands.erase(commands.begin());
        dialog->OnDebuggerCommand(next);
    };
    Run();
    // Stopped at the saved breakpoint (line 3, after "one"), stepped over it, stopped on line 4,
    // ran on.
    EXPECT_EQ((std::vector<std::string>{"Script Debugger - break@3 caret 3 log 1",
                                        "Script Debugger - break@4 caret 4 log 2"}),
              seen);
    EXPECT_EQ((std::vector<std::string>{"one", "two", "three"}), log);
    EXPECT_EQ("Script Debugger - run", f.title);
    EXPECT_EQ(-1, f.stopLine);
}

TEST_F(DebuggerDialogTest, APropertyEditedInTheGridChangesTheObject) {
    RecordingForm& f = Open();
    dialog->OnDebuggerTreeSelection(browser::DebuggerObjectTree::KeyOf(pump));
    dialog->OnDebuggerCellEdited(DebuggerGrid::Properties, 1, String(u"tank"));
    CNValue text;
    ASSERT_TRUE(pump->GetProperty(u"Text", text));
    EXPECT_EQ(u"tank", text.GetText(0));
    EXPECT_EQ("tank", f.Text(DebuggerGrid::Properties, 1, 1));
    EXPECT_TRUE(f.At(DebuggerGrid::Properties, 1, 1).editable);
    EXPECT_FALSE(f.At(DebuggerGrid::Properties, 1, 0).editable);
}

TEST_F(DebuggerDialogTest, ClosingWhileStoppedLetsTheScriptRunOnAndDetaches) {
    RecordingForm& f = Open();
    f.onShow = [&] { dialog->OnDebuggerCloseRequest(); };
    Run();
    EXPECT_EQ((std::vector<std::string>{"one", "two", "three"}), log);
    EXPECT_FALSE(f.visible);
    EXPECT_FALSE(impl->GetDebugger()->IsAttached());
    // Detached: the breakpoint opens nothing (no opener) and does not stop.
    log.clear();
    Run();
    EXPECT_EQ(3u, log.size());
}

TEST_F(DebuggerDialogTest, AClosingProjectEndsTheStopAndTheScriptRunsNoFurther) {
    RecordingForm& f = Open();
    f.onShow = [&] {
        EXPECT_TRUE(impl->GetDebugger()->AbortBreak());
        dialog->EndStop();
        dialog->OnDebuggerCommand(platform::kDebuggerIdRun);  // a click after it changes nothing
    };
    Run();
    EXPECT_EQ((std::vector<std::string>{"one"}), log);
    EXPECT_EQ(-1, f.stopLine);
    EXPECT_FALSE(impl->GetDebugger()->IsInBreak());
}

TEST_F(DebuggerDialogTest, OfflineAndCloseSwitchesDebuggingOffAndStepsDoNothingThen) {
    RecordingForm& f = Open();
    f.onShow = [&] {
        dialog->OnDebuggerCommand(platform::kDebuggerIdOfflineAndClose);
        dialog->OnDebuggerCommand(platform::kDebuggerIdSingleStep);  // no effect while off
    };
    Run();
    EXPECT_FALSE(impl->IsEnabled());
    EXPECT_EQ(3u, log.size());
}

TEST_F(DebuggerDialogTest, WatchedNamesResolveAtTheStopAndReturnWithTheSettings) {
    browser::DebuggerSettings settings;
    settings.watches = browser::ParseWatchNames(u"a  nothing");
    RecordingForm& f = Open(settings);
    EXPECT_EQ("a", f.Text(DebuggerGrid::Watches, 0, 0));
    EXPECT_EQ("Not found", f.Text(DebuggerGrid::Watches, 0, 1));
    EXPECT_EQ("", f.Text(DebuggerGrid::Watches, 1, 0));
    EXPECT_EQ("nothing", f.Text(DebuggerGrid::Watches, 2, 0));
    std::vector<std::string> values;
    f.onShow = [&] {
        values.push_back(f.Text(DebuggerGrid::Watches, 0, 1) + "/" + f.Text(DebuggerGrid::Watches, 2, 1));
        dialog->OnDebuggerCellEdited(DebuggerGrid::Watches, 1, String(u"a"));
        values.push_back(f.Text(DebuggerGrid::Watches, 1, 1));
        dialog->OnDebuggerCloseRequest();
    };
    Run();
    EXPECT_EQ((std::vector<std::string>{"1/Not found", "1"}), values);
    EXPECT_EQ(0x0000FFu, f.At(DebuggerGrid::Watches, 0, 1).colour);  // new since the last stop
    // Closing wrote the names back, the edited row included.
    EXPECT_EQ(u"a a nothing", browser::JoinWatchNames(browser::LoadDebuggerSettings().watches).view());
}

TEST(DebuggerSettings, WatchNamesSplitAtSingleSpacesAndJoinWithoutEmptyRows) {
    struct Case {
        std::u16string stored;
        std::vector<int> rows;
        std::u16string joined;
    };
    const std::vector<Case> cases = {
        {u"", {}, u""},
        {u"a b", {0, 1}, u"a b"},
        {u"a  b", {0, 2}, u"a b"},
        {u" a", {1}, u"a"},
    };
    for (const Case& c : cases) {
        const browser::WatchNames names = browser::ParseWatchNames(String(c.stored));
        std::vector<int> rows;
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i]) rows.push_back(static_cast<int>(i));
        EXPECT_EQ(c.rows, rows) << platform::Utf16ToUtf8(c.stored);
        EXPECT_EQ(c.joined, browser::JoinWatchNames(names).view());
    }
    // More names than rows: only the rows' worth is kept.
    std::u16string many;
    for (int i = 0; i < 30; ++i) many += u"n ";
    const browser::WatchNames names = browser::ParseWatchNames(String(many));
    EXPECT_TRUE(names.back().has_value());
}

TEST(DebuggerSettings, ValuesRoundTripThroughTheStoreAndDefaultWhenMissing) {
    testsupport::TempDir config{"debugger_settings"};
    testsupport::ScopedEnv env{"XDG_CONFIG_HOME", config.path().c_str()};
    const browser::DebuggerSettings defaults = browser::LoadDebuggerSettings();
    EXPECT_EQ(platform::DebuggerLayout{}, defaults.layout);
    EXPECT_EQ(400, defaults.traceBar);
    browser::DebuggerSettings changed;
    changed.layout = {900, 700, 320, 190, 420, 90, 100};
    changed.traceBar = 333;
    changed.watches[3] = String(u"x");
    browser::SaveDebuggerSettings(changed);
    const browser::DebuggerSettings back = browser::LoadDebuggerSettings();
    EXPECT_EQ(changed.layout, back.layout);
    EXPECT_EQ(333, back.traceBar);
    EXPECT_EQ(u"x", browser::JoinWatchNames(back.watches).view());
}

}  // namespace
