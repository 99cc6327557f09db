// Time zones and locales of CQGlobal.
// (Placeholder until its operations are written.)
#pragma once

namespace util {

class LocaleOps {};

}  // namespace util
