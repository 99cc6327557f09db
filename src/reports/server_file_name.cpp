// Cutting a server's file name to the one component a local folder takes.
#include "reports/server_file_name.h"

#include <algorithm>

namespace reports {

platform::String ServerFileNameInFolder(const platform::String& serverName) {
    const int cut = std::max(serverName.ReverseFind(u'\\'), serverName.ReverseFind(u'/'));
    const platform::String name = cut < 0 ? serverName : serverName.Mid(cut + 1);
    if (name == u"." || name == u"..") return platform::String();
    return name;
}

}  // namespace reports
