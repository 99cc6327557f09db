// A summary report server of our own on loopback for the summary report tests: it keeps one
// report master (served as UTF-16 text, saved as the uploaded bytes), makes reports of four
// hourly slots for the fields asked for, keeps what was saved, records every request and pushes
// notifications on the event connection. Not a report server: the numbers are made up.
#pragma once

#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "day_report_peer.h"

namespace reporttest {

using logintest::Concat;

constexpr uint64_t kHour = 36000000000ull;

// The report of a field, by its name: "PF" a power factor (kind 2), "PFFine" one near unity
// (0.99 three times, then 0.98), "Gap" without data in
// slot 1, "Hours" a duration in seconds (kind 5), anything else plain numbers 1, 2, 3, 4.
struct FIELDREPORT {
    double kind = 0;
    double decimals = 1;
    std::vector<CNValue> slots;
};

inline FIELDREPORT MakeFieldReport(const std::u16string& name) {
    FIELDREPORT report;
    for (int s = 0; s < 4; ++s) {
        CNValue slot;
        if (name == u"PF") {
            report.kind = 2;
            report.decimals = 2;
            slot.SetString(s % 2 ? u"0.9" : u"0.8");
        } else if (name == u"PFFine") {
            report.kind = 2;
            report.decimals = 2;
            slot.SetString(s == 3 ? u"0.98" : u"0.99");
        } else if (name == u"Hours") {
            report.kind = 5;
            slot.SetString(platform::String::FromUtf8(std::to_string(3600 * (s + 1))).view());
        } else if (name == u"Gap" && s == 1) {
            slot.SetArraySize(1);  // one element of kind none: no data yet
        } else {
            slot.SetString(platform::String::FromUtf8(std::to_string(s + 1)).view());
        }
        report.slots.push_back(slot);
    }
    return report;
}

class SummaryReportPeer {
public:
    SummaryReportPeer() {
        for (const char16_t* name : {u"LoadReport", u"SaveReport", u"LoadReportMaster", u"SaveReportMaster",
                                     u"PrintReport", u"CreateReport", u"GetFieldMasterInfo"})
            m_peer.On(name, [this](const Request& r) { return Handle(r); });
    }

    uint16_t Port() const { return m_peer.Port(); }
    logintest::LoginPeer& Peer() { return m_peer; }
    std::vector<Request> Requests(const std::u16string& name) { return m_peer.Requests(name); }
    size_t Count(const std::u16string& name) { return m_peer.Count(name); }

    void SetMaster(const std::u16string& text, uint8_t headerCount) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_master = text;
        m_headerCount = headerCount;
    }
    Bytes SavedMaster() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_savedMaster;
    }
    // The named request is refused from now on with the text.
    void Refuse(const std::u16string& name, const std::u16string& text) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_refusals[name] = text;
    }
    // The file a print with a local file gets back.
    void SetPrintFile(const std::u16string& name, const Bytes& content) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_printFile = {name, content};
    }

    // A file the server pushes with its notification, with the local path it names.
    struct PUSHEDFILE {
        std::u16string localPath;
        std::u16string serverName;
        Bytes content;
    };
    // The files pushed for an event-mode print, made from the local file the print asked for.
    void SetEventPrintPushes(std::function<std::vector<PUSHEDFILE>(const std::u16string& localFile)> make) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_eventPushes = std::move(make);
    }

    // From now on the arguments of every request are appended to the file prefix + its name,
    // for a test in another process to read.
    void RecordRequestsTo(const std::string& prefix) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_recordPrefix = prefix;
    }

    // A pushed packet: header with id 0, then the fields.
    static Bytes Notification(const std::u16string& function, const Bytes& fields, uint16_t errorCode = 0) {
        Bytes payload = {0};
        logintest::Put(payload, logintest::U16(errorCode));
        logintest::Put(payload, logintest::U16(static_cast<uint16_t>(function.size() * 2)));
        logintest::Put(payload, Utf16(function));
        logintest::Put(payload, fields);
        return tcptest::Frame('C', payload);
    }
    bool Push(const Bytes& frame) { return m_peer.Peer().Push(frame); }
    bool PushSummary(const std::u16string& name, const CNValue& value) {
        return Push(
            Notification(u"OnSummaryNotification", logintest::Concat({Utf16(name), logintest::ValueBytes(value)})));
    }

private:
    static logintest::Reply Ok(const Request& r, const Bytes& more = {}) { return logintest::RawAccept(r, more); }

    logintest::Reply LoadReport(const Request& r) {
        Args args{r.arguments};
        args.Text();
        const uint32_t lowCount =
            args.bytes.size() >= args.at + 2 ? (args.bytes[args.at] | (args.bytes[args.at + 1] << 8)) : 0;
        args.at += 2;
        std::vector<std::u16string> names;
        for (uint32_t i = 0; i < lowCount; ++i) names.push_back(args.Text());
        const uint64_t start = args.U64();
        CNValue kinds, decimals, axis, headers, values;
        kinds.SetArraySize(static_cast<uint32_t>(names.size()));
        decimals.SetArraySize(static_cast<uint32_t>(names.size()));
        const uint32_t valueSizes[2] = {static_cast<uint32_t>(names.size()), 4};
        const uint32_t headerSizes[2] = {static_cast<uint32_t>(names.size()), 3};
        if (!names.empty()) {
            values.SetDimensions(2, valueSizes);
            headers.SetDimensions(2, headerSizes);
        }
        axis.SetArraySize(4);
        for (uint32_t s = 0; s < 4; ++s) axis.SetTimeAt(start + s * kHour, s);
        for (uint32_t f = 0; f < names.size(); ++f) {
            const FIELDREPORT field = MakeFieldReport(names[f]);
            kinds.SetNumberAt(field.kind, f);
            decimals.SetNumberAt(field.decimals, f);
            for (uint32_t h = 0; h < 3; ++h)
                headers.SetStringAt(names[f] + u"/" + static_cast<char16_t>(u'1' + h), f * 3 + h);
            for (uint32_t s = 0; s < 4; ++s)
                if (!field.slots[s].IsNoneAt(0)) values.SetStringAt(field.slots[s].GetText(0).view(), f * 4 + s);
        }
        Bytes body = Concat({Utf16(u"Plant "), Utf16(u" report"), Utf16(u"%H:%M"), U32(77)});
        for (const CNValue* v : {&kinds, &decimals, &headers, &axis, &values})
            logintest::Put(body, logintest::ValueBytes(*v));
        logintest::Put(body, U32(0));
        return Ok(r, body);
    }

    logintest::Reply Handle(const Request& r) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_recordPrefix.empty()) {
            std::ofstream out(m_recordPrefix + platform::String(r.name).ToUtf8(), std::ios::binary | std::ios::app);
            out.write(reinterpret_cast<const char*>(r.arguments.data()),
                      static_cast<std::streamsize>(r.arguments.size()));
        }
        const auto refusal = m_refusals.find(r.name);
        if (refusal != m_refusals.end()) return logintest::RawRefuse(r, refusal->second);
        if (r.name == u"LoadReport") return LoadReport(r);
        if (r.name == u"LoadReportMaster") {
            Bytes text = Utf16(m_master);
            return Ok(r, Concat({Bytes{m_headerCount}, U32(static_cast<uint32_t>(text.size())), text}));
        }
        if (r.name == u"SaveReportMaster") {
            Args args{r.arguments};
            args.Text();
            const uint32_t size = args.U32();
            if (args.at + size > r.arguments.size()) return logintest::RawRefuse(r, u"Short file.");
            m_savedMaster.assign(r.arguments.begin() + static_cast<std::ptrdiff_t>(args.at),
                                 r.arguments.begin() + static_cast<std::ptrdiff_t>(args.at + size));
            return Ok(r);
        }
        if (r.name == u"GetFieldMasterInfo") {
            Args args{r.arguments};
            return Ok(r, logintest::ValueBytes(CNValue(std::u16string_view(args.Text() + u"|" + args.Text()))));
        }
        if (r.name == u"PrintReport") {
            // A local file asked for (field 9) outside the event modes (field 14) gets the file;
            // in an event mode the files to push for it (field 20) go out first.
            Args args{r.arguments};
            for (int i = 0; i < 6; ++i) args.Text();
            args.U32();
            args.Text();
            const uint32_t hasLocal = args.U32();
            args.Text();
            args.Text();
            args.U32();
            args.U32();
            const uint32_t mode = args.U32();
            if (hasLocal && (mode & 2) == 0 && !m_printFile.first.empty())
                return Ok(r, Concat({Utf16(m_printFile.first), U32(static_cast<uint32_t>(m_printFile.second.size())),
                                     m_printFile.second}));
            if (hasLocal && (mode & 2) != 0 && m_eventPushes) {
                args.U64();
                args.U64();
                args.U32();
                args.U32();
                args.Text();
                for (const PUSHEDFILE& file : m_eventPushes(args.Text()))
                    Push(Notification(u"OnSummaryNotificationWithFile",
                                      Concat({Utf16(u"printreport_done"), Utf16(u"made"), Utf16(file.localPath),
                                              Utf16(file.serverName), U32(static_cast<uint32_t>(file.content.size())),
                                              file.content})));
            }
        }
        return Ok(r);
    }

    std::mutex m_mutex;
    std::u16string m_master;
    uint8_t m_headerCount = 0;
    Bytes m_savedMaster;
    std::pair<std::u16string, Bytes> m_printFile;
    std::map<std::u16string, std::u16string> m_refusals;
    std::function<std::vector<PUSHEDFILE>(const std::u16string&)> m_eventPushes;
    std::string m_recordPrefix;
    logintest::LoginPeer m_peer;  // last: its threads end before the members they use
};

}  // namespace reporttest
