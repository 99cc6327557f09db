// The maps keyed by views of the statements' own names: they must order and answer exactly as
// maps of owned names do, and a compiled script must keep names that differ only in case apart.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "script/statement_name_map.h"
#include "scriptobj_test_support.h"

namespace {

using namespace scriptobj_test;

TEST(NameViewMap, UnitComparisonGivesTheSignOfTheTextComparison) {
    // One unit changed at every place of texts of 0 to 13 units (so inside and after each block
    // of four), by values on both sides of the surrogates and of each byte, with the units after it
    // left or moved the other way (the first difference decides, not the last), and every prefix.
    const char16_t values[] = {u'\0', u'\x01', u'a', u'\x100', u'\xD83D', u'\xE000', u'\xFF00', u'\xFFFF'};
    for (size_t length = 0; length <= 13; ++length) {
        const std::u16string base(length, u'a');
        for (size_t at = 0; at < length; ++at) {
            for (size_t variant = 0; variant < std::size(values) * 2; ++variant) {
                const char16_t value = values[variant / 2];
                std::u16string other = base;
                other[at] = value;
                if (variant % 2) {
                    for (size_t later = at + 1; later < length; ++later)
                        other[later] = value > u'a' ? u'\0' : u'\xFFFF';
                }
                for (size_t cut = 0; cut <= length; ++cut) {
                    const std::u16string_view a(base);
                    const std::u16string_view b = std::u16string_view(other).substr(0, cut);
                    const int expected = a.compare(b) < 0 ? -1 : (a.compare(b) > 0 ? 1 : 0);
                    EXPECT_EQ(script::CompareUnits(a, b), expected) << length << " " << at << " " << cut;
                    EXPECT_EQ(script::CompareUnits(b, a), -expected) << length << " " << at << " " << cut;
                }
            }
        }
    }
}

TEST(NameViewMap, OrdersAndFindsAsAMapOfOwnedNames) {
    // Case variants, prefixes of one another, the empty name, and code units on both sides of
    // the surrogates, which a signed or folded comparison would put in another order.
    const std::vector<String> keys = {
        u"form.Go", u"form.go", u"form.GO.x",   u"form.Go.x",         u"form.Go.",    u"form",        u"",
        u"Form.Go", u"form.G",  u"form.\u00e9", u"form.\xD83D\xDE00", u"form.\uE000", u"form.\uFFFF", u"form.Go.xy"};
    const std::vector<String> probes = {
        u"form.Go.X", u"form.gO", u"form.Go.x ", u"FORM", String(u"form.") + String(1, u'\xD83D'), u"x"};

    std::map<String, int> owned;
    script::NameViewMap<int> viewed;
    for (size_t i = 0; i < keys.size(); ++i) {
        owned.emplace(keys[i], static_cast<int>(i));
        viewed.emplace(keys[i].view(), static_cast<int>(i));
    }
    std::vector<std::pair<String, int>> ownedOrder(owned.begin(), owned.end());
    std::vector<std::pair<String, int>> viewedOrder;
    for (const auto& [key, value] : viewed) viewedOrder.emplace_back(String(key), value);
    EXPECT_EQ(ownedOrder, viewedOrder);

    std::vector<String> all = keys;
    all.insert(all.end(), probes.begin(), probes.end());
    for (const String& name : all) {
        const auto o = owned.find(name);
        const auto v = viewed.find(name);
        ASSERT_EQ(o == owned.end(), v == viewed.end()) << name.ToUtf8();
        if (o != owned.end()) {
            EXPECT_EQ(o->second, v->second) << name.ToUtf8();
        }
        EXPECT_EQ(owned.count(name), viewed.count(name)) << name.ToUtf8();
    }
}

TEST(NameViewMap, CompiledNamesThatDifferInCaseStayApart) {
    TestEngine engine;
    FakeObject* form = MakeObject(u"form",
                                  uR"(var count = 1;
var Count = 2;
var total = 0;
function go() { var v = 10; var V = 20; total = v + V; return 1; }
function Go() { return 2; }
function twice() { var a = go(); var b = Go(); return a * 10 + b; })");
    CSCObject* root = engine.MakeRoot(form);
    ASSERT_TRUE(script::CompileTree(engine, *root));
    EXPECT_EQ(0, root->RunDeclarations());

    EXPECT_EQ("1", VarLiteral(root, u"count"));
    EXPECT_EQ("2", VarLiteral(root, u"Count"));
    EXPECT_EQ("(null)", VarLiteral(root, u"COUNT"));
    EXPECT_TRUE(root->HasVariable(u"form.Count"));
    EXPECT_FALSE(root->HasVariable(u"form.COUNT"));
    EXPECT_TRUE(root->HasFunction(u"form.go"));
    EXPECT_TRUE(root->HasFunction(u"form.Go"));
    EXPECT_FALSE(root->HasFunction(u"form.GO"));
    EXPECT_EQ(3u, root->GetFunctionCount());

    CNValue::ArgumentList none;
    EXPECT_EQ(0, root->CallFunction(u"form.twice", none));
    EXPECT_EQ("12", Literal(root->GetResultHolder()));
    EXPECT_EQ("30", VarLiteral(root, u"total"));

    engine.RemoveObject(form);
    form->Release();
}

}  // namespace

namespace {

// Names in pieces against their joined texts, heads shared (one text, as a scope's names hold
// their owner's) and apart, tails that are prefixes of one another, empty or past the surrogates.
TEST(CompareNames, OrdersAsTheJoinedTexts) {
    const std::u16string shared = u"form.go";
    const std::u16string copy = shared;
    const std::u16string other = u"form.go.a";
    const std::u16string sibling = u"form.gp";
    const std::vector<std::u16string_view> tails = {u"",       u"a",     u"ab", u"b", u"A", u"a.b", u"\xD83D\xDE00",
                                                    u"\uE000", u"\uFFFF"};
    std::vector<script::NameParts> names;
    for (const std::u16string_view tail : tails) {
        names.push_back({shared, tail, true});
        names.push_back({copy, tail, true});
        names.push_back({std::u16string_view(shared).substr(0, 4), tail, true});
        names.push_back({other, tail, true});
        names.push_back({sibling, tail, true});
        names.push_back({{}, tail, false});
        names.push_back({shared, tail, false});
    }
    const auto joined = [](const script::NameParts& p) {
        return std::u16string(p.head) + (p.joined ? u"." : u"") + std::u16string(p.tail);
    };
    for (const script::NameParts& a : names) {
        for (const script::NameParts& b : names) {
            const int expected = joined(a).compare(joined(b));
            EXPECT_EQ(expected < 0 ? -1 : (expected > 0 ? 1 : 0), script::CompareNames(a, b))
                << platform::String(joined(a)).ToUtf8() << " / " << platform::String(joined(b)).ToUtf8();
        }
    }
}

}  // namespace
