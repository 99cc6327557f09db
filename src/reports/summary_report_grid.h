// CNPSummaryReportGrid, class id "SummaryReportGrid": the grid control that shows one page of a
// summary report: a time column, one column per field of the page, one row per time slot, and
// the Total, Average, Max, Min and Load Factor rows under a separator. It embeds its own summary
// report client, holds the report master it loaded, queues the server's notifications for the
// heartbeat and covers itself while the server modifies the shown period.
// Layout and edits: summary_report_layout.cpp; script methods: summary_report_methods.cpp.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string_view>

#include "core/value.h"
#include "objects/theme_color.h"
#include "platform/string.h"
#include "reports/report_grid_control.h"
#include "reports/summary_report_model.h"
#include "reports/summary_report_stub.h"

namespace summaryreport {

class CNPSummaryReportClient;

class CNPSummaryReportGrid : public reports::ReportGridControl, public CNSummaryReportStub::ConnectionPoint {
public:
    static constexpr int32_t kReportPropertyCount = 94;
    static constexpr int32_t kReportEventCount = 28;
    enum AutoSize : int32_t { kAutoNone = 0, kAutoCell = 1, kAutoHeaderCell = 2 };

    // The grid's report properties; defaults by InitDefaultProperties.
    struct PROPERTY {
        CNThemeColor FillColorRow1;
        CNThemeColor FillColorRow2;
        CNThemeColor FillColorAggregate;
        CNThemeColor FillColorNotFixed;
        uint32_t ReportWritable = 0;
        platform::String TitleTotal;
        platform::String TitleAverage;
        platform::String TitleMax;
        platform::String TitleMin;
        platform::String TitleLoadFactor;
        platform::String TitleDateFormat;
        int32_t AutoCellHeight = kAutoNone;
        int32_t AutoCellWidth = kAutoNone;
        double AutoCellCols = 10.0;
    };
    static void InitDefaultProperties(PROPERTY& prop);

    CNPSummaryReportGrid();

    void Destroy() override { delete this; }
    // "SummaryReportGrid".
    platform::String GetClassName() override;
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The client's and the report grid's method names (misspelt ones too), then the grid's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // The grid's chain: the report's names come after it.
    const std::type_info& CommonChainClass() const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;
    int32_t GetEventCount() override;
    const EVENTINFO* GetEventTable() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The grid's names, then the report's, then the client's (Text, PS...).
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // Another summary report grid's master and header count, then the grid's own copy.
    bool CopyFrom(CNObject* source) override;
    // Outside design mode an automatic size makes the layout pending.
    void OnRectChanging(RectD& rect) override;
    // Design mode: the grid. Otherwise the black message panel while stopped or not loaded; a
    // loaded report with its input off and a covering box while the server modifies it.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;
    // The queued notifications handled oldest first, then the grid's heartbeat.
    void OnHeartBeat() override;
    // Announced modifications are forgotten.
    void OnLoginChanged(int32_t loggedIn, int32_t userLevel) override;
    // The automatic sizing pass, when pending.
    void OnDrawn() override;
    // An edit of a data cell of a field goes into the report (normalised for its kind).
    void OnCellDataEdited(int32_t col, int32_t row, std::u16string_view text) override;

    // The stub's event thread: a copy queued, nothing else.
    void OnSummaryNotification(const platform::String& name, const CNValue& value) override;

    // ---- Report operations.
    // The page at the indexes; null when either is out of range.
    CPage* GetPage(int32_t group, int32_t page) const;
    // The loaded report laid out for the selected page; false (nothing changed) when no report
    // is loaded or no page is selected.
    bool BuildReportGrid();
    // The data and aggregate cells of one column from the report.
    void FillColumn(int32_t col);
    // No rows or columns, the report record reset.
    void ClearReport();
    // Refused for indexes below -1, a group past the count, or a page past the group's pages.
    bool SelectPage(int32_t group, int32_t page);
    // Whether an announced modification covers the shown report's start.
    bool IsBusyModify() const { return m_busy.IsBusy(m_report.SummaryName.view(), m_report.StartTime); }

    CNPSummaryReportClient& GetClient() { return *m_client; }
    CGroups& GetMaster() { return m_master; }
    CReportData& GetReport() { return m_report; }
    PROPERTY& GetReportProperty() { return m_reportProp; }
    int32_t GetSelectedGroup() const { return m_selectedGroup; }
    int32_t GetSelectedPage() const { return m_selectedPage; }
    uint32_t GetHeaderCount() const { return m_headerCount; }
    bool IsLayoutPending() const { return m_layoutPending; }
    size_t GetBusyCount() const { return m_busy.size(); }

protected:
    ~CNPSummaryReportGrid() override;
    CNPObject& ReportClient() override;

private:
    bool CallMasterMethod(int id, CNValue::ArgumentList& args, size_t count, CNValue& result);
    bool CallReportMethod(int id, CNValue::ArgumentList& args, size_t count, CNValue& result);
    bool CallPrintMethod(bool print, CNValue::ArgumentList& args, size_t count, CNValue& result);
    void HandleNotification(const CNotification& notification);
    platform::String FormatSlotTime(uint64_t time, const platform::String& pattern);

    PROPERTY m_reportProp;
    std::mutex m_queueMutex;
    std::deque<std::unique_ptr<CNotification>> m_queue;
    CGroups m_master;
    int32_t m_selectedGroup = -1;
    int32_t m_selectedPage = -1;
    uint32_t m_headerCount = 0;
    CNPSummaryReportClient* m_client = nullptr;  // owned: one reference
    CReportData m_report;
    platform::String m_statusText{u"Not loaded report file."};
    uint32_t m_separatorRow = 0;
    bool m_layoutPending = false;
    double m_lastZoomX = 1.0;
    double m_lastZoomY = 1.0;
    CBusyModifys m_busy;
    std::vector<uint8_t> m_rowFixed;  // per slot row, from the last FillColumn
};

// Binds "SummaryReportGrid" to its class; false when the binding is refused.
bool BindSummaryReportClasses();

}  // namespace summaryreport
