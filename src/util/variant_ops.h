// VARIANT helpers of CQGlobal: a small variant type and its conversions.
// (Placeholder until its operations are written.)
#pragma once

namespace util {

class VariantOps {};

}  // namespace util
