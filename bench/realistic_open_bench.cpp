// Opening a realistic project of 10,000 or 100,000 objects against its anchor, the parse of the
// same file by pugixml alone: the program's own open (root, root script, hidden forms, the default
// form shown, tags connected and binds built) and, for the size of the records, every form built
// at once with its scripts compiled and its binds built. The memory rows give the bytes an object
// keeps after the build (heap blocks and the compiled scripts' small blocks, in every round alike)
// against those of pugixml's document. Run with
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true for medians of interleaved
// rounds. Not measured: closing and tearing down, painting.
#include <benchmark/benchmark.h>

#include <memory>
#include <pugixml.hpp>

#include "browser/files/login_file.h"
#include "browser/project/project_browser.h"
#include "browser/views/view.h"
#include "project/form.h"
#include "realistic_tree.h"
#include "side_by_side.h"

namespace {

using benchproject::Shape;

// Messages and questions end the row: the bench project must open without either.
class SilentUi final : public browser::LoginUi {
public:
    void ShowMessage(const platform::String& text) override {
        if (message.empty()) message = text.ToUtf8();
    }
    bool AskYesNo(const platform::String& text) override {
        if (message.empty()) message = text.ToUtf8();
        return true;
    }
    std::string message;
};

class BenchBrowser final : public CNPProjectBrowser {
public:
    BenchBrowser() { SetLoginUi(&ui); }
    ~BenchBrowser() override { CloseProject(); }
    SilentUi ui;

protected:
    void PostMainFrameCommand(uint16_t, uint32_t) override {}
    void ApplyStartupFullScreen(bool) override {}
};

void BM_AnchorParse(benchmark::State& state) {
    const std::string& path = benchproject::ProjectFile(Shape{static_cast<int>(state.range(0))});
    size_t domBytes = 0;
    for (auto _ : state) {
        const size_t before = benchproject::HeapInUse();
        pugi::xml_document doc;
        if (!doc.load_file(path.c_str())) {
            state.SkipWithError("pugixml refused the file");
            break;
        }
        benchmark::DoNotOptimize(doc.document_element());
        domBytes = benchproject::HeapInUse() - before;
    }
    state.counters["bytes_per_object"] = static_cast<double>(domBytes) / static_cast<double>(state.range(0));
}
BENCHMARK(BM_AnchorParse)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Apply(bench::SideBySide);

void BM_OpenProject(benchmark::State& state) {
    benchproject::StartOnce();
    const std::string& path = benchproject::ProjectFile(Shape{static_cast<int>(state.range(0))});
    const platform::String source = platform::String::FromUtf8(path);
    BenchBrowser browser;
    std::string shown;
    for (auto _ : state) {
        if (!browser.OpenProject(source, 0)) {
            state.SkipWithError(("the project did not open: " + browser.ui.message).c_str());
            break;
        }
        CNPView* view = browser.GetMainView();
        if (view) view->ProcessFormRequests();
        state.PauseTiming();
        CNPForm* form = view ? view->GetForm() : nullptr;
        shown = form ? form->GetName().ToUtf8() : std::string();
        browser.CloseProject();
        state.ResumeTiming();
        if (shown != "Form0" || !browser.ui.message.empty()) {
            state.SkipWithError(("the default form is not shown: " + browser.ui.message).c_str());
            break;
        }
    }
    state.SetLabel("shown " + shown);
}
BENCHMARK(BM_OpenProject)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Apply(bench::SideBySide);

void BM_BuildEveryForm(benchmark::State& state) {
    benchproject::StartOnce();
    const int objects = static_cast<int>(state.range(0));
    const std::string& path = benchproject::ProjectFile(Shape{objects});
    size_t treeBytes = 0;
    int built = 0;
    for (auto _ : state) {
        const size_t before = benchproject::HeldBytes();
        auto tree = std::make_unique<benchproject::WholeTree>(path);
        state.PauseTiming();
        treeBytes = benchproject::HeldBytes() - before;
        built = tree->CountObjects();
        const std::string error = tree->Error();
        tree.reset();
        state.ResumeTiming();
        if (!error.empty() || built != objects) {
            state.SkipWithError(error.empty() ? "the tree is incomplete" : error.c_str());
            break;
        }
    }
    state.counters["objects"] = built;
    state.counters["bytes_per_object"] = static_cast<double>(treeBytes) / static_cast<double>(objects);
}
BENCHMARK(BM_BuildEveryForm)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Apply(bench::SideBySide);

}  // namespace

SIDE_BY_SIDE_MAIN()
