// Hot keys as passive key grabs on every root window of Qt's own X connection: the server then
// reports the key to us alone, whatever has the focus. The grabs' events are picked out of Qt's
// event stream by a native event filter, and the handler runs later from the event loop (a
// script may open a dialog, which must not run inside Qt's event processing).
#include "platform/hot_keys.h"

#include <QtGui/qguiapplication_platform.h>
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/key_codes.h"
#include "platform/program_calls_qt.h"

namespace platform {
namespace {

constexpr uint16_t kShiftMask = XCB_MOD_MASK_SHIFT, kLockMask = XCB_MOD_MASK_LOCK;
constexpr uint16_t kControlMask = XCB_MOD_MASK_CONTROL, kAltMask = XCB_MOD_MASK_1;
constexpr uint32_t kNumLockSymbol = 0xff7f;

struct Grab {
    uint32_t id;
    int32_t virtualKey;
    xcb_keycode_t keycode;
    uint16_t modifiers;  // X modifier mask
};

struct HotKeyState {
    std::vector<Grab> grabs;
    HotKeyHandler handler;
    std::unique_ptr<QAbstractNativeEventFilter> filter;
};

HotKeyState& State() {
    static HotKeyState state;
    return state;
}

xcb_connection_t* Connection() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr) return nullptr;
    // Under XWayland a grab holds only while an X window has the focus: not system-wide.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* session = std::getenv("XDG_SESSION_TYPE");
    if ((wayland && *wayland) || (session && std::string_view(session) == "wayland")) return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

std::vector<xcb_window_t> Roots(xcb_connection_t* connection) {
    std::vector<xcb_window_t> roots;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem > 0; xcb_screen_next(&it))
        roots.push_back(it.data->root);
    return roots;
}

// The key codes of the symbol, the ones that type it unshifted first; empty when none does.
std::vector<xcb_keycode_t> KeycodesOf(xcb_connection_t* connection, uint32_t symbol) {
    std::vector<xcb_keycode_t> found;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
    if (reply == nullptr) return found;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply);
    const int perKey = reply->keysyms_per_keycode;
    for (int column = 0; column < perKey; ++column) {
        for (int key = 0; key < count; ++key) {
            if (symbols[key * perKey + column] == symbol)
                found.push_back(static_cast<xcb_keycode_t>(setup->min_keycode + key));
        }
    }
    std::free(reply);
    return found;
}

// The modifier bit that Num Lock sets; 0 when no modifier carries it.
uint16_t NumLockMask(xcb_connection_t* connection) {
    const std::vector<xcb_keycode_t> numLock = KeycodesOf(connection, kNumLockSymbol);
    xcb_get_modifier_mapping_reply_t* reply =
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr);
    if (reply == nullptr) return 0;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply);
    uint16_t mask = 0;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < reply->keycodes_per_modifier; ++i) {
            const xcb_keycode_t code = codes[modifier * reply->keycodes_per_modifier + i];
            for (xcb_keycode_t n : numLock)
                if (code != 0 && code == n) mask = static_cast<uint16_t>(1u << modifier);
        }
    }
    std::free(reply);
    return mask;
}

// The modifier masks of one hot key: its own, with and without Caps Lock and Num Lock.
std::vector<uint16_t> LockVariants(xcb_connection_t* connection, uint16_t modifiers) {
    const uint16_t numLock = NumLockMask(connection);
    std::vector<uint16_t> variants{modifiers, static_cast<uint16_t>(modifiers | kLockMask)};
    if (numLock != 0) {
        variants.push_back(static_cast<uint16_t>(modifiers | numLock));
        variants.push_back(static_cast<uint16_t>(modifiers | numLock | kLockMask));
    }
    return variants;
}

void Ungrab(xcb_connection_t* connection, const Grab& grab) {
    for (xcb_window_t root : Roots(connection))
        for (uint16_t mask : LockVariants(connection, grab.modifiers))
            xcb_ungrab_key(connection, grab.keycode, root, mask);
    xcb_flush(connection);
}

// Every variant on every root, or none: false when the server refused one.
bool GrabAll(xcb_connection_t* connection, xcb_keycode_t keycode, uint16_t modifiers) {
    const std::vector<uint16_t> variants = LockVariants(connection, modifiers);
    bool granted = true;
    for (xcb_window_t root : Roots(connection)) {
        for (uint16_t mask : variants) {
            // Events go to the root window, not to one of ours that has the focus.
            const xcb_void_cookie_t cookie =
                xcb_grab_key_checked(connection, 0, root, mask, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
                std::free(error);
                granted = false;
            }
        }
    }
    if (!granted) Ungrab(connection, Grab{0, 0, keycode, modifiers});
    return granted;
}

class HotKeyFilter final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        const uint8_t type = event->response_type & 0x7f;
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
        if (key->event != key->root) return false;  // typed into a window: not a grab's
        const uint16_t held = key->state & (kShiftMask | kControlMask | kAltMask);
        for (const Grab& grab : State().grabs) {
            if (grab.keycode != key->detail || grab.modifiers != held) continue;
            if (type == XCB_KEY_PRESS) {
                const uint32_t id = grab.id;
                const int32_t virtualKey = grab.virtualKey;
                detail::QueueProgramCall(QCoreApplication::instance(), [id, virtualKey] {
                    if (HotKeyHandler handler = State().handler) handler(id, virtualKey);
                });
            }
            return true;
        }
        return false;
    }
};

}  // namespace

void SetHotKeyHandler(HotKeyHandler handler) { State().handler = std::move(handler); }

bool HotKeysAvailable() { return Connection() != nullptr; }

bool RegisterHotKey(uint32_t id, int32_t virtualKey, uint32_t modifiers) {
    xcb_connection_t* connection = Connection();
    const uint32_t symbol = KeySymbolOfVirtualKey(virtualKey);
    if (connection == nullptr || symbol == 0) return false;
    uint16_t mask = 0;
    if (modifiers & hotkeymod::kShift) mask |= kShiftMask;
    if (modifiers & hotkeymod::kControl) mask |= kControlMask;
    if (modifiers & hotkeymod::kAlt) mask |= kAltMask;
    const std::vector<xcb_keycode_t> keycodes = KeycodesOf(connection, symbol);
    if (keycodes.empty()) return false;
    HotKeyState& state = State();
    for (const Grab& grab : state.grabs) {
        if (grab.id == id || (grab.keycode == keycodes.front() && grab.modifiers == mask)) return false;
    }
    if (!GrabAll(connection, keycodes.front(), mask)) return false;
    state.grabs.push_back(Grab{id, virtualKey, keycodes.front(), mask});
    if (!state.filter) {
        state.filter = std::make_unique<HotKeyFilter>();
        QCoreApplication::instance()->installNativeEventFilter(state.filter.get());
    }
    return true;
}

void UnregisterHotKey(uint32_t id) {
    HotKeyState& state = State();
    for (auto it = state.grabs.begin(); it != state.grabs.end(); ++it) {
        if (it->id != id) continue;
        if (xcb_connection_t* connection = Connection()) Ungrab(connection, *it);
        state.grabs.erase(it);
        break;
    }
    // The filter goes with the last grab, while the application that holds it still exists.
    if (state.grabs.empty() && state.filter) {
        if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(state.filter.get());
        state.filter.reset();
    }
}

uint32_t KeySymbolOfVirtualKey(int32_t virtualKey) {
    struct Symbol {
        int32_t virtualKey;
        uint32_t symbol;
    };
    static constexpr Symbol kSymbols[] = {
        {vk::kBack, 0xff08},
        {vk::kTab, 0xff09},
        {vk::kClear, 0xff0b},
        {vk::kReturn, 0xff0d},
        {vk::kPause, 0xff13},
        {vk::kScroll, 0xff14},
        {vk::kEscape, 0xff1b},
        {vk::kSpace, 0x20},
        {vk::kHome, 0xff50},
        {vk::kLeft, 0xff51},
        {vk::kUp, 0xff52},
        {vk::kRight, 0xff53},
        {vk::kDown, 0xff54},
        {vk::kPrior, 0xff55},
        {vk::kNext, 0xff56},
        {vk::kEnd, 0xff57},
        {vk::kSelect, 0xff60},
        {vk::kSnapshot, 0xff61},
        {vk::kExecute, 0xff62},
        {vk::kInsert, 0xff63},
        {vk::kApps, 0xff67},
        {vk::kHelp, 0xff6a},
        {vk::kNumLock, 0xff7f},
        {vk::kMultiply, 0xffaa},
        {vk::kAdd, 0xffab},
        {vk::kSubtract, 0xffad},
        {vk::kDecimal, 0xffae},
        {vk::kDivide, 0xffaf},
        {vk::kCapital, 0xffe5},
        {vk::kLWin, 0xffeb},
        {vk::kRWin, 0xffec},
        {vk::kDelete, 0xffff},
        {vk::kOem1, ';'},
        {vk::kOemPlus, '='},
        {vk::kOemComma, ','},
        {vk::kOemMinus, '-'},
        {vk::kOemPeriod, '.'},
        {vk::kOem2, '/'},
        {vk::kOem3, '`'},
        {vk::kOem4, '['},
        {vk::kOem5, '\\'},
        {vk::kOem6, ']'},
        {vk::kOem7, '\''},
        {vk::kVolumeDown, 0x1008ff11},
        {vk::kVolumeMute, 0x1008ff12},
        {vk::kVolumeUp, 0x1008ff13},
        {vk::kMediaPlayPause, 0x1008ff14},
        {vk::kMediaStop, 0x1008ff15},
        {vk::kMediaPrevTrack, 0x1008ff16},
        {vk::kMediaNextTrack, 0x1008ff17},
        {vk::kBrowserHome, 0x1008ff18},
        {vk::kLaunchMail, 0x1008ff19},
        {vk::kBrowserSearch, 0x1008ff1b},
        {vk::kBrowserBack, 0x1008ff26},
        {vk::kBrowserForward, 0x1008ff27},
        {vk::kBrowserStop, 0x1008ff28},
        {vk::kBrowserRefresh, 0x1008ff29},
        {vk::kBrowserFavorites, 0x1008ff30},
        {vk::kSleep, 0x1008ff2f},
    };
    if (virtualKey >= 'A' && virtualKey <= 'Z') return static_cast<uint32_t>(virtualKey - 'A' + 'a');
    if (virtualKey >= '0' && virtualKey <= '9') return static_cast<uint32_t>(virtualKey);
    if (virtualKey >= vk::kNumpad0 && virtualKey <= vk::kNumpad0 + 9)
        return 0xffb0 + static_cast<uint32_t>(virtualKey - vk::kNumpad0);
    if (virtualKey >= vk::kF1 && virtualKey < vk::kF1 + 24) return 0xffbe + static_cast<uint32_t>(virtualKey - vk::kF1);
    for (const Symbol& s : kSymbols)
        if (s.virtualKey == virtualKey) return s.symbol;
    return 0;
}

}  // namespace platform
