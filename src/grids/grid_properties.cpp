// CNPGridObject's object tables: the class property table (the common rows around the grid's
// own), the event table, and the grid properties by name, set from script values and read back
// as current values or defaults. Not here: the record's defaults (grid_object.cpp) or the
// properties of cells and records (cell_store.cpp).
#include "grids/grid_object.h"

#include <array>
#include <optional>

#include "base/ref_count.h"
#include "grids/cell_store.h"
#include "grids/grid_ranges.h"
#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "util/global.h"

namespace {

using namespace objects::PropType;
using objects::PropAttr::kAllowEmpty;

constexpr const char16_t* kSelectAreaChoices = u"NONE,CELL,CELLS,COL,COLS,ROW,ROWS";
constexpr const char16_t* kSelectTypeChoices = u"NONE,FILL,BORDER,BOTH";
constexpr const char16_t* kSelectHeaderTypeChoices =
    u"NONE,FILLCELL,FILLROW,FILLCOL,FILLCELLS,FILLROWS,FILLCOLS,FILLOUTERCELL,FILLOUTERROW,FILLOUTERCOL,"
    u"FILLOUTERCELLS,FILLOUTERROWS,FILLOUTERCOLS";
constexpr const char16_t* kScrollToLastChoices = u"NONE,ALL,HORIZONTAL,VERTICAL";
constexpr const char16_t* kScrollButtonSizeChoices =
    u"PAGESIZE,STANDARDSIZE,0.1,0.2,0.3,0.4,0.5,0.6,0.7,0.8,0.9,10,20,30";
constexpr const char16_t* kScrollBorderStyleChoices = u"3D,FLAT";
constexpr const char16_t* kResizeAreaChoices = u"ALL,HEADER";
constexpr const char16_t* kEditCursorChoices = u"MOUSE,LEFT,RIGHT,SELECTALL";
constexpr const char16_t* kBorderStyleChoices = u"FLAT,3D_FRAME,3D_RAISE1,3D_SUNK1,3D_RAISE2,3D_SUNK2";
constexpr const char16_t* kFillStyleChoices =
    u"SOLID,HORIZONTAL,VERTICAL,FORWARD DIAGONAL,BACKWARD DIAGONAL,CROSS,DIAGONAL CROSS";

constexpr std::array<CNObject::PROPERTYINFO, 57> kGridRows{{
    {u"Text", u"TextFont", kFont, nullptr, 1, 1, 0},
    {u"Text", u"TextPaddingLeft", kInteger, nullptr, 1, 1, 0},
    {u"Text", u"TextPaddingRight", kInteger, nullptr, 1, 1, 0},
    {u"Cell", u"DefaultHeight", kNumber, nullptr, 1, 1, 0},
    {u"Cell", u"DefaultWidth", kNumber, nullptr, 1, 1, 0},
    {u"Header", u"HeaderRows", kInteger, nullptr, 1, 1, 0},
    {u"Header", u"HeaderCols", kInteger, nullptr, 1, 1, 0},
    {u"Header", u"HeaderFillColor", kColor, nullptr, 1, 1, 0},
    {u"Header", u"HeaderRowFillColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Header", u"HeaderColFillColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Header", u"HeaderTextColor", kColor, nullptr, 1, 1, 0},
    {u"Header", u"HeaderRowTextColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Header", u"HeaderColTextColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Cell", u"Rows", kInteger, nullptr, 1, 1, 0},
    {u"Cell", u"Cols", kInteger, nullptr, 1, 1, 0},
    {u"Select", u"SelectArea", kEnum, kSelectAreaChoices, 1, 1, 0},
    {u"Select", u"SelectType", kEnum, kSelectTypeChoices, 1, 1, 0},
    {u"Select", u"SelectBorderWidth", kInteger, nullptr, 1, 1, 0},
    {u"Select", u"SelectBorderColor", kColor, nullptr, 1, 1, 0},
    {u"Select", u"SelectFillColor", kColor, nullptr, 1, 1, 0},
    {u"Select", u"CursorFillColor", kColor, nullptr, 1, 1, 0},
    {u"Select", u"SelectHold", kBool, nullptr, 1, 1, 0},
    {u"Select", u"SelectMultiple", kBool, nullptr, 1, 1, 0},
    {u"Select", u"SelectHeaderType", kEnum, kSelectHeaderTypeChoices, 1, 1, 0},
    {u"Select", u"SelectHeaderFillColor", kColor, nullptr, 1, 1, 0},
    {u"Scroll", u"DragAutoScroll", kBool, nullptr, 1, 1, 0},
    {u"Scroll", u"HorizontalScroll", kBool, nullptr, 1, 1, 0},
    {u"Scroll", u"VerticalScroll", kBool, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollToLast", kEnum, kScrollToLastChoices, 1, 1, 0},
    {u"Scroll", u"ScrollArrowColor", kColor, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollBarColor", kColor, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollButtonColor", kColor, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollButtonSize", kEnum, kScrollButtonSizeChoices, 1, 1, 0},
    {u"Scroll", u"ScrollBorderStyle", kBorderStyle, kScrollBorderStyleChoices, 1, 1, 0},
    {u"Scroll", u"ScrollMaxWidth", kInteger, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollMinWidth", kInteger, nullptr, 1, 1, 0},
    {u"Grid", u"Grid", kBool, nullptr, 1, 1, 0},
    {u"Grid", u"GridBorderX", kBool, nullptr, 1, 1, 0},
    {u"Grid", u"GridBorderY", kBool, nullptr, 1, 1, 0},
    {u"Grid", u"GridCellX", kBool, nullptr, 1, 1, 0},
    {u"Grid", u"GridCellY", kBool, nullptr, 1, 1, 0},
    {u"Grid", u"GridHeaderX", kBool, nullptr, 1, 1, 0},
    {u"Grid", u"GridHeaderY", kBool, nullptr, 1, 1, 0},
    {u"Resize", u"ResizeCol", kBool, nullptr, 1, 1, 0},
    {u"Resize", u"ResizeRow", kBool, nullptr, 1, 1, 0},
    {u"Resize", u"ResizeArea", kEnum, kResizeAreaChoices, 1, 1, 0},
    {u"Edit", u"EditCursorPosOnEnter", kEnum, kEditCursorChoices, 1, 1, 0},
    {u"Edit", u"EditCursorPosOnDblClk", kEnum, kEditCursorChoices, 1, 1, 0},
    {u"Border", u"Border", kBool, nullptr, 1, 1, 0},
    {u"Border", u"BorderColor", kColor, nullptr, 1, 1, 0},
    {u"Border", u"BorderStyle", kBorderStyle, kBorderStyleChoices, 1, 1, 0},
    {u"Fill", u"Fill", kBool, nullptr, 1, 1, 0},
    {u"Fill", u"FillColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Fill", u"FillStyle", kEnum, kFillStyleChoices, 1, 1, 0},
    {u"Key", u"EnableDelKey", kBool, nullptr, 1, 1, 0},
    {u"Key", u"EnableCutKey", kBool, nullptr, 1, 1, 0},
    {u"Key", u"EnablePasteKey", kBool, nullptr, 1, 1, 0},
}};
static_assert(objects::kCommonPropertyRows.size() + kGridRows.size() == CNPGridObject::kPropertyCount,
              "the common rows and the grid's own make the class table");

constexpr auto kGridTable = objects::MakeClassPropertyTable(kGridRows);

constexpr std::array<CNObject::EVENTINFO, 10> kGridEvents{{
    {u"Control", u"OnSelectChanged", u"col1,row1,col2,row2"},
    {u"Control", u"OnCursorChanged", u"col,row"},
    {u"Control", u"OnEditChanged", u"col,row,data"},
    {u"Control", u"OnSwitchChanged", u"col,row,data"},
    {u"Control", u"OnAfterFilter", u"type"},
    {u"Control", u"OnGridMouseDown", u"button,col,row,data"},
    {u"Control", u"OnGridMouseUp", u"button,col,row,data"},
    {u"Control", u"OnGridMouseDblClick", u"button,col,row,data"},
    {u"Control", u"OnGridMouseIn", u"col,row"},
    {u"Control", u"OnGridMouseOut", u"col,row"},
}};
constexpr size_t kCommonEventCount = 20;
static_assert(kGridEvents.size() + kCommonEventCount == CNPGridObject::kEventCount,
              "the common events and the grid's ten");

using Prop = CNPGridObject::PROPERTY;

// How a name of the record is read and written; the Special ones have their own case.
enum class Kind { Color, Flag, Integer, Choice, ChoicePlusOne, Special };

// The grid's own names; a row of kGridNames per name, in the same order (checked below).
enum class GridName {
    kBorderColor,
    kFillColor,
    kHeaderFillColor,
    kHeaderColFillColor,
    kHeaderRowFillColor,
    kHeaderTextColor,
    kHeaderColTextColor,
    kHeaderRowTextColor,
    kSelectFillColor,
    kCursorFillColor,
    kSelectBorderColor,
    kSelectHeaderFillColor,
    kBorder,
    kBorderLine,
    kBorderWidth,
    kBorderStyle,
    kFill,
    kFillStyle,
    kRows,
    kCols,
    kHeaderRows,
    kHeaderCols,
    kTextFont,
    kEditCursorPosOnEnter,
    kEditCursorPosOnDblClk,
    kSelectArea,
    kSelectType,
    kSelectHeaderType,
    kScrollToLast,
    kResizeArea,
    kSelectMultiple,
    kSelectHold,
    kDragAutoScroll,
    kHorizontalScroll,
    kVerticalScroll,
    kGrid,
    kGridCellX,
    kGridCellY,
    kGridBorderX,
    kGridBorderY,
    kGridHeaderX,
    kGridHeaderY,
    kResizeCol,
    kResizeRow,
    kEnableDelKey,
    kEnableCutKey,
    kEnablePasteKey,
    kSelectBorderWidth,
    kMarginRow,
    kMarginCol,
    kTextPaddingLeft,
    kTextPaddingRight,
    kDefaultHeight,
    kDefaultWidth,
    kCount
};
struct GridNameRow {
    GridName id;
    std::u16string_view name;
    Kind kind;
    int32_t Prop::*flag = nullptr;        // Flag, Integer, Choice, ChoicePlusOne
    CNThemeColor Prop::*color = nullptr;  // Color
};

constexpr std::array<GridNameRow, static_cast<size_t>(GridName::kCount)> kGridNames{{
    {GridName::kBorderColor, u"BorderColor", Kind::Special},
    {GridName::kFillColor, u"FillColor", Kind::Color, nullptr, &Prop::FillColor},
    {GridName::kHeaderFillColor, u"HeaderFillColor", Kind::Color, nullptr, &Prop::HeaderFillColor},
    {GridName::kHeaderColFillColor, u"HeaderColFillColor", Kind::Color, nullptr, &Prop::HeaderColFillColor},
    {GridName::kHeaderRowFillColor, u"HeaderRowFillColor", Kind::Color, nullptr, &Prop::HeaderRowFillColor},
    {GridName::kHeaderTextColor, u"HeaderTextColor", Kind::Color, nullptr, &Prop::HeaderTextColor},
    {GridName::kHeaderColTextColor, u"HeaderColTextColor", Kind::Color, nullptr, &Prop::HeaderColTextColor},
    {GridName::kHeaderRowTextColor, u"HeaderRowTextColor", Kind::Color, nullptr, &Prop::HeaderRowTextColor},
    {GridName::kSelectFillColor, u"SelectFillColor", Kind::Color, nullptr, &Prop::SelectFillColor},
    {GridName::kCursorFillColor, u"CursorFillColor", Kind::Color, nullptr, &Prop::CursorFillColor},
    {GridName::kSelectBorderColor, u"SelectBorderColor", Kind::Color, nullptr, &Prop::SelectBorderColor},
    {GridName::kSelectHeaderFillColor, u"SelectHeaderFillColor", Kind::Color, nullptr, &Prop::SelectHeaderFillColor},
    {GridName::kBorder, u"Border", Kind::Special},
    {GridName::kBorderLine, u"BorderLine", Kind::Special},
    {GridName::kBorderWidth, u"BorderWidth", Kind::Special},
    {GridName::kBorderStyle, u"BorderStyle", Kind::Special},
    {GridName::kFill, u"Fill", Kind::Flag, &Prop::Fill},
    {GridName::kFillStyle, u"FillStyle", Kind::Special},
    {GridName::kRows, u"Rows", Kind::Special},
    {GridName::kCols, u"Cols", Kind::Special},
    {GridName::kHeaderRows, u"HeaderRows", Kind::Special},
    {GridName::kHeaderCols, u"HeaderCols", Kind::Special},
    {GridName::kTextFont, u"TextFont", Kind::Special},
    {GridName::kEditCursorPosOnEnter, u"EditCursorPosOnEnter", Kind::ChoicePlusOne, &Prop::EditCursorPosOnEnter},
    {GridName::kEditCursorPosOnDblClk, u"EditCursorPosOnDblClk", Kind::ChoicePlusOne, &Prop::EditCursorPosOnDblClk},
    {GridName::kSelectArea, u"SelectArea", Kind::Special},
    {GridName::kSelectType, u"SelectType", Kind::Choice, &Prop::SelectType},
    {GridName::kSelectHeaderType, u"SelectHeaderType", Kind::Choice, &Prop::SelectHeaderType},
    {GridName::kScrollToLast, u"ScrollToLast", Kind::Choice, &Prop::ScrollToLast},
    {GridName::kResizeArea, u"ResizeArea", Kind::Choice, &Prop::ResizeArea},
    {GridName::kSelectMultiple, u"SelectMultiple", Kind::Flag, &Prop::SelectMultiple},
    {GridName::kSelectHold, u"SelectHold", Kind::Flag, &Prop::SelectHold},
    {GridName::kDragAutoScroll, u"DragAutoScroll", Kind::Flag, &Prop::DragAutoScroll},
    {GridName::kHorizontalScroll, u"HorizontalScroll", Kind::Flag, &Prop::HorizontalScroll},
    {GridName::kVerticalScroll, u"VerticalScroll", Kind::Flag, &Prop::VerticalScroll},
    {GridName::kGrid, u"Grid", Kind::Flag, &Prop::Grid},
    {GridName::kGridCellX, u"GridCellX", Kind::Flag, &Prop::GridCellX},
    {GridName::kGridCellY, u"GridCellY", Kind::Flag, &Prop::GridCellY},
    {GridName::kGridBorderX, u"GridBorderX", Kind::Flag, &Prop::GridBorderX},
    {GridName::kGridBorderY, u"GridBorderY", Kind::Flag, &Prop::GridBorderY},
    {GridName::kGridHeaderX, u"GridHeaderX", Kind::Flag, &Prop::GridHeaderX},
    {GridName::kGridHeaderY, u"GridHeaderY", Kind::Flag, &Prop::GridHeaderY},
    {GridName::kResizeCol, u"ResizeCol", Kind::Flag, &Prop::ResizeCol},
    {GridName::kResizeRow, u"ResizeRow", Kind::Flag, &Prop::ResizeRow},
    {GridName::kEnableDelKey, u"EnableDelKey", Kind::Flag, &Prop::EnableDelKey},
    {GridName::kEnableCutKey, u"EnableCutKey", Kind::Flag, &Prop::EnableCutKey},
    {GridName::kEnablePasteKey, u"EnablePasteKey", Kind::Flag, &Prop::EnablePasteKey},
    {GridName::kSelectBorderWidth, u"SelectBorderWidth", Kind::Integer, &Prop::SelectBorderWidth},
    {GridName::kMarginRow, u"MarginRow", Kind::Integer, &Prop::MarginRow},
    {GridName::kMarginCol, u"MarginCol", Kind::Integer, &Prop::MarginCol},
    {GridName::kTextPaddingLeft, u"TextPaddingLeft", Kind::Integer, &Prop::TextPaddingLeft},
    {GridName::kTextPaddingRight, u"TextPaddingRight", Kind::Integer, &Prop::TextPaddingRight},
    {GridName::kDefaultHeight, u"DefaultHeight", Kind::Special},
    {GridName::kDefaultWidth, u"DefaultWidth", Kind::Special},
}};
static_assert(
    [] {
        for (size_t i = 0; i < kGridNames.size(); ++i)
            if (static_cast<size_t>(kGridNames[i].id) != i) return false;
        return true;
    }(),
    "each name's row sits at its id");

constexpr auto kNames = []() consteval {
    objects::NameId<GridName> pairs[kGridNames.size()]{};
    for (size_t i = 0; i < kGridNames.size(); ++i) pairs[i] = {kGridNames[i].id, kGridNames[i].name};
    return objects::MakeNameIndex<GridName>(pairs);
}
();

int32_t ToInt(const CNValue& value) { return CQGlobal::DoubleToLong(value.GetNumber(0)); }

}  // namespace

// ---- Tables

int32_t CNPGridObject::GetEventCount() { return kEventCount; }

const CNObject::EVENTINFO* CNPGridObject::GetEventTable() {
    static const std::array<EVENTINFO, kEventCount> table = [this] {
        std::array<EVENTINFO, kEventCount> events{};
        const EVENTINFO* common = CNPObject::GetEventTable();
        for (size_t i = 0; i < kCommonEventCount; ++i) events[i] = common[i];
        for (size_t i = 0; i < kGridEvents.size(); ++i) events[kCommonEventCount + i] = kGridEvents[i];
        return events;
    }();
    return table.data();
}

int32_t CNPGridObject::GetPropertyTableSize() { return static_cast<int32_t>(kGridTable.size()); }

const CNObject::PROPERTYINFO* CNPGridObject::GetPropertyTable() { return kGridTable.data(); }

int32_t CNPGridObject::GetStyleValue(std::u16string_view name) {
    if (kNames.Lookup(name) == GridName::kBorderStyle) return m_prop.Border.borderStyle.GetValue();
    return CNPScrollableObject::GetStyleValue(name);
}

// ---- Setting

bool CNPGridObject::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    // The scrollable base repaints for every name it takes: a second repaint would add nothing.
    if (CNPScrollableObject::SetPropertyByName(name, value)) return true;
    const std::optional<GridName> found = kNames.Lookup(name);
    if (!found) return false;
    const GridName id = *found;
    base::ScopedRef hold(this);
    const GridNameRow& entry = kGridNames[static_cast<size_t>(id)];
    const platform::String text = value.GetTextOrEmpty(0);
    PROPERTY& p = m_prop;
    switch (entry.kind) {
        case Kind::Color:
            (p.*entry.color).ParseText(text);
            break;
        case Kind::Flag:
            p.*entry.flag = value.GetBool(0) ? 1 : 0;
            break;
        case Kind::Integer:
            p.*entry.flag = ToInt(value);
            break;
        case Kind::Choice:
            p.*entry.flag = GetPropertyChoiceIndex(name, text.view());
            break;
        case Kind::ChoicePlusOne:
            p.*entry.flag = GetPropertyChoiceIndex(name, text.view()) + 1;
            break;
        case Kind::Special:
            switch (id) {
                case GridName::kBorderColor:
                    p.Border.borderColor.ParseText(text);
                    break;
                case GridName::kBorder:
                    p.Border.border = value.GetBool(0) ? 1 : 0;
                    break;
                // No table row carries "BorderLine", so its choice index is always 0.
                case GridName::kBorderLine:
                    p.Border.borderLine = GetPropertyChoiceIndex(name, text.view());
                    break;
                case GridName::kBorderWidth:
                    p.Border.borderWidth = ToInt(value);
                    break;
                case GridName::kBorderStyle:
                    p.Border.borderStyle.SetText(text);
                    break;
                case GridName::kFillStyle: {
                    const int32_t i = GetPropertyChoiceIndex(name, text.view());
                    p.FillKind = i == 0 ? 0 : 2;
                    p.HatchStyle = i == 0 ? 0 : i - 1;
                    break;
                }
                case GridName::kRows:
                    SetRowCount(ToInt(value));
                    break;
                case GridName::kCols:
                    SetColCount(ToInt(value));
                    break;
                case GridName::kHeaderRows:
                    SetHeaderRowCount(ToInt(value));
                    break;
                case GridName::kHeaderCols:
                    SetHeaderColCount(ToInt(value));
                    break;
                case GridName::kTextFont: {
                    platform::FontRecord font;
                    CQGlobal::ParseFontSpec(font, text);
                    p.TextFont.SetLogFont(font);
                    break;
                }
                case GridName::kSelectArea:
                    SetSelectArea(GetPropertyChoiceIndex(name, text.view()));
                    break;
                case GridName::kDefaultHeight:
                    SetDefaultRowHeight(value.GetNumber(0));
                    break;
                case GridName::kDefaultWidth:
                    SetDefaultColWidth(value.GetNumber(0));
                    break;
                default:
                    return false;
            }
            break;
    }
    Invalidate(0);
    return true;
}

bool CNPGridObject::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    // As by the name: the scrollable base's part has repainted.
    return CNPScrollableObject::SetCommonChain(id, name, value);
}

// ---- Reading

bool CNPGridObject::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPScrollableObject::GetPropertyByName(mode, name, value)) return true;
    const std::optional<GridName> found = kNames.Lookup(name);
    if (!found) return false;
    const GridName id = *found;
    const bool current = mode == kPropertyCurrent;
    const PROPERTY& p = current ? m_prop : DefaultGridProperty();
    const GridNameRow& entry = kGridNames[static_cast<size_t>(id)];
    switch (entry.kind) {
        case Kind::Color:
            value.SetString((p.*entry.color).GetText().view());
            return true;
        case Kind::Flag:
            value.SetBool(p.*entry.flag != 0);
            return true;
        case Kind::Integer:
            value.SetNumber(p.*entry.flag);
            return true;
        case Kind::Choice:
            value.SetString(GetPropertyChoiceText(name, p.*entry.flag).view());
            return true;
        // Stored as choice index + 1: read back the word that was set.
        case Kind::ChoicePlusOne:
            value.SetString(GetPropertyChoiceText(name, p.*entry.flag - 1).view());
            return true;
        case Kind::Special:
            break;
    }
    switch (id) {
        case GridName::kBorderColor:
            value.SetString(p.Border.borderColor.GetText().view());
            return true;
        case GridName::kBorder:
            value.SetBool(p.Border.border != 0);
            return true;
        case GridName::kBorderLine:
            value.SetString(GetPropertyChoiceText(name, p.Border.borderLine).view());
            return true;
        case GridName::kBorderWidth:
            value.SetNumber(p.Border.borderWidth);
            return true;
        case GridName::kBorderStyle:
            value.SetString(p.Border.borderStyle.ToString().view());
            return true;
        case GridName::kFillStyle:
            if (p.FillKind == 0) {
                value.SetString(u"SOLID");
            } else {
                value.SetString(GetPropertyChoiceText(name, p.HatchStyle + 1).view());
            }
            return true;
        case GridName::kRows:
            if (!current) return false;
            value.SetNumber(GetRowCount());
            return true;
        case GridName::kCols:
            if (!current) return false;
            value.SetNumber(GetColCount());
            return true;
        case GridName::kHeaderRows:
            value.SetNumber(current ? m_headerRows : 1);
            return true;
        case GridName::kHeaderCols:
            value.SetNumber(current ? m_headerCols : 1);
            return true;
        case GridName::kTextFont:
            value.SetString(CQGlobal::FormatFontSpec(p.TextFont.logFont).view());
            return true;
        case GridName::kSelectArea:
            value.SetString(GetPropertyChoiceText(name, current ? m_selection.mode : kSelectCells).view());
            return true;
        case GridName::kDefaultHeight:
            value.SetNumber(current ? GetDefaultRowHeight() : CCellRowInfo::kDefaultHeight);
            return true;
        case GridName::kDefaultWidth:
            value.SetNumber(current ? GetDefaultColWidth() : CCellColInfo::kDefaultWidth);
            return true;
        default:
            return false;
    }
}
