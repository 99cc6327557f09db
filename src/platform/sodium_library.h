// The libsodium functions the update signature check calls, from the library opened with the
// first check (on_demand_library.h).
#pragma once

#include <sodium.h>

namespace platform::detail {

struct SodiumFunctions {
    decltype(&sodium_init) init = nullptr;
    decltype(&crypto_sign_verify_detached) sign_verify_detached = nullptr;
};

// Null when the library or one of its functions is missing: no signature can be checked.
const SodiumFunctions* Sodium();

}  // namespace platform::detail
