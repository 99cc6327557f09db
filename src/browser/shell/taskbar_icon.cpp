// The notification-area icon over the platform's tray icon. The shown flag follows the request,
// not the result, so that one failed add or remove does not block the next show or hide.
#include "browser/shell/taskbar_icon.h"

#include "platform/tray_icon.h"

void CQGTaskbarIcon::ConnectionPoint::OnRButtonDown(uint32_t, platform::Point) {}
void CQGTaskbarIcon::ConnectionPoint::OnLButtonDblClk(uint32_t, platform::Point) {}

// Passes the platform icon's clicks on to the current listener.
class CQGTaskbarIcon::Relay final : public platform::TrayIcon::Listener {
public:
    explicit Relay(CQGTaskbarIcon& owner) : m_owner(owner) {}
    void OnTrayRightButtonDown(uint32_t flags, platform::Point at) override {
        if (m_owner.m_connectionPoint != nullptr) m_owner.m_connectionPoint->OnRButtonDown(flags, at);
    }
    void OnTrayLeftDoubleClick(uint32_t flags, platform::Point at) override {
        if (m_owner.m_connectionPoint != nullptr) m_owner.m_connectionPoint->OnLButtonDblClk(flags, at);
    }

private:
    CQGTaskbarIcon& m_owner;
};

CQGTaskbarIcon::CQGTaskbarIcon() = default;

CQGTaskbarIcon::~CQGTaskbarIcon() {
    // Not Destroy(): a derived Hide is gone by now, so the base's removal is used.
    if (m_icon && m_shown) m_icon->Remove();
}

bool CQGTaskbarIcon::Create(uint32_t id) {
    if (m_icon) return false;
    auto icon = std::make_unique<platform::TrayIcon>();
    if (!icon->IsValid()) return false;
    m_relay = std::make_unique<Relay>(*this);
    icon->SetListener(m_relay.get());
    m_icon = std::move(icon);
    m_id = id;
    m_shown = false;
    return true;
}

void CQGTaskbarIcon::Destroy() {
    if (!m_icon) return;
    if (m_shown) Hide();
    m_icon.reset();
    m_relay.reset();
    m_shown = false;
}

bool CQGTaskbarIcon::IsCreated() const { return m_icon != nullptr; }

bool CQGTaskbarIcon::Show() {
    if (m_shown) return false;
    bool result = Notify(NotifyMessage::Add);
    if (!result) result = Notify(NotifyMessage::Add);
    m_shown = true;
    return result;
}

bool CQGTaskbarIcon::Hide() {
    if (!m_shown) return false;
    bool result = Notify(NotifyMessage::Delete);
    if (!result) result = Notify(NotifyMessage::Delete);
    m_shown = false;
    return result;
}

void CQGTaskbarIcon::SetTooltipText(const platform::String& text, bool refresh) {
    m_tooltip = text;
    if (refresh && m_shown) Notify(NotifyMessage::Modify);
}

bool CQGTaskbarIcon::SetIcon(std::span<const unsigned char> encoded, bool refresh) {
    if (!m_icon || !m_icon->SetImage(encoded)) return false;
    if (refresh && m_shown) Notify(NotifyMessage::Modify);
    return true;
}

bool CQGTaskbarIcon::Notify(NotifyMessage message) {
    if (!m_icon) return false;
    // The tip is filled for every message, removal included.
    m_icon->SetToolTip(m_tooltip.Left(kTipChars));
    switch (message) {
        case NotifyMessage::Add:
            return m_icon->Add();
        case NotifyMessage::Modify:
            return m_icon->IsAdded();
        case NotifyMessage::Delete:
            return m_icon->Remove();
    }
    return false;
}
