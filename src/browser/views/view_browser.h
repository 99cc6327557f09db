// CNPViewBrowser: the view of the running browser. It forwards the view interface to the project
// browser, routes mouse and keys to its form, runs the one-shot mouse modes (zoom in, zoom out,
// rectangle selection), keeps zoom and stretch, reacts to the project clock, queues and opens form
// requests with a back and forward history, owns the child views of view controls and paints its
// form. CNPHiddenViewBrowser is the view of a hidden form. Not here: the project browser, the
// frame windows or the form's own drawing.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "browser/views/form_request.h"
#include "browser/views/view.h"
#include "platform/device_context.h"
#include "platform/draw_types.h"

namespace browser {
class ViewControlLink;
}

class CNPViewBrowser : public CNPView {
public:
    // Zoom limits of SetZoomRatio and the factors of the zoom gestures.
    static constexpr double kMaxZoom = 20.0;
    static constexpr double kMinZoom = 0.002;
    static constexpr double kZoomInStep = 1.5;
    static constexpr double kZoomOutStep = 0.5;
    // A drag shorter than this in both directions is a click.
    static constexpr int32_t kClickSize = 10;
    // Mode cursors (GetCursor): the custom cursor otherwise.
    static constexpr intptr_t kCursorArrow = 1;
    static constexpr intptr_t kCursorZoomIn = 142;
    static constexpr intptr_t kCursorZoomOut = 143;

    CNPViewBrowser();
    // Resets the state, drops the queue and frees the child views and the in-place edit.
    ~CNPViewBrowser() override;

    // ---- Forwarded requests (neutral answers without a project browser).

    bool IsControlView() override { return false; }
    CNPObject* GetOwnerControl() override { return nullptr; }
    void MarkDirty(int32_t all) override;
    void MarkRedrawAll() override;
    void RequestClose() override { m_closing = 1; }
    bool IsClosing() const { return m_closing != 0; }
    void QueueFormRequest(CNPObject* form, bool addToHistory, std::u16string_view basedFormName,
                          std::u16string_view formName, int32_t stretch, bool setDefaultStretch) override;
    platform::Point GetMousePos() override { return m_mousePos; }
    CNPInPlaceEdit* GetInPlaceEdit() override;
    // The in-place edit window (the holding view's for a control view) ends its editing.
    void EndInPlaceEditNotify(int32_t code) override;
    platform::Window* GetMainWnd() override;
    platform::Window* GetMainViewFrameWnd() override;
    SERVERSETTINGS* GetServerSettings() override;
    CNBindScriptParser* CreateBindParser(std::u16string_view text, bool input) override;
    CNScript* GetScript() override;
    objects::TagServerInterface* GetTagServer() override;
    platform::String ResolveFilePath(std::u16string_view reference, int32_t flag) override;
    // Builds the child view in which the view control shown here shows its inner form; false
    // without a project.
    bool CreateControlView(CNPObject& viewControl, browser::ViewControlLink& link);
    bool OpenFormInChildView(CNPViewConnectionPoint* childView, std::u16string_view basedFormName,
                             std::u16string_view formName, int32_t stretch, const CNValue* openParameter,
                             int32_t* resolvedStretch) override;
    bool CloseChildViewForm(CNPViewConnectionPoint* childView) override;
    bool OpenPrevFormInChildView(CNPViewConnectionPoint* childView) override;
    bool OpenNextFormInChildView(CNPViewConnectionPoint* childView) override;
    bool HasPrevForm(CNPViewConnectionPoint* view) override;
    bool HasNextForm(CNPViewConnectionPoint* view) override;
    bool ClearChildViewHistory(CNPViewConnectionPoint* view) override;
    bool ProcessFormRequests() override;
    int32_t GetLoginState() override;
    bool IsLoggedIn() override;
    bool SendInfoMessage(std::u16string_view text, int32_t detail) override;
    bool CallDialogMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result,
                          std::u16string_view viewName) override;
    platform::String GetProjectFilePath(std::u16string_view fileName) override;
    CNPObject* GetRoot() override;
    void SetPopupMenuTarget(bool set, CNPObject* object) override;
    void SetMainMenuTarget(bool set, CNPObject* object) override;
    int32_t GetMenuCommandId(std::u16string_view name) override;
    bool GetMenuCommandState(int32_t commandId, int32_t& enabled, int32_t& checked) override;
    // To the main frame, for a view shown in a frame window; false for a hidden view.
    bool PostFrameCommand(int32_t commandId) override;
    void OnPopupMenuCommand(uint32_t commandId) override;
    void OnUpdatePopupMenuCommand(uint32_t commandId, bool& enabled, bool& checked) override;
    void OnThemeMenuCommand(uint32_t commandId) override;
    void OnUpdateThemeMenuCommand(uint32_t commandId, bool& enabled, bool& checked) override;
    bool HandleTabKey(uint32_t keyCode) override;
    // To the tab handling of this view's own form.
    void PassKeyToForm(uint32_t keyCode) override;
    void SetSkipKeyDown(bool skip) override { m_skipKeyDown = skip ? 1 : 0; }
    bool IsSkippingKeyDown() const { return m_skipKeyDown != 0; }
    int32_t GetBrowserInstanceId() override;
    bool GetServerTime(platform::OleDate& time) override;
    util::NumberFormatOps::NUMBERFORMATTABLE* GetNumberFormats() override;
    util::DateTimeTableOps::DATETIMEFORMATTABLE* GetDateTimeFormats() override;
    util::BlinkOps::BLINKFORMATTABLE* GetBlinkFormats() override;
    platform::String TranslateText(std::u16string_view key, std::u16string_view language) override;
    // The window system's key state now, for the key flags of the form's events.
    bool IsKeyDown(int32_t virtualKey) override;
    void SetKeyDownSeen(bool seen) override { m_keyDownSeen = seen ? 1 : 0; }
    void BeginAnimation(int32_t speedClass) override;
    void EndAnimation(int32_t speedClass) override;
    bool IsApplicationVisible() override;

    // ---- View operations.

    bool IsOpeningForm() override { return browser::RequestFormCounter::IsPending(); }
    void SetFormHistoryMax(int32_t limit) override { m_historyLimit = limit; }
    int32_t GetFormHistoryMax() override { return m_historyLimit; }
    // The view's mode, else the project's; zoom modes act as 0 where zoom is not allowed.
    int32_t GetMouseMode() override;
    void ResetState() override;
    void ReleaseChildViews() override;
    CNPView* FindChildView(std::u16string_view name) override;
    bool ActivateView() override;
    bool IsInPlaceEditActive() override;
    void ReleaseFocusObject() override;
    void SetStretchMode(int32_t mode) override;
    int32_t GetStretchMode() override { return m_stretchMode; }
    bool IsZoomAllowed() override;
    void SetZoomRatio(double ratio) override;
    intptr_t GetCursor() override { return m_modeCursor; }
    intptr_t OnProjectTick(uintptr_t code, intptr_t parameter) override;
    bool OnSetCursor() override;
    void PaintForm(platform::DeviceContext& dc, uint32_t base) override;
    void OnChildNotifyH(int32_t code, int32_t position) override;
    void OnChildNotifyV(int32_t code, int32_t position) override;

    void OnKeyDown(uint32_t key, uint32_t repeatCount, uint32_t flags) override;
    void OnKeyUp(uint32_t key, uint32_t repeatCount, uint32_t flags) override;
    void OnChar(uint32_t character, uint32_t repeatCount, uint32_t flags) override;
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonDblClk(uint32_t flags, int32_t x, int32_t y) override;
    void OnRButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnRButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnRButtonDblClk(uint32_t flags, int32_t x, int32_t y) override;
    void OnMButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnMButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnMButtonDblClk(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseLeave() override;
    void OnMouseWheel(uint32_t flags, int16_t delta, int32_t x, int32_t y) override;

    // ---- Own operations.

    // When dirty: clears the flag and asks the frame window for a repaint: of the places of
    // the marked objects only when the form draws in ACCELERATE mode and nothing asks for a
    // full paint, else of the whole client area.
    void RedrawIfDirty();
    // Called on a child view just before its holder deletes it; empty here.
    virtual void OnBeforeDelete() {}
    bool IsDirty() const { return m_dirty != 0; }
    bool HasPendingRequests() const { return m_requestsPending != 0; }
    size_t GetQueuedRequestCount() const { return m_requests.size(); }
    // Drops every queued request; the forms they carry are removed from the root unseen.
    void DropFormRequests();
    // History (see the form opening): push, back and forward; back/forward null when none.
    void PushFormHistory(std::u16string_view basedFormName, std::u16string_view formName, int32_t stretch,
                         const CNValue& openParameter);
    const browser::FormHistoryEntry* HistoryBack();
    const browser::FormHistoryEntry* HistoryForward();
    void ClearHistory();
    size_t GetBackCount() const { return m_back.size(); }
    size_t GetForwardCount() const { return m_forward.size(); }
    // The backward (oldest first, the shown form last) and forward lists themselves.
    const std::vector<browser::FormHistoryEntry>& GetBackHistory() const { return m_back; }
    const std::vector<browser::FormHistoryEntry>& GetForwardHistory() const { return m_forward; }
    const platform::String& GetCurrentFolder() const { return m_currentFolder; }
    void SetCurrentFolder(const platform::String& folder) { m_currentFolder = folder; }
    platform::Rect GetSelectionRect() const { return m_selection; }
    int32_t GetDragMode() const { return m_dragMode; }
    // Takes ownership of a child view of a view control on the current form.
    void AddChildView(CNPViewBrowser* child);
    size_t GetChildViewCount() const { return m_childViews.size(); }
    uint16_t GetFullPaintCounter() const { return m_fullPaint; }

protected:
    // Whether the paint at the target rectangle draws the whole form: always in NORMAL mode; in
    // ACCELERATE mode after a form switch, a change of the form's view rectangle or a repaint
    // of the form itself.
    bool NeedsFullPaint(const platform::Rect& target) const;
    // The rubber band of the mouse modes when there is one and, with the root's DeveloperMode,
    // the caption "name width x height" (the area's size) at the area's top, placed by the
    // alignment (platform::TextFormat kLeft or kRight).
    void DrawViewMarks(platform::DeviceContext& dc, const platform::Rect& area, uint32_t captionAlign);
    // The places (view coordinates) of the objects of the form marked for repainting, joined;
    // empty when none is marked or there is no form.
    platform::Rect PendingArea() const;
    // The form-request part of a tick (code 0) without child views or repaint.
    void ProcessAndInitialize();
    void ChooseModeCursor();
    // The effective history limit (the view's, else the root's "MaxFormHistory") as unsigned 16 bits.
    uint32_t HistoryLimit();

    int32_t m_keyDownSeen = 0;
    int32_t m_skipKeyDown = 0;
    std::vector<browser::FormHistoryEntry> m_back;
    std::vector<browser::FormHistoryEntry> m_forward;
    int32_t m_historyLimit = -1;
    int32_t m_dragMode = 0;
    platform::Rect m_selection{};
    platform::Point m_pressPoint{};
    platform::Rect m_lastClientRect{};
    platform::Rect m_lastFormRect{};
    int32_t m_closing = 0;
    uint16_t m_blitAll = 0;
    platform::String m_currentFolder;
    CNPInPlaceEdit* m_inPlaceEdit = nullptr;
    std::deque<browser::FormRequest> m_requests;
    std::vector<CNPViewBrowser*> m_childViews;
    int32_t m_dirty = 0;
    int32_t m_requestsPending = 0;
    uint16_t m_fullPaint = 0;
    // The client area the form was last drawn for (empty before the first paint) and the
    // comment settings it shows.
    platform::Rect m_paintedClient{};
    struct CommentState {
        int32_t display = 0;
        int32_t level = 0;
        platform::String property;
        friend bool operator==(const CommentState&, const CommentState&) = default;
    };
    CommentState m_paintedComments;
    platform::Point m_mousePos{};
    intptr_t m_modeCursor = kCursorArrow;
};

// The view of a hidden form: no frame window, no child views, no tool tips.
class CNPHiddenViewBrowser : public CNPViewBrowser {
public:
    intptr_t OnProjectTick(uintptr_t code, intptr_t parameter) override;
};

// The hidden views of the project browser, owned.
class CNPHiddenViewBrowsers {
public:
    CNPHiddenViewBrowsers() = default;
    virtual ~CNPHiddenViewBrowsers() { DeleteAll(); }
    CNPHiddenViewBrowsers(const CNPHiddenViewBrowsers&) = delete;
    CNPHiddenViewBrowsers& operator=(const CNPHiddenViewBrowsers&) = delete;

    // Takes ownership; nothing for null.
    void Add(CNPHiddenViewBrowser* view);
    // The view of that name (case-sensitive); null when none.
    CNPHiddenViewBrowser* Find(std::u16string_view name) const;
    // Deletes the view and removes it; false when it is not in the collection.
    bool Remove(CNPHiddenViewBrowser* view);
    size_t GetCount() const { return m_views.size(); }
    CNPHiddenViewBrowser* GetAt(size_t index) const { return index < m_views.size() ? m_views[index] : nullptr; }
    // Every view in order: process its requests, close its child views, reset it, free it.
    virtual void DeleteAll();
    // Marks every view for a full redraw.
    void MarkAll();
    // Passes the tick to every view, then deletes the views whose closing flag is set.
    void OnProjectTick(uintptr_t code, intptr_t parameter);

private:
    std::vector<CNPHiddenViewBrowser*> m_views;
};
