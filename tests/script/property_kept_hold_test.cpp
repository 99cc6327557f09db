// The hold that a loop's rounds keep on their update's owner from one update to the next, against
// rounds that take and let go of it at each update: an object whose own Release acts on low
// counts logs every Release that finds such a count, and its end; its sets let go of references
// others hold on it, or run a script that lets go of the script's own or moves the holder to another
// object. The logs, the results and the reports must be the same both ways, and the
// kept hold must have saved releases where the count stayed high.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test_support.h"
#include "script/expression_executer.h"

namespace {

using engine_test::Obj;
using platform::String;

int g_releases = 0;
std::string g_ends;  // the objects that ended, in order, once their world is gone too

// "V" is a number. Each set of V from 4 on lets go of one of the references HoldFor took; the set
// to `hopAt` runs the script function Hop of the hop object.
class Held : public Obj {
public:
    Held(CNScript* const* engine, std::u16string_view name, std::vector<std::string>* log)
        : Obj(engine, u"Held", name, log), m_log(log) {
        AddProperty(u"V", CNValue(0.0));
    }
    ~Held() override {
        m_log->push_back("end " + GetName().ToUtf8());
        g_ends += " " + GetName().ToUtf8();
    }

    int32_t ReleaseActsAtMost() const override { return 3; }
    int32_t Release() override {
        ++g_releases;
        const int32_t count = CQRefCnt::GetRefCount();
        if (count <= ReleaseActsAtMost())
            m_log->push_back("release " + GetName().ToUtf8() + " at " + std::to_string(count));
        return Obj::Release();
    }
    bool SetProperty(std::u16string_view name, const CNValue& value) override {
        const bool taken = Obj::SetProperty(name, value);
        const double number = value.GetNumber(0);
        m_log->push_back("set " + GetName().ToUtf8() + "." + platform::Utf16ToUtf8(name) + " " +
                         std::to_string(static_cast<int>(number)));
        if (number == hopAt && hop && GetScript()) {
            CNValue::ArgumentList none;
            CNValue result;
            GetScript()->CallEventWithResult(hop, u"Hop", none, result);
        }
        if (number >= 4 && m_others > 0) {
            --m_others;
            Release();
        }
        return taken;
    }
    void HoldFor(int others) {
        for (int i = 0; i < others; ++i) AddRef();
        m_others += others;
    }
    // The references HoldFor took that its sets have not let go of.
    void LetOthersGo() {
        for (; m_others > 0; --m_others) Release();
    }

    CNObject* hop = nullptr;
    double hopAt = -1;

private:
    std::vector<std::string>* m_log;
    int m_others = 0;
};

// proj > main > a, b; main's script under test, a held by `others` references besides the tree's.
struct World : engine_test::EngineWorld {
    World(std::u16string_view script, int held, double hopAt) : others(held) {
        proj = new Obj(&engine, u"Root", u"proj", &log);
        main = new Obj(&engine, u"Form", u"main", &log);
        main->SetEventScript(script);
        a = new Held(&engine, u"a", &log);
        b = new Held(&engine, u"b", &log);
        a->hop = b->hop = main;
        a->hopAt = hopAt;
        a->HoldFor(held);
        proj->AddChild(main);
        main->AddChild(a);
        main->AddChild(b);
        Start(proj);
    }
    std::string Run() {
        std::string out = started ? "started\n" : "not started\n";
        CNValue::ArgumentList none;
        CNValue result;
        out += impl->CallEventWithResult(main, u"Run", none, result)
                   ? result.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8()
                   : std::string("failed");
        // a may have ended with the run when nothing else held it.
        if (others > 0) a->LetOthersGo();
        return out + "\n" + LogAndReports();
    }

    const int others;
    Obj* proj = nullptr;
    Obj* main = nullptr;
    Held* a = nullptr;
    Held* b = nullptr;
};

struct Outcome {
    std::string log;
    int releases = 0;
};

Outcome RunWith(bool kept, const char16_t* script, int others, double hopAt) {
    CExpressionExecuter::SetKeptOwnerEnabled(kept);
    g_releases = 0;
    g_ends.clear();
    Outcome outcome;
    {
        World world(script, others, hopAt);
        outcome.log = world.Run();
    }
    // Every hold taken was let go: both objects end with their world.
    outcome.log += "ended" + g_ends;
    outcome.releases = g_releases;
    return outcome;
}

TEST(PropertyKeptHold, TheKeptHoldIsLetGoWhereEachUpdatesOwnHoldWouldHaveActed) {
    struct Restore {
        ~Restore() { CExpressionExecuter::SetKeptOwnerEnabled(true); }
    } restore;
    struct Case {
        const char16_t* script;
        int others;    // references held on a besides the tree's
        double hopAt;  // the set of a.V that runs Hop
        bool saves;    // whether the count stays high enough for the kept hold to save releases
    };
    const Case cases[] = {
        // The count goes down through the levels at which a's Release acts, one a set.
        {u"var oo = a;\nfunction Run() { for (var k = 0; k < 14; k++) { oo.V = oo.V + 1; } return oo.V; }", 10, -1,
         true},
        // Hop lets go of the script's reference and takes a out of the tree: a ends at that update.
        {u"var oo = a;\nfunction Hop() { oo = 0; a.RemoveMe(); }\n"
         u"function Run() { for (var k = 0; k < 9; k++) { oo.V = oo.V + 1; } return k; }",
         0, 5, false},
        {u"var oo = a;\nfunction Hop() { oo = 0; }\n"
         u"function Run() { for (var k = 0; k < 14; k++) { oo.V = oo.V + 1; } return k; }",
         12, 9, true},
        // Hop moves the holder to b: the hold on a goes before b's is taken.
        {u"var oo = a;\nfunction Hop() { oo = b; }\n"
         u"function Run() { for (var k = 0; k < 14; k++) { oo.V = oo.V + 2; } return a.V + b.V; }",
         12, 16, true},
        // The head and the step in other shapes: the rounds keep no hold.
        {u"var oo = a;\nfunction Run() { for (var k = 9; k > 0; k--) { oo.V = oo.V + 1; } return oo.V; }", 8, -1,
         false},
        {u"var oo = a;\nfunction Run() { for (var k = 0; k < 9; k += 1) { oo.V = oo.V + 1; } return oo.V; }", 8, -1,
         false},
    };
    for (const Case& c : cases) {
        const Outcome each = RunWith(false, c.script, c.others, c.hopAt);
        const Outcome kept = RunWith(true, c.script, c.others, c.hopAt);
        EXPECT_EQ(kept.log, each.log) << String(c.script).ToUtf8();
        if (c.saves) {
            EXPECT_LT(kept.releases, each.releases) << String(c.script).ToUtf8();
        } else {
            EXPECT_LE(kept.releases, each.releases) << String(c.script).ToUtf8();
        }
    }
}

}  // namespace
