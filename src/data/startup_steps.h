// The data folder's share of the program's start-up: the database classes' ids bound to their
// factories before the registry is filled. Not here: the sequence itself (base/startup_sequence.h).
#pragma once

#include "base/startup_sequence.h"

namespace data {

// Binds "DirectQueryDB", "RemoteQueryDB", "DirectDAO", "RemoteDAO", "TextDump", "FileTransfer",
// "CopyFileWithMutex" and "HistoricalData"; false when a binding is refused
// (core::BindObjectClass's answer).
bool BindDataObjectClasses();

void AddStartupSteps(base::StartupSequence& sequence);

}  // namespace data
