// CNPBasisFullScreen: the borderless window that shows the frameset over one whole monitor in
// full-screen mode, keeping the hosted window the size of its client area. Not here: entering
// and leaving the mode (the view's), the monitor list (window_layout.h).
#pragma once

#include <cstdint>

#include "platform/window.h"

class CNPBasisFullScreen : public platform::Window {
public:
    CNPBasisFullScreen() = default;

    // Makes the pop-up window over the monitor's rectangle, visible; false when it exists or
    // cannot be made.
    bool CreateFullScreen();
    // Moves the hosted window over the whole client area; nothing without one.
    void FitHostedWindow();

    // The window shown inside (not owned); null for none.
    platform::Window* m_hostedWindow = nullptr;
    // The monitor number from 1; 0 the primary screen.
    int32_t m_monitor = 0;

protected:
    void OnSize(int32_t cx, int32_t cy) override;
};
