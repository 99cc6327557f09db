// The program's notification-area icon: a retrying show and hide, the tooltip cut to what the
// notification area holds, and a listener through which the main frame hears of right clicks and
// double clicks. Not here: the menu, the window's hiding and restoring (the main frame's).
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/draw_types.h"
#include "platform/string.h"

namespace platform {
class TrayIcon;
}

class CQGTaskbarIcon {
public:
    // The listener of the icon's clicks; both operations do nothing by default.
    class ConnectionPoint {
    public:
        virtual ~ConnectionPoint() = default;
        // The right button went down on the icon (mk:: flags, screen point).
        virtual void OnRButtonDown(uint32_t flags, platform::Point point);
        // The icon was double-clicked with the left button.
        virtual void OnLButtonDblClk(uint32_t flags, platform::Point point);
    };

    // What Notify asks of the notification area.
    enum class NotifyMessage { Add, Modify, Delete };

    // Characters of the tooltip the notification area holds.
    static constexpr int kTipChars = 127;

    CQGTaskbarIcon();
    // Destroys the icon (a shown icon is removed first).
    virtual ~CQGTaskbarIcon();
    CQGTaskbarIcon(const CQGTaskbarIcon&) = delete;
    CQGTaskbarIcon& operator=(const CQGTaskbarIcon&) = delete;

    // Makes the icon with its identifier, not shown; false without a widget application object
    // or when it already exists.
    bool Create(uint32_t id);
    // Removes a shown icon and destroys it; nothing when there is none.
    void Destroy();
    bool IsCreated() const;
    uint32_t GetId() const { return m_id; }

    // The listener (null removes it); clicks without one do nothing.
    void SetConnectionPoint(ConnectionPoint* listener) { m_connectionPoint = listener; }

    // Adds the icon to the notification area, trying once more when that fails. False when it is
    // already shown; else the last attempt's result. The icon counts as shown either way.
    virtual bool Show();
    // Removes the icon, trying once more when that fails. False when it is not shown; else the
    // last attempt's result. The icon counts as hidden either way.
    virtual bool Hide();
    bool IsShown() const { return m_shown; }

    // Sets the tooltip text; with refresh a shown icon is updated. The notification area gets the
    // first kTipChars characters.
    void SetTooltipText(const platform::String& text, bool refresh = true);
    const platform::String& GetTooltipText() const { return m_tooltip; }
    // Sets the icon's image from encoded bytes (PNG, ...); with refresh a shown icon is updated.
    // False when the bytes cannot be decoded or the icon does not exist.
    bool SetIcon(std::span<const unsigned char> encoded, bool refresh = true);

    // Hands the icon, its image and its tooltip to the notification area; the area's result
    // (false without an icon).
    virtual bool Notify(NotifyMessage message);

    // The platform icon; null before Create.
    platform::TrayIcon* GetPlatformIcon() { return m_icon.get(); }

private:
    class Relay;

    std::unique_ptr<platform::TrayIcon> m_icon;
    std::unique_ptr<Relay> m_relay;
    ConnectionPoint* m_connectionPoint = nullptr;
    platform::String m_tooltip;
    uint32_t m_id = 0;
    bool m_shown = false;
};
