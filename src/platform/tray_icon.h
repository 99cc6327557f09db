// One icon in the desktop's notification area (system tray): its image, its tooltip, shown or
// hidden, and the right clicks and double clicks on it reported to a listener. Needs the widget
// application object (WidgetSession). Not here: the menu a click opens or what a double click
// restores; those are the listener's.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/draw_types.h"
#include "platform/string.h"

namespace platform {

class TrayIcon {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The right button went down on the icon; flags are mk:: bits (window.h), at the pointer's
        // screen position.
        virtual void OnTrayRightButtonDown(uint32_t flags, Point at) = 0;
        // The icon was double-clicked with the left button.
        virtual void OnTrayLeftDoubleClick(uint32_t flags, Point at) = 0;
    };

    // Without a widget application object the icon is inert: every call fails or does nothing.
    TrayIcon();
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // True when the icon exists (a widget application object was there when it was made). The
    // desktop is asked for it only when it is first added.
    bool IsValid() const;
    // Whether the desktop offers a notification area now; false without one (or without a display).
    static bool IsAreaAvailable();

    // The listener (null removes it); clicks without a listener are dropped.
    void SetListener(Listener* listener);

    // Sets the image from encoded bytes (PNG, BMP, ...); false when they cannot be decoded or the
    // icon is inert (the image is then unchanged).
    bool SetImage(std::span<const unsigned char> encoded);
    // Sets the tooltip text; nothing on an inert icon.
    void SetToolTip(const String& text);
    // The tooltip text; empty on an inert icon.
    String GetToolTip() const;

    // Puts the icon into the notification area; false when the icon is inert, has no image or
    // there is no area (it then appears once an area comes and it has an image).
    bool Add();
    // Takes the icon out of the notification area; false when the icon is inert or was not in.
    bool Remove();
    // Whether the icon was added and not removed.
    bool IsAdded() const;

private:
    friend struct TrayIconAccess;
    struct Native;
    std::unique_ptr<Native> m_native;
};

}  // namespace platform
