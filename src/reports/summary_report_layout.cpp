// CNPSummaryReportGrid's layout of a loaded report: header rows, the time column, one column per
// field with its value kind, the separator and the aggregate rows; edits of data cells back into
// the report with the column recomputed; and the automatic sizing after a drawing.
#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/number_text.h"
#include "platform/ole_date.h"
#include "reports/summary_report_grid.h"
#include "reports/summary_value_kinds.h"
#include "util/global.h"

namespace summaryreport {

namespace {

using platform::String;

constexpr uint32_t kWhite = 0xFFFFFF;

int32_t ToInt(const CNValue& value, uint32_t i) { return CQGlobal::DoubleToLong(value.GetNumber(i)); }

// "#" for 0 decimals, else "#." and one zero per place, then ",,,,Y".
String NumberFormatText(int32_t decimals) {
    String pattern = decimals == 0 ? String(u"#") : String(u"#.");
    for (int32_t i = 0; i < decimals; ++i) pattern += u'0';
    return pattern + u",,,,Y";
}

// The enabled aggregate rows of a page, in their fixed order.
enum Aggregate { kTotal, kAverage, kMax, kMin, kLoadFactor };
std::vector<Aggregate> EnabledAggregates(const CPage& page) {
    std::vector<Aggregate> rows;
    const uint32_t flags[] = {page.PageTotal, page.PageAverage, page.PageMax, page.PageMin, page.PageLoadFactor};
    for (int i = 0; i < 5; ++i)
        if (flags[i]) rows.push_back(static_cast<Aggregate>(i));
    return rows;
}

}  // namespace

CPage* CNPSummaryReportGrid::GetPage(int32_t group, int32_t page) const {
    const CGroup* found = m_master.GetAt(group);
    return found ? found->GetAt(page) : nullptr;
}

void CNPSummaryReportGrid::ClearReport() {
    SetColCount(0);
    SetRowCount(0);
    SetHeaderColCount(0);
    SetHeaderRowCount(0);
    m_report.Reset();
    m_rowFixed.clear();
}

bool CNPSummaryReportGrid::SelectPage(int32_t group, int32_t page) {
    if (group < -1 || page < -1 || group >= static_cast<int32_t>(m_master.size())) return false;
    if (group >= 0 && page >= static_cast<int32_t>(m_master.GetAt(group)->size())) return false;
    if (group == m_selectedGroup && page == m_selectedPage) return true;
    m_selectedGroup = group;
    m_selectedPage = page;
    BuildReportGrid();
    Invalidate(0);
    return true;
}

String CNPSummaryReportGrid::FormatSlotTime(uint64_t time, const String& pattern) {
    if (pattern.IsEmpty() || pattern.StartsWith(u"@"))
        return FormatDateTimeByName(platform::FileTime{time}, pattern.view(), u"");
    const std::optional<platform::FileTime> local = platform::GetClock().UtcToLocal(platform::FileTime{time});
    const platform::OleDate date = local ? platform::OleDate::FromFileTime(*local) : platform::OleDate::Invalid();
    return CQGlobal::FormatOleDateTimeEx(date, pattern.view());
}

bool CNPSummaryReportGrid::BuildReportGrid() {
    const CPage* page = GetPage(m_selectedGroup, m_selectedPage);
    if (!m_report.Loaded || !page) return false;
    StopEdit();
    const int32_t fields = static_cast<int32_t>(page->size());
    const int32_t slots = static_cast<int32_t>(m_report.GetSlotCount());
    const int32_t headers = static_cast<int32_t>(m_headerCount);
    const std::vector<Aggregate> aggregates = EnabledAggregates(*page);
    const String pattern = m_reportProp.TitleDateFormat.IsEmpty() ? m_report.DateFormat : m_reportProp.TitleDateFormat;

    SetColCount(0);
    SetRowCount(0);
    SetHeaderColCount(0);
    SetHeaderRowCount(0);
    SetHeaderColCount(1);
    SetHeaderRowCount(headers);
    SetColCount(fields);
    SetRowCount(slots + static_cast<int32_t>(aggregates.size()) + 1);
    m_rowFixed.assign(static_cast<size_t>(slots), 0);

    const uint32_t headerWidth = ColumnCountOf(m_report.HeaderTexts);
    for (int32_t c = 0; c < fields; ++c) {
        const CField* field = page->GetAt(c);
        if (field->Width != -1) SetColWidth(c, field->Width);
        for (int32_t h = 0; h < headers; ++h) {
            String text = static_cast<size_t>(h) < field->ReportHeaders.size() ? field->ReportHeaders[h] : String(u"*");
            if (text == u"*") text = m_report.HeaderTexts.GetTextOrEmpty(static_cast<uint32_t>(c) * headerWidth + h);
            SetCellData(c, h - headers, text.view());
        }
        FillColumn(c);
    }
    for (int32_t s = 0; s < slots; ++s)
        SetCellData(-1, s, FormatSlotTime(m_report.TimeAxis.GetTime(static_cast<uint32_t>(s)), pattern).view());
    const String* titles[] = {&m_reportProp.TitleTotal, &m_reportProp.TitleAverage, &m_reportProp.TitleMax,
                              &m_reportProp.TitleMin, &m_reportProp.TitleLoadFactor};
    for (size_t i = 0; i < aggregates.size(); ++i)
        SetCellData(-1, slots + 1 + static_cast<int32_t>(i), titles[aggregates[i]]->view());

    if (m_reportProp.AutoCellHeight == kAutoNone) {
        SetRowHeight(slots, 2.0);
    } else {
        m_separatorRow = static_cast<uint32_t>(slots);
        m_layoutPending = true;
    }
    if (m_reportProp.AutoCellWidth != kAutoNone) m_layoutPending = true;

    bool anyFixed = false;
    for (int32_t s = 0; s < slots; ++s) {
        if (!m_rowFixed[static_cast<size_t>(s)]) {
            SetCellTypeByTarget(kTargetRow, u"label", 0, s);
            SetCellPropertyByTarget(kTargetRow, u"FillColor", CNValue(m_reportProp.FillColorNotFixed.GetText().view()),
                                    0, s);
            continue;
        }
        anyFixed = true;
        for (int32_t c = 0; c < fields; ++c) {
            const bool editable = m_reportProp.ReportWritable && page->GetAt(c)->Writable;
            SetCellTypeByTarget(kTargetCell, editable ? u"edit" : u"label", c, s);
        }
        const CNThemeColor& fill = s % 2 == 0 ? m_reportProp.FillColorRow1 : m_reportProp.FillColorRow2;
        if (fill.GetColor() != kWhite)
            SetCellPropertyByTarget(kTargetRow, u"FillColor", CNValue(fill.GetText().view()), 0, s);
    }
    if (m_reportProp.ReportWritable) {
        for (int32_t c = 0; c < fields; ++c) {
            const int32_t decimals = ToInt(m_report.FieldDecimals, static_cast<uint32_t>(c));
            const int32_t kind = ToInt(m_report.FieldKinds, static_cast<uint32_t>(c));
            if (decimals == -1 || (kind >= kKindTimeSec && kind <= kKindPercent100)) continue;
            SetCellPropertyByTarget(kTargetCol, u"TextType", CNValue(u"NUMBER"), c, 0);
            SetCellPropertyByTarget(kTargetCol, u"TextFormat", CNValue(NumberFormatText(decimals).view()), c, 0);
        }
    }
    const CNThemeColor& aggregateFill = anyFixed ? m_reportProp.FillColorAggregate : m_reportProp.FillColorNotFixed;
    if (aggregateFill.GetColor() != kWhite) {
        const CNValue fill(CQGlobal::FormatColor(aggregateFill.GetColor()).view());
        for (size_t i = 0; i < aggregates.size(); ++i) {
            const int32_t row = slots + 1 + static_cast<int32_t>(i);
            SetCellTypeByTarget(kTargetRow, u"label", 0, row);
            SetCellPropertyByTarget(kTargetRow, u"FillColor", fill, 0, row);
        }
    }
    Invalidate(0);
    return true;
}

void CNPSummaryReportGrid::FillColumn(int32_t col) {
    const CPage* page = GetPage(m_selectedGroup, m_selectedPage);
    const CField* field = page ? page->GetAt(col) : nullptr;
    if (!field) return;
    const int32_t kind = ToInt(m_report.FieldKinds, static_cast<uint32_t>(col));
    const int32_t decimals = ToInt(m_report.FieldDecimals, static_cast<uint32_t>(col));
    const int32_t slots = static_cast<int32_t>(m_report.GetSlotCount());
    const uint32_t width = static_cast<uint32_t>(slots);
    m_rowFixed.resize(static_cast<size_t>(slots), 0);
    const bool powerFactorRule = IsPowerFactorKind(kind) && m_report.PowerFactorMode == 1;

    double sum = 0.0, max = 0.0, min = 0.0;
    uint32_t count = 0;
    for (int32_t s = 0; s < slots; ++s) {
        const uint32_t at = static_cast<uint32_t>(col) * width + static_cast<uint32_t>(s);
        if (m_report.Values.IsNoneAt(at) || at >= m_report.Values.GetElementCount()) {
            m_rowFixed[static_cast<size_t>(s)] = 0;
            continue;
        }
        String text = m_report.Values.GetText(at);
        if (!text.IsEmpty()) {
            const double x = platform::Atof(text.view());
            text = FormatValue(kind, x, decimals);
            const double v = ValueToLinear(kind, x);
            sum += v;
            if (count == 0) {
                max = min = v;
            } else if (powerFactorRule) {
                // Nearest to unity (0.5 on the linear scale) is the best power factor.
                if (std::fabs(v - 0.5) < std::fabs(max - 0.5)) max = v;
                if (std::fabs(v - 0.5) > std::fabs(min - 0.5)) min = v;
            } else {
                if (v > max) max = v;
                if (v < min) min = v;
            }
            ++count;
        }
        SetCellData(col, s, text.view());
        m_rowFixed[static_cast<size_t>(s)] = 1;
    }

    const int32_t rounding = AdjustDecimals(kind, decimals);
    // Power factors are cut, not rounded: an average just under a step must not show the step.
    // The load factor is a plain percentage and rounds half up.
    const int32_t cut = IsPowerFactorKind(kind) ? CQGlobal::kRoundTruncate : CQGlobal::kRoundHalfUp;
    auto shown = [&](double linear, int32_t places, int32_t formatDecimals, int32_t mode) {
        const double value = CQGlobal::RoundDouble(LinearToValue(kind, linear), 0, places, mode);
        return FormatValue(kind, value, formatDecimals);
    };
    const std::vector<Aggregate> aggregates = EnabledAggregates(*page);
    const uint32_t fieldFlags[] = {field->Total, field->Average, field->Max, field->Min, field->LoadFactor};
    for (size_t i = 0; i < aggregates.size(); ++i) {
        const Aggregate which = aggregates[i];
        String text;
        if (fieldFlags[which] && count > 0) {
            switch (which) {
                case kTotal:
                    text = shown(sum, rounding, decimals, cut);
                    break;
                case kAverage:
                    text = shown(sum / count, rounding, decimals, cut);
                    break;
                case kMax:
                    text = shown(max, rounding, decimals, cut);
                    break;
                case kMin:
                    text = shown(min, rounding, decimals, cut);
                    break;
                case kLoadFactor:
                    text = max == 0.0 ? String() : shown(sum / count / max * 100, 0, 0, CQGlobal::kRoundHalfUp);
                    break;
            }
        }
        SetCellData(col, slots + 1 + static_cast<int32_t>(i), text.view());
    }
}

void CNPSummaryReportGrid::OnCellDataEdited(int32_t col, int32_t row, std::u16string_view text) {
    const CPage* page = GetPage(m_selectedGroup, m_selectedPage);
    const int32_t slots = static_cast<int32_t>(m_report.GetSlotCount());
    // Only the data cells of a field: no header, time, separator or aggregate cell has a value.
    if (!m_report.Loaded || !page || !page->GetAt(col) || row < 0 || row >= slots) return;
    const int32_t kind = ToInt(m_report.FieldKinds, static_cast<uint32_t>(col));
    const uint32_t at = static_cast<uint32_t>(col) * static_cast<uint32_t>(slots) + static_cast<uint32_t>(row);
    if (at >= m_report.Values.GetElementCount()) return;
    const String old = m_report.Values.GetText(at);
    const String now = NormalizeInput(kind, text);
    if (old == now) return;
    m_report.Values.SetStringAt(now.view(), at);
    if (static_cast<uint32_t>(row) < m_report.ModifiedFlags.GetElementCount())
        m_report.ModifiedFlags.SetBoolAt(1, static_cast<uint32_t>(row));
    m_report.Dirty = 1;
    FillColumn(col);
}

void CNPSummaryReportGrid::OnDrawn() {
    CNPGridControl::OnDrawn();
    if (!m_layoutPending || IsDesignMode()) return;
    const platform::Rect area = ViewToLocalRect(GetInnerRect());
    const double height = area.bottom - area.top;
    const double width = area.right - area.left;
    const PAINTSTATE& paint = GetPaintState();
    const int32_t dataRows = GetRowCount();
    const int32_t headerRows = GetHeaderRowCount();
    switch (m_reportProp.AutoCellHeight) {
        case kAutoCell:
            if (dataRows > 1) SetRowHeight(0, (height - 2 - paint.headerHeight) / (dataRows - 1), dataRows);
            SetRowHeight(static_cast<int32_t>(m_separatorRow), 2.0);
            break;
        case kAutoHeaderCell:
            if (headerRows + dataRows > 1) SetDefaultRowHeight((height - 2) / (headerRows + dataRows - 1));
            SetRowHeight(static_cast<int32_t>(m_separatorRow), 2.0);
            break;
        default:
            break;
    }
    if (m_reportProp.AutoCellCols > 0) {
        switch (m_reportProp.AutoCellWidth) {
            case kAutoCell:
                SetColWidth(0, (width - paint.headerWidth) / m_reportProp.AutoCellCols, GetColCount());
                break;
            case kAutoHeaderCell:
                SetDefaultColWidth(width / (GetHeaderColCount() + m_reportProp.AutoCellCols));
                break;
            default:
                break;
        }
    }
    Invalidate(0);
    m_layoutPending = false;
}

}  // namespace summaryreport
