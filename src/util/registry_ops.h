// Registry values, processes and the image printing program of CQGlobal.
// (Placeholder until its operations are written.)
#pragma once

namespace util {

class RegistryOps {};

}  // namespace util
