// CNPLine, class id "Line": a straight segment between two end points in a line colour, width,
// dash style and two end caps, optionally over a wider outline ("Border"). The end points are
// its geometry: the object rectangle is fitted to them, and a moved or resized rectangle moves
// and scales them. Not here: the path-drawn shapes (shape_common.h's CNP2DShapeGDI).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "objects/style_records.h"
#include "shapes/shape_common.h"
#include "shapes/shape_layer_cache.h"

class CNPLine : public CNP2DShape {
public:
    // Its chain takes the common names by id (CNPObject::SetCommonChain).
    const std::type_info& CommonChainClass() const override { return typeid(CNPLine); }
    static constexpr size_t kPropertyCount = 58;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    CNPLine();

    void Destroy() override { delete this; }
    // "Line".
    platform::String GetClassName() override;

    // Modes 0 and 1 turn both end points by +90 or -90 degrees about the centre, 2 and 3 mirror
    // them (results truncated); then the rectangle is refitted. Other modes do nothing.
    void RotateOrFlip(int32_t mode, const platform::PointD& center) override;
    // A rectangle other than the remembered one moves (and, where the remembered one has a
    // width or height, scales) the end points; a width or height of 0 becomes 1.
    void OnRectChanging(RectD& rect) override;
    // The end points from the rectangle's edges (left, top) and (right, bottom); the index is
    // not used. The rectangle is refitted.
    void SetEndPoints(int32_t index, const platform::Rect& rect) override;
    // The rectangle from the end points, stored without moving them.
    void UpdateRectFromPoints();

    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The switch and common names first; then the record's; "X1" to "Y2" refit the rectangle.
    // Every accepted name repaints; false for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The switch and common names first; then the record's (the default record in default
    // mode), "X1" to "Y2" truncated. False (value untouched) for any other name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;

    // Whether an end point (truncated) lies in the rectangle (view pixels; PtInRect).
    bool IntersectsRect(const platform::Rect& rect) override;
    // Within 4 pixels (distance truncated) of the segment in view pixels.
    bool HitTest(const platform::Point& point) override;
    // 2: the end points.
    int32_t GetHandleCount() override;
    // The end points in view pixels; (handle, handle) in view pixels for other numbers.
    platform::Point GetHandlePoint(int32_t handle) override;
    // Inverts a 6 x 6 square about each end point; nothing for a null context.
    void DrawHandles(platform::DeviceContext* dc) override;
    // Handle 1 or 2 moves that end point; with exactly left button and Shift (keys 5) it snaps
    // to a vertical or horizontal line. The rectangle is refitted for any number. Always true.
    bool MoveHandle(int32_t handle, int32_t x, int32_t y, int32_t keys) override;
    // The cross cursor for 1 and 2; 0 (no cursor) for other numbers.
    int32_t GetHandleCursor(int32_t handle) override;

    // The outline (when on) under the line, anti-aliased; nothing for a null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseIn(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseOut(uint32_t flags, int32_t x, int32_t y) override;

    const LineShapeProperties& GetStyle() const { return m_style; }

protected:
    ~CNPLine() override = default;

    LineShapeProperties m_style;
    RectD m_remembered;
    // The border under the line and the line, kept between paints.
    shapes::CachedLayer m_borderLayer;
    shapes::CachedLayer m_lineLayer;
};
