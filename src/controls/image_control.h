// CNPImage: the common base of the four image controls. It keeps what they share: the image-file
// entries and their fetch from the project's image store, the border, the wanted image size, the
// opacity, the rotation about a point that follows the object, the mask and tint colours, the
// drawing of one entry, the hit test of a rotated image and the rotation-point handle.
// Not here: the four classes and which entry each draws (image_controls.h); never created itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "objects/border.h"
#include "objects/control.h"
#include "objects/property_types.h"
#include "objects/style_fields.h"
#include "objects/theme_color.h"
#include "platform/draw_types.h"
#include "platform/string.h"

class CNImageHolder;

namespace controls {

// The file-open filter of every image-file row.
inline constexpr const char16_t* kImageFileFilter =
    u"Image File,Image Files|*.png; *.jpg; *.jpeg; *.jpe; *.bmp; *.gif|PNG files (*.png)|*.png|JPEG Files (*.jpg; "
    u"*.jpeg; *.jpe)|*.jpg; *.jpeg; *.jpe|Bitmap Files (*.bmp)|*.bmp|GIF Files (*.gif)|*.gif|All Files (*.*)|*.*||";
inline constexpr const char16_t* kImageBorderStyleChoices = u"FLAT,3D_FRAME,3D_RAISE1,3D_SUNK1,3D_RAISE2,3D_SUNK2";

// The rows every image class has after its own image rows.
inline constexpr std::array<objects::PropertyInfo, 13> kImagePropertyRows{{
    {u"Image", u"ImageSizeX", objects::PropType::kInteger, nullptr, 1, 1, 0},
    {u"Image", u"ImageSizeY", objects::PropType::kInteger, nullptr, 1, 1, 0},
    {u"Alpha", u"Alpha", objects::PropType::kNumber, nullptr, 1, 1, 0},
    {u"Angle", u"Angle", objects::PropType::kNumber, nullptr, 1, 1, 0},
    {u"Angle", u"RotateX", objects::PropType::kInteger, nullptr, 1, 1, 0},
    {u"Angle", u"RotateY", objects::PropType::kInteger, nullptr, 1, 1, 0},
    {u"Border", u"Border", objects::PropType::kBool, nullptr, 1, 1, 0},
    {u"Border", u"BorderColor", objects::PropType::kColor, nullptr, 1, 1, 0},
    {u"Border", u"BorderWidth", objects::PropType::kInteger, u",1", 1, 1, 0},
    {u"Border", u"BorderLine", objects::PropType::kEnum, objects::StyleChoices::kLineStyle, 1, 1, 0},
    {u"Border", u"BorderStyle", objects::PropType::kBorderStyle, kImageBorderStyleChoices, 1, 1, 0},
    {u"Border", u"Border3DLight", objects::PropType::kColor, nullptr, 1, 1, 0},
    {u"Border", u"Border3DShadow", objects::PropType::kColor, nullptr, 1, 1, 0},
}};

// A whole image class table: the common rows around the class's own rows and the image rows.
template <size_t N>
constexpr auto MakeImagePropertyTable(const std::array<objects::PropertyInfo, N>& ownRows) {
    std::array<objects::PropertyInfo, N + kImagePropertyRows.size()> rows{};
    size_t at = 0;
    for (const auto& row : ownRows) rows[at++] = row;
    for (const auto& row : kImagePropertyRows) rows[at++] = row;
    return objects::MakeClassPropertyTable(rows);
}

}  // namespace controls

class CNPImage : public CNPControl {
public:
    // The background record handed to the frame drawing; no property turns it on.
    struct FILL {
        int32_t fill = 0;
        CNThemeColor fillColor{0xFF8080u};
    };

    // The shared saved properties; the constructor sets the defaults and links the border colour.
    struct PROPERTY {
        PROPERTY();

        CNBorder border;
        FILL fill;
        double alpha = 1.0;    // "Alpha": 1 opaque, 0 or less draws nothing
        double angle = 0.0;    // "Angle": whole degrees, clockwise on the screen
        double rotateX = 0.0;  // "RotateX", "RotateY": in the coordinates of the object's rectangle
        double rotateY = 0.0;
        int32_t imageSizeX = 0;  // "ImageSizeX", "ImageSizeY": 0 fill, -1 shrink to fit, -2 fit
        int32_t imageSizeY = 0;
    };

    // One image-file entry of a subclass.
    struct STATEIMAGE {
        // Stores the text and marks the entry for reloading when it differs (exact comparison);
        // an equal text changes nothing.
        void SetFile(const platform::String& text);

        CNImageHolder* holder = nullptr;  // one reference from the project's image store; null when none
        platform::String file;
        int32_t reload = 1;       // the file changed since the holder was fetched
        CNThemeColor maskColor;   // none: no transparent colour
        CNThemeColor imageColor;  // none: no tint
    };

    // The process-wide default record that default-mode queries answer from; made on first use.
    static const PROPERTY& DefaultProperty();

    // The base's names first (then a repaint); then the border, size, alpha and rotation names,
    // each with a repaint ("Alpha" and "Angle" only when the value changes). False, no repaint,
    // for a name nobody serves.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The base's names first; then the shared names from the object's record (current mode) or
    // the default record. False (value untouched) for a name nobody serves.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common setter by the id as the setter above reaches it, then its repaint.
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;

    // Keeps the rotation point in its place relative to the rectangle; the rectangle itself is
    // not changed. Nothing when the rectangle does not change.
    void OnRectChanging(RectD& rect) override;
    // In design mode the rotation-point square or the view rectangle; a rotated image answers
    // only inside its turned rectangle. False outside.
    bool HitTest(const platform::Point& point) override;

    // The base's handles and one more, the last, at the rotation point.
    int32_t GetHandleCount() override;
    // The rotation point in view coordinates for the last handle; the base's points otherwise.
    platform::Point GetHandlePoint(int32_t handle) override;
    // The base's handles inverted, then a circle of radius 4 at the rotation point with the
    // context's pen and brush. Nothing for a null context.
    void DrawHandles(platform::DeviceContext* dc) override;
    // The last handle moves the rotation point to (x, y) and keeps the rectangle; others go to
    // the base. True.
    bool MoveHandle(int32_t handle, int32_t x, int32_t y, int32_t flags) override;
    // The cross cursor for the last handle; the base's cursors otherwise.
    int32_t GetHandleCursor(int32_t handle) override;

    // Draws the entry in the rectangle (view pixels): frame, then the picture by size, opacity,
    // tint, mask and rotation; the class id on a half-dark box without entry or resolvable file.
    // Nothing for an empty rectangle, Alpha 0 or below, or a picture that does not load.
    void DrawStateImage(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX, double scaleY,
                        STATEIMAGE* entry);

    // Whether drawing turns the picture: not in design mode and trunc(Angle) modulo 360 not 0.
    bool IsRotated();
    const PROPERTY& GetImageProperty() const { return m_imageProperty; }
    // The rectangle the object had before its last change; all 0 at first.
    const RectD& GetPreviousRect() const { return m_previousRect; }

    static constexpr int32_t kCrossCursor = 32515;

protected:
    CNPImage() = default;
    ~CNPImage() override = default;

    // When the entry's reload flag is set: gives a held holder back and takes the one of its
    // file from the view's image store (none without a file, a resolvable name or a store).
    void FetchStateImage(STATEIMAGE& entry);
    // Gives every held holder back to the view's image store and clears it; a later draw fetches
    // again. Nothing for entries without holders.
    void ReleaseStateImages(std::span<STATEIMAGE> entries);

    PROPERTY m_imageProperty;
    RectD m_previousRect;
};
