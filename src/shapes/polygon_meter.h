// CNPPolygonMeter, class id "PolygonMeter": the part of a free polygon that a bar of the fill
// ratio would cover. It owns the outline as points in local coordinates: the "Points" text, the
// object's rectangle fitted to the points and the points carried along when the rectangle moves
// or is resized, quarter turns and mirrors, one handle per point, and the winding hit test.
// Not here: the property rules all meters share (meter_common.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "objects/style_defaults.h"
#include "objects/style_records.h"
#include "shapes/meter_common.h"

class CNPPolygonMeter : public shapes::MeterShape<PolygonMeterProperties, &objects::StyleDefaults::PolygonMeter> {
public:
    // Its chain takes the common names by id (CNPObject::SetCommonChain).
    const std::type_info& CommonChainClass() const override { return typeid(CNPPolygonMeter); }
    static constexpr size_t kPropertyCount = 61;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    CNPPolygonMeter();

    void Destroy() override { delete this; }
    // "PolygonMeter".
    platform::String GetClassName() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;

    // "BorderJoin" (BEVEL, MITER or ROUND without regard to case; another word keeps the join
    // but the name is still taken) and "Points"; then the names of every meter. False for a name
    // the meter does not have.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // "Points" as "x,y,x,y..." (empty without points and in default mode); then every meter's.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;

    // Appends a point with those local coordinates and returns it; null when memory runs out.
    // Neither refits nor repaints.
    virtual CNPoint* AddPoint(int32_t x, int32_t y);
    // Deletes the point at the zero-based index; false for an index outside 0..count-1.
    // Neither refits nor repaints.
    virtual bool RemovePoint(int32_t index);
    // Fits the object's rectangle to the points' bounds ((0, 0, 0, 0) without points).
    virtual void UpdateBounds();

    // Replaces the outline with the count points (none for a count below 1 or null points),
    // then refits.
    void SetPointList(int32_t count, const platform::Point* points) override;
    // Moves the points by the change of position and scales them about the new top-left corner
    // by the change of size; an outline without width or height is left where it is.
    void OnRectChanging(RectD& rect) override;
    // Mode 0 turns every point +90 degrees about the centre, 1 by -90, 2 mirrors x, 3 mirrors y;
    // then the rectangle is refitted. Other modes do nothing.
    void RotateOrFlip(int32_t mode, const platform::PointD& center) override;

    // Inside the outline by the winding rule; false without points.
    bool HitTest(const platform::Point& point) override;
    // One handle per point.
    int32_t GetHandleCount() override;
    // Point i (1 to count) in view pixels; (0, 0) for any other number.
    platform::Point GetHandlePoint(int32_t handle) override;
    // A circle of radius 3 at every point with the context's pen and brush; nothing for null.
    void DrawHandles(platform::DeviceContext* dc) override;
    // Handle i (1 to count) moves point i to (x, y) and refits; false (nothing changed) for any
    // other number. The keys are not used.
    bool MoveHandle(int32_t handle, int32_t x, int32_t y, int32_t keys) override;
    // The cross cursor for a number up to the count; the number itself as a cursor id above.
    int32_t GetHandleCursor(int32_t handle) override;

    // Background polygon, the filled share of it, border and caption; nothing at all without
    // points or for a null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    const objects::PolygonMeterPoints& GetPoints() const { return m_points; }
    // The rectangle the points were last fitted or moved to.
    const RectD& GetFittedRect() const { return m_fitted; }

protected:
    ~CNPPolygonMeter() override = default;

    // The points in view pixels, each coordinate truncated first.
    std::vector<platform::Point> ViewPoints();
    // The "Points" text of the current outline.
    platform::String GetPointsText() const;
    // Replaces the outline from a "Points" text, refits and repaints.
    void SetPointsText(const platform::String& text);

    RectD m_fitted;
    objects::PolygonMeterPoints m_points;
};
