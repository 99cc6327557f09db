// The Qt side of a clip region, for this folder's sources only (the device context clips with it).
#pragma once

#include <QRegion>

#include "platform/clip_region.h"

namespace platform {

struct ClipRegion::Data {
    QRegion region;
};

}  // namespace platform
