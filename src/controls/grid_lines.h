// CNPGridLines, class id "GridLines": a ruled table drawn on a form: an outer border with a
// switch per side, lines between rows and between columns, rows filled in two alternating
// colours; widths and heights come from percentage lists or an even split.
// Not here: cells or text (objects placed over it make the table), input, script methods or
// events of its own (it has none); the binding of its class id (controls::BindFrameClasses).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "controls/rect_hook_need.h"
#include "objects/control.h"
#include "objects/theme_color.h"
#include "platform/draw_types.h"
#include "platform/string.h"

class CNPGridLines : public CNPControl {
public:
    // The border side bits.
    static constexpr int32_t kSideLeft = 2;
    static constexpr int32_t kSideBottom = 4;
    static constexpr int32_t kSideRight = 8;
    static constexpr int32_t kSideTop = 16;
    static constexpr int32_t kAllSides = kSideLeft | kSideBottom | kSideRight | kSideTop;
    // Most rows or columns laid out and drawn; a larger count is taken as this many, which
    // keeps a paint and the edge lists bounded whatever a project or script sets.
    static constexpr int32_t kMaxCount = 10000;

    // The grid's settings; the constructor sets the defaults with their theme links.
    struct PROPERTY {
        PROPERTY();

        int32_t rows = 5;
        int32_t cols = 3;
        int32_t fill = 1;
        CNThemeColor fillColor1;  // "@GridLineColor"
        CNThemeColor fillColor2;  // "@FormColor", the first row's
        int32_t borderSides = kAllSides;
        int32_t gridXWidth = 1;                // lines between rows, form pixels; 0 or less: none
        int32_t gridYWidth = 1;                // lines between columns
        int32_t borderWidth = 1;               // 0 or less: no border
        CNThemeColor gridXColor;               // "@BorderColor"
        CNThemeColor gridYColor;               // "@BorderColor"
        CNThemeColor borderColor;              // "@BorderColor"
        platform::String colsWidth{u"20,20"};  // percentages, comma-separated
        platform::String rowsHeight;
    };

    static constexpr size_t kPropertyCount = 57;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // The process-wide default record that default-mode queries answer from.
    static const PROPERTY& DefaultProperty();

    // Defaults, empty edge lists, both marked stale.
    CNPGridLines();

    void Destroy() override { delete this; }
    // "GridLines".
    platform::String GetClassName() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The base's names first, then the grid's; every handled name repaints. False, without a
    // repaint, for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The base's names first, then the grid's from the record (current mode) or the default
    // record (other modes). False (value untouched) for any other name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common setter by the id as the setter above reaches it, then its repaint.
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }

    // Rows (filled, then their lines), columns, then the outer border; the same whether or not
    // enabled. Nothing for a null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    // The pieces between commas in order, the last one included; the empty text is one empty piece.
    static std::vector<platform::String> SplitList(const platform::String& text);
    // Cumulative percentages of a list for a count: each piece added (no number counts 0),
    // capped at 100, then an even share of the rest for the missing entries when two or more
    // are missing. The empty text is one piece: {0} and the shares.
    static std::vector<double> ParseEdgeList(const platform::String& text, int32_t count);
    // A pen width for drawing: trunc(max(width x min(scaleX, scaleY), 1)) for a width above 0,
    // else 0; held to at most 10000 (a NaN zoom counts as 1).
    static int32_t DrawingWidth(int32_t width, double scaleX, double scaleY);

    // The rectangle inside the border sides that are on.
    platform::Rect InnerRect(const platform::Rect& rect, double scaleX, double scaleY) const;
    // The distance of row i's lower edge (column i's right edge) from the inner top (left), to
    // the middle of the line after it; pw the lines' drawing width, extent the inner height (width).
    // i must lie in 0 .. count-1 (counts of 0 or less have no edges).
    double RowEdge(int32_t i, int32_t pw, int64_t extent) const;
    double ColumnEdge(int32_t i, int32_t pw, int64_t extent) const;

    // The counts as laid out: the property held to 0 .. kMaxCount.
    int32_t RowCount() const;
    int32_t ColumnCount() const;

    const PROPERTY& GetRecord() const { return m_prop; }
    const std::vector<double>& GetColumnEdges() const { return m_colEdges; }
    const std::vector<double>& GetRowEdges() const { return m_rowEdges; }
    bool AreColumnsStale() const { return m_colsStale != 0; }
    bool AreRowsStale() const { return m_rowsStale != 0; }

protected:
    ~CNPGridLines() override = default;

    // Rebuilds the stale edge lists.
    void UpdateEdges();
    void DrawRows(platform::DeviceContext& dc, const platform::Rect& inner, int32_t pw);
    void DrawColumns(platform::DeviceContext& dc, const platform::Rect& inner, int32_t pw);
    void DrawBorder(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX, double scaleY);

    PROPERTY m_prop;
    std::vector<double> m_colEdges;
    std::vector<double> m_rowEdges;
    int32_t m_colsStale = 1;
    int32_t m_rowsStale = 1;
};
