// CNPAlarmGrid: the grid control that lists alarm records; its property block, the column layout
// whose cells are expressions over the alarm placeholders, the row life cycle of each client
// type, the acknowledge commands and the alarm script methods and events. It talks to a server
// only through the alarm client it is given. Not here: a registered class (external_alarm_grid.h).
#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "grids/grid_control.h"
#include "objects/bind_script_parser.h"
#include "objects/theme_color.h"
#include "platform/string.h"

class CNAlarmClientBase;

class CNPAlarmGrid : public CNPGridControl {
public:
    // AlarmClientType values.
    static constexpr int32_t kSummary = 0;
    static constexpr int32_t kSummary2 = 1;
    static constexpr int32_t kHistorical1 = 2;
    static constexpr int32_t kHistorical2 = 3;
    static constexpr int32_t kHistorical3 = 4;
    static constexpr const char16_t* kClientTypeChoices = u"SUMMARY,SUMMARY2,HISTORICAL1,HISTORICAL2,HISTORICAL3";

    // Per-row marks in the row record's flags word (history kinds only).
    static constexpr uint32_t kMarkRecovered = 0x1;
    static constexpr uint32_t kMarkAcked = 0x2;

    static constexpr int32_t kAlarmEventCount = 32;

    // The alarm properties; defaults by InitDefaultProperties.
    struct PROPERTY {
        PROPERTY();
        int32_t AlarmClientType = kSummary;
        platform::String AlarmLayout;
        platform::String AlarmTextColor;
        platform::String AlarmFillColor;
        platform::String AlarmBlink;
        int32_t AlarmHeader = 1;
        CNThemeColor RecordFillColor;
        CNThemeColor AlarmBlinkColor;
        int32_t AlarmBlinkRow = -1;
        int32_t AlarmNewIsTop = 1;
        platform::String DateTimeFormat;
    };

    // One layout column: its value expression (owned, stopped and deleted with the column; null
    // for a line that gave no parser) and whether the cell is re-evaluated on every row update.
    struct COLUMN {
        COLUMN() = default;
        COLUMN(COLUMN&& other) noexcept : parser(other.parser), refresh(other.refresh) { other.parser = nullptr; }
        COLUMN& operator=(COLUMN&& other) noexcept;
        COLUMN(const COLUMN&) = delete;
        COLUMN& operator=(const COLUMN&) = delete;
        ~COLUMN();
        CNBindScriptParser* parser = nullptr;
        int32_t refresh = 0;
    };

    // Rows selected, filled, multi-selection, the dark colours, no editing keys, one header row
    // and no header column; no client yet.
    CNPAlarmGrid();

    static void InitDefaultProperties(PROPERTY& prop);
    // The class's default block, answering default-mode reads.
    static const PROPERTY& DefaultAlarmProperty();

    // ---- Object overrides.
    // The class's defaults of the grid settings it changes, else the property in default mode;
    // false (value untouched) for an unknown name.
    bool GetDefaultProperty(std::u16string_view name, CNValue& value) override;
    // The alarm methods, then the grid's; false when no level handles the name or the count.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The alarm grid's method names, then the grid's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;
    int32_t GetEventCount() override;
    const EVENTINFO* GetEventTable() override;
    // The header colours first, then the grid's properties, then the alarm ones; false for a
    // name nobody knows.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The same order; false (value untouched) for an unknown name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // Run time: joins the combo list to the view, keeping the header lines and no date formats.
    void OnAttach(platform::Window* window) override;
    // Notes which alarm notification events the script handles, then the grid's hook.
    void OnBeforeInitialize() override;

    // ---- Client.
    // The client every request and placeholder goes through (not owned); null when none.
    CNAlarmClientBase* GetAlarmClient() const { return m_client; }
    void SetAlarmClient(CNAlarmClientBase* client) { m_client = client; }
    PROPERTY& GetAlarmProperty() { return m_alarmProp; }
    const PROPERTY& GetAlarmProperty() const { return m_alarmProp; }
    const std::vector<COLUMN>& GetAlarmColumns() const { return m_columns; }
    uint32_t GetMaximumRows() const { return m_maxRows; }
    bool IsNewOnTopLatched() const { return m_newIsTop != 0; }
    // Alarm id -> store row, for the summary kinds.
    const std::map<platform::String, std::vector<CCell*>*>& GetRowIndex() const { return m_rowIndex; }

    // ---- Commands behind the methods.
    // The header row's fill and text colours from HeaderFillColor and HeaderTextColor.
    void ApplyHeaderColors();
    // Latches new-on-top and hands the DateTimeFormat's record (or none) to the client.
    void PrepareSubscription();
    // "all", "page" or "selected" (any case) into out; false, out untouched, for another word.
    bool GetAlarmIds(std::u16string_view which, CNValue& out);
    // Acknowledges the cursor row or the selected rows; false when the client refuses or no
    // cursor row exists for a single-cell selection.
    bool AckSelected();
    // Acknowledges the rows shown at the last drawing; the client's answer.
    bool AckPage();
    // Record mode of the subscriptions: 0 for HISTORICAL1, else 1.
    uint32_t GetRecordMode() const { return m_alarmProp.AlarmClientType == kHistorical1 ? 0u : 1u; }

    // ---- Layout and rows.
    // Rebuilds the columns from AlarmLayout, dropping every row.
    void ApplyAlarmLayout();
    // Drops rows, columns with their parsers and the row index.
    void ClearAlarmLayout();
    // One notified record (values borrowed, any may be null).
    void AddAlarmRecord(CNValue* type, CNValue* date, CNValue* alarmId, CNValue* recovered, CNValue* acked,
                        CNValue* comments, CNValue* brandNew);
    // The notification bracket: rows cleared and "OnAlarmNotificationStart"; "OnAlarmNotificationDone"
    // with its six values; rows cleared, "OnAlarmServerShutdown" and a repaint.
    void OnNotificationStart();
    void FireNotificationDone(CNValue* complete, CNValue* showCount, CNValue* searchCount, CNValue* actualShowCount,
                              CNValue* actualSearchCount, CNValue* lastDate);
    void OnServerShutdown();
    // The data row showing the id (summary kinds); false when none. With remove, the row goes.
    bool FindAlarmRow(std::u16string_view alarmId, int32_t& row, bool remove);

protected:
    // Layout and parsers go first, then the grid.
    ~CNPAlarmGrid() override;

    PROPERTY m_alarmProp;
    int32_t m_newIsTop = 1;
    std::vector<COLUMN> m_columns;
    CNAlarmClientBase* m_client = nullptr;
    uint32_t m_maxRows = 0;
    std::map<platform::String, std::vector<CCell*>*> m_rowIndex;
    int32_t m_beforeNotificationHandled = 0;
    int32_t m_notificationHandled = 0;

private:
    void AddSummaryRecord(uint32_t code, bool recovered, bool acked, std::u16string_view id);
    void AddSummary2Record(uint32_t code, bool recovered, bool acked, std::u16string_view id);
    void AddHistorical1Record();
    void AddHistorical23Record(uint32_t walkValue, uint32_t code, std::u16string_view id);
    // A new row at the top (latched new-on-top) or bottom, trimmed to the maximum, filled;
    // the new data row.
    int32_t FillAlarmRow(std::u16string_view id, bool registerRow);
    void UpdateAlarmRow(int32_t row, bool restyle);
    void RowStyle(int32_t row);
    // The first data row from start (stepping by step) whose column 0 is exactly the text; -1 none.
    int32_t FindColumn0(std::u16string_view text, int32_t start, int32_t step) const;
    // The column-0 text of the data row shown at display row d; empty past the rows.
    platform::String AlarmIdAtDisplayRow(int32_t displayRow) const;
    void ClearRows();
};
