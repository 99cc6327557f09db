// CNPForm: construction and tables, properties by name through the row table, the theme and
// language of painting, the background, the design grid and the form's drawing, the zoom and
// conversions, the resize notices, the window helpers and the background image holder.
// Not here: the mouse and keyboard routing and the capture (form_input.cpp).
#include "project/form.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "base/ref_count.h"
#include "objects/child_walk.h"
#include "objects/form_window.h"
#include "objects/view_connection_point.h"
#include "platform/device_context.h"
#include "platform/string_format.h"
#include "project/form_geometry.h"
#include "project/form_settings.h"
#include "project/image_holder.h"
#include "util/global.h"

namespace {

using project::detail::FindFormSettingRow;
using project::detail::FormKind;
using project::detail::FormSettingRow;
namespace geometry = project::FormGeometry;

// Truncated toward zero and clamped to 32 bits; NaN gives 0.
int32_t TruncClamp(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::trunc(value));
}

// The sum clamped to 32 bits: image spaces come from the project and may be anything.
int32_t AddClamp(int32_t a, int64_t b) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{a} + b, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Blends the colour at the alpha over the rectangle: a one-pixel picture of that colour and
// alpha drawn stretched over it, as the context has no translucent fill of its own.
void FillBlended(platform::DeviceContext& dc, const platform::Rect& rect, uint32_t color, uint32_t alpha) {
    if (alpha == 0 || rect.right <= rect.left || rect.bottom <= rect.top) return;
    platform::Image pixel = platform::Image::WithAlpha(1, 1);
    uint8_t* bits = pixel.GetBits();
    bits[0] = static_cast<uint8_t>((color >> 16) & 0xFF);  // blue, green, red, alpha
    bits[1] = static_cast<uint8_t>((color >> 8) & 0xFF);
    bits[2] = static_cast<uint8_t>(color & 0xFF);
    bits[3] = static_cast<uint8_t>(alpha);
    dc.DrawImage(pixel, rect);
}

}  // namespace

CNPForm::CNPForm() { SetWrap(true); }

CNPForm::~CNPForm() {
    // The view may be gone by now: the reference is simply dropped.
    if (m_imageHolder) m_imageHolder->Release();
}

int32_t CNPForm::Release() {
    // Most releases (the engine's around every statement of the form's own script among them)
    // find the form holding no reference to itself: four tests and the count.
    const bool holdsItself =
        GetFocusChild() == this || GetCaptureHolder() == this || GetHoverChild() == this || GetDraggedObject() == this;
    if (holdsItself) [[unlikely]]
        return ReleaseHoldingItself();
    return CNPCollectionBase::Release();
}

// Out of line, so that the common release above saves no registers for it.
[[gnu::noinline]] int32_t CNPForm::ReleaseHoldingItself() {
    // A focusable form may be its own focus child (or a script may capture or drag the form
    // itself); those references would keep it alive once its owner lets go.
    const int32_t selfHeld = (GetFocusChild() == this ? 1 : 0) + (GetCaptureHolder() == this ? 1 : 0) +
                             (GetHoverChild() == this ? 1 : 0) + (GetDraggedObject() == this ? 1 : 0);
    static_assert(kMostSelfReferences == 4, "the four references above");
    if (selfHeld > 0 && !m_droppingSelf && GetRefCount() == selfHeld + 1) {
        m_droppingSelf = true;
        DestroyWindows();
        m_droppingSelf = false;
    }
    return CNPCollectionBase::Release();
}

platform::String CNPForm::GetClassName() { return platform::String(u"Form"); }

platform::String CNPForm::GetDisplayName() {
    if (m_settings.language.IsEmpty()) return GetName();
    return platform::Format(u"%s [%s]", GetName(), m_settings.language);
}

bool CNPForm::AcceptsFocusNext() { return false; }

bool CNPForm::AcceptsFocusPrev() { return false; }

int32_t CNPForm::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPForm::GetPropertyTable() { return kPropertyTable.data(); }

const CNObject::EVENTINFO* CNPForm::GetEventTable() {
    // The collection's records (the common events and "OnInitializeDone") and the form's two.
    static const std::array<EVENTINFO, kEventCount> table = [this] {
        std::array<EVENTINFO, kEventCount> records{};
        const EVENTINFO* base = CNPCollectionBase::GetEventTable();
        for (int32_t i = 0; i < CNPCollectionBase::kEventCount; ++i) records[static_cast<size_t>(i)] = base[i];
        records[kEventCount - 2] = {u"Common", u"OnBeforeInitialize", u""};
        records[kEventCount - 1] = {u"Common", u"OnDialogClose", u"&bClose"};
        return records;
    }();
    return table.data();
}

int32_t CNPForm::GetEventCount() { return kEventCount; }

// ---- Properties.

bool CNPForm::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    const FormSettingRow* row = FindFormSettingRow(name);
    if (row && row->kind == FormKind::Ignored) {
        Invalidate(0);
        return true;
    }
    // Straight to the common names: a form has no switch.
    if (CNPObject::SetPropertyByName(name, value)) {
        Invalidate(0);
        return true;
    }
    if (!row) return false;
    switch (row->kind) {
        case FormKind::TabMode: {
            const int32_t mode =
                CQGlobal::FindInCommaList(std::u16string_view(kTabModeChoices), value.GetText(0).view(), 0);
            if (mode != m_settings.tabMode) FreeTabOrder();
            m_settings.tabMode = mode;
            break;
        }
        case FormKind::ImageFile:
            project::detail::StoreFormSetting(m_settings, *row, value);
            m_imageChanged = true;
            break;
        case FormKind::ScrollX:
        case FormKind::ScrollY: {
            SCROLLREQUEST& request = row->kind == FormKind::ScrollX ? m_scrollX : m_scrollY;
            request.position = CQGlobal::DoubleToLong(value.GetNumber(0));
            request.pending = true;
            break;
        }
        default:
            if (!project::detail::StoreFormSetting(m_settings, *row, value)) return false;
            break;
    }
    Invalidate(0);
    return true;
}

namespace {

// The ids of the common names the form's setter takes without moving (its own row says so):
// the same answer as the look-up of the name, made once for every id. One bit an id, so that a
// test is a shift, as every set by id asks it.
uint64_t IgnoredCommonIds() {
    uint64_t ids = 0;
    for (int32_t k = 0;; ++k) {
        const std::u16string_view name = CNPObject::CommonPropertyName(k);
        if (name.empty()) break;
        if (k >= 64) throw std::logic_error("more common names than the form's mask has bits");
        const FormSettingRow* row = FindFormSettingRow(name);
        if (row && row->kind == FormKind::Ignored) ids |= uint64_t{1} << k;
    }
    return ids;
}

// Made as the program starts (both name tables are constants, so they are there before it):
// the set asks no guard of a first use.
const uint64_t kIgnoredCommonIds = IgnoredCommonIds();

bool IgnoresCommonId(int32_t id) { return id >= 0 && id < 64 && ((kIgnoredCommonIds >> id) & 1) != 0; }

}  // namespace

bool CNPForm::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    if (IgnoresCommonId(id)) return false;
    // Straight to the common setter, as the setter above: a form has no switch.
    if (!CNPObject::SetCommonChain(id, name, value)) return false;
    Invalidate(0);
    return true;
}

bool CNPForm::SetsCommonThenRepaints(int32_t id) const {
    return typeid(*this) == typeid(CNPForm) && !IgnoresCommonId(id);
}

const std::type_info& CNPForm::CommonChainClass() const { return typeid(CNPForm); }

objects::PropertyKey CNPForm::ResolvePropertyKey(std::u16string_view name) {
    const objects::PropertyKey key = CNPCollectionBase::ResolvePropertyKey(name);
    if (key.IsResolved() || typeid(*this) != typeid(CNPForm)) return key;
    // What GetPropertyByName and SetPropertyByName ask after the common names.
    if (FindCustomPropertyInfo(name) || FindFormSettingRow(name)) return key;
    return objects::PropertyKey::None();
}

bool CNPForm::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    const bool current = mode == kPropertyCurrent;
    if (current ? CNPObject::GetPropertyValue(name, value) : CNPObject::GetDefaultPropertyValue(name, value))
        return true;
    const FormSettingRow* row = FindFormSettingRow(name);
    if (!row) return false;
    switch (row->kind) {
        case FormKind::ScrollX:
            value.SetNumber(current ? m_scrollX.position : 0);
            return true;
        case FormKind::ScrollY:
            value.SetNumber(current ? m_scrollY.position : 0);
            return true;
        case FormKind::RatioX:
        case FormKind::RatioY: {
            if (!current) return false;
            double ratio = 1.0;
            if (CNPViewConnectionPoint* view = GetView()) {
                if (CNPObject* shown = view->GetCurrentForm())
                    ratio = row->kind == FormKind::RatioX ? shown->GetZoomX() : shown->GetZoomY();
            }
            value.SetNumber(ratio);
            return true;
        }
        case FormKind::Theme:
            if (!current) return false;
            return project::detail::AnswerFormSetting(m_settings, *row, value);
        default:
            return project::detail::AnswerFormSetting(current ? m_settings : GetDefaultSettings(), *row, value);
    }
}

int32_t CNPForm::GetTabOrderMode() { return m_settings.tabMode; }

// ---- Theme and language.

CNPRootClient* CNPForm::PaintingRoot() {
    CNPViewConnectionPoint* view = GetView();
    if (!view) return nullptr;
    if (CNPRootClient* root = FindRootClient(view->GetRoot())) return root;
    return FindRootClient(this);
}

void CNPForm::ApplyVisualTheme(const platform::String& name) {
    CNPRootClient* root = PaintingRoot();
    if (!root) return;
    const platform::String& theme = !name.IsEmpty()                     ? name
                                    : !m_settings.visualTheme.IsEmpty() ? m_settings.visualTheme
                                                                        : root->GetSettings().visualTheme;
    CQGlobal::Instance().SelectTheme(theme);
}

void CNPForm::ApplyLocaleLanguage() {
    CNPRootClient* root = PaintingRoot();
    if (!root) return;
    const platform::String language = m_settings.language.IsEmpty() ? root->GetLanguageName() : m_settings.language;
    CQGlobal::Instance().SelectLanguage(language);
}

// ---- Drawing.

void CNPForm::DrawGrid(platform::DeviceContext* dc, const platform::Rect& area, double zoomX, double zoomY) {
    CNPViewConnectionPoint* host = GetView();
    if (!dc || !host) return;
    const objects::DesignGrid* grid = host->GetDesignGrid();
    // A step below 1 would never reach the form's edge.
    if (!grid || !grid->showGrid || grid->gridWidth < 1 || grid->gridHeight < 1) return;

    const platform::Rect form = GetRect();
    const int32_t size = geometry::GridMarkSize(zoomX, zoomY, grid->gridSize);
    const int32_t half = size / 2;
    const uint32_t color = grid->gridColor.GetColor();
    const int64_t firstX = int64_t{form.left} + grid->gridOffsetX + grid->gridWidth;
    const int64_t firstY = int64_t{form.top} + grid->gridOffsetY + grid->gridHeight;
    const auto viewX = [&](int64_t x) { return TruncClamp(area.left + static_cast<double>(x) * zoomX); };
    const auto viewY = [&](int64_t y) { return TruncClamp(area.top + static_cast<double>(y) * zoomY); };

    if (grid->gridType == 0) {
        for (int64_t y = firstY; y < form.bottom; y += grid->gridHeight) {
            const int32_t py = viewY(y);
            for (int64_t x = firstX; x < form.right; x += grid->gridWidth) {
                const int32_t px = viewX(x);
                dc->FillRect({px - half, py - half, px + (size - half), py + (size - half)}, color);
            }
        }
    } else if (grid->gridType == 1) {
        const platform::Pen previous = dc->SelectPen({platform::PenStyle::Solid, size, color});
        for (int64_t x = firstX; x < form.right; x += grid->gridWidth) {
            dc->MoveTo(viewX(x), area.top);
            dc->LineTo(viewX(x), area.bottom);
        }
        for (int64_t y = firstY; y < form.bottom; y += grid->gridHeight) {
            dc->MoveTo(area.left, viewY(y));
            dc->LineTo(area.right, viewY(y));
        }
        dc->SelectPen(previous);
    }
}

void CNPForm::PaintBackground(platform::DeviceContext* dc, const platform::Rect& rect) {
    if (!dc) return;
    const uint32_t fill = m_settings.fillColor.GetColor();
    if (fill != platform::kNoColor) {
        if (m_settings.fillOpacity == 1.0) {
            dc->FillRect(rect, fill);
        } else {
            const double alpha = std::clamp(m_settings.fillOpacity, 0.0, 1.0) * 255.0;
            FillBlended(*dc, rect, fill, static_cast<uint32_t>(std::lround(std::isnan(alpha) ? 0.0 : alpha)));
        }
    }
    if (m_imageChanged) {
        ReloadBackgroundImage();
        m_imageChanged = false;
    }
    if (m_imageHolder) {
        m_imageHolder->DrawImage(*dc, AddClamp(rect.left, m_settings.imageSpaceLeft),
                                 AddClamp(rect.top, m_settings.imageSpaceTop),
                                 AddClamp(rect.right, -int64_t{m_settings.imageSpaceRight}),
                                 AddClamp(rect.bottom, -int64_t{m_settings.imageSpaceBottom}), platform::kNoColor);
    }
    if (!IsDesignMode()) return;
    // The form's edge stays visible where it would not stand out from the view around it.
    const uint32_t viewFill = m_settings.viewFillColor.GetColor();
    if (fill != platform::kNoColor && fill != viewFill) return;
    const platform::Pen pen = dc->SelectPen({platform::PenStyle::Solid, 1, CQGlobal::GetShadeColor(viewFill)});
    const platform::Brush brush = dc->SelectBrush(platform::Brush{platform::kNoColor});
    dc->Rectangle(rect);
    dc->SelectBrush(brush);
    dc->SelectPen(pen);
}

bool CNPForm::HasOpaqueBackground() {
    const uint32_t visibility = IsDesignMode() ? kFlagDesignVisible : kFlagVisible;
    return (GetFlags() & visibility) != 0 && m_settings.fillColor.GetColor() != platform::kNoColor &&
           m_settings.fillOpacity == 1.0;
}

void CNPForm::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (!dc) return;
    PaintBackground(dc, viewRect);
    if (IsDesignMode()) DrawGrid(dc, viewRect, zoomX, zoomY);
    objects::ForEachPanelChild(this, [&](CNPObject* child) { child->Paint(dc, zoomX, zoomY); });
}

void CNPForm::GiveBackImage(CNImageHolder* holder) {
    CNPViewConnectionPoint* host = GetView();
    if (!host || !host->ReleaseImage(holder)) holder->Release();
}

void CNPForm::ReloadBackgroundImage() {
    if (m_imageHolder) {
        CNImageHolder* previous = m_imageHolder;
        m_imageHolder = nullptr;
        GiveBackImage(previous);
    }
    if (m_settings.imageFile.IsEmpty()) return;
    if (CNPViewConnectionPoint* host = GetView())
        m_imageHolder = host->GetImage(host->ResolveFilePath(m_settings.imageFile.view(), 0).view());
}

void CNPForm::SetBackgroundImage(CNImageHolder* holder) {
    CNImageHolder* previous = m_imageHolder;
    m_imageHolder = holder;
    // The same holder again came with a reference of its own: one goes back.
    if (previous) GiveBackImage(previous);
}

void CNPForm::OnTerminateHook() {
    if (!m_imageHolder) return;
    CNImageHolder* holder = m_imageHolder;
    m_imageHolder = nullptr;
    GiveBackImage(holder);
}

// ---- Geometry.

void CNPForm::SetViewRect(const platform::Rect& rect) { m_viewRect = rect; }

platform::Rect CNPForm::GetViewRect() { return m_viewRect; }

void CNPForm::SetViewRectAndRescale(platform::DeviceContext* dc, const platform::Rect& rect) {
    SetViewRect(rect);
    const double zoomY = GetZoomY();
    const double zoomX = GetZoomX();
    if (dc) {
        Paint(dc, zoomX, zoomY);
        DrawFocusAndHover(dc);
    }
    m_layoutPending = false;
}

double CNPForm::GetZoomX() { return geometry::ZoomX(GetRect(), m_viewRect); }

double CNPForm::GetZoomY() { return geometry::ZoomY(GetRect(), m_viewRect); }

platform::Rect CNPForm::ViewToLocalRect(const platform::Rect& rect) {
    return geometry::ViewToFormRect(GetRect(), m_viewRect, rect);
}

platform::Point CNPForm::ViewToLocalPoint(int32_t x, int32_t y) {
    return geometry::ViewToFormPoint(GetRect(), m_viewRect, x, y);
}

platform::Rect CNPForm::LocalToViewRect(const platform::Rect& rect) {
    return geometry::FormToViewRect(GetRect(), m_viewRect, rect);
}

platform::Point CNPForm::LocalToViewPoint(int32_t x, int32_t y) {
    return geometry::FormToViewPoint(GetRect(), m_viewRect, x, y);
}

void CNPForm::OnRectChanging(RectD& rect) {
    if (m_storingRect) return;
    if (!IsAlive() && !IsDesignMode()) return;
    // Out of line: a set that stops here pays for none of the frame below.
    ResizeTo(rect);
}

void CNPForm::ResizeTo(RectD& rect) {
    base::ScopedRef hold(this);
    const RectD old = GetRectD();
    if (RectDDiffers(old, rect)) {
        const bool first = !m_resizedOnce;
        const RectD now = rect;
        objects::ForEachPanelChild(this, [&](CNPObject* child) { child->OnParentResized(old, now, first); });
    } else {
        if (m_resizedOnce) return;
        objects::ForEachPanelChild(this, [](CNPObject* child) { child->CallEvent(u"OnResize", {}); });
    }
    m_resizedOnce = true;
    // The handlers of "OnResize" see the new size.
    m_storingRect = true;
    CNPObject::SetRectD(rect);
    m_storingRect = false;
    CallEvent(u"OnResize", {});
}

// ---- Windows around the view.

bool CNPForm::GetHostWindowPos(int32_t& x, int32_t& y) {
    CNPViewConnectionPoint* host = GetView();
    objects::FormWindow* window = host ? host->GetFormHostWindow() : nullptr;
    if (!window) return false;
    platform::Point position;
    if (!geometry::HostWindowPosition(window->GetOuterRect(), window->GetParentOuterRect(), host->GetViewOffset(),
                                      position))
        return false;
    x = position.x;
    y = position.y;
    return true;
}

bool CNPForm::GetViewWindowSize(int32_t& width, int32_t& height) {
    CNPViewConnectionPoint* host = GetView();
    objects::FormFrameWindow* frame = host ? host->GetFormFrameWindow() : nullptr;
    if (!frame) return false;
    const platform::Rect outer = frame->GetOuterRect();
    width = TruncClamp(static_cast<double>(outer.Width()));
    height = TruncClamp(static_cast<double>(outer.Height()));
    return true;
}

bool CNPForm::MoveHostWindow(int32_t x, int32_t y, int32_t width, int32_t height) {
    CNPViewConnectionPoint* host = GetView();
    objects::FormWindow* window = host ? host->GetFormHostWindow() : nullptr;
    objects::FormFrameWindow* frame = host ? host->GetFormFrameWindow() : nullptr;
    if (!window || !frame) return false;
    window->MoveTo(geometry::MovedHostWindowRect(x, y, width, height, window->GetOuterRect(),
                                                 window->GetParentOuterRect(), frame->GetOuterRect(),
                                                 host->GetViewOffset()));
    return true;
}
