// Power-factor scales of CQGlobal.
// (Placeholder until its operations are written.)
#pragma once

namespace util {

class PowerFactorOps {};

}  // namespace util
