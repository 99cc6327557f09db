// The checked name tables: names found by id whatever the order they are written in, misses and
// near-misses refused. The tables that must not compile are under refused/ (see CMakeLists.txt).
#include <gtest/gtest.h>

#include "objects/property_name_index.h"

namespace {

enum class Prop { kText, kColor, kWidth, kCount };

// Written out of enum order on purpose: the id, not the position, decides.
constexpr auto kNames = objects::MakeNameIndex<Prop>({
    {Prop::kWidth, u"Width"},
    {Prop::kText, u"Text"},
    {Prop::kColor, u"Color"},
});

static_assert(kNames.Lookup(u"Color") == Prop::kColor);
static_assert(kNames.Name(Prop::kWidth) == u"Width");

TEST(CheckedNameTable, FindsEachNameByItsIdAndRefusesOthers) {
    EXPECT_EQ(kNames.Lookup(u"Text"), Prop::kText);
    EXPECT_EQ(kNames.Lookup(u"Width"), Prop::kWidth);
    EXPECT_EQ(kNames.Find(u"Color"), 1);
    for (std::u16string_view miss : {u"", u"text", u"Tex", u"Texts", u"Colour"}) {
        EXPECT_FALSE(kNames.Lookup(miss).has_value()) << std::string(miss.begin(), miss.end());
        EXPECT_EQ(kNames.Find(miss), -1);
    }
    EXPECT_EQ(kNames.Name(size_t{3}), u"");
}

constexpr auto kEndPoints = objects::MakeNameSet({u"X1", u"Y1", u"X2", u"Y2"});
static_assert(kEndPoints.Contains(u"Y2") && !kEndPoints.Contains(u"Y3"));

TEST(CheckedNameSet, HoldsExactlyItsNames) {
    for (std::u16string_view name : {u"X1", u"Y1", u"X2", u"Y2"}) EXPECT_TRUE(kEndPoints.Contains(name));
    for (std::u16string_view miss : {u"", u"x1", u"X", u"X12", u"Z1"}) EXPECT_FALSE(kEndPoints.Contains(miss));
}

}  // namespace
