// The compact parts of a statement: its two texts in one block (fixed words shared, a name at the
// end of its qualified name not copied), its child list, and a declaration's value made on first
// use. Each must answer exactly what a plain copy would.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/value.h"
#include "script/statement.h"
#include "script/statement_name_map.h"

namespace {

using platform::String;

struct TextCase {
    std::u16string text1;
    std::u16string text2;
};

// Fixed words alone and with a text2, names at the end of their qualified name (and ones that
// only look so), texts longer than the other, case variants of fixed words, surrogates.
const std::vector<TextCase> kTextCases = {
    {u"", u""},
    {u";", u""},
    {u";", u".Brace"},
    {u"nop", u""},
    {u"Nop", u""},
    {u"case-default", u""},
    {u"while-conditio", u""},
    {u";;", u""},
    {u"x", u"form.Go.x"},
    {u"Go", u"form.Go"},
    {u"Go", u"form.go"},
    {u"x", u"x"},
    {u"form.Go.x", u"x"},
    {u"", u"form.Go"},
    {u"if-condition", u"a.if-condition"},
    {u"OnMouseMove", u"root.Form0.Group3.Item7.OnMouseMove"},
    {u"\xD83D\xDE00", u"a.\xD83D\xDE00"},
    {u"\xDE00", u"a.\xD83D\xDE00"},
};

void ExpectTexts(CSCStatement& s, const TextCase& c, const char* how) {
    EXPECT_EQ(s.GetText1(), String(c.text1)) << how << " " << String(c.text1).ToUtf8();
    EXPECT_EQ(s.GetText2(), String(c.text2)) << how << " " << String(c.text2).ToUtf8();
    EXPECT_EQ(s.Text1(), c.text1) << how;
    EXPECT_EQ(s.Text2InOnePiece(), c.text2) << how;
}

TEST(StatementTexts, AnswerWhatWasSetInEitherOrderAndOverOldTexts) {
    for (const TextCase& c : kTextCases) {
        CSCStatement firstThenSecond(nullptr);
        firstThenSecond.SetText1(c.text1);
        firstThenSecond.SetText2(c.text2);
        ExpectTexts(firstThenSecond, c, "1 then 2");

        CSCStatement secondThenFirst(nullptr);
        secondThenFirst.SetText2(c.text2);
        secondThenFirst.SetText1(c.text1);
        ExpectTexts(secondThenFirst, c, "2 then 1");

        // Over every other case's texts, so that each kind of block is replaced by each other.
        for (const TextCase& old : kTextCases) {
            CSCStatement replaced(nullptr);
            replaced.SetText1(old.text1);
            replaced.SetText2(old.text2);
            replaced.SetText1(c.text1);
            replaced.SetText2(c.text2);
            ExpectTexts(replaced, c, "replaced");
        }
    }
}

TEST(StatementTexts, TakeTheirOwnTextsBack) {
    CSCStatement s(nullptr);
    s.SetText1(u"x");
    s.SetText2(u"form.Go.x");
    s.SetText1(s.Text2InOnePiece());  // a view of the block being replaced
    ExpectTexts(s, {u"form.Go.x", u"form.Go.x"}, "text1 from text2");
    s.SetText2(s.Text1().substr(0, 7));
    ExpectTexts(s, {u"form.Go.x", u"form.Go"}, "text2 from text1");
    s.SetText1(s.Text1().substr(5, 2));
    ExpectTexts(s, {u"Go", u"form.Go"}, "text1 from itself");
    s.SetText2(s.Text2InOnePiece());
    ExpectTexts(s, {u"Go", u"form.Go"}, "text2 from itself");
    s.SetText2(u"");
    s.SetText1(u"");
    ExpectTexts(s, {u"", u""}, "emptied");
}

std::string Joined(const script::NameParts& parts) {
    return (String(parts.head) + (parts.joined ? u"." : u"") + String(parts.tail)).ToUtf8();
}

TEST(StatementTexts, SharedQualifiedNamesAnswerAsCopiedOnes) {
    CSCStatement function(nullptr);
    function.SetText1(u"Go");
    function.SetText2(u"form.Go");
    for (const std::u16string name : {u"x", u"", u"Go", u"\xD83D\xDE00", u"a.b"}) {
        const String qualified = String(u"form.Go.") + String(name);
        CSCStatement shared(nullptr);
        shared.SetQualifiedName(function, name);
        EXPECT_EQ(shared.GetText1(), String(name));
        EXPECT_EQ(shared.GetText2(), qualified);
        EXPECT_EQ(Joined(shared.QualifiedParts()), qualified.ToUtf8());
        EXPECT_EQ(shared.QualifiedName(u"y"), qualified + u".y");

        // An owner that shares its own text2 gives a copy.
        CSCStatement inner(nullptr);
        inner.SetQualifiedName(shared, u"z");
        EXPECT_EQ(inner.GetText2(), qualified + u".z");
        EXPECT_EQ(inner.GetText1(), u"z");

        CSCStatement renamed(nullptr);
        renamed.SetQualifiedName(function, name);
        renamed.SetText1(u"w");  // text2 stays
        ExpectTexts(renamed, {u"w", qualified.str()}, "text1 over a shared name");
        CSCStatement moved(nullptr);
        moved.SetQualifiedName(function, name);
        moved.SetText2(u"other");  // text1 stays
        ExpectTexts(moved, {name, u"other"}, "text2 over a shared name");
        CSCStatement whole(nullptr);
        whole.SetQualifiedName(function, name);
        EXPECT_EQ(whole.Text2InOnePiece(), qualified.view());
        ExpectTexts(whole, {name, qualified.str()}, "made one piece");
    }
}

TEST(QualifiedNameSet, OrdersAndFindsAsAMapOfOwnedNames) {
    // Shared and whole names mixed, case variants, prefixes of one another across the ".", code
    // units on both sides of the surrogates.
    CSCStatement go(nullptr);
    go.SetText2(u"form.Go");
    CSCStatement goShort(nullptr);
    goShort.SetText2(u"form.G");
    const std::vector<std::pair<const CSCStatement*, std::u16string>> names = {{&go, u"x"},
                                                                               {&go, u"X"},
                                                                               {&go, u""},
                                                                               {&go, u"xy"},
                                                                               {&goShort, u"o.x"},
                                                                               {&goShort, u"o"},
                                                                               {&go, u"\uE000"},
                                                                               {&go, u"\xD83D\xDE00"},
                                                                               {nullptr, u"form.Go.x "},
                                                                               {nullptr, u"form.Go-"},
                                                                               {nullptr, u"form.Go"},
                                                                               {nullptr, u""},
                                                                               {nullptr, u"form.Go.\uFFFF"},
                                                                               {&go, u"x"}};
    const std::vector<String> probes = {u"form.Go.x",  u"form.Go.",  u"form.Go",    u"form.G.o.x",
                                        u"form.Go.x ", u"form.Go.X", u"form.Go.xy", u"form.Go.\xD83D",
                                        u"form",       u"",          u"x"};

    std::vector<std::unique_ptr<CSCDeclareStatement>> statements;
    std::map<String, CSCDeclareStatement*> owned;
    script::QualifiedNameSet<CSCDeclareStatement> set;
    for (const auto& [owner, name] : names) {
        auto& s = statements.emplace_back(std::make_unique<CSCDeclareStatement>(nullptr));
        if (owner) {
            s->SetQualifiedName(*owner, name);
        } else {
            s->SetText2(name);
        }
        EXPECT_EQ(owned.emplace(s->GetText2(), s.get()).second, set.emplace(s.get())) << s->GetText2().ToUtf8();
    }
    std::vector<std::pair<String, CSCDeclareStatement*>> ownedOrder(owned.begin(), owned.end());
    std::vector<std::pair<String, CSCDeclareStatement*>> setOrder;
    for (CSCDeclareStatement* s : set) setOrder.emplace_back(s->GetText2(), s);
    EXPECT_EQ(ownedOrder, setOrder);

    std::vector<String> all = probes;
    for (const auto& [key, s] : owned) all.push_back(key);
    for (const String& probe : all) {
        const auto o = owned.find(probe);
        EXPECT_EQ(o == owned.end() ? nullptr : o->second, set.find(probe)) << probe.ToUtf8();
        EXPECT_EQ(owned.count(probe), set.count(probe)) << probe.ToUtf8();
    }
    EXPECT_THROW(set.at(u"form.Go.q"), std::out_of_range);
}

TEST(StatementTexts, QualifiedNamesAppendToText2) {
    CSCStatement s(nullptr);
    EXPECT_EQ(s.QualifiedName(u"x"), u".x");
    s.SetText1(u"Go");
    s.SetText2(u"form.Go");
    EXPECT_EQ(s.QualifiedName(u"x"), u"form.Go.x");
    EXPECT_EQ(s.QualifiedName(u""), u"form.Go.");
}

// Counts its deletions, to show that the list deletes each child once.
class CountedStatement : public CSCStatement {
public:
    explicit CountedStatement(int* deleted) : CSCStatement(nullptr), m_deleted(deleted) {}
    ~CountedStatement() override { ++*m_deleted; }

private:
    int* m_deleted;
};

TEST(StatementList, KeepsChildrenInOrderAndDeletesEachOnce) {
    for (const size_t count : {0u, 1u, 2u, 3u, 5u, 17u}) {
        int deleted = 0;
        {
            CSCStatement parent(nullptr);
            std::vector<CSCStatement*> added;
            for (size_t i = 0; i < count; ++i) {
                added.push_back(new CountedStatement(&deleted));
                ASSERT_TRUE(parent.AddChild(added.back()));
            }
            EXPECT_FALSE(parent.AddChild(nullptr));
            ASSERT_EQ(parent.GetChildCount(), count);
            for (size_t i = 0; i < count; ++i) EXPECT_EQ(parent.GetChild(i), added[i]) << i;
            EXPECT_EQ(parent.GetChild(count), nullptr);
            EXPECT_EQ(parent.Execute(), 0);  // the base run walks the children
            EXPECT_EQ(deleted, 0);
        }
        EXPECT_EQ(deleted, static_cast<int>(count)) << count;
    }
}

TEST(DeclarationValue, StartsAsZeroUntilAByReferenceUnbinding) {
    CSCDeclareStatement fresh(nullptr);
    CNValue* first = fresh.GetValue();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetNumber(), 0.0);
    EXPECT_EQ(fresh.GetValue(), first);  // made once

    CSCDeclareStatement resetFirst(nullptr);
    EXPECT_EQ(resetFirst.Reset(), 0);
    ASSERT_NE(resetFirst.GetValue(), nullptr);
    EXPECT_EQ(resetFirst.GetValue()->GetNumber(), 0.0);

    CSCDeclareStatement bound(nullptr);
    bound.MarkParameter(true);
    auto* argument = new CNValue(7.0);
    bound.SetValue(argument);
    EXPECT_EQ(bound.GetValue(), argument);
    bound.SetValue(nullptr);  // unbound after the call: stays null, a reset makes nothing
    EXPECT_EQ(bound.GetValue(), nullptr);
    EXPECT_EQ(bound.Reset(), 0);
    EXPECT_EQ(bound.GetValue(), nullptr);
    bound.SetValue(argument);  // bound again at the next call
    EXPECT_EQ(bound.GetValue(), argument);
    argument->Release();
    EXPECT_EQ(bound.GetValue()->GetNumber(), 7.0);
}

}  // namespace
