// The one piece of CVector that is not a template: the default time hook's "now",
// kept here so that the header does not pull in the clock.
#include "base/vector.h"

#include "platform/clock.h"

namespace base::detail {

platform::OleDate CurrentLocalOleDate() {
    platform::Clock& clock = platform::GetClock();
    const std::optional<platform::FileTime> local = clock.UtcToLocal(clock.NowUtc());
    if (!local) return platform::OleDate::Invalid();
    return platform::OleDate::FromFileTime(*local);
}

}  // namespace base::detail
