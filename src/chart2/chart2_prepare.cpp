// The chart's data preparation: counters of the series collection, per-series statistics and
// regression lines, per-category totals and stack extremes, the axes' data ranges and the
// category sort order. Not here: the axis ranges drawn (chart2_axis_range.cpp).
#include <algorithm>
#include <cmath>
#include <vector>

#include "chart2/chart2.h"

namespace chart2 {

namespace {

bool HiddenLabel(const DataLabels& labels, int32_t i) {
    const DataLabel* label = i < labels.Size() ? labels.GetAt(i) : nullptr;
    return label && !label->show;
}

void AddBySign(double v, double& sum, double& positive, double& negative) {
    sum += v;
    if (v > 0.0)
        positive += v;
    else if (v < 0.0)
        negative += v;
}

void Widen(double v, double& max, double& min) {
    if (IsNoValue(max) || v > max) max = v;
    if (IsNoValue(min) || v < min) min = v;
}

// The category totals of one X axis over its shown category series, and its stack extremes.
void SumCategories(Datas& datas, AxisX& axis, int32_t n) {
    DataSummarys& sums = axis.summaries;
    for (int32_t i = 0; i < n; ++i) {
        auto* summary = new DataSummary;
        summary->index = i;
        sums.Add(summary);
        if (HiddenLabel(axis.labels, i)) continue;
        for (Data* series : datas) {
            if (!series || !series->show || series->isXY || series->axisX != &axis) continue;
            const XY* point = i < series->Size() ? series->GetAt(i) : nullptr;
            if (!point || IsNoValue(point->y)) continue;
            const double y = point->y;
            summary->total += y;
            if (series->targetOfPie) {
                if (y > 0.0) {
                    summary->piePositive += y;
                    sums.pieTotalPositive += y;
                } else if (y < 0.0) {
                    summary->pieNegative += y;
                    sums.pieTotalNegative += y;
                }
            }
            if (series->Is(RenderType::Area)) {
                if (y > 0.0) summary->areaPositive += y;
                if (y < 0.0) summary->areaNegative += y;
            } else if (series->Is(RenderType::Column)) {
                if (y > 0.0) summary->columnPositive += y;
                if (y < 0.0) summary->columnNegative += y;
            }
        }
        if (axis.stackedColumnCount > 0) sums.UpdateStackRange(summary->columnPositive, summary->columnNegative);
        if (axis.stackedAreaCount > 0) sums.UpdateStackRange(summary->areaPositive, summary->areaNegative);
    }
}

// The stacking that applies to the series: its kind's chart-wide setting, else none.
int32_t StackingOf(const Datas& datas, const Data& series) {
    if (series.Is(RenderType::Column)) return datas.stackedColumn;
    if (series.Is(RenderType::Area)) return datas.stackedArea;
    return Datas::kNotStacked;
}

}  // namespace

void Data::ComputeStatistics(int32_t categoryCount, const DataLabels& labels) {
    xMax = yMax = xMin = yMin = kNoValue;
    sumX = sumY = positiveSumX = positiveSumY = negativeSumX = negativeSumY = 0.0;
    const int32_t count = isXY ? Size() : std::min(categoryCount, Size());
    for (int32_t i = 0; i < count; ++i) {
        const XY* point = GetAt(i);
        if (!point) continue;
        if (!isXY && HiddenLabel(labels, i)) continue;
        if (!IsNoValue(point->x)) {
            Widen(point->x, xMax, xMin);
            if (!isXY) AddBySign(point->x, sumX, positiveSumX, negativeSumX);
        }
        if (!IsNoValue(point->y)) {
            Widen(point->y, yMax, yMin);
            if (!isXY) AddBySign(point->y, sumY, positiveSumY, negativeSumY);
        }
    }
}

void Data::ComputeRegression() {
    if (!showRegressionLine) return;
    regressionCoefficients = FitPolynomial(*this, regressionDegree);
}

bool SolveLinearSystem(std::vector<std::vector<double>>& a, int32_t size, int32_t extraColumns, double tolerance) {
    const int32_t width = size + extraColumns;
    for (int32_t col = 0; col < size; ++col) {
        int32_t pivot = col;
        for (int32_t row = col + 1; row < size; ++row)
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
        if (std::fabs(a[pivot][col]) < tolerance) return false;
        std::swap(a[pivot], a[col]);
        const double p = a[col][col];
        for (int32_t j = col; j < width; ++j) a[col][j] /= p;
        for (int32_t row = 0; row < size; ++row) {
            if (row == col) continue;
            const double f = a[row][col];
            if (f == 0.0) continue;
            for (int32_t j = col; j < width; ++j) a[row][j] -= f * a[col][j];
        }
    }
    return true;
}

std::vector<double> FitPolynomial(const CVector<XY>& points, int32_t degree) {
    std::vector<const XY*> usable;
    for (const XY* p : points)
        if (p && !IsNoValue(p->x) && !IsNoValue(p->y)) usable.push_back(p);
    if (usable.size() < 2 || degree < 0) return {};
    const int32_t m = degree + 1;
    std::vector<std::vector<double>> a(m, std::vector<double>(m + 1, 0.0));
    std::vector<double> row(m);
    for (const XY* p : usable) {
        // (x^(m-1), ..., x, 1)
        double power = 1.0;
        for (int32_t i = m - 1; i >= 0; --i) {
            row[i] = power;
            power *= p->x;
        }
        for (int32_t i = 0; i < m; ++i) {
            for (int32_t j = 0; j < m; ++j) a[i][j] += row[i] * row[j];
            a[i][m] += row[i] * p->y;
        }
    }
    if (!SolveLinearSystem(a, m, 1, 1e-10)) return {};
    std::vector<double> coefficients(m);
    for (int32_t i = 0; i < m; ++i) coefficients[i] = a[i][m];
    return coefficients;
}

bool SortAscending(const SORTXY& a, const SORTXY& b) { return a.value < b.value; }
bool SortDescending(const SORTXY& a, const SORTXY& b) { return a.value > b.value; }

void Datas::BuildSortOrder() {
    sortOrder.DeleteAll();
    if (sortType == kSortNone || !firstAxisX) return;
    for (const DataSummary* summary : firstAxisX->summaries) {
        if (!summary) continue;
        auto* entry = new SORTXY;
        entry->index = summary->index;
        entry->value = summary->total;
        sortOrder.Add(entry);
    }
    std::stable_sort(sortOrder.begin(), sortOrder.end(), [this](const SORTXY* a, const SORTXY* b) {
        return sortType == kSortDescending ? SortDescending(*a, *b) : SortAscending(*a, *b);
    });
}

void Datas::Prepare(CNPChart2& chart, bool standard) {
    if (prepared) return;
    shownCount = columnSeriesCount = stackedColumnAxisCount = stackedAreaAxisCount = 0;
    pieSeriesShown = pieSeriesCount = maxPointCount = 0;
    firstShown = lastShown = -1;

    for (int32_t i = 0; i < Size(); ++i) {
        Data* series = GetAt(i);
        if (!series) continue;
        if (series->IsPieCategorySeries()) ++pieSeriesCount;
        if (!series->show) continue;
        if (series->IsPieCategorySeries()) ++pieSeriesShown;
        maxPointCount = std::max(maxPointCount, series->Size());
        if (series->Is(RenderType::Column)) ++columnSeriesCount;
        if (firstShown < 0) firstShown = i;
        lastShown = i;
        ++shownCount;
        if (series->axisX) series->axisX->ResetComputed();
        if (series->axisY) series->axisY->ResetComputed();
        series->ComputeRegression();
    }

    std::vector<AxisX*> axes;
    for (Data* series : *this) {
        if (!series || !series->show || !series->axisX) continue;
        AxisX& axis = *series->axisX;
        if (std::find(axes.begin(), axes.end(), &axis) == axes.end()) axes.push_back(&axis);
        const int32_t stacking = StackingOf(*this, *series);
        if (stacking != kNotStacked && (series->Is(RenderType::Column) || series->Is(RenderType::Area))) {
            const bool column = series->Is(RenderType::Column);
            int32_t& onAxis = column ? axis.stackedColumnCount : axis.stackedAreaCount;
            if (onAxis == 0) ++(column ? stackedColumnAxisCount : stackedAreaAxisCount);
            ++onAxis;
            if (column && axis.stackGroup < 0) {
                int32_t groups = 0;
                for (const AxisX* other : axes)
                    if (other->stackGroup >= 0) ++groups;
                axis.stackGroup = groups;
            }
        }
        if (series->isXY) {
            ++axis.xySeriesCount;
        } else {
            ++axis.categorySeriesCount;
            axis.maxCategoryPoints = std::max(axis.maxCategoryPoints, series->Size());
        }
    }

    for (AxisX* axis : axes)
        if (axis->divs == -1) axis->divs = axis->HasCategorySeries() ? axis->maxCategoryPoints - 1 : 5;

    for (AxisX* axis : axes) {
        axis->summaries.DeleteAll();
        axis->summaries.pieTotalPositive = axis->summaries.pieTotalNegative = 0.0;
        axis->summaries.stackMax = axis->summaries.stackMin = kNoValue;
        const int32_t n = axis->GetCategoryCount();
        if (n > 0)
            for (Data* series : *this)
                if (series && series->show && series->axisX == axis) series->ComputeStatistics(n, axis->labels);
        if (axis->HasCategorySeries()) SumCategories(*this, *axis, n);
    }

    for (Data* series : *this) {
        if (!series || !series->show) continue;
        double high = series->yMax, low = series->yMin;
        const int32_t stacking = StackingOf(*this, *series);
        const DataSummarys* sums = series->axisX ? &series->axisX->summaries : nullptr;
        if (sums && stacking == kStack) {
            high = sums->stackMax;
            low = sums->stackMin;
        } else if (sums && stacking == kStack100Percent) {
            high = sums->stackMax != 0.0 ? 1.0 : 0.0;
            low = sums->stackMin != 0.0 ? -1.0 : 0.0;
            if (sums->stackMax == 0.0 && sums->stackMin == 0.0) high = 1.0;
            if (series->axisY) series->axisY->percentAxis = 1;
        }
        if (series->axisX) series->axisX->UpdateDataRange(series->xMax, series->xMin);
        if (series->axisY) series->axisY->UpdateDataRange(high, low);
    }

    if (standard) BuildSortOrder();
    chart.GetRenderer().SortData(*this);
    prepared = 1;
}

}  // namespace chart2
