// CNPViewBrowserControl: the child view of a view control, its creation in the holding view and
// its release, and the drawing of its form into the control's device context. Not here: the
// control (above the browser), the view browser's own behaviour.
#include "browser/views/view_browser_control.h"
#include "browser/views/comment_overlay.h"

#include <algorithm>

#include "browser/views/project_base.h"
#include "platform/device_context.h"
#include "project/form.h"
#include "project/root_client.h"
#include "util/global.h"

using platform::Rect;
using platform::String;

namespace browser {

bool CreateControlView(ProjectBase& project, CNPViewBrowser& holder, CNPObject& viewControl, ViewControlLink& link) {
    auto* child = new CNPViewBrowserControl();
    child->SetProject(&project);
    child->Attach(holder.GetHostWnd(), holder.GetFramesetWindowPtr(), holder.GetFrameWindowPtr());
    child->SetLinks(&viewControl, &link, &holder);
    link.AttachChildView(child);
    holder.AddChildView(child);
    return true;
}

int32_t ReleaseViewBrowserControl(ProjectBase& project, CNPViewBrowser* control) {
    if (control == nullptr) return 1;
    if (CNPForm* form = control->GetForm()) {
        control->SetCurrentForm(nullptr);
        project.ReleaseForm(form);
    }
    control->OnBeforeDelete();
    control->Delete();
    return 1;
}

}  // namespace browser

CNPViewBrowserControl::CNPViewBrowserControl() { m_stretchMode = kStretchFull; }

CNPViewBrowserControl::~CNPViewBrowserControl() {
    if (m_link != nullptr) m_link->ChildViewGone(this);
}

void CNPViewBrowserControl::SetLinks(CNPObject* control, browser::ViewControlLink* link, CNPViewBrowser* holder) {
    m_control = control;
    m_link = link;
    m_holder = holder;
}

void CNPViewBrowserControl::ForgetControl() {
    m_control = nullptr;
    m_link = nullptr;
}

CNPInPlaceEdit* CNPViewBrowserControl::GetInPlaceEdit() { return m_holder ? m_holder->GetInPlaceEdit() : nullptr; }

String CNPViewBrowserControl::GetScriptViewName() { return m_holder ? m_holder->GetName() : String(); }

void CNPViewBrowserControl::SetKeyDownSeen(bool seen) {
    m_keyDownSeen = seen ? 1 : 0;
    if (m_holder != nullptr) m_holder->SetKeyDownSeen(seen);
}

void CNPViewBrowserControl::InvalidateFrame() {
    if (m_control != nullptr) m_control->Invalidate(0);
}

void CNPViewBrowserControl::DrawForm(platform::DeviceContext& dc, const Rect& area, const Rect& formRect, bool clip) {
    m_clipForm = clip;
    CNPForm* form = m_currentForm;
    if (form == nullptr) return;
    const Rect origin{0, 0, area.right - area.left, area.bottom - area.top};
    Rect target = browser::FitFormRect(formRect, origin, m_zoomRatio, m_stretchMode, m_placementX, m_placementY);
    if (m_zoomRatio == 0 && (m_stretchMode == kResizeFull || m_stretchMode == kResizeKeepRate)) {
        const Rect design = form->GetRect();
        form->SetRect({design.left, design.top, design.left + static_cast<int32_t>(target.Width()),
                       design.top + static_cast<int32_t>(target.Height())});
    }
    const int32_t dx = area.left - form->ScrollRequestX().position;
    const int32_t dy = area.top - form->ScrollRequestY().position;
    target = {target.left + dx, target.top + dy, target.right + dx, target.bottom + dy};

    String theme, language;
    CQGlobal& global = CQGlobal::Instance();
    global.GetThemeName(theme);
    global.GetLanguageName(language);
    form->ApplyVisualTheme(String());
    form->ApplyLocaleLanguage();

    const bool larger = target.Width() > area.Width() || target.Height() > area.Height();
    dc.Save();
    if (!larger) {
        uint32_t fill = form->GetSettings().viewFillColor.GetColor();
        if (fill == platform::kNoColor) {
            if (auto* root = dynamic_cast<CNPRootClient*>(GetRoot()))
                fill = root->GetSettings().viewFillColor.GetColor();
        }
        if (fill != platform::kNoColor && target != area) dc.FillRect(area, fill);
    }
    // A larger form is drawn off screen there and only the area copied: a clip does the same.
    if (clip || larger) dc.IntersectClipRect(area);
    form->SetViewRectAndRescale(&dc, target);
    browser::DrawCommentOverlay(dc, form, m_project);
    dc.Restore();
    DrawViewMarks(dc, area, platform::TextFormat::kRight);

    global.SelectTheme(theme);
    global.SelectLanguage(language);
}
