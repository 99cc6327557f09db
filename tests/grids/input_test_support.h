// The fixture of the grid input tests: a grid control attached to a view with a real window
// and in-place edit, a script engine that records the grid's events, and the geometry a paint
// of the grid at (0, 0, 400, 200) leaves (header row 20 px, header column 80 px). Not a test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/edit_container.h"
#include "controls/in_place_edit.h"
#include "core/script_engine_link.h"
#include "core/value.h"
#include "grids/cell_store.h"
#include "grids/celltypes/cell_type.h"
#include "grids/grid_control.h"
#include "grids/grid_ranges.h"
#include "objects/view_connection_point.h"
#include "platform/window.h"
#include "platform/window_test_input.h"

namespace input_test {

inline std::string Utf8(std::u16string_view text) { return platform::String(text).ToUtf8(); }

// Records "Event(arg,...)" for the script events of the object named "Grid".
class RecordingEngine final : public CNScript {
public:
    void AddObject(CNObject*) override {}
    void RemoveObject(CNObject*) override {}
    void CallEvent(CNObject* object, std::u16string_view eventName, CNValue::ArgumentList& arguments) override {
        // Only the grid's: the drop-down list is an object of its own in the same view.
        if (!object || object->GetName().ToUtf8() != "Grid") return;
        const std::string name = Utf8(eventName);
        if (name.rfind("OnGrid", 0) != 0 && name != "OnSelectChanged" && name != "OnCursorChanged" &&
            name != "OnEditChanged" && name != "OnAfterFilter" && name != "OnKeyDown") {
            return;
        }
        std::string call = name + "(";
        for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) {
            if (it != arguments.rbegin()) call += ",";
            call += (*it)->GetText().ToUtf8();
        }
        calls.push_back(call + ")");
    }
    bool CallEventWithResult(CNObject*, std::u16string_view, CNValue::ArgumentList&, CNValue&) override {
        return false;
    }
    bool HasEventHandler(CNObject*, std::u16string_view) override { return true; }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
};

class View : public CNPViewConnectionPoint {
public:
    bool GetViewMode() override { return false; }
    bool IsDesignMode() override { return false; }
    void MarkDirty(int32_t) override {}
    CNPInPlaceEdit* GetInPlaceEdit() override { return &edit; }
    CNBindScriptParser* CreateBindParser(std::u16string_view, bool) override { return nullptr; }
    CNScript* GetScript() override { return &engine; }
    int32_t GetLoginState() override { return 0; }
    bool SendInfoMessage(std::u16string_view, int32_t) override { return true; }
    CNPObject* GetRoot() override { return nullptr; }
    util::NumberFormatOps::NUMBERFORMATTABLE* GetNumberFormats() override { return nullptr; }
    util::DateTimeTableOps::DATETIMEFORMATTABLE* GetDateTimeFormats() override { return nullptr; }
    platform::String TranslateText(std::u16string_view key, std::u16string_view) override { return key; }
    void BeginAnimation(int32_t) override {}
    void EndAnimation(int32_t) override {}
    bool CallDialogMethod(std::u16string_view, CNValue::ArgumentList&, CNValue&, std::u16string_view) override {
        return false;
    }
    platform::String GetName() override { return platform::String(u"MainView"); }
    platform::Window* GetFrameWnd() override { return window.IsWindow() ? &window : nullptr; }
    void ShowToolTip(std::u16string_view, CNPObject*) override {}
    bool IsKeyDown(int32_t key) override { return (key == 0x10 && shift) || (key == 0x11 && ctrl); }
    void SetSkipKeyDown(bool) override {}
    void PassKeyToForm(uint32_t) override {}

    platform::Window window;
    CNPInPlaceEdit edit;
    RecordingEngine engine;
    bool shift = false;
    bool ctrl = false;
};

// A cell type that records the calls the grid routes to it and can report them handled.
class ProbeType : public CNPGridObject::CCellType {
public:
    std::unique_ptr<CCellType> Clone(CNPGridObject*) const override { return std::make_unique<ProbeType>(*this); }
    int32_t GetKind() const override { return kind; }
    bool CanTypeInto() const override { return typeInto; }
    void OnLButtonDown(EventArgs& args) override { Note("down", args); }
    void OnLButtonUp(EventArgs& args) override { Note("up", args); }
    void OnLButtonDblClk(EventArgs& args) override { Note("dbl", args); }
    void OnRButtonDown(EventArgs& args) override { Note("rdown", args); }
    void OnKeyDown(EventArgs& args) override { Note("key " + std::to_string(args.code), args); }
    void OnKeyUp(EventArgs& args) override { Note("keyup " + std::to_string(args.code), args); }
    void OnChar(EventArgs& args) override { Note("char " + std::to_string(args.code), args); }
    int32_t GetProperty(CNPGridObject* grid, CNPGridObject::CCell* cell, std::u16string_view name,
                        CNValue& value) const override {
        if (name == u"ActionType" && !actionType.empty()) {
            value.SetString(platform::String::FromUtf8(actionType));
            return 1;
        }
        return CCellType::GetProperty(grid, cell, name, value);
    }
    // Stores the typed text as the edit kinds do: only a change is stored and reported.
    void OnEditCommit(CNPGridObject* grid, int32_t col, int32_t row, platform::String& text) override {
        grid->ChangeCellData(col, row, text.view());
    }

    void Note(const std::string& what, EventArgs& args) {
        (*log).push_back(what + " " + std::to_string(args.col) + "," + std::to_string(args.row));
        args.handled = true;
    }
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    int32_t kind = KIND_LABEL;
    bool typeInto = false;
    std::string actionType;
};

class GridInputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_session = new platform::WidgetSession; }
    static void TearDownTestSuite() {
        platform::test::ProcessEvents();
        delete s_session;
        s_session = nullptr;
    }
    static inline platform::WidgetSession* s_session = nullptr;

    void SetUp() override {
        ASSERT_TRUE(view.window.Create(nullptr, platform::Rect{0, 0, 400, 200}, platform::ws::kVisible));
        grid = new CNPGridControl;
        grid->SetName(u"Grid");
        grid->AttachToView(&view.window, &view, false);
        grid->Initialize(false);
        Shape(6, 20);
    }
    void TearDown() override {
        grid->Terminate(false);
        grid->Release();
    }

    // Data columns and rows, then the geometry of a paint at (0, 0, 400, 200), zoom 1.
    void Shape(int32_t cols, int32_t rows) {
        grid->SetColCount(cols);
        grid->SetRowCount(rows);
        Layout();
    }
    void Layout(int32_t topRow = 0, int32_t leftCol = 0) {
        grid->LayoutScrollBars(platform::Rect{0, 0, 400, 200}, 1.0, 1.0);
        CNPGridObject::PAINTSTATE& paint = grid->GetPaintState();
        paint.zoomX = paint.zoomY = 1.0;
        paint.topRow = topRow;
        paint.leftCol = leftCol;
        paint.headerWidth = 80.0;
        paint.headerHeight = 20.0;
        paint.fullCols = 4;  // 80 + 4 x 80 = 400
        paint.fullRows = 9;  // 20 + 9 x 20 = 200
    }
    // The centre of a display cell at the default sizes, with no scrolling.
    static platform::Point At(int32_t col, int32_t row) { return {80 + col * 80 + 40, 20 + row * 20 + 10}; }

    void Click(platform::Point p, uint32_t flags = 0) {
        grid->OnLButtonDown(flags | platform::mk::kLButton, p.x, p.y);
        grid->OnLButtonUp(flags, p.x, p.y);
    }
    ProbeType& Probe(int32_t col, int32_t row) {
        auto type = std::make_unique<ProbeType>();
        ProbeType& ref = *type;
        grid->GetOrCreateCell(col, row)->SetCellType(std::move(type));
        return ref;
    }
    std::string Range() const {
        const CNPGridObject::CRange* r = grid->GetSelection().ranges->First();
        if (!r) return "-";
        return std::to_string(r->MinCol()) + "," + std::to_string(r->MinRow()) + "-" + std::to_string(r->MaxCol()) +
               "," + std::to_string(r->MaxRow());
    }
    std::string Cursor() const {
        return std::to_string(grid->GetCursorCol()) + "," + std::to_string(grid->GetCursorRow());
    }
    void SetProp(std::u16string_view name, std::u16string_view text) {
        CNValue value;
        value.SetString(text);
        ASSERT_TRUE(grid->SetPropertyByName(name, value)) << Utf8(name);
    }

    View view;
    CNPGridControl* grid = nullptr;
};

}  // namespace input_test
