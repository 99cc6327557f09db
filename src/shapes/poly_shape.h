// CNPPoly and its two classes CNPPolygon ("Polygon", closed and filled) and CNPPolyline
// ("Polyline", open, drawn as a line with end caps): a run of points joined by cubic Bezier
// segments, each point with its two control points. CNPPoly owns the points and all that works
// on them: the "Points" text, fitting the rectangle, moving and scaling with it, rotation,
// quarter turns, hit tests and handles. Not here: the shared painting (filled_shape.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/vector.h"
#include "objects/style_records.h"
#include "shapes/centered_shape.h"

class CNPPoly : public shapes::StyledShape<PolyShapeProperties> {
public:
    // One point with its control points, in the object's local coordinates.
    struct PATH {
        double x = 0.0;
        double y = 0.0;
        double inX = 0.0;  // toward the previous point
        double inY = 0.0;
        double outX = 0.0;  // toward the next point
        double outY = 0.0;

        // Moves the point and both control points.
        void Offset(double dx, double dy);
    };

    // The points and the cached path built from them.
    class Paths : public CVector<PATH> {
    public:
        explicit Paths(CNPPoly* owner) : m_owner(owner) {}

        // Marks the path for building, then deletes every point.
        void DeleteAll() override;
        // Appends one point; nothing is appended when it cannot be allocated.
        void AddPath(double inX, double inY, double x, double y, double outX, double outY);
        void SetRebuild() { m_rebuild = 1; }
        bool NeedsRebuild() const { return m_rebuild != 0; }

        // The Bezier path in view pixels, each point truncated and turned by the angle (degrees)
        // about the truncated rotation centre; closed by the owner's flag. Built only when marked.
        const shapes::ShapePath& BuildPath(double angle);
        // The bounds of the unturned curve in local coordinates; all 0 without points.
        CNPObject::RectD GetLocalBounds() const;
        // The bounds of the path for the angle, edges truncated.
        platform::Rect GetViewBounds(double angle);
        // No points: false; closed: inside by the even-odd rule; open: on a band of
        // max(5, smaller zoom x LineWidth) pixels (truncated) along the curve.
        bool HitTest(const platform::Point& point, double angle);

    private:
        // The control and anchor points in Bezier order, as (x, y) in local coordinates: entry
        // 3i in, 3i + 1 point, 3i + 2 out; the first three again when closed.
        std::vector<platform::PointD> BezierEntries() const;

        int32_t m_rebuild = 1;
        shapes::ShapePath m_path;
        CNPPoly* m_owner;
    };

    // Modes 0 and 1 turn every point and the rotation centre by +90 or -90 degrees about the
    // centre, 2 and 3 mirror them; then the rectangle is refitted. Other modes do nothing.
    void RotateOrFlip(int32_t mode, const platform::PointD& center) override;
    // A rectangle other than the remembered one moves and scales every point and the rotation
    // centre; a width or height of 0 becomes 1.
    void OnRectChanging(RectD& rect) override;
    // The view rectangle while Angle is 0, else the bounds of the turned path.
    platform::Rect GetBoundsRect() override;
    // True: placed by points.
    bool HasPointList() override;
    // The points from count triples (in, point, out); count below 1 or null points give none.
    // The rectangle is refitted and the rotation centre put at its integer centre.
    void SetPointList(int32_t count, const platform::Point* points) override;
    // count = the number of points; points = their triples (in, point, out), truncated.
    void GetPointList(int32_t& count, std::vector<platform::Point>& points) override;

    // The switch and common names first; then "RotateX", "RotateY", "Angle", "BorderJoin" and
    // "Points". False for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;

    // In design mode the rotation-centre square first; then the points' hit test.
    bool HitTest(const platform::Point& point) override;
    // One handle per point, then the rotation centre.
    int32_t GetHandleCount() override;
    // The point (1 to n) or the rotation centre (n + 1) in view pixels; (handle, handle) in view
    // pixels otherwise.
    platform::Point GetHandlePoint(int32_t handle) override;
    // Circles of radius 3 at the points and 4 at the rotation centre; nothing for a null context.
    void DrawHandles(platform::DeviceContext* dc) override;
    // A point handle moves the point with its control points (with exactly left button and
    // Shift, keys 5, snapped level with its neighbour) and refits; the last handle moves the
    // rotation centre; higher numbers do nothing. Always true.
    bool MoveHandle(int32_t handle, int32_t x, int32_t y, int32_t keys) override;
    // The cross cursor for handles up to n + 1; 0 (no cursor) above.
    int32_t GetHandleCursor(int32_t handle) override;

    // Appends a point from integers and marks the path for building.
    void AddPath(int32_t inX, int32_t inY, int32_t x, int32_t y, int32_t outX, int32_t outY);
    // Deletes the point at the index (nothing outside) and marks the path for building.
    void DeletePath(int32_t index);
    // The rectangle from the points' unturned bounds, stored without moving them.
    void UpdateRectFromPoints();

    const Paths& GetPaths() const { return m_paths; }

protected:
    CNPPoly();
    ~CNPPoly() override = default;

    // The "Points" text: "[PATH]" and six numbers per point; empty without points.
    platform::String GetPointsText() const;
    // Replaces the points from a "Points" text (six numbers per point after "[PATH]", else
    // pairs), refits and repaints.
    void SetPointsText(const platform::String& text);
    // The view rectangle of the paint; marks the path for building when it changed.
    void NoteViewRect(const platform::Rect& viewRect);
    // The angle the path is drawn and hit with: 0 in design mode, else Angle.
    double EffectiveAngle();

    RectD m_remembered;
    platform::Rect m_lastView;
    Paths m_paths{this};
};

class CNPPolygon : public CNPPoly {
public:
    // Its chain takes the common names by id (CNPObject::SetCommonChain).
    const std::type_info& CommonChainClass() const override { return typeid(CNPPolygon); }
    static constexpr size_t kPropertyCount = 58;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    CNPPolygon();

    void Destroy() override { delete this; }
    // "Polygon".
    platform::String GetClassName() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // CNPPoly's names first; then the border, fill and alpha names.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The closed figure filled and outlined; nothing without points or for a null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

protected:
    ~CNPPolygon() override = default;
};

class CNPPolyline : public CNPPoly {
public:
    // Its chain takes the common names by id (CNPObject::SetCommonChain).
    const std::type_info& CommonChainClass() const override { return typeid(CNPPolyline); }
    static constexpr size_t kPropertyCount = 55;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    CNPPolyline();

    void Destroy() override { delete this; }
    // "Polyline".
    platform::String GetClassName() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // CNPPoly's names first; then the line names and "Alpha".
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The open curve with the line pen; nothing without points or for a null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

protected:
    ~CNPPolyline() override = default;
};
