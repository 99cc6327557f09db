// The script language against Lua 5.4 and Python 3 on the same small programs: an arithmetic
// loop, property reads and writes on an object, script function calls with return, string
// building, appending to a text, an array fill-and-sum and the compile of about 1 MB of event
// handlers. Ours run through the engine facade; the peers run the scripts in bench/lua/ and
// bench/python/ as separate processes (lua5.4, python3), which time themselves and print
// nanoseconds per iteration. The counter ns_per_iter is comparable between the rows of one
// program.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/object.h"
#include "platform/string.h"
#include "platform/string_format.h"
#include "script/script_engine.h"
#include "support/build_paths.h"

extern char** environ;

namespace {

using platform::String;

constexpr int kLoop = 1000000;
// The append loop's count: its text grows to this many characters.
constexpr int kAppendLoop = 100000;

// The object the scripts run on: one property "Value", answered by key as a class with a name
// table answers its names, or (keyed false) only by name.
class BenchObject : public CNObject {
public:
    explicit BenchObject(bool keyed = true) : m_keyed(keyed) {}
    void Destroy() override { delete this; }
    String GetClassName() override { return u"Bench"; }
    bool GetProperty(std::u16string_view name, CNValue& value) override {
        if (name != u"Value") return false;
        value = m_value;
        return true;
    }
    bool SetProperty(std::u16string_view name, const CNValue& value) override {
        if (name != u"Value") return false;
        m_value = value;
        return true;
    }
    PropertyKey ResolvePropertyKey(std::u16string_view name) override {
        if (!m_keyed || name != u"Value") return {};
        return {&kNames, 0};
    }
    bool GetPropertyWithKey(const PropertyKey& key, std::u16string_view name, CNValue& value) override {
        if (key.table != &kNames) return GetProperty(name, value);
        value = m_value;
        return true;
    }
    bool SetPropertyWithKey(const PropertyKey& key, std::u16string_view name, const CNValue& value) override {
        if (key.table != &kNames) return SetProperty(name, value);
        m_value = value;
        return true;
    }

private:
    static constexpr char16_t kNames[] = u"Value";
    bool m_keyed;
    CNValue m_value{0.0};
};

// Any report means the program is wrong: the benchmark stops with its text.
class FailingSink final : public script::ErrorSink {
public:
    void ShowError(std::u16string_view title, std::u16string_view text) override {
        m_text = platform::Utf16ToUtf8(title) + ": " + platform::Utf16ToUtf8(text);
    }
    std::string m_text;
};

const char16_t* const kPrograms =
    u"function Arith() { var i = 0, s = 0; while (i < 1000000) { s = s + i * 2 - 1; i = i + 1; } return s; }\n"
    u"function Property() { this.Value = 0; for (var i = 0; i < 1000000; i++) { this.Value = this.Value + 1; }"
    u" return this.Value; }\n"
    u"function Add(a, b) { return a + b; }\n"
    u"function Calls() { var s = 0; for (var i = 1; i <= 1000000; i++) { s = Add(s, i); } return s; }\n"
    // Variants that show where the time of the loops goes.
    u"var oi = 0;\nvar os = 0;\n"
    u"function ArithObjectVars() { oi = 0; os = 0; while (oi < 1000000) { os = os + oi * 2 - 1; oi = oi + 1; }"
    u" return os; }\n"
    u"function EmptyLoop() { var i = 0; while (i < 1000000) i = i + 1; return i; }\n"
    u"function Nothing() { }\n"
    u"function EmptyCalls() { for (var i = 1; i <= 1000000; i++) { Nothing(); } return 1; }\n"
    u"function Strings() { var t = \"\"; for (var i = 1; i <= 1000000; i++) { t = \"item\" + i + \";\"; }"
    u" return t; }\n"
    u"function Append() { var t = \"\"; for (var i = 1; i <= 100000; i++) { t = t + \"x\"; } return t; }\n"
    // 1000 rounds of 1000 elements, each written once and read once.
    u"function Arrays() { var a[1000]; var s = 0; for (var r = 0; r < 1000; r++) {"
    u" for (var j = 0; j < 1000; j++) { a[j] = j; } s = 0;"
    u" for (var k = 0; k < 1000; k++) { s = s + a[k]; } } return s; }\n";

// One engine started on an object with the programs.
struct Engine {
    explicit Engine(bool keyed = true) : object(new BenchObject(keyed)), engine(CreateScriptEngine()) {
        engine->SetErrorSink(&sink);
        object->SetName(u"bench");
        object->SetEventScript(kPrograms);
        ok = engine->Initialize(object, 0);
    }
    ~Engine() {
        engine->Terminate();
        object->Release();
    }
    BenchObject* object;
    CNScriptImpl* engine;
    FailingSink sink;
    bool ok = false;
};

// expected: the number the function returns, or (-1) any; textLength: the length of the text
// it returns, or (-1) any.
void RunProgram(benchmark::State& state, const char16_t* function, double expected, int loop = kLoop,
                int textLength = -1, bool keyed = true) {
    Engine e(keyed);
    if (!e.ok) {
        state.SkipWithError(e.sink.m_text.c_str());
        return;
    }
    CNValue::ArgumentList none;
    CNValue result;
    for (auto _ : state) {
        if (!e.engine->CallEventWithResult(e.object, function, none, result)) {
            state.SkipWithError(e.sink.m_text.c_str());
            return;
        }
    }
    if (expected >= 0 && result.GetNumber(0) != expected) state.SkipWithError("wrong result");
    if (textLength >= 0 && result.GetText(0).GetLength() != textLength) state.SkipWithError("wrong result");
    state.counters["ns_per_iter"] =
        benchmark::Counter(loop, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Script_Arith(benchmark::State& state) { RunProgram(state, u"Arith", 999998000000.0); }
void Script_Property(benchmark::State& state) { RunProgram(state, u"Property", kLoop); }
void Script_Calls(benchmark::State& state) { RunProgram(state, u"Calls", 500000500000.0); }
void Script_Strings(benchmark::State& state) { RunProgram(state, u"Strings", -1); }
void Script_Append(benchmark::State& state) { RunProgram(state, u"Append", -1, kAppendLoop, kAppendLoop); }
void Script_Arrays(benchmark::State& state) { RunProgram(state, u"Arrays", 499500.0); }
void Variant_ArithObjectVars(benchmark::State& state) { RunProgram(state, u"ArithObjectVars", 999998000000.0); }
void Variant_EmptyLoop(benchmark::State& state) { RunProgram(state, u"EmptyLoop", kLoop); }
void Variant_EmptyCalls(benchmark::State& state) { RunProgram(state, u"EmptyCalls", 1); }
void Variant_PropertyNamed(benchmark::State& state) { RunProgram(state, u"Property", kLoop, kLoop, -1, false); }

// About 1 MB of handlers of the shape of bench/lua/compile.lua.
String HandlerSource(int* count) {
    String source;
    int k = 0;
    while (source.GetLength() < 1000000) {
        source += platform::Format(
            u"event OnEvent%d(a, b) {\n  var x = a + b * 2;\n  if (x > 10) {\n    x = x - 1;\n  }\n"
            u"  for (var i = 0; i < 4; i++) {\n    x = x + i;\n  }\n  return x;\n}\n",
            k);
        ++k;
    }
    *count = k;
    return source;
}

void Script_Compile(benchmark::State& state) {
    int count = 0;
    const String source = HandlerSource(&count);
    for (auto _ : state) {
        auto* object = new BenchObject;
        object->SetEventScript(source.view());
        CNScriptImpl* engine = CreateScriptEngine();
        FailingSink sink;
        engine->SetErrorSink(&sink);
        const bool ok = engine->Initialize(object, 0);
        engine->Terminate();
        object->Release();
        if (!ok) {
            state.SkipWithError(sink.m_text.c_str());
            return;
        }
    }
    state.counters["handlers"] = count;
    state.counters["ns_per_iter"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same handlers spread over 100 objects of about 10 KB each, as a project has them: the
// compile of one script counts lines from its start, so one 1 MB script costs far more.
void Variant_CompileSplit(benchmark::State& state) {
    int count = 0;
    const String source = HandlerSource(&count);
    constexpr int kParts = 100;
    std::vector<String> parts;
    const int per = (count + kParts - 1) / kParts;
    for (int start = 0; start < count; start += per) {
        String part;
        for (int k = start; k < std::min(count, start + per); ++k) {
            part += platform::Format(
                u"event OnEvent%d(a, b) {\n  var x = a + b * 2;\n  if (x > 10) {\n    x = x - 1;\n  }\n"
                u"  for (var i = 0; i < 4; i++) {\n    x = x + i;\n  }\n  return x;\n}\n",
                k);
        }
        parts.push_back(std::move(part));
    }
    for (auto _ : state) {
        auto* object = new BenchObject;
        for (const String& part : parts) {
            auto* child = new BenchObject;
            child->SetEventScript(part.view());
            object->AddChild(child);
        }
        CNScriptImpl* engine = CreateScriptEngine();
        FailingSink sink;
        engine->SetErrorSink(&sink);
        const bool ok = engine->Initialize(object, 0);
        engine->Terminate();
        object->Release();
        if (!ok || !sink.m_text.empty()) {
            state.SkipWithError(sink.m_text.c_str());
            return;
        }
    }
    state.counters["ns_per_iter"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// ---- Lua 5.4 and Python 3 as separate processes ----

std::string BenchDir() { return testsupport::kBenchDir; }

// Runs the program on the script and returns its first output line; empty when it could not run.
std::string RunPeer(const char* program, const std::string& script) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::string path = BenchDir() + script;
    std::vector<char*> argv{const_cast<char*>(program), path.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string out;
    char buffer[256];
    ssize_t n = 0;
    while (spawned == 0 && (n = read(pipeFds[0], buffer, sizeof(buffer))) > 0)
        out.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return out.substr(0, out.find('\n'));
}

// The peer script's time per iteration as the iteration time of one benchmark iteration of
// kLoop (or its own count of) iterations.
void RunPeerScript(benchmark::State& state, const char* program, const std::string& script) {
    double nsPerIter = 0;
    double count = kLoop;
    for (auto _ : state) {
        const std::string line = RunPeer(program, script);
        if (line.empty()) {
            state.SkipWithError("the peer program did not run the script");
            return;
        }
        nsPerIter = std::strtod(line.c_str(), nullptr);
        const size_t blank = line.find(' ');
        if (blank != std::string::npos) count = std::strtod(line.c_str() + blank + 1, nullptr);
        state.SetIterationTime(nsPerIter * count * 1e-9);
    }
    state.counters["ns_per_iter"] = nsPerIter;
}

void RunLuaScript(benchmark::State& state, const char* script) {
    RunPeerScript(state, "lua5.4", std::string("lua/") + script);
}
void RunPythonScript(benchmark::State& state, const char* script) {
    RunPeerScript(state, "python3", std::string("python/") + script);
}

void Lua_Arith(benchmark::State& state) { RunLuaScript(state, "arith.lua"); }
void Lua_Property(benchmark::State& state) { RunLuaScript(state, "property.lua"); }
void Lua_Calls(benchmark::State& state) { RunLuaScript(state, "call.lua"); }
void Lua_Strings(benchmark::State& state) { RunLuaScript(state, "string.lua"); }
void Lua_Append(benchmark::State& state) { RunLuaScript(state, "append.lua"); }
void Lua_Arrays(benchmark::State& state) { RunLuaScript(state, "array.lua"); }
void Lua_Compile(benchmark::State& state) { RunLuaScript(state, "compile.lua"); }
void Python_Arith(benchmark::State& state) { RunPythonScript(state, "arith.py"); }
void Python_Property(benchmark::State& state) { RunPythonScript(state, "property.py"); }
void Python_Calls(benchmark::State& state) { RunPythonScript(state, "call.py"); }
void Python_Strings(benchmark::State& state) { RunPythonScript(state, "string.py"); }
void Python_Append(benchmark::State& state) { RunPythonScript(state, "append.py"); }
void Python_Arrays(benchmark::State& state) { RunPythonScript(state, "array.py"); }

}  // namespace

BENCHMARK(Script_Arith)->Unit(benchmark::kMillisecond);
BENCHMARK(Lua_Arith)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(Python_Arith)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(Script_Property)->Unit(benchmark::kMillisecond);
BENCHMARK(Lua_Property)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(Python_Property)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(Script_Calls)->Unit(benchmark::kMillisecond);
BENCHMARK(Lua_Calls)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(Python_Calls)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(Script_Strings)->Unit(benchmark::kMillisecond);
BENCHMARK(Lua_Strings)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(Python_Strings)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(Script_Append)->Unit(benchmark::kMillisecond);
BENCHMARK(Lua_Append)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(Python_Append)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(Script_Arrays)->Unit(benchmark::kMillisecond);
BENCHMARK(Lua_Arrays)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(Python_Arrays)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(Script_Compile)->Unit(benchmark::kMillisecond);
BENCHMARK(Lua_Compile)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(Variant_ArithObjectVars)->Unit(benchmark::kMillisecond);
BENCHMARK(Variant_EmptyLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(Variant_EmptyCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(Variant_PropertyNamed)->Unit(benchmark::kMillisecond);
BENCHMARK(Variant_CompileSplit)->Unit(benchmark::kMillisecond);
