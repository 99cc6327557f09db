// A file server of ours on loopback for the file transfer tests, on the loopback login peer: it
// keeps uploaded files in memory by their server name and sends them back, answers file sizes,
// drive information and folder lists, accepts every other request, records them all, and pushes
// "OnFTPClientTaskDone" on the event connection. Requests carry their arguments raw (no length
// prefixes); ArgReader reads them back. Not a file service: it touches no disk.
#pragma once

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/value.h"
#include "net/login_test_support.h"
#include "net/value_wire.h"

namespace filepeer {

using logintest::Bytes;
using logintest::Concat;
using logintest::Put;
using logintest::Request;
using logintest::U16;
using logintest::U32;
using logintest::Utf16;

inline Bytes F64(double v) {
    Bytes out(8);
    std::memcpy(out.data(), &v, 8);
    return out;
}

// Reads a request's raw arguments in order; ok turns false once one does not fit.
class ArgReader {
public:
    explicit ArgReader(Bytes bytes) : m_bytes(std::move(bytes)) {}
    std::u16string Text() {
        std::u16string out;
        while (Fits(2)) {
            const auto c = static_cast<char16_t>(m_bytes[m_at] | (m_bytes[m_at + 1] << 8));
            m_at += 2;
            if (c == 0) return out;
            out.push_back(c);
        }
        ok = false;
        return out;
    }
    uint32_t U32() {
        if (!Fits(4)) return ok = false, 0;
        const uint32_t v = tcptest::ReadU32(m_bytes.data() + m_at);
        m_at += 4;
        return v;
    }
    uint16_t U16() {
        if (!Fits(2)) return ok = false, 0;
        const auto v = static_cast<uint16_t>(m_bytes[m_at] | (m_bytes[m_at + 1] << 8));
        m_at += 2;
        return v;
    }
    Bytes Raw(size_t n) {
        if (!Fits(n)) return ok = false, Bytes();
        Bytes out(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_at),
                  m_bytes.begin() + static_cast<std::ptrdiff_t>(m_at + n));
        m_at += n;
        return out;
    }
    CNValue Value() {
        CNValue value;
        const uint32_t used =
            ReadValueFromPacket(m_bytes.data() + m_at, static_cast<uint32_t>(m_bytes.size() - m_at), value);
        if (used == 0) ok = false;
        m_at += used;
        return value;
    }
    bool AtEnd() const { return m_at == m_bytes.size(); }
    bool ok = true;

private:
    bool Fits(size_t n) const { return m_at + n <= m_bytes.size(); }
    const Bytes m_bytes;
    size_t m_at = 0;
};

class FileServerPeer {
public:
    FileServerPeer() {
        for (const char16_t* name : {u"SendFile", u"ReceiveFile", u"FTPReceiveFile2", u"GetFileSize",
                                     u"GetDriveVolumeInfo", u"BrowseFolder"}) {
            m_peer.On(name, [this](const Request& r) { return Handle(r); });
        }
    }

    uint16_t Port() const { return m_peer.Port(); }
    logintest::LoginPeer& Peer() { return m_peer; }
    std::vector<Request> Requests(const std::u16string& name) { return m_peer.Requests(name); }
    size_t Count(const std::u16string& name) { return m_peer.Count(name); }

    // A file the server holds under its name.
    void PutFile(const std::u16string& name, const std::string& content) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_files[name] = Bytes(content.begin(), content.end());
    }
    // The bytes the server holds under the name; "<none>" when it holds none.
    std::string File(const std::u16string& name) {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_files.find(name);
        return it == m_files.end() ? "<none>" : std::string(it->second.begin(), it->second.end());
    }
    // The two lists a BrowseFolder reply carries (counts as given, so 0 or below send none).
    void SetFolderLists(int32_t folderCount, std::vector<std::u16string> folders, int32_t fileCount,
                        std::vector<std::u16string> files) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_browse = Concat({U32(static_cast<uint32_t>(folderCount))});
        for (const auto& f : folders) Put(m_browse, Utf16(f));
        Put(m_browse, U32(static_cast<uint32_t>(fileCount)));
        for (const auto& f : files) Put(m_browse, Utf16(f));
    }
    // The named request is refused from now on with the text.
    void Refuse(const std::u16string& name, const std::u16string& text) {
        m_peer.On(name, [text](const Request& r) { return logintest::RawRefuse(r, text); });
    }

    // Pushes a completion (or any packet) on the event connection once it is there.
    bool PushDone(uint16_t requestId, uint32_t result, const std::u16string& message,
                  const std::u16string& name = u"OnFTPClientTaskDone", uint16_t errorCode = 0) {
        if (!m_peer.Peer().WaitEventConnections(1)) return false;
        Bytes packet = {0};
        Put(packet, U16(errorCode));
        Put(packet, U16(static_cast<uint16_t>(name.size() * 2)));
        Put(packet, Utf16(name));
        Put(packet, Concat({U16(requestId), U32(result), Utf16(message)}));
        return m_peer.Peer().Push(tcptest::Frame('C', packet));
    }

private:
    logintest::Reply Handle(const Request& r) {
        ArgReader args(r.arguments);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (r.name == u"SendFile") {
            const std::u16string remote = args.Text();
            const uint32_t size = args.U32();
            m_files[remote] = args.Raw(size);
            return logintest::RawAccept(r);
        }
        if (r.name == u"ReceiveFile" || r.name == u"FTPReceiveFile2") {
            if (r.name == u"FTPReceiveFile2") args.U16();
            const auto it = m_files.find(args.Text());
            if (it == m_files.end()) return logintest::RawRefuse(r, u"No such file.");
            return logintest::RawAccept(r, Concat({U32(static_cast<uint32_t>(it->second.size())), it->second}));
        }
        if (r.name == u"GetFileSize") {
            const auto it = m_files.find(args.Text());
            if (it == m_files.end()) return logintest::RawRefuse(r, u"No such file.");
            return logintest::RawAccept(r, F64(static_cast<double>(it->second.size())));
        }
        if (r.name == u"GetDriveVolumeInfo") {
            const uint8_t drive = args.Raw(1).at(0);
            return logintest::RawAccept(r, Concat({F64(1000.0 + drive), F64(5000.0), Utf16(u"PLANT"), F64(4660.0)}));
        }
        return logintest::RawAccept(r, m_browse);  // BrowseFolder
    }

    std::mutex m_mutex;
    std::map<std::u16string, Bytes> m_files;
    Bytes m_browse = Concat({U32(0), U32(0)});
    logintest::LoginPeer m_peer;  // last: its threads end before the members they use
};

}  // namespace filepeer
