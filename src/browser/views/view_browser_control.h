// CNPViewBrowserControl: the child view in which a view control shows its inner form. It answers
// as a control view, hands the in-place edit, the script view name and the key-down mark to the
// view that holds the control, never becomes the active view, repaints by invalidating its
// control, and draws its form into the control's device context. Not here: the control itself
// (it lives above the browser and reaches this view through browser::ViewControlLink).
#pragma once

#include <cstdint>

#include "browser/views/view_browser.h"
#include "platform/draw_types.h"

class CNPViewBrowserControl;

namespace browser {

class ProjectBase;

// What the child view's creator and the child view need of the view control.
class ViewControlLink {
public:
    virtual ~ViewControlLink() = default;
    // The new child view (owned by the holding view, never by the control).
    virtual void AttachChildView(CNPViewBrowserControl* child) = 0;
    // The child view is being deleted; the control must forget it.
    virtual void ChildViewGone(CNPViewBrowserControl* child) = 0;
};

// Builds the child view of the view control in the holding view that shows the control: the
// project, the holding view's three windows, the links to control and holding view, appended to
// the holding view's child views. True.
bool CreateControlView(ProjectBase& project, CNPViewBrowser& holder, CNPObject& viewControl, ViewControlLink& link);

// Releases the child view's form (when it shows one), calls its closing hook and frees it.
// Always 1; nothing but 1 for null.
int32_t ReleaseViewBrowserControl(ProjectBase& project, CNPViewBrowser* control);

}  // namespace browser

class CNPViewBrowserControl : public CNPViewBrowser {
public:
    // Stretch mode STRETCH_FULL; no control, no holding view.
    CNPViewBrowserControl();
    // Tells the control it is gone.
    ~CNPViewBrowserControl() override;

    // Links (null: none) to the owning control and the view that shows it.
    void SetLinks(CNPObject* control, browser::ViewControlLink* link, CNPViewBrowser* holder);
    // The control went first: forget it.
    void ForgetControl();
    CNPViewBrowser* GetHoldingView() const { return m_holder; }

    bool IsControlView() override { return true; }
    CNPObject* GetOwnerControl() override { return m_control; }
    // The holding view's; null without one.
    CNPInPlaceEdit* GetInPlaceEdit() override;
    // The holding view's name; empty without one.
    platform::String GetScriptViewName() override;
    // Kept here and passed on to the holding view.
    void SetKeyDownSeen(bool seen) override;
    bool GetKeyDownSeen() const { return m_keyDownSeen != 0; }
    // A child view never becomes the active view.
    void Activate() override {}
    bool ActivateView() override { return false; }
    // The dirty pass repaints through the control: it invalidates the control, no window.
    void InvalidateFrame() override;

    // Draws the form into a foreign context: the form rectangle fitted into the area (moved to
    // the origin) by zoom or stretch, moved by the form's scroll offset, then drawn at the area's
    // place, clipped to the area when clip is set or the form is larger. The clip flag is kept.
    // Nothing without a form.
    void DrawForm(platform::DeviceContext& dc, const platform::Rect& area, const platform::Rect& formRect, bool clip);
    // The clip flag of the last DrawForm (true before the first).
    bool GetClipForm() const { return m_clipForm; }

private:
    CNPObject* m_control = nullptr;
    browser::ViewControlLink* m_link = nullptr;
    CNPViewBrowser* m_holder = nullptr;
    bool m_clipForm = true;
};
