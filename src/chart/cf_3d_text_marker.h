// Every text of the chart: a marker of three points (anchor, elbow, text point) with optional
// leader lines and point symbols, and a text written at the text point's screen position,
// placed, turned and sized by its text style. cf_3DTextMarkerSeries holds markers as one
// scene object.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "chart/bf_color.h"
#include "chart/cf_3d_point.h"
#include "chart/cf_label_text.h"
#include "chart/cf_string.h"

class cf_ChartData;
class cf_ChartEngine;
class cf_DataSet;

// Where a marker or a marker series stands: the sum of its translations, the product of its
// scalings and its world extents, kept up to date by both.
struct cf_MarkerBox {
    std::array<double, 3> offset{};
    std::array<double, 3> scale{1.0, 1.0, 1.0};
    std::array<double, 3> max{};
    std::array<double, 3> min{};

    void Move(double dx, double dy, double dz);
    void Multiply(double sx, double sy, double sz);
};

class cf_3DTextMarker : public cf_Virt3DObj {
public:
    static constexpr int32_t kTextCapacity = 50;

    // Three points at the origin.
    cf_3DTextMarker();
    // Takes the points over.
    cf_3DTextMarker(cf_3DPoint* p1, cf_3DPoint* p2, cf_3DPoint* p3);
    // Copies of the points.
    cf_3DTextMarker(const cf_3DPoint& p1, const cf_3DPoint& p2, const cf_3DPoint& p3);
    cf_3DTextMarker(const cf_3DTextMarker& other);
    cf_3DTextMarker& operator=(const cf_3DTextMarker& other);
    ~cf_3DTextMarker() override;

    void Transform(cf_Camera* camera) override;
    void Project(cf_Camera* camera) override;
    // About the accumulated offset.
    void Scale(double sx, double sy, double sz) override;
    void Translate(double dx, double dy, double dz) override;
    // The style is handed down to the three points as well.
    void CreateDrawStyle() override;
    void SetDrawStyle(cf_DrawStyle* style) override;
    void Draw(bf_Display* display) override { DrawAlt(display); }
    void DrawAlt(bf_Display* display) override;

    // Each makes the text present and shown, also without a text.
    void SetText(const char16_t* text);
    void SetText(double value, std::u16string_view format);
    void SetText(int32_t value, std::u16string_view format);
    // Borrows (shares) the text; null changes nothing.
    void SetTextRef(std::shared_ptr<cf_String> text);
    const std::shared_ptr<cf_String>& GetText() const { return m_text.Get(); }
    bool HasText() const { return m_text.IsPresent(); }
    bool IsTextShown() const { return HasText() && m_showText; }
    // Only while a text is present.
    void ShowText(int32_t on) {
        if (HasText()) m_showText = on;
    }

    int32_t m_line12 = 0;
    int32_t m_line23 = 0;
    int32_t m_textAtPoint2 = 0;
    int32_t m_symbolAt1 = 0;
    int32_t m_symbolAt2 = 0;

    cf_3DPoint* GetPoint1() const { return m_points[0].get(); }
    cf_3DPoint* GetPoint2() const { return m_points[1].get(); }
    cf_3DPoint* GetPoint3() const { return m_points[2].get(); }
    double GetMinWorldX() const override { return m_box.min[0]; }
    double GetMaxWorldX() const override { return m_box.max[0]; }
    double GetMinWorldY() const override { return m_box.min[1]; }
    double GetMaxWorldY() const override { return m_box.max[1]; }
    double GetMinWorldZ() const override { return m_box.min[2]; }
    double GetMaxWorldZ() const override { return m_box.max[2]; }

private:
    void TakeExtents();
    // The own text, shown from now on.
    cf_String& OwnText() {
        m_showText = 1;
        return m_text.Own();
    }
    void DrawText(bf_Display* display);

    std::array<std::unique_ptr<cf_3DPoint>, 3> m_points;
    cf_MarkerBox m_box;
    cf_LabelText m_text;
    int32_t m_showText = 0;
};

class cf_3DTextMarkerSeries : public cf_Virt3DObj {
public:
    // The engine places markers given in percent of its box; without one they stay at the origin.
    explicit cf_3DTextMarkerSeries(const cf_ChartEngine* engine = nullptr) : m_engine(engine) {}
    ~cf_3DTextMarkerSeries() override;

    void Transform(cf_Camera* camera) override;
    void Project(cf_Camera* camera) override;
    void Scale(double sx, double sy, double sz) override;
    void Translate(double dx, double dy, double dz) override;
    void Draw(bf_Display* display) override { DrawAlt(display); }
    // Every marker in order while visible.
    void DrawAlt(bf_Display* display) override;
    void SetBackColor(bf_Color color);
    // No markers, none current.
    virtual void Clear();
    // As the legend: one marker per legend text of the data, at its position, borrowing its
    // text and styles.
    virtual void Build(cf_ChartData* data);

    // A marker on the points (taken over) sharing the series' text style; it becomes current.
    cf_3DTextMarker* AddMarker(cf_3DPoint* p1, cf_3DPoint* p2, cf_3DPoint* p3);
    cf_3DTextMarker* AddEmptyMarker();
    // A marker whose text point stands at x, y, z percent of the box.
    cf_3DTextMarker* AddMarkerAt(double x, double y, double z);
    cf_3DTextMarker* AddTextMarker(double x, double y, double z, const char16_t* text);
    // The text is the value in "%g".
    cf_3DTextMarker* AddValueMarker(double x, double y, double z, double value);
    // Places that point of the current marker at percent of the box; 0 without one.
    int32_t SetPoint1At(double x, double y, double z = 0.0) { return PlaceCurrent(1, x, y, z); }
    int32_t SetPoint2At(double x, double y, double z = 0.0) { return PlaceCurrent(2, x, y, z); }
    int32_t SetPoint3At(double x, double y, double z = 0.0) { return PlaceCurrent(3, x, y, z); }
    // Marker i, or marker 1 outside 1 to count (made when there is none); it becomes current.
    cf_3DTextMarker* GetMarker(int32_t index);
    int32_t GetCount() const { return static_cast<int32_t>(m_markers.size()); }
    cf_3DTextMarker* GetCurrent() const { return m_current; }
    bool IsVisible() const { return m_visible != 0; }

protected:
    // Borrows the set's text, drawing style and text style.
    static void BorrowLook(cf_3DTextMarker* marker, cf_DataSet* set);
    void SetCurrent(cf_3DTextMarker* marker) { m_current = marker; }

private:
    int32_t PlaceCurrent(int which, double x, double y, double z);

    const cf_ChartEngine* m_engine;
    std::vector<std::unique_ptr<cf_3DTextMarker>> m_markers;
    cf_3DTextMarker* m_current = nullptr;
    cf_MarkerBox m_box;
};
