// CNPGridObject::CNPListBoxForCombo: the one drop-down list a grid keeps for all its combo
// cells, shown under the cell whose list is open, with the cell it belongs to and its open state.
// A release over it goes on to the grid's own mouse handling.
// Not here: opening, sizing and committing (the grid's ShowComboList) or the list rows' behaviour.
#pragma once

#include <cstdint>

#include "controls/list_box.h"
#include "grids/grid_object.h"

class CNPGridObject::CNPListBoxForCombo : public CNPListBox {
public:
    // The state code while the list is open for a cell.
    static constexpr int32_t kStateOpen = 4;

    // Closed, no cell (-1, -1), no rows, rows following the pointer, never taking the focus.
    explicit CNPListBoxForCombo(CNPGridObject* owner);
    void Destroy() override { delete this; }
    // The scrollable base's release handling, then the same release to the owner grid's
    // OnLButtonUp; only the first without an owner.
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override;

    // The owner is not owned; null once the grid has let go of the list.
    CNPGridObject* GetOwner() const { return m_owner; }
    void SetOwner(CNPGridObject* owner) { m_owner = owner; }
    bool IsOpen() const { return m_open != 0; }
    void SetOpen(bool on) { m_open = on ? 1 : 0; }
    // kStateOpen while open for a cell, else 0.
    int32_t GetState() const { return m_state; }
    void SetState(int32_t state) { m_state = state; }
    // The data cell the list is open for; -1 each while closed.
    int32_t GetCol() const { return m_col; }
    int32_t GetRow() const { return m_row; }
    void SetCell(int32_t col, int32_t row) {
        m_col = col;
        m_row = row;
    }
    // Whether the list is open (state kStateOpen) for the data cell (col, row).
    bool IsOpenFor(int32_t col, int32_t row) const { return m_state == kStateOpen && m_col == col && m_row == row; }
    // The vertical bar's thickness in view pixels; -1 goes back to the computed one.
    void SetScrollBarWidth(int32_t width) { m_fixedVThickness = width; }
    int32_t GetScrollBarWidth() const { return m_fixedVThickness; }

protected:
    ~CNPListBoxForCombo() override = default;

private:
    CNPGridObject* m_owner;  // not owned
    int32_t m_open = 0;
    int32_t m_state = 0;
    int32_t m_col = -1;
    int32_t m_row = -1;
};
