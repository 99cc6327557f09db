// The base of every chart-type engine: the camera, the three walls of the chart box, the seven
// axis grids, the title manager and legend, the four scene lists, and the one pipeline that
// builds the scene from the data model, lays it out in the box, transforms, projects, prepares
// and draws it. Not here: what a chart type puts into its lists (the cf_eng_... classes).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "chart/bf_color.h"
#include "chart/cf_3d_point.h"
#include "chart/cf_3d_polygon.h"
#include "chart/cf_string.h"

class bf_Display;
class cf_3DBitmap;
class cf_3DGridTickSeries;
class cf_3DTextMarkerSeries;
class cf_Camera;
class cf_ChartData;
class cf_DrawStyle;
class cf_TitleMarkerMgr;

// Chart type codes, fixed at construction.
namespace chart_type {
inline constexpr int32_t kArea = 1;
inline constexpr int32_t kBar = 2;
inline constexpr int32_t kColumn = 3;
inline constexpr int32_t kLine = 4;
inline constexpr int32_t kPie = 5;
inline constexpr int32_t kPointSeries = 6;
inline constexpr int32_t kRibbon = 7;
inline constexpr int32_t kStack = 8;
inline constexpr int32_t kExplodedPie = 9;
inline constexpr int32_t kColumnPoint = 11;
inline constexpr int32_t kColumnLine = 12;
inline constexpr int32_t kColumnLinePoint = 13;

bool IsBarLike(int32_t type);
bool HasCartesianAxes(int32_t type);
bool IsPie(int32_t type);
}  // namespace chart_type

class cf_ChartEngine {
public:
    using ObjectList = std::vector<std::unique_ptr<cf_Virt3DObj>>;
    // The seven axis grids, in the order they are made.
    enum Axis : int32_t {
        kBackFaceX,
        kBottomFaceX,
        kLeftFaceY,
        kBackFaceY,
        kLeftFaceZ,
        kBottomFaceZ,
        kPolarFloor,
        kAxisCount
    };

    cf_ChartEngine(int32_t chartType, int32_t dimension);
    virtual ~cf_ChartEngine();
    cf_ChartEngine(const cf_ChartEngine&) = delete;
    cf_ChartEngine& operator=(const cf_ChartEngine&) = delete;

    // ---- The pipeline, in the base's slot order.
    virtual void Build(cf_ChartData* data);
    virtual void PrepareAll();
    virtual void TransformAll();
    // Nothing while the camera is not fitted (project needed stays set).
    virtual void ProjectAll();
    virtual void Relayout();
    virtual void Draw(bf_Display* display);
    virtual void Draw2D(bf_Display* display);
    virtual void Draw3D(bf_Display* display);
    // 1 or 2; other values 0.
    virtual int32_t SwitchDimension(int32_t dimension);
    virtual void ClearSeries();
    virtual void ApplyScale();
    virtual void ApplyTranslate();
    virtual void ComputeScale();
    virtual void ComputeTranslate();
    virtual void SyncBoxSize();
    virtual void BuildWalls();
    virtual void ResetAppearance();
    virtual void SetupAxes();
    virtual void InitObjectLists();
    virtual void ResetLegendObjects();
    virtual void ComputeDataRange(cf_ChartData* data);
    virtual void ComputeExtents();
    virtual void SyncOrigin();
    virtual void BuildAxisLabels(cf_ChartData* data);
    virtual void AddRangeCorners(cf_ChartData* data);
    // The data model is about to delete its titles, axis titles or legend texts: every marker
    // that borrows their styles lets go of them (the title manager and legend drop their
    // markers; the axis titles keep only the shared text) until the next Build.
    virtual void ReleaseDataTexts();

    // ---- Scene lists: the object is moved by the origin and owned by the list from now on.
    void AddAxisObject(cf_Virt3DObj* object) { AddTo(m_axisList, object); }
    void AddAuxiliaryObject(cf_Virt3DObj* object) { AddTo(m_auxiliaryList, object); }
    void AddSeriesObject(cf_Virt3DObj* object) { AddTo(m_seriesList, object); }
    void AddLabelObject(cf_Virt3DObj* object) { AddTo(m_labelList, object); }
    const ObjectList& GetAxisList() const { return m_axisList; }
    const ObjectList& GetAuxiliaryList() const { return m_auxiliaryList; }
    const ObjectList& GetSeriesList() const { return m_seriesList; }
    const ObjectList& GetLabelList() const { return m_labelList; }

    cf_Camera* GetCamera() const { return m_camera; }
    // Null is refused (0); the wall picture moves to the new camera.
    int32_t SetCamera(cf_Camera* camera, int32_t deleteOld, int32_t owned);
    int32_t GetChartType() const { return m_chartType; }
    int32_t GetDimension() const { return m_dimension; }
    // Stores d; 1 and 2 also switch the camera (1), anything else gives 0.
    int32_t SetDimension(int32_t dimension);

    cf_3DGridTickSeries* GetAxisGrid(Axis axis) const { return m_axes[axis]; }
    cf_TitleMarkerMgr* GetTitleManager() const { return m_titleManager; }
    cf_3DTextMarkerSeries* GetLegend() const { return m_legend; }
    // 1 floor, 2 left wall, anything else the back wall.
    cf_DrawStyle* GetWallStyle(int32_t index) const;
    cf_3DPolygon& GetBackWall() { return m_backWall; }
    cf_3DPolygon& GetLeftWall() { return m_leftWall; }
    cf_3DPolygon& GetFloor() { return m_floor; }

    void SetBackColor(bf_Color color);
    bf_Color GetBackColor() const { return m_backColor; }
    void SetBackWallColor(bf_Color color);
    void SetLeftWallColor(bf_Color color);
    void SetFloorColor(bf_Color color);
    bf_Color GetBackWallColor() const;
    bf_Color GetLeftWallColor() const;
    bf_Color GetFloorColor() const;
    void SetWallLineColor(bf_Color color);
    void ShowBackWall(int32_t on) { m_showBackWall = on; }
    void ShowLeftWall(int32_t on) { m_showLeftWall = on; }
    void ShowFloor(int32_t on) { m_showFloor = on; }

    // Clamped to 0-100 (0 when it was not in range); bar width = percent / 100.
    int32_t SetBarWidth(double percent);
    double GetBarWidth() const { return m_barWidth * 100.0; }
    int32_t SetPerspective(double percent);
    void SetPerspectiveOne() { SetCameraPerspective(1.0); }
    void SetPerspectiveHalf() { SetCameraPerspective(0.5); }
    void SetPerspectiveNone() { SetCameraPerspective(0.0); }
    // Elevation clamped to 0-90, azimuth to -90-0; 0 when either was outside.
    int32_t SetViewAngles(double elevation, double azimuth);
    void SetBoxProportions(double heightPercent, double depthPercent);
    void SetBoxHeight(double percent) { SetBoxProportions(percent, m_boxDepthFraction * 100.0); }
    double GetBoxHeight() const { return m_boxHeightFraction * 100.0; }
    double GetBoxDepth() const { return m_boxDepthFraction * 100.0; }
    // Places the point at a percentage of the box's upper bounds (shift 1: less the origin)
    // and transforms it; 0 without a point.
    int32_t PlaceAtPercent(cf_3DPoint* point, double px, double py, double pz, int32_t shift) const;

    // min x, y, z then max x, y, z.
    const std::array<double, 6>& GetDataRange() const { return m_dataRange; }
    const std::array<double, 6>& GetExtents() const { return m_extents; }
    const std::array<double, 3>& GetOrigin() const { return m_origin; }
    const std::array<double, 3>& GetScale() const { return m_scale; }
    const std::array<double, 3>& GetTranslation() const { return m_translation; }
    // The centre of the polar floor; the box centre until a polar engine gives its own.
    virtual std::array<double, 3> GetPolarCentre() const { return {0.0, 0.0, 0.0}; }

    void SetWallOutlineMode(int32_t on) { m_wallOutlineMode = on; }
    int32_t GetWallOutlineMode() const { return m_wallOutlineMode; }
    void SetPlotFrame(int32_t on) { m_plotFrame = on; }
    int32_t GetPlotFrame() const { return m_plotFrame; }
    void SetDrawBackgroundPicture(int32_t on) { m_drawBackgroundPicture = on; }
    int32_t GetDrawBackgroundPicture() const { return m_drawBackgroundPicture; }
    void SetBackgroundPictureFile(const char16_t* file) { m_backgroundPictureFile = cf_String(file); }
    const cf_String& GetBackgroundPictureFile() const { return m_backgroundPictureFile; }
    void SetDrawWallPicture(int32_t on) { m_drawWallPicture = on; }
    int32_t GetDrawWallPicture() const { return m_drawWallPicture; }
    void SetWallPictureFile(const char16_t* file);
    const cf_String& GetWallPictureFile() const;

    int32_t IsDrawingInitialised() const { return m_drawingInitialised; }
    int32_t IsPrepareNeeded() const { return m_prepareNeeded; }
    int32_t IsCameraChanged() const { return m_cameraChanged; }
    int32_t IsProjectNeeded() const { return m_projectNeeded; }
    cf_3DPoint& GetMarkerPoint(int i) { return m_markerPoints[static_cast<size_t>(i)]; }

    // Written by the chart object before every drawing; an engine on its own starts with the
    // bars and lines shown and the markers hidden.
    int32_t m_polygonFillMode = 0;
    double m_polygonAlpha = 1.0;
    int32_t m_markerSize = 5;
    int32_t m_showBars = 1;
    int32_t m_showMarkers = 0;
    int32_t m_showLines = 1;
    int32_t m_currentSeries = 0;
    int32_t m_currentPoint = 0;

protected:
    // Whatever is still owed before drawing: the first transform, a changed camera, projection.
    void CatchUp(bf_Display* display);
    void AddTo(ObjectList& list, cf_Virt3DObj* object);
    void MarkAllOwed() { m_prepareNeeded = m_cameraChanged = m_projectNeeded = 1; }
    void SetCameraPerspective(double perspective);
    template <typename Op>
    void ForEachListed(Op op) {
        for (ObjectList* list : {&m_axisList, &m_auxiliaryList, &m_seriesList, &m_labelList})
            for (auto& object : *list) op(*object);
    }

    cf_Camera* m_camera;
    int32_t m_ownsCamera = 1;
    std::array<cf_3DPoint, 3> m_markerPoints;
    int32_t m_chartType;
    int32_t m_dimension;
    cf_3DPolygon m_backWall;
    cf_3DPolygon m_leftWall;
    cf_3DPolygon m_floor;
    std::unique_ptr<cf_DrawStyle> m_backWallStyle;
    std::unique_ptr<cf_DrawStyle> m_leftWallStyle;
    std::unique_ptr<cf_DrawStyle> m_floorStyle;
    bf_Color m_backColor = kChartBlack;
    int32_t m_showBackWall = 1;
    int32_t m_showLeftWall = 1;
    int32_t m_showFloor = 1;
    std::unique_ptr<cf_3DBitmap> m_wallPicture;
    int32_t m_drawWallPicture = 0;
    std::array<cf_3DGridTickSeries*, kAxisCount> m_axes{};
    cf_TitleMarkerMgr* m_titleManager = nullptr;
    cf_3DTextMarkerSeries* m_legend = nullptr;
    cf_String m_backgroundPictureFile;
    int32_t m_drawBackgroundPicture = 0;
    std::array<double, 3> m_boxSize{};
    std::array<double, 3> m_origin{};
    ObjectList m_axisList;
    ObjectList m_auxiliaryList;
    ObjectList m_seriesList;
    ObjectList m_labelList;
    std::array<double, 6> m_dataRange{};
    std::array<double, 6> m_extents{};
    double m_boxHeightFraction = 1.0;
    double m_boxDepthFraction = 1.0;
    std::array<double, 3> m_scale{1.0, 1.0, 1.0};
    std::array<double, 3> m_translation{};
    double m_barWidth = 1.0;
    int32_t m_drawingInitialised = 0;
    int32_t m_prepareNeeded = 1;
    int32_t m_cameraChanged = 1;
    int32_t m_projectNeeded = 1;
    int32_t m_wallOutlineMode = 0;
    int32_t m_plotFrame = 0;
    double m_savedElevation = 0.0;
    double m_savedAzimuth = 0.0;
    double m_savedRoll = 0.0;
    double m_savedPerspective = 0.0;
};
