// A daily report server of our own on loopback, for the day report tests and the system test:
// it speaks the panel-server handshake, keeps uploaded files and saved values in memory, makes
// day (24 hours), month (its days, leap years counted) and year (12 months) reports of three
// fields, and records every request. Reports before 2000 and the report text "bad" are refused.
// Not a real report server: the numbers are made from the field and row.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/value.h"
#include "net/login_test_support.h"
#include "platform/file_time.h"

namespace reporttest {

using logintest::Bytes;
using logintest::Put;
using logintest::Request;
using logintest::U32;
using logintest::Utf16;

// The three fields of every report and their per-field settings.
inline const std::vector<std::u16string> kFieldNames = {u"Energy", u"Flow", u"Quality"};

inline Bytes U64(uint64_t v) {
    Bytes out = U32(static_cast<uint32_t>(v));
    Put(out, U32(static_cast<uint32_t>(v >> 32)));
    return out;
}

// A two-dimensional value: fields x rows of texts.
inline CNValue Table(const std::vector<std::vector<std::u16string>>& fields) {
    CNValue value;
    const uint32_t sizes[2] = {static_cast<uint32_t>(fields.size()),
                               fields.empty() ? 0u : static_cast<uint32_t>(fields[0].size())};
    value.SetDimensions(2, sizes);
    for (uint32_t f = 0; f < sizes[0]; ++f)
        for (uint32_t r = 0; r < sizes[1]; ++r) value.SetStringAt(fields[f][r], f * sizes[1] + r);
    return value;
}

inline CNValue List(const std::vector<std::u16string>& texts) {
    CNValue value;
    value.SetArraySize(static_cast<uint32_t>(texts.size()));
    for (uint32_t i = 0; i < texts.size(); ++i) value.SetStringAt(texts[i], i);
    return value;
}

inline CNValue Numbers(const std::vector<double>& numbers) {
    CNValue value;
    value.SetArraySize(static_cast<uint32_t>(numbers.size()));
    for (uint32_t i = 0; i < numbers.size(); ++i) value.SetNumberAt(numbers[i], i);
    return value;
}

inline int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

inline std::u16string Two(int n) {
    return std::u16string{static_cast<char16_t>(u'0' + n / 10 % 10), static_cast<char16_t>(u'0' + n % 10)};
}

inline std::u16string NumberText(double v) { return platform::String::FromUtf8(std::to_string(v)).str(); }

// What the report of a type and a (UTC) date holds, as the peer builds it.
struct REPORT {
    std::u16string type;
    int rows = 0;
    std::vector<std::u16string> rowTitles;
    std::vector<std::vector<double>> values;  // field x row
    std::vector<double> kinds;
};

// Day: hours "00:00".."23:00", kinds total, day, night, average, max, min. Month: its days,
// kinds total, average, max, min, plus a day total. Year: 12 months, total and average.
inline REPORT MakeReport(const std::u16string& type, const platform::SystemTime& date) {
    REPORT report;
    report.type = type;
    if (type == u"day") {
        report.rows = 24;
        for (int h = 0; h < 24; ++h) report.rowTitles.push_back(Two(h) + u":00");
        report.kinds = {0, 1, 2, 3, 4, 5};
    } else if (type == u"month") {
        report.rows = DaysInMonth(date.year, date.month);
        for (int d = 1; d <= report.rows; ++d) report.rowTitles.push_back(Two(d));
        report.kinds = {0, 3, 4, 5, 1};
    } else {
        report.rows = 12;
        for (int m = 1; m <= 12; ++m) report.rowTitles.push_back(Two(m));
        report.kinds = {0, 3};
    }
    for (size_t f = 0; f < kFieldNames.size(); ++f) {
        std::vector<double> column;
        for (int r = 0; r < report.rows; ++r) column.push_back(f == 2 ? 0.5 + 0.01 * r : (f + 1) * (r + 1) + 0.25);
        report.values.push_back(column);
    }
    return report;
}

// Arguments as the simple writer sends them: texts to their NUL, fixed-size numbers.
struct Args {
    const Bytes& bytes;
    size_t at = 0;
    std::u16string Text() {
        std::u16string out;
        while (at + 1 < bytes.size()) {
            const char16_t c = static_cast<char16_t>(bytes[at] | (bytes[at + 1] << 8));
            at += 2;
            if (c == 0) break;
            out.push_back(c);
        }
        return out;
    }
    uint32_t U32() {
        if (at + 4 > bytes.size()) return 0;
        const uint32_t v = tcptest::ReadU32(bytes.data() + at);
        at += 4;
        return v;
    }
    uint64_t U64() {
        const uint64_t low = U32();
        return low | (uint64_t{U32()} << 32);
    }
};

class DayReportPeer {
public:
    DayReportPeer() {
        for (const char16_t* name : {u"LoadReport", u"GetReportInfo", u"ReceiveFile", u"SendFile", u"SaveReport",
                                     u"CreateReport", u"CreateSubReport", u"PrintReport", u"MaintenanceReport"}) {
            m_peer.On(name, [this](const Request& r) { return Handle(r); });
        }
    }

    uint16_t Port() const { return m_peer.Port(); }
    logintest::LoginPeer& Peer() { return m_peer; }
    std::vector<Request> Requests(const std::u16string& name) { return m_peer.Requests(name); }
    size_t Count(const std::u16string& name) { return m_peer.Count(name); }

    // A file the server holds for ReceiveFile under text 1.
    void PutFile(const std::u16string& key, const std::u16string& name, const Bytes& content) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_files[key] = {name, content};
    }
    // The bytes uploaded with SendFile under text 1; empty when none came.
    Bytes Uploaded(const std::u16string& key) {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_files.find(key);
        return it == m_files.end() ? Bytes() : it->second.second;
    }
    // How many SaveReport requests arrived.
    size_t Saves() { return Count(u"SaveReport"); }
    // From now on the values a SaveReport sends are what later loads of the report type loaded
    // last give, so that a saved edit comes back.
    void KeepSavedValues() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_keepSaved = true;
    }

    static logintest::Reply Ok(const Request& r, const Bytes& more = {}) { return logintest::RawAccept(r, more); }
    static logintest::Reply No(const Request& r, std::u16string_view text) { return logintest::RawRefuse(r, text); }

    // The LoadReport reply body of a report (after the success flag).
    static Bytes ReportBody(const REPORT& report, const std::u16string& date, const Bytes& savedValues = {}) {
        Bytes out;
        Put(out, U32(11));
        Put(out, U32(22));
        Put(out, U64(0x0102030405060708ull));
        Put(out, U64(0x1112131415161718ull));
        Put(out, U32(7));   // day from 07:00
        Put(out, U32(18));  // to 18:59
        Put(out, U32(1));   // writable
        Put(out, Utf16(u"Plant " + report.type + u" report"));
        Put(out, Utf16(report.type));
        Put(out, Utf16(date));
        std::vector<std::vector<std::u16string>> values, summaries, recalc;
        for (size_t f = 0; f < report.values.size(); ++f) {
            std::vector<std::u16string> column, summary, again;
            double sum = 0, lo = 1e300, hi = -1e300;
            for (double v : report.values[f]) {
                column.push_back(NumberText(v));
                sum += v;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            for (double kind : report.kinds) {
                const double shown = kind == 0   ? sum
                                     : kind == 3 ? sum / report.rows
                                     : kind == 4 ? hi
                                     : kind == 5 ? lo
                                                 : sum / 2;
                summary.push_back(NumberText(shown));
                again.push_back(u"T");
            }
            values.push_back(column);
            summaries.push_back(summary);
            recalc.push_back(again);
        }
        const std::vector<CNValue> arrays = {Numbers({90, 80, -1}),
                                             Numbers({2, 1, -1}),
                                             Table({{u"Energy", u"kWh"}, {u"*", u"m3"}, {u"Quality", u"PF"}}),
                                             Table(values),
                                             Table(summaries),
                                             Table(recalc),
                                             List(report.rowTitles),
                                             Numbers(report.kinds),
                                             List({u"number", u"number", u"number"})};
        for (size_t i = 0; i < arrays.size(); ++i) {
            const bool values = i == 3;  // after the widths, decimals and header texts
            Put(out, values && !savedValues.empty() ? savedValues : logintest::ValueBytes(arrays[i]));
        }
        return out;
    }

private:
    logintest::Reply Handle(const Request& r) {
        Args args{r.arguments};
        if (r.name == u"GetReportInfo") return Ok(r, logintest::ValueBytes(List(kFieldNames)));
        if (r.name == u"LoadReport") {
            const std::u16string type = args.Text();
            const auto date = platform::SystemTimeFromFileTime(platform::FileTime{args.U64()});
            if (!date || date->year < 2000) return No(r, u"No report for that date.");
            const std::u16string text = platform::String::FromUtf8(std::to_string(date->year)).str() + u"/" +
                                        Two(date->month) + u"/" + Two(date->day);
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lastType = type;
            const auto saved = m_saved.find(type);
            return Ok(r, ReportBody(MakeReport(type, *date), text, saved == m_saved.end() ? Bytes() : saved->second));
        }
        if (r.name == u"SendFile") {
            const std::u16string key = args.Text();
            args.Text();
            args.U64();
            const uint32_t size = args.U32();
            if (args.at + size > r.arguments.size()) return No(r, u"Short file.");
            std::lock_guard<std::mutex> lock(m_mutex);
            m_files[key] = {key, Bytes(r.arguments.begin() + static_cast<std::ptrdiff_t>(args.at),
                                       r.arguments.begin() + static_cast<std::ptrdiff_t>(args.at + size))};
            return Ok(r);
        }
        if (r.name == u"ReceiveFile") {
            const std::u16string key = args.Text();
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto it = m_files.find(key);
            if (it == m_files.end()) return No(r, u"No such file.");
            Bytes body = Utf16(it->second.first);
            Put(body, U32(static_cast<uint32_t>(it->second.second.size())));
            Put(body, it->second.second);
            return Ok(r, body);
        }
        if (r.name == u"SaveReport") {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_keepSaved) m_saved[m_lastType] = r.arguments;
            return Ok(r);
        }
        // CreateReport, CreateSubReport, PrintReport, MaintenanceReport: the report text first.
        const std::u16string report = args.Text();
        if (report == u"bad") return No(r, u"Unknown report: bad");
        return Ok(r);
    }

    std::mutex m_mutex;
    std::map<std::u16string, std::pair<std::u16string, Bytes>> m_files;  // key: name, content
    bool m_keepSaved = false;
    std::u16string m_lastType;
    std::map<std::u16string, Bytes> m_saved;  // by report type: the saved values' bytes
    logintest::LoginPeer m_peer;              // last: its threads end before the members they use
};

}  // namespace reporttest
