// The machine queries of the system built-ins over Linux sources: gethostname, getifaddrs, the
// CUPS command-line client, Qt's primary screen, /proc/self/exe and statvfs.
// Not here: anything that maps Windows-form paths.
#include "platform/system_info.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/process.h"

namespace platform {

bool GetComputerNameText(String& name) {
    char buffer[256] = {};
    if (gethostname(buffer, sizeof buffer - 1) != 0 || buffer[0] == '\0') return false;
    std::string host(buffer);
    host = host.substr(0, host.find('.'));
    if (host.empty()) return false;
    if (host.size() > 15) host.resize(15);  // a computer name holds at most 15 characters
    name = String::FromUtf8(host).MakeUpper();
    return true;
}

bool GetIPv4Addresses(std::vector<std::string>& addresses) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    std::vector<std::string> outside;
    std::vector<std::string> loopback;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        if ((entry->ifa_flags & IFF_UP) == 0) continue;
        const auto* in = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        char text[INET_ADDRSTRLEN] = {};
        if (!inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) continue;
        ((entry->ifa_flags & IFF_LOOPBACK) ? loopback : outside).emplace_back(text);
    }
    freeifaddrs(list);
    addresses = outside.empty() ? loopback : outside;
    return true;
}

bool GetPrinterNames(std::vector<String>& names) {
    if (ResolveProgram(u"lpstat").empty()) return false;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    Process process;
    ProcessOptions options;
    options.stdoutFd = fds[1];
    const bool started = process.Start({u"lpstat", u"-e"}, options);
    close(fds[1]);
    std::string output;
    if (started) {
        char chunk[4096];
        ssize_t n;
        while ((n = read(fds[0], chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0) output.append(chunk, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (!started) return false;
    int exitCode = -1;
    if (process.Wait(10000, exitCode) != WaitResult::Exited || exitCode != 0) return false;
    std::vector<String> found;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        std::string line = output.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty()) found.push_back(String::FromUtf8(line));
        start = end + 1;
    }
    if (found.empty()) return false;
    names = std::move(found);
    return true;
}

void GetPrimaryScreenSize(int32_t& width, int32_t& height) {
    width = 0;
    height = 0;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QSize size = screen->size() * screen->devicePixelRatio();
    width = size.width();
    height = size.height();
}

void PlayWarningBeep() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

std::string GetExecutablePath() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.string();
}

std::string GetExecutableFolder() {
    const std::string exe = GetExecutablePath();
    return exe.empty() ? std::string() : std::filesystem::path(exe).parent_path().string();
}

bool GetVolumeInfo(const std::string& folder, VolumeInfo& info) {
    struct statvfs st {};
    if (folder.empty() || statvfs(folder.c_str(), &st) != 0) return false;
    info.freeBytes = static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
    info.totalBytes = static_cast<uint64_t>(st.f_blocks) * st.f_frsize;
    info.label = String();
    info.serial = static_cast<uint32_t>(st.f_fsid);
    return true;
}

}  // namespace platform
