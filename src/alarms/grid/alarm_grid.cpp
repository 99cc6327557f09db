// CNPAlarmGrid as an object: construction, the alarm property block, properties by name, the
// event table, attachment, and the alarm script methods with the acknowledge commands.
// Not here: the column layout and the rows (alarm_grid_rows.cpp), the registered remote grid.
#include "alarms/grid/alarm_grid.h"

#include <array>
#include <limits>

#include "alarms/client/alarm_client.h"
#include "alarms/client/alarm_server_interface.h"
#include "grids/cell_store.h"
#include "grids/grid_control_events.h"
#include "grids/grid_ranges.h"
#include "objects/object_methods.h"
#include "objects/property_name_index.h"
#include "objects/script_method_table.h"
#include "objects/style_fields.h"
#include "objects/view_connection_point.h"
#include "tags/bind_once.h"
#include "util/global.h"

namespace {

using namespace objects::method_shape;

using platform::String;

// After the grid control's events.
constexpr std::array<CNObject::EVENTINFO, 5> kAlarmGridEvents{{
    {u"Control", u"OnAlarmNotificationStart", nullptr},
    {u"Control", u"OnAlarmNotification", u"type,date,alarmId,bRecovered,bAcked,comments,bBrandNew"},
    {u"Control", u"OnAlarmNotificationDone",
     u"bComplete,showRecordCnt,searchRecordCnt,actualShowRecordCnt,actualSearchRecordCnt,lastRecordDate"},
    {u"Control", u"OnAlarmServerShutdown", nullptr},
    {u"Control", u"OnAlarmStateChanged", u"stateName,bState"},
}};

enum class AlarmMethod : int32_t {
    SubscribeSummary,
    SubscribeHistorical,
    SubscribeRealtime,
    CancelSubscribe,
    AckSelected,
    GetAlarmID,
    Ack,
    AckPage,
    AckAll,
    FireAlarm,
    RefreshServer,
    GetAlarmMasterInfo,
    Connect,
    DisConnect,
    GetLastError,
    GetAlarmScriptResult,
};

// Each name with its argument counts and the method it runs ("ReloadAlarmMaster" is another name
// of "RefreshServer"); the dispatcher's name map and the class's method list are these rows.
struct AlarmMethodEntry {
    core::ScriptMethodInfo info;
    AlarmMethod method;
};
constexpr AlarmMethodEntry kAlarmMethodEntries[] = {
    {{u"SubscribeSummary", 1, 1, kConnecting}, AlarmMethod::SubscribeSummary},
    {{u"SubscribeHistorical", 4, 8, kConnecting}, AlarmMethod::SubscribeHistorical},
    {{u"SubscribeRealtime", 2, 3, kConnecting}, AlarmMethod::SubscribeRealtime},
    {{u"CancelSubscribe", 0, kAny, kConnecting}, AlarmMethod::CancelSubscribe},
    {{u"AckSelected", 0, kAny, kConnecting}, AlarmMethod::AckSelected},
    {{u"GetAlarmID", 2, 2}, AlarmMethod::GetAlarmID},
    {{u"Ack", 1, 1, kConnecting}, AlarmMethod::Ack},
    {{u"AckPage", 0, kAny, kConnecting}, AlarmMethod::AckPage},
    {{u"AckAll", 0, kAny, kConnecting}, AlarmMethod::AckAll},
    {{u"FireAlarm", 2, 4, kConnecting}, AlarmMethod::FireAlarm},
    {{u"ReloadAlarmMaster", 0, kAny, kConnecting}, AlarmMethod::RefreshServer},
    {{u"RefreshServer", 0, kAny, kConnecting}, AlarmMethod::RefreshServer},
    {{u"GetAlarmMasterInfo", 4, 7, kConnecting}, AlarmMethod::GetAlarmMasterInfo},
    {{u"Connect", 0, kAny, kConnecting}, AlarmMethod::Connect},
    {{u"DisConnect", 0, kAny}, AlarmMethod::DisConnect},
    {{u"GetLastError", 0, kAny}, AlarmMethod::GetLastError},
    {{u"GetAlarmScriptResult", 2, 2}, AlarmMethod::GetAlarmScriptResult},
};

class AlarmMethodTable final : public SELECTMAP {
public:
    void Fill() override {
        if (!IsEmpty()) return;
        for (const AlarmMethodEntry& e : kAlarmMethodEntries) Insert(e.info.name, static_cast<int32_t>(e.method));
    }
};

AlarmMethodTable& AlarmMethods() {
    static AlarmMethodTable table;
    return table;
}

// The position of a word in the client-type list (case ignored); 0 for any other word.
int32_t ClientTypeIndex(std::u16string_view word) {
    std::u16string_view list = CNPAlarmGrid::kClientTypeChoices;
    int32_t index = 0;
    while (true) {
        const size_t comma = list.find(u',');
        if (platform::EqualsNoCase(list.substr(0, comma), word)) return index;
        if (comma == std::u16string_view::npos) return 0;
        list.remove_prefix(comma + 1);
        ++index;
    }
}

String ClientTypeWord(int32_t index) {
    std::u16string_view list = CNPAlarmGrid::kClientTypeChoices;
    for (int32_t i = 0; i < index; ++i) {
        const size_t comma = list.find(u',');
        if (comma == std::u16string_view::npos) return String();
        list.remove_prefix(comma + 1);
    }
    return String(list.substr(0, list.find(u',')));
}

// A number truncated to unsigned 32 bits (negative and out-of-range numbers wrap as a cast of
// the signed 64-bit truncation would; NaN gives 0).
uint32_t ToU32(const CNValue& value) {
    const double n = value.GetNumber(0);
    if (!(n == n) || n >= 1.8e19 || n <= -9.2e18) return 0;
    return static_cast<uint32_t>(static_cast<int64_t>(n));
}

int32_t ToI32(const CNValue& value) { return static_cast<int32_t>(ToU32(value)); }

// A time value, a text read as a date-time literal, or 0.
uint64_t ToTime(const CNValue& value) {
    if (value.IsTimeAt(0)) return value.GetTime(0);
    if (value.IsStringAt(0)) return CQGlobal::ParseDateTimeLiteral(value.GetText(0).view());
    return 0;
}

// "Search count 0 means no limit; a show count of 0 (or none) takes the search count."
void ResolveCounts(uint32_t& search, uint32_t& show, bool showGiven) {
    if (search == 0) search = INAlarmServer::kNoLimit;
    if (!showGiven || show == 0) show = search;
}

}  // namespace

// ---- Records

CNPAlarmGrid::COLUMN& CNPAlarmGrid::COLUMN::operator=(COLUMN&& other) noexcept {
    if (this != &other) {
        this->~COLUMN();
        parser = other.parser;
        refresh = other.refresh;
        other.parser = nullptr;
    }
    return *this;
}

CNPAlarmGrid::COLUMN::~COLUMN() {
    if (parser) {
        parser->Stop(0);
        parser->Delete();
        parser = nullptr;
    }
}

CNPAlarmGrid::PROPERTY::PROPERTY() { InitDefaultProperties(*this); }

void CNPAlarmGrid::InitDefaultProperties(PROPERTY& prop) {
    prop.AlarmClientType = kSummary;
    prop.AlarmLayout = String();
    prop.AlarmTextColor = String();
    prop.AlarmFillColor = String();
    prop.AlarmBlink = String();
    prop.AlarmHeader = 1;
    prop.RecordFillColor = objects::ThemeLink(u"@DarkBackColor");
    prop.AlarmBlinkColor = objects::ThemeLink(u"@AlarmBlinkColor");
    prop.AlarmBlinkRow = -1;
    prop.AlarmNewIsTop = 1;
    prop.DateTimeFormat = String(u"@DATETIME");
}

const CNPAlarmGrid::PROPERTY& CNPAlarmGrid::DefaultAlarmProperty() {
    static const PROPERTY record;
    return record;
}

// ---- Construction

CNPAlarmGrid::CNPAlarmGrid() {
    m_selection.mode = kSelectRows;
    m_prop.Fill = 1;
    m_prop.FillColor = objects::ThemeLink(u"@DarkBackColor");
    m_prop.SelectMultiple = 1;
    m_prop.SelectFillColor = objects::ThemeLink(u"@DarkSelectColor");
    m_prop.CursorFillColor = objects::ThemeLink(u"@DarkSelectColor");
    m_prop.EnableDelKey = 0;
    m_prop.EnablePasteKey = 0;
    m_prop.EnableCutKey = 0;
    m_prop.HeaderFillColor = objects::ThemeLink(u"@GridHeaderColor");
    m_prop.HeaderTextColor = objects::ThemeLink(u"@TextColor");
    SetHeaderColCount(0);
    SetHeaderRowCount(1);
}

CNPAlarmGrid::~CNPAlarmGrid() { ClearAlarmLayout(); }

// ---- Tables

int32_t CNPAlarmGrid::GetEventCount() { return kAlarmEventCount; }

const CNObject::EVENTINFO* CNPAlarmGrid::GetEventTable() {
    static const auto table =
        grids::MakeGridControlEventTable<kAlarmEventCount>(CNPObject::GetEventTable(), kAlarmGridEvents);
    return table.data();
}

// ---- Properties

namespace {

// The alarm grid's own names; the header colours come before the grid's.
enum class AlarmGridName {
    kHeaderFillColor,
    kHeaderTextColor,
    kAlarmClientType,
    kAlarmLayout,
    kAlarmTextColor,
    kAlarmFillColor,
    kAlarmBlink,
    kDateTimeFormat,
    kAlarmBlinkColor,
    kRecordFillColor,
    kAlarmBlinkRow,
    kAlarmHeader,
    kAlarmNewIsTop,
    kTypeTextNew,
    kTypeTextAck,
    kTypeTextRecover,
    kTypeTextChange,
    kCount
};
constexpr auto kAlarmGridNames = objects::MakeNameIndex<AlarmGridName>({
    {AlarmGridName::kHeaderFillColor, u"HeaderFillColor"},
    {AlarmGridName::kHeaderTextColor, u"HeaderTextColor"},
    {AlarmGridName::kAlarmClientType, u"AlarmClientType"},
    {AlarmGridName::kAlarmLayout, u"AlarmLayout"},
    {AlarmGridName::kAlarmTextColor, u"AlarmTextColor"},
    {AlarmGridName::kAlarmFillColor, u"AlarmFillColor"},
    {AlarmGridName::kAlarmBlink, u"AlarmBlink"},
    {AlarmGridName::kDateTimeFormat, u"DateTimeFormat"},
    {AlarmGridName::kAlarmBlinkColor, u"AlarmBlinkColor"},
    {AlarmGridName::kRecordFillColor, u"RecordFillColor"},
    {AlarmGridName::kAlarmBlinkRow, u"AlarmBlinkRow"},
    {AlarmGridName::kAlarmHeader, u"AlarmHeader"},
    {AlarmGridName::kAlarmNewIsTop, u"AlarmNewIsTop"},
    {AlarmGridName::kTypeTextNew, u"TypeTextNew"},
    {AlarmGridName::kTypeTextAck, u"TypeTextAck"},
    {AlarmGridName::kTypeTextRecover, u"TypeTextRecover"},
    {AlarmGridName::kTypeTextChange, u"TypeTextChange"},
});

// The type-text slot of a name; -1 for a name that is none.
int TypeTextSlot(AlarmGridName id) {
    switch (id) {
        case AlarmGridName::kTypeTextNew:
            return CNAlarmClientBase::TYPETEXTS::kNew;
        case AlarmGridName::kTypeTextAck:
            return CNAlarmClientBase::TYPETEXTS::kAck;
        case AlarmGridName::kTypeTextRecover:
            return CNAlarmClientBase::TYPETEXTS::kRecover;
        case AlarmGridName::kTypeTextChange:
            return CNAlarmClientBase::TYPETEXTS::kChange;
        default:
            return -1;
    }
}

// The names whose default differs from the record's.
enum class DefaultName {
    kSelectArea,
    kFill,
    kSelectMultiple,
    kAlarmNewIsTop,
    kFillColor,
    kSelectFillColor,
    kCursorFillColor,
    kHeaderFillColor,
    kHeaderTextColor,
    kTypeTextNew,
    kTypeTextAck,
    kTypeTextRecover,
    kTypeTextChange,
    kCount
};
constexpr auto kDefaultNames = objects::MakeNameIndex<DefaultName>({
    {DefaultName::kSelectArea, u"SelectArea"},
    {DefaultName::kFill, u"Fill"},
    {DefaultName::kSelectMultiple, u"SelectMultiple"},
    {DefaultName::kAlarmNewIsTop, u"AlarmNewIsTop"},
    {DefaultName::kFillColor, u"FillColor"},
    {DefaultName::kSelectFillColor, u"SelectFillColor"},
    {DefaultName::kCursorFillColor, u"CursorFillColor"},
    {DefaultName::kHeaderFillColor, u"HeaderFillColor"},
    {DefaultName::kHeaderTextColor, u"HeaderTextColor"},
    {DefaultName::kTypeTextNew, u"TypeTextNew"},
    {DefaultName::kTypeTextAck, u"TypeTextAck"},
    {DefaultName::kTypeTextRecover, u"TypeTextRecover"},
    {DefaultName::kTypeTextChange, u"TypeTextChange"},
});

constexpr std::array<std::u16string_view, 4> kTypeWords{u"new", u"ack", u"recover", u"change"};

}  // namespace

bool CNPAlarmGrid::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    const AlarmGridName id = kAlarmGridNames.Lookup(name).value_or(AlarmGridName::kCount);
    if (id == AlarmGridName::kHeaderFillColor || id == AlarmGridName::kHeaderTextColor) {
        CNThemeColor& color = id == AlarmGridName::kHeaderFillColor ? m_prop.HeaderFillColor : m_prop.HeaderTextColor;
        color.ParseText(value.GetTextOrEmpty(0));
        ApplyHeaderColors();
        Invalidate(0);
        return true;
    }
    if (CNPGridControl::SetPropertyByName(name, value)) return true;
    PROPERTY& p = m_alarmProp;
    switch (id) {
        case AlarmGridName::kAlarmClientType:
            p.AlarmClientType = ClientTypeIndex(value.GetTextOrEmpty(0).view());
            break;
        case AlarmGridName::kAlarmLayout:
            p.AlarmLayout = value.GetTextOrEmpty(0);
            ApplyAlarmLayout();
            break;
        case AlarmGridName::kAlarmTextColor:
            p.AlarmTextColor = value.GetTextOrEmpty(0);
            break;
        case AlarmGridName::kAlarmFillColor:
            p.AlarmFillColor = value.GetTextOrEmpty(0);
            break;
        case AlarmGridName::kAlarmBlink:
            p.AlarmBlink = value.GetTextOrEmpty(0);
            break;
        case AlarmGridName::kDateTimeFormat:
            p.DateTimeFormat = value.GetTextOrEmpty(0);
            break;
        case AlarmGridName::kAlarmBlinkColor:
            p.AlarmBlinkColor.ParseText(value.GetTextOrEmpty(0));
            break;
        case AlarmGridName::kRecordFillColor:
            p.RecordFillColor.ParseText(value.GetTextOrEmpty(0));
            break;
        case AlarmGridName::kAlarmBlinkRow:
            p.AlarmBlinkRow = ToI32(value);
            break;
        case AlarmGridName::kAlarmHeader:
            p.AlarmHeader = value.GetBool(0) ? 1 : 0;
            SetHeaderRowCount(p.AlarmHeader);
            ApplyAlarmLayout();
            Invalidate(0);
            break;
        case AlarmGridName::kAlarmNewIsTop:
            p.AlarmNewIsTop = value.GetBool(0) ? 1 : 0;
            break;
        case AlarmGridName::kTypeTextNew:
        case AlarmGridName::kTypeTextAck:
        case AlarmGridName::kTypeTextRecover:
        case AlarmGridName::kTypeTextChange:
            if (m_client)
                m_client->GetTypeTexts().texts[static_cast<size_t>(TypeTextSlot(id))] = value.GetTextOrEmpty(0);
            break;
        case AlarmGridName::kHeaderFillColor:
        case AlarmGridName::kHeaderTextColor:
        case AlarmGridName::kCount:
            return false;
    }
    return true;
}

bool CNPAlarmGrid::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    const AlarmGridName id = kAlarmGridNames.Lookup(name).value_or(AlarmGridName::kCount);
    if (id == AlarmGridName::kHeaderFillColor) {
        value.AssignString(m_prop.HeaderFillColor.GetText().view());
        return true;
    }
    if (id == AlarmGridName::kHeaderTextColor) {
        value.AssignString(m_prop.HeaderTextColor.GetText().view());
        return true;
    }
    if (CNPGridControl::GetPropertyByName(mode, name, value)) return true;
    const PROPERTY& p = mode == kPropertyCurrent ? m_alarmProp : DefaultAlarmProperty();
    switch (id) {
        case AlarmGridName::kAlarmClientType:
            value.AssignString(ClientTypeWord(p.AlarmClientType).view());
            break;
        case AlarmGridName::kAlarmLayout:
            value.AssignString(p.AlarmLayout.view());
            break;
        case AlarmGridName::kAlarmTextColor:
            value.AssignString(p.AlarmTextColor.view());
            break;
        case AlarmGridName::kAlarmFillColor:
            value.AssignString(p.AlarmFillColor.view());
            break;
        case AlarmGridName::kAlarmBlink:
            value.AssignString(p.AlarmBlink.view());
            break;
        case AlarmGridName::kDateTimeFormat:
            value.AssignString(p.DateTimeFormat.view());
            break;
        case AlarmGridName::kAlarmBlinkColor:
            value.AssignString(p.AlarmBlinkColor.GetText().view());
            break;
        case AlarmGridName::kRecordFillColor:
            value.AssignString(p.RecordFillColor.GetText().view());
            break;
        case AlarmGridName::kAlarmBlinkRow:
            value.AssignNumber(p.AlarmBlinkRow);
            break;
        case AlarmGridName::kAlarmHeader:
            value.AssignBool(p.AlarmHeader);
            break;
        case AlarmGridName::kAlarmNewIsTop:
            value.AssignBool(p.AlarmNewIsTop);
            break;
        case AlarmGridName::kTypeTextNew:
        case AlarmGridName::kTypeTextAck:
        case AlarmGridName::kTypeTextRecover:
        case AlarmGridName::kTypeTextChange: {
            const size_t i = static_cast<size_t>(TypeTextSlot(id));
            value.AssignString(m_client ? m_client->GetTypeTexts().texts[i].view() : kTypeWords[i]);
            break;
        }
        case AlarmGridName::kHeaderFillColor:
        case AlarmGridName::kHeaderTextColor:
        case AlarmGridName::kCount:
            return false;
    }
    return true;
}

bool CNPAlarmGrid::GetDefaultProperty(std::u16string_view name, CNValue& value) {
    switch (kDefaultNames.Lookup(name).value_or(DefaultName::kCount)) {
        case DefaultName::kSelectArea:
            value.AssignString(u"ROWS");
            return true;
        case DefaultName::kFill:
        case DefaultName::kSelectMultiple:
        case DefaultName::kAlarmNewIsTop:
            value.AssignBool(1);
            return true;
        case DefaultName::kFillColor:
            value.AssignString(u"@DarkBackColor");
            return true;
        case DefaultName::kSelectFillColor:
        case DefaultName::kCursorFillColor:
            value.AssignString(u"@DarkSelectColor");
            return true;
        case DefaultName::kHeaderFillColor:
            value.AssignString(u"@GridHeaderColor");
            return true;
        case DefaultName::kHeaderTextColor:
            value.AssignString(u"@TextColor");
            return true;
        case DefaultName::kTypeTextNew:
            value.AssignString(u"new");
            return true;
        case DefaultName::kTypeTextAck:
            value.AssignString(u"ack");
            return true;
        case DefaultName::kTypeTextRecover:
            value.AssignString(u"recover");
            return true;
        case DefaultName::kTypeTextChange:
            value.AssignString(u"change");
            return true;
        case DefaultName::kCount:
            break;
    }
    return GetPropertyByName(kPropertyDefault, name, value);
}

// ---- Lifecycle

void CNPAlarmGrid::OnAttach(platform::Window* window) {
    if (IsDesignMode()) return;
    // The grid's hook is the only way to the combo list; undo the rest of what it does.
    const int32_t headerRows = GetHeaderRowCount();
    const int32_t headerCols = GetHeaderColCount();
    CNPGridControl::OnAttach(window);
    SetHeaderRowCount(headerRows);
    SetHeaderColCount(headerCols);
    m_dateTimeFormats = nullptr;
}

void CNPAlarmGrid::OnBeforeInitialize() {
    m_beforeNotificationHandled = HasEventHandler(u"OnBeforeAlarmNotification") ? 1 : 0;
    m_notificationHandled = HasEventHandler(u"OnAlarmNotification") ? 1 : 0;
    CNPGridControl::OnBeforeInitialize();
}

// ---- Commands

void CNPAlarmGrid::ApplyHeaderColors() {
    if (GetHeaderRowCount() <= 0) return;
    SetCellPropertyByTarget(kTargetRow, u"FillColor", CNValue(m_prop.HeaderFillColor.GetText().view()), 0, -1);
    SetCellPropertyByTarget(kTargetRow, u"TextColor", CNValue(m_prop.HeaderTextColor.GetText().view()), 0, -1);
}

void CNPAlarmGrid::PrepareSubscription() {
    if (m_client) {
        CNPViewConnectionPoint* view = GetView();
        util::DateTimeTableOps::DATETIMEFORMATTABLE* table = view ? view->GetDateTimeFormats() : nullptr;
        const util::DateTimeFormatOps::DATETIMEFORMAT* format =
            table ? table->GetDateTimeFormat(m_alarmProp.DateTimeFormat.view()) : nullptr;
        if (format)
            m_client->GetDateTimeFormat() = *format;
        else
            m_client->GetDateTimeFormat().Format = String();
    }
    m_newIsTop = m_alarmProp.AlarmNewIsTop;
}

String CNPAlarmGrid::AlarmIdAtDisplayRow(int32_t displayRow) const {
    if (displayRow < 0 || displayRow >= GetDisplayRowCount()) return String();
    return GetCellData(0, DisplayRowToRow(displayRow));
}

namespace {

// A one-dimensional array of the texts; the empty value for none.
void PutTexts(CNValue& out, const std::vector<String>& texts) {
    out.Clear();
    if (texts.empty() || !out.SetArraySize(static_cast<uint32_t>(texts.size()))) return;
    for (size_t i = 0; i < texts.size(); ++i) out.SetStringAt(texts[i].view(), static_cast<uint32_t>(i));
}

}  // namespace

bool CNPAlarmGrid::GetAlarmIds(std::u16string_view which, CNValue& out) {
    const bool all = platform::EqualsNoCase(which, u"all");
    const bool page = platform::EqualsNoCase(which, u"page");
    const bool selected = platform::EqualsNoCase(which, u"selected");
    if (!all && !page && !selected) return false;
    std::vector<String> ids;
    if (all) {
        for (int32_t row = 0; row < GetRowCount(); ++row) ids.push_back(GetCellData(0, row));
        PutTexts(out, ids);
        return true;
    }
    // Rows painted at the last drawing, partly shown ones included.
    const int32_t shown = std::min(m_paint.shownRows - GetHeaderRowCount(), GetDisplayRowCount() - m_paint.topRow);
    if (shown <= 0) return true;
    if (page) {
        for (int32_t i = 0; i < shown; ++i) ids.push_back(AlarmIdAtDisplayRow(m_paint.topRow + i));
    } else {
        CNValue rows;
        GetSelectedRows(rows);
        for (uint32_t i = 0; i < rows.GetElementCount(); ++i)
            ids.push_back(AlarmIdAtDisplayRow(static_cast<int32_t>(rows.GetNumber(i))));
    }
    PutTexts(out, ids);
    return true;
}

bool CNPAlarmGrid::AckSelected() {
    if (!m_client) return false;
    CRanges ranges;
    GetSelectedRanges(ranges);
    const CRange* first = ranges.First();
    const bool single =
        ranges.empty() || (ranges.size() == 1 && first && first->RowCount() == 1 && first->ColCount() == 1);
    if (single) {
        const int32_t cursorRow = GetCursorRow();
        if (cursorRow < 0 || cursorRow >= GetDisplayRowCount()) return false;
        return m_client->Ack(AlarmIdAtDisplayRow(cursorRow).view());
    }
    std::vector<String> ids;
    for (const CRange* range : ranges) {
        if (!range || range->HasUnset()) continue;
        const int32_t col = ranges.m_kind == CRanges::kKindRows ? 0 : range->MinCol();
        for (int32_t row = range->MinRow(); row <= range->MaxRow(); ++row) {
            if (row < 0 || row >= GetDisplayRowCount() || col < 0 || col >= GetDisplayColCount()) continue;
            ids.push_back(GetCellData(DisplayColToCol(col), DisplayRowToRow(row)));
        }
    }
    if (ids.empty()) return true;
    CNValue list;
    PutTexts(list, ids);
    return m_client->AckPage(&list);
}

bool CNPAlarmGrid::AckPage() {
    if (!m_client) return false;
    CNValue list;
    GetAlarmIds(u"page", list);
    return m_client->AckPage(&list);
}

// ---- Methods

void CNPAlarmGrid::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPGridControl::ListScriptMethods(methods);
    for (const AlarmMethodEntry& e : kAlarmMethodEntries) core::AddScriptMethods(methods, {e.info});
}

bool CNPAlarmGrid::TakesMethodFirst(std::u16string_view method) const {
    return AlarmMethods().Find(method) >= 0 || CNPGridControl::TakesMethodFirst(method);
}

bool CNPAlarmGrid::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const int32_t index = AlarmMethods().Find(method);
    if (index < 0) return CNPGridControl::CallMethod(method, arguments, result);
    const size_t count = arguments.size();
    auto arg = [&](size_t i) -> CNValue& { return *arguments[count - 1 - i]; };
    auto text = [&](size_t i) { return arg(i).GetTextOrEmpty(0); };
    auto refuse = [&](bool ok) {
        if (!ok) result.AssignBool(0);
        return true;
    };
    // Without a client every request is refused.
    CNAlarmClientBase* client = m_client;
    const bool hasClient = client != nullptr;

    switch (static_cast<AlarmMethod>(index)) {
        case AlarmMethod::SubscribeSummary: {
            if (count != 1) return false;
            PrepareSubscription();
            m_maxRows = 0;
            return refuse(hasClient && client->SubscribeSummary(text(0).view()));
        }
        case AlarmMethod::SubscribeHistorical: {
            if (count < 4) return false;
            uint32_t search = ToU32(arg(1));
            uint32_t show = count > 6 ? ToU32(arg(6)) : 0;
            ResolveCounts(search, show, count > 6);
            const uint32_t startInclusive = count > 4 ? (arg(4).GetBool(0) ? 1u : 0u) : 1u;
            const uint32_t endInclusive = count > 5 ? (arg(5).GetBool(0) ? 1u : 0u) : 1u;
            const uint32_t option = count > 7 ? (arg(7).GetBool(0) ? 1u : 0u) : 0u;
            PrepareSubscription();
            m_maxRows = 0;
            return refuse(hasClient &&
                          client->SubscribeHistorical(text(0).view(), ToTime(arg(2)), startInclusive, ToTime(arg(3)),
                                                      endInclusive, show, search, option, GetRecordMode()));
        }
        case AlarmMethod::SubscribeRealtime: {
            if (count < 2) return false;
            uint32_t search = ToU32(arg(1));
            uint32_t show = count > 2 ? ToU32(arg(2)) : 0;
            ResolveCounts(search, show, count > 2);
            PrepareSubscription();
            m_maxRows = show;
            return refuse(hasClient && client->SubscribeRealtime(text(0).view(), show, search, GetRecordMode()));
        }
        case AlarmMethod::CancelSubscribe: {
            const bool ok = hasClient && client->CancelSubscribe();
            if (!ok) result.AssignBool(0);
            ClearRows();
            Invalidate(0);
            return true;
        }
        case AlarmMethod::AckSelected:
            return refuse(AckSelected());
        case AlarmMethod::GetAlarmID: {
            if (count != 2) return false;
            return refuse(GetAlarmIds(text(0).view(), arg(1)));
        }
        case AlarmMethod::Ack: {
            if (count != 1) return false;
            if (!hasClient) return refuse(false);
            if (arg(0).GetElementCount() > 1) return refuse(client->AckPage(&arg(0)));
            return refuse(client->Ack(text(0).view()));
        }
        case AlarmMethod::AckPage:
            return refuse(AckPage());
        case AlarmMethod::AckAll:
            return refuse(hasClient && client->AckAll());
        case AlarmMethod::FireAlarm: {
            if (count < 2) return false;
            CNValue empty1, empty2;
            CNValue* value1 = count > 2 ? &arg(2) : &empty1;
            CNValue* value2 = count > 3 ? &arg(3) : &empty2;
            return refuse(hasClient && client->FireAlarm(text(0).view(), ToU32(arg(1)), value1, value2));
        }
        case AlarmMethod::RefreshServer:
            return refuse(hasClient && client->RefreshServer());
        case AlarmMethod::GetAlarmMasterInfo: {
            if (count < 4) return false;
            const uint32_t maximum = count > 4 ? static_cast<uint32_t>(ToI32(arg(4))) : 0u;
            const uint32_t start = count > 5 ? static_cast<uint32_t>(ToI32(arg(5))) : 0u;
            uint32_t over = 0;
            const bool ok = hasClient && client->GetAlarmMasterInfo(text(0).view(), text(1).view(), &arg(2), &arg(3),
                                                                    maximum, start, &over);
            if (ok && count > 6) arg(6).AssignBool(over != 0 ? 1 : 0);
            return refuse(ok);
        }
        case AlarmMethod::Connect:
            if (hasClient) client->Connect();
            return true;
        case AlarmMethod::DisConnect:
            if (hasClient) client->Disconnect();
            return true;
        case AlarmMethod::GetLastError:
            result.AssignString(hasClient ? client->GetLastError().view() : std::u16string_view());
            return true;
        case AlarmMethod::GetAlarmScriptResult: {
            if (count != 2) return false;
            CNValue* value = hasClient ? EvaluateBindTextOnce(client, text(0).view()) : nullptr;
            if (!value) return refuse(false);
            arg(1) = *value;
            value->Release();
            return true;
        }
    }
    return false;
}
