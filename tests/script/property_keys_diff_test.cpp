// Property sites that reach an object's get and set by a resolved key against the same scripts
// over objects that answer only by name: in the property program and in the tree, the log of
// gets, sets and destructions, the results, the properties afterwards and the reports must be
// the same. The objects keep their properties in a sorted list and resolve a name to its place
// there, so a key kept after a property was added in front of it reads or writes the wrong one.
// The shapes: holders whose object changes class, custom properties added between runs and
// between the read and the set of one statement, an unknown name, an object removed while read
// and between runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine_test_support.h"
#include "script/expression_executer.h"
#include "script/script_value.h"

namespace {

using engine_test::Obj;
using platform::String;

// Whether the objects resolve keys in this run; how many gets and sets went by key.
bool g_keys = true;
int g_keyedCalls = 0;

// The name tables of the two classes.
constexpr char16_t kClassA[] = u"A";
constexpr char16_t kClassB[] = u"B";

std::string Literal(const CNValue& value) {
    if (CNObject* object = script::GetObjectAt(value, 0)) return "object " + object->GetName().ToUtf8();
    return value.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8();
}

// Besides its listed properties: "N" counts its reads, "Grow" adds a property "A<n>" in front of
// every other when read, "Gone" takes the object out of its parent. Method "Add" adds the
// property its argument names.
class Keyed : public Obj {
public:
    Keyed(CNScript* const* engine, const char16_t* table, std::u16string_view name, std::vector<std::string>* log)
        : Obj(engine, table, name, log), m_table(table), m_log(log) {}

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

    PropertyKey ResolvePropertyKey(std::u16string_view name) override {
        const int index = Find(name);
        if (!g_keys || index < 0) return {};
        return {m_table, index};
    }
    bool GetProperty(std::u16string_view name, CNValue& value) override {
        bool found = true;
        if (name == u"N") {
            value.SetNumber(++m_reads);
        } else if (name == u"Grow") {
            ++m_grown;
            Put(u"A" + std::u16string(1, static_cast<char16_t>(u'0' + m_grown)), CNValue(static_cast<double>(m_grown)));
            value.SetNumber(m_grown);
        } else if (name == u"Gone") {
            CNObject* parent = GetParent();
            value.SetBool(parent && parent->RemoveChild(this));
        } else {
            const int index = Find(name);
            found = index >= 0;
            if (found) value = m_list[static_cast<size_t>(index)].second;
        }
        return Logged("get", name, value, found);
    }
    bool GetPropertyWithKey(const PropertyKey& key, std::u16string_view name, CNValue& value) override {
        if (key.table != m_table) return GetProperty(name, value);
        ++g_keyedCalls;
        const bool found = key.id < static_cast<int>(m_list.size());
        if (found) value = m_list[static_cast<size_t>(key.id)].second;
        return Logged("get", name, value, found);
    }
    bool SetProperty(std::u16string_view name, const CNValue& value) override {
        const int index = Find(name);
        if (index >= 0) m_list[static_cast<size_t>(index)].second = value;
        return Logged("set", name, value, index >= 0);
    }
    bool SetPropertyWithKey(const PropertyKey& key, std::u16string_view name, const CNValue& value) override {
        if (key.table != m_table) return SetProperty(name, value);
        ++g_keyedCalls;
        const bool taken = key.id < static_cast<int>(m_list.size());
        if (taken) m_list[static_cast<size_t>(key.id)].second = value;
        return Logged("set", name, value, taken);
    }
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override {
        if (method != u"Add" || arguments.empty()) return Obj::CallMethod(method, arguments, result);
        Put(arguments.back()->GetText(0).view(), CNValue(0.0));
        arguments.pop_back();
        return true;
    }

private:
    int Find(std::u16string_view name) const {
        for (size_t i = 0; i < m_list.size(); ++i) {
            if (m_list[i].first.view() == name) return static_cast<int>(i);
        }
        return -1;
    }
    bool Logged(const char* what, std::u16string_view name, const CNValue& value, bool found) {
        m_log->push_back(std::string(what) + " " + GetName().ToUtf8() + "." + platform::Utf16ToUtf8(name) + " " +
                         (found ? Literal(value) : "missing"));
        return found;
    }

    const char16_t* m_table;
    std::vector<std::string>* m_log;
    std::vector<std::pair<String, CNValue>> m_list;
    int m_reads = 0;
    int m_grown = 0;
};

// proj > main > (kid of the same class, other of another class), with main's script under test.
struct World : engine_test::EngineWorld {
    explicit World(std::u16string_view mainScript) {
        proj = new Keyed(&engine, kClassA, u"proj", &log);
        proj->SetEventScript(u"var rv = 1;");
        proj->Put(u"Q", CNValue(10.0));
        main = new Keyed(&engine, kClassA, u"main", &log);
        main->SetEventScript(mainScript);
        main->Put(u"V", CNValue(1.0));
        main->Put(u"W", CNValue(2.0));
        main->Put(u"T", CNValue(u"t"));
        proj->AddChild(main);
        kid = new Keyed(&engine, kClassA, u"kid", &log);
        kid->Put(u"V", CNValue(7.0));
        main->AddChild(kid);
        other = new Keyed(&engine, kClassB, u"other", &log);
        other->Put(u"C", CNValue(3.0));
        other->Put(u"V", CNValue(9.0));
        main->AddChild(other);
        plain = new Obj(&engine, u"Plain", u"plain", &log);
        plain->AddProperty(u"V", CNValue(20.0));
        main->AddChild(plain);
        Start(proj);
    }
    std::string Run() {
        std::string out = started ? "started\n" : "not started\n";
        for (int round = 0; started && round < 3; ++round) {
            CNValue::ArgumentList none;
            CNValue result;
            out += impl->CallEventWithResult(main, u"Run", none, result) ? Literal(result) : std::string("failed");
            for (const char16_t* name : {u"V", u"W", u"T"}) out += " " + Literal(main->Value(name));
            out += " " + Literal(proj->Value(u"Q")) + "\n";
        }
        return out + LogAndReports();
    }

    Keyed* proj = nullptr;
    Keyed* main = nullptr;
    Keyed* kid = nullptr;
    Keyed* other = nullptr;
    Obj* plain = nullptr;
};

std::string RunWith(bool program, bool keys, const char16_t* script) {
    CExpressionExecuter::SetPropertyProgramEnabled(program);
    g_keys = keys;
    World world(script);
    return world.Run();
}

TEST(PropertyKeysDiff, KeyedSitesGiveWhatNamedSitesGive) {
    struct Restore {
        ~Restore() {
            CExpressionExecuter::SetPropertyProgramEnabled(true);
            g_keys = true;
        }
    } restore;
    const char16_t* const scripts[] = {
        // Plain, compound and stepped writes and reads into locals, over two objects of a class.
        u"function Run() { var x = 0; for (var k = 0; k < 4; k++) { this.V = this.V + 1; this.W += 2; this.V++;"
        u" x = this.V * 2 - kid.V; kid.V = -x; } return this.V + kid.V; }",
        // A property added in front between runs of a statement, and by a read between the
        // target's read and its set.
        u"function Run() { var s = 0; for (var k = 0; k < 4; k++) { this.W = this.W + 1; s = s + this.V;"
        u" if (k == 1) this.Add(\"B\"); if (k == 2) this.Add(\"Aa\"); } this.V = this.Grow + this.V;"
        u" this.W += this.Grow; this.V = this.V + this.Grow; return s + this.W; }",
        // The holder's object changes: same class, another class, an object that resolves nothing,
        // no object at all.
        u"var oo = kid;\nfunction Run() { var s = 0; for (var k = 0; k < 4; k++) { s = s + oo.V; oo.V = oo.V + k;"
        u" if (k == 0) oo = this; if (k == 1) oo = other; if (k == 2) oo = plain; if (k == 3) oo = 5; }"
        u" oo = kid; return s; }",
        // A name no class knows, read, written, stepped; a side-effect name among keyed ones.
        u"function Run() { var x = this.V + 1; x = this.Nope + 1; return x; }",
        u"function Run() { this.W = this.N + this.W + this.N; this.Nope = 3; return this.W; }",
        // The object removed while read, then read and written again.
        u"var oo = kid;\nfunction Run() { var x = 0; for (var k = 0; k < 3; k++) { x = x + oo.V;"
        u" if (k == 1) x = oo.Gone + oo.V + x; oo.V = oo.V + 1; } oo = 0; return x; }",
        // The object removed and gone between runs of the statements that read it.
        u"var oo = kid;\nfunction Run() { var s = 0; for (var k = 0; k < 3; k++) { s = s + oo.V; oo.V = oo.V + 1;"
        u" if (k == 1) oo.RemoveMe(); } return s; }",
        // The root's property, texts.
        u"function Run() { root.Q = root.Q + 1; this.T = this.T + \"x\"; this.T += 1; return root.Q; }",
    };
    g_keyedCalls = 0;
    for (const char16_t* script : scripts) {
        const std::string named = RunWith(false, false, script);
        EXPECT_EQ(RunWith(true, false, script), named) << String(script).ToUtf8();
        EXPECT_EQ(RunWith(false, true, script), named) << String(script).ToUtf8();
        EXPECT_EQ(RunWith(true, true, script), named) << String(script).ToUtf8();
    }
    // Not a comparison of one path with itself.
    EXPECT_GT(g_keyedCalls, 100);
}

}  // namespace
