// A loopback page server for the web browser's system tests: it answers GET of the paths it was
// given with their pages (HTML) and 404 otherwise.
#pragma once

#include <map>
#include <string>

#include "system/loopback_http_server.h"

namespace systemtest {

class WebPageServer {
public:
    // Listens at once on 127.0.0.1 and a free port.
    explicit WebPageServer(std::map<std::string, std::string> pages);

    int Port() const { return m_server.Port(); }
    std::string Url(const std::string& path) const { return m_server.Url(path); }

private:
    std::string Reply(const std::string& head) const;

    const std::map<std::string, std::string> m_pages;
    LoopbackHttpServer m_server;  // last: its threads read the pages
};

}  // namespace systemtest
