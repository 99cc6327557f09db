// The engine of CNPAlarmGrid: the "AlarmLayout" text turned into columns of expressions, each
// notified record turned into added, updated or deleted rows by client type, the row colours
// and blinking, and the notification bracket. Not here: properties and methods (alarm_grid.cpp).
#include <algorithm>

#include "alarms/client/alarm_client.h"
#include "alarms/client/alarm_condition_parser.h"
#include "alarms/grid/alarm_grid.h"
#include "grids/cell_store.h"
#include "grids/celltypes/cell_type.h"
#include "platform/number_text.h"
#include "tags/bind_once.h"
#include "util/global.h"

namespace {

using platform::String;

// The value for an event argument: the given one, or the stand-in for a missing one.
CNValue* Or(CNValue* value, CNValue& standIn) { return value ? value : &standIn; }

}  // namespace

// ---- Layout

void CNPAlarmGrid::ClearRows() {
    SetRowCount(0);
    m_rowIndex.clear();
}

void CNPAlarmGrid::ClearAlarmLayout() {
    SetRowCount(0);
    SetColCount(0);
    m_columns.clear();  // each column stops and deletes its parser
    m_rowIndex.clear();
}

void CNPAlarmGrid::ApplyAlarmLayout() {
    ClearAlarmLayout();
    bool valueLine = true;
    int32_t col = 0;
    for (String line : m_alarmProp.AlarmLayout.Split(u'\n')) {
        line.Trim();
        if (line.IsEmpty()) continue;
        if (valueLine) {
            COLUMN column;
            column.parser = alarms::CreateAlarmExpressionParser(m_client, line.view());
            if (column.parser) column.parser->Start(0);
            m_columns.push_back(std::move(column));
            valueLine = false;
            continue;
        }
        std::vector<String> fields = line.Split(u',');
        if (fields.size() < 3) continue;  // not a header: the next line is read as one
        for (String& field : fields) field.Trim();
        SetColCount(col + 1);
        SetCellData(col, -1, fields[0].view());
        SetColWidth(col, platform::Atol(fields[1].view()));
        SetCellTypeByTarget(kTargetCell, u"label", col, -1);
        SetCellPropertyByTarget(kTargetCell, u"TextAlignX", CNValue(fields[2].view()), col, -1);
        m_columns.back().refresh = fields.size() == 4 && CQGlobal::StringToBool(fields[3].view()) ? 1 : 0;
        ++col;
        valueLine = true;
    }
    ApplyHeaderColors();
}

// ---- Records

void CNPAlarmGrid::AddAlarmRecord(CNValue* type, CNValue* date, CNValue* alarmId, CNValue* recovered, CNValue* acked,
                                  CNValue* comments, CNValue* brandNew) {
    CNValue none[7];
    CNValue* args[7] = {Or(type, none[0]),  Or(date, none[1]),     Or(alarmId, none[2]), Or(recovered, none[3]),
                        Or(acked, none[4]), Or(comments, none[5]), Or(brandNew, none[6])};
    if (m_beforeNotificationHandled) {
        CNValue keep(true);
        CallEvent(u"OnBeforeAlarmNotification", {&keep, args[0], args[1], args[2], args[3], args[4], args[5], args[6]});
        if (!keep.GetBool(0)) return;
    }
    if (m_client) {
        m_client->SetCurrentRecord(type, date, alarmId, recovered, acked, comments, brandNew);
        m_client->SetWalkFlag(0);
        m_client->SetRowRecoveredMark(-1);
    }
    const uint32_t code = alarms::GetAlarmTypeCode(args[0]->GetTextOrEmpty(0).view());
    const bool isRecovered = args[3]->GetBool(0) != 0;
    const bool isAcked = args[4]->GetBool(0) != 0;
    const String id = args[2]->GetTextOrEmpty(0);
    switch (m_alarmProp.AlarmClientType) {
        case kSummary:
            AddSummaryRecord(code, isRecovered, isAcked, id.view());
            break;
        case kSummary2:
            AddSummary2Record(code, isRecovered, isAcked, id.view());
            break;
        case kHistorical1:
            AddHistorical1Record();
            break;
        case kHistorical2:
            AddHistorical23Record(0, code, id.view());
            break;
        case kHistorical3:
            AddHistorical23Record(1, code, id.view());
            break;
        default:
            break;
    }
    Invalidate(0);
    if (m_notificationHandled)
        CallEvent(u"OnAlarmNotification", {args[0], args[1], args[2], args[3], args[4], args[5], args[6]});
}

void CNPAlarmGrid::AddSummaryRecord(uint32_t code, bool recovered, bool acked, std::u16string_view id) {
    int32_t row = -1;
    if (code == 0) {
        if (recovered && acked) return;
        FindAlarmRow(id, row, true);
        FillAlarmRow(id, true);
        return;
    }
    if (recovered && acked)
        FindAlarmRow(id, row, true);
    else if (FindAlarmRow(id, row, false))
        UpdateAlarmRow(row, true);
}

void CNPAlarmGrid::AddSummary2Record(uint32_t code, bool recovered, bool acked, std::u16string_view id) {
    int32_t row = -1;
    if (code == 0) {
        FindAlarmRow(id, row, true);
        if (recovered && acked) return;
        FillAlarmRow(id, true);
        if (FindAlarmRow(id, row, false)) UpdateAlarmRow(row, true);
        return;
    }
    if (code == 2) {
        FindAlarmRow(id, row, true);
        return;
    }
    AddSummaryRecord(code, recovered, acked, id);
}

void CNPAlarmGrid::AddHistorical1Record() {
    const String id =
        m_client && m_client->GetRecordAlarmId() ? m_client->GetRecordAlarmId()->GetTextOrEmpty(0) : String();
    FillAlarmRow(id.view(), false);
}

void CNPAlarmGrid::AddHistorical23Record(uint32_t walkValue, uint32_t code, std::u16string_view id) {
    if (code == 0) {
        FillAlarmRow(id, false);
        return;
    }
    // The latest row of an id: the first one met from the newest end.
    const int32_t step = m_newIsTop ? 1 : -1;
    const int32_t start = m_newIsTop ? 0 : GetRowCount() - 1;
    int32_t row = FindColumn0(id, start, step);
    if (code == 3 || code == 1) {
        if (row < 0) return;
        UpdateAlarmRow(row, true);
        if (code == 1) {
            if (CCellRowInfo* info = GetRowInfo(row)) info->m_flags |= kMarkRecovered;
        }
        return;
    }
    // An acknowledgement walks towards the older rows of the id until one already closed.
    while (row >= 0) {
        CCellRowInfo* info = GetRowInfo(row);
        const uint32_t marks = info ? info->m_flags & (kMarkRecovered | kMarkAcked) : 0;
        if (marks == (kMarkRecovered | kMarkAcked)) break;
        if (m_client) m_client->SetRowRecoveredMark((marks & kMarkRecovered) ? 1 : 0);
        UpdateAlarmRow(row, true);
        if (info) info->m_flags |= kMarkAcked;
        if (m_client) m_client->SetWalkFlag(walkValue);
        row = FindColumn0(id, row + step, step);
    }
    if (m_client) m_client->SetWalkFlag(0);
}

int32_t CNPAlarmGrid::FindColumn0(std::u16string_view text, int32_t start, int32_t step) const {
    const int32_t rows = GetRowCount();
    for (int32_t row = start; row >= 0 && row < rows; row += step) {
        if (GetCellData(0, row).view() == text) return row;
    }
    return -1;
}

int32_t CNPAlarmGrid::FillAlarmRow(std::u16string_view id, bool registerRow) {
    int32_t row = 0;
    if (m_newIsTop) {
        InsertRows(0, 1);
    } else {
        SetRowCount(GetRowCount() + 1);
        row = GetRowCount() - 1;
    }
    if (m_maxRows != 0 && static_cast<uint32_t>(GetRowCount()) > m_maxRows) {
        // The trimmed row's index entry stays: FindAlarmRow notices it has gone.
        if (m_newIsTop) {
            DeleteRows(GetRowCount() - 1, 1);
        } else {
            DeleteRows(0, 1);
            --row;
        }
    }
    if (registerRow) m_rowIndex[String(id)] = GetStoreRow(row);
    SetCellTypeByTarget(kTargetRow, u"label", 0, row);
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const int32_t col = static_cast<int32_t>(i);
        if (GetHeaderRowCount() > 0) {
            CNValue align;
            CCellType* headerType = GetEffectiveCellType(col, -1);
            if (headerType && headerType->GetProperty(this, GetCell(col, -1), u"TextAlignX", align))
                SetCellPropertyByTarget(kTargetCell, u"TextAlignX", align, col, row);
        }
        if (CNBindScriptParser* parser = m_columns[i].parser) {
            if (CNValue* value = parser->Evaluate(0)) {
                SetCellData(col, row, value->GetTextOrEmpty(0).view());
                value->Release();
            }
        }
    }
    SetCellPropertyByTarget(kTargetRow, u"BlinkFillColor", CNValue(m_alarmProp.AlarmBlinkColor.GetText().view()), 0,
                            row);
    RowStyle(row);
    return row;
}

void CNPAlarmGrid::UpdateAlarmRow(int32_t row, bool restyle) {
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const int32_t col = static_cast<int32_t>(i);
        CNBindScriptParser* parser = m_columns[i].parser;
        if (!parser || (!m_columns[i].refresh && !GetCellData(col, row).IsEmpty())) continue;
        if (CNValue* value = parser->Evaluate(0)) {
            SetCellData(col, row, value->GetTextOrEmpty(0).view());
            value->Release();
        }
    }
    if (restyle) RowStyle(row);
}

void CNPAlarmGrid::RowStyle(int32_t row) {
    // The colour and blink texts are compiled anew for each row they style.
    auto evaluate = [this](const String& text) {
        return m_client ? EvaluateBindTextOnce(m_client, text.view()) : nullptr;
    };
    if (CNValue* fill = evaluate(m_alarmProp.AlarmFillColor)) {
        SetCellPropertyByTarget(kTargetRow, u"FillColor", *fill, 0, row);
        fill->Release();
    } else {
        SetCellPropertyByTarget(kTargetRow, u"FillColor", CNValue(m_alarmProp.RecordFillColor.GetText().view()), 0,
                                row);
    }
    if (CNValue* textColor = evaluate(m_alarmProp.AlarmTextColor)) {
        SetCellPropertyByTarget(kTargetRow, u"TextColor", *textColor, 0, row);
        textColor->Release();
    }
    if (CNValue* blink = evaluate(m_alarmProp.AlarmBlink)) {
        if (m_alarmProp.AlarmBlinkRow != -1)
            SetCellPropertyByTarget(kTargetCell, u"BlinkFill", *blink, m_alarmProp.AlarmBlinkRow, row);
        else
            SetCellPropertyByTarget(kTargetRow, u"BlinkFill", *blink, 0, row);
        blink->Release();
    }
}

bool CNPAlarmGrid::FindAlarmRow(std::u16string_view alarmId, int32_t& row, bool remove) {
    auto it = m_rowIndex.find(String(alarmId));
    if (it == m_rowIndex.end()) return false;
    int32_t index = -1;
    // A store row freed by a trim may be reused by a later row of another id: only a row that
    // still shows this id counts as found through the index.
    const bool live = FindRowIndex(it->second, index) && GetCellData(0, index).view() == alarmId;
    if (!live) {
        m_rowIndex.erase(it);
        it = m_rowIndex.end();
        index = FindColumn0(alarmId, 0, 1);
        if (index < 0) return false;
    }
    row = index;
    if (remove) {
        if (it != m_rowIndex.end()) m_rowIndex.erase(it);
        DeleteRows(index, 1);
    }
    return true;
}

// ---- Notification bracket

void CNPAlarmGrid::OnNotificationStart() {
    ClearRows();
    CallEvent(u"OnAlarmNotificationStart", {});
}

void CNPAlarmGrid::FireNotificationDone(CNValue* complete, CNValue* showCount, CNValue* searchCount,
                                        CNValue* actualShowCount, CNValue* actualSearchCount, CNValue* lastDate) {
    CNValue none[6];
    CallEvent(u"OnAlarmNotificationDone",
              {Or(complete, none[0]), Or(showCount, none[1]), Or(searchCount, none[2]), Or(actualShowCount, none[3]),
               Or(actualSearchCount, none[4]), Or(lastDate, none[5])});
}

void CNPAlarmGrid::OnServerShutdown() {
    ClearRows();
    CallEvent(u"OnAlarmServerShutdown", {});
    Invalidate(0);
}
