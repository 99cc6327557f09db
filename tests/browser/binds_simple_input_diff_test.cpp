// A simple input's own read of its tag against the connection point's read through the handle:
// for tags of every memory kind, written or not, the evaluation must answer and give what the
// handle's read gives, also after the parser stopped and started again on another tag.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "binds_test_support.h"
#include "browser/binds/bind_parsers.h"

namespace {

using binds_test::BindsFixture;
using binds_test::ParserHolder;
using binds_test::Utf8;

// Everything a read can give, with the parts a text does not show.
std::string Describe(bool answered, const CNValue& v) {
    if (!answered) return "<none>";
    return Utf8(v.ToLiteral(CNValue::LiteralEscape::Plain)) + " q" + std::to_string(v.GetQuality()) + " t" +
           std::to_string(v.GetTimestamp()) + " d" + std::to_string(v.GetDimensionCount());
}

class SimpleInputDiff : public BindsFixture {
protected:
    SimpleInputDiff() { StartSuite(); }

    // The parser's evaluation and the general read through its handle, as the sweep would see them.
    void ExpectSameRead(CNBindScriptParser* parser, const std::string& what) {
        auto* simple = dynamic_cast<CNPBindScriptParserSimpleInput*>(parser);
        ASSERT_NE(simple, nullptr) << what;
        CNValue general;
        const bool generalAnswered = simple->GetHandle() != 0 &&
                                     m_point.ReadValueInto(parser, simple->GetHandle(), 1, general) &&
                                     !general.IsEmpty();
        CNValue own;
        const bool ownAnswered = parser->EvaluateInto(1, own);
        EXPECT_EQ(Describe(ownAnswered, own), Describe(generalAnswered, general)) << what;
    }
};

TEST_F(SimpleInputDiff, TheParsersReadOfItsTagIsTheHandlesRead) {
    struct Case {
        const char16_t* tag;
        std::optional<CNValue> written;  // none: the tag keeps the value it starts with
    };
    const Case cases[] = {
        {u"$D3", CNValue(2.5)},     {u"$D4", std::nullopt},    {u"$S3", CNValue(u"Pump")},
        {u"$S4", CNValue(u"")},     {u"$S5", std::nullopt},    {u"$M3", CNValue(true)},
        {u"$M4", std::nullopt},     {u"$#Own", CNValue(-7.0)}, {u"$#Text", CNValue(u"x y")},
        {u"'$D6'", CNValue(1e300)}, {u"$#Empty", CNValue()},   {u"$D7", CNValue(u"12.5")},
    };
    for (const Case& c : cases) {
        const std::string what = Utf8(platform::String(c.tag));
        ParserHolder parser(Make(c.tag, true));
        if (c.written) {
            const std::u16string_view name(c.tag);
            SetTag(name.front() == u'\'' ? name.substr(1, name.size() - 2) : name, *c.written);
        }
        ExpectSameRead(parser.parser, what);
        // A second read: the tag gave its value already.
        ExpectSameRead(parser.parser, what + ", again");
    }
}

TEST_F(SimpleInputDiff, AStoppedOrRestartedParserReadsAsItsHandleDoes) {
    SetTag(u"$D8", CNValue(8.0));
    SetTag(u"$D9", CNValue(9.0));
    ParserHolder parser(Make(u"$D8", true));
    ExpectSameRead(parser.parser, "started");
    parser->Stop(0);
    CNValue value;
    EXPECT_FALSE(parser->EvaluateInto(1, value));
    // Started again after the stop, then over without one: the first handle goes, the read
    // follows the new tag.
    const std::pair<const char16_t*, double> starts[] = {{u"$D9", 9.0}, {u"$D8", 8.0}};
    for (const auto& [tag, number] : starts) {
        const std::string what = "started on " + Utf8(platform::String(tag));
        ASSERT_TRUE(parser->Parse(tag)) << what;
        ASSERT_TRUE(parser->Start(0)) << what;
        ExpectSameRead(parser.parser, what);
        CNValue read;
        ASSERT_TRUE(parser->EvaluateInto(1, read)) << what;
        EXPECT_EQ(read.GetNumber(0), number) << what;
    }
}

}  // namespace
