// Paths and file operations of CQGlobal, each guarded by a drive check.
// (Placeholder until its operations are written.)
#pragma once

namespace util {

class FileOps {};

}  // namespace util
