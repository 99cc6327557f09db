// The libsecret functions the secret store calls, from the library opened with the first lookup,
// save or removal (on_demand_library.h); the object release comes from its GObject library.
#pragma once

#include <libsecret/secret.h>

namespace platform::detail {

struct SecretFunctions {
    decltype(&secret_password_searchv_sync) password_searchv_sync = nullptr;
    decltype(&secret_password_storev_sync) password_storev_sync = nullptr;
    decltype(&secret_password_clearv_sync) password_clearv_sync = nullptr;
    decltype(&secret_retrievable_retrieve_secret_sync) retrievable_retrieve_secret_sync = nullptr;
    decltype(&secret_retrievable_get_attributes) retrievable_get_attributes = nullptr;
    decltype(&secret_value_get_text) value_get_text = nullptr;
    decltype(&secret_value_unref) value_unref = nullptr;
    decltype(&g_object_unref) object_unref = nullptr;
};

// Null when the library or one of its functions is missing: the store is then unreachable.
const SecretFunctions* Secret();

}  // namespace platform::detail
