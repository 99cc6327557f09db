// The side menu's owning item lists and check-state records: deletion destroys whole subtrees,
// out-of-range inserts and deletes change nothing, detaching keeps items alive, and the
// check-state collection reports string items by list and position.
#include <gtest/gtest.h>

#include <typeinfo>

#include "menus/side_items_host.h"
#include "menus/side_menu_item.h"
#include "menus/side_menu_records.h"

namespace {

// A real string item that counts its destruction.
class CountedItem : public CNPSideMenu::CItemString {
public:
    explicit CountedItem(int& destroyed) : m_destroyed(destroyed) {}
    ~CountedItem() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

CNPSideMenu::CItemPopup* AddPopup(CNPSideMenu::CItemPopup& parent, const char16_t* name) {
    auto* popup = new CNPSideMenu::CItemPopup;
    popup->popupName = name;
    popup->parent = &parent;
    parent.items.Add(popup);
    return popup;
}

CNPSideMenu::CItemString* AddString(CNPSideMenu::CItemPopup& parent, const char16_t* event, bool checked) {
    auto* item = new CNPSideMenu::CItemString;
    item->event = event;
    item->SetChecked(checked);
    item->parent = &parent;
    parent.items.Add(item);
    return item;
}

TEST(SideItemsLists, DeletingAPopupDestroysItsWholeSubtree) {
    int destroyed = 0;
    CNPSideMenu::CItemPopup root;
    CNPSideMenu::CItemPopup* outer = AddPopup(root, u"outer");
    outer->items.Add(new CountedItem(destroyed));
    CNPSideMenu::CItemPopup* inner = AddPopup(*outer, u"inner");
    inner->items.Add(new CountedItem(destroyed));
    inner->items.Add(new CNPSideMenu::CItemSeparator);
    inner->items.Add(new CountedItem(destroyed));
    root.items.Add(new CountedItem(destroyed));

    EXPECT_EQ(root.items.DeleteAt(0), 1);
    EXPECT_EQ(destroyed, 3);
    ASSERT_EQ(root.items.size(), 1u);

    // Emptying the root keeps the root itself.
    root.items.DeleteAll();
    EXPECT_EQ(destroyed, 4);
    EXPECT_TRUE(root.items.empty());
    EXPECT_EQ(root.kind, menus::kItemPopup);
}

TEST(SideItemsLists, OutOfRangeInsertsAndDeletesChangeNothing) {
    int destroyed = 0;
    CNPSideMenu::CItems list;
    auto* first = new CountedItem(destroyed);
    auto* second = new CountedItem(destroyed);
    list.Add(first);
    EXPECT_EQ(list.InsertAt(0, second), 1);  // before the first
    EXPECT_EQ(list.GetAt(0), second);
    EXPECT_EQ(list.GetAt(1), first);

    CountedItem stray(destroyed);
    for (int index : {-1, 3, 100}) EXPECT_EQ(list.InsertAt(index, &stray), 0) << index;
    for (int index : {-1, 2, 100}) EXPECT_EQ(list.DeleteAt(index), 0) << index;
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(destroyed, 0);

    // Detaching hands the item over alive.
    CNPSideMenu::CItem* detached = list.DetachAt(1);
    EXPECT_EQ(detached, first);
    EXPECT_EQ(destroyed, 0);
    detached->DeleteSelf();
    EXPECT_EQ(destroyed, 1);
    // Deleting a given element destroys it; an element the list does not hold is refused.
    EXPECT_EQ(list.Delete(&stray), 0);
    EXPECT_EQ(list.Delete(second), 1);
    EXPECT_EQ(destroyed, 2);
}

TEST(SideItemsLists, PageTitleIsNeverDestroyedOnItsOwn) {
    CNPSideMenu::CItemPopup popup;
    popup.pageTitle.DeleteSelf();  // a member of its popup: nothing happens
    popup.pageTitle.middle.normal.text = u"still here";
    EXPECT_EQ(popup.pageTitle.middle.normal.text, u"still here");
}

TEST(SideItemsLists, DeepCopyMakesPlainItemsWithoutDivisionsOrChildren) {
    CNPSideMenu::CItemPopup root;
    CNPSideMenu::CItemPopup* popup = AddPopup(root, u"p");
    popup->id = u"P";
    popup->classes = {u"a"};
    popup->itemRect = {1.0f, 2.0f, 3.0f, 4.0f};
    AddString(*popup, u"child", false);
    AddString(root, u"e", true)->id = u"S";

    CNPSideMenu::CItems copy;
    copy.CopyFrom(root.items);
    ASSERT_EQ(copy.size(), 2u);
    const CNPSideMenu::CItem& first = *copy.GetAt(0);
    EXPECT_EQ(typeid(first), typeid(CNPSideMenu::CItem));
    EXPECT_EQ(copy.GetAt(0)->kind, menus::kItemPopup);
    EXPECT_EQ(copy.GetAt(0)->id, u"P");
    EXPECT_EQ(copy.GetAt(0)->classes, popup->classes);
    EXPECT_EQ(copy.GetAt(0)->itemRect, popup->itemRect);
    EXPECT_EQ(copy.GetAt(0)->parent, &root);
    EXPECT_EQ(copy.GetAt(1)->id, u"S");
}

TEST(SideItemsLists, CheckStatesReportStringItemsByListAndPosition) {
    CNPSideMenu::CItemPopup root;
    root.popupName = u"root";
    AddString(root, u"first", true);
    CNPSideMenu::CItemPopup* sub = AddPopup(root, u"sub");
    AddString(*sub, u"inner", false);
    sub->items.Add(new CNPSideMenu::CItemSeparator);
    AddString(*sub, u"inner2", true);
    root.items.Add(new CNPSideMenu::CItemSeparator);
    AddString(root, u"last", false);

    struct Expected {
        const char16_t* popup;
        int32_t index;
        int32_t checked;
        const char16_t* event;
    };
    const auto check = [](const CNPSideMenu::CheckStates& states, std::initializer_list<Expected> expected) {
        ASSERT_EQ(states.size(), expected.size());
        int i = 0;
        for (const Expected& e : expected) {
            const CNPSideMenu::CheckState* state = states.GetAt(i++);
            EXPECT_EQ(state->popupName, e.popup) << i;
            EXPECT_EQ(state->index, e.index) << i;
            EXPECT_EQ(state->checked, e.checked) << i;
            EXPECT_EQ(state->event, e.event) << i;
        }
    };

    CNPSideMenu::CheckStates own;
    menus::CollectCheckStates(root, menus::CheckStateScope::OwnList, own);
    check(own, {{u"root", 0, 1, u"first"}, {u"root", 3, 0, u"last"}});

    CNPSideMenu::CheckStates tree;
    menus::CollectCheckStates(root, menus::CheckStateScope::WholeTree, tree);
    check(tree,
          {{u"root", 0, 1, u"first"}, {u"sub", 0, 0, u"inner"}, {u"sub", 2, 1, u"inner2"}, {u"root", 3, 0, u"last"}});

    CNPSideMenu::CheckStates subOnly;
    menus::CollectCheckStates(*sub, menus::CheckStateScope::OwnList, subOnly);
    check(subOnly, {{u"sub", 0, 0, u"inner"}, {u"sub", 2, 1, u"inner2"}});

    // The records' deep copy carries all four fields.
    CNPSideMenu::CheckStates copy;
    copy.CopyFrom(tree);
    check(copy,
          {{u"root", 0, 1, u"first"}, {u"sub", 0, 0, u"inner"}, {u"sub", 2, 1, u"inner2"}, {u"root", 3, 0, u"last"}});

    CNPSideMenu::CItemPopup empty;
    CNPSideMenu::CheckStates none;
    menus::CollectCheckStates(empty, menus::CheckStateScope::WholeTree, none);
    EXPECT_TRUE(none.empty());
}

}  // namespace
