// The in-process alarm objects: the server object over real memory tags and a real master file,
// its settings as properties, Start and Stop, and the direct client object connected to it with
// its events and refusals. Not here: the alarm model itself (server_*_test.cpp).
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../objects/objects_test_support.h"
#include "alarms/objects/internal_alarm_client.h"
#include "alarms/objects/internal_alarm_server_object.h"
#include "objects/bind_tag_server.h"
#include "tags/tag_server_suite.h"

namespace {

class TagView final : public objects_test::FakeView {
public:
    TagView() { suite.Start(0, true, u"", 0, 50, nullptr); }
    objects::TagServerInterface* GetTagServer() override { return &suite; }
    CNPTagServerSuite suite;
};

class InternalAlarmTest : public ::testing::Test {
protected:
    InternalAlarmTest() {
        view.engine = &engine;
        master = std::filesystem::temp_directory_path() / ("objects_master_" + std::to_string(getpid()) + "_" +
                                                           std::to_string(reinterpret_cast<uintptr_t>(this)) + ".csv");
        std::ofstream(master) << "master\n"
                                 "[AlarmID],[Recover],[Ack],[OnTimer],[OffTimer],[OnCondition],[OffCondition]\n"
                                 "A1,yes,yes,0,0,$D1,\n";
        server = Make(new CNPInternalAlarmServer, u"Server");
        server->SetProperty(u"AlarmMaster", CNValue(platform::String::FromUtf8(master.string()).view()));
        client = Make(new CNPInternalAlarmClient, u"Client");
        writer = view.suite.GetTag(u"$D1", 1, &writerPoint);
    }
    ~InternalAlarmTest() override {
        client->Release();
        server->Release();
        view.suite.Unsubscribe(writer, &writerPoint);
        std::filesystem::remove(master);
    }
    template <typename T>
    T* Make(T* object, std::u16string_view name) {
        object->SetName(name);
        object->AttachToView(nullptr, &view, false);
        object->Initialize(false);
        return object;
    }
    bool Call(CNPObject* object, std::u16string_view method, std::vector<CNValue*> args, bool* answer = nullptr,
              CNValue* result = nullptr) {
        CNValue::ArgumentList list;
        for (CNValue* arg : args) list.push_front(arg);
        CNValue own;
        CNValue& out = result ? *result : own;
        out.SetBool(1);
        const bool handled = object->CallMethod(method, list, out);
        if (answer) *answer = out.GetBool(0) != 0;
        return handled;
    }
    bool CallOk(CNPObject* object, std::u16string_view method, std::vector<CNValue*> args = {}) {
        bool answer = false;
        EXPECT_TRUE(Call(object, method, std::move(args), &answer));
        return answer;
    }
    bool ConnectTo(CNPObject* target) {
        CNValue value;
        value.SetObject(target);
        return CallOk(client, u"Connect", {&value});
    }
    void SetTag(double number) {
        view.suite.WriteValue(writer, CNValue(number));
        view.suite.DispatchChanges();
    }

    objects_test::FakeEngine engine;
    TagView view;
    std::filesystem::path master;
    CNPTagServer::ServerConnectionPoint writerPoint;
    CNPTag* writer = nullptr;
    CNPInternalAlarmServer* server = nullptr;
    CNPInternalAlarmClient* client = nullptr;
};

TEST_F(InternalAlarmTest, ServerSettingsAreItsEnumProperties) {
    struct Case {
        const char16_t* name;
        const char16_t* word;
        uint32_t CNAlarmServerBase::SETTINGS::*field;
        uint32_t stored;
        const char* readBack;
    };
    const Case cases[] = {
        {u"MasterAck", u"YES", &CNAlarmServerBase::SETTINGS::AckColumn, 1, "YES"},
        {u"MasterAck", u"no", &CNAlarmServerBase::SETTINGS::AckColumn, 2, "NO"},
        {u"MasterRecover", u"maybe", &CNAlarmServerBase::SETTINGS::RecoverColumn, 0, "MASTER"},
        {u"MasterOnTimer", u"NONE", &CNAlarmServerBase::SETTINGS::NoOnTimerColumn, 1, "NONE"},
        {u"MasterOffTimer", u"NONE", &CNAlarmServerBase::SETTINGS::NoOffTimerColumn, 1, "NONE"},
        {u"MasterOffCondition", u"NONE", &CNAlarmServerBase::SETTINGS::NoOffConditionColumn, 1, "NONE"},
        {u"MasterAlarmID", u"AUTO", &CNAlarmServerBase::SETTINGS::NumberedIds, 1, "AUTO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.name).ToUtf8() + "=" + platform::String(c.word).ToUtf8());
        ASSERT_TRUE(server->SetProperty(c.name, CNValue(c.word)));
        EXPECT_EQ(server->Settings.*c.field, c.stored);
        CNValue value;
        ASSERT_TRUE(server->GetPropertyByName(0, c.name, value));
        EXPECT_EQ(value.GetText(0).ToUtf8(), c.readBack);
        EXPECT_FALSE(server->GetPropertyByName(1, c.name, value));  // no defaults for these
    }
    ASSERT_TRUE(server->SetProperty(u"MaxRecord", CNValue(-4.0)));
    EXPECT_EQ(server->Settings.HistorySize, 0u);
    EXPECT_EQ(server->GetPropertyTableSize(), 48);
    EXPECT_EQ(platform::String(server->GetPropertyTable()[11].name).ToUtf8(), "AlarmMaster");
    EXPECT_EQ(server->GetEventCount(), 20);
    EXPECT_EQ(client->GetPropertyTableSize(), 41);
    EXPECT_EQ(client->GetEventCount(), 22);
}

TEST_F(InternalAlarmTest, TagChangesReachAConnectedClientAsEvents) {
    ASSERT_TRUE(Call(server, u"Start", {}));
    ASSERT_EQ(server->Alarms.size(), 1u);
    ASSERT_TRUE(ConnectTo(server));
    CNValue filter(u""), zero(0.0);
    ASSERT_TRUE(CallOk(client, u"SubscribeSummary", {&filter}));
    EXPECT_FALSE(CallOk(client, u"SubscribeRealtime", {&filter, &zero}));  // already subscribed
    engine.TakeCalls();

    SetTag(1);
    std::vector<std::string> calls = engine.TakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("Client.OnAlarmNotification(new,", 0), 0u) << calls[0];
    CNValue expression(u"[AlarmID]"), target;
    ASSERT_TRUE(CallOk(client, u"GetAlarmScriptResult", {&expression, &target}));
    EXPECT_EQ(target.GetText(0).ToUtf8(), "A1");

    CNValue id(u"A1");
    ASSERT_TRUE(CallOk(client, u"Ack", {&id}));
    EXPECT_EQ(server->Alarms.begin()->second->Acked, 1u);
}

TEST_F(InternalAlarmTest, ConnectTakesOneServerObjectUntilStopOrDisConnect) {
    auto* other = Make(new CNPInternalAlarmServer, u"Other");
    CNValue text(u"DirectAlarmServer");
    EXPECT_FALSE(CallOk(client, u"Connect", {&text}));  // not an object
    CNValue none;
    EXPECT_FALSE(Call(client, u"Connect", {}));  // not handled
    EXPECT_FALSE(ConnectTo(client));             // another class
    ASSERT_TRUE(ConnectTo(server));
    EXPECT_FALSE(ConnectTo(other));  // a server is set
    EXPECT_EQ(client->GetServer(), static_cast<CNAlarmServer*>(server));

    // Requests without a subscription answer false; CancelSubscribe answers true.
    EXPECT_FALSE(CallOk(client, u"AckAll"));
    EXPECT_TRUE(CallOk(client, u"CancelSubscribe"));

    ASSERT_TRUE(Call(server, u"Start", {}));
    CNValue filter(u"");
    ASSERT_TRUE(CallOk(client, u"SubscribeSummary", {&filter}));
    ASSERT_TRUE(Call(server, u"Stop", {}));  // the client hears the shutdown
    EXPECT_EQ(client->GetServer(), nullptr);
    EXPECT_FALSE(client->IsSubscribed());
    ASSERT_TRUE(ConnectTo(other));
    ASSERT_TRUE(CallOk(client, u"DisConnect"));
    ASSERT_TRUE(ConnectTo(server));
    CNValue error;
    ASSERT_TRUE(Call(client, u"GetLastError", {}, nullptr, &error));
    EXPECT_EQ(error.GetText(0).ToUtf8(), "");
    other->Release();
}

TEST_F(InternalAlarmTest, AMissingMasterStillStartsTheServer) {
    server->SetProperty(u"AlarmMaster", CNValue(u"/no/such/master.csv"));
    ASSERT_TRUE(Call(server, u"Start", {}));
    EXPECT_NE(server->Started, 0u);
    EXPECT_TRUE(server->Alarms.empty());
    CNValue message(u"why");
    ASSERT_TRUE(Call(server, u"SetLastError", {&message}));
    CNValue error;
    ASSERT_TRUE(Call(server, u"GetLastError", {}, nullptr, &error));
    EXPECT_EQ(error.GetText(0).ToUtf8(), "why");
}

}  // namespace
