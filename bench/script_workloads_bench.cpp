// The script language against Lua 5.4 and Python 3 on the kinds of work form scripts do. The
// scripts of bench/workloads/ become the event scripts of a real project file (a form "Main" with
// groups R1 to R6 and a group "S" beside them), which the runner writes, loads into a live tree
// under a root with a real engine and runs function by function; each function has a twin in
// bench/lua/workloads.lua and bench/python/workloads.py, run as a separate process that times
// itself. Rounds are interleaved (every workload in all three languages, then the next round)
// on one pinned processor (the scripts are timed by the clock, the peers by their processor
// time), the three results must agree in every round, and the table gives
// min / median / max of the rounds and the ratios of the medians.
//   script_workloads_bench [--rounds N] [--cpu K] [--only NAME] [--peers 0]
// (--peers 0: ours alone, for a profile of the engine.)
// Exit status 1 when a result differs or a run fails.
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/startup_sequence.h"
#include "bench_view.h"
#include "browser/root/root_client_browser.h"
#include "builtins/startup_steps.h"
#include "chart/startup_steps.h"
#include "chart2/startup_steps.h"
#include "controls/startup_steps.h"
#include "core/class_registry.h"
#include "core/object.h"
#include "core/object_class_registrations.h"
#include "graphs/startup_steps.h"
#include "grids/startup_steps.h"
#include "objects/panel_object.h"
#include "objects/startup_steps.h"
#include "platform/string.h"
#include "platform/xml_dom.h"
#include "project/project.h"
#include "project/startup_steps.h"
#include "script/script_engine.h"
#include "support/build_paths.h"
#include "util/startup_steps.h"

extern char** environ;

namespace {

struct Workload {
    const char* name;   // the function, W_ and this name in all three languages
    const char* owner;  // the object whose script holds it
    const char* kind;   // the row's label
};

const Workload kWorkloads[] = {
    {"PropsChildren", "Main", "properties of the form's children"},
    {"PropsLabels", "Main", "the same on labels"},
    {"PropsSiblings", "S", "properties of siblings (parent.R5.Left)"},
    {"ByNameChild", "Main", "Set/GetProperty on a child"},
    {"ByNameLabels", "Main", "the same on labels"},
    {"PropsPanels", "Main", "the same on a grid, a trend graph, two charts"},
    {"ByNamePanels", "Main", "Set/GetProperty on a grid and a trend graph"},
    {"ByNameThis", "S", "Set/GetProperty on this"},
    {"SwitchTexts", "Main", "switch on texts from an array"},
    {"SwitchNumbers", "Main", "switch on numbers"},
    {"SwitchState", "Main", "switch on a state kept in a variable"},
    {"TextMid", "Main", "::MidStr, ::StrLen, ::FindStr"},
    {"TextCase", "Main", "::UpperStr, ::TrimLeftStr, ::LeftStr"},
    {"TimeAdd", "Main", "time plus seconds, hour and minute"},
    {"TimeDiff", "Main", "times from parts, differences"},
    {"Grid", "Main", "nested loops over a 2-D array"},
    {"MatMul", "Main", "2-D matrix product"},
    {"Stats", "Main", "mean and variance of an array"},
    {"MinMax", "Main", "minimum, maximum, count of an array"},
    {"BubbleNumbers", "Main", "bubble sort of numbers"},
    {"BubbleTexts", "Main", "bubble sort of texts"},
    {"Calls4", "Main", "calls with four parameters"},
    {"CallChain", "Main", "a call that calls"},
    {"Recurse", "Main", "recursive calls with an accumulator"},
    {"FibStack", "Main", "fib through an explicit stack"},
    {"FibLoop", "Main", "fib by a loop"},
    {"IfChain", "Main", "if / else-if on numbers"},
    {"IfTexts", "Main", "if / else-if on texts, && and ||"},
    {"NumFormat", "Main", "::CNumStr with decimals"},
    {"NumWidth", "Main", "::CNumStr with a width"},
    {"TextJoin", "Main", "text joined piece by piece"},
    {"TextLines", "Main", "name=value lines"},
    {"ArithIf", "Main", "arithmetic loop with an if"},
    {"ArithMax", "Main", "arithmetic loop with a running maximum"},
    {"ArithCall", "Main", "arithmetic loop with a call"},
    {"ArithLerp", "Main", "arithmetic loop with a 3-parameter call"},
    {"OwnProps", "Main", "the form's own this.Width"},
    {"OwnPropsChild", "S", "a child's own this.Left"},
    {"Arith", "Main", "first bench: arithmetic loop"},
    {"ArithOneIf", "Main", "first bench's loop with one if"},
    {"ArithOneCall", "Main", "first bench's loop with one call"},
    {"Property", "S", "first bench: this.Left + 1"},
    {"Calls", "Main", "first bench: calls"},
    {"Strings", "Main", "first bench: text building (::CStr)"},
    {"Append", "Main", "first bench: appending to a text"},
    {"Arrays", "Main", "first bench: array fill and sum"},
};

std::string BenchDir() { return testsupport::kBenchDir; }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Text as an XML attribute value: line feeds kept as character references.
std::string XmlAttribute(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\n':
                out += "&#10;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string ObjectElement(const char* classId, const std::string& name, int left, int top, const std::string& script,
                          bool close) {
    std::string out = "<OBJ clid=\"" + std::string(classId) + "\" Name=\"" + name + "\" Left=\"" +
                      std::to_string(left) + "\" Top=\"" + std::to_string(top) +
                      "\" Width=\"120\" Height=\"32\" Visible=\"1\" Enabled=\"1\" Event=\"" + XmlAttribute(script) +
                      "\"";
    return out + (close ? "/>\n" : ">\n");
}

// The project file with the form; its path.
std::string WriteProject() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROJECT>\n<FORMROOT Name=\"bench\"/>\n";
    xml += ObjectElement("Form", "Main", 0, 0, ReadFile(BenchDir() + "workloads/form.script"), false);
    for (int k = 1; k <= 6; ++k) xml += ObjectElement("Group", "R" + std::to_string(k), 10 * k, 5 * k, "", true);
    // Controls with the groups' places, for the rows that read and write controls.
    for (int k = 1; k <= 4; ++k) xml += ObjectElement("Label", "L" + std::to_string(k), 10 * k, 5 * k, "", true);
    const char* panels[] = {"GridControl", "TrendGraph", "Chart", "Chart2"};
    for (int k = 1; k <= 4; ++k) xml += ObjectElement(panels[k - 1], "P" + std::to_string(k), 10 * k, 5 * k, "", true);
    xml += ObjectElement("Group", "S", 300, 200, ReadFile(BenchDir() + "workloads/sibling.script"), true);
    xml += "</OBJ>\n</PROJECT>\n";
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("script_workloads_" + std::to_string(getpid()) + ".xml");
    std::ofstream(file, std::ios::binary) << xml;
    return file.string();
}

using bench::BenchView;

class CollectingSink final : public script::ErrorSink {
public:
    void ShowError(std::u16string_view title, std::u16string_view text) override {
        m_text += platform::Utf16ToUtf8(title) + ": " + platform::Utf16ToUtf8(text) + "\n";
    }
    std::string m_text;
};

CNObject* FindByName(CNObject* object, std::u16string_view name) {
    if (object->GetName().view() == name) return object;
    for (int32_t i = 0; i < object->GetChildCount(); ++i) {
        if (CNObject* found = FindByName(object->GetChild(i), name)) return found;
    }
    return nullptr;
}

// A result as all three print it: a number with ten significant digits, a text as it is.
std::string ResultText(const CNValue& value) {
    if (value.IsNumberAt(0)) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.10g", value.GetNumber(0));
        return buffer;
    }
    return platform::Utf16ToUtf8(value.GetText(0).view());
}

struct Run {
    bool ok = false;
    std::string result;
    double ms = 0;
};

// The peer prints its result on one line and its time in nanoseconds on the next.
Run RunPeer(const char* program, const std::string& script, const char* workload) {
    Run run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::string path = BenchDir() + script;
    std::string name = workload;
    std::vector<char*> argv{const_cast<char*>(program), path.data(), name.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string out;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
    const size_t line = out.find('\n');
    if (line == std::string::npos) return run;
    run.result = out.substr(0, line);
    run.ms = std::atof(out.c_str() + line + 1) / 1e6;
    run.ok = true;
    return run;
}

struct Forms {
    CNScriptImpl* engine = nullptr;
    CNObject* root = nullptr;
    BenchView view;
    CollectingSink sink;
};

bool OpenProject(const std::string& path, Forms& forms) {
    base::StartupSequence sequence;
    util::AddStartupSteps(sequence);
    core::AddStartupSteps(sequence);
    objects::AddStartupSteps(sequence);
    project::AddStartupSteps(sequence);
    builtins::AddStartupSteps(sequence);
    controls::AddStartupSteps(sequence);
    grids::AddStartupSteps(sequence);
    graphs::AddStartupSteps(sequence);
    chart::AddStartupSteps(sequence);
    chart2::AddStartupSteps(sequence);
    sequence.Run();
    forms.engine = CreateScriptEngine();
    forms.engine->SetErrorSink(&forms.sink);
    forms.view.engine = forms.engine;
    // The run-time root answers the global functions (::Name) as in the program.
    auto* root = new CNPRootClientBrowser();
    root->SetServerLoginRequired(false);
    forms.root = root;
    CNPObject::FromObject(forms.root)->AttachToView(nullptr, &forms.view, false);
    forms.engine->Initialize(forms.root, 0);
    platform::XmlDocument doc;
    if (!doc.LoadFile(path)) return false;
    CNPProject project;
    const platform::XmlNode top = doc.DocumentElement();
    project.LoadObjectAttributes(0, top.ChildElement(u"FORMROOT"), forms.root, nullptr);
    const platform::XmlNodeList nodes = top.ChildNodes();
    for (size_t i = 0; i < nodes.Length(); ++i) {
        const platform::XmlNode node = nodes.Item(i);
        if (CNObject* form = project.LoadObjectFromNode(0, node, forms.root, nullptr, &forms.view, nullptr, nullptr))
            project.LoadObjectChildren(0, node, form, nullptr, &forms.view);
    }
    return forms.sink.m_text.empty();
}

Run RunOurs(Forms& forms, const Workload& workload) {
    Run run;
    CNObject* owner = FindByName(forms.root, platform::String(workload.owner).view());
    if (!owner) return run;
    const platform::String function(("W_" + std::string(workload.name)).c_str());
    CNValue::ArgumentList none;
    CNValue result;
    const auto start = std::chrono::steady_clock::now();
    run.ok = forms.engine->CallEventWithResult(owner, function.view(), none, result);
    run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.result = ResultText(result);
    return run.ok && forms.sink.m_text.empty() ? run : Run{};
}

struct Times {
    std::vector<double> ms;
    double Median() const {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        if (sorted.empty()) return 0;
        const size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    double Min() const { return ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end()); }
    double Max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

std::string LoadAverage() { return ReadFile("/proc/loadavg").substr(0, 14); }

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    int cpu = -1;
    std::string only;
    bool peers = true;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--rounds")) rounds = std::max(1, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--cpu")) cpu = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--only")) only = argv[i + 1];
        if (!std::strcmp(argv[i], "--peers")) peers = std::atoi(argv[i + 1]) != 0;
    }
    // One processor for the runner and the peers it starts, which inherit the mask.
    if (cpu < 0) cpu = sched_getcpu();
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    if (sched_setaffinity(0, sizeof set, &set) != 0) std::fprintf(stderr, "could not pin to cpu %d\n", cpu);
    // The times of the date workloads in all three languages are UTC.
    setenv("TZ", "UTC", 1);
    tzset();

    const std::string path = WriteProject();
    Forms forms;
    const bool opened = OpenProject(path, forms);
    std::remove(path.c_str());
    if (!opened) {
        std::fprintf(stderr, "the project did not open:\n%s", forms.sink.m_text.c_str());
        return 1;
    }

    std::vector<const Workload*> chosen;
    for (const Workload& w : kWorkloads) {
        if (only.empty() || only == w.name) chosen.push_back(&w);
    }
    std::vector<Times> ours(chosen.size()), lua(chosen.size()), python(chosen.size());
    const std::string loadBefore = LoadAverage();
    bool failed = false;
    for (int round = 0; round < rounds; ++round) {
        for (size_t k = 0; k < chosen.size(); ++k) {
            const Workload& w = *chosen[k];
            Run runs[3];
            // The order of the three turns from round to round.
            for (int step = 0; step < 3; ++step) {
                const int which = (step + round) % 3;
                if (which == 0) runs[0] = RunOurs(forms, w);
                if (which == 1 && peers) runs[1] = RunPeer("lua5.4", "lua/workloads.lua", w.name);
                if (which == 2 && peers) runs[2] = RunPeer("python3", "python/workloads.py", w.name);
            }
            const char* names[3] = {"ours", "lua", "python"};
            for (int i = 0; i < (peers ? 3 : 1); ++i) {
                if (!runs[i].ok) {
                    std::fprintf(stderr, "%s: %s failed %s\n", w.name, names[i], forms.sink.m_text.c_str());
                    forms.sink.m_text.clear();
                    failed = true;
                }
            }
            if (runs[0].ok && runs[1].ok && runs[2].ok &&
                (runs[0].result != runs[1].result || runs[0].result != runs[2].result)) {
                std::fprintf(stderr, "%s: results differ: ours \"%s\", lua \"%s\", python \"%s\"\n", w.name,
                             runs[0].result.c_str(), runs[1].result.c_str(), runs[2].result.c_str());
                failed = true;
            }
            if (runs[0].ok) ours[k].ms.push_back(runs[0].ms);
            if (runs[1].ok) lua[k].ms.push_back(runs[1].ms);
            if (runs[2].ok) python[k].ms.push_back(runs[2].ms);
        }
    }

    std::printf("%d rounds on cpu %d; load average before %s, after %s\n", rounds, cpu, loadBefore.c_str(),
                LoadAverage().c_str());
    std::printf("%-15s %-42s %26s %26s %26s %7s %7s\n", "workload", "kind", "ours ms min/med/max", "lua ms min/med/max",
                "python ms min/med/max", "÷lua", "÷py");
    double logLua = 0, logPython = 0;
    int counted = 0, slowerThanPython = 0, over2xLua = 0;
    for (size_t k = 0; k < chosen.size(); ++k) {
        char cells[3][64];
        const Times* all[3] = {&ours[k], &lua[k], &python[k]};
        for (int i = 0; i < 3; ++i)
            std::snprintf(cells[i], sizeof cells[i], "%7.2f/%7.2f/%7.2f", all[i]->Min(), all[i]->Median(),
                          all[i]->Max());
        const double toLua = lua[k].Median() > 0 ? ours[k].Median() / lua[k].Median() : 0;
        const double toPython = python[k].Median() > 0 ? ours[k].Median() / python[k].Median() : 0;
        if (toLua > 0 && toPython > 0) {
            logLua += std::log(toLua);
            logPython += std::log(toPython);
            ++counted;
            slowerThanPython += toPython > 1 ? 1 : 0;
            over2xLua += toLua > 2 ? 1 : 0;
        }
        std::printf("%-15s %-42s %26s %26s %26s %7.2f %7.2f\n", chosen[k]->name, chosen[k]->kind, cells[0], cells[1],
                    cells[2], toLua, toPython);
    }
    if (counted > 0) {
        std::printf(
            "geometric mean of the ratios: %.2f x Lua, %.2f x Python; over 2x Lua: %d, slower than Python: %d "
            "of %d\n",
            std::exp(logLua / counted), std::exp(logPython / counted), over2xLua, slowerThanPython, counted);
    }
    // The script objects go before the objects they point at.
    forms.view.engine = nullptr;
    forms.engine->Terminate();
    forms.root->Release();
    return failed ? 1 : 0;
}
