// EmptyVariantToFalse: only an empty value changes.
#include "util/empty_variant.h"

#include <gtest/gtest.h>

namespace {

TEST(EmptyVariantTest, OnlyAnEmptyValueBecomesFalse) {
    util::Variant empty;
    EmptyVariantToFalse(empty);
    EXPECT_EQ(empty.GetType(), util::VT_BOOL);
    EXPECT_EQ(empty.Scalar().boolVal, 0);

    struct Case {
        const char* what;
        util::Variant value;
        uint16_t type;
    } cases[] = {{"null", util::Variant::Null(), util::VT_NULL},
                 {"number", util::Variant::I4(3), util::VT_I4},
                 {"true", util::Variant::Bool(true), util::VT_BOOL},
                 {"text", util::Variant::Bstr(u""), util::VT_BSTR}};
    for (Case& c : cases) {
        EmptyVariantToFalse(c.value);
        EXPECT_EQ(c.value.GetType(), c.type) << c.what;
    }
    util::Variant stillTrue = util::Variant::Bool(true);
    EmptyVariantToFalse(stillTrue);
    EXPECT_NE(stillTrue.Scalar().boolVal, 0);
}

}  // namespace
