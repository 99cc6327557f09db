// Colour, font and bitmap helpers of CQGlobal.
// (Placeholder until its operations are written.)
#pragma once

namespace util {

class ColorOps {};

}  // namespace util
