// Visual themes and languages of CQGlobal, reached through "@" names.
// (Placeholder until its operations are written.)
#pragma once

namespace util {

class ThemeOps {};

}  // namespace util
