// The common names by id and the common methods by key against by name for every data object class
// (common_keys_check.h).
#include <gtest/gtest.h>

#include <vector>

#include "../objects/common_keys_check.h"
#include "data/copy_file_with_mutex.h"
#include "data/dao_direct.h"
#include "data/dao_remote.h"
#include "data/file_transfer.h"
#include "data/historical_data_object.h"
#include "data/query_db_direct.h"
#include "data/query_db_remote.h"
#include "data/text_dump.h"

namespace {

using common_keys_check::Class;
using common_keys_check::Of;

const std::vector<Class>& Classes() {
    static const std::vector<Class> classes = {
        Of<CNPDirectSQL>("DirectQueryDB"),       Of<CNPRemoteSQL>("RemoteQueryDB"),
        Of<CNPDirectDAO>("DirectDAO"),           Of<CNPRemoteDAO>("RemoteDAO"),
        Of<CNPFileTransfer>("FileTransfer"),     Of<CNPTextDump>("TextDump"),
        Of<CNPHistoricalData>("HistoricalData"), Of<CNPCopyFileWithMutex>("CopyFileWithMutex"),
    };
    return classes;
}

COMMON_KEYS_TESTS(DataCommonKeys, Classes)

}  // namespace
