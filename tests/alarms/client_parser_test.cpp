// The alarm expression parser choice and the one-reference parser against a recording host.
// Not here: the placeholder values themselves (server placeholder tests).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alarms/client/alarm_condition_parser.h"
#include "tags/bind_script_parser_impl.h"

namespace {

// A host that hands out handles 1, 2, ... and answers a fixed value (or none) for each read.
class RecordingHost : public CNBindScriptParser::ConnectionPoint {
public:
    bool Resolve(CNBindScriptParser*, const platform::String& name, bool isRead, CNBindScriptParser::Handle& handle,
                 int32_t) override {
        resolved.push_back(name.ToUtf8());
        readFlags.push_back(isRead);
        handle = ++lastHandle;
        return resolveAnswer;
    }
    bool Release(CNBindScriptParser*, CNBindScriptParser::Handle handle, int32_t) override {
        released.push_back(handle);
        return true;
    }
    CNValue* ReadValue(CNBindScriptParser*, CNBindScriptParser::Handle, int32_t) override {
        return hasValue ? new CNValue(u"read") : nullptr;
    }

    std::vector<std::string> resolved;
    std::vector<bool> readFlags;
    std::vector<CNBindScriptParser::Handle> released;
    CNBindScriptParser::Handle lastHandle = 0;
    bool resolveAnswer = true;
    bool hasValue = true;
};

struct ParserDeleter {
    void operator()(CNBindScriptParser* p) const {
        if (p) p->Delete();
    }
};
using ParserPtr = std::unique_ptr<CNBindScriptParser, ParserDeleter>;

TEST(AlarmExpressionParser, ChoosesTheParserByTheText) {
    struct Case {
        std::u16string text;
        enum { None, Simple, Full } expected;
    };
    const Case cases[] = {
        {u"", Case::None},
        {u"TAG1", Case::Simple},
        {u"  Plant.Tank1 ", Case::Simple},
        {u"[ALARMID]", Case::Simple},
        {u"TAG1;", Case::Full},  // a written ";" is more than the reference
        {u"TAG1 + 1", Case::Full},
        {u"\"text\"", Case::Full},
    };
    RecordingHost host;
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.text).ToUtf8());
        ParserPtr parser(alarms::CreateAlarmExpressionParser(&host, c.text));
        if (c.expected == Case::None) {
            EXPECT_EQ(parser, nullptr);
            continue;
        }
        ASSERT_NE(parser, nullptr);
        EXPECT_EQ(parser->GetConnectionPoint(), &host);
        if (c.expected == Case::Simple) {
            EXPECT_NE(dynamic_cast<CNPAlarmContitionSimpleParser*>(parser.get()), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<CNBindScriptParserImpl*>(parser.get()), nullptr);
        }
    }
}

TEST(AlarmSimpleParser, ResolvesTheWholeTextOnceAndReleasesIt) {
    RecordingHost host;
    ParserPtr parser(alarms::CreateAlarmExpressionParser(&host, u"Plant.Tank1"));
    ASSERT_NE(parser, nullptr);
    EXPECT_TRUE(host.resolved.empty());  // parsing resolves nothing

    ASSERT_TRUE(parser->Start(0));
    EXPECT_EQ(host.resolved, std::vector<std::string>{"Plant.Tank1"});
    EXPECT_EQ(host.readFlags, std::vector<bool>{true});

    CNValue* value = parser->Evaluate(0);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetText(0).ToUtf8(), "read");
    value->Release();

    host.hasValue = false;
    EXPECT_EQ(parser->Evaluate(0), nullptr);  // a reference without a value gives none

    EXPECT_TRUE(parser->Stop(0));
    EXPECT_EQ(host.released, std::vector<CNBindScriptParser::Handle>{1});
    // A second Stop, and the delete, release nothing more.
    EXPECT_TRUE(parser->Stop(0));
    parser.reset();
    EXPECT_EQ(host.released.size(), 1u);
}

// What the simple parser leaves to the parser interface: EvaluateInto goes through Evaluate,
// and, being no bind input, it lists no names.
TEST(AlarmSimpleParser, TheInterfacesOwnAnswersAreTheParsersOwn) {
    RecordingHost host;
    ParserPtr parser(alarms::CreateAlarmExpressionParser(&host, u"Plant.Tank1"));
    ASSERT_NE(parser, nullptr);
    ASSERT_TRUE(parser->Start(0));
    CNValue value;
    ASSERT_TRUE(parser->EvaluateInto(0, value));
    EXPECT_EQ(value.GetText(0).ToUtf8(), "read");
    host.hasValue = false;
    CNValue none;
    EXPECT_FALSE(parser->EvaluateInto(0, none));
    EXPECT_TRUE(none.IsEmpty());

    std::vector<platform::String> names;
    parser->GetReferenceNames(names);
    EXPECT_TRUE(names.empty());
}

TEST(AlarmSimpleParser, StopWithoutAResolvedReferenceReleasesNothing) {
    RecordingHost host;
    CNPAlarmContitionSimpleParser* parser = new CNPAlarmContitionSimpleParser;
    parser->SetConnectionPoint(&host);
    EXPECT_TRUE(parser->Parse(u"TAG"));
    EXPECT_TRUE(parser->Stop(0));
    EXPECT_EQ(parser->Evaluate(0), nullptr);

    // A refused resolve is answered as it came.
    host.resolveAnswer = false;
    EXPECT_FALSE(parser->Start(0));

    // Without a host nothing is resolved and nothing breaks.
    parser->Stop(0);
    parser->SetConnectionPoint(nullptr);
    EXPECT_FALSE(parser->Start(0));
    EXPECT_EQ(parser->Evaluate(0), nullptr);
    EXPECT_TRUE(parser->Stop(0));
    parser->Delete();
}

}  // namespace
