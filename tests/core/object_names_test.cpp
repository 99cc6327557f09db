// Tests of the texts an object derives from its tree and scripts: indexed names for new
// children, index paths and their resolution, and the sections of the bind script.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/object.h"
#include "object_test_support.h"

namespace {

using object_test::PropertyNode;
using object_test::TestNode;
using object_test::Utf8;

// Owns one tree for a test.
class Tree {
public:
    explicit Tree(CNObject* root) : m_root(root) {}
    ~Tree() {
        m_root->RemoveAllChildren();
        m_root->Release();
    }
    CNObject* operator->() const { return m_root; }
    CNObject* get() const { return m_root; }

private:
    CNObject* m_root;
};

TEST(ObjectIndexedName, CountsOnFromTheHighestNumberBehindTheExactBaseName) {
    struct Case {
        std::vector<std::u16string> children;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "Label01"},
        {{u"Label01", u"Label7", u"Labelx", u"label09"}, "Label08"},  // x reads as 0; other case ignored
        {{u"Label"}, "Label01"},                                      // nothing behind the base
        {{u"Label99"}, "Label100"},
        {{u"Label-5", u"Label3abc"}, "Label04"},  // read as a leading number, sign included
        {{u"Button12", u"Lab9"}, "Label01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Tree form(new TestNode(u"Form1"));
        for (const std::u16string& name : c.children) ASSERT_TRUE(form->AddChild(new TestNode(name)));
        EXPECT_EQ(Utf8(form->MakeIndexedName(u"Label")), c.expected);
    }
}

class ObjectIndexPath : public ::testing::Test {
protected:
    // root - child 0 (a form with four children) - its child 3 (an index-path root with three
    // children) - its child 2, the target; and a second form.
    ObjectIndexPath() : m_tree(new TestNode(u"root", nullptr, u"Client")) {
        m_form = Add(m_tree.get(), 1, u"Form");
        Add(m_form, 4, u"Group");
        m_group = static_cast<TestNode*>(m_form->GetChild(3));
        m_group->SetIndexPathRoot(true);
        Add(m_group, 3, u"Label");
        m_target = static_cast<TestNode*>(m_group->GetChild(2));
        Add(m_tree.get(), 1, u"Form");
    }
    // Appends count children of that class; returns the first.
    static TestNode* Add(CNObject* parent, int count, const char16_t* classId) {
        TestNode* first = nullptr;
        for (int i = 0; i < count; ++i) {
            auto* node = new TestNode(u"n", nullptr, classId);
            parent->AddChild(node);
            if (!first) first = node;
        }
        return first;
    }
    Tree m_tree;
    TestNode* m_form = nullptr;
    TestNode* m_group = nullptr;
    TestNode* m_target = nullptr;
};

TEST_F(ObjectIndexPath, ClimbsToTheRootOrStopsBelowTheChosenObject) {
    struct Case {
        const char* what;
        platform::String path;
        const char* expected;
    };
    const Case cases[] = {
        {"to the root", m_target->GetChildIndexList(nullptr), "0,3,2"},
        {"the root itself", m_tree->GetChildIndexList(nullptr), ""},
        {"stop at its own class", m_target->GetChildIndexList(u"Label"), ""},
        {"stop below the form", m_target->GetChildIndexList(u"Form"), "3,2"},
        {"a class nowhere above", m_target->GetChildIndexList(u"Grid"), "0,3,2"},
        {"stop below the index-path root", m_target->GetChildIndexListFrom(true), "2"},
        {"without the flag", m_target->GetChildIndexListFrom(false), "0,3,2"},
        {"the index-path root itself", m_group->GetChildIndexListFrom(true), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8(c.path), c.expected);
    }
}

TEST_F(ObjectIndexPath, ResolvesPathsBackAndEveryObjectRoundTrips) {
    struct Case {
        const char16_t* path;
        CNObject* expected;
    };
    const Case cases[] = {
        {u"0,3,2", m_target},  {u" 0 , 3 ,2 ", m_target},
        {u"", m_tree.get()},   {u",3", m_group},  // an empty piece reads as index 0
        {u"0,9,2", nullptr},                      // a missing index on the way
        {u"0,3,2,0", nullptr},                    // past a leaf
        {u"0,3,-1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.path));
        EXPECT_EQ(m_tree->ResolveChildIndexList(c.path), c.expected);
    }
    EXPECT_EQ(m_form->ResolveChildIndexList(u"3,2"), m_target);

    std::vector<CNObject*> pending{m_tree.get()};
    while (!pending.empty()) {
        CNObject* node = pending.back();
        pending.pop_back();
        EXPECT_EQ(m_tree->ResolveChildIndexList(node->GetChildIndexList(nullptr)), node);
        for (int32_t i = 0; i < node->GetChildCount(); ++i) pending.push_back(node->GetChild(i));
    }
}

TEST(ObjectBindSections, ReadsOneSectionTrimmedWithItsBracketsRestored) {
    Tree node(new PropertyNode(u"Label1"));
    node->SetBindScript(u"[Caption]  tag1 %squarebracket1%0%squarebracket2% \r\n[Value]tag2");
    struct Case {
        const char16_t* name;
        const char* expected;
    };
    const Case cases[] = {
        {u"Caption", "tag1 [0]"},
        {u"Value", "tag2"},
        {u"caption", ""},  // exact header only
        {u"Missing", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.name));
        EXPECT_EQ(Utf8(node->GetScriptSection(c.name)), c.expected);
    }
    EXPECT_EQ(Utf8(node->GetBindScript()), "[Caption]  tag1 %squarebracket1%0%squarebracket2% \r\n[Value]tag2");
}

// The object keeps its bind script a byte a unit while every unit fits: texts of every width
// read back unit for unit, and a wide text assigned after a narrow one (and back) is not cut.
TEST(ObjectBindSections, TheBindScriptReadsBackUnitForUnitWhateverItsUnits) {
    Tree node(new PropertyNode(u"Label1"));
    const std::u16string texts[] = {
        u"[Caption]tag1",
        u"[Caption]\u00B0C \u00E4\u00FF",    // Latin-1, still a byte a unit
        u"[Caption]\u03A9 \U0001F600 tag",   // above U+00FF, a surrogate pair
        std::u16string(u"[Value]a\0b", 10),  // a NUL inside stays
        std::u16string(u"[Value]\xD800x"),   // a lone surrogate stays as it came
        u"",
        u"[Caption]back to narrow",
    };
    for (const std::u16string& text : texts) {
        node->SetBindScript(text);
        EXPECT_EQ(node->GetBindScript().str(), text) << Utf8(platform::String(text));
    }
}

// The Event text and the bind script share one block: writing either, in any width, leaves the
// other as it was, and emptying one keeps the other.
TEST(ObjectBindSections, TheEventTextAndTheBindScriptKeepEachOthersTextsInOneBlock) {
    Tree node(new PropertyNode(u"Label1"));
    const std::u16string texts[] = {
        u"",
        u"function OnClick() {\n  x = 1;\n}",
        u"[Caption]\u00B0C \u00E4\u00FF",  // Latin-1
        u"[Caption]\u03A9 \U0001F600",     // above U+00FF
        std::u16string(u"a\0b\xD800", 4),  // a NUL and a lone surrogate
        std::u16string(5000, u'x'),
    };
    for (const std::u16string& event : texts) {
        for (const std::u16string& bind : texts) {
            SCOPED_TRACE(Utf8(platform::String(event.substr(0, 20))) + " / " +
                         Utf8(platform::String(bind.substr(0, 20))));
            node->SetEventScript(event);
            node->SetBindScript(bind);
            EXPECT_EQ(node->GetEventScript().str(), event);
            EXPECT_EQ(node->GetBindScript().str(), bind);
            node->SetEventScript(bind);
            EXPECT_EQ(node->GetBindScript().str(), bind);
            EXPECT_EQ(node->GetEventScript().str(), bind);
            node->SetBindScript(u"");
            EXPECT_EQ(node->GetEventScript().str(), bind);
            EXPECT_TRUE(node->GetBindScript().IsEmpty());
        }
    }
}

TEST(ObjectBindSections, WritingASectionRebuildsTheScriptInPropertyOrder) {
    Tree node(new PropertyNode(u"Label1"));
    struct Step {
        const char* what;
        const char16_t* name;
        const char16_t* text;
        const char* script;
    };
    const Step steps[] = {
        {"a later property first", u"Value", u"a[1]", "[Value]a%squarebracket1%1%squarebracket2%"},
        {"an earlier one goes before it", u"Caption", u"t", "[Caption]t[Value]a%squarebracket1%1%squarebracket2%"},
        {"an empty text removes the section", u"Value", u"", "[Caption]t"},
        {"a name that is no property stores nothing", u"Foo", u"x", "[Caption]t"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        node->SetScriptSection(s.name, s.text);
        EXPECT_EQ(Utf8(node->GetBindScript()), s.script);
    }
    EXPECT_EQ(Utf8(node->GetScriptSection(u"Caption")), "t");

    // Sections of unknown names are dropped on the next rebuild.
    node->SetBindScript(u"[Foo]x[Caption]c");
    node->SetScriptSection(u"Value", u"v");
    EXPECT_EQ(Utf8(node->GetBindScript()), "[Caption]c[Value]v");
}

TEST(ObjectBindSections, OnePassSplitGivesEverySectionAsTheLookUpDoes) {
    const char16_t* const scripts[] = {
        u"",
        u"[Caption]  tag1 %squarebracket1%0%squarebracket2% \r\n[Value]tag2",
        u"[Value]first[Value]second",  // the first of a repeated name counts
        u"lead[Caption][Value] x",     // text before the first header, an empty section
        u"[Cap[Value]v[Caption",       // a "[" inside a header, an unclosed header
        u"[]x[Caption]c",
    };
    const char16_t* const names[] = {u"Caption", u"Value", u"Cap[Value", u"", u"Missing"};
    for (const char16_t* script : scripts) {
        SCOPED_TRACE(Utf8(platform::String(script)));
        Tree node(new PropertyNode(u"Label1"));
        node->SetBindScript(script);
        const platform::String held = node->GetBindScript();  // the names are views into it
        const std::vector<CNObject::ScriptSection> sections = CNObject::SplitScriptSections(held);
        for (const char16_t* name : names) {
            SCOPED_TRACE(Utf8(platform::String(name)));
            const std::u16string_view key(name);
            const auto found = std::find_if(sections.begin(), sections.end(),
                                            [key](const CNObject::ScriptSection& s) { return s.name == key; });
            const std::string split = found == sections.end() ? "" : Utf8(found->text);
            EXPECT_EQ(split, Utf8(node->GetScriptSection(name)));
        }
    }
}

}  // namespace
