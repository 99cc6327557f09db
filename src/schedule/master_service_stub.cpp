// The requests of the master-file stubs: prepared under the stub lock, completed through the
// standard check or step by step with every result read through the bounded reader, and the
// temporary files of masters and pushed files.
#include "schedule/master_service_stub.h"

#include <memory>

#include "core/value.h"
#include "net/connect_settings.h"
#include "net/da_packet_creator.h"
#include "net/da_packet_reader.h"
#include "platform/string_format.h"
#include "util/global.h"
#include "util/replace_file.h"
#include "util/scoped_temp_file.h"

namespace {

constexpr std::u16string_view kTempPrefix = u"qmtmp";

}  // namespace

platform::String CNMasterServiceStub::GetLastErrorText() {
    CQCriticalLock lock(*this);
    return m_lastError;
}

void CNMasterServiceStub::SetLastError(std::u16string_view text) {
    CQCriticalLock lock(*this);
    m_lastError = platform::String(text);
}

bool CNMasterServiceStub::Exchange(const CNDAPacketCreatorSimple& creator, CNPacketHolder& reply,
                                   const std::function<bool(CNDAPacketReader&)>& readResults, OnRefusal refusal) {
    if (!SendAndReceive(reply)) return false;
    CNDAPacketReader reader(&reply);
    CNDAResult result = reader.Check(creator.GetPacketId());
    uint32_t success = 0;
    if (result.IsSuccess() && !reader.ReadU32(success))
        result.Set(CNDAResult::kFailureCode, u"Receive invalid packet.");
    if (result.IsFailure()) {
        m_lastError = result.GetText();
        Disconnect(false);
        return false;
    }
    if (success == 0) {
        platform::String text;
        reader.ReadText(text);
        m_lastError = platform::Format(u"Error from server. : %s", text);
        if (refusal == OnRefusal::DropLink) Disconnect(false);
        return false;
    }
    if (readResults && !readResults(reader)) {
        // A reply shorter than its counts say is refused whole.
        m_lastError = u"Receive invalid packet.";
        Disconnect(false);
        return false;
    }
    return true;
}

bool CNMasterServiceStub::ManualControl(bool wait, std::u16string_view command, const CNValue* first,
                                        const CNValue* second) {
    CQCriticalLock lock(*this);
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, wait ? u"ManualControl" : u"RequestManualControl")) return false;
    const CNValue empty{};
    creator.AddString(command);
    creator.AddValue(first ? *first : empty);
    creator.AddValue(second ? *second : empty);
    EndRequest();
    return CheckResult(creator);
}

bool CNMasterServiceStub::GetDeviceInfomation(std::u16string_view text, const CNValue* in, CNValue& out) {
    CQCriticalLock lock(*this);
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, u"GetDeviceInfomation")) return false;
    const CNValue empty{};
    creator.AddString(text);
    creator.AddValue(in ? *in : empty);
    EndRequest();
    CNPacketHolder reply;
    CNValue read;
    if (!Exchange(
            creator, reply, [&](CNDAPacketReader& reader) { return reader.ReadValue(read); }, OnRefusal::KeepLink))
        return false;
    out = read;
    return true;
}

bool CNMasterServiceStub::SendFileRequest(std::u16string_view name, const platform::String& path) {
    CQCriticalLock lock(*this);
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, name)) return false;
    size_t size = 0;
    const std::unique_ptr<uint8_t[]> bytes = CQGlobal::ReadWholeFileGlobal(path, &size);
    if (!bytes || size > UINT32_MAX) {
        m_lastError = platform::Format(u"Can't open the file. %s", path);
        return false;
    }
    creator.AddUInt32(static_cast<uint32_t>(size));
    creator.AddBytes(bytes.get(), static_cast<uint32_t>(size));
    EndRequest();
    return CheckResult(creator);
}

bool CNMasterServiceStub::ReceiveFileRequest(std::u16string_view name, const platform::String& path) {
    CQCriticalLock lock(*this);
    CNDAPacketCreatorSimple creator;
    if (!BeginRequest(creator, name)) return false;
    EndRequest();
    CNPacketHolder reply;
    const uint8_t* bytes = nullptr;
    uint32_t count = 0;
    const auto readFile = [&](CNDAPacketReader& reader) {
        if (!reader.ReadU32(count)) return false;
        if (count == 0) return true;
        bytes = reader.ReadRaw(count);
        return bytes != nullptr;
    };
    if (!Exchange(creator, reply, readFile, OnRefusal::KeepLink)) return false;
    if (!util::WriteWholeFileReplacing(path, bytes, count)) {
        m_lastError = platform::Format(u"Can't write file. : %s", path);
        return false;
    }
    return true;
}

bool CNMasterServiceStub::SaveMasterFile(const std::function<bool(const platform::String& path)>& write) {
    CQCriticalLock lock(*this);
    const util::ScopedTempFile file{platform::String(kTempPrefix)};
    if (file.Path().IsEmpty() || !write(file.Path())) return false;
    return SendFileRequest(u"SaveMaster", file.Path());
}

bool CNMasterServiceStub::LoadMasterFile(const std::function<bool(const platform::String& path)>& read) {
    CQCriticalLock lock(*this);
    const util::ScopedTempFile file{platform::String(kTempPrefix)};
    if (file.Path().IsEmpty()) return false;
    if (!ReceiveFileRequest(u"LoadMaster", file.Path())) return false;
    return read(file.Path());
}

void CNMasterServiceStub::WithPushedFile(const uint8_t* bytes, uint32_t count,
                                         const std::function<void(const platform::String& path)>& use) {
    const util::ScopedTempFile file{platform::String(kTempPrefix)};
    if (file.Path().IsEmpty() || !util::WriteWholeFileReplacing(file.Path(), bytes, count)) return;
    use(file.Path());
}
