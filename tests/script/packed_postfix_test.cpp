// The packed postfix of a statement against the plain token list it was made from: every token's
// kind, text and position read back over compiled expressions of every form, the lists the block
// cannot hold kept plain, and a second packing after an unpacking.
#include "script/packed_postfix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "executer_test_support.h"
#include "script_test_support.h"

namespace {

using script::PackedPostfix;
using script::Postfix;
using script::TokenKind;
using script_test::Tok;

std::vector<Tok> Toks(const Postfix& postfix) {
    std::vector<Tok> out;
    for (const CToken& t : postfix) out.push_back(script_test::ToTok(t));
    return out;
}

// The kinds and texts the store's view gives, or "wrong size" when it refuses a view of that
// many tokens (one more and one fewer are tried as well).
std::string Viewed(const PackedPostfix& store, size_t count) {
    std::vector<PackedPostfix::TokenView> views(count + 1);
    if (store.View(views) || (count > 0 && store.View(std::span(views).first(count - 1)))) return "wrong size";
    if (!store.View(std::span(views).first(count))) return "refused";
    std::string out;
    for (size_t i = 0; i < count; ++i)
        out += std::to_string(static_cast<int>(views[i].kind)) + ":" + platform::Utf16ToUtf8(views[i].text) + " ";
    return out;
}

std::string Viewed(const Postfix& postfix) {
    std::string out;
    for (const CToken& t : postfix) out += std::to_string(static_cast<int>(t.kind)) + ":" + t.text.ToUtf8() + " ";
    return out;
}

// Checks one list through every way out of the store: a copy and a view while packed, the plain
// list of the first run and a view of it, and a copy after packing again.
void ExpectReadsBack(const Postfix& original, bool packs) {
    PackedPostfix store;
    store.Store(original);
    EXPECT_EQ(store.IsPacked(), packs);
    EXPECT_EQ(store.IsEmpty(), original.empty());
    EXPECT_EQ(Toks(store.Copy()), Toks(original));
    EXPECT_EQ(Viewed(store, original.size()), Viewed(original));
    const Postfix* plain = store.Plain();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Toks(*plain), Toks(original));
    EXPECT_EQ(Viewed(store, original.size()), Viewed(original));
    EXPECT_FALSE(store.IsPacked());
    EXPECT_EQ(store.Plain(), plain) << "the plain list stays where the executer holds it";
    store.Repack();
    EXPECT_EQ(store.IsPacked(), packs);
    EXPECT_EQ(Toks(store.Copy()), Toks(original));
    EXPECT_EQ(Toks(*store.Plain()), Toks(original));
}

TEST(PackedPostfix, CompiledExpressionsReadBackTokenForToken) {
    const std::u16string longName(64, u'n');
    const std::vector<std::u16string> sources = {
        u"count = count + 1",
        u"this.Left = this.Left + 1",
        u"x > 10 && y < 20",
        u"this.Comment = \"near\"",
        u"a.b.c.d.e.f.g.h = 1.5 * -2.25",
        longName + u" = " + longName + u" + 1",
        u"s = \"" + std::u16string(5000, u'q') + u"\"",
        u"t = \"Grüße, €, \U0001D11E and 'quotes'\"",
        u"grün = ça + 日本",
        u"d = #2024/05/17 10:00:00# + #N/A#",
        u"x = f(a, b + 1)",
        u"y = -z * 2",
        u"o.List(1).Count",
        u"n = new Timer(5)",
        u"k = new Array[3]",
        u"r = a[1:3]",
        u"i++ + --j",
        u"!ready || flag != true",
        u"m = c(1, 2, \"drei\")",
        u"q += w -= e *= 3",
        u"::Root.Call()",
        u"u = \"\"",
    };
    CQMTokenizer tokenizer;
    for (const std::u16string& source : sources) {
        SCOPED_TRACE(platform::Utf16ToUtf8(source));
        const Postfix postfix = exec_test::Compile(tokenizer, source);
        if (postfix.empty()) continue;  // Compile has failed the test
        ExpectReadsBack(postfix, true);
    }
}

TEST(PackedPostfix, ListsTheBlockCannotHoldStayPlain) {
    const CToken name(TokenKind::Name, u"value", 4);
    const CToken end(TokenKind::Semicolon, u";");
    const std::vector<Postfix> plain = {
        {end, CToken(static_cast<TokenKind>(256), u"odd", 0), name},
        {end, CToken(static_cast<TokenKind>(-1), u"", 2)},
    };
    for (const Postfix& postfix : plain) ExpectReadsBack(postfix, false);

    // The edges that still pack: the highest kind, an empty text, made-up tokens without a place.
    ExpectReadsBack({end, CToken(static_cast<TokenKind>(255), u"", -1), CToken(TokenKind::CallMarker, u"f")}, true);
}

TEST(PackedPostfix, NothingStoredReadsAsAnEmptyList) {
    PackedPostfix store;
    EXPECT_TRUE(store.IsEmpty());
    store.Store(Postfix{CToken(TokenKind::Integer, u"1", 0)});
    store.Store(Postfix());
    EXPECT_TRUE(store.IsEmpty());
    EXPECT_FALSE(store.IsPacked());
    ASSERT_NE(store.Plain(), nullptr);
    EXPECT_TRUE(store.Plain()->empty());
    store.Repack();
    EXPECT_TRUE(store.IsEmpty());
}

}  // namespace
