// The common and math name tables: every name maps to its id, case matters, and the table
// classes fill themselves once.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "builtins/builtin_dispatch.h"

namespace builtins {
namespace {

TEST(DispatchTables, EveryCommonNameMapsToItsIdAndNamesAreUnique) {
    std::set<std::u16string> seen;
    for (int32_t id = 0; id < kCommonMethodCount; ++id) {
        const std::u16string_view name = GetCommonMethodName(id);
        ASSERT_FALSE(name.empty()) << id;
        EXPECT_EQ(CommonMethodTable().Find(name), id);
        EXPECT_TRUE(seen.emplace(name).second);
    }
    EXPECT_EQ(CommonMethodTable().GetSize(), 175);
    EXPECT_TRUE(GetCommonMethodName(175).empty());
    EXPECT_TRUE(GetCommonMethodName(-1).empty());
}

TEST(DispatchTables, EveryMathNameMapsToItsId) {
    for (int32_t id = 0; id < kMathMethodCount; ++id) EXPECT_EQ(MathMethodTable().Find(GetMathMethodName(id)), id);
    EXPECT_EQ(MathMethodTable().GetSize(), 31);
}

TEST(DispatchTables, SpotChecksOfTheListIncludingItsMisspellings) {
    struct Case {
        std::u16string_view name;
        int32_t id;
    };
    const Case common[] = {{u"NL", 0},
                           {u"Format", 12},
                           {u"RGB", 22},
                           {u"CTimeSpanStr", 32},
                           {u"StrLen", 33},
                           {u"GetValueDimention", 76},
                           {u"CombineRows", 105},
                           {u"ExchangeTableColRow", 110},
                           {u"Beep", 111},
                           {u"GetRegistoryValue", 149},
                           {u"HTTPGet", 161},
                           {u"GetDefaultValue", 174}};
    for (const Case& c : common)
        EXPECT_EQ(CommonMethodTable().Find(c.name), c.id) << std::string(c.name.begin(), c.name.end());
    const Case math[] = {{u"Abs", 0}, {u"Sum", 3}, {u"LT", 25}, {u"VALUEHUGE", 29}, {u"Round", 30}};
    for (const Case& c : math) EXPECT_EQ(MathMethodTable().Find(c.name), c.id);
    // "LT" is in both tables with different ids.
    EXPECT_EQ(CommonMethodTable().Find(u"LT"), 6);
}

TEST(DispatchTables, NamesCompareWithCase) {
    for (std::u16string_view name : {u"cnumstr", u"CNUMSTR", u"rgb", u"Cnumstr", u"GetValueDimention ", u""})
        EXPECT_EQ(CommonMethodTable().Find(name), -1);
    EXPECT_EQ(MathMethodTable().Find(u"sum"), -1);
    EXPECT_EQ(MathMethodTable().Find(u"Math.Sum"), -1);
}

TEST(DispatchTables, FillOnAFilledTableAddsNothing) {
    CommonMethodTable().Fill();
    MathMethodTable().Fill();
    EXPECT_EQ(CommonMethodTable().GetSize(), 175);
    EXPECT_EQ(MathMethodTable().GetSize(), 31);
}

TEST(DispatchTables, AliasGroupsShareTheirFirstId) {
    const std::vector<std::vector<int32_t>> groups = {
        {0, 1},   {2, 3},   {4, 5},          {6, 7},     {10, 11},   {26, 27},   {28, 29},   {30, 31},
        {70, 71}, {75, 76}, {103, 104, 105}, {106, 107}, {108, 109}, {112, 113}, {114, 115}, {162, 163}};
    std::set<int32_t> aliased;
    for (const auto& group : groups)
        for (int32_t id : group) {
            EXPECT_EQ(GetCanonicalCommonId(id), group.front()) << id;
            aliased.insert(id);
        }
    for (int32_t id = 0; id < kCommonMethodCount; ++id) {
        if (!aliased.count(id)) {
            EXPECT_EQ(GetCanonicalCommonId(id), id);
        }
    }
}

}  // namespace
}  // namespace builtins
