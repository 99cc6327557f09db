// A parser that keeps its literals' values and its names' entries in its tokens between runs,
// against a parser compiled fresh for every step (whose tokens fill their caches in that one
// run): over a table of texts and steps of values (names going away and coming back, qualities
// and times, a stop and start with and without a new compile, a new text and the old one back,
// two sweeps in one step) both
// give the same answer, value, quality, time, shape, marks, writes and errors. Plus the token's
// own rule: its cache counts as current only until its kind or text change.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bind_test_support.h"

namespace {

using bind_test::Literal;
using bind_test::ParserHolder;
using bind_test::RecordingPoint;
using platform::String;

std::string Describe(bool answered, const CNValue& value) {
    if (!answered) return "none";
    return Literal(value) + " q" + std::to_string(value.GetQuality()) + " t" + std::to_string(value.GetTimestamp()) +
           " d" + std::to_string(value.GetDimensionCount()) + (value.HasKeywordFlag() ? " k" : "") +
           (value.IsMapValue() ? " m" : "");
}

// Functions that answer an array or a text, change their arguments, or fail.
void AddFunctions(RecordingPoint& point) {
    point.functions["Arr"] = [](CNValue::ArgumentList& args, CNValue& result, VALUECACHE**) {
        const uint32_t n = static_cast<uint32_t>(args.size()) + 1;
        if (!result.SetArraySize(n)) return false;
        for (uint32_t i = 0; i + 1 < n; ++i) result.SetNumberAt(args[n - 2 - i]->GetNumber(0), i);
        result.SetStringAt(u"end", n - 1);
        result.SetQuality(CNValue::kQualityGood);
        return true;
    };
    point.functions["Txt"] = [](CNValue::ArgumentList& args, CNValue& result, VALUECACHE**) {
        std::u16string out;
        for (auto it = args.rbegin(); it != args.rend(); ++it) out += (*it)->GetTextOrEmpty(0).view();
        result.SetString(out);
        result.SetQuality(args.back()->GetQuality());
        return true;
    };
    // Steps every argument it is handed and answers their sum: a literal must come back unchanged.
    point.functions["Inc"] = [](CNValue::ArgumentList& args, CNValue& result, VALUECACHE**) {
        double sum = 0;
        for (CNValue* argument : args) {
            argument->SetNumber(argument->GetNumber(0) + 1);
            sum += argument->GetNumber(0);
        }
        result.SetNumber(sum);
        return true;
    };
    point.functions["Fail"] = [](CNValue::ArgumentList&, CNValue&, VALUECACHE**) { return false; };
}

// The values of one step: numbers move on, qualities and times change, "b" is gone at step 3
// and back at step 4, "s" changes its text.
void SetStep(RecordingPoint& point, int step) {
    point.Set("a", 2 + step, step % 3 == 1 ? CNValue::kQualityBad : CNValue::kQualityGood);
    point.values["a"].SetTimestamp(1000 + static_cast<uint64_t>(step));
    point.Set("b", step * 0.25);
    point.values["s"] = CNValue(step % 2 ? u"odd" : u"even");
    point.values["s"].SetQuality(CNValue::kQualityGood);
    if (step == 3) point.values.erase("b");
}

struct Side {
    Side() { AddFunctions(point); }
    void Step(int step) {
        SetStep(point, step);
        point.log.clear();
    }
    std::string Written() { return point.values.count("x") ? Literal(point.values["x"]) : ""; }
    // The writes since the step began, to whichever handle.
    std::vector<std::string> Writes() const {
        std::vector<std::string> writes;
        for (const std::string& entry : point.log)
            if (entry.rfind("Write:", 0) == 0) writes.push_back(entry);
        return writes;
    }
    RecordingPoint point;
};

TEST(BindCacheDiff, KeptCachesGiveWhatFreshTokensGive) {
    const char16_t* texts[] = {
        u"\"say \"\"hi\"\"\" + s",
        u"1.5 * a + 0x1F - 7",
        u"{T}{\"yes\"},{default}{F}",
        u"{a > 4}{TRUE},{FALSE}{2},{default}{s}",
        u"Txt(\"<\", s, \">\")",
        u"Arr(a, b, 3)",
        u"Txt(Txt(s, \"-\"), Txt(\"x\", s))",
        u"Inc(Inc(a), 1) + Inc(1, b)",
        u"-a + !b",
        u"x = a * 2",
        u"x = 5",
        u"x += b",
        u"Fail(a)",
        u"Missing(a)",
        u"b + 1",
        u"a + a + 1 + 1",
    };
    for (const char16_t* text : texts) {
        Side kept;
        Side fresh;
        kept.point.Set("x", 1);
        fresh.point.Set("x", 1);
        ParserHolder parser(kept.point);
        ASSERT_TRUE(parser->Parse(text));
        ASSERT_TRUE(parser->Start(0));
        for (int step = 0; step < 7; ++step) {
            const std::string where = bind_test::Utf8(String(text)) + " step " + std::to_string(step);
            if (step == 2) {
                // Names dropped and found again: the entries the tokens kept are of the old map.
                ASSERT_TRUE(parser->Stop(0));
                ASSERT_TRUE(parser->Parse(text));
                ASSERT_TRUE(parser->Start(0));
            }
            if (step == 5) {
                // Another text with other literals and names in the same places, then the old one.
                const char16_t* otherText = u"Txt(\"other\", s) + b + 2.5";
                ASSERT_TRUE(parser->Parse(otherText));
                ASSERT_TRUE(parser->Start(0));
                kept.Step(step);
                fresh.Step(step);
                CNValue other;
                ASSERT_TRUE(parser->EvaluateInto(0, other));
                ParserHolder once(fresh.point);
                ASSERT_TRUE(once->Parse(otherText));
                ASSERT_TRUE(once->Start(0));
                CNValue freshOther;
                ASSERT_TRUE(once->EvaluateInto(0, freshOther));
                EXPECT_EQ(Describe(true, other), Describe(true, freshOther)) << where;
                ASSERT_TRUE(parser->Parse(text));
                ASSERT_TRUE(parser->Start(0));
            }
            // Names released and the map emptied without a new compile: the tokens' entries are
            // gone, and the names must fail to resolve as in a parser that never ran.
            const bool dropped = step == 4;
            if (dropped) {
                ASSERT_TRUE(parser->Stop(0));
                ASSERT_TRUE(parser->Start(0));
            }
            kept.Step(step);
            fresh.Step(step);
            // Two sweeps over the kept parser in one step, each against a fresh compile.
            for (int sweep = 0; sweep < 2; ++sweep) {
                CNValue keptValue;
                const bool keptAnswer = parser->EvaluateInto(0, keptValue);
                ParserHolder once(fresh.point);
                ASSERT_TRUE(once->Parse(text));
                ASSERT_TRUE(once->Start(0));
                if (dropped) {
                    ASSERT_TRUE(once->Stop(0));
                    ASSERT_TRUE(once->Start(0));
                }
                CNValue freshValue;
                const bool freshAnswer = once->EvaluateInto(0, freshValue);
                const std::string at = where + " sweep " + std::to_string(sweep);
                EXPECT_EQ(Describe(keptAnswer, keptValue), Describe(freshAnswer, freshValue)) << at;
                EXPECT_EQ(kept.Written(), fresh.Written()) << at;
                EXPECT_EQ(kept.Writes(), fresh.Writes()) << at;
                EXPECT_EQ(parser->GetChosenPair(), once->GetChosenPair()) << at;
                // A failure that records nothing leaves an earlier run's error standing, which the
                // fresh parser has not had.
                if (!freshAnswer && once->GetTokenizer().GetError().GetCode() != 0) {
                    EXPECT_EQ(parser->GetTokenizer().GetErrorText().ToUtf8(),
                              once->GetTokenizer().GetErrorText().ToUtf8())
                        << at;
                }
            }
        }
    }
}

// The heap entry point over kept caches answers what the value entry point answers.
TEST(BindCacheDiff, EvaluateAndEvaluateIntoAgreeOverKeptCaches) {
    Side side;
    ParserHolder parser(side.point);
    ASSERT_TRUE(parser->Parse(u"{a > 3}{Txt(\"n\", s)},{default}{a + 0.5}"));
    ASSERT_TRUE(parser->Start(0));
    for (int step = 0; step < 5; ++step) {
        side.Step(step);
        CNValue into;
        const bool answered = parser->EvaluateInto(0, into);
        CNValue* heap = parser->Evaluate(0);
        EXPECT_EQ(Describe(answered, into), heap ? Describe(true, *heap) : "none") << step;
        if (heap) heap->Release();
    }
}

struct TokenRewrite {
    const char* what;
    void (*apply)(CTagParserToken& token);
};

// Every way a token's kind or text can change makes its cache stale; only position and
// operator leave it current.
TEST(BindTokenCache, AnyChangeOfKindOrTextMakesTheCacheStale) {
    const TokenRewrite rewrites[] = {
        {"SetText", [](CTagParserToken& t) { t.SetText(String(u"2")); }},
        {"SetKind", [](CTagParserToken& t) { t.SetKind(TAGTOKENKIND::Real); }},
        {"Assign", [](CTagParserToken& t) { t.Assign(TAGTOKENKIND::Integer, String(u"1"), 0); }},
        {"copy assigned", [](CTagParserToken& t) { t = CTagParserToken(TAGTOKENKIND::Integer, String(u"1"), 0); }},
        {"copy of another",
         [](CTagParserToken& t) {
             const CTagParserToken other(TAGTOKENKIND::Integer, String(u"1"), 0);
             t = other;
         }},
        {"ResetCache", [](CTagParserToken& t) { t.ResetCache(); }},
    };
    for (const TokenRewrite& rewrite : rewrites) {
        CTagParserToken token(TAGTOKENKIND::Integer, String(u"1"), 0);
        *token.GetCacheSlot() = new VALUECACHE();
        token.MarkCacheCurrent();
        rewrite.apply(token);
        EXPECT_FALSE(token.IsCacheCurrent()) << rewrite.what;
    }
    CTagParserToken token(TAGTOKENKIND::Integer, String(u"1"), 0);
    token.MarkCacheCurrent();
    token.SetPosition(4);
    token.SetOperator(3);
    EXPECT_TRUE(token.IsCacheCurrent());
}

// A token keeps a call's cache or a name's handle, a tag or a shared literal value in one word:
// keeping one drops the other, so that neither is read as the other nor a cache lost or freed
// twice (the sanitizer build sees either).
TEST(BindTokenCache, ACacheAndAKeptNameOrValueTakeEachOthersPlace) {
    CNValue shared(5.0);
    const struct {
        const char* what;
        void (*keep)(CTagParserToken& token, CNValue& value);
        bool (*kept)(const CTagParserToken& token, CNValue& value);
    } cases[] = {
        {"handle", [](CTagParserToken& t, CNValue&) { t.KeepHandle(77, 3); },
         [](const CTagParserToken& t, CNValue&) {
             CNBindScriptParser::Handle handle = 0;
             return t.KeptHandle(3, handle) && handle == 77;
         }},
        {"tag", [](CTagParserToken& t, CNValue&) { t.KeepTag(reinterpret_cast<CNPTag*>(uintptr_t{0x1000}), 3); },
         [](const CTagParserToken& t, CNValue&) {
             return t.KeptTag(3) == reinterpret_cast<CNPTag*>(uintptr_t{0x1000});
         }},
        {"shared value", [](CTagParserToken& t, CNValue& v) { t.SetSharedConstant(&v); },
         [](const CTagParserToken& t, CNValue& v) { return t.GetSharedConstant() == &v; }},
    };
    for (const auto& c : cases) {
        CTagParserToken token(TAGTOKENKIND::Name, String(u"a"), 0);
        *token.GetCacheSlot() = new VALUECACHE();
        c.keep(token, shared);
        EXPECT_TRUE(c.kept(token, shared)) << c.what;
        // The slot asked for again is a new, empty one, and the kept meaning is gone.
        EXPECT_EQ(*token.GetCacheSlot(), nullptr) << c.what;
        EXPECT_FALSE(c.kept(token, shared)) << c.what;
        // A cache moves on with the token, into one that kept a meaning too.
        *token.GetCacheSlot() = new VALUECACHE();
        CTagParserToken moved(std::move(token));
        EXPECT_NE(*moved.GetCacheSlot(), nullptr) << c.what;
        CTagParserToken target(TAGTOKENKIND::Name, String(u"b"), 0);
        c.keep(target, shared);
        target = std::move(moved);
        EXPECT_FALSE(c.kept(target, shared)) << c.what;
        EXPECT_NE(*target.GetCacheSlot(), nullptr) << c.what;
    }
}

// The operator-table answer a run asks of a token follows its text through every change, once
// asked before the change.
TEST(BindTokenCache, TheOperatorTableAnswerFollowsTheText) {
    struct Case {
        const char* what;
        void (*apply)(CTagParserToken& token);
        bool inTable;
    };
    const Case cases[] = {
        {"unchanged", [](CTagParserToken&) {}, true},
        {"SetText to a name", [](CTagParserToken& t) { t.SetText(String(u"a")); }, false},
        {"SetText to another operator", [](CTagParserToken& t) { t.SetText(String(u"<=")); }, true},
        {"Assign a name", [](CTagParserToken& t) { t.Assign(TAGTOKENKIND::Name, String(u"x"), 0); }, false},
        {"copy of a name",
         [](CTagParserToken& t) {
             const CTagParserToken other(TAGTOKENKIND::Name, String(u"x"), 0);
             t = other;
         },
         false},
        {"moved-in name", [](CTagParserToken& t) { t = CTagParserToken(TAGTOKENKIND::Name, String(u"x"), 0); }, false},
        {"SetKind only", [](CTagParserToken& t) { t.SetKind(TAGTOKENKIND::Operator2); }, true},
    };
    for (const Case& c : cases) {
        CTagParserToken token(TAGTOKENKIND::Operator, String(u"+"), 0);
        ASSERT_TRUE(token.IsTableOperator()) << c.what;
        c.apply(token);
        EXPECT_EQ(token.IsTableOperator(), c.inTable) << c.what;
        const CTagParserToken copy(token);
        EXPECT_EQ(copy.IsTableOperator(), c.inTable) << c.what;
    }
}

// A copy starts without a cache; a move carries the cache and its mark along with the text.
TEST(BindTokenCache, TheMarkTravelsWithTheCache) {
    CTagParserToken token(TAGTOKENKIND::String, String(u"\"a\""), 0);
    auto* cache = new VALUECACHE();
    *token.GetCacheSlot() = cache;
    token.MarkCacheCurrent();

    const CTagParserToken copy(token);
    EXPECT_FALSE(copy.IsCacheCurrent());

    CTagParserToken moved(std::move(token));
    EXPECT_TRUE(moved.IsCacheCurrent());
    EXPECT_EQ(*moved.GetCacheSlot(), cache);
    EXPECT_FALSE(token.IsCacheCurrent());  // NOLINT(bugprone-use-after-move): the source is left empty

    CTagParserToken target(TAGTOKENKIND::Bool, String(u"T"), 0);
    target = std::move(moved);
    EXPECT_TRUE(target.IsCacheCurrent());
    EXPECT_EQ(*target.GetCacheSlot(), cache);
    EXPECT_FALSE(moved.IsCacheCurrent());  // NOLINT(bugprone-use-after-move)
}

}  // namespace
