// The frameset window: building and deleting frames, lookups, the default frame, broadcasts to
// the views, sizing and placing the frames, separator painting, separator dragging (the drag
// line is a band drawn over the frames; the drag position is held within the two panes beside
// the separator) and the separators' "Size". Not here: reading a definition
// (frameset_definition.cpp), the pane arithmetic itself (frameset_panes.cpp).
#include "project/frameset_wnd.h"

#include <algorithm>
#include <cmath>

#include "core/value.h"
#include "platform/device_context.h"
#include "project/frame_wnd.h"

namespace {

// The button-face colour of the classic system palette.
constexpr uint32_t kButtonFaceColor = 0x00F0F0F0;

}  // namespace

std::unique_ptr<project::FrameView> CNPFramesetWnd::ConnectionPoint::CreateView(CNPFramesetWnd&) { return nullptr; }

platform::Window* CNPFramesetWnd::FRAME::GetWindow() const {
    if (type == 1) return frameset.get();
    return frame.get();
}

CNPFramesetWnd::CNPFramesetWnd() { InitDefaults(); }

CNPFramesetWnd::~CNPFramesetWnd() {
    DestroyFrames();
    Destroy();
}

void CNPFramesetWnd::InitDefaults() {
    m_frameSpacing = 4;
    m_separatorColor = kButtonFaceColor;
    m_dragState = 0;
    m_dragRect = platform::Rect{};
    m_defaultFrame = nullptr;
    m_lastActiveFrame = nullptr;
}

void CNPFramesetWnd::SetOwner(platform::Window* owner, ConnectionPoint* connection) {
    m_owner = owner;
    m_connection = connection;
}

CNPFrameWnd* CNPFramesetWnd::AddFrame(std::u16string_view name, std::unique_ptr<project::FrameView> view,
                                      platform::Window* owner) {
    if (!IsWindow()) return nullptr;
    auto record = std::make_unique<FRAME>();
    record->name = platform::String(name);
    record->type = 0;
    record->frame = std::make_unique<CNPFrameWnd>();
    if (!record->frame->Create(this, platform::Rect{}, platform::ws::kChild | platform::ws::kVisible)) return nullptr;
    // The outermost frameset takes the focus hand-on, so it is the one the frame reports to.
    record->frame->SetOwnerFrameset(GetOutermost());
    record->view = std::move(view);
    if (record->view) {
        record->frame->AttachView(record->view.get(), owner != nullptr ? owner : m_owner, GetOutermost());
    }
    CNPFrameWnd* frame = record->frame.get();
    m_frames.push_back(std::move(record));
    return frame;
}

CNPFrameWnd* CNPFramesetWnd::CreateFrame() {
    if (!IsWindow()) return nullptr;
    std::unique_ptr<project::FrameView> view;
    if (m_connection != nullptr) view = m_connection->CreateView(*this);
    return AddFrame(u"", std::move(view));
}

CNPFramesetWnd* CNPFramesetWnd::AddFrameset(std::u16string_view name) {
    if (!IsWindow()) return nullptr;
    auto record = std::make_unique<FRAME>();
    record->name = platform::String(name);
    record->type = 1;
    record->frameset = std::make_unique<CNPFramesetWnd>();
    CNPFramesetWnd& nested = *record->frameset;
    nested.m_parentFrameset = this;
    nested.m_name = platform::String(name);
    nested.m_frameSpacing = m_frameSpacing;
    nested.m_separatorColor = m_separatorColor;
    nested.m_owner = m_owner;
    nested.m_connection = m_connection;
    if (!nested.Create(this, platform::Rect{}, platform::ws::kChild | platform::ws::kVisible)) return nullptr;
    m_frames.push_back(std::move(record));
    return &nested;
}

CNPFramesetWnd* CNPFramesetWnd::CreateNestedFrameset() { return AddFrameset(u""); }

bool CNPFramesetWnd::SetDefaultFrame(std::u16string_view name) {
    FRAME* frame = FindFrameRecord(m_frames, name);
    if (frame == nullptr) return false;
    m_defaultFrame = frame;
    return true;
}

void CNPFramesetWnd::DestroyFrames() {
    m_defaultFrame = nullptr;
    m_lastActiveFrame = nullptr;
    for (auto& record : m_frames) {
        if (record->frameset) record->frameset->DestroyFrames();
    }
    for (auto& record : m_frames) {
        if (record->view) record->view->Close();
        // The window goes before its view, so no message reaches a deleted view.
        record->frameset.reset();
        record->frame.reset();
        record->view.reset();
    }
    m_frames.clear();
}

CNPFramesetWnd* CNPFramesetWnd::GetOutermost() {
    CNPFramesetWnd* outer = this;
    while (outer->m_parentFrameset != nullptr) outer = outer->m_parentFrameset;
    return outer;
}

// ---- Lookups.

project::FrameView* CNPFramesetWnd::FindFrame(std::u16string_view name) {
    for (auto& record : m_frames) {
        if (record->type == 1) {
            if (record->frameset) {
                if (project::FrameView* view = record->frameset->FindFrame(name)) return view;
            }
            continue;
        }
        if (record->name.view() == name) return record->view.get();
        if (record->view) {
            if (project::FrameView* child = record->view->FindChildView(name)) return child;
        }
    }
    return nullptr;
}

CNPFramesetWnd::FRAME* CNPFramesetWnd::FindFrameRecord(const std::vector<std::unique_ptr<FRAME>>& list,
                                                       std::u16string_view name) {
    for (const auto& record : list) {
        if (record->name.view() == name) return record.get();
        if (record->type == 1 && record->frameset) {
            if (FRAME* found = FindFrameRecord(record->frameset->m_frames, name)) return found;
        }
    }
    return nullptr;
}

CNPFramesetWnd* CNPFramesetWnd::FindFrameset(std::u16string_view name) {
    if (m_name.view() == name) return this;
    for (auto& record : m_frames) {
        if (record->type == 1 && record->frameset) {
            if (CNPFramesetWnd* found = record->frameset->FindFrameset(name)) return found;
        }
    }
    return nullptr;
}

project::FrameView* CNPFramesetWnd::GetDefaultFrameView() {
    if (m_frames.empty() || m_defaultFrame == nullptr) return nullptr;
    return m_defaultFrame->view.get();
}

CNPFramesetWnd::FRAME* CNPFramesetWnd::FindLeafFrame(const platform::String* name) {
    for (auto& record : m_frames) {
        if (record->type == 1) {
            if (record->frameset) {
                if (FRAME* found = record->frameset->FindLeafFrame(name)) return found;
            }
        } else if (name == nullptr || record->name == *name) {
            return record.get();
        }
    }
    return nullptr;
}

void CNPFramesetWnd::SelectDefaultFrame() {
    FRAME* chosen = m_defaultFrameName.IsEmpty() ? nullptr : FindLeafFrame(&m_defaultFrameName);
    // The first leaf frame rather than a nested frameset, which has no view to lead with.
    if (chosen == nullptr) chosen = FindLeafFrame(nullptr);
    if (chosen == nullptr) return;
    m_defaultFrame = chosen;
    m_lastActiveFrame = chosen->frame.get();
    SetDefaultViewOfFrames(chosen->view.get());
}

int32_t CNPFramesetWnd::GetPaneCount(bool isColumn) const {
    return static_cast<int32_t>(isColumn ? m_columns.size() : m_rows.size());
}

double CNPFramesetWnd::GetPaneSize(bool isColumn, int32_t index) const {
    const auto& panes = isColumn ? m_columns : m_rows;
    if (index < 0 || static_cast<size_t>(index) >= panes.size()) return 0.0;
    return panes[static_cast<size_t>(index)].size;
}

// ---- Broadcasts.

template <typename F>
void CNPFramesetWnd::ForEachView(F&& f) {
    for (auto& record : m_frames) {
        if (record->type == 1) {
            if (record->frameset) record->frameset->ForEachView(f);
        } else if (record->view) {
            f(*record->view);
        }
    }
}

void CNPFramesetWnd::TickAllViews(uintptr_t code, intptr_t parameter) {
    ForEachView([&](project::FrameView& view) { view.OnProjectTick(code, parameter); });
}

void CNPFramesetWnd::KillFocusInAllViews() {
    ForEachView([](project::FrameView& view) { view.KillFormFocus(); });
}

void CNPFramesetWnd::SetFormOfAllViews(CNPForm* form) {
    ForEachView([&](project::FrameView& view) { view.SetCurrentForm(form); });
}

void CNPFramesetWnd::ReleaseAllChildViews() {
    ForEachView([](project::FrameView& view) { view.ReleaseChildViews(); });
}

void CNPFramesetWnd::ResetAllViews() {
    ForEachView([](project::FrameView& view) { view.ResetState(); });
}

void CNPFramesetWnd::RefreshAllViews() {
    ForEachView([](project::FrameView& view) { view.Refresh(); });
}

void CNPFramesetWnd::SetDefaultViewOfFrames(project::FrameView* defaultView) {
    ForEachView([&](project::FrameView& view) { view.SetDefaultView(defaultView); });
}

void CNPFramesetWnd::SetFramesLocked(bool lock) {
    for (auto& record : m_frames) {
        if (record->type == 1) {
            if (record->frameset) record->frameset->SetFramesLocked(lock);
        } else if (record->frame && record->frame->IsWindow()) {
            record->frame->SetActivationLock(lock);
            record->frame->SetInputLock(lock);
        }
    }
}

void CNPFramesetWnd::ApplyBorderStyle(platform::Window& window, int32_t style) {
    using namespace platform;
    switch (style) {
        case kBorderFlat:
            window.ModifyStyle(0, ws::kBorder);
            window.ModifyStyleEx(wsex::kClientEdge | wsex::kWindowEdge, 0);
            break;
        case kBorderSunk1:
            window.ModifyStyle(ws::kBorder, 0);
            window.ModifyStyleEx(wsex::kClientEdge, wsex::kStaticEdge);
            break;
        case kBorderSunk2:
            window.ModifyStyle(ws::kBorder, 0);
            window.ModifyStyleEx(wsex::kStaticEdge, wsex::kClientEdge);
            break;
        default:
            window.ModifyStyle(ws::kBorder, 0);
            window.ModifyStyleEx(wsex::kClientEdge | wsex::kStaticEdge, 0);
            break;
    }
}

// ---- Sizing and placing.

void CNPFramesetWnd::Resize(int32_t width, int32_t height) {
    if (m_frames.empty()) return;
    if (m_frames.size() == 1) {
        if (platform::Window* window = m_frames.front()->GetWindow()) {
            window->MoveWindow(platform::Rect{0, 0, width, height});
        }
        return;
    }
    project::DistributePaneSizes(m_columns, width, m_frameSpacing);
    project::DistributePaneSizes(m_rows, height, m_frameSpacing);
    PlaceFrames();
}

int32_t CNPFramesetWnd::PlaceFrames() {
    if (m_frames.empty() || m_rows.empty()) return 0;
    const size_t columns = m_columns.size();
    double y = 0.0;
    for (size_t r = 0; r < m_rows.size(); ++r) {
        double x = 0.0;
        const double rowSize = m_rows[r].size;
        for (size_t c = 0; c < columns; ++c) {
            const double columnSize = m_columns[c].size;
            const size_t entry = columns * r + c;
            // A grid with more cells than frames leaves the extra cells empty.
            if (entry < m_frames.size()) {
                if (platform::Window* window = m_frames[entry]->GetWindow()) {
                    const int32_t left = project::ToPixels(x);
                    const int32_t top = project::ToPixels(y);
                    window->MoveWindow(platform::Rect{left, top, project::ToPixels(x + std::trunc(columnSize)),
                                                      project::ToPixels(y + std::trunc(rowSize))});
                }
            }
            x = std::trunc(m_frameSpacing + columnSize + x);
        }
        y = std::trunc(m_frameSpacing + rowSize + y);
    }
    return project::ToPixels(y);
}

bool CNPFramesetWnd::MoveSeparator(bool isColumn, int32_t index, int32_t delta) {
    const platform::Rect client = GetClientRect();
    const int32_t extent = static_cast<int32_t>(isColumn ? client.Width() : client.Height());
    if (!project::MoveSeparator(isColumn ? m_columns : m_rows, index, delta, extent)) return false;
    PlaceFrames();
    return true;
}

bool CNPFramesetWnd::GetSeparatorProperty(bool isColumn, int32_t index, std::u16string_view name, CNValue& result) {
    if (index < 0 || index >= GetPaneCount(isColumn) || name != u"Size") return false;
    result.SetNumber(GetPaneSize(isColumn, index));
    return true;
}

bool CNPFramesetWnd::SetSeparatorProperty(bool isColumn, int32_t index, std::u16string_view name,
                                          const CNValue& value) {
    if (index < 0 || index >= GetPaneCount(isColumn) - 1 || name != u"Size") return false;
    const double delta = std::trunc(GetPaneSize(isColumn, index) - value.GetNumber());
    // A value past what a pane can measure would not convert to pixels.
    if (!std::isfinite(delta) || std::fabs(delta) > 1e9) return false;
    return MoveSeparator(isColumn, index, static_cast<int32_t>(delta));
}

void CNPFramesetWnd::OnSize(int32_t cx, int32_t cy) { Resize(cx, cy); }

bool CNPFramesetWnd::OnEraseBackground(platform::DeviceContext& dc) {
    if (m_frameSpacing < 1) return false;
    // Within the part being painted: the frames cover the rest, and a paint of one separator
    // strip must not fill (and touch the memory of) the whole picture.
    const platform::Rect client = GetClientRect();
    dc.IntersectClipRect(client);
    dc.FillRect(client, m_separatorColor);
    return true;
}

// ---- Separator dragging.

void CNPFramesetWnd::SetDragLine(const platform::Rect& band, bool erase) {
    m_dragRect = erase ? platform::Rect{} : band;
    SetOverlayRect(m_dragRect);
}

void CNPFramesetWnd::DrawColumnDragLine(int32_t x, int32_t, bool erase) {
    const platform::Rect client = GetClientRect();
    SetDragLine(platform::Rect{x - 2, 0, x + 2, client.bottom}, erase);
}

void CNPFramesetWnd::DrawRowDragLine(int32_t, int32_t y, bool erase) {
    const platform::Rect client = GetClientRect();
    SetDragLine(platform::Rect{0, y - 2, client.right, y + 2}, erase);
}

void CNPFramesetWnd::OnLButtonDown(uint32_t, int32_t x, int32_t y) {
    if (m_frames.size() <= 1) return;
    if (auto hit = project::HitSeparator(m_columns, x, m_frameSpacing)) {
        m_dragState = 1;
        m_dragIndex = hit->index;
        m_dragStart = platform::Point{x, y};
        m_dragLow = hit->low;
        m_dragHigh = hit->high;
        SetCursor(platform::CursorShape::SplitColumns);
        SetCapture();
        DrawColumnDragLine(x, y, false);
    } else if (auto rowHit = project::HitSeparator(m_rows, y, m_frameSpacing)) {
        m_dragState = 2;
        m_dragIndex = rowHit->index;
        m_dragStart = platform::Point{x, y};
        m_dragLow = rowHit->low;
        m_dragHigh = rowHit->high;
        SetCursor(platform::CursorShape::SplitRows);
        SetCapture();
        DrawRowDragLine(x, y, false);
    }
}

void CNPFramesetWnd::OnMouseMove(uint32_t, int32_t x, int32_t y) {
    if (m_dragState == 0) {
        if (project::HitSeparator(m_columns, x, m_frameSpacing)) {
            SetCursor(platform::CursorShape::SplitColumns);
        } else if (project::HitSeparator(m_rows, y, m_frameSpacing)) {
            SetCursor(platform::CursorShape::SplitRows);
        } else {
            SetCursor(platform::CursorShape::Arrow);
        }
        return;
    }
    if (m_dragState == 1) DrawColumnDragLine(std::clamp(x, m_dragLow, m_dragHigh), y, false);
    if (m_dragState == 2) DrawRowDragLine(x, std::clamp(y, m_dragLow, m_dragHigh), false);
}

void CNPFramesetWnd::OnLButtonUp(uint32_t, int32_t x, int32_t y) {
    if (m_frames.size() <= 1 || m_dragState == 0) return;
    SetDragLine(platform::Rect{}, true);
    ReleaseCapture();
    if (m_dragState == 1) {
        const int32_t at = std::clamp(x, m_dragLow, m_dragHigh);
        MoveSeparator(true, m_dragIndex, m_dragStart.x - at);
    } else {
        const int32_t at = std::clamp(y, m_dragLow, m_dragHigh);
        MoveSeparator(false, m_dragIndex, m_dragStart.y - at);
    }
    m_dragState = 0;
}

void CNPFramesetWnd::OnSetFocus() {
    if (m_lastActiveFrame != nullptr && m_lastActiveFrame->IsWindow()) m_lastActiveFrame->SetFocus();
}
