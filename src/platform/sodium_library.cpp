#include "platform/sodium_library.h"

#include "platform/on_demand_library.h"

namespace platform::detail {

const SodiumFunctions* Sodium() {
    static const SodiumFunctions* functions = []() -> const SodiumFunctions* {
        static OnDemandLibrary library("libsodium.so.23");
        static SodiumFunctions table;
        const bool all = library.Resolve(table.init, "sodium_init") &&
                         library.Resolve(table.sign_verify_detached, "crypto_sign_verify_detached");
        return all ? &table : nullptr;
    }();
    return functions;
}

}  // namespace platform::detail
