// What the constant update "t = t op constant" leaves in the values it reads into, against the
// general run and the tree: gets that answer with the placeholder and map flags, a quality and a
// time, or one number in several dimensions, and that log anything left in the value they are
// given. Each script runs in a loop whose rounds run the update straight, in a world of its own
// per form; the logs, results and reports must be the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test_support.h"
#include "script/expression_executer.h"
#include "script/script_object.h"

namespace {

using engine_test::Obj;
using platform::String;

std::string Describe(const CNValue& value) {
    return value.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8() + " dims " +
           std::to_string(value.GetDimensionCount()) + " quality " + std::to_string(value.GetQuality()) + " time " +
           std::to_string(value.GetTimestamp()) + (value.HasKeywordFlag() ? " k" : "") +
           (value.IsMapValue() ? " m" : "");
}

constexpr char16_t kTable[] = u"Marks";

// Answers by key "F" (its number with both flags), "Q" (with a quality and a time that change
// every read), "D" (its number in three dimensions of one) and "N" (plain); every get logs a value
// it was given that is not empty and plain, every set what it was given.
class Marked : public Obj {
public:
    Marked(CNScript* const* engine, std::vector<std::string>* log) : Obj(engine, u"Marked", u"main", log), m_log(log) {}

    PropertyKey ResolvePropertyKey(std::u16string_view name) override {
        const int index = Index(name);
        if (index < 0) return {};
        return {kTable, index};
    }
    bool GetPropertyWithKey(const PropertyKey& key, std::u16string_view name, CNValue& value) override {
        if (key.table != kTable) return GetProperty(name, value);
        return Get(key.id, value);
    }
    bool GetProperty(std::u16string_view name, CNValue& value) override { return Get(Index(name), value); }
    bool SetPropertyWithKey(const PropertyKey& key, std::u16string_view name, const CNValue& value) override {
        if (key.table != kTable) return SetProperty(name, value);
        return Set(key.id, value);
    }
    bool SetProperty(std::u16string_view name, const CNValue& value) override { return Set(Index(name), value); }

private:
    static int Index(std::u16string_view name) {
        const std::u16string_view names[] = {u"F", u"Q", u"D", u"N"};
        for (int i = 0; i < 4; ++i) {
            if (names[i] == name) return i;
        }
        return -1;
    }
    bool Get(int index, CNValue& value) {
        if (index < 0) return false;
        const std::string what = "get " + std::to_string(index);
        if (!value.IsEmpty() || value.GetDimensionCount() != 0 || value.HasKeywordFlag() || value.IsMapValue() ||
            value.GetQuality() != CNValue::kQualityUncertain || value.GetTimestamp() != 0) {
            m_log->push_back(what + " given " + Describe(value));
        }
        const double number = m_numbers[index];
        switch (index) {
            case 0:
                value.SetNumber(number);
                value.SetKeywordFlag(true);
                value.SetMapValue(true);
                break;
            case 1:
                value.SetNumber(number);
                value.SetQuality(static_cast<uint8_t>(m_reads % 3));
                value.SetTimestamp(static_cast<uint64_t>(++m_reads));
                break;
            case 2: {
                const uint32_t sizes[] = {1, 1, 1};
                value.SetDimensions(3, sizes);
                value.SetNumberAt(number, 0);
                break;
            }
            default:
                value.SetNumber(number);
                break;
        }
        return true;
    }
    bool Set(int index, const CNValue& value) {
        if (index < 0) return false;
        m_log->push_back("set " + std::to_string(index) + " " + Describe(value));
        m_numbers[index] = value.GetNumber(0);
        return true;
    }

    std::vector<std::string>* m_log;
    double m_numbers[4] = {1, 2, 3, 4};
    int m_reads = 0;
};

struct World : engine_test::EngineWorld {
    explicit World(std::u16string_view script) {
        auto* main = new Marked(&engine, &log);
        main->SetEventScript(script);
        Start(main);
    }
    std::string Run() {
        std::string out = started ? "started\n" : "not started\n";
        for (int round = 0; started && round < 2; ++round) {
            CNValue::ArgumentList none;
            CNValue result;
            out += impl->CallEventWithResult(root, u"Run", none, result) ? Describe(result) : std::string("failed");
            out += "\n";
        }
        return out + LogAndReports();
    }
};

enum class Form { Tree, General, Update };

std::string RunWith(Form form, const char16_t* script) {
    CExpressionExecuter::SetPropertyProgramEnabled(form != Form::Tree);
    CExpressionExecuter::SetPropertyUpdateEnabled(form == Form::Update);
    World world(script);
    return world.Run();
}

TEST(PropertyFinishDiff, GetsAreGivenWhatTheGeneralRunAndTheTreeGiveThem) {
    struct Restore {
        ~Restore() {
            CExpressionExecuter::SetPropertyProgramEnabled(true);
            CExpressionExecuter::SetPropertyUpdateEnabled(true);
        }
    } restore;
    const char16_t* const scripts[] = {
        u"function Run() { for (var k = 0; k < 9; k++) { this.F = this.F + 1; } return this.F; }",
        u"function Run() { for (var k = 0; k < 9; k++) { this.Q = this.Q * 2; } return this.Q; }",
        u"function Run() { for (var k = 0; k < 9; k++) { this.D = this.D - 1; } return this.D; }",
        // The target read from one property, the source from another.
        u"function Run() { for (var k = 0; k < 9; k++) { this.N = this.F + 1; this.N = this.Q + 2; } return this.N; }",
        (u"function Run() { var s = 0; for (var k = 0; k < 9; k++) { this.N = this.N + 1; s = s + this.N; }"
         u" return s; }"),
    };
    for (const char16_t* script : scripts) {
        const std::string update = RunWith(Form::Update, script);
        EXPECT_EQ(RunWith(Form::General, script), update) << String(script).ToUtf8();
        EXPECT_EQ(RunWith(Form::Tree, script), update) << String(script).ToUtf8();
    }
}

}  // namespace
