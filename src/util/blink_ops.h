// Blink formats of CQGlobal: named blink intervals.
// (Placeholder until its operations are written.)
#pragma once

namespace util {

class BlinkOps {};

}  // namespace util
