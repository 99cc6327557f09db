// What the standard renderer's series painters share for one paint: the plot, the category
// geometry, the zoom and alpha, and the series colour. Not here: the painters themselves.
#pragma once

#include <cstdint>

#include "chart2/chart2_renderer.h"
#include "chart2/chart2_series.h"
#include "shapes/shape_raster.h"

namespace chart2 {

struct StandardPaint {
    Datas& datas;
    platform::DeviceContext& dc;
    RectF rect;
    int32_t xMargin = 0;
    int32_t yMargin = 0;
    uint32_t lineColor = 0;  // the outline of hatched and gradient columns
    double minZoom = 1.0;
    uint8_t alpha = 255;
    int32_t categories = 0;
    float step = 0.0f;
    float firstX = 0.0f;
    float columnWidth = 0.0f;
    int32_t columnCounter = 0;
    int32_t areaCounter = 0;

    float CategoryX(int32_t position) const { return firstX + static_cast<float>(position) * step; }
};

// One series' colour and the positions it paints.
struct SeriesPaint {
    Data& series;
    uint32_t color = 0;  // 0x00BBGGRR
    int32_t count = 0;

    // The point shown at the position (the sort order applied to category series); null when none.
    XY* PointAt(const StandardPaint& p, int32_t position) const;
    // The pixel x of the point at the position, by category or by its X on the series' X axis.
    float PixelX(const StandardPaint& p, int32_t position, const XY& point) const;
    float PixelY(const StandardPaint& p, double value) const;
    // A point that lacks the values its position needs to show.
    bool Lacks(const XY* point) const;
};

// The colour of the palette entry at index modulo its size; black for an empty palette.
uint32_t PaletteColorAt(const Palette* palette, int32_t index);
// The point of a category series at the ordered position (or of an XY series at the position).
XY* GetOrderedPoint(Data& series, int32_t position, const CopyingVector<SORTXY>* order);
DataSummary* GetOrderedSummary(DataSummarys& summaries, int32_t position, const CopyingVector<SORTXY>* order);

void PaintLineSeries(StandardPaint& p, SeriesPaint& s);
void PaintAreaSeries(StandardPaint& p, SeriesPaint& s);
void PaintColumnSeries(StandardPaint& p, SeriesPaint& s);
// The value labels of the series that show them, after every series is painted.
void PaintValueLabels(CNPChart2& chart, StandardPaint& p, const std::vector<Data*>& order, double zoomX, double zoomY);
// Fills the anchor path in the series colour (or white) and outlines it.
void PaintAnchors(StandardPaint& p, const SeriesPaint& s, const shapes::ShapePath& anchors, uint8_t anchorAlpha);

}  // namespace chart2
