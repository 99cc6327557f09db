// A tag of its own value ("$#...") is handed to its subscribers as it is stored, not copied; a
// value-area slot goes the general way, through a copy. The same writes, reads and callbacks on
// both give the same deliveries, whatever the callbacks write, read or release meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tags/tag.h"
#include "tags/tag_server_suite.h"
#include "tags/tags_test_support.h"

namespace {

using tags_test::Recorder;

// What a case does with one tag of the suite; `act` runs in the first subscriber's first callback.
struct Scene {
    CNPTagServerSuite& suite;
    CNPTag* tag;
    Recorder& first;
    Recorder& second;
};
using Action = std::function<void(Scene&)>;

struct Case {
    const char* what;
    std::vector<CNValue> writes;  // before the first dispatch
    Action act;
    int dispatches;
};

void Write(Scene& scene, const CNValue& value) { scene.suite.WriteValue(scene.tag, value); }

std::string Read(Scene& scene) {
    CNValue* value = scene.suite.ReadValue(scene.tag, 0, nullptr);
    std::string text = value->GetTextOrEmpty(0).ToUtf8() + "/q" + std::to_string(value->GetQuality());
    value->Release();
    return text;
}

// Every delivery and read of the case, without the tag's name.
std::vector<std::string> Replay(const Case& c, std::u16string_view name) {
    CNPTagServerSuite suite;
    suite.Start(0, true, u"", 0, 50, nullptr);
    suite.GetMemoryServer().AddArea(u"V", CNPTagServerMemory::Storage::Values, CNPTagServerMemory::Function::Storage,
                                    4);
    Recorder first, second;
    std::vector<std::string> log;
    CNPTag* tag = suite.GetTag(name, 1, &first);
    suite.GetTag(name, 1, &second);
    Scene scene{suite, tag, first, second};
    bool acted = false;
    first.onDelivery = [&] {
        if (acted || !c.act) return;
        acted = true;
        c.act(scene);
        log.push_back("read in the callback " + Read(scene));
    };
    for (const CNValue& value : c.writes) suite.WriteValue(tag, value);
    for (int i = 0; i < c.dispatches; ++i) {
        suite.DispatchChanges();
        for (Recorder* who : {&first, &second}) {
            for (const Recorder::Delivery& d : who->deliveries) {
                log.push_back(std::string(who == &first ? "first " : "second ") + d.text + "/q" +
                              std::to_string(d.quality) + "/n" + std::to_string(d.elements) +
                              (d.changed ? " changed" : ""));
            }
            who->deliveries.clear();
        }
        log.push_back("dispatched");
    }
    if (suite.GetMemoryServer().FindTag(name) == tag) {
        log.push_back("after " + Read(scene));
        // Every subscription a case made, dropped.
        for (int i = 0; i < 3; ++i) {
            suite.Unsubscribe(tag, &first);
            suite.Unsubscribe(tag, &second);
        }
    } else {
        log.push_back("released");
    }
    return log;
}

CNValue Bad(double number) {
    CNValue value(number);
    value.SetQuality(CNValue::kQualityBad);
    return value;
}

TEST(OwnValueLend, ACallbackSeesTheSameAsThroughACopy) {
    const Case cases[] = {
        {"written, then delivered", {CNValue(1.0)}, nullptr, 2},
        {"a bad quality is delivered good, as a read gives it", {Bad(2.0)}, nullptr, 1},
        {"an empty value after a number", {CNValue(1.0), CNValue()}, nullptr, 1},
        {"never written: delivered empty", {}, nullptr, 1},
        {"a callback writes: the second still gets this delivery's value, the next dispatch the new",
         {CNValue(1.0)},
         [](Scene& s) { Write(s, CNValue(7.0)); },
         3},
        {"a callback writes the same value: nothing more to deliver",
         {CNValue(1.0)},
         [](Scene& s) { Write(s, CNValue(1.0)); },
         2},
        {"a callback writes twice: the last one stays",
         {CNValue(1.0)},
         [](Scene& s) {
             Write(s, CNValue(7.0));
             Write(s, CNValue(1.0));
             Write(s, CNValue(u"text"));
         },
         2},
        {"a callback writes back what was stored, after another value",
         {CNValue(1.0)},
         [](Scene& s) {
             Write(s, CNValue(7.0));
             Write(s, CNValue(1.0));
         },
         2},
        {"a callback waits again for the value",
         {CNValue(1.0)},
         [](Scene& s) { s.suite.GetTag(s.tag->GetName().view(), 1, &s.second); },
         2},
        {"a callback writes and then dispatches again",
         {CNValue(1.0)},
         [](Scene& s) {
             Write(s, CNValue(7.0));
             s.suite.DispatchChanges();
         },
         2},
        {"a callback writes, then every subscriber leaves and the tag is released",
         {CNValue(1.0)},
         [](Scene& s) {
             Write(s, CNValue(7.0));
             s.suite.Unsubscribe(s.tag, &s.first);
             s.suite.Unsubscribe(s.tag, &s.second);
             s.suite.DispatchChanges();
         },
         1},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> copied = Replay(c, u"$V1");
        const std::vector<std::string> lent = Replay(c, u"$#X");
        EXPECT_EQ(lent, copied) << c.what;
        EXPECT_FALSE(copied.empty()) << c.what;
    }
}

}  // namespace
