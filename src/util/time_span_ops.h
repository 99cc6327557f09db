// Time spans, captions and date windows of CQGlobal.
// (Placeholder until its operations are written.)
#pragma once

namespace util {

class TimeSpanOps {};

}  // namespace util
