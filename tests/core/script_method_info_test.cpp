// The argument-count rule of script methods: "M()" hands a method one empty argument, which a
// method without arguments takes and a method with arguments counts; and the list helpers a
// derived class uses to answer its base's names in its own way or to refuse them.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/script_method_info.h"

namespace {

// An argument list as the engine builds it: the first argument at the back.
struct Arguments {
    explicit Arguments(std::vector<std::optional<CNValue>> args) : values(std::move(args)) {
        for (std::optional<CNValue>& v : values) list.push_front(v ? &*v : nullptr);
    }
    std::vector<std::optional<CNValue>> values;
    CNValue::ArgumentList list;
};

CNValue EmptyBrackets() {
    CNValue v;
    v.ParseLiteral(u"#N/A#", CNValue::LiteralEscape::Plain);
    return v;
}

TEST(ScriptMethodArguments, EmptyBracketsCountAsNoArgumentOnlyForAMethodWithoutArguments) {
    const core::ScriptMethodInfo none{u"ClearData", 0, 0};
    const core::ScriptMethodInfo one{u"DelPage", 1, 1};
    const core::ScriptMethodInfo optional{u"AddAlarm", 0, core::kAnyArgumentCount};
    CNValue twoNones;
    twoNones.SetArraySize(2);
    const struct {
        const char* what;
        std::vector<std::optional<CNValue>> args;
        bool withoutArguments, noneTakes, oneTakes, optionalTakes;
    } cases[] = {
        {"no list entry", {}, true, true, false, true},
        {"M()", {EmptyBrackets()}, true, true, true, true},
        {"a null entry", {std::nullopt}, true, true, true, true},
        {"a value without elements", {CNValue()}, true, true, true, true},
        {"a number", {CNValue(1.0)}, false, false, true, true},
        {"an empty text", {CNValue(u"")}, false, false, true, true},
        {"two none elements", {twoNones}, false, false, true, true},
        {"two arguments", {EmptyBrackets(), EmptyBrackets()}, false, false, false, true},
    };
    for (const auto& c : cases) {
        Arguments a(c.args);
        EXPECT_EQ(core::IsCallWithoutArguments(a.list), c.withoutArguments) << c.what;
        EXPECT_EQ(core::AcceptsArguments(none, a.list), c.noneTakes) << c.what;
        EXPECT_EQ(core::AcceptsArguments(one, a.list), c.oneTakes) << c.what;
        EXPECT_EQ(core::AcceptsArguments(optional, a.list), c.optionalTakes) << c.what;
    }
}

TEST(ScriptMethodArguments, ADerivedListReplacesAndDropsItsBasesRows) {
    core::ScriptMethodList list;
    core::AddScriptMethods(list, {{u"Connect", 1, 1}, {u"DisConnect", 0, 0}, {u"LoadMaster", 0, 0}});
    core::AddScriptMethods(list, {{u"DisConnect", 0, core::kAnyArgumentCount},
                                  {u"ManualControl", 1, 2},
                                  {u"LoadMaster", 0, 0, core::ScriptMethodRun::Refused},
                                  {u"NotThere", 0, 0, core::ScriptMethodRun::Refused}});
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].name, u"DisConnect");
    EXPECT_EQ(list[1].maxArguments, core::kAnyArgumentCount);
    EXPECT_EQ(core::FindScriptMethod(list, u"LoadMaster"), nullptr);
    ASSERT_NE(core::FindScriptMethod(list, u"ManualControl"), nullptr);
    EXPECT_EQ(core::FindScriptMethod(list, u"ManualControl")->maxArguments, 2);
}

}  // namespace
