#include "platform/curl_library.h"

#include "platform/on_demand_library.h"

namespace platform::detail {

const CurlFunctions* Curl() {
    static const CurlFunctions* functions = []() -> const CurlFunctions* {
        static OnDemandLibrary library("libcurl.so.4");
        static CurlFunctions table;
        const bool all = library.Resolve(table.global_init, "curl_global_init") &&
                         library.Resolve(table.easy_init, "curl_easy_init") &&
                         library.Resolve(table.easy_cleanup, "curl_easy_cleanup") &&
                         library.Resolve(table.easy_setopt, "curl_easy_setopt") &&
                         library.Resolve(table.easy_perform, "curl_easy_perform") &&
                         library.Resolve(table.easy_getinfo, "curl_easy_getinfo") &&
                         library.Resolve(table.slist_append, "curl_slist_append") &&
                         library.Resolve(table.slist_free_all, "curl_slist_free_all") &&
                         library.Resolve(table.multi_init, "curl_multi_init") &&
                         library.Resolve(table.multi_add_handle, "curl_multi_add_handle") &&
                         library.Resolve(table.multi_remove_handle, "curl_multi_remove_handle") &&
                         library.Resolve(table.multi_cleanup, "curl_multi_cleanup") &&
                         library.Resolve(table.multi_perform, "curl_multi_perform") &&
                         library.Resolve(table.multi_info_read, "curl_multi_info_read") &&
                         library.Resolve(table.multi_poll, "curl_multi_poll") &&
                         library.Resolve(table.multi_wakeup, "curl_multi_wakeup");
        return all ? &table : nullptr;
    }();
    return functions;
}

}  // namespace platform::detail
