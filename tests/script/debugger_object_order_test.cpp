// The debugger's record of script objects whatever order their addresses come in: each keeps
// the first callback it was entered with, and the dialog hears of each new object once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scriptobj_test_support.h"

namespace {

using namespace scriptobj_test;

TEST(DebuggerObjects, AnyOrderOfAddressesKeepsTheFirstCallback) {
    // Indexes into the objects sorted by address: rising, falling, shuffled, with repeats.
    const std::vector<std::vector<size_t>> orders = {
        {0, 1, 2, 3, 4, 5},
        {5, 4, 3, 2, 1, 0},
        {2, 5, 0, 4, 1, 3},
        {0, 0, 3, 1, 3, 5, 2, 4, 5},
    };
    for (const auto& order : orders) {
        std::vector<FakeObject*> objects;
        for (char16_t c = u'a'; c < u'g'; ++c) objects.push_back(MakeObject(std::u16string(1, c), u""));
        std::sort(objects.begin(), objects.end());
        std::vector<std::unique_ptr<CSCObject>> scripts;
        for (size_t i = 0; i < order.size(); ++i) {
            scripts.push_back(std::make_unique<CSCObject>(nullptr));
            scripts.back()->Clear();
        }
        CQMDebugger debugger;
        FakeDialog dialog;
        debugger.SetDebugger(&dialog);
        std::vector<std::string> expected;
        std::vector<IQMDebuggerCallback*> first(objects.size(), nullptr);
        for (size_t i = 0; i < order.size(); ++i) {
            IQMDebuggerCallback* callback = scripts[i]->GetDebuggerCallback();
            debugger.AddObject(objects[order[i]], callback);
            if (!first[order[i]]) {
                first[order[i]] = callback;
                expected.push_back("added:" + objects[order[i]]->GetName().ToUtf8());
            }
        }
        EXPECT_EQ(expected, dialog.m_events);
        EXPECT_EQ(objects.size(), debugger.GetObjects().size());
        for (size_t k = 0; k < objects.size(); ++k) EXPECT_EQ(first[k], debugger.FindCallback(objects[k]));
        EXPECT_TRUE(std::is_sorted(debugger.GetObjects().begin(), debugger.GetObjects().end()));
        for (FakeObject* object : objects) object->Release();
    }
}

}  // namespace
