// The project that travels appended to the program's own file: its files and a trailer at the
// end of the file, read backwards, copied into a folder named after the project below the data
// folder. Not here: opening the extracted project (the main frame does) or the tool that appends.
#pragma once

#include <string>

#include "platform/string.h"

namespace browser {

// Extracts the project appended to programFile (a native path) into dataFolder (a Windows-form
// folder ending in '\'): the files go to dataFolder + the project name without ".xml". path gets
// that folder, '\' and the project name when at least one file was written, else the empty text.
// True when the trailer was read to its end or the file has none; false (path empty) when the
// program file or an entry's file cannot be opened; files already written stay.
bool ReadAppendedProject(const std::string& programFile, const platform::String& dataFolder, platform::String& path);

// ReadAppendedProject of the running program's file into the program's data folder; false
// (path empty) when either is unknown.
bool ReadAppendedProject(platform::String& path);

}  // namespace browser
