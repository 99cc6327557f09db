// CNFileTransferStub: the client side of the panel server's file service (client kind 5) with
// its event connection: whole files both ways, file and folder operations on the server, the
// server's FTP client, and the pushed "OnFTPClientTaskDone" handed to a ConnectionPoint on the
// transport's event thread. Not here: script access (file_transfer.h).
#pragma once

#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

#include "net/standard_stub.h"
#include "platform/string.h"

class CNDAPacketCreator;
class CNDAPacketCreatorSimple;
class CNDAPacketReader;
class CNValue;

class CNFileTransferStub : public CNStandardStub {
public:
    static constexpr uint8_t kClientKind = 5;

    // The listener of the pushed completions; the message lives during the call only.
    class ConnectionPoint {
    public:
        virtual ~ConnectionPoint() = default;
        virtual void OnFTPClientTaskDone(uint16_t requestId, uint32_t result, const platform::String& message) {
            (void)requestId, (void)result, (void)message;
        }
    };

    // Not started; asks for the event connection.
    CNFileTransferStub();
    // Stops the stub (the event thread ends) and waits for a delivery in progress.
    ~CNFileTransferStub() override;

    // "file server".
    platform::String GetServerName() const override { return platform::String(u"file server"); }
    uint8_t GetClientKind() const override { return kClientKind; }
    // A pushed packet (event thread): "OnFTPClientTaskDone" decoded and handed on; ignored without
    // a listener, with another name, an error code in its header or fewer bytes than it needs.
    void OnReceivePacket(CNPacketHolder& holder) override;
    // Null drops the completions; setting waits for a delivery in progress.
    void SetConnectionPoint(ConnectionPoint* connectionPoint);

    // Every request fails with "Not connected." before Start (nothing sent), with Connect's text
    // when the transport cannot connect, with the transport's or the check's text (then
    // disconnected), or "Error from server. : %s" when the server refuses. A local file that
    // cannot be read gives "Can't open the file. %s" (nothing sent), one that cannot be written
    // "Can't write file. : %s". The last-error text changes only on failure. Null values go as
    // one empty text.

    bool RequestWithValue(std::u16string_view name, const CNValue* value);
    bool RequestWithIdAndValues(std::u16string_view name, uint16_t requestId, const CNValue* a, const CNValue* b);
    // A source that begins with "[client]" (any case) is a local file whose bytes travel along.
    bool FTPSendFile(uint16_t requestId, const platform::String& source, const platform::String& target);
    bool FTPAppendFile(uint16_t requestId, const platform::String& source, const platform::String& target);
    // A target that begins with "[client]" (any case) is a local file the reply's bytes go to.
    bool FTPReceiveFile(uint16_t requestId, const platform::String& source, const platform::String& target);
    bool SendFile(const platform::String& localPath, const platform::String& remotePath);
    bool ReceiveFile(const platform::String& remotePath, const platform::String& localPath);
    bool CopyFile(std::u16string_view a, std::u16string_view b);
    bool CopyFileTime(std::u16string_view a, std::u16string_view b);
    bool RenameFile(std::u16string_view a, std::u16string_view b);
    bool DeleteFile(std::u16string_view a);
    bool MakeFolder(std::u16string_view a);
    bool CopyFolder(std::u16string_view a, std::u16string_view b);
    bool RenameFolder(std::u16string_view a, std::u16string_view b);
    bool DeleteFolder(std::u16string_view a);
    bool SyncFile(std::u16string_view t1, std::u16string_view t2, std::u16string_view t3, std::u16string_view t4,
                  uint32_t flag1, uint32_t flag2);
    // size untouched on failure.
    bool GetFileSize(std::u16string_view file, double& size);
    // drive: 0 for A to 25 for Z. The outputs untouched on failure.
    bool GetDriveVolumeInfo(uint8_t drive, platform::String& name, double& serial, double& total, double& free);
    // The server's two lists appended to folders and files; both untouched on failure.
    bool BrowseFolder(std::u16string_view folder, std::vector<platform::String>& folders,
                      std::vector<platform::String>& files);

    // Whether path names a local file ("[client]" then the local path, any case); the local
    // path into local when it does.
    static bool IsClientPath(const platform::String& path, platform::String& local);

    void SetLastError(std::u16string_view text) { m_lastError = text; }

private:
    // A request of texts only, checked by the base.
    bool TextRequest(std::u16string_view name, std::initializer_list<std::u16string_view> texts);
    // "...1" with both paths or "...2" with the target, the size and the local bytes.
    bool SendOrAppend(std::u16string_view baseName, uint16_t requestId, const platform::String& source,
                      const platform::String& target);
    // Reads u32 size and the bytes behind it and writes them as the local file.
    bool ReceiveInto(CNDAPacketReader& reader, const platform::String& localPath);

    std::mutex m_deliveryMutex;  // held while a completion is delivered
    ConnectionPoint* m_connectionPoint = nullptr;
};
