// The main menu's theme popup, the menu bar's owner, and the release of a view control's child
// view with and without a form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/views/project_base.h"
#include "browser/views/theme_menu.h"
#include "browser/views/view_browser_control.h"
#include "project/form.h"
#include "project/root_client.h"

namespace {

using platform::MenuEntry;
using platform::String;

std::vector<String> Names(int count) {
    std::vector<String> names;
    for (int i = 0; i < count; ++i) names.push_back(String::FromUtf8("Theme" + std::to_string(i)));
    return names;
}

TEST(ViewControlMenu, ThemePopupListsAtMostTwentyThemes) {
    struct Case {
        int themes;
        size_t items;
    } cases[] = {{25, 20}, {20, 20}, {3, 3}, {0, 0}};
    for (const Case& c : cases) {
        std::vector<MenuEntry> menu{MenuEntry::Command(1, String(u"A")), MenuEntry::Command(2, String(u"B"))};
        browser::InsertThemeMenu(menu, 1, Names(c.themes));
        ASSERT_EQ(menu.size(), 4u) << c.themes;
        EXPECT_EQ(menu[0].id, 1u);
        ASSERT_EQ(menu[1].kind, MenuEntry::Kind::Popup);
        EXPECT_EQ(menu[1].text.ToUtf8(), "Visual Theme");
        EXPECT_EQ(menu[2].kind, MenuEntry::Kind::Separator);
        EXPECT_EQ(menu[3].id, 2u);
        ASSERT_EQ(menu[1].children.size(), c.items) << c.themes;
        for (size_t i = 0; i < c.items; ++i) {
            EXPECT_EQ(menu[1].children[i].id, 43980u + i);
            EXPECT_EQ(menu[1].children[i].text.ToUtf8(), "Theme" + std::to_string(i));
        }
    }
    // Past the end: appended.
    std::vector<MenuEntry> empty;
    browser::InsertThemeMenu(empty, 9, Names(1));
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(empty[1].kind, MenuEntry::Kind::Separator);
}

TEST(ViewControlMenu, MainMenuGetsThePopupAtTheTopOfItsSecondSubmenu) {
    std::vector<MenuEntry> bar{MenuEntry::Popup(String(u"&File"), {MenuEntry::Command(1, String(u"Open"))}),
                               MenuEntry::Popup(String(u"&View"), {MenuEntry::Command(2, String(u"Zoom"))})};
    const auto menu = browser::BuildThemeMainMenu(bar, Names(2));
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].children.size(), 1u);
    ASSERT_EQ(menu[1].children.size(), 3u);
    EXPECT_EQ(menu[1].children[0].text.ToUtf8(), "Visual Theme");
    EXPECT_EQ(menu[1].children[1].kind, MenuEntry::Kind::Separator);
    EXPECT_EQ(menu[1].children[2].id, 2u);
    // No second submenu: unchanged.
    EXPECT_EQ(browser::BuildThemeMainMenu({bar[0]}, Names(2)).size(), 1u);
}

TEST(ViewControlMenu, OnlyTheOwnerGivesTheMenuBarBack) {
    using Change = browser::MenuOwner::Change;
    CNPObject* first = reinterpret_cast<CNPObject*>(0x1000);  // compared only
    CNPObject* second = reinterpret_cast<CNPObject*>(0x2000);
    struct Step {
        bool take;
        CNPObject* object;
        bool showMenu;
        Change change;
        CNPObject* owner;
    } steps[] = {
        {true, first, true, Change::None, first},           {false, second, true, Change::None, first},
        {false, first, false, Change::RemoveMenu, nullptr}, {true, second, true, Change::None, second},
        {true, first, true, Change::None, first},           {false, first, true, Change::ShowMainMenu, nullptr},
    };
    browser::MenuOwner owner;
    EXPECT_EQ(owner.GetOwner(), nullptr);
    int index = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(owner.SetMenuOwner(s.take, s.object, s.showMenu), s.change) << index;
        EXPECT_EQ(owner.GetOwner(), s.owner) << index;
        ++index;
    }
}

// A project whose only service is its root.
class RootProject : public browser::ProjectBase {
public:
    RootProject() : root(new CNPRootClient()) {}
    ~RootProject() override { root->Release(); }
    CNPRootClient* GetRoot() override { return root; }
    CNPRootClient* root;
};

// A child view that reports its closing hook and its end.
class ReportingChild : public CNPViewBrowserControl {
public:
    ReportingChild(int& hooks, int& ends) : m_hooks(hooks), m_ends(ends) {}
    ~ReportingChild() override { ++m_ends; }
    void OnBeforeDelete() override { ++m_hooks; }

private:
    int& m_hooks;
    int& m_ends;
};

TEST(ViewControlMenu, ReleasingAChildViewReleasesItsFormOnly) {
    RootProject project;
    for (bool withForm : {false, true}) {
        int hooks = 0, ends = 0;
        auto* other = new CNPForm();
        other->SetName(u"Untouched");
        project.root->AddChild(other);
        auto* child = new ReportingChild(hooks, ends);
        child->SetProject(&project);
        if (withForm) {
            auto* form = new CNPForm();
            form->SetName(u"Shown");
            project.root->AddChild(form);
            child->SetCurrentForm(form);
        }
        const int32_t before = project.root->GetChildCount();
        EXPECT_EQ(browser::ReleaseViewBrowserControl(project, child), 1);
        EXPECT_EQ(hooks, 1);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(project.root->GetChildCount(), before - (withForm ? 1 : 0)) << withForm;
        EXPECT_EQ(project.root->GetChild(0), other);
        project.root->RemoveChild(other);
    }
    EXPECT_EQ(browser::ReleaseViewBrowserControl(project, nullptr), 1);
}

TEST(ViewControlMenu, AChildViewAnswersAsTheViewOfAControl) {
    CNPViewBrowserControl child;
    EXPECT_EQ(child.GetStretchMode(), CNPView::kStretchFull);
    EXPECT_TRUE(child.IsControlView());
    EXPECT_EQ(child.GetOwnerControl(), nullptr);
    EXPECT_TRUE(child.GetScriptViewName().IsEmpty());
    EXPECT_EQ(child.GetInPlaceEdit(), nullptr);
}

}  // namespace
