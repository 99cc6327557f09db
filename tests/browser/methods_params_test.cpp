// Method parameters from "name:value" lists: splitting at the first colon, skipped elements,
// plain lists against map values and their encoded literals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/methods/method_params.h"
#include "builtins/builtins_test_support.h"
#include "project/project.h"

namespace {

// A record that keeps every parameter it is handed, in order.
class RecordingParams : public METHODPARAM_BASE {
public:
    struct Entry {
        std::u16string key;
        CNValue value;
    };
    int32_t SetParam(const platform::String& key, const CNValue& value) override {
        m_entries.push_back({key.str(), value});
        return 1;
    }
    std::vector<Entry> m_entries;
};

using builtins::test::Texts;

TEST(MethodParams, PlainListSplitsAtTheFirstColonAndSkipsWhatIsNoParameter) {
    CNValue list = Texts({u"title:Main", u"time:10:20:30", u"empty:", u":nameless", u"no colon", u"title:Again"});
    RecordingParams params;
    params.Parse(&list);
    struct Expected {
        std::u16string key;
        std::u16string value;
    };
    const Expected expected[] = {{u"title", u"Main"}, {u"time", u"10:20:30"}, {u"empty", u""}, {u"title", u"Again"}};
    ASSERT_EQ(params.m_entries.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(params.m_entries[i].key, expected[i].key) << i;
        EXPECT_TRUE(params.m_entries[i].value.IsStringAt(0)) << i;
        EXPECT_EQ(params.m_entries[i].value.GetText(0), expected[i].value) << i;
    }
}

TEST(MethodParams, MapValueEntriesAreDecodedLiteralsUnlessMarkedAsText) {
    const platform::String number = CNPProject::EncodeMapText(u"42", false);
    const platform::String text = CNPProject::EncodeMapText(u"\"a:b\"", false);
    const platform::String list = CNPProject::EncodeMapText(u"c(1,2)", false);
    const std::u16string marked = u"&mapstr;kept as it is";
    CNValue map =
        Texts({(u"width:" + number.str()), (u"title:" + text.str()), (u"sizes:" + list.str()), (u"raw:" + marked)});
    map.SetMapValue(true);
    RecordingParams params;
    params.Parse(&map);
    ASSERT_EQ(params.m_entries.size(), 4u);
    EXPECT_EQ(params.m_entries[0].key, u"width");
    EXPECT_TRUE(params.m_entries[0].value.IsNumberAt(0));
    EXPECT_EQ(params.m_entries[0].value.GetNumber(0), 42.0);
    EXPECT_TRUE(params.m_entries[1].value.IsStringAt(0));
    EXPECT_EQ(params.m_entries[1].value.GetText(0), u"a:b");
    EXPECT_EQ(params.m_entries[2].value.GetElementCount(), 2u);
    EXPECT_EQ(params.m_entries[2].value.GetNumber(1), 2.0);
    EXPECT_TRUE(params.m_entries[3].value.IsStringAt(0));
    EXPECT_EQ(params.m_entries[3].value.GetText(0), marked);
}

TEST(MethodParams, NullListAndNonTextElementsStoreNothing) {
    RecordingParams params;
    params.Parse(nullptr);
    CNValue mixed;
    mixed.SetArraySize(3);
    mixed.SetNumberAt(5.0, 0);  // element 1 stays none ("N/A")
    mixed.SetStringAt(u"ok:1", 2);
    params.Parse(&mixed);
    ASSERT_EQ(params.m_entries.size(), 1u);
    EXPECT_EQ(params.m_entries[0].key, u"ok");

    // The base record takes every name and keeps nothing.
    METHODPARAM_BASE base;
    EXPECT_EQ(base.SetParam(u"any", CNValue(1.0)), 1);
    base.Parse(&mixed);
}

}  // namespace
