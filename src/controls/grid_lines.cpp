// CNPGridLines: table, defaults, properties by name, the percentage lists and the drawing of
// rows, columns and border. Lines are painted as bands, so a wide line ends flat (or, for the
// border, square) exactly as its pen would. Not here: the class binding (frame.cpp).
#include "controls/grid_lines.h"

#include <algorithm>
#include <cmath>

#include "core/value.h"
#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "objects/style_fields.h"
#include "platform/device_context.h"
#include "platform/number_text.h"
#include "util/global.h"

namespace {

using namespace objects::PropType;
using objects::PropAttr::kAllowEmpty;
using platform::DeviceContext;
using platform::Rect;

constexpr int32_t kMaxPenWidth = 10000;

constexpr std::array<CNObject::PROPERTYINFO, 17> kGridRows{{
    {u"Grid", u"Rows", kInteger, nullptr, 1, 1, 0},
    {u"Grid", u"Cols", kInteger, nullptr, 1, 1, 0},
    {u"Grid", u"ColsWidth", kString, nullptr, 1, 1, 0},
    {u"Grid", u"RowsHeight", kString, nullptr, 1, 1, 0},
    {u"GridLine", u"GridXWidth", kInteger, nullptr, 1, 1, 0},
    {u"GridLine", u"GridYWidth", kInteger, nullptr, 1, 1, 0},
    {u"GridLine", u"GridXColor", kColor, nullptr, 1, 1, 0},
    {u"GridLine", u"GridYColor", kColor, nullptr, 1, 1, 0},
    {u"Border", u"BorderLeft", kBool, nullptr, 1, 1, 0},
    {u"Border", u"BorderBottom", kBool, nullptr, 1, 1, 0},
    {u"Border", u"BorderRight", kBool, nullptr, 1, 1, 0},
    {u"Border", u"BorderTop", kBool, nullptr, 1, 1, 0},
    {u"Border", u"BorderColor", kColor, nullptr, 1, 1, 0},
    {u"Border", u"BorderWidth", kInteger, nullptr, 1, 1, 0},
    {u"Fill", u"Fill", kBool, nullptr, 1, 1, 0},
    {u"Fill", u"FillColor1", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Fill", u"FillColor2", kColor, nullptr, 1, 1, kAllowEmpty},
}};

enum GridName {
    kRowsName,
    kColsName,
    kColsWidthName,
    kRowsHeightName,
    kGridXWidthName,
    kGridYWidthName,
    kGridXColorName,
    kGridYColorName,
    kBorderLeftName,
    kBorderBottomName,
    kBorderRightName,
    kBorderTopName,
    kBorderColorName,
    kBorderWidthName,
    kFillName,
    kFillColor1Name,
    kFillColor2Name,
    kGridNameCount
};
constexpr auto kGridNames = objects::MakeNameIndex<GridName>({{kRowsName, u"Rows"},
                                                              {kColsName, u"Cols"},
                                                              {kColsWidthName, u"ColsWidth"},
                                                              {kRowsHeightName, u"RowsHeight"},
                                                              {kGridXWidthName, u"GridXWidth"},
                                                              {kGridYWidthName, u"GridYWidth"},
                                                              {kGridXColorName, u"GridXColor"},
                                                              {kGridYColorName, u"GridYColor"},
                                                              {kBorderLeftName, u"BorderLeft"},
                                                              {kBorderBottomName, u"BorderBottom"},
                                                              {kBorderRightName, u"BorderRight"},
                                                              {kBorderTopName, u"BorderTop"},
                                                              {kBorderColorName, u"BorderColor"},
                                                              {kBorderWidthName, u"BorderWidth"},
                                                              {kFillName, u"Fill"},
                                                              {kFillColor1Name, u"FillColor1"},
                                                              {kFillColor2Name, u"FillColor2"}});
static_assert(kGridNames.size() == kGridNameCount);

template <typename P>
auto* IntegerField(P& p, int id) {
    using Field = decltype(&p.rows);
    switch (id) {
        case kRowsName:
            return &p.rows;
        case kColsName:
            return &p.cols;
        case kGridXWidthName:
            return &p.gridXWidth;
        case kGridYWidthName:
            return &p.gridYWidth;
        case kBorderWidthName:
            return &p.borderWidth;
        default:
            return Field{nullptr};
    }
}

template <typename P>
auto* ColorField(P& p, int id) {
    using Field = decltype(&p.fillColor1);
    switch (id) {
        case kGridXColorName:
            return &p.gridXColor;
        case kGridYColorName:
            return &p.gridYColor;
        case kBorderColorName:
            return &p.borderColor;
        case kFillColor1Name:
            return &p.fillColor1;
        case kFillColor2Name:
            return &p.fillColor2;
        default:
            return Field{nullptr};
    }
}

int32_t SideBit(int id) {
    switch (id) {
        case kBorderLeftName:
            return CNPGridLines::kSideLeft;
        case kBorderBottomName:
            return CNPGridLines::kSideBottom;
        case kBorderRightName:
            return CNPGridLines::kSideRight;
        case kBorderTopName:
            return CNPGridLines::kSideTop;
        default:
            return 0;
    }
}

int32_t ClampToInt32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// A pixel coordinate from a double, toward zero and held to 32 bits (the caller skips NaN).
int32_t ToPixel(double value) {
    return static_cast<int32_t>(std::trunc(std::clamp(value, double(INT32_MIN), double(INT32_MAX))));
}

// The pixels a wide pen paints along a horizontal or vertical line, as one fill; across a line
// centred on c a pen of width w covers c - w/2 .. c - w/2 + w - 1.
void FillBand(DeviceContext& dc, int64_t left, int64_t top, int64_t right, int64_t bottom, uint32_t color) {
    dc.FillRect(Rect{ClampToInt32(left), ClampToInt32(top), ClampToInt32(right), ClampToInt32(bottom)}, color);
}

// The edge of entry i of an evenly split or listed extent.
double Edge(int32_t i, int32_t count, int32_t pw, int64_t extent, bool listed, const std::vector<double>& edges) {
    const double room = static_cast<double>(extent - int64_t{count - 1} * pw);
    if (!listed) return room / count * (i + 1) + (i + 0.5) * pw;
    if (i == count - 1) return static_cast<double>(extent);
    const double percent = static_cast<size_t>(i) < edges.size() ? edges[static_cast<size_t>(i)] : 100.0;
    return room * percent / 100.0 + (i + 0.5) * pw;
}

}  // namespace

const std::array<CNObject::PROPERTYINFO, CNPGridLines::kPropertyCount> CNPGridLines::kPropertyTable =
    objects::MakeClassPropertyTable(kGridRows);

CNPGridLines::PROPERTY::PROPERTY()
    : fillColor1(objects::ThemeLink(u"@GridLineColor")),
      fillColor2(objects::ThemeLink(u"@FormColor")),
      gridXColor(objects::ThemeLink(u"@BorderColor")),
      gridYColor(objects::ThemeLink(u"@BorderColor")),
      borderColor(objects::ThemeLink(u"@BorderColor")) {}

const CNPGridLines::PROPERTY& CNPGridLines::DefaultProperty() {
    static const PROPERTY defaults;
    return defaults;
}

CNPGridLines::CNPGridLines() = default;

platform::String CNPGridLines::GetClassName() { return platform::String(u"GridLines"); }

int32_t CNPGridLines::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPGridLines::GetPropertyTable() { return kPropertyTable.data(); }

// ---- Properties.

bool CNPGridLines::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) {
        Invalidate(0);
        return true;
    }
    PROPERTY& p = m_prop;
    const int id = kGridNames.Find(name);
    if (int32_t* integer = IntegerField(p, id)) {
        *integer = CQGlobal::DoubleToLong(value.GetNumber(0));
        if (id == kRowsName) m_rowsStale = 1;
        if (id == kColsName) m_colsStale = 1;
    } else if (CNThemeColor* color = ColorField(p, id)) {
        color->ParseText(value.GetText(0));
    } else if (const int32_t bit = SideBit(id)) {
        p.borderSides = value.GetBool(0) != 0 ? (p.borderSides | bit) : (p.borderSides & ~bit);
    } else if (id == kFillName) {
        p.fill = value.GetBool(0) != 0 ? 1 : 0;
    } else if (id == kColsWidthName) {
        p.colsWidth = value.GetText(0);
        m_colsStale = 1;
    } else if (id == kRowsHeightName) {
        p.rowsHeight = value.GetText(0);
        m_rowsStale = 1;
    } else {
        return false;
    }
    Invalidate(0);
    return true;
}

bool CNPGridLines::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    if (!CNPControl::SetCommonChain(id, name, value)) return false;
    Invalidate(0);
    return true;
}

const std::type_info& CNPGridLines::CommonChainClass() const { return typeid(CNPGridLines); }

bool CNPGridLines::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    const PROPERTY& p = mode == kPropertyCurrent ? m_prop : DefaultProperty();
    const int id = kGridNames.Find(name);
    if (const int32_t* integer = IntegerField(p, id)) {
        value.SetNumber(*integer);
    } else if (const CNThemeColor* color = ColorField(p, id)) {
        value.SetString(color->GetText().view());
    } else if (const int32_t bit = SideBit(id)) {
        value.SetBool((p.borderSides & bit) != 0);
    } else if (id == kFillName) {
        value.SetBool(p.fill != 0);
    } else if (id == kColsWidthName) {
        value.SetString(p.colsWidth.view());
    } else if (id == kRowsHeightName) {
        value.SetString(p.rowsHeight.view());
    } else {
        return false;
    }
    return true;
}

// ---- Layout.

std::vector<platform::String> CNPGridLines::SplitList(const platform::String& text) {
    std::vector<platform::String> pieces;
    const std::u16string_view all = text.view();
    size_t at = 0;
    while (true) {
        const size_t comma = all.find(u',', at);
        if (comma == std::u16string_view::npos) {
            pieces.emplace_back(all.substr(at));
            return pieces;
        }
        pieces.emplace_back(all.substr(at, comma - at));
        at = comma + 1;
    }
}

std::vector<double> CNPGridLines::ParseEdgeList(const platform::String& text, int32_t count) {
    std::vector<double> edges;
    double sum = 0.0;
    for (const platform::String& piece : SplitList(text)) {
        sum = std::min(sum + platform::Atof(piece.view()), 100.0);
        edges.push_back(sum);
    }
    const int64_t missing = int64_t{count} - static_cast<int64_t>(edges.size());
    if (missing > 1) {
        const double rest = 100.0 - sum;
        for (int64_t j = 1; j <= missing; ++j) {
            edges.push_back(std::min(sum + rest * static_cast<double>(j) / static_cast<double>(missing), 100.0));
        }
    }
    return edges;
}

int32_t CNPGridLines::DrawingWidth(int32_t width, double scaleX, double scaleY) {
    if (width <= 0) return 0;
    const double scaled = std::max(double(width) * std::min(scaleX, scaleY), 1.0);
    if (!(scaled >= 1.0)) return 1;
    return static_cast<int32_t>(std::min(scaled, double(kMaxPenWidth)));
}

int32_t CNPGridLines::RowCount() const { return std::clamp(m_prop.rows, 0, kMaxCount); }

int32_t CNPGridLines::ColumnCount() const { return std::clamp(m_prop.cols, 0, kMaxCount); }

platform::Rect CNPGridLines::InnerRect(const platform::Rect& rect, double scaleX, double scaleY) const {
    if (m_prop.borderWidth <= 0) return rect;
    const int64_t b = DrawingWidth(m_prop.borderWidth, scaleX, scaleY);
    const int32_t sides = m_prop.borderSides;
    const int64_t left = rect.left + ((sides & kSideLeft) ? b : 0);
    const int64_t top = rect.top + ((sides & kSideTop) ? b : 0);
    int64_t right = rect.right - ((sides & kSideRight) ? b : 0);
    int64_t bottom = rect.bottom - ((sides & kSideBottom) ? b : 0);
    right = std::max(right, left) + 1;
    bottom = std::max(bottom, top) + 1;
    return Rect{ClampToInt32(left), ClampToInt32(top), ClampToInt32(right), ClampToInt32(bottom)};
}

double CNPGridLines::RowEdge(int32_t i, int32_t pw, int64_t extent) const {
    return Edge(i, RowCount(), pw, extent, !m_prop.rowsHeight.IsEmpty(), m_rowEdges);
}

double CNPGridLines::ColumnEdge(int32_t i, int32_t pw, int64_t extent) const {
    return Edge(i, ColumnCount(), pw, extent, !m_prop.colsWidth.IsEmpty(), m_colEdges);
}

void CNPGridLines::UpdateEdges() {
    if (m_colsStale) {
        m_colEdges = ParseEdgeList(m_prop.colsWidth, ColumnCount());
        m_colsStale = 0;
    }
    if (m_rowsStale) {
        m_rowEdges = ParseEdgeList(m_prop.rowsHeight, RowCount());
        m_rowsStale = 0;
    }
}

// ---- Drawing.

void CNPGridLines::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc == nullptr) return;
    UpdateEdges();
    const Rect inner = InnerRect(viewRect, zoomX, zoomY);
    if (inner.Height() > 1) DrawRows(*dc, inner, DrawingWidth(m_prop.gridXWidth, zoomX, zoomY));
    const int32_t columnWidth = DrawingWidth(m_prop.gridYWidth, zoomX, zoomY);
    if (inner.Width() > 1 && columnWidth != 0) DrawColumns(*dc, inner, columnWidth);
    DrawBorder(*dc, viewRect, zoomX, zoomY);
}

void CNPGridLines::DrawRows(platform::DeviceContext& dc, const platform::Rect& inner, int32_t pw) {
    const int32_t rows = RowCount();
    const int64_t height = inner.Height();
    if (m_prop.fill) {
        const uint32_t color1 = m_prop.fillColor1.GetColor();
        const uint32_t color2 = m_prop.fillColor2.GetColor();
        uint32_t color = color1;
        double previous = 0.0;
        for (int32_t i = 0; i < rows; ++i) {
            const double y = RowEdge(i, pw, height);
            if (!(y > 0.0)) continue;
            // The first drawn row takes the second colour; the rows alternate from there.
            color = color == color1 ? color2 : color1;
            if (color != platform::kNoColor) {
                int64_t top = ToPixel(inner.top + previous);
                int64_t bottom = ToPixel(inner.top + y);
                if (i != 0) top += pw / 2;
                if (i != rows - 1) bottom -= pw / 2;
                FillBand(dc, inner.left, top, inner.right, bottom, color);
            }
            previous = y;
        }
    }
    const uint32_t lineColor = m_prop.gridXColor.GetColor();
    if (pw == 0 || lineColor == platform::kNoColor) return;
    for (int32_t i = 0; i + 1 < rows; ++i) {
        const double y = RowEdge(i, pw, height);
        if (!(y > 0.0)) continue;
        const int64_t at = int64_t{ToPixel(inner.top + y)} - pw / 2;
        FillBand(dc, inner.left, at, inner.right, at + pw, lineColor);
    }
}

void CNPGridLines::DrawColumns(platform::DeviceContext& dc, const platform::Rect& inner, int32_t pw) {
    const uint32_t lineColor = m_prop.gridYColor.GetColor();
    if (lineColor == platform::kNoColor) return;
    const int32_t cols = ColumnCount();
    const int64_t width = inner.Width();
    for (int32_t i = 0; i + 1 < cols; ++i) {
        const double x = ColumnEdge(i, pw, width);
        if (!(x > 0.0)) continue;
        const int64_t at = int64_t{ToPixel(inner.left + x)} - pw / 2;
        FillBand(dc, at, inner.top, at + pw, inner.bottom, lineColor);
    }
}

void CNPGridLines::DrawBorder(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX, double scaleY) {
    if (m_prop.borderWidth <= 0) return;
    const uint32_t color = m_prop.borderColor.GetColor();
    if (color == platform::kNoColor) return;
    const int64_t b = DrawingWidth(m_prop.borderWidth, scaleX, scaleY);
    const int64_t h = b / 2;
    const int64_t left = rect.left + h;
    const int64_t top = rect.top + h;
    const int64_t right = rect.right - h;
    const int64_t bottom = rect.bottom - h;
    // A square end cap reaches half the pen's width past each end point.
    auto segment = [&](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        FillBand(dc, std::min(x1, x2) - h, std::min(y1, y2) - h, std::max(x1, x2) - h + b, std::max(y1, y2) - h + b,
                 color);
    };
    const int32_t sides = m_prop.borderSides;
    if (sides & kSideBottom) segment(left, bottom, right, bottom);
    if (sides & kSideTop) segment(right, top, left, top);
    if (sides & kSideLeft) segment(left, top, left, bottom);
    if (sides & kSideRight) segment(right, bottom, right, top);
}
