// Binds the database and file classes' ids. Binding only replaces the stand-in factory of a row; the
// registry itself is filled by the core's step.
#include "data/startup_steps.h"

#include "core/object_class_registrations.h"
#include "data/copy_file_with_mutex.h"
#include "data/dao_direct.h"
#include "data/dao_remote.h"
#include "data/file_transfer.h"
#include "data/historical_data_object.h"
#include "data/query_db_direct.h"
#include "data/query_db_remote.h"
#include "data/text_dump.h"

namespace data {

bool BindDataObjectClasses() {
    bool ok = core::BindObjectClass(u"DirectQueryDB", core::MakeStandardFactory<CNPDirectSQL>);
    ok = core::BindObjectClass(u"RemoteQueryDB", core::MakeStandardFactory<CNPRemoteSQL>) && ok;
    ok = core::BindObjectClass(u"DirectDAO", core::MakeStandardFactory<CNPDirectDAO>) && ok;
    ok = core::BindObjectClass(u"RemoteDAO", core::MakeStandardFactory<CNPRemoteDAO>) && ok;
    ok = core::BindObjectClass(u"TextDump", core::MakeStandardFactory<CNPTextDump>) && ok;
    ok = core::BindObjectClass(u"FileTransfer", core::MakeStandardFactory<CNPFileTransfer>) && ok;
    ok = core::BindObjectClass(u"CopyFileWithMutex", core::MakeStandardFactory<CNPCopyFileWithMutex>) && ok;
    ok = core::BindObjectClass(u"HistoricalData", core::MakeStandardFactory<CNPHistoricalData>) && ok;
    return ok;
}

void AddStartupSteps(base::StartupSequence& sequence) {
    (void)sequence;
    BindDataObjectClasses();
}

}  // namespace data
