// The file service requests: arguments without length prefixes in the stub's holder, replies
// read through the bounded packet reader. Received files replace their local target through a
// new file beside it, so a link planted at the target is replaced, never written through.
#include "data/file_transfer_stub.h"

#include "core/value.h"
#include "net/da_packet_creator.h"
#include "net/da_packet_reader.h"
#include "net/packet_holder.h"
#include "platform/string_format.h"
#include "util/global.h"
#include "util/replace_file.h"
#include "util/text_file_ops.h"

namespace {

constexpr std::u16string_view kClientPrefix = u"[client]";

void AddU16(CNDAPacketCreatorSimple& creator, uint16_t value) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    creator.AddBytes(bytes, 2);
}

// A null value goes as one empty text.
void AddValueOrEmpty(CNDAPacketCreatorSimple& creator, const CNValue* value) {
    creator.AddValue(value ? *value : CNValue(u""));
}

// i32 count (0 or below: none) and that many texts.
bool ReadTextList(CNDAPacketReader& reader, std::vector<platform::String>& out) {
    uint32_t raw = 0;
    if (!reader.ReadU32(raw)) return false;
    const auto count = static_cast<int32_t>(raw);
    for (int32_t i = 0; i < count; ++i) {
        platform::String text;
        if (!reader.ReadText(text)) return false;
        out.push_back(std::move(text));
    }
    return true;
}

}  // namespace

CNFileTransferStub::CNFileTransferStub() { m_eventFlag = 1; }

CNFileTransferStub::~CNFileTransferStub() {
    Stop();
    SetConnectionPoint(nullptr);
}

void CNFileTransferStub::SetConnectionPoint(ConnectionPoint* connectionPoint) {
    std::lock_guard<std::mutex> lock(m_deliveryMutex);
    m_connectionPoint = connectionPoint;
}

void CNFileTransferStub::OnReceivePacket(CNPacketHolder& holder) {
    std::lock_guard<std::mutex> lock(m_deliveryMutex);
    if (!m_connectionPoint) return;
    CNDAPacketReader reader(&holder);
    if (reader.GetFunctionName() != u"OnFTPClientTaskDone") return;
    if (reader.Check(CNDAPacketCreator::kNextPacketId).IsFailure()) return;
    const uint8_t* id = reader.ReadRaw(2);
    uint32_t result = 0;
    platform::String message;
    if (!id || !reader.ReadU32(result) || !reader.ReadText(message)) return;
    m_connectionPoint->OnFTPClientTaskDone(static_cast<uint16_t>(id[0] | (id[1] << 8)), result, message);
}

bool CNFileTransferStub::IsClientPath(const platform::String& path, platform::String& local) {
    if (!path.StartsWithNoCase(kClientPrefix)) return false;
    local = path.Mid(static_cast<int>(kClientPrefix.size()));
    return true;
}

bool CNFileTransferStub::ReceiveInto(CNDAPacketReader& reader, const platform::String& localPath) {
    uint32_t size = 0;
    const uint8_t* bytes = nullptr;
    if (!reader.ReadU32(size) || (size > 0 && !(bytes = reader.ReadRaw(size)))) {
        FailInvalidReply();
        return false;
    }
    if (!util::WriteWholeFileReplacing(localPath, bytes, size)) {
        m_lastError = platform::Format(u"Can't write file. : %s", localPath);
        return false;
    }
    return true;
}

bool CNFileTransferStub::TextRequest(std::u16string_view name, std::initializer_list<std::u16string_view> texts) {
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, name)) return false;
    for (std::u16string_view text : texts) creator.AddString(text);
    EndRequest();
    return CheckResult(creator);
}

bool CNFileTransferStub::RequestWithValue(std::u16string_view name, const CNValue* value) {
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, name)) return false;
    AddValueOrEmpty(creator, value);
    EndRequest();
    return CheckResult(creator);
}

bool CNFileTransferStub::RequestWithIdAndValues(std::u16string_view name, uint16_t requestId, const CNValue* a,
                                                const CNValue* b) {
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, name)) return false;
    AddU16(creator, requestId);
    AddValueOrEmpty(creator, a);
    AddValueOrEmpty(creator, b);
    EndRequest();
    return CheckResult(creator);
}

bool CNFileTransferStub::SendOrAppend(std::u16string_view baseName, uint16_t requestId, const platform::String& source,
                                      const platform::String& target) {
    platform::String local;
    if (!IsClientPath(source, local)) {
        CNDAPacketCreatorSimple creator;
        if (!BeginRequest(creator, platform::String(baseName) + u"1")) return false;
        AddU16(creator, requestId);
        creator.AddString(source.view());
        creator.AddString(target.view());
        EndRequest();
        return CheckResult(creator);
    }
    if (!m_started) {
        m_lastError = u"Not connected.";
        return false;
    }
    if (!Connect()) return false;
    size_t size = 0;
    const std::unique_ptr<uint8_t[]> bytes = local.IsEmpty() ? nullptr : CQGlobal::ReadWholeFileGlobal(local, &size);
    if (!bytes || size > UINT32_MAX) {
        m_lastError = platform::Format(u"Can't open the file. %s", local);
        return false;
    }
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, platform::String(baseName) + u"2")) return false;
    AddU16(creator, requestId);
    creator.AddString(target.view());
    creator.AddUInt32(static_cast<uint32_t>(size));
    if (size > 0) creator.AddBytes(bytes.get(), static_cast<uint32_t>(size));
    EndRequest();
    return CheckResult(creator);
}

bool CNFileTransferStub::FTPSendFile(uint16_t requestId, const platform::String& source,
                                     const platform::String& target) {
    return SendOrAppend(u"FTPSendFile", requestId, source, target);
}

bool CNFileTransferStub::FTPAppendFile(uint16_t requestId, const platform::String& source,
                                       const platform::String& target) {
    return SendOrAppend(u"FTPAppendFile", requestId, source, target);
}

bool CNFileTransferStub::FTPReceiveFile(uint16_t requestId, const platform::String& source,
                                        const platform::String& target) {
    platform::String local;
    CNDAPacketCreatorSimple creator;
    if (!IsClientPath(target, local)) {
        if (!BeginRequest(creator, u"FTPReceiveFile1")) return false;
        AddU16(creator, requestId);
        creator.AddString(source.view());
        creator.AddString(target.view());
        EndRequest();
        return CheckResult(creator);
    }
    if (!BeginRequest(creator, u"FTPReceiveFile2")) return false;
    AddU16(creator, requestId);
    creator.AddString(source.view());
    EndRequest();
    CNPacketHolder reply;
    CNDAPacketReader reader(nullptr);
    return ExchangeRequest(creator, reply, reader) && ReceiveInto(reader, local);
}

bool CNFileTransferStub::SendFile(const platform::String& localPath, const platform::String& remotePath) {
    if (!m_started) {
        m_lastError = u"Not connected.";
        return false;
    }
    if (!Connect()) return false;
    size_t size = 0;
    const std::unique_ptr<uint8_t[]> bytes =
        localPath.IsEmpty() ? nullptr : CQGlobal::ReadWholeFileGlobal(localPath, &size);
    if (!bytes || size > UINT32_MAX) {
        m_lastError = platform::Format(u"Can't open the file. %s", localPath);
        return false;
    }
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, u"SendFile")) return false;
    creator.AddString(remotePath.view());
    creator.AddUInt32(static_cast<uint32_t>(size));
    if (size > 0) creator.AddBytes(bytes.get(), static_cast<uint32_t>(size));
    EndRequest();
    return CheckResult(creator);
}

bool CNFileTransferStub::ReceiveFile(const platform::String& remotePath, const platform::String& localPath) {
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, u"ReceiveFile")) return false;
    creator.AddString(remotePath.view());
    EndRequest();
    CNPacketHolder reply;
    CNDAPacketReader reader(nullptr);
    return ExchangeRequest(creator, reply, reader) && ReceiveInto(reader, localPath);
}

bool CNFileTransferStub::CopyFile(std::u16string_view a, std::u16string_view b) {
    return TextRequest(u"CopyFile", {a, b});
}
bool CNFileTransferStub::CopyFileTime(std::u16string_view a, std::u16string_view b) {
    return TextRequest(u"CopyFileTime", {a, b});
}
bool CNFileTransferStub::RenameFile(std::u16string_view a, std::u16string_view b) {
    return TextRequest(u"RenameFile", {a, b});
}
bool CNFileTransferStub::DeleteFile(std::u16string_view a) { return TextRequest(u"DeleteFile", {a}); }
bool CNFileTransferStub::MakeFolder(std::u16string_view a) { return TextRequest(u"MakeFolder", {a}); }
bool CNFileTransferStub::CopyFolder(std::u16string_view a, std::u16string_view b) {
    return TextRequest(u"CopyFolder", {a, b});
}
bool CNFileTransferStub::RenameFolder(std::u16string_view a, std::u16string_view b) {
    return TextRequest(u"RenameFolder", {a, b});
}
bool CNFileTransferStub::DeleteFolder(std::u16string_view a) { return TextRequest(u"DeleteFolder", {a}); }

bool CNFileTransferStub::SyncFile(std::u16string_view t1, std::u16string_view t2, std::u16string_view t3,
                                  std::u16string_view t4, uint32_t flag1, uint32_t flag2) {
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, u"SyncFile")) return false;
    for (std::u16string_view text : {t1, t2, t3, t4}) creator.AddString(text);
    creator.AddUInt32(flag1);
    creator.AddUInt32(flag2);
    EndRequest();
    return CheckResult(creator);
}

bool CNFileTransferStub::GetFileSize(std::u16string_view file, double& size) {
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, u"GetFileSize")) return false;
    creator.AddString(file);
    EndRequest();
    CNPacketHolder reply;
    CNDAPacketReader reader(nullptr);
    if (!ExchangeRequest(creator, reply, reader)) return false;
    double read = 0;
    if (!reader.ReadDouble(read)) {
        FailInvalidReply();
        return false;
    }
    size = read;
    return true;
}

bool CNFileTransferStub::GetDriveVolumeInfo(uint8_t drive, platform::String& name, double& serial, double& total,
                                            double& free) {
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, u"GetDriveVolumeInfo")) return false;
    creator.AddBytes(&drive, 1);
    EndRequest();
    CNPacketHolder reply;
    CNDAPacketReader reader(nullptr);
    if (!ExchangeRequest(creator, reply, reader)) return false;
    double readFree = 0, readTotal = 0, readSerial = 0;
    platform::String readName;
    if (!reader.ReadDouble(readFree) || !reader.ReadDouble(readTotal) || !reader.ReadText(readName) ||
        !reader.ReadDouble(readSerial)) {
        FailInvalidReply();
        return false;
    }
    free = readFree;
    total = readTotal;
    name = readName;
    serial = readSerial;
    return true;
}

bool CNFileTransferStub::BrowseFolder(std::u16string_view folder, std::vector<platform::String>& folders,
                                      std::vector<platform::String>& files) {
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, u"BrowseFolder")) return false;
    creator.AddString(folder);
    EndRequest();
    CNPacketHolder reply;
    CNDAPacketReader reader(nullptr);
    if (!ExchangeRequest(creator, reply, reader)) return false;
    std::vector<platform::String> first, second;
    if (!ReadTextList(reader, first) || !ReadTextList(reader, second)) {
        FailInvalidReply();
        return false;
    }
    folders.insert(folders.end(), first.begin(), first.end());
    files.insert(files.end(), second.begin(), second.end());
    return true;
}
