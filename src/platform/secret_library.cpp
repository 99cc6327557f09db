#include "platform/secret_library.h"

#include "platform/on_demand_library.h"

namespace platform::detail {

const SecretFunctions* Secret() {
    static const SecretFunctions* functions = []() -> const SecretFunctions* {
        static OnDemandLibrary library("libsecret-1.so.0");
        static SecretFunctions table;
        // The library's own dependencies are searched too: g_object_unref is GObject's.
        const bool all =
            library.Resolve(table.password_searchv_sync, "secret_password_searchv_sync") &&
            library.Resolve(table.password_storev_sync, "secret_password_storev_sync") &&
            library.Resolve(table.password_clearv_sync, "secret_password_clearv_sync") &&
            library.Resolve(table.retrievable_retrieve_secret_sync, "secret_retrievable_retrieve_secret_sync") &&
            library.Resolve(table.retrievable_get_attributes, "secret_retrievable_get_attributes") &&
            library.Resolve(table.value_get_text, "secret_value_get_text") &&
            library.Resolve(table.value_unref, "secret_value_unref") &&
            library.Resolve(table.object_unref, "g_object_unref");
        return all ? &table : nullptr;
    }();
    return functions;
}

}  // namespace platform::detail
