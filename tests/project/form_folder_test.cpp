// The folder class: its listing, what it answers and what it refuses.
#include <gtest/gtest.h>

#include "core/value.h"
#include "objects/property_types.h"
#include "project/form_folder.h"

namespace {

struct Folder {
    CNPFormFolder* folder = new CNPFormFolder();
    ~Folder() { folder->Release(); }
    CNPFormFolder* operator->() const { return folder; }
};

TEST(FormFolder, ListsNameCommentAndTheLibraryBlockOnly) {
    Folder f;
    EXPECT_EQ(f->GetClassName(), u"Folder");
    const char16_t* expected[] = {u"Name",          u"Comment",     u"EnabledLibrary", u"LibrarySet",
                                  u"LibraryClass",  u"LibraryName", u"LibraryGroup",   u"LibraryComment",
                                  u"LibrarySample", u"LibraryHelp", u"LibraryVer"};
    ASSERT_EQ(f->GetPropertyCount(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(std::u16string_view(f->GetPropertyName(i)), expected[i]) << i;
        const CNObject::PROPERTYINFO* row = f->GetPropertyInfo(i);
        EXPECT_EQ(std::u16string_view(row->choices), u"") << i;
        EXPECT_EQ(row->saved, 1u) << i;
        EXPECT_EQ(row->bindable, i == 1 ? 1u : 0u) << i;
        EXPECT_EQ(row->attributes, i >= 3 ? objects::PropAttr::kInternal : 0u) << i;
    }
    EXPECT_EQ(f->FindPropertyInfo(u"Visible"), nullptr);
    EXPECT_EQ(f->FindPropertyInfo(u"Left"), nullptr);
    EXPECT_EQ(f->FindPropertyInfo(u"TabIndex"), nullptr);
}

TEST(FormFolder, CustomPropertiesFollowTheTable) {
    Folder f;
    f->SetProperty(u"Customize", CNValue(u"Speed=[number]"));
    ASSERT_EQ(f->GetPropertyCount(), 12);
    EXPECT_EQ(std::u16string_view(f->GetPropertyName(11)), u"Speed");
}

TEST(FormFolder, SetsCommentRefusesOtherClassesNamesAndAnswersDefaults) {
    Folder f;
    CNValue value;
    value.SetString(u"plant A");
    EXPECT_TRUE(f->SetProperty(u"Comment", value));
    EXPECT_FALSE(f->SetProperty(u"FillColor", value));

    CNValue read;
    ASSERT_TRUE(f->GetPropertyByName(CNPObject::kPropertyCurrent, u"Comment", read));
    EXPECT_EQ(read.GetText(0), u"plant A");
    // Every mode but the current value answers the default.
    CNValue mode1, mode2;
    ASSERT_TRUE(f->GetPropertyByName(1, u"Comment", mode1));
    ASSERT_TRUE(f->GetPropertyByName(2, u"Comment", mode2));
    EXPECT_EQ(mode1.GetText(0), u"");
    EXPECT_EQ(mode2.GetText(0), mode1.GetText(0));
    EXPECT_FALSE(f->GetPropertyByName(2, u"FillColor", mode2));
}

}  // namespace
