// The table of named date-time formats of CQGlobal and the by-name operations on it.
// (Placeholder until its operations are written.)
#pragma once

namespace util {

class DateTimeTableOps {};

}  // namespace util
