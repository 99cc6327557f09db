// Embedded resource files of CQGlobal, written into the resource folder on demand.
// (Placeholder until its operations are written.)
#pragma once

namespace util {

class ResourceFileOps {};

}  // namespace util
