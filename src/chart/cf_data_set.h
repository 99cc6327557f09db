// One record of the chart data: a series, a label set, a title or a legend text. A text, its
// drawing and text styles, 1-based points with optional labels, and running statistics of the
// points; y values of +infinity mark missing values and stay out of the y statistics.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "chart/cf_draw_style.h"
#include "chart/cf_label_text.h"
#include "chart/cf_string.h"
#include "chart/cf_text_style.h"

class cf_DataPoint {
public:
    cf_DataPoint() = default;
    cf_DataPoint(double x, double y, double z) : m_x(x), m_y(y), m_z(z) {}

    // Into a label of its own (made on first use); has label even without a text.
    void SetLabel(const char16_t* text);
    // The value formatted into 50 characters, terminator included.
    void SetLabel(double value, std::u16string_view format);
    void SetLabel(int32_t value, std::u16string_view format);
    // Borrows the label (shared, so it outlives a cleared label set); null changes nothing.
    void SetLabelRef(std::shared_ptr<cf_String> label);
    const std::shared_ptr<cf_String>& GetLabel() const { return m_label.Get(); }
    bool HasLabel() const { return m_label.IsPresent(); }

    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    double GetZ() const { return m_z; }
    void Set(double x, double y, double z) {
        m_x = x;
        m_y = y;
        m_z = z;
    }
    int32_t GetState() const { return m_state; }
    void SetState(int32_t state) { m_state = state; }
    // Component-wise, without a label.
    cf_DataPoint operator+(const cf_DataPoint& o) const { return {m_x + o.m_x, m_y + o.m_y, m_z + o.m_z}; }
    cf_DataPoint operator*(const cf_DataPoint& o) const { return {m_x * o.m_x, m_y * o.m_y, m_z * o.m_z}; }

private:
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
    // An owned label is duplicated with the point, a borrowed one borrowed again.
    cf_LabelText m_label;
    int32_t m_state = 1;
};

class cf_DataSet {
public:
    static constexpr int32_t kLabelCapacity = 50;

    cf_DataSet() = default;
    explicit cf_DataSet(std::u16string_view text) : m_text(std::make_shared<cf_String>(text)) {}
    cf_DataSet(const cf_DataSet&) = delete;
    // Copies all but the text style, the points deeply.
    cf_DataSet& operator=(const cf_DataSet& other);

    cf_DataPoint* AddPoint(double x, double y, double z);
    cf_DataPoint* AddPoint(const cf_DataPoint& point);
    // 1-based: below 1 counts as 1, above the count gives the last; an empty set first gets
    // the point (0, 0, 0).
    cf_DataPoint* GetPoint(int32_t i);
    // Points, statistics and text go; the set keeps its look (styled becomes 1).
    void Clear();
    int32_t GetPointCount() const { return static_cast<int32_t>(m_points.size()); }
    bool HasPoints() const { return !m_points.empty(); }

    double GetMaxX() const { return m_maxX; }
    double GetMinX() const { return m_minX; }
    double GetMaxY() const { return m_maxY; }
    double GetMinY() const { return m_minY; }
    double GetMaxZ() const { return m_maxZ; }
    double GetMinZ() const { return m_minZ; }
    double GetSumY() const { return m_sumY; }
    int32_t GetValidYCount() const { return m_validY; }
    // The smallest x(i) - x(i - 1), starting from the x span.
    double GetSmallestStepX() const;
    double GetAbsSumY() const;

    const cf_String& GetText() const { return *m_text; }
    // The text itself, for markers that show it: a later SetText reaches them.
    const std::shared_ptr<cf_String>& GetSharedText() const { return m_text; }
    void SetText(const char16_t* text) {
        if (text) *m_text = cf_String(text);
    }
    cf_DrawStyle* GetDrawStyle() { return &m_drawStyle; }
    cf_TextStyle* GetTextStyle() { return &m_textStyle; }
    int32_t GetStyled() const { return m_styled; }
    void SetStyled(int32_t on) { m_styled = on; }

private:
    void AddToStatistics(const cf_DataPoint& p);
    void ResetStatistics();

    int32_t m_styled = 0;
    std::shared_ptr<cf_String> m_text = std::make_shared<cf_String>();
    cf_DrawStyle m_drawStyle;
    cf_TextStyle m_textStyle;
    double m_maxX = 0.0, m_minX = 0.0, m_sumX = 0.0;
    double m_maxY = 0.0, m_minY = 0.0, m_sumY = 0.0;
    double m_maxZ = 0.0, m_minZ = 0.0, m_sumZ = 0.0;
    std::vector<std::unique_ptr<cf_DataPoint>> m_points;
    int32_t m_validY = 0;
};
