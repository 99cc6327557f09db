// The plotter's model records (the point and the point list in pen_points.h): a reference line and its owning list, a
// pen, a group, and the three settings records whose fields are the graph's properties, each with its defaults. Not
// here: what the graph does with them (plotter.h).
#pragma once

#include <cstdint>

#include "base/copying_vector.h"
#include "graphs/pen_points.h"
#include "graphs/pen_strokes.h"
#include "objects/style_font.h"
#include "objects/theme_color.h"
#include "platform/draw_types.h"
#include "platform/string.h"

namespace graphs {

// Choice lists shared by the model and the tables.
inline constexpr const char16_t* kLineStyleChoices = u"SOLID,DASH,DOT,DASHDOT,DASHDOTDOT";
inline constexpr const char16_t* kTextPositionChoices = u"LOWER,UPPER";

// Pen data types, in the order of their texts.
enum class PenDataType : int32_t {
    Analog = 0,
    Boolean,
    Enumeration,
    PowerFactor00,
    PowerFactor05,
    PowerFactor00P,
    PowerFactor05P,
    PowerFactor00R,
    PowerFactor05R,
    PowerFactor00RP,
    PowerFactor05RP,
};
inline constexpr int32_t kPenDataTypeCount = 11;

enum class PenPlotType : int32_t { Periodic = 0, ChangeBased = 1, ColorBar = 2 };

// The element count of an owning vector as the int the model's numbers are.
template <typename T>
int32_t CountOf(const CVector<T>& v) {
    return static_cast<int32_t>(v.size());
}

// A missing value: a point whose y is +HUGE_VAL.
bool IsLack(double y);
double LackValue();

}  // namespace graphs

// One horizontal reference line of a group or a pen.
struct CPlotLine {
    CNThemeColor lineColor;  // none: the owner's colour
    int32_t visible = 1;
    int32_t lineStyle = 2;  // DOT
    int32_t lineSize = 1;
    double value = 0.0;
    CNThemeColor textColor;  // none: the line's colour
    platform::String text1;
    platform::String text2;
    int32_t textPosition = 1;  // UPPER
};

// The owning list of reference lines; copies go line by line through the line's assignment.
class CPlotLines : public CopyingVector<CPlotLine> {};

struct CPlotPen {
    int32_t enabled = 1;
    double high = 0.0;
    double low = 0.0;
    double displayHigh = 100.0;  // percent of the plot height from its bottom
    double displayLow = 0.0;
    double savedDisplayHigh = 0.0;
    double savedDisplayLow = 0.0;
    // The points in the order received; bounded (CNPPlotter::EffectivePointCapacity).
    graphs::PenPoints data;
    platform::String title;
    platform::String unit;
    CNThemeColor color{0u};
    int32_t dataType = 0;
    int32_t plotType = 0;
    int32_t visible = 1;
    uint32_t maxPoints = 0;  // 0: no limit of the pen's own
    int32_t lineSize = 1;
    int32_t pointSize = 0;
    int32_t lackLineSize = 1;
    int32_t lackPointSize = 0;
    int32_t barSize = 0;
    int32_t lineStyle = 0;
    double colorBarAlpha = 1.0;
    platform::String colorBarColor{u"#00FF00,#FF0000"};
    CPlotLines plotLines;
    platform::String temp;
    // What the last paint drew, for a repaint that changes nothing of it.
    graphs::PenStrokes strokes;
};

struct CPlotGroup {
    CopyingVector<CPlotPen> pens;
    double startupXSpan = 0.0;
    double high = 100.0;
    double low = 0.0;
    platform::String groupTitle;
    platform::String temp;
    CPlotLines plotLines;
};

// The object settings; each field holds the property of its name.
struct PlotterProperty {
    PlotterProperty();

    CNThemeColor textColor;  // "@ChartTextColor"
    CNFont textFont;
    int32_t fill = 0;
    CNThemeColor fillColor;  // "@FormColor"
    int32_t border = 0;
    CNThemeColor borderColor;  // "@BorderColor"
    int32_t borderWidth = 1;
    int32_t plotLineSize = 1;
    int32_t plotBarSize = 0;
    int32_t plotBarAdjustment = 0;
    int32_t plotPointSize = 0;
    int32_t plotLackLineSize = 1;
    int32_t plotLackPointSize = 0;
    int32_t plotLackLineStyle = 2;  // DOT
    int32_t plotOutOfRange = 0;     // ALL
    int32_t drawOutOfRange = 2;     // LIMITE_Y
    double diffForLack = 0.0;
    platform::String valueForLack;
    int32_t valueForLackType = 1;  // NULL
    double plotColorBarAlpha = 0.7;
    platform::String plotColorBarColor{u"#00FF00,#FF0000"};
    int32_t showScaleX = 1;
    int32_t showScaleY = 1;
    int32_t showRangeController = 1;
    int32_t probeData = 1;
    int32_t autoChangeTextColor = 1;
    int32_t isTimeAxis = 0;      // no property: the trend graph sets 1
    int32_t autoDeleteMode = 1;  // OUTOFSCREEN
    double gridSpaceX = 0.0;
    double spaceX = 0.1;
    double spaceY = 0.1;
    int32_t mouseZoom = 0;  // NONE
    platform::String formatDate{u"@DATETIME.D"};
    platform::String formatTime{u"@DATETIME.T"};
    platform::String formatNumber{u"@NUMBER.1"};
    platform::String formatNumberX;
    platform::String formatNumberY;
    platform::String titleTop;
    platform::String titleLeft;
    platform::String titleRight;
    platform::String titleBottom;
    int32_t offsetScaleX = 0;
    int32_t offsetScaleY = 0;
    int32_t offsetProbeData = 0;
    int32_t powerfactorMaxMinType = 0;  // TYPE1
    double plotOffsetColor = 1.0;
    int32_t drawPlotLineFront = 0;
};

struct PlotterGridProperty {
    PlotterGridProperty();

    int32_t fillGrid = 0;
    CNThemeColor fillGridColor;  // "@FormColor"
    CNThemeColor gridLineColor;  // "@ChartLineColor"
    int32_t gridCountX = 10;
    int32_t gridCountY = 10;
    int32_t gridLineX = 1;
    int32_t gridLineY = 1;
    int32_t gridLineBound = 1;
    int32_t gridLineStyle = 2;  // DOT
};

struct PlotterProbe {
    static constexpr int32_t kNone = 0;
    static constexpr int32_t kSingle = 1;
    static constexpr int32_t kDual = 2;

    CNThemeColor probeColor{0x000000FFu};  // red
    int32_t probe = kDual;
    int32_t draggedProbe = -1;
    platform::Point probe1Point{-1, 0};
    platform::Point probe2Point{-1, 0};
    double probe1Ratio = 0.05;
    double probe2Ratio = 0.95;
};
