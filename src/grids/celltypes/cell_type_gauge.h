// The graphic kinds of cell type: the meter bar, the lamp and the switch (a lamp the user
// toggles), each showing the cell's text as a value.
// Not here: the grid's switch-changed event itself.
#pragma once

#include "grids/celltypes/cell_type.h"

class CNPGridObject::CCellTypeMeter : public CNPGridObject::CCellType {
public:
    CCellTypeMeter();
    CCellTypeMeter(const CCellTypeMeter&) = default;

    std::unique_ptr<CCellType> Clone(CNPGridObject* grid) const override;
    int32_t GetKind() const override { return KIND_METER; }
    // Fills the cell, draws the bar with its frame and, with ShowText, the text.
    void Draw(const DrawArgs& args) override;
    int32_t SetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, const CNValue& value) override;
    int32_t GetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, CNValue& value) const override;
    double GetItemSizeX() const override { return m_itemSizeX; }
    double GetItemSizeY() const override { return m_itemSizeY; }
    void SetItemSizeX(double size) override { m_itemSizeX = size; }
    void SetItemSizeY(double size) override { m_itemSizeY = size; }

    // The bar for a cell rectangle: the item rectangle while both margins are 0.15, else the
    // margins as fractions of the cell.
    platform::Rect GetBarRect(const platform::Rect& rect, double scaleX, double scaleY) const;
    // The filled span [from, to) of the bar for a value text; from == to when nothing is filled.
    void GetFilledSpan(const platform::Rect& bar, std::u16string_view text, int32_t& from, int32_t& to,
                       int32_t& centerX) const;

    bool m_center = false;
    bool m_centerLine = false;
    double m_centerValue = 0.0;
    CNThemeColor m_centerLineColor;
    bool m_showText = false;
    CNThemeColor m_textColor;
    CNThemeColor m_borderColor;
    CNThemeColor m_meterForeColor;
    CNThemeColor m_meterBackColor;
    double m_max = 100.0;
    double m_min = 0.0;
    double m_xMargin = 0.15;
    double m_yMargin = 0.15;
    int32_t m_dataType = 0;
    double m_itemSizeX = 0.7;
    double m_itemSizeY = 0.7;
};

class CNPGridObject::CCellTypeLamp : public CNPGridObject::CCellType {
public:
    enum Shape : int32_t { SQUARE = 0, RECTANGLE = 1, CIRCLE = 2, FILL = 3 };
    enum MarkStyle : int32_t { MARK_NONE = 0, MARK_TICK = 1, MARK_CROSS = 2, MARK_DOT = 3 };

    CCellTypeLamp();
    CCellTypeLamp(const CCellTypeLamp&) = default;

    std::unique_ptr<CCellType> Clone(CNPGridObject* grid) const override;
    int32_t GetKind() const override { return KIND_LAMP; }
    // Fills the cell and draws the shape on or off by the cell's truth, with the mark when on.
    void Draw(const DrawArgs& args) override;
    int32_t SetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, const CNValue& value) override;
    int32_t GetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, CNValue& value) const override;
    double GetItemSizeX() const override { return m_itemSizeX; }
    double GetItemSizeY() const override { return m_itemSizeY; }
    void SetItemSizeX(double size) override { m_itemSizeX = size; }
    void SetItemSizeY(double size) override { m_itemSizeY = size; }

    // The shape's rectangle in a cell rectangle; withItemRect starts from the item rectangle
    // (margin not applied) when there is a padding or an item size.
    platform::Rect GetShapeRect(const platform::Rect& rect, double scaleX, double scaleY, bool withItemRect) const;

    int32_t m_shape = SQUARE;
    double m_margin = 0.3;
    CNThemeColor m_onColor;
    CNThemeColor m_offColor;
    CNThemeColor m_borderColor;
    CNThemeColor m_markColor;
    int32_t m_markStyle = MARK_NONE;
    double m_itemSizeX = 0.0;
    double m_itemSizeY = 0.0;
};

class CNPGridObject::CCellTypeSwitch : public CNPGridObject::CCellTypeLamp {
public:
    // OnColor "@FillColor", MarkStyle TICK.
    CCellTypeSwitch();
    CCellTypeSwitch(const CCellTypeSwitch&) = default;

    std::unique_ptr<CCellType> Clone(CNPGridObject* grid) const override;
    int32_t GetKind() const override { return KIND_SWITCH; }
    // A press inside the shape (by Shape and Margin alone) toggles the cell; handled.
    void OnLButtonDown(EventArgs& args) override;
    // The space key toggles the cell; handled.
    void OnKeyDown(EventArgs& args) override;
};

namespace grids {

// Toggles a switch cell: "F" when the cell exists and its text reads true, else "T"; stores it
// (creating the cell) and fires the switch-changed event. Nothing without a grid.
void ToggleSwitchCell(CNPGridObject* grid, int32_t col, int32_t row);

}  // namespace grids
