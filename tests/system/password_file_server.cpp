// The password file server: a request head's Authorization line compared with the one expected,
// and answered with the file, 404 or 401.
#include "system/password_file_server.h"

#include <strings.h>

namespace systemtest {
namespace {

std::string Base64(const std::string& text) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < text.size(); i += 3) {
        uint32_t group = static_cast<uint8_t>(text[i]) << 16;
        if (i + 1 < text.size()) group |= static_cast<uint8_t>(text[i + 1]) << 8;
        if (i + 2 < text.size()) group |= static_cast<uint8_t>(text[i + 2]);
        out += kDigits[group >> 18 & 63];
        out += kDigits[group >> 12 & 63];
        out += i + 1 < text.size() ? kDigits[group >> 6 & 63] : '=';
        out += i + 2 < text.size() ? kDigits[group & 63] : '=';
    }
    return out;
}

// The value of the request head's header line of that name (case ignored); empty when none.
std::string HeaderValue(const std::string& head, const std::string& name) {
    size_t at = head.find("\r\n");
    while (at != std::string::npos && at + 2 < head.size()) {
        const size_t start = at + 2;
        const size_t end = head.find("\r\n", start);
        const std::string line = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (line.size() > name.size() && line[name.size()] == ':' &&
            strncasecmp(line.c_str(), name.c_str(), name.size()) == 0) {
            size_t value = name.size() + 1;
            while (value < line.size() && line[value] == ' ') ++value;
            return line.substr(value);
        }
        at = end;
    }
    return {};
}

}  // namespace

PasswordFileServer::PasswordFileServer(std::map<std::string, std::string> files, const std::string& user,
                                       const std::string& password, std::string realm)
    : m_files(std::move(files)),
      m_authorization("Basic " + Base64(user + ":" + password)),
      m_realm(std::move(realm)),
      m_server([this](const std::string& head) { return Reply(head); }) {}

std::string PasswordFileServer::Reply(const std::string& head) {
    if (HeaderValue(head, "Authorization") != m_authorization) {
        ++m_refused;
        return HttpReply("401 Unauthorized", "WWW-Authenticate: Basic realm=\"" + m_realm + "\"\r\n", "who are you?");
    }
    if (const auto file = m_files.find(RequestPath(head)); file != m_files.end()) {
        ++m_served;
        return HttpReply("200 OK", "", file->second);
    }
    return HttpReply("404 Not Found", "", "not here");
}

}  // namespace systemtest
