// Building the object tree from OBJ elements: the shape of a fixture project (elements that drop
// out with their subtree, siblings that stay), the order of the steps (attributes and the hook
// before the add, the add before the children), the name override and the key on the top
// element only, and objects that fail or are taken out while they are added.
#include <gtest/gtest.h>

#include "tree_test_support.h"

namespace {

using namespace tree_test;

// A project holding a form-like element; between its good children: an unknown class and a
// missing class id (each with a child that must not load), wrong-case names, a comment and text,
// a real group.
constexpr const char16_t* kProject =
    u"<ROOT><FORMROOT clid='Client' Name='proj'>"
    u"<OBJ clid='Probe' Name='main' Caption='Main'>"
    u"  <OBJ clid='Probe' Name='a' Caption='A' Event='function OnClick() { }'/>"
    u"  <OBJ clid='Nope' Name='ghost'><OBJ clid='Probe' Name='lost1'/></OBJ>"
    u"  <OBJ Name='noclid'><OBJ clid='Probe' Name='lost2'/></OBJ>"
    u"  <obj clid='Probe' Name='lower'/><Obj clid='Probe' Name='mixed'><OBJ clid='Probe' Name='lost3'/></Obj>"
    u"  <!-- note --> text <?OBJ clid='Probe'?>"
    u"  <OBJ clid='Group' Name='g' Left='10' Top='20' Width='30' Height='40'>"
    u"    <OBJ clid='Probe' Name='inner'/>"
    u"  </OBJ>"
    u"  <OBJ clid='Probe' Name='b' Caption='B'/>"
    u"</OBJ>"
    u"</FORMROOT></ROOT>";

// The form-like element of the project.
platform::XmlNode MainOf(const platform::XmlNode& top) { return top.ChildElement(u"FORMROOT").ChildElement(u"OBJ"); }

TEST_F(TreeFixture, FixtureProjectBuildsTheTreeDepthFirstAndDropsOnlyTheFailingSubtrees) {
    const platform::XmlNode top = Parse(kProject);
    const platform::XmlNode form = MainOf(top);
    CNObject* main = project.LoadObjectFromNode(0, form, root, nullptr, &view, nullptr, nullptr);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(project.LoadObjectChildren(0, form, main, nullptr, &view));

    EXPECT_EQ("root(main(a,g(inner),b))", Shape(root));
    // Each object is complete and added before its children exist.
    EXPECT_EQ((std::vector<std::string>{"add:main", "add:a", "add:g", "add:inner", "add:b"}), engine.log);
    EXPECT_EQ((std::vector<std::string>{"(null)|main|Main|unlinked", "(null)|a|A|unlinked", "(null)|g|-|unlinked",
                                        "(null)|inner|dflt|unlinked", "(null)|b|B|unlinked"}),
              project.hooks);
    // The registry's own warning is the only message, once, for the unknown class.
    EXPECT_EQ((std::vector<std::string>{"Can't create control. Nope"}), messages.texts);

    // The real group took its geometry from the file; the scripts arrived.
    CNObject* group = main->GetChild(1);
    EXPECT_EQ("Group", group->GetClassName().ToUtf8());
    for (const auto& [name, expected] : std::vector<std::pair<std::u16string_view, double>>{
             {u"Left", 10}, {u"Top", 20}, {u"Width", 30}, {u"Height", 40}}) {
        CNValue value;
        ASSERT_TRUE(group->GetProperty(name, value));
        EXPECT_EQ(expected, value.GetNumber(0)) << String(name).ToUtf8();
    }
    EXPECT_EQ("function OnClick() { }", main->GetChild(0)->GetEventScript().ToUtf8());

    // The parent owns the objects: one reference each, released with the root.
    EXPECT_EQ(main, root->GetChild(0));
}

// The first text child of the element; a null handle when it has none.
platform::XmlNode TextNode(const platform::XmlNode& element) {
    const platform::XmlNodeList nodes = element.ChildNodes();
    for (size_t i = 0; i < nodes.Length(); ++i) {
        if (nodes.Item(i).Type() == platform::XmlNodeType::Text) return nodes.Item(i);
    }
    return {};
}

TEST_F(TreeFixture, ElementsThatAreNoObjectGiveNullAndChildListsAnswerAsDocumented) {
    const platform::XmlNode top = Parse(kProject);
    const platform::XmlNodeList nodes = MainOf(top).ChildNodes();
    std::vector<std::string> names;
    for (size_t i = 0; i < nodes.Length(); ++i) {
        const platform::XmlNode node = nodes.Item(i);
        CNObject* object = project.LoadObjectFromNode(0, node, nullptr, nullptr, &view, nullptr, nullptr);
        if (!object) continue;
        names.push_back(object->GetName().ToUtf8());
        // Without a parent the caller owns the object, and nothing was added anywhere.
        EXPECT_EQ(nullptr, object->GetParent());
        object->Release();
    }
    EXPECT_EQ((std::vector<std::string>{"a", "g", "b"}), names);
    EXPECT_TRUE(engine.log.empty());

    struct Case {
        const char* what;
        platform::XmlNode node;
        CNObject* parent;
        bool result;
    };
    const platform::XmlNode leaf = MainOf(top).ChildElement(u"OBJ");  // "a"
    const Case cases[] = {
        {"an element without children", leaf, root, true},
        {"a text node", TextNode(MainOf(top)), root, true},
        {"a null node", platform::XmlNode(), root, false},
        // Objects made without a parent would have no owner.
        {"no parent", top, nullptr, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, project.LoadObjectChildren(0, c.node, c.parent, nullptr, &view)) << c.what;
    }
    EXPECT_EQ(0, root->GetChildCount());
}

TEST_F(TreeFixture, NameOverrideAndKeyReachOnlyTheTopElement) {
    const platform::XmlNode form = Parse(
        u"<OBJ clid='Probe' Name='own' Caption='c'>"
        u"<OBJ clid='Probe' Name='kid'/></OBJ>");
    const String name(u"Base.Renamed");
    const String key(u"Base.Form1");
    CNObject* main = project.LoadObjectFromNode(0, form, root, nullptr, &view, &name, &key);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(project.LoadObjectChildren(0, form, main, nullptr, &view));
    EXPECT_EQ("root(Base.Renamed(kid))", Shape(root));
    // The hook runs after the file's values, before the add.
    EXPECT_EQ((std::vector<std::string>{"Base.Form1|Base.Renamed|c|unlinked", "(null)|kid|dflt|unlinked"}),
              project.hooks);
}

TEST_F(TreeFixture, AnObjectThatFailsOrIsRemovedDuringItsAddIsGoneWithItsSubtreeWhileSiblingsLoad) {
    const platform::XmlNode form = Parse(
        u"<OBJ clid='Probe' Name='main'>"
        u"<OBJ clid='Probe' Name='bad'><OBJ clid='Probe' Name='lost1'/></OBJ>"
        u"<OBJ clid='Probe' Name='selfish'><OBJ clid='Probe' Name='lost2'/></OBJ>"
        u"<OBJ clid='Group' Name='g'/>"
        u"</OBJ>");
    // The compile of "bad" fails after the object was linked; "selfish" takes itself out, as a
    // declaration that runs on the add could.
    engine.onAdd["bad"] = [](CNObject*) { throw std::runtime_error("compile failed"); };
    engine.onAdd["selfish"] = [](CNObject* object) { object->GetParent()->RemoveChild(object); };
    CNObject* main = project.LoadObjectFromNode(0, form, root, nullptr, &view, nullptr, nullptr);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(project.LoadObjectChildren(0, form, main, nullptr, &view));

    EXPECT_EQ("root(main(g))", Shape(root));
    // The failed object left the engine as it left the parent.
    EXPECT_EQ((std::vector<std::string>{"add:main", "add:bad", "remove:bad", "add:selfish", "remove:selfish", "add:g"}),
              engine.log);
}

}  // namespace

namespace {

using namespace tree_test;

// Nesting deeper than the cap stops at the cap instead of running the stack out.
TEST_F(TreeFixture, NestingStopsAtTheDepthCap) {
    const int levels = CNPProject::kMaxObjectDepth + 50;
    std::u16string text = u"<P><OBJ clid='Probe' Name='top'>";
    for (int i = 0; i < levels; ++i) text += u"<OBJ clid='Probe' Name='n'>";
    for (int i = 0; i < levels; ++i) text += u"</OBJ>";
    text += u"</OBJ></P>";
    const platform::XmlNode top = Parse(text).ChildElement(u"OBJ");
    CNObject* object = project.LoadObjectFromNode(0, top, root, nullptr, &view, nullptr, nullptr);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(project.LoadObjectChildren(0, top, object, nullptr, &view));
    int depth = 0;
    for (CNObject* o = object; o->GetChildCount() > 0; o = o->GetChild(0)) ++depth;
    EXPECT_EQ(depth, CNPProject::kMaxObjectDepth);
}

}  // namespace
