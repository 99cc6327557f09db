// Text files of CQGlobal: opening, reading and writing texts in several encodings.
// (Placeholder until its operations are written.)
#pragma once

namespace util {

class TextFileOps {};

}  // namespace util
