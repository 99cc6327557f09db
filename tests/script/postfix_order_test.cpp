// The compile's way of storing an expression (the conversion's order of the parser's own tokens,
// packed straight from there) against the plain list the conversion also makes, and against a
// compile on a fresh thread, whose reused infix lists and buffers hold nothing yet: same tokens,
// kinds, texts and positions, same packing, over expressions of every form after one another
// on one thread (long texts before short ones), and the orders the block cannot hold.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "script/expression_parser.h"
#include "script/packed_postfix.h"
#include "script/tokenizer.h"
#include "script_test_support.h"

namespace {

using script::PackedPostfix;
using script::Postfix;
using script::TokenKind;
using script_test::Tok;

enum class Way { Order, PlainList };

struct Stored {
    std::vector<Tok> tokens;
    bool packed = false;
    bool empty = true;
    int32_t first = 0;
    int32_t last = 0;
    friend bool operator==(const Stored&, const Stored&) = default;
};

std::vector<Tok> Toks(const Postfix& postfix) {
    std::vector<Tok> out;
    for (const CToken& t : postfix) out.push_back(script_test::ToTok(t));
    return out;
}

// One expression compiled as a statement parser does it, with `with` names open when asked.
Stored CompileAndStore(const std::u16string& source, const std::vector<std::u16string>& with, Way way) {
    CQMTokenizer tokenizer;
    for (const std::u16string& name : with) tokenizer.PushWith(platform::String(name));
    tokenizer.SetSource(platform::String(source + u";"));
    CExpressionParser parser(tokenizer);
    CToken t;
    tokenizer.GetNextToken(t);
    parser.Append(t);
    Stored stored;
    if (!parser.ParseExpression(t)) {
        ADD_FAILURE() << "does not compile: " << platform::Utf16ToUtf8(source);
        return stored;
    }
    PackedPostfix store;
    if (way == Way::Order) {
        store.Store(parser.ToPostfixOrder());
    } else {
        parser.ToPostfix();
        store.Store(parser.TakePostfix());
    }
    stored.tokens = Toks(store.Copy());
    stored.packed = store.IsPacked();
    stored.empty = store.IsEmpty();
    stored.first = parser.GetFirstPosition();
    stored.last = parser.GetLastPosition();
    return stored;
}

struct Case {
    Case(std::u16string text, std::vector<std::u16string> names = {})
        : source(std::move(text)), with(std::move(names)) {}
    std::u16string source;
    std::vector<std::u16string> with;
};

std::vector<Case> Cases() {
    const std::u16string longName(64, u'n');
    const std::u16string longDotted = u"a" + std::u16string(60, u'b') + u"." + std::u16string(60, u'c');
    return {
        {u"this.Comment = \"" + std::u16string(300, u'w') + u"\""},  // a text the lists do not keep
        {u"a = b"},
        {longName + u" = " + longName + u" + 1"},
        {u"x > 10 && y < 20"},
        {longDotted + u".Left = " + longDotted + u".Left + 1"},
        {u"i++ + --j"},
        {u"count = count + 1"},
        {u"y = -z * 2 + +w - !v"},
        {u"this.Left = this.Left + 1"},
        {u"f(a, b + 1).Member.Next"},
        {u"x = f()"},
        {u"k = new Array[3]"},
        {u"n = new Timer(5, \"name\")"},
        {u"delete obj"},
        {u"r = a[1:3]"},
        {u"r = a[,1] + b[1,]"},
        {u"m = c(1, 2, \"drei\")"},
        {u"q += w -= e *= f /= g |= h &= k"},
        {u"e = a == b != cc"},
        {u"e = cc <> d"},
        {u"e = d >= e <= f"},
        {u"g = f < g > h && i || l"},
        {u"b = (i & j) | k"},
        {u"::Root.Call() + ::x"},
        {u".Left = .Top + 1", {u"form.group"}},
        {u".Width = f(.Height)", {u"outer", u"inner.name"}},
        {u"d = #2024/05/17 10:00:00# + #N/A# + 'a'"},
        {u"t = \"Grüße, €, \U0001D11E and \"\"quotes\"\"\""},
        {u"grün = ça + 日本"},
        {u"u = \"\""},
        {u"v"},
        {u"(((a)))"},
        {u"this"},
        {u"parent.Name"},
    };
}

TEST(PostfixOrder, StoresWhatThePlainListAndAFreshThreadStore) {
    const std::vector<Case> cases = Cases();
    // The reference first, on a thread of its own: its infix lists start empty.
    std::vector<Stored> fresh;
    std::thread([&] {
        for (const Case& c : cases) fresh.push_back(CompileAndStore(c.source, c.with, Way::PlainList));
    }).join();
    ASSERT_EQ(fresh.size(), cases.size());
    // Twice over here, so the second round reuses lists whose slots hold the first round's texts.
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(platform::Utf16ToUtf8(cases[i].source) + " round " + std::to_string(round));
            const Stored order = CompileAndStore(cases[i].source, cases[i].with, Way::Order);
            const Stored plain = CompileAndStore(cases[i].source, cases[i].with, Way::PlainList);
            EXPECT_EQ(order.tokens, fresh[i].tokens);
            EXPECT_EQ(order, plain);
            EXPECT_EQ(order, fresh[i]);
            EXPECT_TRUE(order.packed);
        }
    }
}

TEST(PostfixOrder, OrdersTheBlockCannotHoldStayPlain) {
    const CToken end(TokenKind::Semicolon, u";");
    const CToken odd(static_cast<TokenKind>(256), u"odd", 0);
    const CToken name(TokenKind::Name, u"value", 4);
    const CToken negative(static_cast<TokenKind>(-1), u"", 2);
    const std::vector<std::vector<const CToken*>> orders = {{&end, &odd, &name}, {&end, &negative}};
    for (const std::vector<const CToken*>& order : orders) {
        PackedPostfix store;
        store.Store(script::PostfixOrder(order));
        EXPECT_FALSE(store.IsPacked());
        std::vector<Tok> expected;
        for (const CToken* t : order) expected.push_back(script_test::ToTok(*t));
        EXPECT_EQ(Toks(store.Copy()), expected);
        EXPECT_EQ(Toks(*store.Plain()), expected);
        store.Repack();
        EXPECT_EQ(Toks(store.Copy()), expected);
    }
    PackedPostfix none;
    none.Store(script::PostfixOrder());
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_FALSE(none.IsPacked());
}

}  // namespace
