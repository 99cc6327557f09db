// Fuzz driver: database files opened as DAO stores, the SQLite store for an even first byte and
// the read-only ODBC store of Access files for an odd one (when its driver is installed); every
// table named by the file is read whole, as "DirectDAO" reads a recordset.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <vector>
#include "fuzz_support.h"

#include "data/dao_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::filesystem::path& folder = fuzz::DriverFolder("dao_store");
    static const bool odbc = !data::FindAccessOdbcDriver().empty();
    const bool access = (data[0] & 1) != 0;
    if (access && !odbc) return 0;
    const std::filesystem::path file = folder / (access ? "in.mdb" : "in.db");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    platform::String error;
    std::unique_ptr<data::DaoStore> store =
        access ? data::OpenOdbcStore(file.string(), u"", error) : data::OpenSqliteStore(file.string(), error);
    if (store) {
        std::vector<platform::String> names;
        if (store->GetTableNames(names, error)) {
            for (size_t i = 0; i < names.size() && i < 8; ++i) {
                data::DaoRows rows;
                (void)store->LoadTable(names[i].view(), rows, error);
                (void)data::QuoteIdentifier(names[i].view());
            }
        }
        (void)store->GetVersion();
    }
    store.reset();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove(entry.path(), ignored);
    return 0;
}
