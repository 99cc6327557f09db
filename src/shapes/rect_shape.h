// CNPRect, class id "Rectangle": a filled rectangle with optionally rounded corners, a border, a
// caption that can be moved inside it, turned with it by Angle about (RotateX, RotateY).
// Not here: the ellipse family (ellipse_shape.h) or the shared painting (filled_shape.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "objects/style_defaults.h"
#include "objects/style_records.h"
#include "shapes/centered_shape.h"

class CNPRect : public shapes::CenteredShape<RectShapeProperties, &objects::StyleDefaults::Rect> {
public:
    // Its chain takes the common names by id (CNPObject::SetCommonChain).
    const std::type_info& CommonChainClass() const override { return typeid(CNPRect); }
    static constexpr size_t kPropertyCount = 64;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    CNPRect();

    void Destroy() override { delete this; }
    // "Rectangle".
    platform::String GetClassName() override;

    // The view rectangle while Angle is 0, else the bounds of the turned path (edges truncated).
    platform::Rect GetBoundsRect() override;

    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;

    // Its colours resolved to their keys, for this class only (a subclass may refuse some); the
    // base's keys for the rest.
    objects::PropertyKey ResolvePropertyKey(std::u16string_view name) override;
    // A colour's key sets it as SetPropertyByName does, a repaint asked only for a new colour;
    // the base for other keys.
    bool SetPropertyByKey(const objects::PropertyKey& key, std::u16string_view name, const CNValue& value) override;

    // In design mode the rotation-centre square first; then the view rectangle (right and
    // bottom excluded) for an upright square-cornered rectangle, else the inside of the path.
    bool HitTest(const platform::Point& point) override;

    // Fill, border and caption, turned by Angle (not in design mode); nothing for a null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    // The cached path of the view rectangle with corner arcs of diameter cornerSize (held to the
    // smaller side), turned by the angle about the rotation centre; built only when marked.
    const shapes::ShapePath& BuildPath(const platform::Rect& rect, double cornerSize, double angle);
    // PtInRect for corner size and angle 0, else the inside of the (built when marked) path.
    bool HitTestPath(const platform::Rect& rect, const platform::Point& point, double cornerSize, double angle);
    // The rectangle for angle 0, else the path's bounds with edges truncated.
    platform::Rect GetPathBounds(const platform::Rect& rect, double cornerSize, double angle);

protected:
    ~CNPRect() override = default;
};
