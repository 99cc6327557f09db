// Fuzz driver: what a web server answers to a project's download, as raw bytes on a real
// loopback connection (status line, headers, body; "@SELF@" in them stands for this server's
// own address, so a redirect stays on loopback), fetched into a cache folder of the driver's
// own, once with the cached copy's time and once forced. Nothing may be written outside the
// cache folder, and the settings keep every request short.
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "browser/files/http_download.h"
#include "fuzz_support.h"
#include "platform/http_client.h"
#include "platform/registry_store.h"
#include "util/global.h"

namespace {

// Answers every connection with the current bytes, then closes it.
class RawHttpServer {
public:
    RawHttpServer() {
        m_listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_listen < 0 || bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(m_listen, 16) != 0 || getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::abort();
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    std::string Self() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    void SetAnswer(std::string bytes) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answer = std::move(bytes);
    }

private:
    void Run() {
        for (;;) {
            const int connection = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            // The request head first, so the answer does not meet a half-sent request.
            std::string head;
            char buffer[2048];
            while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
                pollfd ready{connection, POLLIN, 0};
                if (poll(&ready, 1, 2000) <= 0) break;
                const ssize_t n = read(connection, buffer, sizeof(buffer));
                if (n <= 0) break;
                head.append(buffer, static_cast<size_t>(n));
            }
            std::string answer;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                answer = m_answer;
            }
            for (size_t sent = 0; sent < answer.size();) {
                const ssize_t n = send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            shutdown(connection, SHUT_RDWR);
            close(connection);
        }
    }

    int m_listen = -1;
    uint16_t m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::string m_answer;
};

struct DownloadRig {
    DownloadRig() {
        const std::filesystem::path& folder = fuzz::DriverFolder("http_download");
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        platform::RegistryStore& store = platform::GetRegistryStore();
        const auto root = platform::RegistryRoot::CurrentUser;
        store.CreateKey(root, platform::kProgramRegistryKey);
        store.SetValue(root, platform::kProgramRegistryKey, platform::kHttpConnectTimeoutSetting,
                       platform::MakeRegistryDword(1));
        store.SetValue(root, platform::kProgramRegistryKey, platform::kHttpTransferTimeoutSetting,
                       platform::MakeRegistryDword(2));
        cache = folder / "cache";
        // The program's own form of a folder: backslashes, one at the end.
        platform::String windows = platform::String::FromUtf8(cache.string());
        windows.Replace(u'/', u'\\');
        CQGlobal::Instance().m_cacheFolder = windows + u"\\";
    }
    RawHttpServer server;
    std::filesystem::path cache;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static DownloadRig* rig = new DownloadRig();  // lives to the end of the run
    std::string answer(reinterpret_cast<const char*>(data), size);
    for (size_t at = answer.find("@SELF@"); at != std::string::npos; at = answer.find("@SELF@", at))
        answer.replace(at, 6, rig->server.Self());
    rig->server.SetAnswer(answer);
    const platform::String url = platform::String::FromUtf8(rig->server.Self() + "/files/plant.csv");
    for (const bool force : {false, true}) {
        platform::String result;
        int32_t flag = 0;
        browser::GetHttpOrLocalFile(result, url, force, flag);
        // Whatever the answer, a file that came is the cache's own, under the name of the URL.
        if (!result.IsEmpty() && result != CQGlobal::Instance().m_cacheFolder + u"plant.csv") std::abort();
    }
    std::error_code ignored;
    const std::filesystem::path parent = rig->cache.parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(parent, ignored)) {
        const std::string name = entry.path().filename().string();
        if (name != "cache" && name != "config") std::abort();  // written outside the cache
    }
    std::filesystem::remove_all(rig->cache, ignored);
    return 0;
}
