// The page server: a page by its path, or 404.
#include "system/web_page_server.h"

namespace systemtest {

WebPageServer::WebPageServer(std::map<std::string, std::string> pages)
    : m_pages(std::move(pages)), m_server([this](const std::string& head) { return Reply(head); }) {}

std::string WebPageServer::Reply(const std::string& head) const {
    const auto page = m_pages.find(RequestPath(head));
    if (page == m_pages.end())
        return HttpReply("404 Not Found", "Content-Type: text/html; charset=utf-8\r\n", "not here");
    return HttpReply("200 OK", "Content-Type: text/html; charset=utf-8\r\n", page->second);
}

}  // namespace systemtest
