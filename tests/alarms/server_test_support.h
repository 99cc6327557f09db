// Test pieces for the in-process alarm server: an alarm bound to real memory tags of a started
// tag server suite, a server that makes such alarms and loads a master text from a real file,
// a recording client sink, and a fixture with a fixed clock.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "alarms/client/alarm_client.h"
#include "alarms/server/alarm_server.h"
#include "core/value.h"
#include "platform/clock.h"
#include "platform/file_time.h"
#include "platform/string.h"
#include "tags/tag.h"
#include "tags/tag_server_suite.h"
#include "util/text_file_ops.h"

namespace alarms_test {

inline std::string Utf8(std::u16string_view text) { return platform::String(text).ToUtf8(); }

// An alarm whose condition names are memory tags of the suite.
class TagAlarm : public CNAlarmServerBase::Alarm, public CNPTagServer::ServerConnectionPoint {
public:
    explicit TagAlarm(CNPTagServerSuite& suite) : m_suite(suite) {}
    using CNAlarmServerBase::Alarm::Release;

    bool Resolve(CNBindScriptParser*, const platform::String& name, bool, CNBindScriptParser::Handle& handle,
                 int32_t) override {
        CNPTag* tag = m_suite.GetTag(name, 1, this);
        handle = reinterpret_cast<CNBindScriptParser::Handle>(tag);
        return tag != nullptr;
    }
    bool Release(CNBindScriptParser*, CNBindScriptParser::Handle handle, int32_t) override {
        if (handle) m_suite.Unsubscribe(reinterpret_cast<CNPTag*>(handle), this);
        return true;
    }
    CNValue* ReadValue(CNBindScriptParser*, CNBindScriptParser::Handle handle, int32_t) override {
        if (handle == 0) return nullptr;
        return m_suite.ReadValue(reinterpret_cast<CNPTag*>(handle), 0, nullptr);
    }

private:
    ~TagAlarm() override { ReleaseConditions(); }
    CNPTagServerSuite& m_suite;
};

class TestServer : public CNAlarmServerBase {
public:
    explicit TestServer(CNPTagServerSuite& suite) : m_suite(suite) {}
    ~TestServer() override { StopAlarms(); }

    Alarm* CreateAlarm() override {
        auto* alarm = new TagAlarm(m_suite);
        alarm->Server = this;
        return alarm;
    }
    void OnStateMonitorChanged(STATEMONITOR* monitor, uint32_t state) override {
        monitorChanges.push_back(Utf8(monitor->Name) + "=" + std::to_string(state));
    }

    // Writes the text to a file (UTF-8) and loads it as the master; the load's result.
    uint32_t LoadText(const std::string& text) {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("alarm_master_" + std::to_string(getpid()) + "_" +
                                                      std::to_string(reinterpret_cast<uintptr_t>(this)) + ".csv");
        {
            std::ofstream out(path, std::ios::binary);
            out << text;
        }
        auto stream = util::TextStream::Open(path.string(), "r, ccs=UTF-8");
        EXPECT_TRUE(stream);
        const uint32_t result = stream ? LoadAlarmMaster(stream.get(), 1) : 0;
        stream.reset();
        std::filesystem::remove(path);
        return result;
    }
    Alarm* Find(const char16_t* id) {
        auto found = Alarms.find(platform::String(id));
        return found == Alarms.end() ? nullptr : found->second;
    }

    std::vector<std::string> monitorChanges;

private:
    CNPTagServerSuite& m_suite;
};

// Logs every notification as "type id R/r A/a [B]" (R recovered, A acknowledged, B brand new).
class RecordingClient : public CNAlarmClient {
public:
    void OnAlarmNotification(CNValue* type, CNValue*, CNValue* alarmId, CNValue* bRecovered, CNValue* bAcked,
                             CNValue* comments, CNValue* bBrandNew) override {
        std::string line = type->GetTextOrEmpty(0).ToUtf8() + " " + alarmId->GetTextOrEmpty(0).ToUtf8() + " " +
                           (bRecovered->GetBool(0) ? "R" : "r") + (bAcked->GetBool(0) ? "A" : "a") +
                           (bBrandNew->GetBool(0) ? " B" : "");
        records.push_back(line);
        commentCounts.push_back(comments->GetElementCount());
    }
    void OnAlarmServerShutdown() override { ++shutdowns; }

    // The records so far, then forgotten.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(records);
        commentCounts.clear();
        return out;
    }

    std::vector<std::string> records;
    std::vector<uint32_t> commentCounts;
    int shutdowns = 0;
};

// A started suite on a fixed clock (UTC zone) and a server over it.
class AlarmServerTest : public ::testing::Test {
protected:
    AlarmServerTest()
        : m_clock(platform::FileTimeFromSystemTime({2024, 3, 0, 5, 7, 8, 9, 45}).value(), 1000,
                  platform::TimeZone::FixedOffset(0)),
          m_override(m_clock) {
        m_suite.Start(0, true, u"", 0, 50, nullptr);
    }
    ~AlarmServerTest() override {
        for (CNPTag* tag : m_tags) m_suite.Unsubscribe(tag, &m_writer);
    }

    // Sets a memory tag to a number.
    void Set(const char16_t* name, double number) {
        CNPTag* tag = m_suite.GetTag(name, 1, &m_writer);
        ASSERT_NE(tag, nullptr);
        m_tags.push_back(tag);
        m_suite.WriteValue(tag, CNValue(number));
    }
    // Sets the tag and runs the alarm's change handler, as a derived server's tag callback does.
    void SetAndEvaluate(const char16_t* name, double number, CNAlarmServerBase::Alarm* alarm) {
        Set(name, number);
        alarm->EvaluateConditions();
    }
    void AdvanceSeconds(uint32_t seconds) { m_clock.Advance(seconds * 1000); }

    platform::FixedClock m_clock;
    platform::ScopedClockOverride m_override;
    CNPTagServerSuite m_suite;
    CNPTagServer::ServerConnectionPoint m_writer;
    std::vector<CNPTag*> m_tags;
};

}  // namespace alarms_test
