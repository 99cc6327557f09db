// Reading a tag into the caller's value against reading a new value, through a started suite in
// local mode: stored, computed, alias (with and without target) and link tags, each written
// with values of several kinds, give the same elements, quality and timestamp either way.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tags/tag.h"
#include "tags/tag_server_suite.h"
#include "tags/tags_test_support.h"

namespace {

using tags_test::Recorder;

std::string Describe(const CNValue& value) {
    std::string out = std::to_string(value.GetElementCount()) + " q" + std::to_string(value.GetQuality()) + " t" +
                      std::to_string(value.GetTimestamp()) + " f" + std::to_string(value.HasKeywordFlag());
    for (uint32_t i = 0; i < value.GetElementCount(); ++i) out += " " + value.GetTextOrEmpty(i).ToUtf8();
    return out;
}

TEST(TagReadInto, GivesWhatTheNewValueReadGives) {
    CNPTagServerSuite suite;
    suite.Start(0, true, u"", 0, 50, nullptr);
    Recorder quiet{false};
    std::vector<CNPTag*> tags;
    for (const char16_t* name : {u"$D1", u"$M7", u"$S2", u"$#Fresh", u"$SOUND1", u"$INC100", u"$D9999", u"@Alias",
                                 u"@Unpointed", u"Plain.Link"}) {
        CNPTag* tag = suite.GetTag(name, 1, &quiet);
        if (tag) tags.push_back(tag);
    }
    ASSERT_GE(tags.size(), 8u);
    suite.SetAliasTag(u"@Alias", u"$D1");
    CNValue list;
    const uint32_t three = 3;
    list.SetDimensions(1, &three);
    list.SetNumberAt(1.5, 0);
    list.SetStringAt(u"long enough to leave the payload", 1);
    list.SetQuality(CNValue::kQualityBad);
    std::vector<CNValue> writes;
    writes.emplace_back(4.25);
    writes.emplace_back(u"text");
    writes.emplace_back(true);
    writes.push_back(list);
    for (const CNValue& write : writes) {
        for (CNPTag* tag : tags) suite.WriteValue(tag, write);
        suite.DispatchChanges();
        for (CNPTag* tag : tags) {
            int32_t statusNew = -1;
            int32_t statusInto = -1;
            CNValue* fresh = suite.ReadValue(tag, 0, &statusNew);
            CNValue into;
            const bool read = suite.ReadValueInto(tag, 0, &statusInto, into);
            ASSERT_EQ(read, fresh != nullptr) << tag->GetName().ToUtf8();
            EXPECT_EQ(statusInto, statusNew) << tag->GetName().ToUtf8();
            if (fresh) {
                EXPECT_EQ(Describe(into), Describe(*fresh)) << tag->GetName().ToUtf8();
                fresh->Release();
            } else {
                EXPECT_TRUE(into.IsEmpty());
            }
        }
    }
    for (CNPTag* tag : tags) suite.Unsubscribe(tag, &quiet);
    suite.Stop();
}

}  // namespace
