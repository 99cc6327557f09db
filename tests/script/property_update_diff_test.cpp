// The property program's read-modify-write of one property ("t = t op x", "t op= x", "t++")
// against the program's general run and against the tree: scripts over keyed objects whose gets
// and sets are logged with what they were given, run three times in a world of their own in each
// form. The log, the results, the properties afterwards and the reports must be the same. The
// shapes: every operator, numbers and texts, a property whose value turns into a text, a bool or
// an array between runs, a get that adds properties (the keys move), a get that removes the
// object between the target's read and the source's, a get that runs a script which changes the
// holder, a setter that refuses, the statement as a loop's condition and step, and the debugger
// stopping at and stepping over the statements.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine_test_support.h"
#include "script/expression_executer.h"
#include "script/script_object.h"
#include "script/script_value.h"
#include "scriptobj_test_support.h"

namespace {

using engine_test::Obj;
using platform::String;
using scriptobj_test::FakeDialog;
using scriptobj_test::FakeOpener;

std::string Literal(const CNValue& value) {
    if (CNObject* object = script::GetObjectAt(value, 0)) return "object " + object->GetName().ToUtf8();
    return value.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8() + (value.HasKeywordFlag() ? " k" : "");
}

constexpr char16_t kTable[] = u"Probe";

// An object whose properties are answered by key and by name, each get and set logged with the
// value it leaves or is given. "G" adds a property before its own at every read, so the keys of
// the names after it move; "L" takes the object out of its parent at its second read; "H" runs
// the script function Hop of the hop object while it is read; "S" answers a number, a text, a
// bool, an array and a number again in turn, "P" the same for every two reads (a statement's
// target and source agree, the next statement's differ); "E" is missing from its fourth read on;
// "R" refuses every value; "W" answers its number with good quality and a time; "M" is missing at
// its fifth read only (the first one the update makes itself).
class Probe : public Obj {
public:
    Probe(CNScript* const* engine, std::u16string_view name, std::vector<std::string>* log)
        : Obj(engine, kTable, name, log), m_log(log) {}

    void Put(std::u16string_view name, const CNValue& value) {
        const String key(name);
        const auto at = std::lower_bound(m_list.begin(), m_list.end(), key,
                                         [](const auto& entry, const String& n) { return entry.first < n; });
        if (at != m_list.end() && at->first == key) {
            at->second = value;
            return;
        }
        m_list.insert(at, {key, value});
        NotePropertyKeysChanged();
    }
    CNValue Value(std::u16string_view name) const {
        const int index = Find(name);
        return index < 0 ? CNValue() : m_list[static_cast<size_t>(index)].second;
    }
    void SetHop(CNObject* hop) { m_hop = hop; }

    PropertyKey ResolvePropertyKey(std::u16string_view name) override {
        const int index = Find(name);
        if (index < 0) return {};
        return {kTable, index};
    }
    bool GetProperty(std::u16string_view name, CNValue& value) override { return Get(name, Find(name), value); }
    bool GetPropertyWithKey(const PropertyKey& key, std::u16string_view name, CNValue& value) override {
        if (key.table != kTable) return GetProperty(name, value);
        return Get(name, key.id, value);
    }
    bool SetProperty(std::u16string_view name, const CNValue& value) override { return Set(name, Find(name), value); }
    bool SetPropertyWithKey(const PropertyKey& key, std::u16string_view name, const CNValue& value) override {
        if (key.table != kTable) return SetProperty(name, value);
        return Set(name, key.id, value);
    }
    // "Twice" by position, with a number form that declines a negative number, and "Mix" of three
    // digits a, b, c (abc), whose form declines one below zero; each call that reaches the value
    // function is logged.
    MethodKey ResolveMethodKey(std::u16string_view method) override {
        if (method != u"Twice" && method != u"Mix") return {};
        MethodKey key;
        key.table = kTable;
        key.id = method == u"Mix" ? 1 : 0;
        key.byIndex = true;
        key.changedArguments = 0;
        return key;
    }
    bool CallMethodByIndex(const MethodKey& key, std::u16string_view method, CNArgumentStack& arguments,
                           CNValue& result) override {
        if (key.table != kTable) return CNObject::CallMethodByIndex(key, method, arguments, result);
        if (key.id == 1) {
            std::string logged = "call " + GetName().ToUtf8() + ".Mix";
            double digits[3] = {};
            for (size_t k = 0; k < arguments.size() && k < 3; ++k) {
                logged += " " + Literal(*arguments[k]);
                if (arguments[k]->GetElementCount() != 0) digits[k] = arguments[k]->GetElement(0)->ToNumber();
            }
            m_log->push_back(logged);
            result.SetNumber(Mix(digits));
            return true;
        }
        m_log->push_back("call " + GetName().ToUtf8() + ".Twice " + (arguments.empty() ? "" : Literal(*arguments[0])));
        CNValue::ArgumentList list = arguments.ToList();
        const bool done = Obj::CallMethod(method, list, result);
        arguments.KeepAsMany(list);
        return done;
    }
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override {
        if (method == u"Mix") {
            std::string logged = "call " + GetName().ToUtf8() + ".Mix by name";
            double digits[3] = {};
            for (size_t k = 0; k < arguments.size() && k < 3; ++k) {
                logged += " " + Literal(*arguments[k]);
                if (arguments[k]->GetElementCount() != 0) digits[k] = arguments[k]->GetElement(0)->ToNumber();
            }
            m_log->push_back(logged);
            result.SetNumber(Mix(digits));
            return true;
        }
        if (method == u"Twice")
            m_log->push_back("call " + GetName().ToUtf8() + ".Twice by name " +
                             (arguments.empty() ? "" : Literal(*arguments.back())));
        return Obj::CallMethod(method, arguments, result);
    }
    DirectMethod DirectMethodOf(const MethodKey& key, size_t count) override {
        if (key.table != kTable || count != (key.id == 1 ? 3 : 1)) return {};
        DirectMethod direct;
        direct.function = [](CNArgumentStack&, CNValue&, const BUILTINCONTEXT*) -> int32_t { return 0; };
        direct.version = &s_methodsVersion;
        direct.at = s_methodsVersion;
        if (key.id == 1) {
            direct.number = [](const double* arguments, double& result) {
                if (arguments[0] < 0 || arguments[1] < 0 || arguments[2] < 0) return false;
                result = Mix(arguments);
                return true;
            };
            return direct;
        }
        direct.number = [](const double* arguments, double& result) {
            if (arguments[0] < 0) return false;
            result = 2 * arguments[0];
            return true;
        };
        return direct;
    }

private:
    static double Mix(const double* digits) { return (digits[0] * 10 + digits[1]) * 10 + digits[2]; }
    int Find(std::u16string_view name) const {
        for (size_t i = 0; i < m_list.size(); ++i) {
            if (m_list[i].first.view() == name) return static_cast<int>(i);
        }
        return -1;
    }
    bool Get(std::u16string_view name, int index, CNValue& value) {
        // A key of another name shows as a wrong read.
        const bool found = index >= 0 && index < static_cast<int>(m_list.size());
        const std::string what = GetName().ToUtf8() + "." + platform::Utf16ToUtf8(name);
        // A get is given an empty value; anything else left in it shows.
        if (!value.IsEmpty() || value.HasKeywordFlag() || value.GetQuality() != CNValue::kQualityUncertain ||
            value.GetTimestamp() != 0) {
            m_log->push_back("get " + what + " given " + Literal(value) + " quality " +
                             std::to_string(value.GetQuality()) + " time " + std::to_string(value.GetTimestamp()));
        }
        if (!found) {
            m_log->push_back("get " + what + " missing");
            return false;
        }
        const std::string keyed = platform::Utf16ToUtf8(m_list[static_cast<size_t>(index)].first.view());
        if (name == u"G") {
            ++m_grown;
            Put(u"A" + std::u16string(1, static_cast<char16_t>(u'0' + m_grown)), CNValue(static_cast<double>(m_grown)));
        } else if (name == u"L") {
            CNObject* parent = GetParent();
            if (++m_lateReads == 2 && parent) parent->RemoveChild(this);
        } else if (name == u"H") {
            if (m_hop && GetScript()) {
                CNValue::ArgumentList none;
                CNValue result;
                GetScript()->CallEventWithResult(m_hop, u"Hop", none, result);
            }
        } else if (name == u"Q") {
            // As L, once a loop runs its rounds straight.
            CNObject* parent = GetParent();
            if (++m_quitReads == 6 && parent) parent->RemoveChild(this);
        } else if (name == u"O" && ++m_objectReads >= 6) {
            if (m_objectReads % 2 != 0) {
                value.SetObject(this);
            } else {
                value.ParseLiteral(u"c(3,4)", CNValue::LiteralEscape::Plain);
            }
            m_log->push_back("get " + what + " as " + keyed + " " + Literal(value));
            return true;
        } else if (name == u"W") {
            value = m_list[static_cast<size_t>(Find(name))].second;
            value.SetQuality(CNValue::kQualityGood);
            value.SetTimestamp(static_cast<uint64_t>(++m_timedReads));
            m_log->push_back("get " + what + " as " + keyed + " " + Literal(value));
            return true;
        } else if (name == u"M" && ++m_mReads == 5) {
            m_log->push_back("get " + what + " gone once");
            return false;
        } else if (name == u"E" && ++m_eReads > 3) {
            m_log->push_back("get " + what + " gone");
            return false;
        } else if (name == u"S" || name == u"P") {
            const char16_t* const turns[] = {u"1", u"\"s\"", u"true", u"c(1,2)", u"2"};
            const int turn = name == u"S" ? m_shapes++ : m_pairs++ / 2;
            value.ParseLiteral(turns[turn % 5], CNValue::LiteralEscape::Plain);
            m_log->push_back("get " + what + " as " + keyed + " " + Literal(value));
            return true;
        }
        const int now = Find(name);
        value = m_list[static_cast<size_t>(now)].second;
        m_log->push_back("get " + what + " as " + keyed + " " + Literal(value));
        return true;
    }
    bool Set(std::u16string_view name, int index, const CNValue& value) {
        const bool found = index >= 0 && index < static_cast<int>(m_list.size());
        const bool taken = found && name != u"R";
        if (taken) m_list[static_cast<size_t>(Find(name))].second = value;
        m_log->push_back("set " + GetName().ToUtf8() + "." + platform::Utf16ToUtf8(name) + " " + Literal(value) +
                         (taken ? "" : " refused"));
        return taken;
    }

    static inline const uint64_t s_methodsVersion = 1;
    std::vector<std::string>* m_log;
    std::vector<std::pair<String, CNValue>> m_list;
    CNObject* m_hop = nullptr;
    int m_grown = 0;
    int m_lateReads = 0;
    int m_shapes = 0;
    int m_pairs = 0;
    int m_eReads = 0;
    int m_quitReads = 0;
    int m_objectReads = 0;
    int m_timedReads = 0;
    int m_mReads = 0;
};

// proj > main > kid, with main's script under test; kid's "H" runs main's Hop.
struct World : engine_test::EngineWorld {
    explicit World(std::u16string_view mainScript) {
        proj = new Probe(&engine, u"proj", &log);
        proj->SetEventScript(u"var rv = 1;");
        main = new Probe(&engine, u"main", &log);
        main->SetEventScript(mainScript);
        kid = new Probe(&engine, u"kid", &log);
        kid->SetEventScript(u"var kv = 5;");
        kid->SetHop(main);
        for (Probe* p : {main, kid}) {
            for (const char16_t* name : {u"V", u"G", u"L", u"H", u"S", u"P", u"E", u"R", u"Q", u"O", u"W", u"M"})
                p->Put(name, CNValue(1.0));
            p->Put(u"T", CNValue(u"t"));
        }
        proj->AddChild(main);
        main->AddChild(kid);
        // Held, so that an object a script takes out of the tree can still be read afterwards.
        main->AddRef();
        kid->AddRef();
        Start(proj);
    }
    ~World() {
        kid->Release();
        main->Release();
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    std::string Run() {
        std::string out = started ? "started\n" : "not started\n";
        for (int round = 0; started && round < 3; ++round) {
            CNValue::ArgumentList none;
            CNValue result;
            out += impl->CallEventWithResult(main, u"Run", none, result) ? Literal(result) : std::string("failed");
            for (Probe* p : {main, kid}) {
                for (const char16_t* name : {u"V", u"G", u"L", u"H", u"S", u"R", u"T"})
                    out += " " + Literal(p->Value(name));
            }
            out += "\n";
        }
        return out + LogAndReports();
    }

    Probe* proj = nullptr;
    Probe* main = nullptr;
    Probe* kid = nullptr;
};

enum class Form { Tree, General, Update };

std::string RunWith(Form form, const char16_t* script) {
    CExpressionExecuter::SetPropertyProgramEnabled(form != Form::Tree);
    CExpressionExecuter::SetPropertyUpdateEnabled(form == Form::Update);
    World world(script);
    return world.Run();
}

TEST(PropertyUpdateDiff, EveryUpdateGivesWhatTheGeneralRunAndTheTreeGive) {
    struct Restore {
        ~Restore() {
            CExpressionExecuter::SetPropertyProgramEnabled(true);
            CExpressionExecuter::SetPropertyUpdateEnabled(true);
        }
    } restore;
    const char16_t* const scripts[] = {
        // Every operator, the constant or a local on either side, assigned and compound, and steps.
        u"function Run() { var x = 3; for (var k = 0; k < 3; k++) { this.V = this.V + 2; this.V = this.V - x;"
        u" this.V = this.V * 3; this.V = this.V / 2; this.V = 1 - this.V; this.V = x * this.V; this.V += 4;"
        u" this.V -= x; this.V *= 2; this.V /= 4; this.V++; this.V--; kid.V = kid.V + this.V; } return this.V; }",
        u"function Run() { var x = 0; this.V = this.V / x; this.V /= 0; x = this.V; this.V = 1; return x; }",
        u"function Run() { var s = 0; for (var k = 0; k < 3; k++) { this.V = this.V < 2; s = s + this.V;"
        u" this.V = this.V == 1; this.V = this.V + 1; this.V = this.V >= k; this.V = this.V != 0; this.V += 1;"
        u" this.V = this.V > 1; this.V = this.V <= 0; this.V++; } return s; }",
        // Texts: joined, compared and stepped; a number turned into a text and back.
        u"function Run() { for (var k = 0; k < 3; k++) { this.T = this.T + 1; this.T += \"x\"; this.T = this.T * 2;"
        u" this.T++; this.V = this.V + \"a\"; this.V = this.V + 1; this.V = 1; } return this.T; }",
        // A value that turns into a text, a bool or an array between runs of the same statements.
        u"function Run() { var s = 0; for (var k = 0; k < 4; k++) { this.S = this.S + 1; this.S += 2; this.S++;"
        u" this.S = this.S - 1; } return this.S; }",
        u"function Run() { for (var k = 0; k < 6; k++) { this.P = this.P + 1; } return this.P; }",
        u"function Run() { for (var k = 0; k < 6; k++) { this.P = this.P * 2; this.P += 1; } return this.P; }",
        u"function Run() { var s = 0; for (var k = 0; k < 6; k++) { this.V = this.V + 1; s = s + this.V;"
        u" if (k == 1) this.V = \"t\"; if (k == 3) this.V = 1 == 1; if (k == 4) this.V = 1; this.V += 1; } return s; }",
        // A get that adds properties: the keys of the names after it move between the reads.
        u"function Run() { for (var k = 0; k < 3; k++) { this.G = this.G + 1; this.V = this.V + this.G; this.G += 1;"
        u" this.V++; this.T = this.T + k; } return this.V; }",
        // The object removed from the tree between the target's read and the source's, and after.
        u"var oo = kid;\nfunction Run() { var x = 0; for (var k = 0; k < 3; k++) { oo.L = oo.L + 1; oo.V = oo.V + 1;"
        u" oo.L += 1; x = x + this.V; } return x; }",
        // A get that changes the holder: the source is read from another object than the target.
        u"var oo = kid;\nfunction Hop() { oo = this; this.V = this.V + 10; }\n"
        u"function Run() { for (var k = 0; k < 3; k++) { oo.H = oo.H + 1; oo = kid; oo.H += 1; oo = kid; oo.H++;"
        u" oo = kid; } return this.V; }",
        // A setter that refuses: the statement's value is still the one it assigned.
        u"function Run() { var x = 0; for (var k = 0; k < 3; k++) { this.R = this.R + 1; this.R += 2; this.R++; }"
        u" return this.R; }",
        // The update as a loop's condition (its value read) and step, and a missing property.
        u"function Run() { var s = 0; while ((this.V = this.V + 1) < 5) { s = s + 1; }"
        u" for (var k = 0; k < 3; this.V = this.V * 2) { k++; } this.Nope = this.Nope + 1; this.Nope++; return s; }",
        // The update's value read by an if and a while.
        u"function Run() { var s = 0; this.V = 4; for (var k = 0; k < 6; k++) { if (this.V = this.V - 1) s = s + 10;"
        u" } this.V = 3; while (this.V = this.V - 1) s = s + 1; while (this.V -= 1) { s++; if (s > 50) break; }"
        u" return s; }",
        // A source that goes missing, and another object's variable kept for good.
        u"function Run() { for (var k = 0; k < 3; k++) { this.V = this.E + 1; } return this.V; }",
        u"function Run() { for (var k = 0; k < 3; k++) { kid.kv = kid.kv + 1; kid.kv += 2; kid.kv++; } return kid.kv; "
        u"}",
        // A holder without an object, then root's.
        u"var oo = 0;\nfunction Run() { oo.V = oo.V + 1; oo = root; oo.V = oo.V + 1; oo = kid; return 1; }",
        // A loop's body of the one update, run by the rounds after the first ones: a value that
        // turns into an array, a text or a bool, an object (its number is its id, which differs between the worlds,
        // hence the products by 0) or an array got, a missing source, a
        // setter that refuses, the object removed from the tree, a get whose script changes the holder.
        u"function Run() { for (var k = 0; k < 12; k++) { this.P = this.P + 1; } return this.P; }",
        u"function Run() { for (var k = 0; k < 9; k++) { kid.O = kid.O * 0; } return kid.O; }",
        u"function Run() { for (var k = 0; k < 9; k++) { this.O *= 0; } return this.O; }",
        u"function Run() { for (var k = 0; k < 9; k++) this.E = this.E + 1; return this.E; }",
        u"function Run() { for (var k = 0; k < 9; k++) { this.R = this.R + 1; } return this.R; }",
        u"var oo = kid;\nfunction Run() { for (var k = 0; k < 9; k++) { oo.Q = oo.Q + 1; } return oo.Q; }",
        u"var oo = kid; var n = 0;\nfunction Hop() { n++; if (n > 5) oo = this; }\n"
        u"function Run() { for (var k = 0; k < 9; k++) { oo.H = oo.H + 1; } oo = kid; return n; }",
        u"function Run() { var k = 0; while (this.V < 40) this.V = this.V + 3; while ((k = k + 1) < 9) { this.S++; }"
        u" return k; }",
        // Gets that answer with a quality and a time, as the target and as the source of the rounds'
        // update, and a step that updates a property.
        u"function Run() { for (var k = 0; k < 9; k++) { this.W = this.W + 1; } return this.W; }",
        u"function Run() { for (var k = 0; k < 9; k++) { this.V = this.W * 2; this.W = this.V - this.W; }"
        u" return this.W; }",
        u"function Run() { for (var k = 0; k < 9; k++) { kid.W = this.W - 1; this.W = this.W / 2; } return kid.W; }",
        u"function Run() { var s = 0; for (var k = 0; k < 9; this.W = this.W + 2) { k++; s = s + this.W; } return s; }",
        // A target whose get misses once the rounds run the update straight.
        u"function Run() { for (var k = 0; k < 9; k++) { this.M = this.M + 1; } return this.M; }",
        u"function Run() { for (var k = 0; k < 9; k++) { kid.M = kid.M * 2; } return kid.M; }",
    };
    for (const char16_t* script : scripts) {
        const std::string update = RunWith(Form::Update, script);
        EXPECT_EQ(RunWith(Form::General, script), update) << String(script).ToUtf8();
        EXPECT_EQ(RunWith(Form::Tree, script), update) << String(script).ToUtf8();
    }
}

// Calls with a number form inside statements of property reads and sets, with the calls in the
// property programs and without, against the tree: the log of gets, sets and calls, the results,
// the properties and the reports are the same. A get that runs a script which changes the holder
// between the reads around a call, an argument that turns into a text, a bool and an array, a
// number form that declines, a missing argument's error, a call of a call.
TEST(PropertyUpdateDiff, CallsInPropertyStatementsGiveWhatTheTreeGives) {
    struct Restore {
        ~Restore() {
            CExpressionExecuter::SetPropertyProgramEnabled(true);
            CExpressionExecuter::SetPropertyUpdateEnabled(true);
            CExpressionExecuter::SetPropertyCallsEnabled(true);
        }
    } restore;
    const char16_t* const scripts[] = {
        // A get whose script changes the holder between the reads around the call.
        u"var oo = kid;\nfunction Hop() { oo = this; this.V = this.V + 10; }\n"
        u"function Run() { for (var k = 0; k < 4; k++) { kid.V = oo.V + kid.Twice(oo.H + k) * 3 + oo.V; oo = kid; }"
        u" return kid.V; }",
        // An argument that turns into a text, a bool and an array; a declining form; a call of a call.
        u"function Run() { var s = 0; for (var k = 0; k < 6; k++) { this.V = kid.Twice(this.S) + 1; s = s + this.V;"
        u" this.V += kid.Twice(k - 2); kid.V = kid.Twice(kid.Twice(this.V - 4)) - kid.V; } return s; }",
        // A missing argument.
        u"function Run() { for (var k = 0; k < 3; k++) { this.V = kid.Twice(this.E) + this.V; }"
        u" return this.V; }",
        // Constants among the arguments, in every place, beside reads, slots and operations; an
        // argument that turns negative, which the form declines.
        u"function Run() { var s = 0; for (var k = 0; k < 5; k++) {"
        u" this.V = kid.Mix(1, k, 2) + kid.Mix(k, 7, this.V - 3); kid.V = kid.Mix(this.V - 40, 4, 5) + kid.Twice(k - "
        u"2);"
        u" s = s + kid.Mix(kid.V - 40, k, 9) + this.V; } return s; }",
    };
    for (const char16_t* script : scripts) {
        CExpressionExecuter::SetPropertyCallsEnabled(true);
        const std::string calls = RunWith(Form::General, script);
        EXPECT_NE(calls.find("call kid.Twice"), std::string::npos) << calls;
        CExpressionExecuter::SetPropertyCallsEnabled(false);
        EXPECT_EQ(RunWith(Form::General, script), calls) << String(script).ToUtf8();
        CExpressionExecuter::SetPropertyCallsEnabled(true);
        EXPECT_EQ(RunWith(Form::Tree, script), calls) << String(script).ToUtf8();
    }
}

// A loop's update run at the nesting limit and just below it, reached by recursion.
TEST(PropertyUpdateDiff, UpdatesAtTheNestingLimitGiveWhatTheGeneralRunAndTheTreeGive) {
    struct Restore {
        ~Restore() {
            CExpressionExecuter::SetPropertyProgramEnabled(true);
            CExpressionExecuter::SetPropertyUpdateEnabled(true);
        }
    } restore;
    for (const int depth : {150, 194, 195, 196, 197, 198, 199}) {
        const String script =
            u"function Deep(n) { if (n > 0) return Deep(n - 1); for (var k = 0; k < 9; k++) { this.V = this.V + 1; }"
            u" return this.V; }\nfunction Run() { return Deep(" +
            String(platform::Utf8ToUtf16(std::to_string(depth))) + u"); }";
        const std::string update = RunWith(Form::Update, script.c_str());
        EXPECT_EQ(RunWith(Form::General, script.c_str()), update) << script.ToUtf8();
        EXPECT_EQ(RunWith(Form::Tree, script.c_str()), update) << script.ToUtf8();
    }
}

// The stops of a debugger at and over updates, and what the runs leave.
TEST(PropertyUpdateDiff, StopsOfTheDebuggerAreThoseOfTheGeneralRunAndTheTree) {
    struct Restore {
        ~Restore() {
            CExpressionExecuter::SetPropertyProgramEnabled(true);
            CExpressionExecuter::SetPropertyUpdateEnabled(true);
        }
    } restore;
    // Line 2 is the first update of the loop's body; in the second the body's only statement,
    // which the rounds after the first ones run straight.
    const char16_t* const scripts[] = {
        u"function Run() { this.V = 1;\nfor (var k = 0; k < 3; k++) {\nthis.V = this.V + 1;\nkid.V += this.V;\n"
        u"this.V++;\n}\nreturn this.V; }",
        u"function Run() { this.V = 1;\nfor (var k = 0; k < 7; k++) {\nthis.V = this.V + 1;\n}\nkid.V += this.V;\n"
        u"return this.V; }",
    };
    struct Case {
        int32_t line;
        std::deque<int32_t> answers;
    };
    const Case cases[] = {
        {2, {0, 0, 0}},           // a breakpoint at the update: every round stops, then runs on
        {2, {1, 1, 1, 1, 1, 1}},  // single steps over the updates
        {3, {2, 2, 3, 0}},        // step over, then out
        {2, {script::kStepAbort}},
        {-1, {}},  // a dialog attached, no breakpoint
    };
    for (const char16_t* script : scripts) {
        for (const Case& c : cases) {
            std::string outs[3];
            for (Form form : {Form::Tree, Form::General, Form::Update}) {
                CExpressionExecuter::SetPropertyProgramEnabled(form != Form::Tree);
                CExpressionExecuter::SetPropertyUpdateEnabled(form == Form::Update);
                World world(script);
                FakeDialog dialog;
                FakeOpener opener(&dialog);
                world.impl->GetDebugger()->SetOpener(&opener);
                if (c.line >= 0) {
                    world.impl->FindScript(world.main)->GetDebuggerCallback()->SetBreakpoint(world.main, c.line);
                } else {
                    world.impl->OpenDebugger();
                }
                dialog.m_answers = c.answers;
                std::string& out = outs[static_cast<int>(form)];
                out = world.Run();
                for (const std::string& stop : dialog.m_stops) out += stop + " ";
                world.impl->GetDebugger()->SetDebugger(nullptr);
            }
            EXPECT_EQ(outs[0], outs[2]) << c.line << String(script).ToUtf8();
            EXPECT_EQ(outs[1], outs[2]) << c.line << String(script).ToUtf8();
            EXPECT_FALSE(outs[2].empty());
        }
    }
}

}  // namespace
