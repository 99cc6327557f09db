// The method tables: the dispatcher's look-up and the list a class gives out are the same rows,
// with each row's argument counts, whatever order the rows are written in.
#include <gtest/gtest.h>

#include "core/script_method_info.h"
#include "objects/script_method_table.h"

namespace {

using namespace objects::method_shape;

enum class Method { kOpen, kClose, kWrite, kCount };

// Written out of enum order on purpose: the id, not the position, decides.
constexpr auto kMethods = objects::MakeMethodTable<Method>({
    {Method::kWrite, u"Write", 2, kAny, kConnecting},
    {Method::kOpen, u"Open", 1, 2},
    {Method::kClose, u"Close", 0, 0},
});

static_assert(kMethods.Lookup(u"Close") == Method::kClose);
static_assert(kMethods.Row(Method::kWrite).minArguments == 2);

TEST(ScriptMethodTable, TheListIsTheDispatchersRowsWithTheirCounts) {
    for (std::u16string_view miss : {u"", u"open", u"Opens", u"Flush"}) EXPECT_FALSE(kMethods.Contains(miss));
    core::ScriptMethodList list;
    kMethods.AddTo(list);
    ASSERT_EQ(list.size(), kMethods.size());
    const struct {
        std::u16string_view name;
        uint8_t fewest, most;
        core::ScriptMethodRun run;
    } expected[] = {
        {u"Open", 1, 2, core::ScriptMethodRun::Freely},
        {u"Close", 0, 0, core::ScriptMethodRun::Freely},
        {u"Write", 2, core::kAnyArgumentCount, core::ScriptMethodRun::Connecting},
    };
    for (const auto& row : expected) {
        const core::ScriptMethodInfo* found = core::FindScriptMethod(list, row.name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(kMethods.Lookup(row.name).has_value(), true);
        EXPECT_EQ(found->minArguments, row.fewest);
        EXPECT_EQ(found->maxArguments, row.most);
        EXPECT_EQ(found->run, row.run);
    }
}

TEST(ScriptMethodTable, ARowOfTheClassReplacesTheBasesRowOfThatName) {
    core::ScriptMethodList list;
    core::AddScriptMethods(list, {{u"Close", 1, 1}, {u"Redraw", 0, kAny}});
    kMethods.AddTo(list);
    ASSERT_EQ(list.size(), 4u);
    const core::ScriptMethodInfo* close = core::FindScriptMethod(list, u"Close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->maxArguments, 0);
    EXPECT_NE(core::FindScriptMethod(list, u"Redraw"), nullptr);
}

}  // namespace
