// "HistoricalData" against our server on loopback: the groups and fields its reads carry, the
// reads and listings into script variables, "Not selected group." and the client's errors, the
// pushed data fired as events only in the heartbeat, the shutdown that drops queued data, the
// copy of groups, the properties, and a logout suspending the client.
#include <gtest/gtest.h>

#include "core/class_registry.h"
#include "core/object_class_registrations.h"
#include "data/historical_data_object.h"
#include "data/startup_steps.h"
#include "data_test_support.h"
#include "history_peer.h"
#include "objects/view_connection_point.h"

namespace {

using datatest::Call;
using dbpeer::Items;
using dbpeer::Text;
using dbpeer::U32;
using historypeer::Numbers;
using logintest::Accept;
using logintest::Request;

using RecordingHistoricalData = datatest::Recording<CNPHistoricalData>;

class LoginView final : public CNPViewConnectionPoint {
public:
    int32_t GetLoginState() override { return loginState; }
    int32_t loginState = 1;
};

class HistoricalData : public ::testing::Test {
protected:
    void SetUp() override { dbpeer::AimAt(object->GetServerSettings(), peer.Port()); }
    bool Ok(std::u16string_view name, Call call = Call()) {
        return call.On(*object, name) && call.result.GetBool(0) != 0;
    }
    std::string LastError() {
        Call call;
        call.On(*object, u"GetLastError");
        return call.result.GetText(0).ToUtf8();
    }
    std::vector<std::u16string> FieldNames() {
        std::vector<std::u16string> names;
        platform::String name;
        for (int32_t i = 0; object->GetField(i, &name, nullptr, nullptr); ++i) names.push_back(name.str());
        return names;
    }

    logintest::LoginPeer peer;
    datatest::ObjectPtr<RecordingHistoricalData> object = datatest::Make<RecordingHistoricalData>();
};

TEST_F(HistoricalData, IsBoundByItsClassNameWithTheTablesOfItsClass) {
    ASSERT_TRUE(data::BindDataObjectClasses());
    ASSERT_TRUE(core::RegisterObjectClasses());
    CNObject* made = CPanelControls::CreateObjectByClassId(platform::String(u"HistoricalData"));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<CNPHistoricalData*>(made), nullptr);
    made->Release();
    core::UnregisterObjectClasses();

    ASSERT_EQ(object->GetPropertyTableSize(), 42);
    EXPECT_EQ(std::u16string(object->GetPropertyTable()[11].name), u"Text");
    EXPECT_EQ(std::u16string(object->GetPropertyTable()[12].name), u"HDSRequestType");
    ASSERT_EQ(object->GetEventCount(), 23);
    EXPECT_EQ(std::u16string(object->GetEventTable()[20].name), u"OnRecvData");
    EXPECT_EQ(std::u16string(object->GetEventTable()[21].parameters),
              u"requestId,count,dateTime,data,bResult,errorString");
    EXPECT_EQ(std::u16string(object->GetEventTable()[22].name), u"OnServerShutdown");
    EXPECT_FALSE(object->IsVisual());
}

TEST_F(HistoricalData, PropertiesAndTheirClassDefaults) {
    struct Case {
        const char16_t* name;
        CNValue set;
        const char* current;
        const char* fallback;
    };
    const Case cases[] = {
        {u"HDSRequestType", CNValue(u"multirawdata"), "MULTIRAWDATA", "RAWDATA"},
        {u"HDSRequestType", CNValue(u"nonsense"), "RAWDATA", "RAWDATA"},
        {u"HDSResampleInterval", CNValue(59.9), "59", "3600"},
        {u"HDSResampleInterval", CNValue(1e12), "0", "3600"},
        {u"Text", CNValue(u"Archive"), "Archive", "HistoricalData"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.name).ToUtf8());
        ASSERT_TRUE(object->SetPropertyByName(c.name, c.set));
        CNValue current, fallback;
        ASSERT_TRUE(object->GetPropertyByName(CNPObject::kPropertyCurrent, c.name, current));
        ASSERT_TRUE(object->GetPropertyByName(CNPObject::kPropertyDefault, c.name, fallback));
        EXPECT_EQ(current.GetText(0).ToUtf8(), c.current);
        EXPECT_EQ(fallback.GetText(0).ToUtf8(), c.fallback);
    }
    EXPECT_TRUE(object->SetPropertyByName(u"PSTimeOut", CNValue(9.0)));
    EXPECT_FALSE(object->SetPropertyByName(u"NoSuchProperty", CNValue(1.0)));
}

TEST_F(HistoricalData, FieldsGoToTheSelectedGroupAndAnswerNotSelectedWithoutOne) {
    CNValue names;
    names.SetArraySize(3);
    for (uint32_t i = 0; i < 3; ++i) names.SetStringAt(std::u16string(1, char16_t(u'a' + i)), i);
    ASSERT_TRUE(Ok(u"AddField", std::move(Call().Value(names).Text(u"shared"))));
    EXPECT_EQ(FieldNames(), (std::vector<std::u16string>{u"a", u"b", u"c"}));
    platform::String text2;
    ASSERT_TRUE(object->GetField(2, nullptr, &text2, nullptr));
    EXPECT_EQ(text2.str(), u"shared");

    EXPECT_TRUE(Ok(u"DelField", std::move(Call().Number(0))));
    EXPECT_FALSE(Ok(u"DelField", std::move(Call().Text(u"zz"))));
    EXPECT_EQ(LastError(), "The field name does not exist.");
    EXPECT_TRUE(Ok(u"DelField", std::move(Call().Text(u"c"))));
    EXPECT_EQ(FieldNames(), (std::vector<std::u16string>{u"b"}));
    EXPECT_FALSE(Call().Number(0).Number(1).On(*object, u"DelField"));  // two arguments: not handled
    EXPECT_TRUE(object->InsertField(0, platform::String(u"first"), {}, {}));
    EXPECT_TRUE(object->InsertField(9, platform::String(u"last"), {}, {}));
    EXPECT_EQ(FieldNames(), (std::vector<std::u16string>{u"first", u"b", u"last"}));

    // Without a selected group every add fails and the reads say so without asking the server.
    object->AddGroup();
    ASSERT_TRUE(object->DeleteGroup(0));
    EXPECT_EQ(object->GetGroupCount(), 1u);
    EXPECT_FALSE(Ok(u"AddField", std::move(Call().Value(names))));
    EXPECT_EQ(LastError(), "Not selected group.");
    const auto readWith = [](Call& call, int variables) -> Call& {
        call.Text(u"2026/01/01").Bool(true).Text(u"2026/01/02").Bool(true).Number(10);
        for (int i = 0; i < variables; ++i) call.Value(CNValue());
        return call;
    };
    Call seven, read;
    EXPECT_FALSE(readWith(seven, 2).On(*object, u"ReadHistoricalData"));  // seven arguments: not handled
    ASSERT_TRUE(readWith(read, 3).On(*object, u"ReadHistoricalData"));
    EXPECT_FALSE(read.result.GetBool(0));
    EXPECT_EQ(LastError(), "Not selected group.");
    EXPECT_EQ(peer.Count(u"ReadHistoricalData"), 0u);
    object->SelectGroup(0);
    EXPECT_TRUE(Ok(u"AddField", std::move(Call().Text(u"x"))));
}

TEST_F(HistoricalData, ReadHistoricalDataSendsLocalTimesAndFillsTheVariables) {
    historypeer::ScopedBerlinZone zone;
    peer.On(u"ReadHistoricalData", [](const Request& r) {
        return Accept(r, {logintest::ValueBytes(Numbers({2})), logintest::ValueBytes(Numbers({10, 20})),
                          logintest::ValueBytes(Numbers({1.5, 2.5}))});
    });
    ASSERT_TRUE(Ok(u"AddField", std::move(Call().Text(u"tank.level").Text(u"avg"))));
    object->SetPropertyByName(u"HDSRequestType", CNValue(u"MULTIRAWDATA"));
    EXPECT_FALSE(Ok(u"ReadHistoricalData", std::move(Call()
                                                         .Text(u"2026/03/29 01:00")
                                                         .Bool(true)
                                                         .Text(u"2026/03/29 04:00")
                                                         .Bool(false)
                                                         .Number(400)
                                                         .Value(CNValue())
                                                         .Value(CNValue())
                                                         .Value(CNValue()))));
    EXPECT_EQ(LastError(), "Not connected.");

    ASSERT_TRUE(Ok(u"Connect")) << LastError();
    Call read;
    CNValue *count, *times, *data;
    // The start as a UTC time value, the end as a local text: both travel as local texts.
    read.Value(CNValue(platform::FileTime{historypeer::Utc(2026, 3, 29, 0, 30)}))
        .Bool(true)
        .Text(u"2026/03/29 04:00:00.250")
        .Bool(false)
        .Number(400)
        .Out(count)
        .Out(times)
        .Out(data);
    ASSERT_TRUE(read.On(*object, u"ReadHistoricalData"));
    ASSERT_TRUE(read.result.GetBool(0)) << LastError();
    EXPECT_EQ(count->GetNumber(0), 2);
    EXPECT_EQ(times->GetNumber(1), 20);
    EXPECT_EQ(data->GetNumber(1), 2.5);
    const auto items = Items(peer.Requests(u"ReadHistoricalData")[0]);
    ASSERT_EQ(items.size(), 1u + 3u + 7u);
    EXPECT_EQ(Text(items[4]), u"2026/03/29 01:30:00");
    EXPECT_EQ(Text(items[6]), u"2026/03/29 04:00:00.250");
    EXPECT_EQ(U32(items[5]), 1u);
    EXPECT_EQ(U32(items[7]), 0u);
    EXPECT_EQ(U32(items[9]), 1u);      // MULTIRAWDATA
    EXPECT_EQ(U32(items[10]), 3600u);  // the default resample interval
}

TEST_F(HistoricalData, ListingsFillArraysAndFailuresCopyTheClientsError) {
    peer.On(u"GetHistoricalDataFieldName", [](const Request& r) {
        return Accept(
            r, {logintest::Utf16(u"f1"), logintest::Utf16(u"c1"), logintest::Utf16(u"f2"), logintest::Utf16(u"c2")});
    });
    peer.On(u"ChangeDataSource", [](const Request& r) { return Accept(r, {logintest::U32(5)}); });
    peer.On(u"GetHistoricalDataServer", [](const Request& r) { return logintest::Answer(r, {logintest::U32(0)}); });
    ASSERT_TRUE(Ok(u"Connect")) << LastError();

    Call fields;
    CNValue *names, *comments;
    ASSERT_TRUE(
        fields.Text(u"field_data").Text(u"act,log,").Out(names).Out(comments).On(*object, u"GetHistoricalDataField"));
    ASSERT_TRUE(fields.result.GetBool(0)) << LastError();
    ASSERT_EQ(names->GetElementCount(), 2u);
    EXPECT_EQ(names->GetText(1).ToUtf8(), "f2");
    EXPECT_EQ(comments->GetText(0).ToUtf8(), "c1");

    Call change;
    CNValue* answer;
    ASSERT_TRUE(change.Text(u"a").Bool(true).Text(u"b").Out(answer).On(*object, u"ChangeDataSource"));
    EXPECT_TRUE(answer->IsBoolAt(0) && answer->GetBool(0));

    CNValue* servers;
    Call refused;
    ASSERT_TRUE(refused.Text(u"a").Bool(false).Out(servers).On(*object, u"GetHistoricalDataServer"));
    EXPECT_FALSE(refused.result.GetBool(0));
    EXPECT_EQ(LastError(), "Error from server.");
    EXPECT_TRUE(Ok(u"SetLastError", std::move(Call().Text(u"mine"))));
    EXPECT_EQ(LastError(), "mine");
    EXPECT_TRUE(Ok(u"DisConnect"));
    EXPECT_TRUE(Ok(u"DisConnect"));
}

TEST_F(HistoricalData, PushedDataFiresInTheHeartbeatInArrivalOrder) {
    ASSERT_TRUE(Ok(u"AddField", std::move(Call().Text(u"tank.level"))));
    ASSERT_TRUE(Ok(u"Connect")) << LastError();
    ASSERT_TRUE(peer.Peer().WaitEventConnections(1));
    ASSERT_TRUE(
        Ok(u"RequestHistoricalData",
           std::move(Call().Text(u"2026/01/01").Bool(true).Text(u"2026/01/02").Bool(true).Number(100).Number(7))))
        << LastError();
    EXPECT_EQ(U32(Items(peer.Requests(u"RequestHistoricalData")[0])[0]), 7u);

    ASSERT_TRUE(peer.Peer().Push(historypeer::Pushed(7, 0, 1, {Numbers({1}), Numbers({5}), Numbers({6})})));
    ASSERT_TRUE(peer.Peer().Push(historypeer::Pushed(7, 1, 1, {Numbers({1}), Numbers({8}), Numbers({9})})));
    ASSERT_TRUE(peer.Peer().Push(historypeer::Pushed(8, 0, 0)));
    // Nothing fires outside the heartbeat.
    ASSERT_TRUE(logintest::Eventually([&] {
        CNValue *accepted, *received;
        Call counts;
        counts.Out(accepted).Out(received).On(*object, u"GetRequestCount");
        return accepted->GetNumber(0) == 1 && received->GetNumber(0) == 2;
    }));
    ASSERT_TRUE(logintest::Eventually([&] {
        object->OnHeartBeat();
        return object->events.size() >= 3;
    }));
    EXPECT_EQ(object->events, (std::vector<std::string>{"OnRecvData 7 1 5 6 T ", "OnRecvMultiData 7 1 8 9 T ",
                                                        "OnRecvData 8    F Error from server."}));
}

TEST_F(HistoricalData, AShutdownInTheSameHeartbeatDropsTheQueuedData) {
    CNValue* values[3] = {new CNValue(1.0), new CNValue(2.0), new CNValue(3.0)};
    object->OnReceiveData(1, 0, values[0], values[1], values[2], 1, platform::String());
    object->OnServerShutdown();
    for (CNValue* v : values) v->Release();
    object->OnHeartBeat();
    object->OnHeartBeat();
    EXPECT_EQ(object->events, (std::vector<std::string>{"OnServerShutdown"}));
}

TEST_F(HistoricalData, ACopyTakesTheOtherGroupsAndSelectsNone) {
    auto other = datatest::Make<CNPHistoricalData>();
    other->AddField(platform::String(u"one"), platform::String(u"t2"), {});
    other->AddGroup();
    ASSERT_TRUE(object->CopyFrom(other.get()));
    EXPECT_EQ(object->GetGroupCount(), 2u);
    EXPECT_EQ(object->GetSelectedGroup(), nullptr);
    EXPECT_FALSE(Ok(u"DelField", std::move(Call().Number(0))));
    EXPECT_EQ(LastError(), "Not selected group.");
    object->SelectGroup(0);
    EXPECT_EQ(FieldNames(), (std::vector<std::u16string>{u"one"}));
}

TEST_F(HistoricalData, ALogoutSuspendsTheClientAndTheNextRequestReconnects) {
    peer.On(u"ChangeDataSource", [](const Request& r) { return Accept(r, {logintest::U32(1)}); });
    LoginView view;
    object->AttachToView(nullptr, &view, false);
    ASSERT_TRUE(Ok(u"Connect")) << LastError();
    view.loginState = 0;
    object->OnLoginChanged(0, 0);
    ASSERT_TRUE(peer.Peer().WaitClosedConnections(2));
    view.loginState = 1;
    object->OnLoginChanged(1, 5);
    EXPECT_TRUE(Ok(u"ChangeDataSource", std::move(Call().Text(u"a").Bool(true).Text(u"b")))) << LastError();
    // Without a project root the object's servers count as the root's.
    EXPECT_EQ(peer.Count(u"Connect"), 2u);
    object->AttachToView(nullptr, nullptr, false);
}

}  // namespace
