// An axis grid of the chart box: a row of tick markers made from a value range or a label set
// of the chart data (grid line, tick mark and label per tick), and the axis title marker. The
// seven faces differ only in where the tick of a value lies.
// Not here: where the title text and its look come from (cf_TitleMarkerMgr).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "chart/cf_3d_text_marker.h"

class cf_ChartData;
class cf_ChartEngine;

class cf_3DGridTickSeries : public cf_Virt3DObj {
public:
    // Where the values of ticks come from.
    enum Kind : int32_t {
        kNone = 0,
        kDomainLabels = 1,
        kRangeLabels = 2,
        kRangeRunningSum = 3,
        kGroupsLabels = 4,
        kXRange = 5,
        kValueRange = 6,
        kStackedRange = 7,
        kNoTicks = 8,
        kCustom = 9
    };

    cf_3DGridTickSeries(cf_ChartEngine* engine, int32_t faceId, int32_t kind);
    ~cf_3DGridTickSeries() override;

    void Transform(cf_Camera* camera) override;
    void Project(cf_Camera* camera) override;
    // About the grid's offset.
    void Scale(double sx, double sy, double sz) override;
    void Translate(double dx, double dy, double dz) override;
    void Draw(bf_Display* display) override { DrawAlt(display); }
    void DrawAlt(bf_Display* display) override;

    // The tick of a value (none in the base); minor ticks have half-length marks.
    virtual cf_3DTextMarker* AddTick(double value, int32_t minor);
    virtual int32_t BuildCustom(cf_ChartData* data);
    virtual int32_t BuildFromLabels(cf_ChartData* data);
    virtual int32_t BuildFromXRange(cf_ChartData* data);
    virtual int32_t BuildFromValueRange(cf_ChartData* data);
    virtual int32_t BuildFromStackedRange(cf_ChartData* data);

    // New ticks from the data; 0 while hidden or when the kind makes none.
    int32_t Rebuild(cf_ChartData* data);
    // The label is the value in the text style's number format, cut to 50 characters.
    cf_3DTextMarker* AddValueTick(double value, double labelValue, int32_t minor);
    cf_3DTextMarker* AddTextTick(double value, const char16_t* text, int32_t minor);
    void ClearTicks();
    void UpdateFromEngine();

    void SetDivisions(int32_t n);
    // Negative: step 0 and 0; the step is fixed from now on either way.
    int32_t SetStep(double step);
    int32_t SetTickLength(double percent);
    int32_t SetMajorInterval(int32_t n);
    // Below 0 counts as 0 (answer 0); applied to the existing ticks at once.
    int32_t SetGridInterval(int32_t n);
    int32_t SetLabelInterval(int32_t n);
    void SetHideTickMarks(int32_t on);
    void SetInward(int32_t on) { m_inward = on; }
    void SetKind(int32_t kind) { m_kind = kind; }
    void Show() { m_visible = 1; }
    void Hide() { m_visible = 0; }
    bool IsShown() const { return m_visible == 1; }
    void SetUpperEndTick(int32_t on) { m_tickAtUpperEnd = on; }
    void SetLabelUpperEnd(int32_t on) { m_labelUpperEnd = on; }
    void SetLowerEndTick(int32_t on) { m_tickAtLowerEnd = on; }
    void SetLabelLowerEnd(int32_t on) { m_labelLowerEnd = on; }
    void SetBackColor(bf_Color color);

    int32_t GetFaceId() const { return m_faceId; }
    int32_t GetKind() const { return m_kind; }
    int32_t GetDivisions() const { return m_divisions; }
    double GetStep() const { return m_step; }
    int32_t GetAutomaticStep() const { return m_automaticStep; }
    double GetTickLength() const { return m_tickLength; }
    int32_t GetGridInterval() const { return m_gridInterval; }
    int32_t GetLabelInterval() const { return m_labelInterval; }
    int32_t GetMajorInterval() const { return m_majorInterval; }
    int32_t GetHideTickMarks() const { return m_hideTickMarks; }
    int32_t GetInward() const { return m_inward; }
    int32_t GetTickCount() const { return static_cast<int32_t>(m_ticks.size()); }
    // 1-based; none outside 1 to count.
    cf_3DTextMarker* GetTick(int32_t index) const;
    cf_3DTextMarker* GetUpperEndTick() const { return m_upperEndTick; }
    cf_3DTextMarker* GetLowerEndTick() const { return m_lowerEndTick; }

    cf_3DTextMarker* GetTitleMarker() const { return m_titleMarker.get(); }
    // Places the title's point (3, or 1 and 2 with the other forms) at a percentage of the box.
    void SetTitlePosition(double x, double y, double z) { PlaceTitlePoint(3, x, y, z); }
    void SetTitlePoint1(double x, double y, double z) { PlaceTitlePoint(1, x, y, z); }
    void SetTitlePoint2(double x, double y, double z) { PlaceTitlePoint(2, x, y, z); }

protected:
    // Where the tick of a face lies: the value runs along valueAxis; the grid line ends at the
    // box edge (edge: 0 or 1 box length on each other axis); the mark continues along markAxis.
    struct BoxFace {
        int valueAxis;
        std::array<double, 3> edge;
        int markAxis;
        double markSign;
    };
    cf_3DTextMarker* AddBoxTick(double value, int32_t minor, const BoxFace& face);
    // The value as a box coordinate of the axis (0 x, 1 y, 2 z).
    double BoxCoordinate(int axis, double value) const;
    // The tick mark's length factor: negated inward, halved for a minor tick.
    double MarkFactor() const;
    double BoxLength(int axis) const { return m_boxLength[static_cast<size_t>(axis)]; }
    // Makes the tick on three points (taken over) and appends it, lined up with earlier ticks.
    cf_3DTextMarker* MakeTick(cf_3DPoint* p1, cf_3DPoint* p2, cf_3DPoint* p3);

    cf_ChartEngine* m_engine;
    int32_t m_minorNow = 0;

private:
    struct Counters {
        int32_t grid;
        int32_t label;
        int32_t major;
    };
    void ComputeStep(cf_ChartData* data);
    int32_t BuildRange(cf_ChartData* data, double lo, double hi);
    // One run away from zero; down walks below zero.
    void BuildRun(double start, double end, bool zeroMade, bool down);
    // minor now for the next tick of a run, by the major counter.
    void NextMinor(Counters& c, bool first);
    // Grid line and label of a tick by the counters (the end forms decide for end ticks).
    void MarkTick(cf_3DTextMarker* tick, Counters& c);
    void PlaceTitlePoint(int which, double x, double y, double z);

    int32_t m_faceId;
    int32_t m_kind;
    std::array<double, 6> m_dataRange{};  // max x, y, z then min x, y, z
    std::array<double, 6> m_boxRange{};   // max x, y, z then min x, y, z
    std::array<double, 3> m_dataSpan{};
    std::array<double, 3> m_boxLength{};
    std::vector<std::unique_ptr<cf_3DTextMarker>> m_ticks;
    std::unique_ptr<cf_3DTextMarker> m_titleMarker;
    cf_MarkerBox m_box;
    double m_tickLength = 0.03;
    int32_t m_automaticStep = 1;
    int32_t m_divisions = 10;
    double m_step = 1.0;
    int32_t m_gridInterval = 0;
    int32_t m_labelInterval = 1;
    int32_t m_majorInterval = 1;
    int32_t m_tickAtUpperEnd = 1;
    int32_t m_labelUpperEnd = 1;
    int32_t m_tickAtLowerEnd = 1;
    int32_t m_labelLowerEnd = 1;
    int32_t m_hideTickMarks = 0;
    int32_t m_inward = 0;
    cf_3DTextMarker* m_upperEndTick = nullptr;
    cf_3DTextMarker* m_lowerEndTick = nullptr;
};

// The seven faces: face id, default kind and the geometry of a tick.
#define CF_GRID_FACE(Name)                                              \
    class Name : public cf_3DGridTickSeries {                           \
    public:                                                             \
        explicit Name(cf_ChartEngine* engine);                          \
        cf_3DTextMarker* AddTick(double value, int32_t minor) override; \
    };
CF_GRID_FACE(cf_3DGTS_AutoMarkBackFaceX)
CF_GRID_FACE(cf_3DGTS_AutoMarkBottomFaceX)
CF_GRID_FACE(cf_3DGTS_AutoMarkBackFaceY)
CF_GRID_FACE(cf_3DGTS_AutoMarkLeftFaceY)
CF_GRID_FACE(cf_3DGTS_AutoMarkBottomFaceZ)
CF_GRID_FACE(cf_3DGTS_AutoMarkLeftFaceZ)
CF_GRID_FACE(cf_3DGTS_AutoMarkPolarFloor)
#undef CF_GRID_FACE
