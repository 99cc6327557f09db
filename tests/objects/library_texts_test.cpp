// The library texts of an object held as short texts: every text reads back as written, whatever
// its length (the length is kept in two halves) and characters, each setting in its own field,
// and an emptied text reads empty again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/short_text.h"
#include "objects_test_support.h"

using namespace objects_test;

namespace {

TEST(LibraryTexts, TextsOfEveryLengthReadBackAsWritten) {
    std::vector<std::u16string> texts = {u"", u"a", u"Pump 7", u"Grüße € \U0001D11E", std::u16string(1, u'\0') + u"x"};
    for (size_t length : {size_t{7}, size_t{8}, size_t{65535}, size_t{65536}, size_t{70001}})
        texts.push_back(std::u16string(length, u'\u00e9'));
    for (const std::u16string& text : texts) {
        SCOPED_TRACE(text.size());
        const objects::ShortText held(text);
        EXPECT_EQ(held.view(), text);
        EXPECT_EQ(held.IsEmpty(), text.empty());
    }
}

TEST(LibraryTexts, EachSettingKeepsItsOwnText) {
    using Which = CNPObject::LibraryText;
    const Which all[] = {Which::Set,     Which::Name, Which::Group,  Which::Class,
                         Which::Comment, Which::Ver,  Which::Sample, Which::Help};
    Owned<TestObject> object(new TestObject(u"a"));
    for (Which which : all)
        object->SetLibraryText(which, u"text " + std::u16string(static_cast<size_t>(which) * 9, u'ü'));
    for (Which which : all) {
        EXPECT_EQ(object->GetLibraryText(which).str(), u"text " + std::u16string(static_cast<size_t>(which) * 9, u'ü'));
    }
    const std::u16string longText(70001, u'\u00e9');
    object->SetLibraryText(Which::Sample, longText);
    EXPECT_EQ(object->GetLibraryText(Which::Sample).str(), longText);
    object->SetLibraryText(Which::Group, u"");
    EXPECT_TRUE(object->GetLibraryText(Which::Group).IsEmpty());
    EXPECT_TRUE(object->GetExtra()->libraryGroup.IsEmpty());
    EXPECT_EQ(object->GetExtra()->libraryHelp.view(), object->GetLibraryText(Which::Help).view());
}

}  // namespace
