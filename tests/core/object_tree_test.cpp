// Tests of the object tree: adding, inserting, attaching, moving, removing and detaching children,
// the engine calls each makes, who owns which reference, and the refused links.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/object.h"
#include "core/value.h"
#include "object_test_support.h"

namespace {

using object_test::RecordingScript;
using object_test::TestNode;
using object_test::Utf8;

class ObjectTree : public ::testing::Test {
protected:
    ObjectTree() {
        m_root = new TestNode(u"root", &m_destroyed);
        m_root->SetEngine(&m_engine);
    }
    ~ObjectTree() override {
        m_root->RemoveAllChildren();
        m_root->Release();
    }

    TestNode* Make(const char16_t* name) { return new TestNode(name, &m_destroyed); }
    // Appends fresh children with these one-letter names.
    void AddChildren(CNObject* parent, const std::u16string& names) {
        for (char16_t c : names) ASSERT_TRUE(parent->AddChild(Make(std::u16string(1, c).c_str())));
    }
    static std::string ChildNames(CNObject* parent) {
        std::string names;
        for (int32_t i = 0; i < parent->GetChildCount(); ++i) names += Utf8(parent->GetChild(i)->GetName());
        return names;
    }

    std::vector<std::string> m_destroyed;
    RecordingScript m_engine;
    TestNode* m_root = nullptr;
};

TEST_F(ObjectTree, AddInsertAndRemoveTellTheEngineInOrderAndReleaseTheSubtreeDeepestFirst) {
    TestNode* a = Make(u"a");
    // Built before it joins the tree: a has no engine yet, so its children make no calls.
    a->AddChild(Make(u"a1"));
    a->AddChild(Make(u"a2"));
    ASSERT_TRUE(m_root->AddChild(a));
    ASSERT_TRUE(m_root->AddChild(Make(u"b")));
    ASSERT_TRUE(m_root->InsertChild(0, Make(u"c")));
    EXPECT_EQ(ChildNames(m_root), "cab");
    EXPECT_EQ(m_engine.TakeCalls(), (std::vector<std::string>{"add:a", "add:b", "add:c"}));
    EXPECT_EQ(a->GetParent(), m_root);
    EXPECT_EQ(a->GetRefCount(), 1);  // the parent took over the creator's reference

    a->AddRef();  // kept to look at it after its removal
    ASSERT_TRUE(m_root->RemoveChild(a));
    EXPECT_EQ(m_engine.TakeCalls(), (std::vector<std::string>{"remove:a2", "remove:a1", "remove:a"}));
    EXPECT_EQ(m_destroyed, (std::vector<std::string>{"a2", "a1"}));
    EXPECT_EQ(ChildNames(m_root), "cb");
    EXPECT_EQ(a->GetChildCount(), 0);
    EXPECT_EQ(a->IsRemoved(), 1);
    EXPECT_EQ(a->GetParent(), nullptr);
    a->Release();
    EXPECT_EQ(m_destroyed, (std::vector<std::string>{"a2", "a1", "a"}));

    EXPECT_FALSE(m_root->RemoveChild(nullptr));
    EXPECT_TRUE(m_root->RemoveAllChildren());
    EXPECT_EQ(m_engine.TakeCalls(), (std::vector<std::string>{"remove:b", "remove:c"}));
    EXPECT_EQ(m_root->GetChildCount(), 0);
}

TEST_F(ObjectTree, DetachHandsTheReferenceBackAndTheObjectCanBeAddedAgain) {
    AddChildren(m_root, u"ab");
    CNObject* b = m_root->GetChild(1);
    m_engine.TakeCalls();

    ASSERT_TRUE(m_root->DetachChild(b));
    EXPECT_EQ(m_engine.TakeCalls(), (std::vector<std::string>{"remove:b"}));
    EXPECT_EQ(ChildNames(m_root), "a");
    EXPECT_EQ(b->IsRemoved(), 1);
    EXPECT_EQ(b->GetParent(), nullptr);
    EXPECT_EQ(b->GetRefCount(), 1);
    EXPECT_TRUE(m_destroyed.empty());

    // A pointer that is no child: refused, and no other object's script is touched.
    EXPECT_FALSE(m_root->DetachChild(b));
    EXPECT_FALSE(m_root->DetachChild(nullptr));
    EXPECT_TRUE(m_engine.TakeCalls().empty());

    ASSERT_TRUE(m_root->InsertChild(0, b));
    EXPECT_EQ(b->IsRemoved(), 0);
    EXPECT_EQ(ChildNames(m_root), "ba");
    EXPECT_EQ(m_engine.TakeCalls(), (std::vector<std::string>{"add:b"}));
}

TEST_F(ObjectTree, AttachRegistersTheChildsOwnScriptInsteadOfAskingTheEngine) {
    for (const bool answer : {true, false}) {
        TestNode* child = Make(answer ? u"yes" : u"no");
        child->SetRegisterAnswer(answer);
        EXPECT_EQ(m_root->AttachChild(child), answer);
        EXPECT_EQ(child->RegisterCalls(), 1);
        EXPECT_EQ(child->GetParent(), m_root);  // linked whatever the script said
    }
    EXPECT_EQ(ChildNames(m_root), "yesno");
    EXPECT_TRUE(m_engine.TakeCalls().empty());
}

TEST_F(ObjectTree, LinksThatWouldShareOrLoopAreRefusedAndTheCallerKeepsItsReference) {
    AddChildren(m_root, u"p");
    CNObject* p = m_root->GetChild(0);
    AddChildren(p, u"q");
    CNObject* q = p->GetChild(0);
    TestNode* other = Make(u"other");
    AddChildren(other, u"x");
    CNObject* x = other->GetChild(0);
    m_engine.TakeCalls();

    struct Case {
        const char* what;
        CNObject* parent;
        CNObject* child;
    };
    const Case cases[] = {
        {"null", q, nullptr},
        {"itself", q, q},
        {"its parent", q, p},
        {"the top of its tree", q, m_root},
        {"a child of another parent", q, x},
        {"its own child again", p, q},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t count = c.parent->GetChildCount();
        EXPECT_FALSE(c.parent->AddChild(c.child));
        EXPECT_FALSE(c.parent->InsertChild(0, c.child));
        EXPECT_FALSE(c.parent->AttachChild(c.child));
        EXPECT_EQ(c.parent->GetChildCount(), count);
    }
    EXPECT_EQ(x->GetParent(), other);
    EXPECT_EQ(q->GetParent(), p);
    EXPECT_EQ(m_root->GetParent(), nullptr);
    EXPECT_TRUE(m_engine.TakeCalls().empty());

    // An index outside 0 .. count is refused too, and the new child stays the caller's.
    TestNode* fresh = Make(u"fresh");
    EXPECT_FALSE(m_root->InsertChild(2, fresh));
    EXPECT_FALSE(m_root->InsertChild(-1, fresh));
    EXPECT_EQ(fresh->GetParent(), nullptr);
    EXPECT_TRUE(m_root->InsertChild(1, fresh));
    EXPECT_EQ(ChildNames(m_root), "pfresh");

    other->RemoveAllChildren();
    other->Release();
}

TEST_F(ObjectTree, IndexesOutsideTheListGiveNullOrFalseAndChangeNothing) {
    AddChildren(m_root, u"abc");
    m_engine.TakeCalls();
    for (const int32_t index : {-1, 3, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(m_root->GetChild(index), nullptr);
        EXPECT_FALSE(m_root->RemoveChildAt(index));
    }
    EXPECT_EQ(ChildNames(m_root), "abc");
    EXPECT_TRUE(m_engine.TakeCalls().empty());
    EXPECT_TRUE(m_destroyed.empty());
}

TEST_F(ObjectTree, MoveChildPlacesTheChildBeforeTheTargetIndex) {
    struct Case {
        int32_t from;
        int32_t to;
        bool result;
        const char* order;
    };
    const Case cases[] = {
        {2, 3, true, "ABCDE"},                          // before its own successor: stays
        {2, 2, true, "ABCDE"},  {0, 5, true, "BCDEA"},  // to the count: the end
        {3, 0, true, "DABCE"},  {1, 4, true, "ACDBE"},  // moving down lands at to - 1
        {4, 1, true, "AEBCD"},  {-1, 0, false, "ABCDE"}, {5, 0, false, "ABCDE"},
        {0, 6, false, "ABCDE"}, {0, -1, false, "ABCDE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        m_root->RemoveAllChildren();
        AddChildren(m_root, u"ABCDE");
        m_engine.TakeCalls();
        EXPECT_EQ(m_root->MoveChild(c.from, c.to), c.result);
        EXPECT_EQ(ChildNames(m_root), c.order);
        EXPECT_TRUE(m_engine.TakeCalls().empty());
        for (int32_t i = 0; i < m_root->GetChildCount(); ++i) EXPECT_EQ(m_root->GetChild(i)->GetIndexInParent(), i);
    }
}

// The child list grows from nothing by doubling: inserts and removals at the front, the middle
// and the end, across several growths, keep the order a plain list of the same steps keeps.
TEST_F(ObjectTree, InsertsAndRemovalsAtAnyPlaceKeepTheOrderAcrossGrowth) {
    std::u16string model;
    const std::u16string names = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (size_t i = 0; i < names.size(); ++i) {
        const size_t at = i % 3 == 0 ? 0 : i % 3 == 1 ? model.size() : model.size() / 2;
        ASSERT_TRUE(m_root->InsertChild(static_cast<int32_t>(at), Make(names.substr(i, 1).c_str())));
        model.insert(at, 1, names[i]);
    }
    EXPECT_EQ(ChildNames(m_root), Utf8(platform::String(model)));
    for (size_t step = 0; !model.empty(); ++step) {
        const size_t at = step % 3 == 0 ? 0 : step % 3 == 1 ? model.size() - 1 : model.size() / 2;
        ASSERT_TRUE(m_root->RemoveChildAt(static_cast<int32_t>(at)));
        model.erase(at, 1);
        ASSERT_EQ(ChildNames(m_root), Utf8(platform::String(model)));
    }
    EXPECT_EQ(m_root->GetChildCount(), 0);
    EXPECT_EQ(m_destroyed.size(), names.size());
    // The room kept after the last removal takes new children again.
    AddChildren(m_root, u"xyz");
    EXPECT_EQ(ChildNames(m_root), "xyz");
}

// Each removal once searched the list from its front: a form of 100,000 labels took 37 s to close.
TEST_F(ObjectTree, ReleasingManyChildrenIsLinearInTheirNumber) {
    constexpr int kChildren = 300000;
    auto* form = new TestNode(u"form");
    for (int i = 0; i < kChildren; ++i) ASSERT_TRUE(form->AddChild(new TestNode(u"label")));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(form->RemoveAllChildren());
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(form->GetChildCount(), 0);
    // Linear takes milliseconds; the quadratic walk took well over a minute here.
    EXPECT_LT(seconds, 10.0);
    form->Release();
}

TEST_F(ObjectTree, ChildrenLeftInATreeAreReleasedWhenItsRootGoes) {
    TestNode* top = Make(u"top");
    AddChildren(top, u"ab");
    AddChildren(top->GetChild(0), u"c");
    top->Release();
    ASSERT_EQ(m_destroyed.size(), 4u);
    EXPECT_EQ(m_destroyed.front(), "top");
    EXPECT_EQ(std::vector<std::string>(m_destroyed.begin() + 1, m_destroyed.end()),
              (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(ObjectTree, NavigationFindsParentsTopAndChildrenByExactName) {
    AddChildren(m_root, u"abc");
    CNObject* b = m_root->GetChild(1);
    AddChildren(b, u"d");
    CNObject* d = b->GetChild(0);
    EXPECT_EQ(d->GetTopParent(), m_root);
    EXPECT_EQ(m_root->GetTopParent(), m_root);
    EXPECT_EQ(b->GetIndexInParent(), 1);
    EXPECT_EQ(m_root->GetIndexInParent(), -1);
    EXPECT_EQ(m_root->FindChildIndex(u"c"), 2);
    EXPECT_EQ(m_root->FindChild(u"b"), b);
    EXPECT_EQ(m_root->FindChildIndex(u"B"), -1);  // case-sensitive
    EXPECT_EQ(m_root->FindChild(u"d"), nullptr);  // children only, not grandchildren
    EXPECT_EQ(m_root->GetClassFileName(), platform::String(u"Node.xml"));
}

TEST_F(ObjectTree, AnObjectCanTravelInAValueUntilItIsGone) {
    TestNode* a = Make(u"a");
    CNValue value;
    value.SetObject(a);
    EXPECT_EQ(value.GetObject(), a);
    a->Release();
    EXPECT_EQ(value.GetObject(), nullptr);
}

}  // namespace
