// Painting of the browser's view: the form fitted to the client area by zoom or stretch, placed
// when smaller, scrolled by its offset, drawn with its theme and language selected, then the
// rubber band and the developer caption. Not here: the form's own drawing (CNPForm).
#include <algorithm>
#include <cmath>

#include "browser/views/comment_overlay.h"
#include "browser/views/project_base.h"
#include "browser/views/view_browser.h"
#include "objects/child_walk.h"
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
    return root != nullptr && root->GetPropertyByName(CNPObject::kPropertyCurrent, name, value) && value.GetBool() != 0;
}

// How far an object's marks reach beyond its bounds: the focus frame and the hover rings.
constexpr int32_t kMarkMargin = 4;

Rect Union(const Rect& a, const Rect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

Rect Intersection(const Rect& a, const Rect& b) {
    const Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return r.IsEmpty() ? Rect{} : r;
}

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.IsEmpty() || (outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
                               outer.bottom >= inner.bottom);
}

Rect Inflated(const Rect& r, int32_t by) {
    if (r.IsEmpty()) return r;
    auto grow = [](int32_t v, int32_t d) {
        return static_cast<int32_t>(std::clamp<int64_t>(int64_t{v} + d, INT32_MIN, INT32_MAX));
    };
    return {grow(r.left, -by), grow(r.top, -by), grow(r.right, by), grow(r.bottom, by)};
}

// The places of the marked objects below the object (where they are and where they were last
// painted, with their marks' margin) joined into area; with clear, their marks go.
void CollectPending(CNPObject* object, Rect& area, bool clear) {
    for (int32_t i = 0, count = object->GetChildCount(); i < count; ++i) {
        CNPObject* child = CNPObject::FromObject(object->GetChild(i));
        if (child == nullptr) continue;
        if (child->IsPaintPending()) {
            area = Union(area, Inflated(Union(child->GetBoundsRect(), child->GetPaintedBounds()), kMarkMargin));
            if (clear) child->ClearPaintPending();
        }
        CollectPending(child, area, clear);
    }
}

// Clears every mark below the object: a full paint has drawn them all.
void ClearPending(CNPObject* object) {
    for (int32_t i = 0, count = object->GetChildCount(); i < count; ++i) {
        CNPObject* child = CNPObject::FromObject(object->GetChild(i));
        if (child == nullptr) continue;
        child->ClearPaintPending();
        ClearPending(child);
    }
}

// The area but for the hole, in the colour.
void FillAround(platform::DeviceContext& dc, const Rect& area, const Rect& hole, uint32_t color) {
    const Rect inside = Intersection(area, hole);
    if (inside.IsEmpty()) {
        dc.FillRect(area, color);
        return;
    }
    dc.FillRect({area.left, area.top, area.right, inside.top}, color);
    dc.FillRect({area.left, inside.bottom, area.right, area.bottom}, color);
    dc.FillRect({area.left, inside.top, inside.left, inside.bottom}, color);
    dc.FillRect({inside.right, inside.top, area.right, inside.bottom}, color);
}

uint32_t ViewFillColor(CNPForm* form, CNPObject* root) {
    uint32_t fill = form->GetSettings().viewFillColor.GetColor();
    if (fill == platform::kNoColor) {
        if (auto* rootClient = dynamic_cast<CNPRootClient*>(root))
            fill = rootClient->GetSettings().viewFillColor.GetColor();
    }
    return fill;
}

}  // namespace

void CNPViewBrowser::DrawViewMarks(platform::DeviceContext& dc, const Rect& area, uint32_t captionAlign) {
    if (!m_selection.IsEmpty()) dc.DrawFocusRect(m_selection);
    if (!RootFlag(GetRoot(), u"DeveloperMode")) return;
    String caption =
        platform::Format(u"%d x %d", static_cast<int32_t>(area.Width()), static_cast<int32_t>(area.Height()));
    if (!m_name.IsEmpty()) caption = m_name + u" " + caption;
    Rect where = area;
    dc.DrawText(caption.view(), where, captionAlign | platform::TextFormat::kNoPrefix);
}

bool CNPViewBrowser::NeedsFullPaint(const Rect& target) const {
    CNPForm* form = m_currentForm;
    return form->GetSettings().drawMode != CNPForm::kDrawModeAccelerate || form->GetViewRect() != target ||
           form->IsPaintPending() || m_fullPaint != 0;
}

Rect CNPViewBrowser::PendingArea() const {
    Rect area;
    if (m_currentForm != nullptr) CollectPending(m_currentForm, area, false);
    return area;
}

void CNPViewBrowser::PaintForm(platform::DeviceContext& dc, uint32_t base) {
    if (m_frameWindow == nullptr || !m_frameWindow->IsWindow() || m_currentForm == nullptr) {
        dc.FillRect(dc.GetClipRegion().GetBox(), base);
        return;
    }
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

    // The form is drawn straight into the window's picture. Everything the paint shows is drawn
    // again, as that picture keeps nothing for the update rectangle; beyond it, only what changed
    // since the last paint, which the window then paints too.
    const bool resized = client != m_paintedClient;
    m_paintedClient = client;
    const uint32_t fill = ViewFillColor(form, GetRoot());
    // Comments shown or hidden, or shown otherwise, change the whole form's picture.
    const CommentState comments = m_project
                                      ? CommentState{m_project->GetCommentDisplay(), m_project->GetCommentChildLevel(),
                                                     m_project->GetCommentProperty()}
                                      : CommentState{};
    const bool full = resized || NeedsFullPaint(target) || comments != m_paintedComments;
    m_paintedComments = comments;
    Rect drawn;
    if (full) {
        drawn = client;
    } else {
        CollectPending(form, drawn, true);
        drawn = Intersection(drawn, client);
    }
    const Rect update = m_frameWindow->GetUpdateRect();
    drawn = Union(drawn, update);
    if (m_blitAll != 0) {
        drawn = client;
        --m_blitAll;
    }
    // Within a paint only the update rectangle reaches the screen; outside one (a test's own
    // picture) all that is drawn.
    const Rect shown = update.IsEmpty() ? drawn : Intersection(drawn, update);
    if (!shown.IsEmpty()) {
        dc.Save();
        if (update.IsEmpty()) {
            dc.SetClipRect(shown);
        } else {
            dc.IntersectClipRect(shown);
        }
        if (target != client && fill != platform::kNoColor) {
            dc.FillRect(shown, fill);
        } else {
            // The base only where the form's own background will not paint over it.
            FillAround(dc, shown, form->HasOpaqueBackground() ? target : Rect{}, base);
        }
        if (full) {
            form->SetViewRectAndRescale(&dc, target);
        } else {
            // Everything under the shown part is drawn, in order, so that objects that overlap a
            // changed one and the background image stay whole.
            form->PaintBackground(&dc, target);
            const double zoomX = form->GetZoomX();
            const double zoomY = form->GetZoomY();
            objects::ForEachPanelChild(form, [&](CNPObject* child) {
                if (child->IntersectsRect(shown)) child->Paint(&dc, zoomX, zoomY);
            });
            form->DrawFocusAndHover(&dc);
        }
        browser::DrawCommentOverlay(dc, form, m_project);
        dc.Restore();
    } else if (full) {
        form->SetViewRectAndRescale(nullptr, target);  // nothing to draw on: the place is still taken
    }
    if (full) {
        form->ClearPaintPending();
        ClearPending(form);
        if (m_fullPaint != 0) --m_fullPaint;
    }
    // A part that changed and that this paint does not show is shown by the next.
    if (!Contains(update, drawn)) m_frameWindow->InvalidateRect(drawn);

    DrawViewMarks(dc, client, platform::TextFormat::kLeft);
    global.SelectTheme(theme);
    global.SelectLanguage(language);
}
