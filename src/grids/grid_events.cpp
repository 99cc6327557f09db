// CNPGridObject's script events with their arguments, the mouse in/out tracking decided before
// initialisation, and the heartbeat that drives the blinking of cells.
// Not here: when input fires the mouse events (the input files) or the event table.
#include "grids/grid_object.h"

#include "core/value.h"

namespace {

// Heartbeats between two blink phase changes: the phase flips on every sixth.
constexpr int32_t kBlinkBeats = 5;

CNValue Number(int32_t value) { return CNValue(static_cast<double>(value)); }

void FireGridMouse(CNPGridObject& grid, std::u16string_view event, int32_t button, std::u16string_view text,
                   int32_t col, int32_t row) {
    // The button travels as a 16-bit value.
    CNValue b = Number(static_cast<int16_t>(button));
    CNValue c = Number(col);
    CNValue r = Number(row);
    CNValue data(text);
    grid.CallEvent(event, {&b, &c, &r, &data});
}

}  // namespace

// ---- Lifecycle hooks

void CNPGridObject::OnBeforeInitialize() {
    CNPScrollableObject::OnBeforeInitialize();
    m_trackMouseInOut = HasEventHandler(u"OnGridMouseIn") || HasEventHandler(u"OnGridMouseOut") ? 1 : 0;
}

void CNPGridObject::OnHeartBeat() {
    if (m_blinking && ++m_heartBeatCount > kBlinkBeats) {
        m_heartBeatCount = 0;
        m_blinkPhase = m_blinkPhase ? 0 : 1;
        Invalidate(0);
    }
    // The scrollable base keeps its bars' repeat steps going.
    CNPScrollableObject::OnHeartBeat();
}

// ---- Events

void CNPGridObject::FireSelectChanged() {
    CNValue c1 = Number(GetSelectedFirstCol());
    CNValue r1 = Number(GetSelectedFirstRow());
    CNValue c2 = Number(GetSelectedLastCol());
    CNValue r2 = Number(GetSelectedLastRow());
    CallEvent(u"OnSelectChanged", {&c1, &r1, &c2, &r2});
}

void CNPGridObject::FireCursorChanged() {
    CNValue col = Number(m_selection.cursorCol);
    CNValue row = Number(m_selection.cursorRow);
    CallEvent(u"OnCursorChanged", {&col, &row});
}

void CNPGridObject::FireEditChanged(std::u16string_view text, int32_t col, int32_t row) {
    OnCellDataEdited(col, row, text);
    CNValue c = Number(col);
    CNValue r = Number(row);
    CNValue data(text);
    CallEvent(u"OnEditChanged", {&c, &r, &data});
}

void CNPGridObject::FireSwitchChanged(std::u16string_view text, int32_t col, int32_t row) {
    CNValue c = Number(col);
    CNValue r = Number(row);
    CNValue data;
    data.SetBool(!text.empty() && text.front() == u'T');
    CallEvent(u"OnSwitchChanged", {&c, &r, &data});
}

void CNPGridObject::FireGridMouseDown(int32_t button, std::u16string_view text, int32_t col, int32_t row) {
    FireGridMouse(*this, u"OnGridMouseDown", button, text, col, row);
}

void CNPGridObject::FireGridMouseUp(int32_t button, std::u16string_view text, int32_t col, int32_t row) {
    FireGridMouse(*this, u"OnGridMouseUp", button, text, col, row);
}

void CNPGridObject::FireGridMouseDblClick(int32_t button, std::u16string_view text, int32_t col, int32_t row) {
    FireGridMouse(*this, u"OnGridMouseDblClick", button, text, col, row);
}

void CNPGridObject::FireAfterFilter(std::u16string_view type) {
    CNValue t(type);
    CallEvent(u"OnAfterFilter", {&t});
}

void CNPGridObject::FireGridMouseIn(int32_t col, int32_t row) {
    CNValue c = Number(col);
    CNValue r = Number(row);
    CallEvent(u"OnGridMouseIn", {&c, &r});
}

void CNPGridObject::FireGridMouseOut(int32_t col, int32_t row) {
    CNValue c = Number(col);
    CNValue r = Number(row);
    CallEvent(u"OnGridMouseOut", {&c, &r});
}

void CNPGridObject::OnColWidthChanged(int32_t /*col*/, int32_t /*width*/) {}
void CNPGridObject::OnRowHeightChanged(int32_t /*row*/, int32_t /*height*/) {}
void CNPGridObject::OnCellDataEdited(int32_t /*col*/, int32_t /*row*/, std::u16string_view /*text*/) {}
