// CNPListBox: its tables and defaults, properties by name, the row model and the selection with
// its scrolling; and the binding of the list and combo classes.
// Not here: drawing and input (list_box_draw.cpp), script methods (list_box_methods.cpp).
#include "controls/list_box.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

#include "base/ref_count.h"
#include "controls/choice_text.h"
#include "controls/combo_box.h"
#include "core/object_class_registrations.h"
#include "objects/event_table.h"
#include "objects/property_name_index.h"
#include "util/global.h"

namespace {

using namespace objects::PropType;
using objects::PropAttr::kAllowEmpty;
using objects::PropAttr::kMainValue;

constexpr const char16_t* kSelectAreaChoices = u"NONE,ROW";
constexpr const char16_t* kScrollTypeChoices = u"NONE,SCROLL,PAGE";
constexpr const char16_t* kAlignChoices = u"LEFT,CENTER,RIGHT";
constexpr const char16_t* kScrollStyleChoices = u"3D,FLAT";
constexpr const char16_t* kBorderStyleChoices = u"FLAT,3D_FRAME,3D_RAISE1,3D_SUNK1,3D_RAISE2,3D_SUNK2";
constexpr const char16_t* kFillStyleChoices = objects::StyleChoices::kMeterFillStyle;
constexpr const char16_t* kLineChoices = objects::StyleChoices::kLineStyle;

constexpr std::array<CNObject::PROPERTYINFO, 32> kListRows{{
    {u"List", u"TextList", kMultiLineString, nullptr, 1, 0, 0},
    {u"List", u"VisibleRows", kInteger, nullptr, 1, 1, 0},
    {u"List", u"AdjustVisibleRows", kBool, nullptr, 1, 1, 0},
    {u"List", u"GridLine", kBool, nullptr, 1, 1, 0},
    {u"List", u"GridLineColor", kColor, nullptr, 1, 1, 0},
    {u"Select", u"SelectColor", kColor, nullptr, 1, 1, 0},
    {u"Select", u"SelectedText", kString, nullptr, 0, 1, kMainValue},
    {u"Select", u"SelectedIndex", kInteger, nullptr, 0, 1, kMainValue},
    {u"Select", u"SelectHold", kBool, nullptr, 1, 1, 0},
    {u"Select", u"SelectArea", kEnum, kSelectAreaChoices, 1, 1, 0},
    {u"Scroll", u"VerticalScroll", kBool, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollArrowColor", kColor, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollBarColor", kColor, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollButtonColor", kColor, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollBorderStyle", kBorderStyle, kScrollStyleChoices, 1, 1, 0},
    {u"AutoScroll", u"ScrollType", kEnum, kScrollTypeChoices, 1, 1, 0},
    {u"AutoScroll", u"ScrollHeadLines", kInteger, nullptr, 1, 1, 0},
    {u"AutoScroll", u"ScrollFootLines", kInteger, nullptr, 1, 1, 0},
    {u"Text", u"TextColor", kColor, nullptr, 1, 1, 0},
    {u"Text", u"TextFont", kFont, nullptr, 1, 1, 0},
    {u"Text", u"TextAlign", kEnum, kAlignChoices, 1, 1, 0},
    {u"Text", u"PaddingLeft", kInteger, nullptr, 1, 1, 0},
    {u"Text", u"PaddingRight", kInteger, nullptr, 1, 1, 0},
    {u"Border", u"Border", kBool, nullptr, 1, 1, 0},
    {u"Border", u"BorderColor", kColor, nullptr, 1, 1, 0},
    {u"Border", u"BorderWidth", kInteger, u",1", 1, 1, 0},
    {u"Border", u"BorderLine", kEnum, kLineChoices, 1, 1, 0},
    {u"Border", u"BorderStyle", kBorderStyle, kBorderStyleChoices, 1, 1, 0},
    {u"Border", u"Border3DLight", kColor, nullptr, 1, 1, 0},
    {u"Border", u"Border3DShadow", kColor, nullptr, 1, 1, 0},
    {u"Fill", u"FillColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Fill", u"FillStyle", kEnum, kFillStyleChoices, 1, 1, 0},
}};

enum Name {
    kTextList,
    kVisibleRows,
    kAdjustVisibleRows,
    kGridLine,
    kGridLineColor,
    kSelectColor,
    kSelectedText,
    kSelectedIndex,
    kSelectHold,
    kSelectArea,
    kVerticalScroll,
    kScrollType,
    kScrollHeadLines,
    kScrollFootLines,
    kTextColor,
    kTextFont,
    kTextAlign,
    kPaddingLeft,
    kPaddingRight,
    kTextMarginLeft,
    kTextMarginRight,
    kBorder,
    kBorderColor,
    kBorderWidth,
    kBorderLine,
    kBorderStyleName,
    kBorder3DLight,
    kBorder3DShadow,
    kFillColor,
    kFillStyle,
    kNameCount
};
constexpr auto kNames = objects::MakeNameIndex<Name>({{kTextList, u"TextList"},
                                                      {kVisibleRows, u"VisibleRows"},
                                                      {kAdjustVisibleRows, u"AdjustVisibleRows"},
                                                      {kGridLine, u"GridLine"},
                                                      {kGridLineColor, u"GridLineColor"},
                                                      {kSelectColor, u"SelectColor"},
                                                      {kSelectedText, u"SelectedText"},
                                                      {kSelectedIndex, u"SelectedIndex"},
                                                      {kSelectHold, u"SelectHold"},
                                                      {kSelectArea, u"SelectArea"},
                                                      {kVerticalScroll, u"VerticalScroll"},
                                                      {kScrollType, u"ScrollType"},
                                                      {kScrollHeadLines, u"ScrollHeadLines"},
                                                      {kScrollFootLines, u"ScrollFootLines"},
                                                      {kTextColor, u"TextColor"},
                                                      {kTextFont, u"TextFont"},
                                                      {kTextAlign, u"TextAlign"},
                                                      {kPaddingLeft, u"PaddingLeft"},
                                                      {kPaddingRight, u"PaddingRight"},
                                                      {kTextMarginLeft, u"TextMarginLeft"},
                                                      {kTextMarginRight, u"TextMarginRight"},
                                                      {kBorder, u"Border"},
                                                      {kBorderColor, u"BorderColor"},
                                                      {kBorderWidth, u"BorderWidth"},
                                                      {kBorderLine, u"BorderLine"},
                                                      {kBorderStyleName, u"BorderStyle"},
                                                      {kBorder3DLight, u"Border3DLight"},
                                                      {kBorder3DShadow, u"Border3DShadow"},
                                                      {kFillColor, u"FillColor"},
                                                      {kFillStyle, u"FillStyle"}});
static_assert(kNames.size() == kNameCount);

constexpr std::u16string_view kOnSelectChanged = u"OnSelectChanged";

using controls::ChoiceIndex;
using controls::ChoiceText;

int32_t ToInt(const CNValue& value) { return CQGlobal::DoubleToLong(value.GetNumber(0)); }

// a + b within the 32-bit range.
int32_t Plus(int32_t a, int64_t b) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{a} + b, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

namespace controls {

bool BindListClasses() {
    const bool list = core::BindObjectClass(u"ListBox", core::MakeStandardFactory<CNPListBox>);
    const bool combo = core::BindObjectClass(u"ComboBox", core::MakeStandardFactory<CNPComboBox>);
    return list && combo;
}

}  // namespace controls

const std::array<CNObject::PROPERTYINFO, CNPListBox::kPropertyCount> CNPListBox::kPropertyTable =
    objects::MakeClassPropertyTable(kListRows);

CNPListBox::PROPERTY::PROPERTY() {
    Border.borderColor = objects::ThemeLink(u"@BorderColor");
    Border.borderStyle.SetText(platform::String(u"@BorderStyle5"));
    Fill.fillColor = objects::ThemeLink(u"@FillColor");
    TextColor = objects::ThemeLink(u"@TextColor");
    GridLineColor = objects::ThemeLink(u"@BorderColor");
    SelectColor = objects::ThemeLink(u"@SelectColor");
}

const CNPListBox::PROPERTY& CNPListBox::DefaultProperty() {
    static const PROPERTY record;
    return record;
}

CNPListBox::CNPListBox() {
    // The vertical bar takes its thickness from the box's width alone.
    m_uniformThickness = 0;
    m_visibleRowCount = m_prop.VisibleRows;
}

CNPListBox::~CNPListBox() = default;

platform::String CNPListBox::GetClassName() { return platform::String(u"ListBox"); }

int32_t CNPListBox::GetEventCount() { return kEventCount; }

const CNObject::EVENTINFO* CNPListBox::GetEventTable() {
    static constexpr EVENTINFO kOwn[] = {{u"Control", kOnSelectChanged.data(), u"index,text"}};
    static const auto table = objects::JoinEventTable<kEventCount>(CNPControl::GetEventTable(), kOwn);
    return table.data();
}

int32_t CNPListBox::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPListBox::GetPropertyTable() { return kPropertyTable.data(); }

void CNPListBox::SetVisibleRows(int32_t rows) {
    m_prop.VisibleRows = rows;
    m_visibleRowCount = rows;
}

// ---- Properties.

platform::String CNPListBox::JoinValue(const CNValue& value) {
    std::u16string joined;
    for (uint32_t i = 0; i < value.GetElementCount(); ++i) {
        if (i > 0) joined += u"\r\n";
        joined += value.GetText(i).view();
    }
    return platform::String(std::u16string_view(joined));
}

bool CNPListBox::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    // The scrollable base repaints for every name it takes: a second repaint would add nothing.
    if (CNPScrollableObject::SetPropertyByName(name, value)) return true;
    const int id = kNames.Find(name);
    if (id < 0) return false;
    base::ScopedRef hold(this);
    const platform::String text = value.GetTextOrEmpty(0);
    PROPERTY& p = m_prop;
    switch (id) {
        case kTextList:
            p.TextList = JoinValue(value);
            SetItems(p.TextList.view());
            m_textListDirty = false;
            break;
        case kVisibleRows:
            SetVisibleRows(ToInt(value));
            break;
        case kAdjustVisibleRows:
            p.AdjustVisibleRows = value.GetBool(0) ? 1 : 0;
            if (!p.AdjustVisibleRows) m_visibleRowCount = p.VisibleRows;
            break;
        case kGridLine:
            p.GridLine = value.GetBool(0) ? 1 : 0;
            break;
        case kGridLineColor:
            p.GridLineColor.ParseText(text);
            break;
        case kSelectColor:
            p.SelectColor.ParseText(text);
            break;
        case kSelectedText:
            SelectText(text.view());
            break;
        case kSelectedIndex:
            SetSelectedIndex(ToInt(value));
            break;
        case kSelectHold:
            p.SelectHold = value.GetBool(0) ? 1 : 0;
            break;
        case kSelectArea:
            p.SelectArea = ChoiceIndex(kSelectAreaChoices, text);
            break;
        case kVerticalScroll:
            p.VerticalScroll = value.GetBool(0) ? 1 : 0;
            break;
        case kScrollType:
            p.ScrollType = ChoiceIndex(kScrollTypeChoices, text);
            break;
        case kScrollHeadLines:
            p.ScrollHeadLines = ToInt(value);
            break;
        case kScrollFootLines:
            p.ScrollFootLines = ToInt(value);
            break;
        case kTextColor:
            p.TextColor.ParseText(text);
            break;
        case kTextFont: {
            platform::FontRecord font;
            CQGlobal::ParseFontSpec(font, text);
            p.TextFont.SetLogFont(font);
            break;
        }
        case kTextAlign:
            p.TextAlign = ChoiceIndex(kAlignChoices, text);
            break;
        case kPaddingLeft:
        case kTextMarginLeft:
            p.Padding.left = ToInt(value);
            break;
        case kPaddingRight:
        case kTextMarginRight:
            p.Padding.right = ToInt(value);
            break;
        case kBorder:
            p.Border.border = value.GetBool(0) ? 1 : 0;
            break;
        case kBorderColor:
            p.Border.borderColor.ParseText(text);
            break;
        case kBorderWidth:
            p.Border.borderWidth = ToInt(value);
            break;
        case kBorderLine:
            p.Border.borderLine = ChoiceIndex(kLineChoices, text);
            break;
        case kBorderStyleName:
            p.Border.borderStyle.SetText(text);
            break;
        case kBorder3DLight:
            p.Border.border3DLight.ParseText(text);
            break;
        case kBorder3DShadow:
            p.Border.border3DShadow.ParseText(text);
            break;
        case kFillColor:
            p.Fill.fillColor.ParseText(text);
            break;
        case kFillStyle: {
            const int32_t i = ChoiceIndex(kFillStyleChoices, text);
            p.Fill.fillStyle.patterned = i > 0 ? 1 : 0;
            p.Fill.fillStyle.pattern = i > 0 ? i - 1 : 0;
            break;
        }
        default:
            return false;
    }
    Invalidate(0);
    return true;
}

bool CNPListBox::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    // As by the name: the scrollable base's part has repainted.
    return CNPScrollableObject::SetCommonChain(id, name, value);
}

const std::type_info& CNPListBox::CommonChainClass() const { return typeid(CNPListBox); }

bool CNPListBox::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPScrollableObject::GetPropertyByName(mode, name, value)) return true;
    const bool current = mode == kPropertyCurrent;
    const PROPERTY& r = current ? m_prop : DefaultProperty();
    switch (kNames.Find(name)) {
        case kTextList:
            if (current && m_textListDirty) {
                m_prop.TextList = GetTextList();
                m_textListDirty = false;
            }
            value.SetString(r.TextList.view());
            return true;
        case kVisibleRows:
            value.SetNumber(r.VisibleRows);
            return true;
        case kAdjustVisibleRows:
            value.SetBool(r.AdjustVisibleRows);
            return true;
        case kGridLine:
            value.SetBool(r.GridLine);
            return true;
        case kGridLineColor:
            value.SetString(r.GridLineColor.GetText().view());
            return true;
        case kSelectColor:
            value.SetString(r.SelectColor.GetText().view());
            return true;
        case kSelectedText:
            if (!current) return false;
            value.SetString(m_selectedText.view());
            return true;
        case kSelectedIndex:
            if (!current) return false;
            value.SetNumber(m_selectedIndex);
            return true;
        case kSelectHold:
            value.SetBool(r.SelectHold);
            return true;
        case kSelectArea:
            value.SetString(ChoiceText(kSelectAreaChoices, r.SelectArea).view());
            return true;
        case kVerticalScroll:
            value.SetBool(r.VerticalScroll);
            return true;
        case kScrollType:
            value.SetString(ChoiceText(kScrollTypeChoices, r.ScrollType).view());
            return true;
        case kScrollHeadLines:
            value.SetNumber(r.ScrollHeadLines);
            return true;
        case kScrollFootLines:
            value.SetNumber(r.ScrollFootLines);
            return true;
        case kTextColor:
            value.SetString(r.TextColor.GetText().view());
            return true;
        case kTextFont:
            value.SetString(CQGlobal::FormatFontSpec(r.TextFont.logFont).view());
            return true;
        case kTextAlign:
            value.SetString(ChoiceText(kAlignChoices, r.TextAlign).view());
            return true;
        case kPaddingLeft:
            value.SetNumber(r.Padding.left);
            return true;
        case kPaddingRight:
            value.SetNumber(r.Padding.right);
            return true;
        case kBorder:
            value.SetBool(r.Border.border);
            return true;
        case kBorderColor:
            value.SetString(r.Border.borderColor.GetText().view());
            return true;
        case kBorderWidth:
            value.SetNumber(r.Border.borderWidth);
            return true;
        case kBorderLine:
            value.SetString(ChoiceText(kLineChoices, r.Border.borderLine).view());
            return true;
        case kBorderStyleName:
            value.SetString(r.Border.borderStyle.ToString().view());
            return true;
        case kBorder3DLight:
            value.SetString(r.Border.border3DLight.GetText().view());
            return true;
        case kBorder3DShadow:
            value.SetString(r.Border.border3DShadow.GetText().view());
            return true;
        case kFillColor:
            value.SetString(r.Fill.fillColor.GetText().view());
            return true;
        case kFillStyle:
            value.SetString(r.Fill.fillStyle.GetText(kFillStyleChoices).view());
            return true;
        default:
            return false;  // the margin names are set only
    }
}

void CNPListBox::OnAttach(platform::Window*) {
    SetItems(m_prop.TextList.view());
    m_textListDirty = false;
}

// ---- Rows.

void CNPListBox::AddRow(std::u16string_view text, const CNValue* data) {
    ROW row;
    row.Text = platform::String(text);
    if (data) row.Data = *data;
    m_rows.push_back(std::move(row));
}

void CNPListBox::InsertRow(int32_t index, std::u16string_view text, const CNValue* data) {
    if (index < 0) return;
    if (index >= GetRowCount()) {
        AddRow(text, data);
        return;
    }
    ROW row;
    row.Text = platform::String(text);
    if (data) row.Data = *data;
    m_rows.insert(m_rows.begin() + index, std::move(row));
    if (m_selectedIndex >= index) SetSelectedIndex(m_selectedIndex + 1);
}

void CNPListBox::RemoveRow(int32_t index) {
    if (index < 0 || index >= GetRowCount()) return;
    m_rows.erase(m_rows.begin() + index);
    if (m_selectedIndex >= 0) {
        if (m_selectedIndex > index || (m_selectedIndex == index && m_selectedIndex == GetRowCount())) {
            SetSelectedIndex(m_selectedIndex - 1);
        } else if (m_selectedIndex < GetRowCount()) {
            SetSelectedText(m_rows[static_cast<size_t>(m_selectedIndex)].Text.view());
        }
    }
    if (m_topRow == GetRowCount() && m_topRow != 0) --m_topRow;
}

void CNPListBox::RemoveAllRows() {
    m_rows.clear();
    m_topRow = 0;
    SetSelectedIndex(-1);
}

bool CNPListBox::MoveRow(int32_t from, int32_t to) {
    const int32_t count = GetRowCount();
    to = std::min(to, count - 1);
    if (from < 0 || from >= count || to < 0 || from == to) return false;
    const auto first = m_rows.begin();
    if (from < to) {
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        std::rotate(first + to, first + from, first + from + 1);
    }
    return true;
}

bool CNPListBox::GetRowText(int32_t index, platform::String& text) const {
    if (index < 0 || index >= GetRowCount()) return false;
    text = m_rows[static_cast<size_t>(index)].Text;
    return true;
}

bool CNPListBox::SetRowText(int32_t index, std::u16string_view text) {
    if (index < 0 || index >= GetRowCount()) return false;
    m_rows[static_cast<size_t>(index)].Text = platform::String(text);
    if (index == m_selectedIndex) SetSelectedText(text);
    return true;
}

bool CNPListBox::GetRowData(int32_t index, CNValue& value) const {
    if (index < 0 || index >= GetRowCount()) return false;
    value = m_rows[static_cast<size_t>(index)].Data;
    return true;
}

bool CNPListBox::SetRowData(int32_t index, const CNValue* data) {
    if (index < 0 || index >= GetRowCount()) return false;
    if (data) m_rows[static_cast<size_t>(index)].Data = *data;
    return true;
}

int32_t CNPListBox::FindRow(std::u16string_view text, int32_t start, bool exact, bool inText) const {
    for (int32_t i = std::max(start, 0); i < GetRowCount(); ++i) {
        const ROW& row = m_rows[static_cast<size_t>(i)];
        const platform::String candidate = inText ? row.Text : row.Data.GetText(0);
        const std::u16string_view view = candidate.view();
        if (exact ? view == text : view.find(text) != std::u16string_view::npos) return i;
    }
    return -1;
}

void CNPListBox::SetItems(std::u16string_view text) {
    RemoveAllRows();
    AddItems(text);
}

void CNPListBox::AddItems(std::u16string_view text) {
    if (text.empty()) return;
    for (platform::String& piece : platform::String(text).Split(u'\n')) {
        piece.Trim();
        AddRow(piece.view());
    }
}

platform::String CNPListBox::GetTextList() const {
    std::u16string joined;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (i > 0) joined += u"\r\n";
        joined += m_rows[i].Text.view();
    }
    return platform::String(std::u16string_view(joined));
}

void CNPListBox::GetTextArray(CNValue& value) const {
    value.Clear();
    if (m_rows.empty()) return;
    value.SetArrayOfKind(CNValue::Kind::String, static_cast<uint32_t>(m_rows.size()));
    for (size_t i = 0; i < m_rows.size(); ++i) value.SetStringAt(m_rows[i].Text.view(), static_cast<uint32_t>(i));
}

// ---- Selection.

bool CNPListBox::SetSelectedIndex(int32_t index) {
    const int32_t old = m_selectedIndex;
    const int32_t count = GetRowCount();
    if (index < 0 || count == 0) {
        m_selectedIndex = -1;
        SetSelectedText(u"");
    } else {
        m_selectedIndex = std::min(index, count - 1);
        SetSelectedText(m_rows[static_cast<size_t>(m_selectedIndex)].Text.view());
    }
    if (m_selectedIndex == old) return false;
    base::ScopedRef hold(this);
    CNValue number(static_cast<double>(m_selectedIndex));
    CNValue text(m_selectedText.view());
    CallEvent(kOnSelectChanged, {&number, &text});
    OnPropertyChanged(u"SelectedIndex");
    // A handler may have changed the rows or the selection: scroll to what is selected now.
    const int32_t s = m_selectedIndex;
    if (s < 0 || s >= GetRowCount()) return true;
    const int32_t h = m_prop.ScrollHeadLines;
    const int32_t f = m_prop.ScrollFootLines;
    const int32_t v = m_visibleRowCount;
    const int32_t t = m_topRow;
    const int32_t last = GetRowCount() - 1;
    const bool aboveHead = int64_t{s} < int64_t{t} + h;
    const bool belowFoot = int64_t{s} > int64_t{t} + v - f - 1;
    if (m_prop.ScrollType == kScrollScroll) {
        if (aboveHead) {
            m_topRow = std::max(Plus(s, -int64_t{h}), 0);
        } else if (belowFoot) {
            m_topRow = std::min(Plus(s, int64_t{f} + 1 - v), last);
        }
    } else if (m_prop.ScrollType == kScrollPage) {
        if (aboveHead) {
            m_topRow = std::max(Plus(s, int64_t{f} + 1 - v), 0);
        } else if (belowFoot) {
            m_topRow = std::min(Plus(s, -int64_t{h}), last);
        }
    }
    return true;
}

void CNPListBox::SetSelectedText(std::u16string_view text) {
    if (text == m_selectedText.view()) return;
    m_selectedText = platform::String(text);
    OnPropertyChanged(u"SelectedText");
}

void CNPListBox::SelectText(std::u16string_view text) {
    if (text.empty()) {
        SetSelectedIndex(-1);
        return;
    }
    const int32_t found = FindRow(text, 0, true, true);
    SetSelectedIndex(found);
}

bool CNPListBox::SelectByCommand(std::u16string_view command) {
    const platform::String c(command);
    int32_t index = 0;
    if (c.EqualsNoCase(u"next")) {
        index = Plus(m_selectedIndex, 1);
    } else if (c.EqualsNoCase(u"prev")) {
        index = std::max(m_selectedIndex - 1, 0);
    } else if (c.EqualsNoCase(u"top")) {
        index = 0;
    } else if (c.EqualsNoCase(u"end")) {
        index = GetRowCount() - 1;
    } else {
        return false;
    }
    return SetSelectedIndex(index);
}

bool CNPListBox::MoveSelectedRow(std::u16string_view command, int32_t first, int32_t second) {
    if (m_rows.empty()) return false;
    const platform::String c(command);
    if (c.EqualsNoCase(u"index")) return MoveRow(first, second);
    const int32_t s = m_selectedIndex;
    int32_t to = 0;
    if (c.EqualsNoCase(u"inc")) {
        to = Plus(s, first);
    } else if (c.EqualsNoCase(u"up")) {
        to = s - 1;
    } else if (c.EqualsNoCase(u"down")) {
        to = Plus(s, 1);
    } else if (c.EqualsNoCase(u"top")) {
        to = 0;
    } else if (c.EqualsNoCase(u"end")) {
        to = GetRowCount() - 1;
    } else {
        return false;
    }
    if (!MoveRow(s, to)) return false;
    SetSelectedIndex(to);
    return true;
}

void CNPListBox::SortRows(bool descending) {
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const ROW& a, const ROW& b) {
        return platform::CompareNoCase(a.Text.view(), b.Text.view()) < 0;
    });
    if (descending) std::reverse(m_rows.begin(), m_rows.end());
    SetSelectedIndex(-1);
    m_topRow = 0;
}
