// CNPSummaryReportGrid: construction, the class binding, the property and event tables, the
// properties by name, the notification queue and its heartbeat, and drawing by state.
// Not here: the layout (summary_report_layout.cpp) or the script methods (summary_report_methods.cpp).
#include "reports/summary_report_grid.h"

#include "controls/control_drawing.h"
#include "core/object_class_registrations.h"
#include "grids/grid_control_events.h"
#include "objects/draw_helpers.h"
#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "platform/device_context.h"
#include "reports/report_grid_tables.h"
#include "reports/report_message_panel.h"
#include "reports/summary_report_client.h"

namespace summaryreport {

bool BindSummaryReportClasses() {
    return core::BindObjectClass(u"SummaryReportGrid", core::MakeStandardFactory<CNPSummaryReportGrid>);
}

namespace {

using platform::String;
namespace PropType = objects::PropType;
using reports::kGridRow;

constexpr const char16_t* kAutoChoices = u"NONE,CELL,HEADER_CELL";

// The rows between the shared head and tail of the report grids' tables.
constexpr std::array<reports::REPORTROW, 16> kOwnRows{{
    {u"Report", u"FillColorRow1", PropType::kColor, 1},
    {u"Report", u"FillColorRow2", PropType::kColor, 1},
    {u"Report", u"FillColorAggregate", PropType::kColor, 1},
    {u"Report", u"FillColorNotFixed", PropType::kColor, 1},
    {u"Title", u"TitleTotal", PropType::kString, 1},
    {u"Title", u"TitleAverage", PropType::kString, 1},
    {u"Title", u"TitleMax", PropType::kString, 1},
    {u"Title", u"TitleMin", PropType::kString, 1},
    {u"Title", u"TitleLoadFactor", PropType::kString, 1},
    {u"Title", u"TitleDateFormat", PropType::kDateTimeFormat, 1},
    {u"Text", u"TextFont", kGridRow, 1},
    {u"Cell", u"DefaultHeight", kGridRow, 1},
    {u"Cell", u"DefaultWidth", kGridRow, 1},
    {u"Cell", u"AutoCellHeight", PropType::kEnum, 1, kAutoChoices},
    {u"Cell", u"AutoCellWidth", PropType::kEnum, 1, kAutoChoices},
    {u"Cell", u"AutoCellCols", PropType::kNumber, 1},
}};
constexpr auto kRows = reports::JoinReportRows(kOwnRows);
static_assert(kRows.size() == CNPSummaryReportGrid::kReportPropertyCount);

constexpr std::array<CNObject::EVENTINFO, 1> kReportEvents{{
    {u"Control", u"OnSummaryNotification", u"type,message"},
}};

enum ReportName {
    kReportWritable,
    kFillColorRow1,
    kFillColorRow2,
    kFillColorAggregate,
    kFillColorNotFixed,
    kTitleTotal,
    kTitleAverage,
    kTitleMax,
    kTitleMin,
    kTitleLoadFactor,
    kTitleDateFormat,
    kAutoCellHeight,
    kAutoCellWidth,
    kAutoCellCols,
};
constexpr auto kReportNames = objects::MakeNameIndex<ReportName>({{kReportWritable, u"ReportWritable"},
                                                                  {kFillColorRow1, u"FillColorRow1"},
                                                                  {kFillColorRow2, u"FillColorRow2"},
                                                                  {kFillColorAggregate, u"FillColorAggregate"},
                                                                  {kFillColorNotFixed, u"FillColorNotFixed"},
                                                                  {kTitleTotal, u"TitleTotal"},
                                                                  {kTitleAverage, u"TitleAverage"},
                                                                  {kTitleMax, u"TitleMax"},
                                                                  {kTitleMin, u"TitleMin"},
                                                                  {kTitleLoadFactor, u"TitleLoadFactor"},
                                                                  {kTitleDateFormat, u"TitleDateFormat"},
                                                                  {kAutoCellHeight, u"AutoCellHeight"},
                                                                  {kAutoCellWidth, u"AutoCellWidth"},
                                                                  {kAutoCellCols, u"AutoCellCols"}});

using Prop = CNPSummaryReportGrid::PROPERTY;
constexpr reports::ReportLookMembers<Prop, 4, 6> kLook{
    kReportWritable,
    kFillColorRow1,
    {&Prop::FillColorRow1, &Prop::FillColorRow2, &Prop::FillColorAggregate, &Prop::FillColorNotFixed},
    kTitleTotal,
    {&Prop::TitleTotal, &Prop::TitleAverage, &Prop::TitleMax, &Prop::TitleMin, &Prop::TitleLoadFactor,
     &Prop::TitleDateFormat},
};

}  // namespace

void CNPSummaryReportGrid::InitDefaultProperties(PROPERTY& prop) {
    prop.FillColorRow1 = reports::ThemeColorWithFallback(u"@GridLineColor", 0xFFFFFF);
    prop.FillColorRow2 = reports::ThemeColorWithFallback(u"@FormColor", 0xDBEEEE);
    prop.FillColorAggregate = reports::ThemeColorWithFallback(u"@ReportColorAggregate", 0xE0F0FF);
    prop.FillColorNotFixed = reports::ThemeColorWithFallback(u"@ReportColorNotFixed", 0xC0C0C0);
    prop.ReportWritable = 0;
    prop.TitleTotal = u"Total";
    prop.TitleAverage = u"Average";
    prop.TitleMax = u"Max";
    prop.TitleMin = u"Min";
    prop.TitleLoadFactor = u"Load Factor";
    prop.TitleDateFormat.Empty();
    prop.AutoCellHeight = kAutoNone;
    prop.AutoCellWidth = kAutoNone;
    prop.AutoCellCols = 10.0;
}

CNPSummaryReportGrid::CNPSummaryReportGrid() : m_client(new CNPSummaryReportClient) {
    InitDefaultProperties(m_reportProp);
    GetGridProperty().ResizeRow = 0;
    SetHeaderCellTypesAllowed(false);
    m_client->SetSink(this);
    ClearReport();
}

CNPSummaryReportGrid::~CNPSummaryReportGrid() {
    // No notification may reach a grid that is going.
    m_client->SetSink(nullptr);
    m_client->Release();
}

String CNPSummaryReportGrid::GetClassName() { return String(u"SummaryReportGrid"); }

const std::type_info& CNPSummaryReportGrid::CommonChainClass() const { return typeid(CNPSummaryReportGrid); }

CNPObject& CNPSummaryReportGrid::ReportClient() { return *m_client; }

// ---- Tables

int32_t CNPSummaryReportGrid::GetEventCount() { return kReportEventCount; }

const CNObject::EVENTINFO* CNPSummaryReportGrid::GetEventTable() {
    static const auto table =
        grids::MakeGridControlEventTable<kReportEventCount>(CNPObject::GetEventTable(), kReportEvents);
    return table.data();
}

int32_t CNPSummaryReportGrid::GetPropertyTableSize() { return kReportPropertyCount; }

const CNObject::PROPERTYINFO* CNPSummaryReportGrid::GetPropertyTable() {
    static const auto table = reports::MakeReportPropertyTable(kRows, CNPGridControl::GetPropertyTable(),
                                                               CNPGridControl::GetPropertyTableSize());
    return table.data();
}

// ---- Properties

bool CNPSummaryReportGrid::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPGridControl::SetPropertyByName(name, value)) return true;
    const int id = kReportNames.Find(name);
    if (kLook.Set(m_reportProp, id, value)) return true;
    switch (id) {
        case kAutoCellHeight:
        case kAutoCellWidth: {
            const int32_t choice = GetPropertyChoiceIndex(name, value.GetText(0).view());
            (id == kAutoCellHeight ? m_reportProp.AutoCellHeight : m_reportProp.AutoCellWidth) =
                choice < 0 ? kAutoNone : choice;
            return true;
        }
        case kAutoCellCols:
            m_reportProp.AutoCellCols = value.GetNumber(0);
            return true;
        default:
            break;
    }
    return m_client->SetPropertyByName(name, value);
}

bool CNPSummaryReportGrid::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPGridControl::GetPropertyByName(mode, name, value)) return true;
    const Prop& from = mode == kPropertyCurrent ? m_reportProp : reports::DefaultReportProperty<CNPSummaryReportGrid>();
    const int id = kReportNames.Find(name);
    if (kLook.Get(from, id, value)) return true;
    switch (id) {
        case kAutoCellHeight:
        case kAutoCellWidth:
            value.AssignString(
                GetPropertyChoiceText(name, id == kAutoCellHeight ? from.AutoCellHeight : from.AutoCellWidth).view());
            return true;
        case kAutoCellCols:
            value.AssignNumber(from.AutoCellCols);
            return true;
        default:
            break;
    }
    return m_client->GetPropertyByName(mode, name, value);
}

bool CNPSummaryReportGrid::CopyFrom(CNObject* source) {
    if (source && source != this && source->GetClassName() == u"SummaryReportGrid") {
        auto* other = static_cast<CNPSummaryReportGrid*>(source);
        m_master.CopyFrom(other->m_master);
        m_headerCount = other->m_headerCount;
    }
    return CNPGridControl::CopyFrom(source);
}

void CNPSummaryReportGrid::OnRectChanging(RectD& rect) {
    CNPGridControl::OnRectChanging(rect);
    if (!IsDesignMode() && (m_reportProp.AutoCellHeight != kAutoNone || m_reportProp.AutoCellWidth != kAutoNone))
        m_layoutPending = true;
}

void CNPSummaryReportGrid::OnLoginChanged(int32_t loggedIn, int32_t userLevel) {
    m_busy.DeleteAll();
    Invalidate(0);
    CNPGridControl::OnLoginChanged(loggedIn, userLevel);
}

// ---- Notifications

void CNPSummaryReportGrid::OnSummaryNotification(const String& name, const CNValue& value) {
    auto notification = std::make_unique<CNotification>();
    notification->Name = name;
    notification->Value = value;
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.push_back(std::move(notification));
}

void CNPSummaryReportGrid::OnHeartBeat() {
    for (;;) {
        std::unique_ptr<CNotification> next;
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            if (m_queue.empty()) break;
            next = std::move(m_queue.front());
            m_queue.pop_front();
        }
        HandleNotification(*next);  // outside the lock: the script may run long
    }
    CNPGridControl::OnHeartBeat();
}

void CNPSummaryReportGrid::HandleNotification(const CNotification& notification) {
    const CNValue& value = notification.Value;
    if (notification.Name == u"modify_start") {
        auto* busy = new CBusyModify{value.GetText(0), value.GetTime(1), value.GetTime(2)};
        const bool shown = busy->SummaryName == m_report.SummaryName && busy->StartTime <= m_report.StartTime &&
                           m_report.StartTime < busy->EndTime;
        m_busy.Add(busy);
        if (shown) Invalidate(0);
    } else if (notification.Name == u"modify_done") {
        if (m_busy.Remove(value.GetText(0).view(), value.GetTime(1), value.GetTime(2))) {
            if (!m_client->LoadReport(m_report) || !BuildReportGrid()) ClearReport();
            Invalidate(0);
        }
    }
    CNValue type(notification.Name.view());
    CNValue message(value);
    CallEvent(u"OnSummaryNotification", {&type, &message});
}

// ---- Drawing

void CNPSummaryReportGrid::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX,
                                double zoomY) {
    if (!dc) return;
    if (IsDesignMode()) {
        CNPGridControl::Draw(dc, viewRect, zoomX, zoomY);
        return;
    }
    if (m_client->CNStandardStub::GetState() == 0) {
        reports::DrawReportMessage(*dc, viewRect, zoomX, zoomY, u"Not connected.");
        return;
    }
    if (!m_report.Loaded) {
        reports::DrawReportMessage(*dc, viewRect, zoomX, zoomY, m_statusText.view());
        return;
    }
    const bool busy = IsBusyModify();
    SetEnabledInput(!busy);
    CNPGridControl::Draw(dc, viewRect, zoomX, zoomY);
    if (zoomX != m_lastZoomX || zoomY != m_lastZoomY) {
        // A new zoom sizes the rows and columns again for it.
        m_lastZoomX = zoomX;
        m_lastZoomY = zoomY;
        m_layoutPending = true;
        OnDrawn();
    }
    if (busy) DrawObjectNameBox(*dc, viewRect, zoomX, zoomY, u"modifing repoort...", true, 0.5);
}

}  // namespace summaryreport
