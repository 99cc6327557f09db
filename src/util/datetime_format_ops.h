// Date-time format records, output, parsing and the date-time format tables of CQGlobal.
// (Placeholder until its operations are written.)
#pragma once

namespace util {

class DateTimeFormatOps {};

}  // namespace util
