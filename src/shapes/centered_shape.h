// The class templates under the rectangle, the ellipse family and the polygons: a path-drawn
// shape over its style record with the mouse handlers that repaint for the state colours and
// the rotation centre put at the rectangle's centre; and, for the rectangle and the ellipse
// family, the path cache, the rotation centre that follows the rectangle as the one handle,
// and the record's properties by name. Not here: any shape's path or drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "core/value.h"
#include "objects/property_name_index.h"
#include "platform/device_context.h"
#include "shapes/filled_shape.h"
#include "shapes/shape_common.h"

namespace shapes {

// A path-drawn shape over the style record R (a record with the shared shape fields).
template <typename R>
class StyledShape : public CNP2DShapeGDI {
public:
    // RotateX and RotateY to the centre of the object rectangle.
    void ResetCenterPoint() override {
        const platform::Point center = GetRectCenter(GetRectD());
        m_style.rotateX = center.x;
        m_style.rotateY = center.y;
    }

    // Each repaints first when the colour the event changes (push or hover) is set, then runs
    // the base handler.
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override {
        RepaintWhenSet(*this, m_style.pushFillColor);
        CNP2DShapeGDI::OnLButtonDown(flags, x, y);
    }
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override {
        RepaintWhenSet(*this, m_style.pushFillColor);
        CNP2DShapeGDI::OnLButtonUp(flags, x, y);
    }
    void OnMouseIn(uint32_t flags, int32_t x, int32_t y) override {
        RepaintWhenSet(*this, m_style.hoverFillColor);
        CNPObject::OnMouseIn(flags, x, y);
    }
    void OnMouseOut(uint32_t flags, int32_t x, int32_t y) override {
        RepaintWhenSet(*this, m_style.hoverFillColor);
        CNP2DShapeGDI::OnMouseOut(flags, x, y);
    }

    const R& GetStyle() const { return m_style; }

protected:
    StyledShape() = default;
    ~StyledShape() override = default;

    R m_style;
};

// Whether a setter of that name changes a path's geometry.
inline bool IsGeometryName(std::u16string_view name) {
    static constexpr auto kGeometryNames =
        objects::MakeNameSet({u"BorderRound", u"StartAngle", u"EndAngle", u"RotateX", u"RotateY", u"Angle"});
    return kGeometryNames.Contains(name);
}

// The table of the keys CenteredShape gives its record's colours.
inline constexpr char kRecordColourKeys = 0;

// A styled shape drawn from a cached path with its rotation centre as the one handle; Defaults
// answers the start-up default record (null before it is built).
template <typename R, const R* (*Defaults)()>
class CenteredShape : public StyledShape<R> {
public:
    using RectD = CNPObject::RectD;

    // The rotation centre follows the rectangle.
    void OnRectChanging(RectD& rect) override {
        FollowRectChange(m_cache.remembered, rect, this->m_style.rotateX, this->m_style.rotateY);
    }

    // The switch and common names first; then the record's. Every accepted name repaints; the
    // geometry names mark the path for building. False for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override {
        if (CNP2DShapeGDI::SetPropertyByName(name, value)) return true;
        if (!SetStyleByName(*this, R::Fields(), this->m_style, name, value)) return false;
        if (IsGeometryName(name)) m_cache.rebuild = 1;
        this->Invalidate(0);
        return true;
    }
    // The switch and common names first; then the record's (the default record in default
    // mode). False (value untouched) for any other name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override {
        if (CNP2DShapeGDI::GetPropertyByName(mode, name, value)) return true;
        const R& record = mode == CNPObject::kPropertyCurrent ? this->m_style : DefaultStyle(Defaults());
        return GetStyleByName(*this, R::Fields(), record, name, value);
    }

    // One handle after the base's: the rotation centre.
    int32_t GetHandleCount() override { return CNP2DShapeGDI::GetHandleCount() + 1; }
    // The rotation centre in view pixels for the last handle; the base's answer otherwise.
    platform::Point GetHandlePoint(int32_t handle) override {
        if (handle == GetHandleCount()) return CenterInView(*this, this->m_style.rotateX, this->m_style.rotateY);
        return CNP2DShapeGDI::GetHandlePoint(handle);
    }
    // The rotation centre as a circle of radius 4; nothing for a null context.
    void DrawHandles(platform::DeviceContext* dc) override {
        if (dc) DrawHandleCircle(*dc, GetHandlePoint(GetHandleCount()), 4);
    }
    // The last handle moves the rotation centre to the point; others go to the base.
    bool MoveHandle(int32_t handle, int32_t x, int32_t y, int32_t keys) override {
        if (handle != GetHandleCount()) return CNP2DShapeGDI::MoveHandle(handle, x, y, keys);
        this->m_style.rotateX = x;
        this->m_style.rotateY = y;
        m_cache.rebuild = 1;
        return true;
    }
    // The cross cursor for the last handle; the base's answer otherwise.
    int32_t GetHandleCursor(int32_t handle) override {
        return handle == GetHandleCount() ? kCrossCursor : CNP2DShapeGDI::GetHandleCursor(handle);
    }

    const PathCache& GetPathCache() const { return m_cache; }

protected:
    CenteredShape() = default;
    ~CenteredShape() override = default;

    // The angle the path is drawn and hit with: 0 in design mode, else Angle.
    double EffectiveAngle() { return this->IsDesignMode() ? 0.0 : this->m_style.angle; }
    // Whether a design-mode point hits the rotation-centre square.
    bool HitsCenterInDesign(const platform::Point& point) {
        return this->IsDesignMode() && HitsRotationCenter(*this, this->m_style.rotateX, this->m_style.rotateY, point);
    }

    // ---- The record's colours by a key resolved once for a bind's or a script's property site,
    // for a class whose chain is this one's for those names (its SetPropertyByName adds nothing).

    // A colour of the record to its key; unresolved for a common name or any other name.
    objects::PropertyKey ResolveColourKey(std::u16string_view name) {
        if (CNPObject::IsCommonPropertyName(name)) return {};
        const auto fields = R::Fields();
        const objects::StyleField<R>* field = objects::FindStyleField(fields, name);
        if (!field || field->kind != objects::StyleKind::Color) return {};
        return {&kRecordColourKeys, static_cast<int32_t>(field - fields.data())};
    }
    // What SetPropertyByName does for the key's name, except that an equal colour is not set
    // again and asks for no repaint. False for a key of another table.
    bool SetColourByKey(const objects::PropertyKey& key, std::u16string_view name, const CNValue& value) {
        if (key.table != &kRecordColourKeys) return false;
        // Of the base's chain only the custom properties can answer a name of the record.
        if (this->SetCustomPropertyValue(name, value)) {
            this->Invalidate(0);
            return true;
        }
        const objects::StyleFieldRef ref = R::Fields()[static_cast<size_t>(key.id)].field(this->m_style);
        const CNThemeColor* const* field = std::get_if<const CNThemeColor*>(&ref);
        if (!field) return this->SetPropertyByName(name, value);
        CNThemeColor next(value.GetText(0));
        CNThemeColor& colour = const_cast<CNThemeColor&>(**field);
        if (colour == next) return true;
        colour = next;
        this->Invalidate(0);
        return true;
    }

    PathCache m_cache;
};

}  // namespace shapes
