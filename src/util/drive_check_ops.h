// Drive availability checks of CQGlobal, with time-outs for network drives.
// (Placeholder until its operations are written.)
#pragma once

namespace util {

class DriveCheckOps {};

}  // namespace util
