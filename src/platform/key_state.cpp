// Key and mouse-button state as of the input the program has taken in so far, as a key state
// read while an event is handled should be.
#include "platform/key_state.h"

#include <QGuiApplication>

#include "platform/key_codes.h"

namespace platform {
namespace {

constexpr int32_t kLeftButton = 0x01, kRightButton = 0x02, kMiddleButton = 0x04;
constexpr int32_t kLeftShift = 0xA0, kRightShift = 0xA1, kLeftControl = 0xA2, kRightControl = 0xA3;
constexpr int32_t kLeftMenu = 0xA4, kRightMenu = 0xA5;

}  // namespace

bool IsVirtualKeyDown(int32_t virtualKey) {
    if (QGuiApplication::instance() == nullptr) return false;
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    switch (virtualKey) {
        case vk::kShift:
        case kLeftShift:
        case kRightShift:
            return modifiers.testFlag(Qt::ShiftModifier);
        case vk::kControl:
        case kLeftControl:
        case kRightControl:
            return modifiers.testFlag(Qt::ControlModifier);
        case vk::kMenu:
        case kLeftMenu:
        case kRightMenu:
            return modifiers.testFlag(Qt::AltModifier);
        case kLeftButton:
            return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
        case kRightButton:
            return QGuiApplication::mouseButtons().testFlag(Qt::RightButton);
        case kMiddleButton:
            return QGuiApplication::mouseButtons().testFlag(Qt::MiddleButton);
        default:
            return false;
    }
}

}  // namespace platform
