// CNPDayReportGrid, class id "DayReportGrid": the grid control that shows one day, month or
// year report of the daily report server and lets the user edit it. It owns a day report
// client for its connection, the loaded record, the server's field list and the pages that
// pick the shown columns. Not here: the pages' records (day_report_pages.h).
// Layout, cell events and drawing are in day_report_grid_layout.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/value.h"
#include "objects/theme_color.h"
#include "platform/string.h"
#include "reports/day_report_data.h"
#include "reports/report_grid_control.h"

class CNPDayReportClient;

class CNPDayReportGrid : public reports::ReportGridControl {
public:
    class CPageField;
    class CPage;
    class CPages;

    static constexpr int32_t kReportPropertyCount = 90;
    static constexpr int32_t kReportEventCount = 29;

    // The grid's own properties; defaults by InitDefaultProperties.
    struct PROPERTY {
        CNThemeColor FillColorRow1;
        CNThemeColor FillColorRow2;
        CNThemeColor FillColorAggregate;
        uint32_t ReportWritable = 0;
        platform::String TitleTotal;
        platform::String TitleTotalDay;
        platform::String TitleTotalNight;
        platform::String TitleAverage;
        platform::String TitleMax;
        platform::String TitleMin;
    };
    static void InitDefaultProperties(PROPERTY& prop);

    // The grid control, default properties, no pages, a stopped client, an empty record and
    // the status text "Not loaded report file.".
    CNPDayReportGrid();

    void Destroy() override { delete this; }
    // "DayReportGrid".
    platform::String GetClassName() override;
    // The page and report methods, the client's methods passed on, other names the grid's.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The client's and the report grid's method names, then the grid's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // The grid's chain: the report's names come after it.
    const std::type_info& CommonChainClass() const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;
    int32_t GetEventCount() override;
    const EVENTINFO* GetEventTable() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The grid's names first, then the report names, then the client's (Text, PS...). False
    // for a name nobody knows, and for ReportTitle, ReportDate and ReportType.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The same order; ReportTitle, ReportDate and ReportType are the loaded record's in both
    // modes. False (value untouched) for an unknown name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // Design mode and a shown report: the grid; otherwise the black message panel with the
    // status text, or "Not connected." while the client's stub is stopped.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;
    void OnLoginChanged(int32_t loggedIn, int32_t userLevel) override;
    // An edited cell: "OnSetCellToData", the value into the record, the column's summaries
    // recomputed, the record marked modified. A column without server field, or whose page
    // field is not writable, only gets its cell emptied.
    void OnCellDataEdited(int32_t col, int32_t row, std::u16string_view text) override;

    // ---- Report operations.
    // Reads the server's field list once per connection; false (last error in the client) when
    // it cannot be read.
    bool LoadReportInfo();
    // "GridLoadReport": false when nothing was loaded (the grid is emptied and the status text
    // names the report that is not there).
    bool LoadReport(const platform::String& type, uint64_t date, bool option1, bool option2);
    // Builds the whole grid from the record. Always true.
    bool FireSetDataToCell();
    // Empties the grid; a loaded record is reset and its three describing properties signalled.
    void ResetReport();
    // -1 .. page count - 1; false (nothing changed) outside. Re-selecting changes nothing.
    bool SelectPage(int32_t index);
    // No page selected, every page deleted.
    void ClearAllPages();

    // The server field a column shows; -1 for none.
    int32_t FindServerField(int32_t col) const;
    // The column's decimals: the page field's unless -2, else the server's for its field.
    int32_t GetColumnDecimals(int32_t col) const;
    // Header text of a server field in a header row, "*" taken from the field to the left.
    platform::String GetHeaderText(int32_t field, int32_t headerRow) const;
    // The selected page's field for a column; null without a selected page or such a field.
    const CPageField* GetPageField(int32_t col) const;

    CNPDayReportClient& GetClient() { return *m_client; }
    DAYREPORTDATA& GetReport() { return m_report; }
    const DAYREPORTDATA& GetReport() const { return m_report; }
    CPages& GetPages() { return *m_pages; }
    int32_t GetSelectedPage() const { return m_selectedPage; }
    const platform::String& GetStatusText() const { return m_statusText; }
    const CNValue& GetServerFields() const { return m_serverFields; }
    PROPERTY& GetReportProperty() { return m_reportProp; }

protected:
    ~CNPDayReportGrid() override;
    CNPObject& ReportClient() override;

private:
    bool CallPageMethod(int id, CNValue::ArgumentList& args, size_t count, CNValue& result);
    // The filter and field name of a column's cell events.
    void MakeEventTexts(int32_t col, int32_t field, CNValue& filter, CNValue& fieldName) const;
    // Raises a cell event with data holding text; the data's first element afterwards.
    platform::String FireCellEvent(std::u16string_view event, std::u16string_view text, CNValue& filter,
                                   CNValue& fieldName);
    // The column's summary cells recomputed from its data cells.
    void RecalculateColumn(int32_t col, int32_t field);

    PROPERTY m_reportProp;
    std::unique_ptr<CPages> m_pages;
    int32_t m_selectedPage = -1;
    CNPDayReportClient* m_client = nullptr;  // owned: one reference
    DAYREPORTDATA m_report;
    CNValue m_serverFields;
    uint32_t m_serverFieldsLoaded = 0;
    platform::String m_statusText{u"Not loaded report file."};
};

namespace reports {

// Binds "DayReportClient" and "DayReportGrid" to their classes; false when a binding is refused.
bool BindReportClasses();

}  // namespace reports
