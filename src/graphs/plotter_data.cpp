// The graphs' data methods: the three argument forms of "AddData", "AddPenData" and "SetPenData",
// the data input that turns script values into points (lack tests, type conversion, out-of-range
// rules, gap points, the bounded buffer), and the X range and probe methods.
// Not here: groups, pens and lines (plotter_methods.cpp).
#include <cmath>
#include <cstdlib>
#include <string>

#include "builtins/builtin_args.h"
#include "graphs/plot_graphs.h"
#include "graphs/plotter.h"
#include "graphs/plotter_methods.h"
#include "platform/clock.h"
#include "util/global.h"

namespace {

using builtins::PopArg;
using builtins::PopArgAsInt;
using builtins::PopArgNumber;
using M = graphs::PlotterMethod;

// A value seen as a table: elements per row (0 without dimensions, 1 for one dimension, the
// second size for two, the count over the first size beyond).
uint32_t ColumnCount(const CNValue& v) {
    switch (v.GetDimensionCount()) {
        case 0:
            return 0;
        case 1:
            return 1;
        case 2:
            return v.GetDimensionSize(1);
        default: {
            const uint32_t first = v.GetFirstDimensionSize();
            return first == 0 ? 0 : v.GetElementCount() / first;
        }
    }
}

// The element at (row, column) of the table; null past the element count. A one-dimensional
// value is read along its elements (width 1 would make the column the row).
const CNValue::ELEMENT* Element2D(const CNValue& v, uint32_t row, uint32_t column) {
    if (v.GetDimensionCount() <= 1) return row == 0 ? v.GetElement(column) : nullptr;
    const uint64_t at = uint64_t{row} * ColumnCount(v) + column;
    return at < v.GetElementCount() ? v.GetElement(static_cast<uint32_t>(at)) : nullptr;
}

// A script value as a UTC file time: a time as it is, a text read as a date-time literal, else 0.
uint64_t ValueToFileTime(const CNValue* v) {
    if (!v || v->GetElementCount() == 0) return 0;
    if (v->IsStringAt(0)) return CQGlobal::ParseDateTimeLiteral(v->GetText(0).view());
    if (v->IsTimeAt(0)) return v->GetTime(0);
    return 0;
}

// The number at the start of the text; 0 when it does not start with one.
double LeadingNumber(const platform::String& text) {
    const std::string utf8 = text.ToUtf8();
    return std::strtod(utf8.c_str(), nullptr);
}

}  // namespace

uint64_t CNPPlotter::TimeAt2D(const CNValue& value, uint32_t row, uint32_t column) {
    const CNValue::ELEMENT* e = Element2D(value, row, column);
    if (!e) return 0;
    if (e->GetKind() == CNValue::Kind::Time) return e->ToTime();
    const double number = e->ToNumber();
    return number > 0 && number < 1.8e19 ? static_cast<uint64_t>(number) : 0;
}

double CNPPlotter::SecondsFromCreation(uint64_t utcFileTime, bool withMilliseconds) const {
    const std::optional<platform::FileTime> local = platform::GetClock().UtcToLocal(platform::FileTime{utcFileTime});
    if (!local) return 0.0;
    const std::optional<platform::SystemTime> st = platform::SystemTimeFromFileTime(*local);
    if (!st) return 0.0;
    return CNPTrendGraph::SecondsBetween(*st, m_creationTime, withMilliseconds);
}

bool CNPPlotter::InputPenData(int32_t penNo, uint32_t count, const CNValue& xValue, uint32_t xRow,
                              const CNValue& yValue, uint32_t yRow, bool replace, bool merge) {
    CPlotPen* pen = GetPen(penNo);
    if (!pen) return false;
    if (replace) pen->data.clear();
    if (count == 0) return true;
    const PROPERTY& p = m_property;
    const bool xIsTime = xValue.IsTimeAt(0);
    const double lackNumber = LeadingNumber(p.valueForLack);
    const bool scaleShown = IsPenScaleShown(*pen);
    const uint32_t capacity = EffectivePointCapacity(*pen);
    bool merged = false;
    for (uint32_t i = 0; i < count; ++i) {
        const CNValue::ELEMENT* e = Element2D(yValue, yRow, i);
        const bool none = !e || e->GetKind() == CNValue::Kind::None;
        bool lack = false;
        switch (p.valueForLackType) {
            case 0:
                break;
            case 1:
                lack = none || (e->GetKind() == CNValue::Kind::String && e->ToText().IsEmpty());
                break;
            case 2:
                lack = none || (e->GetKind() == CNValue::Kind::String && e->ToText() == p.valueForLack);
                break;
            case 3:
                lack = none || e->ToNumber() == lackNumber;
                break;
            default:
                break;
        }
        // A missing element under NONE counts as 0, as an empty value reads.
        double y = graphs::LackValue();
        if (!lack) {
            y = e ? e->ToNumber() : 0.0;
            if (pen->dataType == static_cast<int32_t>(graphs::PenDataType::Boolean)) {
                y = y != 0.0 ? 1.0 : 0.0;
            } else if (pen->dataType == static_cast<int32_t>(graphs::PenDataType::Enumeration)) {
                y = std::trunc(y + 0.5);
            }
            if (scaleShown) {
                if (p.plotOutOfRange == 1 && (y < pen->low || y > pen->high)) continue;
                if (p.plotOutOfRange == 2) y = std::max(pen->low, std::min(pen->high, y));
            }
        }
        double x = 0.0;
        if (!p.isTimeAxis) {
            const CNValue::ELEMENT* xe = Element2D(xValue, xRow, i);
            x = xe ? xe->ToNumber() : 0.0;
        } else {
            const CNValue::ELEMENT* xe = Element2D(xValue, xRow, i);
            uint64_t utc = 0;
            if (xIsTime) {
                utc = xe ? xe->ToTime() : 0;
            } else if (xe) {
                utc = CQGlobal::ParseDateTimeLiteral(xe->ToText().view());
            }
            x = SecondsFromCreation(utc);
        }
        auto& data = pen->data;
        if (merge && !merged) {
            merged = true;
            while (!data.empty() && data.back().x >= x) data.pop_back();
        }
        if (p.diffForLack != 0.0 && !data.empty() && !graphs::IsLack(x) && !graphs::IsLack(data.back().x) &&
            x - data.back().x >= p.diffForLack) {
            data.push_back(SXYPair{(data.back().x + x) * 0.5, graphs::LackValue()});
        }
        data.push_back(SXYPair{x, y});
        // The buffer never grows past its capacity: the oldest points go first.
        if (data.size() > capacity) data.DropFront(data.size() - capacity);
    }
    FirePlotValueChanged(penNo - 1);
    return true;
}

int32_t CNPPlotter::GetDataCount(int32_t penNo) const {
    if (!m_selectedGroup) return -1;
    if (penNo < 1) {
        int64_t total = 0;
        for (const CPlotPen* pen : m_selectedGroup->pens) total += static_cast<int64_t>(pen->data.size());
        return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
    }
    const CPlotPen* pen = GetPen(penNo);
    return pen ? static_cast<int32_t>(pen->data.size()) : -1;
}

bool CNPPlotter::CallInputPenData(CNValue::ArgumentList& args, CNValue& result, bool replace) {
    const size_t n = args.size();
    if (n != 2 && n != 3 && n != 5) {
        Invalidate(0);
        return true;
    }
    const int32_t penNo = PopArgAsInt(args);
    bool shaped = false;
    bool ok = false;
    if (n == 2) {
        const CNValue* table = PopArg(args);
        shaped = table && table->GetDimensionCount() == 2 && table->GetFirstDimensionSize() == 2;
        if (shaped) ok = InputPenData(penNo, ColumnCount(*table), *table, 0, *table, 1, replace, false);
    } else if (n == 3) {
        const CNValue* xs = PopArg(args);
        const CNValue* ys = PopArg(args);
        shaped = xs && ys && xs->GetDimensionCount() == 1 && ys->GetDimensionCount() == 1 &&
                 xs->GetElementCount() == ys->GetElementCount();
        if (shaped) ok = InputPenData(penNo, xs->GetElementCount(), *xs, 0, *ys, 0, replace, false);
    } else {
        const CNValue* xs = PopArg(args);
        const int32_t xRow = PopArgAsInt(args);
        const CNValue* ys = PopArg(args);
        const int32_t yRow = PopArgAsInt(args);
        shaped = xs && ys && xs->GetDimensionCount() == 2 && ys->GetDimensionCount() == 2 && xRow >= 0 && yRow >= 0;
        if (shaped) {
            ok = InputPenData(penNo, ColumnCount(*xs), *xs, static_cast<uint32_t>(xRow), *ys,
                              static_cast<uint32_t>(yRow), replace, false);
        }
    }
    if (!shaped) {
        result.SetBool(0);
        Invalidate(0);
        return true;
    }
    if (!ok) {
        result.SetBool(0);
        return true;
    }
    Invalidate(0);
    return true;
}

bool CNPPlotter::GetProbeResult(int32_t probeNo, CNValue& result) {
    double x = 0.0;
    if (!GetProbeValueX(probeNo, &x)) return false;
    result.SetNumber(x);
    return true;
}

bool CNPPlotter::CallDataMethod(graphs::PlotterMethod id, CNValue::ArgumentList& args, CNValue& result) {
    const size_t n = args.size();
    switch (id) {
        case M::AddData:
        case M::AddPenData:
            return CallInputPenData(args, result, false);
        case M::SetPenData:
            return CallInputPenData(args, result, true);
        case M::ClearData: {
            if (n < 1) return false;
            const double number = std::trunc(PopArgNumber(args));
            // A number outside 32 bits counts as below 1.
            const int32_t penNo = number >= -2147483648.0 && number <= 2147483647.0 ? static_cast<int32_t>(number) : 0;
            const int32_t keep = args.empty() ? 0 : PopArgAsInt(args);
            TrimPenData(penNo, keep);
            Invalidate(0);
            return true;
        }
        case M::GetDataCount: {
            if (n < 1) return false;
            const double number = std::trunc(PopArgNumber(args));
            const int32_t penNo = number >= -2147483648.0 && number <= 2147483647.0 ? static_cast<int32_t>(number) : 0;
            result.SetNumber(GetDataCount(penNo));
            return true;
        }
        case M::SetTimeRangeX: {
            if (n != 2) return false;
            const uint64_t start = ValueToFileTime(PopArg(args));
            const uint64_t end = ValueToFileTime(PopArg(args));
            m_xMin = SecondsFromCreation(start, false);
            m_xMax = SecondsFromCreation(end, false);
            return true;
        }
        case M::SetPlotRangeX: {
            if (n != 2) return false;
            const double left = PopArgNumber(args);
            const double right = PopArgNumber(args);
            SetXRange(right, left);
            Invalidate(0);
            return true;
        }
        case M::GetPlotRangeX: {
            if (n != 2) return false;
            CNValue* left = PopArg(args);
            CNValue* right = PopArg(args);
            if (left && left->GetElementCount() > 0) left->SetNumberAt(m_xMin, 0);
            if (right && right->GetElementCount() > 0) right->SetNumberAt(m_xMax, 0);
            return true;
        }
        case M::SetProbePos: {
            if (n != 2) return false;
            const int32_t probeNo = PopArgAsInt(args);
            SetProbePos(probeNo, PopArgNumber(args));
            return true;
        }
        case M::GetProbePos: {
            if (n != 1) return false;
            const int32_t probeNo = PopArgAsInt(args);
            if (probeNo == 1) result.SetNumber(m_probe.probe1Ratio);
            if (probeNo == 2) result.SetNumber(m_probe.probe2Ratio);
            return true;
        }
        case M::FireProbeChanged:
            UpdateProbe();
            return true;
        case M::FirePlotValueChanged:
            FirePlotValueChangedAll();
            return true;
        case M::GetProbeValueX: {
            // Without an argument no probe is named.
            const int32_t probeNo = n >= 1 ? PopArgAsInt(args) : 0;
            if (!GetProbeResult(probeNo, result)) result.SetBool(0);
            return true;
        }
        case M::ResetMouseZoom:
            ResetMouseZoom();
            return true;
        default:
            return false;
    }
}
