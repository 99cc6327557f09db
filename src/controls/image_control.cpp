// CNPImage: the shared properties by name, the rotation point that follows the rectangle, the
// hit test of a turned image, the rotation-point handle and the fetch and hand-back of the
// entries' image holders. Not here: the drawing of an entry (image_control_draw.cpp).
#include "controls/image_control.h"

#include <cmath>
#include <cstdint>
#include <span>

#include "controls/control_drawing.h"
#include "core/value.h"
#include "objects/draw_helpers.h"
#include "objects/property_name_index.h"
#include "objects/view_connection_point.h"
#include "platform/device_context.h"
#include "project/image_holder.h"
#include "util/global.h"

namespace {

enum ImageName {
    kBorder,
    kBorderColor,
    kBorder3DLight,
    kBorder3DShadow,
    kBorderLine,
    kBorderWidth,
    kImageSizeX,
    kImageSizeY,
    kBorderStyle,
    kAlpha,
    kAngle,
    kRotateX,
    kRotateY,
    kImageNameCount
};
constexpr auto kImageNames = objects::MakeNameIndex<ImageName>({{kBorder, u"Border"},
                                                                {kBorderColor, u"BorderColor"},
                                                                {kBorder3DLight, u"Border3DLight"},
                                                                {kBorder3DShadow, u"Border3DShadow"},
                                                                {kBorderLine, u"BorderLine"},
                                                                {kBorderWidth, u"BorderWidth"},
                                                                {kImageSizeX, u"ImageSizeX"},
                                                                {kImageSizeY, u"ImageSizeY"},
                                                                {kBorderStyle, u"BorderStyle"},
                                                                {kAlpha, u"Alpha"},
                                                                {kAngle, u"Angle"},
                                                                {kRotateX, u"RotateX"},
                                                                {kRotateY, u"RotateY"}});
static_assert(kImageNames.size() == kImageNameCount);

template <typename P>
auto* ColorField(P& p, int id) {
    using Field = decltype(&p.border.borderColor);
    switch (id) {
        case kBorderColor:
            return &p.border.borderColor;
        case kBorder3DLight:
            return &p.border.border3DLight;
        case kBorder3DShadow:
            return &p.border.border3DShadow;
        default:
            return Field{nullptr};
    }
}

template <typename P>
auto* IntegerField(P& p, int id) {
    using Field = decltype(&p.border.borderWidth);
    switch (id) {
        case kBorderWidth:
            return &p.border.borderWidth;
        case kImageSizeX:
            return &p.imageSizeX;
        case kImageSizeY:
            return &p.imageSizeY;
        default:
            return Field{nullptr};
    }
}

// The hit-test turn: degrees times 3.1416 / 180, as the rotated outline has always been tested.
constexpr double kHitTestRadiansPerDegree = 0.017453333333333335;

// A number truncated toward zero, kept whole in a double.
double Whole(double value) { return static_cast<double>(CQGlobal::DoubleToLong(value)); }

int32_t Trunc(double value) { return CQGlobal::DoubleToLong(value); }

// A holder goes back to the store it came from; where no view takes it, its reference is dropped.
void GiveBack(CNPViewConnectionPoint* host, CNImageHolder* holder) {
    if (host == nullptr || !host->ReleaseImage(holder)) holder->Release();
}

}  // namespace

// ---- Records.

CNPImage::PROPERTY::PROPERTY() {
    border.border = 0;
    border.borderColor = objects::ThemeLink(u"@BorderColor");
    border.borderStyle.SetText(platform::String(u"FLAT"));
}

const CNPImage::PROPERTY& CNPImage::DefaultProperty() {
    static const PROPERTY defaults;
    return defaults;
}

void CNPImage::STATEIMAGE::SetFile(const platform::String& text) {
    if (text.view() == file.view()) return;
    file = text;
    reload = 1;
}

// ---- Properties.

bool CNPImage::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) {
        Invalidate(0);
        return true;
    }
    PROPERTY& p = m_imageProperty;
    const int id = kImageNames.Find(name);
    switch (id) {
        case -1:
            return false;
        case kBorder:
            p.border.border = value.GetBool(0) != 0 ? 1 : 0;
            break;
        case kBorderLine:
            p.border.borderLine = GetPropertyChoiceIndex(name, value.GetText(0).view());
            break;
        case kBorderStyle:
            p.border.borderStyle.SetText(value.GetText(0));
            break;
        case kAlpha: {
            const double alpha = value.GetNumber(0);
            // Only a change repaints; out-of-range values are kept as given.
            if (alpha == p.alpha) return true;
            p.alpha = alpha;
            break;
        }
        case kAngle: {
            const double angle = Whole(value.GetNumber(0));
            if (angle == p.angle) return true;
            p.angle = angle;
            break;
        }
        case kRotateX:
            p.rotateX = Whole(value.GetNumber(0));
            break;
        case kRotateY:
            p.rotateY = Whole(value.GetNumber(0));
            break;
        default:
            if (CNThemeColor* color = ColorField(p, id)) {
                color->ParseText(value.GetText(0));
            } else if (int32_t* integer = IntegerField(p, id)) {
                *integer = CQGlobal::DoubleToLong(value.GetNumber(0));
            }
            break;
    }
    Invalidate(0);
    return true;
}

bool CNPImage::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    if (!CNPControl::SetCommonChain(id, name, value)) return false;
    Invalidate(0);
    return true;
}

bool CNPImage::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    const PROPERTY& p = mode == kPropertyCurrent ? m_imageProperty : DefaultProperty();
    const int id = kImageNames.Find(name);
    switch (id) {
        case -1:
            return false;
        case kBorder:
            value.SetBool(p.border.border != 0);
            return true;
        case kBorderLine:
            value.SetString(GetPropertyChoiceText(name, p.border.borderLine).view());
            return true;
        case kBorderStyle:
            value.SetString(p.border.borderStyle.ToString().view());
            return true;
        case kAlpha:
            value.SetNumber(p.alpha);
            return true;
        case kAngle:
            value.SetNumber(p.angle);
            return true;
        case kRotateX:
            value.SetNumber(Whole(p.rotateX));
            return true;
        case kRotateY:
            value.SetNumber(Whole(p.rotateY));
            return true;
        default:
            break;
    }
    if (const CNThemeColor* color = ColorField(p, id)) {
        value.SetString(color->GetText().view());
    } else if (const int32_t* integer = IntegerField(p, id)) {
        value.SetNumber(*integer);
    } else {
        return false;
    }
    return true;
}

// ---- Geometry.

void CNPImage::OnRectChanging(RectD& rect) {
    CNPControl::OnRectChanging(rect);
    const RectD& old = m_previousRect;
    if (!RectDDiffers(rect, old)) return;
    PROPERTY& p = m_imageProperty;
    if (old.width == 0 && old.height == 0 && p.rotateX == 0 && p.rotateY == 0) {
        // A new object turns about its centre.
        const platform::Point center = rect.Center();
        p.rotateX = center.x;
        p.rotateY = center.y;
    } else if (old.width != 0 && old.height != 0) {
        p.rotateX = rect.x + (p.rotateX - old.x) * rect.width / old.width;
        p.rotateY = rect.y + (p.rotateY - old.y) * rect.height / old.height;
    }
    m_previousRect = rect;
}

bool CNPImage::IsRotated() { return !IsDesignMode() && Trunc(m_imageProperty.angle) % 360 != 0; }

bool CNPImage::HitTest(const platform::Point& point) {
    const PROPERTY& p = m_imageProperty;
    const int32_t rx = Trunc(p.rotateX);
    const int32_t ry = Trunc(p.rotateY);
    if (IsDesignMode()) {
        const platform::Point local = ViewToLocalPoint(point.x, point.y);
        const int64_t dx = int64_t{local.x} - rx;
        const int64_t dy = int64_t{local.y} - ry;
        if (dx >= -3 && dx < 3 && dy >= -3 && dy < 3) return true;
        return CNPControl::HitTest(point);
    }
    if (!IsRotated()) return CNPControl::HitTest(point);
    const platform::Rect r = GetRect();
    const double turn = -(p.angle * kHitTestRadiansPerDegree);
    const platform::Point corners[4] = {{r.left, r.top}, {r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}};
    platform::Point outline[4];
    for (size_t i = 0; i < 4; ++i) {
        const platform::Point turned = RotatePoint(corners[i].x, corners[i].y, rx, ry, turn);
        outline[i] = LocalToViewPoint(turned.x, turned.y);
    }
    return controls::HitTestPolygon(point, outline, true, 0);
}

// ---- The rotation-point handle.

int32_t CNPImage::GetHandleCount() { return CNPControl::GetHandleCount() + 1; }

platform::Point CNPImage::GetHandlePoint(int32_t handle) {
    if (handle != CNPControl::GetHandleCount() + 1) return CNPControl::GetHandlePoint(handle);
    return LocalToViewPoint(Trunc(m_imageProperty.rotateX), Trunc(m_imageProperty.rotateY));
}

void CNPImage::DrawHandles(platform::DeviceContext* dc) {
    if (dc == nullptr) return;
    // The base's loop would reach the extra handle through the virtual count; draw its own here.
    const int32_t count = CNPControl::GetHandleCount();
    for (int32_t handle = 1; handle <= count; ++handle) {
        const platform::Point p = GetHandlePoint(handle);
        dc->InvertRect(platform::Rect{p.x - 3, p.y - 3, p.x + 4, p.y + 4});
    }
    const platform::Point c = GetHandlePoint(count + 1);
    dc->Ellipse(platform::Rect{c.x - 4, c.y - 4, c.x + 4, c.y + 4});
}

bool CNPImage::MoveHandle(int32_t handle, int32_t x, int32_t y, int32_t flags) {
    if (handle != CNPControl::GetHandleCount() + 1) return CNPControl::MoveHandle(handle, x, y, flags);
    m_imageProperty.rotateX = x;
    m_imageProperty.rotateY = y;
    return true;
}

int32_t CNPImage::GetHandleCursor(int32_t handle) {
    if (handle != CNPControl::GetHandleCount() + 1) return CNPControl::GetHandleCursor(handle);
    return kCrossCursor;
}

// ---- Image holders.

void CNPImage::FetchStateImage(STATEIMAGE& entry) {
    if (entry.reload == 0) return;
    CNPViewConnectionPoint* host = GetView();
    if (entry.holder != nullptr) {
        CNImageHolder* held = entry.holder;
        entry.holder = nullptr;
        GiveBack(host, held);
    }
    if (!entry.file.IsEmpty() && host != nullptr) {
        const platform::String path = host->ResolveFilePath(entry.file.view(), 0);
        entry.holder = path.IsEmpty() ? nullptr : host->GetImage(path.view());
        if (entry.holder != nullptr) entry.holder->EnsureLoaded();
    }
    entry.reload = 0;
}

void CNPImage::ReleaseStateImages(std::span<STATEIMAGE> entries) {
    CNPViewConnectionPoint* host = GetView();
    for (STATEIMAGE& entry : entries) {
        if (entry.holder == nullptr) continue;
        CNImageHolder* held = entry.holder;
        entry.holder = nullptr;
        GiveBack(host, held);
        // Shown again after a new start, the entry fetches its file again.
        entry.reload = 1;
    }
}
