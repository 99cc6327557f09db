// CNPEllipse, class id "Ellipse": the filled ellipse inscribed in the object rectangle, with
// border and caption, turned by Angle; and on the same record and code the sector and the arc:
// CNPPieArcBase (turning by quarter turns, the frame of the figure), CNPPie ("Pie") and CNPArc
// ("Arc", drawn as a line in the border's fields). Not here: the shared painting (filled_shape.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "objects/style_defaults.h"
#include "objects/style_records.h"
#include "shapes/centered_shape.h"

class CNPEllipse : public shapes::CenteredShape<EllipseShapeProperties, &objects::StyleDefaults::Ellipse> {
public:
    // Its chain takes the common names by id (CNPObject::SetCommonChain).
    const std::type_info& CommonChainClass() const override { return typeid(CNPEllipse); }
    static constexpr size_t kPropertyCount = 63;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    CNPEllipse();

    void Destroy() override { delete this; }
    // "Ellipse" (also for the abstract pie and arc base).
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

    // In design mode the rotation-centre square first; then the inside of the path (the arc: a
    // band along its curve).
    bool HitTest(const platform::Point& point) override;

    // Fill, border and caption, anti-aliased, turned by Angle (not in design mode); nothing for
    // a null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    // The cached path by the kind marker (ellipse, arc or sector of the rectangle's ellipse),
    // turned by the angle about the rotation centre; built only when marked. Another marker
    // gives an empty path.
    const shapes::ShapePath& BuildPath(const platform::Rect& rect, double angle);
    // The inside of the (built when marked) path.
    bool HitTestPath(const platform::Rect& rect, const platform::Point& point, double angle);
    // The path's bounds, edges truncated.
    platform::Rect GetPathBounds(const platform::Rect& rect, double angle);

protected:
    ~CNPEllipse() override = default;
};

// The sector and arc of the ellipse; never made by itself.
class CNPPieArcBase : public CNPEllipse {
public:
    // Mode 0 adds -90 degrees to both angles, 1 adds 90, 2 and 3 add 180, brought back toward
    // -360..360 together; then the base turns or mirrors the rectangle. Other modes change nothing.
    void RotateOrFlip(int32_t mode, const platform::PointD& center) override;
    // The bounds of the figure's path, turned or not (edges truncated).
    platform::Rect GetBoundsRect() override;

protected:
    CNPPieArcBase() = default;
    ~CNPPieArcBase() override = default;
};

class CNPPie : public CNPPieArcBase {
public:
    // Its chain takes the common names by id (CNPObject::SetCommonChain).
    const std::type_info& CommonChainClass() const override { return typeid(CNPPie); }
    static constexpr size_t kPropertyCount = 58;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    CNPPie();

    void Destroy() override { delete this; }
    // "Pie".
    platform::String GetClassName() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // False for exactly "Text", "TextColor" and "TextFont"; the ellipse's answer otherwise.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;

protected:
    ~CNPPie() override = default;
};

class CNPArc : public CNPPieArcBase {
public:
    // Its chain takes the common names by id (CNPObject::SetCommonChain).
    const std::type_info& CommonChainClass() const override { return typeid(CNPArc); }
    static constexpr size_t kPropertyCount = 53;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    CNPArc();

    void Destroy() override { delete this; }
    // "Arc".
    platform::String GetClassName() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // False for exactly "Text", "TextColor", "TextFont", "FillColor" and "BorderColor"; then the
    // ellipse's names; then the line names kept in the border's and state colours' fields.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;

protected:
    ~CNPArc() override = default;
};
