// Painting of the browser's view: the form fitted to the client area by zoom or stretch, placed
// when smaller, scrolled by its offset, drawn with its theme and language selected, then the
// rubber band and the developer caption. Not here: the form's own drawing (CNPForm).
#include <algorithm>
#include <cmath>

#include "browser/views/view_browser.h"
#include "platform/device_context.h"
#include "platform/string_format.h"
#include "project/frame_wnd.h"
#include "project/root_client.h"
#include "util/global.h"

using platform::Rect;
using platform::String;

namespace browser {

Rect FitFormRect(const Rect& form, const Rect& client, double zoom, int32_t stretch, int32_t placementX,
                 int32_t placementY) {
    Rect target = form;
    const double fw = double(form.Width());
    const double fh = double(form.Height());
    const double cw = double(client.Width());
    const double ch = double(client.Height());
    if (zoom != 0) {
        target.right = static_cast<int32_t>(std::lround(form.right * zoom));
        target.bottom = static_cast<int32_t>(std::lround(form.bottom * zoom));
    } else if (stretch == CNPView::kStretchFull || stretch == CNPView::kResizeFull) {
        target = client;
    } else if ((stretch == CNPView::kStretchKeepRate || stretch == CNPView::kResizeKeepRate) && fw > 0 && fh > 0) {
        if (ch / std::max(cw, 1.0) <= fh / fw) {
            target.bottom = target.top + static_cast<int32_t>(ch);
            target.right = target.left + static_cast<int32_t>(std::lround(ch * fw / fh));
        } else {
            target.right = target.left + static_cast<int32_t>(cw);
            target.bottom = target.top + static_cast<int32_t>(std::lround(cw * fh / fw));
        }
    }
    const int64_t spareX = client.Width() - target.Width();
    const int64_t spareY = client.Height() - target.Height();
    auto shift = [](int64_t spare, int32_t placement) -> int32_t {
        if (spare <= 0) return 0;
        if (placement == 1) return static_cast<int32_t>(spare / 2);
        if (placement == 2) return static_cast<int32_t>(spare);
        return 0;
    };
    const int32_t dx = shift(spareX, placementX);
    const int32_t dy = shift(spareY, placementY);
    target.left += dx;
    target.right += dx;
    target.top += dy;
    target.bottom += dy;
    return target;
}

}  // namespace browser

namespace {

bool RootFlag(CNPObject* root, std::u16string_view name) {
    CNValue value;
    return root != nullptr && root->GetPropertyByName(CNPObject::kPropertyCurrent, name, value) &&
           value.GetBool() != 0;
}

}  // namespace

void CNPViewBrowser::PaintForm(platform::DeviceContext& dc) {
    if (m_frameWindow == nullptr || !m_frameWindow->IsWindow() || m_currentForm == nullptr) return;
    CNPForm* form = m_currentForm;
    const Rect client = m_frameWindow->GetClientRect();

    // The form's theme and language for this paint only.
    String theme, language;
    CQGlobal& global = CQGlobal::Instance();
    global.GetThemeName(theme);
    global.GetLanguageName(language);
    form->ApplyVisualTheme(String());
    form->ApplyLocaleLanguage();

    const Rect design = form->GetRect();
    Rect target = browser::FitFormRect(design, client, m_zoomRatio, m_stretchMode, m_placementX, m_placementY);
    if (m_zoomRatio != 0 && m_zoomCenterPending != 0) {
        form->ScrollRequestX() = {true, static_cast<int32_t>(m_zoomCenter.x * m_zoomRatio - client.Width() / 2)};
        form->ScrollRequestY() = {true, static_cast<int32_t>(m_zoomCenter.y * m_zoomRatio - client.Height() / 2)};
        m_zoomCenterPending = 0;
    }
    if (m_zoomRatio == 0 && (m_stretchMode == kResizeFull || m_stretchMode == kResizeKeepRate)) {
        form->SetRect({design.left, design.top, design.left + static_cast<int32_t>(target.Width()),
                       design.top + static_cast<int32_t>(target.Height())});
    }
    if (target != m_lastFormRect || client != m_lastClientRect) {
        m_lastFormRect = target;
        m_lastClientRect = client;
        SetScrollSizes(static_cast<int32_t>(target.Width()), static_cast<int32_t>(target.Height()));
    }

    auto scrollAxis = [&](CNPForm::SCROLLREQUEST& request, platform::ScrollBar bar, int64_t content, int64_t view) {
        if (request.pending) {
            const int64_t limit = std::max<int64_t>(content - view, 0);
            request.position = static_cast<int32_t>(std::clamp<int64_t>(request.position, 0, limit));
            m_frameWindow->SetScrollPos(bar, request.position, true);
            request.pending = false;
        } else {
            request.position = m_frameWindow->GetScrollPos(bar);
        }
        return request.position;
    };
    const int32_t offsetX =
        scrollAxis(form->ScrollRequestX(), platform::ScrollBar::Horizontal, target.Width(), client.Width());
    const int32_t offsetY =
        scrollAxis(form->ScrollRequestY(), platform::ScrollBar::Vertical, target.Height(), client.Height());
    target.left -= offsetX;
    target.right -= offsetX;
    target.top -= offsetY;
    target.bottom -= offsetY;

    if (target != client) {
        uint32_t fill = form->GetSettings().viewFillColor.GetColor();
        if (fill == UINT32_MAX) {
            if (auto* root = dynamic_cast<CNPRootClient*>(GetRoot())) fill = root->GetSettings().viewFillColor.GetColor();
        }
        if (fill != UINT32_MAX) dc.FillRect(client, fill);
    }
    form->SetViewRectAndRescale(&dc, target);
    m_fullPaint = 0;
    m_blitAll = 0;

    if (!m_selection.IsEmpty()) dc.DrawFocusRect(m_selection);
    if (RootFlag(GetRoot(), u"DeveloperMode")) {
        String caption = platform::Format(u"%d x %d", static_cast<int32_t>(client.Width()),
                                          static_cast<int32_t>(client.Height()));
        if (!m_name.IsEmpty()) caption = m_name + u" " + caption;
        Rect where{0, 0, client.right, client.bottom};
        dc.DrawText(caption.view(), where, 0);
    }
    global.SelectTheme(theme);
    global.SelectLanguage(language);
}
