// Frame window test helpers: a view that writes every call it gets into a shared log, a root
// that logs the keys it sees first, an owner interface that makes such views for framesets,
// and a widget session held per test suite.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device_context.h"
#include "platform/window.h"
#include "project/frame_view.h"
#include "project/frameset_wnd.h"
#include "project/root_client.h"

namespace frames_test {

using Log = std::vector<std::string>;

class LoggingRoot : public CNPRootClient {
public:
    explicit LoggingRoot(Log* log) : m_log(log) {}
    void RedrawAllViews() override {}
    platform::Point GetPointerPosition() override { return {}; }
    void OnKeyDown(uint32_t key, uint32_t, uint32_t) override { m_log->push_back("root down " + std::to_string(key)); }
    void OnKeyUp(uint32_t key, uint32_t, uint32_t) override { m_log->push_back("root up " + std::to_string(key)); }
    void OnChar(uint32_t c, uint32_t, uint32_t) override { m_log->push_back("root char " + std::to_string(c)); }

private:
    Log* m_log;
};

class RecordingView : public project::FrameView {
public:
    RecordingView(Log* log, std::string name, CNPObject* root = nullptr)
        : m_log(log), m_name(std::move(name)), m_root(root) {}

    bool AttachFrame(platform::Window* owner, CNPFramesetWnd* frameset, CNPFrameWnd* frame) override {
        attachedOwner = owner;
        attachedFrameset = frameset;
        attachedFrame = frame;
        return true;
    }
    void SetFrameWindowConnectionPoint(project::FrameWindowConnectionPoint* c) override { connection = c; }
    CNPObject* GetRoot() override { return m_root; }
    void OnFrameSize(const platform::Rect& r) override { frameSize = r; }
    void PaintForm(platform::DeviceContext& dc, uint32_t base) override {
        ++paints;
        paintBase = base;
        dc.FillRect(platform::Rect{0, 0, 4000, 4000}, fill);
    }
    void OnChildNotifyH(int32_t code, int32_t pos) override { Add("hscroll", code, pos); }
    void OnChildNotifyV(int32_t code, int32_t pos) override { Add("vscroll", code, pos); }
    void OnKeyDown(uint32_t key, uint32_t, uint32_t) override { Add("view down", key); }
    void OnKeyUp(uint32_t key, uint32_t, uint32_t) override { Add("view up", key); }
    void OnChar(uint32_t c, uint32_t, uint32_t) override { Add("view char", c); }
    void OnLButtonDown(uint32_t f, int32_t x, int32_t y) override { Add("ldown", f, x, y); }
    void OnLButtonUp(uint32_t f, int32_t x, int32_t y) override { Add("lup", f, x, y); }
    void OnLButtonDblClk(uint32_t f, int32_t x, int32_t y) override { Add("ldbl", f, x, y); }
    void OnRButtonDown(uint32_t f, int32_t x, int32_t y) override { Add("rdown", f, x, y); }
    void OnRButtonUp(uint32_t f, int32_t x, int32_t y) override { Add("rup", f, x, y); }
    void OnRButtonDblClk(uint32_t f, int32_t x, int32_t y) override { Add("rdbl", f, x, y); }
    void OnMButtonDown(uint32_t f, int32_t x, int32_t y) override { Add("mdown", f, x, y); }
    void OnMButtonUp(uint32_t f, int32_t x, int32_t y) override { Add("mup", f, x, y); }
    void OnMButtonDblClk(uint32_t f, int32_t x, int32_t y) override { Add("mdbl", f, x, y); }
    void OnMouseMove(uint32_t f, int32_t x, int32_t y) override { Add("move", f, x, y); }
    void OnMouseLeave() override { Add("leave"); }
    void OnMouseWheel(uint32_t f, int16_t d, int32_t x, int32_t y) override { Add("wheel", f, d, x, y); }
    void Activate() override { Add("activate"); }
    bool KeepsFormFocus() override { return keepsFocus; }
    void KillFormFocus() override { Add("killfocus"); }
    bool OnSetCursor() override { return true; }
    void OnMenuCommand(uint32_t id) override { Add("menu", id); }
    void OnUpdateMenuCommand(uint32_t id, project::CommandUpdate&) override { Add("updatemenu", id); }
    void OnThemeCommand(uint32_t id) override { Add("theme", id); }
    void OnUpdateThemeCommand(uint32_t id, project::CommandUpdate&) override { Add("updatetheme", id); }
    intptr_t OnProjectTick(uintptr_t code, intptr_t p) override {
        Add("tick", static_cast<long long>(code), static_cast<long long>(p));
        return 7;
    }
    project::FrameView* FindChildView(std::u16string_view name) override {
        return name == childName && child != nullptr ? child : nullptr;
    }
    void ReleaseChildViews() override { Add("releasechildren"); }
    void ResetState() override { Add("reset"); }
    void Refresh() override { Add("refresh"); }
    void SetCurrentForm(CNPForm* form) override { Add(form == nullptr ? "form null" : "form set"); }
    void SetDefaultView(project::FrameView* view) override { defaultView = view; }
    void SetName(std::u16string_view name) override { viewName = std::u16string(name); }
    void SetScrollBarsAndAlignment(int32_t sx, int32_t sy, int32_t ax, int32_t ay) override {
        scrollBarX = sx;
        scrollBarY = sy;
        alignmentX = ax;
        alignmentY = ay;
    }
    void Close() override { Add("close"); }

    template <typename... T>
    void Add(const char* what, T... values) {
        std::string line = m_name + " " + what;
        ((line += " " + std::to_string(values)), ...);
        m_log->push_back(line);
    }

    platform::Window* attachedOwner = nullptr;
    CNPFramesetWnd* attachedFrameset = nullptr;
    CNPFrameWnd* attachedFrame = nullptr;
    project::FrameWindowConnectionPoint* connection = nullptr;
    platform::Rect frameSize;
    int paints = 0;
    uint32_t paintBase = platform::kNoColor;
    uint32_t fill = 0x00336699;
    bool keepsFocus = false;
    std::u16string childName;
    project::FrameView* child = nullptr;
    project::FrameView* defaultView = nullptr;
    std::u16string viewName;
    int32_t scrollBarX = -1, scrollBarY = -1, alignmentX = -1, alignmentY = -1;

private:
    Log* m_log;
    std::string m_name;
    CNPObject* m_root;
};

// Makes a RecordingView ("v1", "v2", ... in order) for every leaf frame a frameset asks for.
class RecordingOwner : public CNPFramesetWnd::ConnectionPoint {
public:
    explicit RecordingOwner(Log* log) : m_log(log) {}
    std::unique_ptr<project::FrameView> CreateView(CNPFramesetWnd& frameset) override {
        auto view = std::make_unique<RecordingView>(m_log, "v" + std::to_string(views.size() + 1));
        views.push_back(view.get());
        askedBy.push_back(&frameset);
        return view;
    }

    std::vector<RecordingView*> views;
    std::vector<CNPFramesetWnd*> askedBy;

private:
    Log* m_log;
};

// One widget application object for the tests of a suite.
class WidgetSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_session = new platform::WidgetSession(); }
    static void TearDownTestSuite() {
        delete s_session;
        s_session = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(platform::WidgetSession::IsActive()); }

    static inline platform::WidgetSession* s_session = nullptr;
};

}  // namespace frames_test
