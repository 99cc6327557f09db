// CNPDayReportGrid's report layout: loading a report, building header, data, separator and
// summary rows from the record through the cell events, taking edits back into the record with
// the column's summaries recomputed (day and night split by the rows' hours), and the message
// panel drawn while there is no report.
#include <algorithm>
#include <cwchar>

#include "controls/in_place_edit.h"
#include "objects/style_font.h"
#include "platform/clock.h"
#include "platform/device_context.h"
#include "platform/number_text.h"
#include "platform/string_format.h"
#include "reports/day_report_client.h"
#include "reports/day_report_grid.h"
#include "reports/day_report_pages.h"
#include "reports/report_message_panel.h"
#include "util/global.h"

namespace {

using platform::String;
using reports::FieldRowIndex;
using reports::FieldRowText;
using reports::RowsPerField;

constexpr uint32_t kWhite = 0xFFFFFF;

// Kinds of summary rows.
enum SummaryKind { kTotal = 0, kDayTotal = 1, kNightTotal = 2, kAverage = 3, kMaximum = 4, kMinimum = 5 };

int32_t ToInt(const CNValue& value, uint32_t i) { return CQGlobal::DoubleToLong(value.GetNumber(i)); }

String FormatNumber(double value, int32_t decimals) {
    String out;
    CQGlobal::FormatRoundedNumber(out, value, 0, decimals, 0);
    return out;
}

// An empty text, or any text with decimals -1, stays; otherwise its leading number rounded.
String FormatCellText(const String& text, int32_t decimals) {
    if (text.IsEmpty() || decimals == -1) return text;
    return FormatNumber(platform::Atof(text.view()), decimals);
}

// "#" for 0 decimals, else "#." and one zero per place, then ",,,,Y".
String NumberFormatText(int32_t decimals) {
    String pattern = decimals == 0 ? String(u"#") : String(u"#.");
    for (int32_t i = 0; i < decimals; ++i) pattern += u'0';
    return pattern + u",,,,Y";
}

// The hour of a data row: the leading digits of the first two characters of its title.
int32_t RowHour(const CNValue& rowTitles, int32_t row) {
    const String title = rowTitles.GetTextOrEmpty(static_cast<uint32_t>(row));
    int32_t hour = 0;
    for (int i = 0; i < 2 && i < title.GetLength(); ++i) {
        const char16_t c = title.GetAt(i);
        if (c < u'0' || c > u'9') break;
        hour = hour * 10 + (c - u'0');
    }
    return hour;
}

}  // namespace

// ---- Columns, decimals, headers

const CNPDayReportGrid::CPageField* CNPDayReportGrid::GetPageField(int32_t col) const {
    const CPage* page = m_pages->GetAt(m_selectedPage);
    return page ? page->GetAt(col) : nullptr;
}

int32_t CNPDayReportGrid::FindServerField(int32_t col) const {
    if (col < 0) return -1;
    if (m_selectedPage < 0) return col;
    const CPageField* field = GetPageField(col);
    if (!field) return -1;
    for (uint32_t i = 0; i < m_serverFields.GetElementCount(); ++i) {
        if (m_serverFields.GetTextOrEmpty(i) == field->fieldName) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t CNPDayReportGrid::GetColumnDecimals(int32_t col) const {
    const CPageField* field = GetPageField(col);
    if (field && field->decimals != -2) return field->decimals;
    const int32_t server = FindServerField(col);
    return server < 0 ? -1 : ToInt(m_report.Decimals, static_cast<uint32_t>(server));
}

String CNPDayReportGrid::GetHeaderText(int32_t field, int32_t headerRow) const {
    for (int32_t f = field; f >= 0; --f) {
        const String text = FieldRowText(m_report.HeaderTexts, f, headerRow);
        if (text != u"*") return text;
    }
    return String();
}

void CNPDayReportGrid::MakeEventTexts(int32_t col, int32_t field, CNValue& filter, CNValue& fieldName) const {
    const CPageField* pageField = GetPageField(col);
    filter.SetString(pageField ? pageField->filter.view() : std::u16string_view());
    fieldName.SetString(field >= 0 ? m_serverFields.GetTextOrEmpty(static_cast<uint32_t>(field)).view()
                                   : std::u16string_view());
}

String CNPDayReportGrid::FireCellEvent(std::u16string_view event, std::u16string_view text, CNValue& filter,
                                       CNValue& fieldName) {
    CNValue data(text);
    CallEvent(event, {&data, &filter, &fieldName});
    return data.GetText(0);
}

// ---- Loading and building

void CNPDayReportGrid::ResetReport() {
    SetColCount(0);
    SetRowCount(0);
    SetHeaderColCount(0);
    SetHeaderRowCount(0);
    if (!m_report.Loaded) return;
    m_report.Reset();
    OnPropertyChanged(u"ReportTitle");
    OnPropertyChanged(u"ReportDate");
    OnPropertyChanged(u"ReportType");
}

bool CNPDayReportGrid::LoadReport(const String& type, uint64_t date, bool option1, bool option2) {
    if (!LoadReportInfo()) return false;
    if (date == 0) return false;
    const std::optional<platform::FileTime> local = platform::GetClock().UtcToLocal(platform::FileTime{date});
    const std::optional<platform::SystemTime> day = local ? platform::SystemTimeFromFileTime(*local) : std::nullopt;
    if (!day || day->year < 1900) return false;
    if (m_client->LoadReport(type.view(), date, option1 ? 1 : 0, option2 ? 1 : 0, m_report)) {
        OnPropertyChanged(u"ReportTitle");
        OnPropertyChanged(u"ReportDate");
        OnPropertyChanged(u"ReportType");
        FireSetDataToCell();
        return true;
    }
    ResetReport();
    if (type == u"day") {
        m_statusText = platform::Format(u"Day report(%s) is not created.",
                                        platform::Format(u"%04d/%02d/%02d", day->year, day->month, day->day));
    } else if (type == u"month") {
        m_statusText = platform::Format(u"Month report(%s) is not created.",
                                        platform::Format(u"%04d/%02d", day->year, day->month));
    } else if (type == u"year") {
        m_statusText = platform::Format(u"Year report(%s) is not created.", platform::Format(u"%04d", day->year));
    }
    Invalidate(0);
    return false;
}

bool CNPDayReportGrid::FireSetDataToCell() {
    const CPage* page = m_pages->GetAt(m_selectedPage);
    const int32_t columns = page ? page->GetCount() : static_cast<int32_t>(m_report.Widths.GetElementCount());
    const int32_t dataRows = static_cast<int32_t>(RowsPerField(m_report.Values));
    const int32_t headerRows = static_cast<int32_t>(RowsPerField(m_report.HeaderTexts));
    const int32_t summaryRows = static_cast<int32_t>(RowsPerField(m_report.SummaryValues));

    SetColCount(0);
    SetRowCount(0);
    SetHeaderColCount(0);
    SetHeaderRowCount(0);
    SetHeaderColCount(1);
    SetHeaderRowCount(headerRows);
    SetColCount(columns);
    SetRowCount(dataRows + summaryRows + 1);
    SetRowHeight(dataRows, 2.0);

    for (int32_t c = 0; c < columns; ++c) {
        const int32_t field = FindServerField(c);
        const CPageField* pageField = GetPageField(c);
        int32_t width = -1;
        if (pageField && pageField->width != -1) {
            width = pageField->width;
        } else if (field >= 0) {
            width = ToInt(m_report.Widths, static_cast<uint32_t>(field));
        }
        if (width != -1) SetColWidth(c, width);
        if (field < 0) continue;
        for (int32_t h = 0; h < headerRows; ++h) SetCellData(c, h - headerRows, GetHeaderText(field, h).view());
        const int32_t decimals = GetColumnDecimals(c);
        CNValue filter, fieldName;
        MakeEventTexts(c, field, filter, fieldName);
        for (int32_t r = 0; r < dataRows; ++r) {
            const String text =
                FireCellEvent(u"OnSetDataToCell", FieldRowText(m_report.Values, field, r).view(), filter, fieldName);
            SetCellData(c, r, FormatCellText(text, decimals).view());
        }
        for (int32_t s = 0; s < summaryRows; ++s) {
            const String text = FireCellEvent(u"OnSetDataToCell", FieldRowText(m_report.SummaryValues, field, s).view(),
                                              filter, fieldName);
            SetCellData(c, dataRows + 1 + s, FormatCellText(text, decimals).view());
        }
    }

    for (int32_t r = 0; r < dataRows; ++r)
        SetCellData(-1, r, m_report.RowTitles.GetTextOrEmpty(static_cast<uint32_t>(r)).view());
    m_report.HasDayNight = 0;
    for (int32_t s = 0; s < summaryRows; ++s) {
        const int32_t kind = ToInt(m_report.SummaryKinds, static_cast<uint32_t>(s));
        const String* title = nullptr;
        switch (kind) {
            case kTotal:
                title = &m_reportProp.TitleTotal;
                break;
            case kDayTotal:
                title = &m_reportProp.TitleTotalDay;
                break;
            case kNightTotal:
                title = &m_reportProp.TitleTotalNight;
                break;
            case kAverage:
                title = &m_reportProp.TitleAverage;
                break;
            case kMaximum:
                title = &m_reportProp.TitleMax;
                break;
            case kMinimum:
                title = &m_reportProp.TitleMin;
                break;
            default:
                break;
        }
        SetCellData(-1, dataRows + 1 + s, title ? title->view() : std::u16string_view());
        if (kind == kDayTotal || kind == kNightTotal) m_report.HasDayNight = 1;
    }

    // Day and night totals can only be kept right within one day's hours.
    if ((m_report.HasDayNight && m_report.Type != u"day") || !m_reportProp.ReportWritable) m_report.Writable = 0;

    for (int32_t r = 0; r < dataRows; ++r) {
        SetCellTypeByTarget(kTargetRow, m_report.Writable ? u"edit" : u"label", 0, r);
        const CNThemeColor& fill = r % 2 == 0 ? m_reportProp.FillColorRow1 : m_reportProp.FillColorRow2;
        if (fill.GetColor() != kWhite)
            SetCellPropertyByTarget(kTargetRow, u"FillColor", CNValue(fill.GetText().view()), 0, r);
    }
    if (m_report.Writable) {
        for (int32_t c = 0; c < columns; ++c) {
            const int32_t decimals = GetColumnDecimals(c);
            if (FindServerField(c) < 0 || decimals == -1) continue;
            SetCellPropertyByTarget(kTargetCol, u"TextType", CNValue(u"NUMBER"), c, 0);
            SetCellPropertyByTarget(kTargetCol, u"TextFormat", CNValue(NumberFormatText(decimals).view()), c, 0);
        }
    }
    if (m_reportProp.FillColorAggregate.GetColor() != kWhite) {
        const CNValue fill(m_reportProp.FillColorAggregate.GetText().view());
        for (int32_t s = 0; s < summaryRows; ++s) {
            SetCellTypeByTarget(kTargetRow, u"label", 0, dataRows + 1 + s);
            SetCellPropertyByTarget(kTargetRow, u"FillColor", fill, 0, dataRows + 1 + s);
        }
    }
    Invalidate(0);
    return true;
}

// ---- Edits

void CNPDayReportGrid::OnCellDataEdited(int32_t col, int32_t row, std::u16string_view text) {
    const int32_t field = FindServerField(col);
    const CPageField* pageField = GetPageField(col);
    if (field < 0 || (pageField && !pageField->writable)) {
        SetCellData(col, row, u"");
        return;
    }
    CNValue filter, fieldName;
    MakeEventTexts(col, field, filter, fieldName);
    const String stored = FireCellEvent(u"OnSetCellToData", text, filter, fieldName);
    uint32_t index = 0;
    if (FieldRowIndex(m_report.Values, field, row, index)) m_report.Values.SetStringAt(stored.view(), index);
    RecalculateColumn(col, field);
    m_report.Modified = 1;
}

void CNPDayReportGrid::RecalculateColumn(int32_t col, int32_t field) {
    const int32_t dataRows = static_cast<int32_t>(RowsPerField(m_report.Values));
    const int32_t summaryRows = static_cast<int32_t>(RowsPerField(m_report.SummaryValues));
    const int32_t type =
        CQGlobal::GetCellNumberType(m_report.NumberTypes.GetTextOrEmpty(static_cast<uint32_t>(field)).view());
    uint32_t count = 0;
    double sum = 0.0, maximum = 0.0, minimum = 0.0, daySum = 0.0, nightSum = 0.0;
    for (int32_t r = 0; r < dataRows; ++r) {
        const String text = GetCellData(col, r);
        if (text.IsEmpty()) continue;
        const double v = CQGlobal::PowerFactorToLinear(type, platform::Atof(text.view()));
        if (count == 0) {
            maximum = minimum = v;
        } else {
            maximum = std::max(maximum, v);
            minimum = std::min(minimum, v);
        }
        ++count;
        sum += v;
        if (m_report.HasDayNight) {
            const int32_t hour = RowHour(m_report.RowTitles, r);
            (hour >= m_report.DayStartHour && hour <= m_report.DayEndHour ? daySum : nightSum) += v;
        }
    }
    const int32_t decimals = GetColumnDecimals(col);
    for (int32_t s = 0; s < summaryRows; ++s) {
        const int32_t at = dataRows + 1 + s;
        uint32_t index = 0;
        const bool recalc =
            FieldRowIndex(m_report.SummaryRecalc, field, s, index) && m_report.SummaryRecalc.GetBool(index);
        if (count == 0 || !recalc) {
            SetCellData(col, at, u"");
            continue;
        }
        double value = 0.0;
        switch (ToInt(m_report.SummaryKinds, static_cast<uint32_t>(s))) {
            case kTotal:
                value = CQGlobal::LinearToPowerFactor(type, sum);
                break;
            case kDayTotal:
                value = daySum;
                break;
            case kNightTotal:
                value = nightSum;
                break;
            case kAverage:
                value = CQGlobal::LinearToPowerFactor(type, sum / count);
                break;
            case kMaximum:
                value = CQGlobal::LinearToPowerFactor(type, maximum);
                break;
            case kMinimum:
                value = CQGlobal::LinearToPowerFactor(type, minimum);
                break;
            default:
                SetCellData(col, at, u"");
                continue;
        }
        SetCellData(col, at, FormatNumber(value, decimals).view());
    }
}

// ---- Drawing

void CNPDayReportGrid::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (!dc) return;
    if (IsDesignMode()) {
        CNPGridControl::Draw(dc, viewRect, zoomX, zoomY);
        return;
    }
    if (m_client->CNStandardStub::GetState() == 0) {
        reports::DrawReportMessage(*dc, viewRect, zoomX, zoomY, u"Not connected.");
    } else if (m_report.Loaded) {
        CNPGridControl::Draw(dc, viewRect, zoomX, zoomY);
    } else {
        reports::DrawReportMessage(*dc, viewRect, zoomX, zoomY, m_statusText.view());
    }
}
