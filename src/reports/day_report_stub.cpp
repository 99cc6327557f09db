// The day report stub's requests: each builds its packet in the stub's holder without length
// prefixes, then either lets the standard stub check the reply or reads its own reply fields
// through the bounded packet reader. Downloaded files go through the file layer.
#include "reports/day_report_stub.h"

#include "core/value.h"
#include "net/da_packet_creator.h"
#include "net/da_packet_reader.h"
#include "net/packet_holder.h"
#include "platform/string_format.h"
#include "reports/day_report_data.h"
#include "reports/server_file_name.h"
#include "util/global.h"
#include "util/replace_file.h"

namespace {

void AddTime(CNDAPacketCreatorSimple& creator, uint64_t time) {
    creator.AddInt64(static_cast<uint32_t>(time), static_cast<uint32_t>(time >> 32));
}

bool ReadQuad(CNDAPacketReader& reader, std::array<uint8_t, 8>& out) {
    const uint8_t* bytes = reader.ReadRaw(8);
    if (!bytes) return false;
    std::copy(bytes, bytes + 8, out.begin());
    return true;
}

bool ReadI32(CNDAPacketReader& reader, int32_t& out) {
    uint32_t raw = 0;
    const bool ok = reader.ReadU32(raw);
    out = static_cast<int32_t>(raw);
    return ok;
}

}  // namespace

platform::String CNDayReportStub::GetServerName() const { return platform::String(u"daily report server"); }

bool CNDayReportStub::SendFile(const platform::String& localPath, std::u16string_view text1, std::u16string_view text2,
                               uint64_t time) {
    if (!m_started) {
        m_lastError = u"Not connected.";
        return false;
    }
    if (!Connect()) return false;
    size_t size = 0;
    const std::unique_ptr<uint8_t[]> bytes = CQGlobal::ReadWholeFileGlobal(localPath, &size);
    if (!bytes || size > UINT32_MAX) {
        m_lastError = platform::Format(u"Can't open the file. %s", localPath);
        return false;
    }
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, u"SendFile")) return false;
    creator.AddString(text1);
    creator.AddString(text2);
    AddTime(creator, time);
    creator.AddUInt32(static_cast<uint32_t>(size));
    if (size > 0) creator.AddBytes(bytes.get(), static_cast<uint32_t>(size));
    EndRequest();
    return CheckResult(creator);
}

bool CNDayReportStub::CreateReport(std::u16string_view report, uint64_t firstTime, uint64_t lastTime, uint32_t option1,
                                   uint32_t option2) {
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, u"CreateReport")) return false;
    creator.AddString(report);
    AddTime(creator, firstTime);
    AddTime(creator, lastTime);
    creator.AddUInt32(option1);
    creator.AddUInt32(option2);
    EndRequest();
    return CheckResult(creator);
}

bool CNDayReportStub::CreateSubReport(std::u16string_view report, uint64_t firstTime, uint64_t lastTime,
                                      std::u16string_view subReport) {
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, u"CreateSubReport")) return false;
    creator.AddString(report);
    AddTime(creator, firstTime);
    AddTime(creator, lastTime);
    creator.AddString(subReport);
    EndRequest();
    return CheckResult(creator);
}

bool CNDayReportStub::PrintReport(std::u16string_view report, uint64_t firstTime, uint64_t lastTime, uint32_t option1,
                                  uint32_t option2, uint32_t option3) {
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, u"PrintReport")) return false;
    creator.AddString(report);
    AddTime(creator, firstTime);
    AddTime(creator, lastTime);
    creator.AddUInt32(option1);
    creator.AddUInt32(option2);
    creator.AddUInt32(option3);
    EndRequest();
    return CheckResult(creator);
}

bool CNDayReportStub::MaintenanceReport(std::u16string_view report, uint32_t option) {
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, u"MaintenanceReport")) return false;
    creator.AddString(report);
    creator.AddUInt32(option);
    EndRequest();
    return CheckResult(creator);
}

bool CNDayReportStub::LoadReport(std::u16string_view reportType, uint64_t time, uint32_t option1, uint32_t option2,
                                 DAYREPORTDATA& data) {
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, u"LoadReport")) return false;
    creator.AddString(reportType);
    AddTime(creator, time);
    creator.AddUInt32(option1);
    creator.AddUInt32(option2);
    EndRequest();
    CNPacketHolder reply;
    CNDAPacketReader reader(nullptr);
    if (!ExchangeRequest(creator, reply, reader)) return false;

    // Read whole into a fresh record first: a reply cut short must not leave half a report.
    DAYREPORTDATA loaded;
    bool ok = reader.ReadU32(loaded.ServerWord1) && reader.ReadU32(loaded.ServerWord2) &&
              ReadQuad(reader, loaded.ServerQuad1) && ReadQuad(reader, loaded.ServerQuad2) &&
              ReadI32(reader, loaded.DayStartHour) && ReadI32(reader, loaded.DayEndHour) &&
              reader.ReadU32(loaded.Writable) && reader.ReadText(loaded.Title) && reader.ReadText(loaded.Type) &&
              reader.ReadText(loaded.Date);
    for (CNValue* array : {&loaded.Widths, &loaded.Decimals, &loaded.HeaderTexts, &loaded.Values, &loaded.SummaryValues,
                           &loaded.SummaryRecalc, &loaded.RowTitles, &loaded.SummaryKinds, &loaded.NumberTypes}) {
        ok = ok && reader.ReadValue(*array);
    }
    if (!ok) {
        FailInvalidReply();
        return false;
    }
    loaded.Loaded = 1;
    loaded.Modified = 0;
    loaded.HasDayNight = data.HasDayNight;
    data = loaded;
    return true;
}

bool CNDayReportStub::GetReportInfo(CNValue& fields) {
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, u"GetReportInfo")) return false;
    EndRequest();
    CNPacketHolder reply;
    CNDAPacketReader reader(nullptr);
    if (!ExchangeRequest(creator, reply, reader)) return false;
    CNValue names;
    if (!reader.ReadValue(names)) {
        FailInvalidReply();
        return false;
    }
    fields = names;
    return true;
}

bool CNDayReportStub::SaveReport(DAYREPORTDATA& data) {
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, u"SaveReport")) return false;
    creator.AddValue(data.Values);
    EndRequest();
    if (!CheckResult(creator)) return false;
    data.Modified = 0;
    return true;
}

platform::String CNDayReportStub::TargetPathFor(const platform::String& localPath, const platform::String& serverName,
                                                platform::String& error) {
    if (!localPath.EndsWith(u"\\*")) return localPath;
    const platform::String name = reports::ServerFileNameInFolder(serverName);
    if (name.IsEmpty()) {
        error = platform::Format(u"Invalid file name from server. : %s", serverName);
        return platform::String();
    }
    return localPath.Left(localPath.GetLength() - 1) + name;
}

platform::String CNDayReportStub::ReceiveFile(std::u16string_view text1, std::u16string_view text2, uint64_t time,
                                              const platform::String& localPath, uint32_t option1, uint32_t option2) {
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, u"ReceiveFile")) return platform::String();
    creator.AddString(text1);
    creator.AddString(text2);
    AddTime(creator, time);
    creator.AddUInt32(option1);
    creator.AddUInt32(option2);
    EndRequest();
    CNPacketHolder reply;
    CNDAPacketReader reader(nullptr);
    if (!ExchangeRequest(creator, reply, reader)) return platform::String();
    platform::String name;
    uint32_t size = 0;
    const uint8_t* content = nullptr;
    bool ok = reader.ReadText(name) && reader.ReadU32(size);
    if (ok && size > 0) {
        content = reader.ReadRaw(size);
        ok = content != nullptr;
    }
    if (!ok) {
        FailInvalidReply();
        return platform::String();
    }
    platform::String error;
    const platform::String path = TargetPathFor(localPath, name, error);
    if (path.IsEmpty()) {
        m_lastError = error.IsEmpty() ? platform::Format(u"Can't write file. : %s", path) : error;
        return platform::String();
    }
    if (!util::WriteWholeFileReplacing(path, content, size)) {
        m_lastError = platform::Format(u"Can't write file. : %s", path);
        return platform::String();
    }
    return path;
}
