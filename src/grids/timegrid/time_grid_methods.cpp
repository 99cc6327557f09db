// The time grid's script methods, one table of entries tried in order before the grid object's
// own methods, and the model operations behind them that delete rows and bars, copy and paste
// bars, shift the shown range and test bar times for collisions.
// Not here: the methods of the two registered forms (time_grid_series.cpp, time_grid_rotary.cpp).
#include <array>
#include <cmath>

#include "grids/grid_methods_args.h"
#include "grids/timegrid/time_grid.h"

using grids::detail::MethodArgs;
using platform::OleDate;

namespace {

// What one entry does; 1 handled. Runs only with at least the entry's minimum of arguments.
using MethodFn = int (*)(CNPTimeGrid& grid, MethodArgs& args, CNValue& result);

struct MethodEntry {
    std::u16string_view name;
    size_t min;
    MethodFn run;
};

void Fail(CNValue& result) { result.AssignBool(0); }

// A by-reference argument; null when missing.
CNValue* Ref(MethodArgs& args) { return args.Next(); }

// A time argument: its 64-bit UTC file time made a local model time.
OleDate FileTimeArg(MethodArgs& args) {
    const CNValue* value = args.Next();
    return grids::UtcFileTimeToLocal(value ? value->GetTime(0) : 0);
}

// Result false when the step failed, else a repaint.
int FailOrRepaint(CNPTimeGrid& grid, bool ok, CNValue& result) {
    if (ok) {
        grid.Invalidate(0);
    } else {
        Fail(result);
    }
    return 1;
}

int FailIf(bool ok, CNValue& result) {
    if (!ok) Fail(result);
    return 1;
}

const std::array kMethods = {
    MethodEntry{u"AddRow", 0,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue& r) {
                    const platform::String name = a.Text();
                    const platform::String title = a.Text();
                    return FailOrRepaint(g, g.AddRow(name.view(), title.view()) != 0, r);
                }},
    MethodEntry{u"InsertRow", 1,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue& r) {
                    const int32_t index = a.Int();
                    const platform::String name = a.Text();
                    const platform::String title = a.Text();
                    return FailOrRepaint(g, g.InsertRow(index, name.view(), title.view()) != 0, r);
                }},
    MethodEntry{u"DelRow", 1,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue& r) { return FailOrRepaint(g, g.DelRow(a.Int()) != 0, r); }},
    MethodEntry{u"GetRowCount", 0,
                [](CNPTimeGrid& g, MethodArgs&, CNValue& r) {
                    r.AssignNumber(g.GetRowCount());
                    return 1;
                }},
    MethodEntry{u"ClearRow", 0,
                [](CNPTimeGrid& g, MethodArgs&, CNValue& r) { return FailOrRepaint(g, g.ClearRow() != 0, r); }},
    MethodEntry{u"SearchRowId", 1,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue& r) {
                    r.AssignNumber(g.SearchRowId(a.Text().view()));
                    return 1;
                }},
    MethodEntry{u"GetRowProperty", 3,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue& r) {
                    const int32_t row = a.Int();
                    const platform::String name = a.Text();
                    CNValue* value = Ref(a);
                    return FailIf(value && g.GetRowPropertyAt(row, name.view(), *value) != 0, r);
                }},
    MethodEntry{u"SetRowProperty", 3,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue& r) {
                    const int32_t row = a.Int();
                    const platform::String name = a.Text();
                    const CNValue* value = a.Next();
                    return FailOrRepaint(g, value && g.SetRowPropertyAt(row, name.view(), *value) != 0, r);
                }},
    MethodEntry{u"AddBarLayout", 1,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue& r) {
                    CNPTimeGrid::BarLayout* layout = g.AddBarLayout(a.Text().view());
                    if (!layout) return FailIf(false, r);
                    // The optional fields in their order, read as the layout's properties read them.
                    static constexpr std::u16string_view kFields[] = {u"Layer",    u"Height",     u"OffsetY",
                                                                      u"TimeType", u"TimePos",    u"TimeFormat",
                                                                      u"Selectable"};
                    for (std::u16string_view field : kFields) {
                        const CNValue* value = a.Next();
                        if (!value) break;
                        g.SetBarLayoutProperty(*layout, field, *value);
                    }
                    return 1;
                }},
    MethodEntry{u"SetBarLayoutProperty", 3,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue& r) {
                    const platform::String layout = a.Text();
                    const platform::String name = a.Text();
                    const CNValue* value = a.Next();
                    return FailOrRepaint(
                        g, value && g.SetBarLayoutProperty(g.FindBarLayout(layout.view()), name.view(), *value) != 0,
                        r);
                }},
    MethodEntry{u"GetBarLayoutProperty", 3,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue& r) {
                    const platform::String layout = a.Text();
                    const platform::String name = a.Text();
                    CNValue* value = Ref(a);
                    return FailIf(
                        value && g.GetBarLayoutProperty(g.FindBarLayout(layout.view()), name.view(), *value) != 0, r);
                }},
    MethodEntry{u"AddBar", 4,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue& r) {
                    const int32_t row = a.Int();
                    const platform::String name = a.Text();
                    const OleDate start = FileTimeArg(a);
                    const OleDate end = FileTimeArg(a);
                    const platform::String layout = a.Text();
                    return FailOrRepaint(g, g.AddBar(row, name.view(), start, end, layout.view()) != 0, r);
                }},
    MethodEntry{u"DelBar", 2,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue& r) {
                    const int32_t row = a.Int();
                    const int32_t bar = a.Int();
                    return FailOrRepaint(g, g.DelBar(row, bar) != 0, r);
                }},
    MethodEntry{u"GetBarCount", 1,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue& r) {
                    r.AssignNumber(g.GetBarCount(a.Int()));
                    return 1;
                }},
    MethodEntry{u"SearchBarId", 2,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue& r) {
                    const int32_t row = a.Int();
                    r.AssignNumber(g.SearchBarId(row, a.Text().view()));
                    return 1;
                }},
    MethodEntry{u"GetBarProperty", 4,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue& r) {
                    const int32_t row = a.Int();
                    const int32_t bar = a.Int();
                    const platform::String name = a.Text();
                    CNValue* value = Ref(a);
                    return FailIf(value && g.GetBarPropertyAt(row, bar, name.view(), *value) != 0, r);
                }},
    MethodEntry{u"SetBarProperty", 4,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue& r) {
                    const int32_t row = a.Int();
                    const int32_t bar = a.Int();
                    const CNValue* names = a.Next();
                    const CNValue* values = a.Next();
                    return FailOrRepaint(g, names && values && g.SetBarProperties(row, bar, *names, *values) != 0, r);
                }},
    MethodEntry{u"AddBarText", 2,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue& r) {
                    const int32_t row = a.Int();
                    const int32_t bar = a.Int();
                    const platform::String text = a.Text();
                    const platform::String color = a.Text();
                    const CNValue* posX = a.Next();
                    const CNValue* posY = a.Next();
                    const int32_t x = posX ? CNPTimeGrid::ParseTextPosX(posX->GetText(0).view()) : 2;
                    const int32_t y = posY ? CNPTimeGrid::ParseTextPosY(posY->GetText(0).view()) : 2;
                    return FailOrRepaint(g, g.AddBarText(row, bar, text.view(), color.view(), x, y) != 0, r);
                }},
    MethodEntry{u"DelBarText", 3,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue& r) {
                    const int32_t row = a.Int();
                    const int32_t bar = a.Int();
                    const int32_t text = a.Int();
                    return FailOrRepaint(g, text != -1 && g.DelBarText(row, bar, text) != 0, r);
                }},
    MethodEntry{u"ClearBarText", 2,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue& r) {
                    const int32_t row = a.Int();
                    const int32_t bar = a.Int();
                    return FailOrRepaint(g, g.ClearBarText(row, bar) != 0, r);
                }},
    MethodEntry{u"GetBarTextCount", 2,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue& r) {
                    const int32_t row = a.Int();
                    r.AssignNumber(g.GetBarTextCount(row, a.Int()));
                    return 1;
                }},
    MethodEntry{u"GetBarTextProperty", 5,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue& r) {
                    const int32_t row = a.Int();
                    const int32_t bar = a.Int();
                    const int32_t text = a.Int();
                    const platform::String name = a.Text();
                    CNValue* value = Ref(a);
                    return FailIf(value && g.GetBarTextPropertyAt(row, bar, text, name.view(), *value) != 0, r);
                }},
    MethodEntry{u"SetBarTextProperty", 5,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue& r) {
                    const int32_t row = a.Int();
                    const int32_t bar = a.Int();
                    const int32_t text = a.Int();
                    const platform::String name = a.Text();
                    const CNValue* value = a.Next();
                    return FailOrRepaint(g, value && g.SetBarTextPropertyAt(row, bar, text, name.view(), *value) != 0,
                                         r);
                }},
    MethodEntry{u"RefreshScreen", 0,
                [](CNPTimeGrid& g, MethodArgs&, CNValue&) {
                    g.RefreshScreen();
                    return 1;
                }},
    // Without an argument the size stays as it is (a missing argument is never read).
    MethodEntry{u"SetCellWidth", 0,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue&) {
                    if (a.Left() > 0) g.SetCellWidth(a.Int());
                    return 1;
                }},
    MethodEntry{u"GetCellWidth", 0,
                [](CNPTimeGrid& g, MethodArgs&, CNValue& r) {
                    r.AssignNumber(g.GetCellWidth());
                    return 1;
                }},
    MethodEntry{u"SetCellHeight", 0,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue&) {
                    if (a.Left() > 0) g.SetCellHeight(a.Int());
                    return 1;
                }},
    MethodEntry{u"GetCellHeight", 0,
                [](CNPTimeGrid& g, MethodArgs&, CNValue& r) {
                    r.AssignNumber(g.GetCellHeight());
                    return 1;
                }},
    MethodEntry{u"Copy", 0, [](CNPTimeGrid& g, MethodArgs&, CNValue& r) { return FailIf(g.CopyBars() != 0, r); }},
    MethodEntry{u"Cut", 0, [](CNPTimeGrid& g, MethodArgs&, CNValue& r) { return FailOrRepaint(g, g.CutBars() != 0, r); }},
    MethodEntry{u"Paste", 0,
                [](CNPTimeGrid& g, MethodArgs&, CNValue& r) { return FailOrRepaint(g, g.PasteBars() != 0, r); }},
    MethodEntry{u"DelSelectedBar", 0,
                [](CNPTimeGrid& g, MethodArgs&, CNValue& r) { return FailOrRepaint(g, g.DelSelectedBar(), r); }},
    MethodEntry{u"GetSelectedBarIndex", 2,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue&) {
                    CNValue* row = Ref(a);
                    CNValue* bar = Ref(a);
                    if (row) row->AssignNumber(g.GetSelectedBar() ? g.GetSelectedRowIndex() : -1);
                    if (bar) bar->AssignNumber(g.GetSelectedBar() ? g.GetSelectedBarIndex() : -1);
                    return 1;
                }},
    MethodEntry{u"CheckOverlapBarTime", 2,
                [](CNPTimeGrid& g, MethodArgs& a, CNValue& r) {
                    const int32_t row = a.Int();
                    const CNValue* times = a.Next();
                    const CNValue* skip = a.Next();
                    if (times) g.CheckOverlapBarTime(row, *times, skip, r);
                    return 1;
                }},
};

}  // namespace

void CNPTimeGrid::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPGridControl::ListScriptMethods(methods);
    for (const MethodEntry& entry : kMethods)
        core::AddScriptMethods(methods, {{entry.name, static_cast<uint8_t>(entry.min), core::kAnyArgumentCount}});
}

bool CNPTimeGrid::TakesMethodFirst(std::u16string_view method) const {
    for (const MethodEntry& entry : kMethods)
        if (entry.name == method) return true;
    return CNPGridControl::TakesMethodFirst(method);
}

bool CNPTimeGrid::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    for (const MethodEntry& entry : kMethods) {
        if (entry.name != method) continue;
        if (arguments.size() < entry.min) return false;
        MethodArgs args(arguments);
        return entry.run(*this, args, result) != 0;
    }
    return CNPGridControl::CallMethod(method, arguments, result);
}

// ---- Model operations

int32_t CNPTimeGrid::InsertRow(int32_t index, std::u16string_view name, std::u16string_view title) {
    // The rows list must stay in step with the grid's data rows: refuse what it cannot take.
    if (index < 0 || index > static_cast<int32_t>(m_rows.size()) || index > GetRowCount()) return 0;
    if (!InsertRows(index, 1)) return 0;
    auto* row = new Row;
    row->Name = platform::String(name);
    row->Title = platform::String(title);
    if (!m_rows.InsertAt(index, row)) {
        delete row;
        DeleteRows(index, 1);
        return 0;
    }
    return 1;
}

int32_t CNPTimeGrid::DelRow(int32_t index) {
    Row* row = GetRowAt(index);
    if (!row || index >= GetRowCount()) return 0;
    if (m_selectedBar && row->Bars.IndexOf(m_selectedBar) >= 0) {
        SelectBar(nullptr, -1, -1);
        // The selection handler may have changed the rows.
        if (GetRowAt(index) != row) return 0;
    }
    for (Bar* bar : row->Bars) ForgetEditedBar(bar);
    if (!DeleteRows(index, 1)) return 0;
    m_rows.DeleteAt(index);
    GetPaintState().shownRows = 0;
    return 1;
}

int32_t CNPTimeGrid::ClearRow() {
    if (m_selectedBar) SelectBar(nullptr, -1, -1);
    if (m_edit.Mode != 0) ForgetEditedBar(m_edit.Bar);
    SetRowCount(0);
    m_rows.DeleteAll();
    GetPaintState().shownRows = 0;
    return 1;
}

int32_t CNPTimeGrid::DelBar(int32_t row, int32_t bar) {
    if (row == -1 || bar == -1) return 0;
    Bar* target = GetBarAt(row, bar);
    if (!target) return 0;
    if (target == m_selectedBar) {
        SelectBar(nullptr, -1, -1);
        // The selection handler may have moved or removed the bar.
        if (GetBarAt(row, bar) != target) return 0;
    }
    ForgetEditedBar(target);
    GetRowAt(row)->Bars.DeleteAt(bar);
    return 1;
}

int32_t CNPTimeGrid::CopyBars() {
    if (!m_selectedBar) return 0;
    // Resolved first, so that the copy counts as a bar to paste.
    GetBarLayoutOf(*m_selectedBar);
    m_clipboardBar = *m_selectedBar;
    return 1;
}

int32_t CNPTimeGrid::CutBars() {
    if (!m_selectedBar) return 0;
    CopyBars();
    DelSelectedBar();
    return 1;
}

int32_t CNPTimeGrid::PasteBars() {
    if (!m_clipboardBar.ResolvedLayout || GetCursorRow() < 0) return 0;
    const int32_t rowIndex = DisplayRowToRow(GetCursorRow());
    Row* row = GetRowAt(rowIndex);
    if (!row) return 0;
    for (const Bar* bar : row->Bars) {
        if (bar && grids::TimesEqual(bar->Start, m_clipboardBar.Start) &&
            grids::TimesEqual(bar->End, m_clipboardBar.End))
            return 0;
    }
    auto* copy = new Bar(m_clipboardBar);
    const size_t before = row->Bars.size();
    row->Bars.Add(copy);
    if (row->Bars.size() == before) {
        delete copy;
        return 0;
    }
    FireBarEvent(u"OnEditorBarAdd", copy, rowIndex, static_cast<int32_t>(before), u"paste");
    return 1;
}

int32_t CNPTimeGrid::ScrollTime(std::u16string_view mode, double a1, double a2, double a3, double a4) {
    const OleDate s = m_rangeStart;
    const OleDate e = m_rangeEnd;
    const double span = grids::DiffDays(s, e);
    OleDate newStart;
    OleDate newEnd;
    const auto shift = [&](double days) {
        newStart = grids::AddDays(s, days);
        newEnd = grids::AddDays(e, days);
    };
    const auto is = [&](std::u16string_view word) { return platform::EqualsNoCase(mode, word); };
    if (is(u"backward")) {
        shift(-span);
    } else if (is(u"backward_half")) {
        shift(-span / 2);
    } else if (is(u"forward")) {
        shift(span);
    } else if (is(u"forward_half")) {
        shift(span / 2);
    } else if (is(u"now")) {
        const OleDate now = grids::CurrentLocalTime();
        newStart = grids::AddDays(now, -span);
        newEnd = now;
    } else if (is(u"nowleft")) {
        const OleDate now = grids::CurrentLocalTime();
        newStart = now;
        newEnd = grids::AddDays(now, span);
    } else if (is(u"ratio")) {
        shift(a1 * span);
    } else if (is(u"span")) {
        shift(SpanDays(util::TextOps::DoubleToLong(a1), util::TextOps::DoubleToLong(a2),
                       util::TextOps::DoubleToLong(a3), util::TextOps::DoubleToLong(a4)));
    } else if (is(u"zoom")) {
        if (!(a1 > 0.0)) return 0;
        const double whole = static_cast<double>(grids::DaysToWholeSeconds(span));
        const double zoomed = std::trunc(whole * a1);
        const double half = std::trunc((zoomed - whole) * 0.5);
        newStart = grids::AddDays(s, -half / 86400.0);
        newEnd = grids::AddDays(e, half / 86400.0);
    } else {
        return 1;
    }
    if (!newStart.IsValid() || !newEnd.IsValid()) return 0;
    if (grids::DaysToWholeSeconds(grids::DiffDays(newStart, newEnd)) < 1) return 0;
    if (newStart.GetYear() < 1970 || newEnd.GetYear() > 3000) return 0;
    m_rangeStart = newStart;
    m_rangeEnd = newEnd;
    Invalidate(0);
    return 1;
}

void CNPTimeGrid::CheckOverlapBarTime(int32_t row, const CNValue& times, const CNValue* skip, CNValue& result) {
    const Row* r = GetRowAt(row);
    if (!r) return;
    for (size_t i = 0; i < r->Bars.size(); ++i) {
        const Bar* bar = r->Bars[i];
        if (!bar) continue;
        bool skipped = false;
        for (uint32_t k = 0; skip && k < skip->GetElementCount(); ++k)
            if (util::TextOps::DoubleToLong(skip->GetNumber(k)) == static_cast<int32_t>(i)) skipped = true;
        if (skipped) continue;
        for (uint32_t k = 0; k < times.GetElementCount(); ++k) {
            const OleDate t = TimeFromValue(times, k);
            if (t.IsValid() && (grids::TimesEqual(t, bar->Start) || grids::TimesEqual(t, bar->End))) {
                result.AssignBool(0);
                return;
            }
        }
    }
}
