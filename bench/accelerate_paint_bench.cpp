// Painting a busy form: 1,000 labels on one form, one of which changes its text per tick, drawn
// through the browser's view into its frame window's picture. One row paints in "ACCELERATE"
// mode (only the changed label is drawn again and copied), the other redraws the whole form at
// every tick as "NORMAL" does. Not measured: putting the picture on a screen (offscreen Qt).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "base/startup_sequence.h"
#include "browser/startup/startup_steps.h"
#include "browser/views/project_base.h"
#include "browser/views/view_browser.h"
#include "builtins/startup_steps.h"
#include "controls/label.h"
#include "controls/startup_steps.h"
#include "core/object_class_registrations.h"
#include "objects/startup_steps.h"
#include "platform/device_context.h"
#include "platform/window.h"
#include "platform/window_test_input.h"
#include "project/form.h"
#include "project/frame_wnd.h"
#include "project/root_client.h"
#include "project/startup_steps.h"
#include "util/startup_steps.h"

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr int kCellWidth = 30;
constexpr int kCellHeight = 20;
constexpr int kWidth = kColumns * kCellWidth;
constexpr int kHeight = kRows * kCellHeight;
static_assert(kColumns * kRows == 1000);

void StartOnce() {
    static base::StartupSequence sequence;
    if (sequence.HasRun()) return;
    util::AddStartupSteps(sequence);
    core::AddStartupSteps(sequence);
    objects::AddStartupSteps(sequence);
    project::AddStartupSteps(sequence);
    builtins::AddStartupSteps(sequence);
    browser::AddStartupSteps(sequence);
    controls::AddStartupSteps(sequence);
    sequence.Run();
}

class BenchProject : public browser::ProjectBase {
public:
    BenchProject() : root(new CNPRootClient()) {}
    ~BenchProject() override { root->Release(); }
    CNPRootClient* GetRoot() override { return root; }
    bool IsDesignMode() override { return false; }
    CNPRootClient* root;
};

void PaintTicks(benchmark::State& state, int32_t drawMode) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    StartOnce();
    platform::WidgetSession session;
    BenchProject project;
    CNPViewBrowser view;
    view.SetProject(&project);
    CNPFrameWnd frame;
    frame.Create(nullptr, platform::Rect{0, 0, kWidth, kHeight}, platform::ws::kVisible);
    frame.AttachView(&view, &frame, nullptr);
    auto* form = new CNPForm();
    form->SetName(u"Busy");
    form->SetRect({0, 0, kWidth, kHeight});
    form->GetSettings().drawMode = drawMode;
    project.root->AddChild(form);
    std::vector<CNPLabel*> labels;
    for (int i = 0; i < kColumns * kRows; ++i) {
        auto* label = new CNPLabel();
        const int x = (i % kColumns) * kCellWidth;
        const int y = (i / kColumns) * kCellHeight;
        label->SetRect({x, y, x + kCellWidth - 2, y + kCellHeight - 2});
        label->SetPropertyByName(u"Text", CNValue(platform::String(std::to_string(i).c_str())));
        form->AddChild(label);
        labels.push_back(label);
    }
    form->AttachToView(&frame, &view, true);
    view.SetCurrentForm(form);
    platform::test::ProcessEvents();  // shown, exposed and painted once
    frame.UpdateWindow();

    int tick = 0;
    for (auto _ : state) {
        CNPLabel* changed = labels[static_cast<size_t>(tick % labels.size())];
        changed->SetPropertyByName(u"Text", CNValue(platform::String(std::to_string(++tick).c_str())));
        view.RedrawIfDirty();
        frame.UpdateWindow();  // the paint the window system would ask for now
    }
    state.SetItemsProcessed(state.iterations());
    view.SetCurrentForm(nullptr);
    form->AttachToView(nullptr, nullptr, true);
}

void BM_PaintAccelerate(benchmark::State& state) { PaintTicks(state, CNPForm::kDrawModeAccelerate); }
void BM_PaintFull(benchmark::State& state) { PaintTicks(state, CNPForm::kDrawModeNormal); }

BENCHMARK(BM_PaintAccelerate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFull)->Unit(benchmark::kMicrosecond);

}  // namespace
