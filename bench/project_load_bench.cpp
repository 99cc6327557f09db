// Loading a project from disk into a live tree against the XML parse alone: a synthetic project
// of 10,000 or 100,000 objects (about 5 or 50 MB, forms of 500 groups, each object with a short
// event script) is written to a temporary file once; one row parses the file, one parses it and
// builds the tree under a root whose real script engine compiles every object as it is added, one
// parses it and finds every form by name through the document's form index.
// Not measured: tearing the tree down, initialising the objects, drawing. Run the rows with
// --benchmark_enable_random_interleaving=true: alone, the parse row mostly measures the page
// faults of a heap that the allocator hands back after every document.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/startup_sequence.h"
#include "bench_view.h"
#include "browser/views/form_index.h"
#include "builtins/startup_steps.h"
#include "core/class_registry.h"
#include "core/object.h"
#include "core/object_class_registrations.h"
#include "objects/panel_object.h"
#include "objects/startup_steps.h"
#include "platform/xml_dom.h"
#include "project/project.h"
#include "project/startup_steps.h"
#include "script/script_engine.h"
#include "util/startup_steps.h"

namespace {

constexpr int kGroupsPerForm = 19;
constexpr int kChildrenPerGroup = 25;
constexpr int kLoosePerForm = 5;
constexpr int kObjectsPerForm = 1 + kGroupsPerForm * (1 + kChildrenPerGroup) + kLoosePerForm;
static_assert(kObjectsPerForm == 500);

// The classes registered once for the whole run.
void StartOnce() {
    static base::StartupSequence sequence;
    if (sequence.HasRun()) return;
    util::AddStartupSteps(sequence);
    core::AddStartupSteps(sequence);
    objects::AddStartupSteps(sequence);
    project::AddStartupSteps(sequence);
    builtins::AddStartupSteps(sequence);
    sequence.Run();
}

// One object element as a project file writes it, its children between start and end.
void AppendObject(std::string& out, const char* classId, const std::string& name, int n, bool close) {
    const std::string k = std::to_string(n);
    out += "<OBJ clid=\"";
    out += classId;
    out += "\" Name=\"" + name + "\" Comment=\"object " + k + " of the bench project\" Top=\"" +
           std::to_string(n % 700) + "\" Left=\"" + std::to_string((n * 7) % 900) +
           "\" Width=\"120\" Height=\"32\" Visible=\"1\" Enabled=\"1\" EnabledInput=\"1\" Focusable=\"1\""
           " TabStop=\"1\" TabIndex=\"" +
           k + "\" ToolTipType=\"TEXT\" ToolTipText=\"Tool tip of &amp;quot;" + name +
           "&amp;quot;\" AutoResizeX=\"LEFT\" AutoResizeY=\"TOP\" LibraryName=\"bench\""
           " Bind=\"\" Event=\"var count = 0;&#10;function OnClick() { count = count + 1; this.Left = this.Left + "
           "1; }&#10;function OnMouseMove(x, y) { if (x &gt; 10 &amp;&amp; y &lt; 20) { this.Comment = "
           "&amp;quot;near&amp;quot;; } }&#10;\"";
    out += close ? "/>\n" : ">\n";
}

// The files' paths for their removal at exit, kept where no destructor reaches them.
char g_writtenPaths[2][4096];

// The synthetic project file of that many objects (10,000 or 100,000), written once; its path.
const std::string& ProjectFile(int objects) {
    const int slot = objects > 10000 ? 1 : 0;
    static std::string paths[2];
    if (!paths[slot].empty()) return paths[slot];
    const int forms = objects / kObjectsPerForm;
    paths[slot] = [&] {
        std::string xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROJECT>\n<FORMROOT Name=\"bench\" Comment=\"bench\"/>\n";
        int n = 0;
        for (int f = 0; f < forms; ++f) {
            AppendObject(xml, "Form", "Form" + std::to_string(f), n++, false);
            for (int g = 0; g < kGroupsPerForm; ++g) {
                AppendObject(xml, "Group", "Group" + std::to_string(g), n++, false);
                for (int c = 0; c < kChildrenPerGroup; ++c)
                    AppendObject(xml, "Group", "Item" + std::to_string(c), n++, true);
                xml += "</OBJ>\n";
            }
            for (int c = 0; c < kLoosePerForm; ++c) AppendObject(xml, "Group", "Loose" + std::to_string(c), n++, true);
            xml += "</OBJ>\n";
        }
        xml += "</PROJECT>\n";
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() /
            ("project_load_bench_" + std::to_string(getpid()) + "_" + std::to_string(objects) + ".xml");
        std::ofstream(file, std::ios::binary) << xml;
        std::snprintf(g_writtenPaths[slot], sizeof g_writtenPaths[slot], "%s", file.c_str());
        return file.string();
    }();
    return paths[slot];
}

// Removes the files when the program ends.
struct FileRemover {
    ~FileRemover() {
        for (const char* path : g_writtenPaths) {
            if (path[0]) std::remove(path);
        }
    }
} g_remover;

using bench::BenchView;

// Any report means the bench project is wrong.
class FailingSink final : public script::ErrorSink {
public:
    void ShowError(std::u16string_view title, std::u16string_view text) override {
        if (m_text.empty()) m_text = platform::Utf16ToUtf8(title) + ": " + platform::Utf16ToUtf8(text);
    }
    std::string m_text;
};

// The timed parts of the rows, kept out of line so that an instruction count can be limited to
// exactly them (callgrind --toggle-collect='*TimedParse*' or '*TimedOpen*').
[[gnu::noinline]] bool TimedParse(const std::string& path, benchmark::State& state) {
    platform::XmlDocument doc;
    if (!doc.LoadFile(path)) {
        state.SkipWithError(doc.LastError().reason.ToUtf8().c_str());
        return false;
    }
    benchmark::DoNotOptimize(doc.DocumentElement());
    return true;
}

[[gnu::noinline]] bool TimedOpen(const std::string& path, CNPProject& project, CNObject* root, BenchView& view,
                                 benchmark::State& state) {
    platform::XmlDocument doc;
    if (!doc.LoadFile(path)) {
        state.SkipWithError(doc.LastError().reason.ToUtf8().c_str());
        return false;
    }
    const platform::XmlNode top = doc.DocumentElement();
    project.LoadObjectAttributes(0, top.ChildElement(u"FORMROOT"), root, nullptr);
    const platform::XmlNodeList forms = top.ChildNodes();
    for (size_t i = 0; i < forms.Length(); ++i) {
        const platform::XmlNode node = forms.Item(i);
        if (CNObject* form = project.LoadObjectFromNode(0, node, root, nullptr, &view, nullptr, nullptr))
            project.LoadObjectChildren(0, node, form, nullptr, &view);
    }
    return true;
}

int CountObjects(CNObject* object) {
    int count = 1;
    for (int32_t i = 0; i < object->GetChildCount(); ++i) count += CountObjects(object->GetChild(i));
    return count;
}

void BM_ParseOnly(benchmark::State& state) {
    const std::string& path = ProjectFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!TimedParse(path, state)) break;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_ParseOnly)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LoadTreeWithScripts(benchmark::State& state) {
    StartOnce();
    const int objects = static_cast<int>(state.range(0));
    const std::string& path = ProjectFile(objects);
    CNPProject project;
    int built = 0;
    int compiled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchView view;
        FailingSink sink;
        CNScriptImpl* engine = CreateScriptEngine();
        engine->SetErrorSink(&sink);
        view.engine = engine;
        CNObject* root = CPanelControls::CreateObjectByClassId(u"Client");
        CNPObject::FromObject(root)->AttachToView(nullptr, &view, false);
        engine->Initialize(root, 0);
        state.ResumeTiming();

        if (!TimedOpen(path, project, root, view, state)) break;

        state.PauseTiming();
        built = CountObjects(root) - 1;
        // One script object per loaded object, besides the root's.
        compiled = static_cast<int>(engine->GetScriptObjects().size()) - 1;
        // The script objects go before the objects they point at.
        view.engine = nullptr;
        engine->Terminate();
        root->Release();
        if (!sink.m_text.empty()) state.SkipWithError(sink.m_text.c_str());
        state.ResumeTiming();
        if (built != objects || compiled != objects) {
            state.SkipWithError("the tree is incomplete");
            break;
        }
    }
    state.counters["objects"] = built;
    state.counters["scripts"] = compiled;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_LoadTreeWithScripts)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The parse and one look-up of every form by name, as opening each form of the project does; the
// index is built at the first.
void BM_ParseAndFindEveryForm(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const std::string& path = ProjectFile(objects);
    int found = 0;
    for (auto _ : state) {
        platform::XmlDocument doc;
        if (!doc.LoadFile(path)) {
            state.SkipWithError(doc.LastError().reason.ToUtf8().c_str());
            break;
        }
        const browser::FormIndex index(doc.DocumentElement());
        found = 0;
        for (int f = 0; f < objects / kObjectsPerForm; ++f) {
            platform::String parent;
            const platform::String name(("Form" + std::to_string(f)).c_str());
            found += index.FindForm(index.Whole(), name.view(), platform::String(), parent).IsNull() ? 0 : 1;
        }
    }
    state.counters["forms"] = found;
}
BENCHMARK(BM_ParseAndFindEveryForm)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
