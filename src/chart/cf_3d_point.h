// The smallest scene object: one position in data, world and view space and on the screen,
// drawn as a circle marker with its centre pixel in the line colour.
#pragma once

#include <cstdint>

#include "chart/bf_geometry.h"
#include "chart/cf_virt3d_obj.h"

class cf_3DPoint : public cf_Virt3DObj {
public:
    static constexpr int32_t kDefaultRadius = 5;

    cf_3DPoint() = default;
    cf_3DPoint(double x, double y, double z) { SetPosition(x, y, z); }

    // Radius from the back wall when auto-sized, then prepared.
    void Prepare(cf_Camera* camera) override;
    void Transform(cf_Camera* camera) override;
    void Project(cf_Camera* camera) override;
    void Scale(double sx, double sy, double sz) override;
    void Translate(double dx, double dy, double dz) override;
    void Draw(bf_Display* display) override { DrawMarker(display, m_radius, m_markerKind); }
    void DrawAlt(bf_Display* display) override { DrawMarker(display, m_radius, m_markerKind); }
    double GetMinX() const override { return m_data[0]; }
    double GetMaxX() const override { return m_data[0]; }
    double GetMinY() const override { return m_data[1]; }
    double GetMaxY() const override { return m_data[1]; }
    double GetMinZ() const override { return m_data[2]; }
    double GetMaxZ() const override { return m_data[2]; }
    double GetMinWorldX() const override { return m_world[0]; }
    double GetMaxWorldX() const override { return m_world[0]; }
    double GetMinWorldY() const override { return m_world[1]; }
    double GetMaxWorldY() const override { return m_world[1]; }
    double GetMinWorldZ() const override { return m_world[2]; }
    double GetMaxWorldZ() const override { return m_world[2]; }
    double GetMinViewX() const override { return m_view[0]; }
    double GetMaxViewX() const override { return m_view[0]; }
    double GetMinViewY() const override { return m_view[1]; }
    double GetMaxViewY() const override { return m_view[1]; }
    double GetMinViewZ() const override { return m_view[2]; }
    double GetMaxViewZ() const override { return m_view[2]; }
    // The circle marker around the screen point; nothing while invisible.
    virtual void DrawMarker(bf_Display* display, int32_t radius, int32_t markerKind);

    // Data, world and view together.
    void SetPosition(double x, double y, double z);
    void SetX(double x) { m_data[0] = m_world[0] = m_view[0] = x; }
    void SetY(double y) { m_data[1] = m_world[1] = m_view[1] = y; }
    void SetZ(double z) { m_data[2] = m_world[2] = m_view[2] = z; }
    double GetX() const { return m_data[0]; }
    double GetY() const { return m_data[1]; }
    double GetZ() const { return m_data[2]; }
    double GetViewX() const { return m_view[0]; }
    double GetViewY() const { return m_view[1]; }
    double GetViewZ() const { return m_view[2]; }
    bf_Point GetScreen() const { return m_screen; }
    void SetScreen(bf_Point p) { m_screen = p; }

    int32_t GetLargeSlice() const { return m_largeSlice; }
    void SetLargeSlice(int32_t on) { m_largeSlice = on; }
    int32_t GetPreTransformed() const { return m_preTransformed; }
    void SetPreTransformed(int32_t on) { m_preTransformed = on; }
    int32_t GetMarkerKind() const { return m_markerKind; }
    void SetMarkerKind(int32_t kind) { m_markerKind = kind; }
    int32_t GetRadius() const { return m_radius; }
    void SetRadius(int32_t radius) { m_radius = radius; }
    double GetMarkerSize() const { return m_markerSize; }
    // Turns auto-size on.
    void SetMarkerSize(double percent) {
        m_markerSize = percent;
        m_autoSize = 1;
    }
    int32_t GetAutoSize() const { return m_autoSize; }
    // Off puts the radius back to its default.
    void SetAutoSize(int32_t on) {
        m_autoSize = on;
        if (!on) m_radius = kDefaultRadius;
    }

private:
    int32_t m_largeSlice = 0;
    double m_data[3] = {};
    double m_world[3] = {};
    double m_view[3] = {};
    bf_Point m_screen;
    int32_t m_preTransformed = 0;
    int32_t m_markerKind = 2;
    int32_t m_radius = kDefaultRadius;
    double m_markerSize = 5.0;
    int32_t m_autoSize = 0;
};
