// Clipboard text, document paths and small helpers of CQGlobal.
// (Placeholder until its operations are written.)
#pragma once

namespace util {

class DocumentOps {};

}  // namespace util
