// The effective values of a side menu division: each unset field (DEFAULT choice, size -1) taken
// from the menu's default division for its position, as the layout and the drawing both need.
// Internal to the side menu sources; no other folder includes it.
#pragma once

#include <cstdint>

#include "menus/side_menu_item.h"

namespace menus::division_values {

struct Effective {
    int32_t type = kDivTypeNone;  // DEFAULT twice counts as NONE
    int32_t alignX = 0;
    int32_t alignY = 0;
    int32_t sizeX = 0;
    int32_t sizeY = 0;
    int32_t paddingX = 0;
    int32_t paddingY = 0;
    int32_t imageCheckPos = 0;
    int32_t imageTextPos = 0;
    int32_t titleTextPos = 0;
    int32_t titleDescPos = 0;
};

inline int32_t Choice(int32_t own, int32_t fallback) { return own != 0 ? own : fallback; }
inline int32_t Size(int32_t own, int32_t fallback) { return own != -1 ? own : fallback; }

inline Effective Resolve(const CNPSideMenu::DIVISION& own, const CNPSideMenu::DIVISION& def) {
    Effective e;
    e.type = Choice(own.divType, def.divType);
    if (e.type == kDivTypeDefault) e.type = kDivTypeNone;
    e.alignX = Choice(own.divAlignX, def.divAlignX);
    e.alignY = Choice(own.divAlignY, def.divAlignY);
    e.sizeX = Size(own.divSizeX, def.divSizeX);
    e.sizeY = Size(own.divSizeY, def.divSizeY);
    e.paddingX = Size(own.divPaddingX, def.divPaddingX);
    e.paddingY = Size(own.divPaddingY, def.divPaddingY);
    e.imageCheckPos = Choice(own.imageCheckPos, def.imageCheckPos);
    e.imageTextPos = Choice(own.imageTextPos, def.imageTextPos);
    e.titleTextPos = Choice(own.titleTextPos, def.titleTextPos);
    e.titleDescPos = Choice(own.titleDescPos, def.titleDescPos);
    return e;
}

// The image (or mark) size along one axis: the own image size, the own division size, the
// default's image size, the default's division size, the first that is 0 or more.
inline int32_t ImageExtent(int32_t ownImage, int32_t ownDiv, int32_t defImage, int32_t defDiv) {
    if (ownImage >= 0) return ownImage;
    if (ownDiv >= 0) return ownDiv;
    if (defImage >= 0) return defImage;
    return defDiv;
}
inline int32_t ImageWidth(const CNPSideMenu::DIVISION& own, const CNPSideMenu::DIVISION& def) {
    return ImageExtent(own.imageSizeX, own.divSizeX, def.imageSizeX, def.divSizeX);
}
inline int32_t ImageHeight(const CNPSideMenu::DIVISION& own, const CNPSideMenu::DIVISION& def) {
    return ImageExtent(own.imageSizeY, own.divSizeY, def.imageSizeY, def.divSizeY);
}

// Positions in the lists of SideMenuChoices.
inline constexpr int32_t kAlignXLeft = 1;
inline constexpr int32_t kAlignXCenter = 2;
inline constexpr int32_t kAlignXRight = 3;
inline constexpr int32_t kAlignXCenterItem = 4;
inline constexpr int32_t kAlignYTop = 1;
inline constexpr int32_t kAlignYCenter = 2;
inline constexpr int32_t kAlignYBottom = 3;
inline constexpr int32_t kTextPosNone = 1;
inline constexpr int32_t kTextPosBottom = 2;
inline constexpr int32_t kTextPosBottom2 = 3;
inline constexpr int32_t kTextPosBottomDesc = 4;
inline constexpr int32_t kTextPosBottomDesc2 = 5;
inline constexpr int32_t kTitleNone = 1;
inline constexpr int32_t kTitleLeftTop = 2;
inline constexpr int32_t kTitleRightTop = 3;
inline constexpr int32_t kTitleLeftBottom = 4;
inline constexpr int32_t kTitleRightBottom = 5;

// A title position that names a corner (not DEFAULT or NONE).
inline bool IsCorner(int32_t titlePos) { return titlePos >= kTitleLeftTop && titlePos <= kTitleRightBottom; }

}  // namespace menus::division_values
