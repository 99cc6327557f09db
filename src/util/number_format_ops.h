// Number format records, number formatting and the number format tables of CQGlobal.
// (Placeholder until its operations are written.)
#pragma once

namespace util {

class NumberFormatOps {};

}  // namespace util
