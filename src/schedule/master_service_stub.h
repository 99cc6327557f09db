// CNMasterServiceStub: the common part of the service stubs whose master travels as a whole file
// (schedule, demand): a keep-alive stub (one lock over start, stop, every request and the
// keep-alive, "KeepAlive" every 5 s from Start to Stop) with manual controls, device information, and
// files sent and received through temporary "qmtmp" files that are removed on every path. Not
// here: a service's client kind, master format or pushed notifications (its own stub).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "net/keep_alive_stub.h"
#include "platform/string.h"

class CNDAPacketReader;
class CNValue;

class CNMasterServiceStub : public CNKeepAliveStub {
public:
    // "ManualControl" (wait) or "RequestManualControl": the command and two values; true when
    // the server accepted. A null value goes as an empty one.
    bool ManualControl(bool wait, std::u16string_view command, const CNValue* first, const CNValue* second);
    // "GetDeviceInfomation" with the text and the value; the server's value into out.
    bool GetDeviceInfomation(std::u16string_view text, const CNValue* in, CNValue& out);
    // The named request carrying the file's bytes; "Can't open the file. %s" when it cannot be read.
    bool SendFileRequest(std::u16string_view name, const platform::String& path);
    // The named request without arguments; the reply's bytes written to the path ("Can't write
    // file. : %s" when they cannot be).
    bool ReceiveFileRequest(std::u16string_view name, const platform::String& path);

    // A master written by write into a temporary file and sent with "SaveMaster"; false, nothing
    // sent, when write fails. The file is removed whether the upload succeeded or not.
    bool SaveMasterFile(const std::function<bool(const platform::String& path)>& write);
    // "LoadMaster" into a temporary file, then read by read; the file is removed afterwards.
    bool LoadMasterFile(const std::function<bool(const platform::String& path)>& read);

    // The owner's "GetLastError" and "SetLastError", under the stub lock (the worker's
    // keep-alive may be running).
    platform::String GetLastErrorText();
    void SetLastError(std::u16string_view text);

protected:
    // Pushed bytes in a new temporary file, handed to use, then removed; nothing (use not
    // called) when the file cannot be written.
    static void WithPushedFile(const uint8_t* bytes, uint32_t count,
                               const std::function<void(const platform::String& path)>& use);

private:
    // What a refused reply does to the link.
    enum class OnRefusal { KeepLink, DropLink };
    // Sends the prepared request and reads the reply's success flag step by step; the reader is
    // then at the results. False with the last error set.
    bool Exchange(const CNDAPacketCreatorSimple& creator, CNPacketHolder& reply,
                  const std::function<bool(CNDAPacketReader&)>& readResults, OnRefusal refusal);
};
