// The summary report stub's requests, each prepared and completed under the stub lock with every
// reply field read through the bounded reader; the pushed notifications.
#include "reports/summary_report_stub.h"

#include <memory>

#include "net/connect_settings.h"
#include "net/da_packet_creator.h"
#include "net/da_packet_reader.h"
#include "platform/string_format.h"
#include "reports/report_master_file.h"
#include "reports/server_file_name.h"
#include "reports/summary_report_model.h"
#include "util/global.h"
#include "util/replace_file.h"
#include "util/scoped_temp_file.h"

namespace summaryreport {

namespace {

void AddTime(CNDAPacketCreatorSimple& creator, uint64_t time) {
    creator.AddInt64(static_cast<uint32_t>(time), static_cast<uint32_t>(time >> 32));
}

// The field names as the server counts them: a 16-bit count and that many names.
void AddFieldNames(CNDAPacketCreatorSimple& creator, const std::vector<platform::String>& names) {
    const auto count = static_cast<uint16_t>(names.size() % 65536);
    const uint8_t bytes[2] = {static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8)};
    creator.AddBytes(bytes, 2);
    for (size_t i = 0; i < count; ++i) creator.AddString(names[i].view());
}

// A u32 count and that many bytes; false when the packet holds fewer.
bool ReadBlock(CNDAPacketReader& reader, uint32_t& count, const uint8_t*& bytes) {
    bytes = nullptr;
    if (!reader.ReadU32(count)) return false;
    if (count == 0) return true;
    bytes = reader.ReadRaw(count);
    return bytes != nullptr;
}

}  // namespace

CNSummaryReportStub::CNSummaryReportStub() {
    m_eventFlag = 1;  // the server pushes its notifications on the event connection
}

CNSummaryReportStub::~CNSummaryReportStub() {
    // The worker and the event thread reach this object's parts: both end first.
    Stop();
    SetSink(nullptr);
}

void CNSummaryReportStub::SetSink(ConnectionPoint* sink) {
    std::lock_guard<std::mutex> lock(m_deliveryMutex);
    m_sink = sink;
}

void CNSummaryReportStub::TakePushedError() {
    std::lock_guard<std::mutex> lock(m_pushedErrorMutex);
    if (m_pushedError.IsEmpty()) return;
    m_lastError = m_pushedError;
    m_pushedError.Empty();
}

platform::String CNSummaryReportStub::GetLastErrorText() {
    CQCriticalLock lock(*this);
    TakePushedError();
    return m_lastError;
}

void CNSummaryReportStub::SetLastError(std::u16string_view text) {
    CQCriticalLock lock(*this);
    TakePushedError();
    m_lastError = platform::String(text);
}

bool CNSummaryReportStub::CreateReport(std::u16string_view summaryName, uint64_t startTime, uint64_t endTime) {
    CQCriticalLock lock(*this);
    TakePushedError();
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, u"CreateReport")) return false;
    creator.AddString(summaryName);
    AddTime(creator, startTime);
    AddTime(creator, endTime);
    EndRequest();
    return CheckResult(creator);
}

bool CNSummaryReportStub::GetFieldMasterInfo(std::u16string_view text1, std::u16string_view text2,
                                             std::u16string_view text3, const CNValue& argument, CNValue& result) {
    CQCriticalLock lock(*this);
    TakePushedError();
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, u"GetFieldMasterInfo")) return false;
    creator.AddString(text1);
    creator.AddString(text2);
    creator.AddString(text3);
    creator.AddValue(argument);
    EndRequest();
    CNPacketHolder reply;
    CNDAPacketReader reader(nullptr);
    if (!ExchangeRequest(creator, reply, reader)) return false;
    CNValue read;
    if (!reader.ReadValue(read)) {
        FailInvalidReply();
        return false;
    }
    result = read;
    return true;
}

bool CNSummaryReportStub::LoadReport(CReportData& report) {
    CQCriticalLock lock(*this);
    TakePushedError();
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, u"LoadReport")) return false;
    creator.AddString(report.SummaryName.view());
    AddFieldNames(creator, report.FieldNames);
    AddTime(creator, report.StartTime);
    AddTime(creator, report.EndTime);
    EndRequest();
    CNPacketHolder reply;
    CNDAPacketReader reader(nullptr);
    if (!ExchangeRequest(creator, reply, reader)) return false;
    // Read whole into a copy first: a reply cut short must not leave half a report.
    CReportData loaded = report;
    bool ok = reader.ReadText(loaded.TitlePrefix) && reader.ReadText(loaded.TitleSuffix) &&
              reader.ReadText(loaded.DateFormat) && reader.ReadU32(loaded.ReplyValue);
    for (CNValue* value :
         {&loaded.FieldKinds, &loaded.FieldDecimals, &loaded.HeaderTexts, &loaded.TimeAxis, &loaded.Values})
        ok = ok && reader.ReadValue(*value);
    ok = ok && reader.ReadU32(loaded.PowerFactorMode);
    if (!ok) {
        FailInvalidReply();
        return false;
    }
    const uint32_t slots = loaded.TimeAxis.GetElementCount();
    loaded.ModifiedFlags.Clear();
    if (slots > 0) loaded.ModifiedFlags.SetArraySize(slots);
    loaded.Dirty = 0;
    loaded.Loaded = 1;
    report = loaded;
    return true;
}

bool CNSummaryReportStub::SaveReport(CReportData& report) {
    CQCriticalLock lock(*this);
    TakePushedError();
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, u"SaveReport")) return false;
    creator.AddString(report.SummaryName.view());
    AddFieldNames(creator, report.FieldNames);
    AddTime(creator, report.StartTime);
    AddTime(creator, report.EndTime);
    creator.AddValue(report.ModifiedFlags);
    creator.AddValue(report.TimeAxis);
    creator.AddValue(report.Values);
    EndRequest();
    if (!CheckResult(creator)) return false;
    report.Dirty = 0;
    for (uint32_t i = 0; i < report.ModifiedFlags.GetElementCount(); ++i) report.ModifiedFlags.SetBoolAt(0, i);
    return true;
}

platform::String CNSummaryReportStub::PlaceLocalFile(const platform::String& path,
                                                     const platform::String& serverFileName) {
    const platform::String name = reports::ServerFileNameInFolder(serverFileName);
    if (path.EndsWith(u"\\*")) {
        if (name.IsEmpty()) return platform::String();
        return path.Left(path.GetLength() - 1) + name;
    }
    if (path.EndsWith(u"\\.*")) return path.Left(path.GetLength() - 1) + CQGlobal::GetFileExtension(name);
    return path;
}

platform::String CNSummaryReportStub::WriteReceivedFile(const platform::String& path,
                                                        const platform::String& serverFileName, const uint8_t* bytes,
                                                        uint32_t count, platform::String& error) {
    const platform::String target = PlaceLocalFile(path, serverFileName);
    if (target.IsEmpty() || !util::WriteWholeFileReplacing(target, bytes, count)) {
        error = platform::Format(u"Can't write file. : %s", target.IsEmpty() ? path : target);
        return platform::String();
    }
    return target;
}

bool CNSummaryReportStub::PrintReport(CReportData& report) {
    CQCriticalLock lock(*this);
    TakePushedError();
    const uint32_t hasLocalFile = report.LocalFile.IsEmpty() ? 0 : 1;
    const uint32_t mode = report.WaitMode == 0 && hasLocalFile ? 1u : static_cast<uint32_t>(report.WaitMode);
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, u"PrintReport")) return false;
    for (const platform::String* text : {&report.SummaryName, &report.OptionText1, &report.OptionText2,
                                         &report.MasterName, &report.GroupName, &report.PageName})
        creator.AddString(text->view());
    creator.AddUInt32(report.IsPrint);
    creator.AddString(report.OptionText3.view());
    creator.AddUInt32(hasLocalFile);
    creator.AddString(report.OptionText4.view());
    creator.AddString(report.OptionText5.view());
    creator.AddUInt32(report.OptionFlag);
    creator.AddUInt32(report.OptionNumber1);
    creator.AddUInt32(mode);
    AddTime(creator, report.StartTime);
    AddTime(creator, report.EndTime);
    creator.AddInt32(report.OptionNumber2);
    creator.AddInt32(report.OptionNumber3);
    creator.AddString(report.DoneName.view());
    creator.AddString(report.LocalFile.view());
    EndRequest();
    // The event modes (bit 2) bring the file later, in a notification that names this path.
    const bool fileByEvent = hasLocalFile && (mode & 2u) != 0;
    if (fileByEvent) m_awaitedFiles.Expect(report.LocalFile);
    CNPacketHolder reply;
    CNDAPacketReader reader(nullptr);
    if (!ExchangeRequest(creator, reply, reader)) return false;
    if (!hasLocalFile || fileByEvent) return true;
    platform::String serverName;
    uint32_t count = 0;
    const uint8_t* bytes = nullptr;
    if (!reader.ReadText(serverName) || !ReadBlock(reader, count, bytes)) {
        FailInvalidReply();
        return false;
    }
    const platform::String written = WriteReceivedFile(report.LocalFile, serverName, bytes, count, m_lastError);
    if (written.IsEmpty()) return false;
    report.LocalFile = written;
    return true;
}

bool CNSummaryReportStub::LoadReportMaster(std::u16string_view masterName, uint32_t& headerCount, CGroups& master) {
    CQCriticalLock lock(*this);
    TakePushedError();
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, u"LoadReportMaster")) return false;
    creator.AddString(masterName);
    EndRequest();
    CNPacketHolder reply;
    CNDAPacketReader reader(nullptr);
    if (!ExchangeRequest(creator, reply, reader)) return false;
    const uint8_t* headers = reader.ReadRaw(1);
    uint32_t count = 0;
    const uint8_t* bytes = nullptr;
    if (!headers || !ReadBlock(reader, count, bytes)) {
        FailInvalidReply();
        return false;
    }
    headerCount = *headers;
    if (count == 0) {
        master.DeleteAll();
        return true;
    }
    // UTF-16LE up to the first NUL or the end of the bytes.
    std::u16string text;
    for (uint32_t i = 0; i + 1 < count; i += 2) {
        const auto c = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (c == 0) break;
        text.push_back(c);
    }
    // A master past the column bound is refused; any other unreadable text empties the master.
    platform::String refused;
    if (!ReadReportMasterCsv(master, text, &refused) && !refused.IsEmpty()) {
        m_lastError = refused;
        return false;
    }
    return true;
}

bool CNSummaryReportStub::SaveReportMaster(std::u16string_view masterName, const CGroups& master) {
    CQCriticalLock lock(*this);
    TakePushedError();
    size_t size = 0;
    std::unique_ptr<uint8_t[]> bytes;
    {
        const util::ScopedTempFile file{platform::String(u"qmtmp")};
        if (file.Path().IsEmpty() || !WriteReportMasterCsv(master, file.Path())) {
            m_lastError = platform::Format(u"Can't save file. %s", file.Path());
            return false;
        }
        bytes = CQGlobal::ReadWholeFileGlobal(file.Path(), &size);
        if (!bytes || size > UINT32_MAX) {
            m_lastError = platform::Format(u"Fail to load file. %s", file.Path());
            return false;
        }
    }  // the file is gone here, before anything is sent
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, u"SaveReportMaster")) return false;
    creator.AddString(masterName);
    creator.AddUInt32(static_cast<uint32_t>(size));
    if (size > 0) creator.AddBytes(bytes.get(), static_cast<uint32_t>(size));
    bytes.reset();
    EndRequest();
    return CheckResult(creator);
}

void CNSummaryReportStub::OnReceivePacket(CNPacketHolder& holder) {
    std::lock_guard<std::mutex> lock(m_deliveryMutex);
    if (!m_sink) return;
    CNDAPacketReader reader(&holder);
    const platform::String function = reader.GetFunctionName();
    const bool plain = function == u"OnSummaryNotification";
    if (!plain && function != u"OnSummaryNotificationWithFile") return;
    if (reader.Check(CNDAPacketCreator::kNextPacketId).IsFailure()) return;
    platform::String name;
    if (!reader.ReadText(name)) return;
    if (plain) {
        CNValue value;
        if (!reader.ReadValue(value)) return;
        m_sink->OnSummaryNotification(name, value);
        return;
    }
    platform::String message, localPath, serverName;
    uint32_t count = 0;
    const uint8_t* bytes = nullptr;
    if (!reader.ReadText(message) || !reader.ReadText(localPath) || !reader.ReadText(serverName) ||
        !ReadBlock(reader, count, bytes))
        return;
    platform::String error;
    platform::String written;
    // Only a path this client asked for may take a pushed file: the server names no other.
    if (m_awaitedFiles.IsExpected(localPath))
        written = WriteReceivedFile(localPath, serverName, bytes, count, error);
    else
        error = platform::Format(u"Can't write file. : %s", localPath);
    CNValue value;
    if (written.IsEmpty()) {
        value.SetBool(0);
        std::lock_guard<std::mutex> errorLock(m_pushedErrorMutex);
        m_pushedError = error;
    } else {
        value.SetArraySize(3);
        value.SetBoolAt(1, 0);
        value.SetStringAt(message.view(), 1);
        value.SetStringAt(written.view(), 2);
    }
    m_sink->OnSummaryNotification(name, value);
}

}  // namespace summaryreport
