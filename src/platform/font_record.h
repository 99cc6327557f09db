// The font record that font properties and drawing code pass around: the fields of a logical
// font as the project's font texts give them. Plain data without Qt; choosing a real face for it
// is the device context's business, and its text form is CQGlobal's (util/color_ops.h).
#pragma once

#include <cstdint>

#include "platform/string.h"

namespace platform {

struct FontRecord {
    static constexpr int kMaxFaceNameLength = 31;  // longer face names are cut to this
    static constexpr int32_t kWeightNormal = 400;
    static constexpr int32_t kWeightBold = 700;
    static constexpr uint8_t kDefaultCharSet = 1;
    static constexpr uint8_t kVariablePitch = 2;

    int32_t height = 0;       // pixels; negative: character height, positive: cell height, 0: default
    int32_t width = 0;        // average character width in pixels; 0: the face's own
    int32_t escapement = 0;   // tenths of a degree
    int32_t orientation = 0;  // tenths of a degree
    int32_t weight = 0;       // 100 to 900; 0: the face's default
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    String faceName;  // at most kMaxFaceNameLength characters; empty: the default face

    friend bool operator==(const FontRecord&, const FontRecord&) = default;
};

}  // namespace platform
