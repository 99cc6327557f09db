// One refresh tick of a project with many binds: the suite dispatches its changes, then the
// output and the input sweep run over the root, as the project clock does. Each object is a
// label on one of the forms with an input bind on its text from its own memory tag (every fourth
// through a "@NUMBER.1" format, every tenth both ways). One row changes every tag before each
// tick, the other none; the last row builds the binds of the whole tree. Not measured: writing
// the tags, releasing the binds, painting.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/startup_sequence.h"
#include "browser/binds/bind_connection_point.h"
#include "browser/startup/startup_steps.h"
#include "builtins/startup_steps.h"
#include "controls/label.h"
#include "controls/startup_steps.h"
#include "core/object_class_registrations.h"
#include "objects/startup_steps.h"
#include "objects/view_connection_point.h"
#include "project/form.h"
#include "project/root_client.h"
#include "project/startup_steps.h"
#include "tags/tag_server_suite.h"
#include "util/global.h"
#include "util/resource_text_ops.h"
#include "util/startup_steps.h"

namespace {

constexpr int kObjectsPerForm = 500;

bool StartOnce() {
    static base::StartupSequence sequence;
    if (sequence.HasRun()) return true;
    util::AddStartupSteps(sequence);
    core::AddStartupSteps(sequence);
    objects::AddStartupSteps(sequence);
    project::AddStartupSteps(sequence);
    builtins::AddStartupSteps(sequence);
    browser::AddStartupSteps(sequence);
    controls::AddStartupSteps(sequence);
    sequence.Run();
    // The built-in number formats, as the program loads them before any project.
    util::LoadBuiltinTexts(CQGlobal::Instance());
    return true;
}

class BindView final : public CNPViewConnectionPoint {
public:
    explicit BindView(browser::BindConnectionPoint& point) : m_point(point) {}
    CNBindScriptParser* CreateBindParser(std::u16string_view text, bool input) override {
        return m_point.CreateBindParser(text, input);
    }
    CNPObject* GetRoot() override { return m_point.GetRoot(); }
    bool IsDesignMode() override { return false; }

private:
    browser::BindConnectionPoint& m_point;
};

class Quiet final : public CNPTagServer::ServerConnectionPoint {};

std::u16string TagName(int i) {
    const std::string name = "$#T" + std::to_string(i);  // a memory tag of its own value
    return std::u16string(name.begin(), name.end());
}

// The root with its forms and labels, binds built, tags connected in local mode.
class BoundProject {
public:
    explicit BoundProject(int objects) {
        m_point.SetRoot(m_root);
        m_point.SetTagServer(&m_suite);
        m_root->GetSettings().tagDebug = true;  // local mode: no panel server
        m_root->AttachToView(nullptr, &m_view, true);
        CNPForm* form = nullptr;
        for (int i = 0; i < objects; ++i) {
            if (i % kObjectsPerForm == 0) {
                form = new CNPForm();
                form->SetName(platform::String(("F" + std::to_string(i / kObjectsPerForm)).c_str()));
                m_root->AddChild(form);
            }
            auto* label = new CNPLabel();
            form->AddChild(label);
            const std::u16string tag = TagName(i);
            std::u16string bind;
            if (i % 10 == 0) {
                bind = u"INOUT:" + tag;
            } else if (i % 4 == 0) {
                bind = u"IN:B.In(\"N:@NUMBER.1\", T, T, " + tag + u")";
            } else {
                bind = u"IN:" + tag;
            }
            label->SetBind(u"Text", bind, nullptr, nullptr);
            m_labels.push_back(label);
        }
        for (int32_t i = 0; i < m_root->GetChildCount(); ++i)
            CNPObject::FromObject(m_root->GetChild(i))->AttachToView(nullptr, &m_view, true);
        m_point.ConnectTagsAndBuildBinds();
        for (int i = 0; i < objects; ++i) m_tags.push_back(m_suite.GetTag(TagName(i), 0, &m_quiet));
        WriteAll(0);
        Tick();
    }
    ~BoundProject() {
        for (CNPTag* tag : m_tags) m_suite.Unsubscribe(tag, &m_quiet);
        m_point.DisconnectTagsAndReleaseBinds();
        m_suite.Stop();
        m_root->Release();
    }

    // The binds released with the tags, and built again.
    void ReleaseBinds() {
        for (CNPTag* tag : m_tags) m_suite.Unsubscribe(tag, &m_quiet);
        m_tags.clear();
        m_point.DisconnectTagsAndReleaseBinds();
    }
    void BuildBinds() { m_point.ConnectTagsAndBuildBinds(); }

    void WriteAll(int round) {
        for (size_t i = 0; i < m_tags.size(); ++i)
            m_suite.WriteValue(m_tags[i], CNValue(static_cast<double>(i) + round * 0.5));
    }
    // The labels with an input bind, and the text of the last one (what its tag last gave).
    int InputCount() const {
        int count = 0;
        for (CNPLabel* label : m_labels) count += static_cast<int>(label->GetInputBinds().size());
        return count;
    }
    std::string LastText() {
        CNValue value;
        m_labels.back()->GetProperty(u"Text", value);
        return value.GetTextOrEmpty(0).ToUtf8();
    }
    // One tick; with spent (three totals), each phase's time is added to its own: which phase a
    // slow tick spends in.
    void Tick(std::chrono::nanoseconds* spent = nullptr) {
        using Clock = std::chrono::steady_clock;
        Clock::time_point marks[4];
        const auto mark = [&](int at) {
            if (spent) marks[at] = Clock::now();
        };
        m_tick += 100;
        mark(0);
        m_suite.DispatchChanges();
        mark(1);
        m_root->RefreshBindsRecursive(0, m_tick);
        mark(2);
        m_root->RefreshBindsRecursive(1, m_tick);
        mark(3);
        for (int i = 0; spent && i < 3; ++i) spent[i] += marks[i + 1] - marks[i];
    }

private:
    // First, so that the classes and formats exist before the root below is made.
    bool m_started = StartOnce();
    CNPTagServerSuite m_suite;
    browser::BindConnectionPoint m_point;
    BindView m_view{m_point};
    CNPRootClient* m_root = new CNPRootClient();
    Quiet m_quiet;
    std::vector<CNPTag*> m_tags;
    std::vector<CNPLabel*> m_labels;
    uint32_t m_tick = 0;
};

void BM_TickAllChanged(benchmark::State& state) {
    BoundProject project(static_cast<int>(state.range(0)));
    int round = 0;
    std::chrono::nanoseconds spent[3] = {};
    for (auto _ : state) {
        state.PauseTiming();
        project.WriteAll(++round);
        state.ResumeTiming();
        project.Tick(spent);
    }
    state.counters["binds"] = project.InputCount();
    // Milliseconds a tick in each phase.
    const char* const phases[3] = {"dispatch_ms", "output_ms", "input_ms"};
    for (int i = 0; i < 3; ++i)
        state.counters[phases[i]] =
            std::chrono::duration<double, std::milli>(spent[i]).count() / static_cast<double>(state.iterations());
    state.SetLabel("last text " + project.LastText());
}
BENCHMARK(BM_TickAllChanged)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TickNoneChanged(benchmark::State& state) {
    BoundProject project(static_cast<int>(state.range(0)));
    for (auto _ : state) project.Tick();
    state.counters["binds"] = project.InputCount();
}
BENCHMARK(BM_TickNoneChanged)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Building the binds of the whole tree as the project's open does, the tags connected first.
void BM_BuildBinds(benchmark::State& state) {
    BoundProject project(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        project.ReleaseBinds();
        state.ResumeTiming();
        project.BuildBinds();
    }
    state.counters["binds"] = project.InputCount();
}
BENCHMARK(BM_BuildBinds)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
