// Pane lists, pane size distribution, separator hit tests and separator moves of a frameset,
// all plain arithmetic with the truncations the frameset has always made. Not here: windows.
#include "project/frameset_panes.h"

#include <cmath>
#include <cstdint>

#include "platform/number_text.h"

namespace project {

namespace {

double Trunc(double value) { return std::trunc(value); }

// A list item's number; "inf" and "nan", which the number reader takes, count as no number.
double ItemNumber(std::u16string_view item) {
    const double value = platform::Atof(item);
    return std::isfinite(value) ? value : 0.0;
}

bool HasMinimum(const PaneRecord& pane) { return pane.minimum != -1.0; }

}  // namespace

std::vector<std::u16string_view> SplitPaneItems(std::u16string_view list) {
    std::vector<std::u16string_view> items;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(u',', start);
        if (end == std::u16string_view::npos) end = list.size();
        items.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

std::vector<PaneRecord> ParsePaneList(std::u16string_view list) {
    std::vector<PaneRecord> panes;
    if (list.empty()) return panes;
    for (const std::u16string_view item : SplitPaneItems(list)) {
        PaneRecord pane;
        if (item == u"*") {
            pane.kind = PaneRecord::kStar;
            pane.value = 0.0;
            pane.size = 0.0;
        } else if (item.find(u'%') != std::u16string_view::npos) {
            pane.kind = PaneRecord::kFraction;
            pane.value = ItemNumber(item) / 100.0;
            pane.size = 0.0;
        } else {
            pane.kind = PaneRecord::kPixels;
            pane.value = ItemNumber(item);
            pane.size = pane.value;
        }
        panes.push_back(pane);
    }
    return panes;
}

void ApplyMovableSeparators(std::vector<PaneRecord>& panes, std::u16string_view list) {
    const std::vector<std::u16string_view> items = SplitPaneItems(list);
    for (size_t i = 0; i < items.size() && i + 1 < panes.size(); ++i) {
        if (items[i].empty()) continue;
        panes[i].movable = (items[i].front() == u'Y' || items[i].front() == u'y') ? 1 : 0;
    }
}

void ApplyPaneMinimums(std::vector<PaneRecord>& panes, std::u16string_view list) {
    const std::vector<std::u16string_view> items = SplitPaneItems(list);
    for (size_t i = 0; i < items.size() && i + 1 < panes.size(); ++i) panes[i].minimum = ItemNumber(items[i]);
}

void DistributePaneSizes(std::vector<PaneRecord>& panes, int32_t available, int32_t spacing) {
    if (panes.empty()) return;
    const double total = double(available) - double(panes.size() - 1) * spacing;
    double starSum = 0.0;
    double fixedSum = 0.0;
    int64_t starCount = 0;
    bool starMinimums = false;
    for (PaneRecord& pane : panes) {
        if (pane.kind == PaneRecord::kFraction) pane.size = total * pane.value;
        if (pane.kind == PaneRecord::kStar) {
            starSum = Trunc(starSum + pane.size);
            ++starCount;
            if (HasMinimum(pane)) starMinimums = true;
        } else {
            if (HasMinimum(pane) && pane.minimum > pane.size) pane.size = pane.minimum;
            fixedSum = Trunc(fixedSum + pane.size);
        }
    }
    if (starCount == 0) return;
    double rest = total - fixedSum;

    if (!starMinimums) {
        for (PaneRecord& pane : panes) {
            if (pane.kind != PaneRecord::kStar) continue;
            if (rest < 1) {
                pane.size = 0.0;
            } else if (starSum == 0) {
                pane.size = double(static_cast<int64_t>(rest) / starCount);
            } else {
                pane.size = rest * pane.size / starSum;
            }
        }
        return;
    }
    if (rest < 1) {
        for (PaneRecord& pane : panes) {
            if (pane.kind == PaneRecord::kStar) pane.size = HasMinimum(pane) ? pane.minimum : 0.0;
        }
        return;
    }
    if (starSum == 0) {
        const int64_t share = static_cast<int64_t>(rest) / starCount;
        for (PaneRecord& pane : panes) {
            if (pane.kind != PaneRecord::kStar) continue;
            if (HasMinimum(pane) && pane.minimum > double(share)) {
                pane.size = pane.minimum;
                rest = Trunc(rest - pane.minimum);
                --starCount;
                pane.clamped = 1;
            } else {
                pane.clamped = 0;
            }
        }
        if (starCount == 0) return;
        for (PaneRecord& pane : panes) {
            if (pane.kind != PaneRecord::kStar || pane.clamped) continue;
            pane.size = rest < 1 ? 0.0 : double(static_cast<int64_t>(rest) / starCount);
        }
        return;
    }
    for (PaneRecord& pane : panes) {
        if (pane.kind != PaneRecord::kStar) continue;
        if (HasMinimum(pane) && rest * pane.size / starSum < pane.minimum) {
            pane.size = pane.minimum;
            rest = Trunc(rest - pane.minimum);
            --starCount;
            pane.clamped = 1;
        } else {
            pane.clamped = 0;
        }
    }
    if (starCount == 0) return;
    for (PaneRecord& pane : panes) {
        if (pane.kind == PaneRecord::kStar && !pane.clamped) pane.size = rest * pane.size / starSum;
    }
}

std::optional<SeparatorHit> HitSeparator(const std::vector<PaneRecord>& panes, int32_t position, int32_t spacing) {
    double start = 0.0;
    for (size_t i = 0; i + 1 < panes.size(); ++i) {
        const PaneRecord& pane = panes[i];
        if (pane.movable) {
            const double edge = Trunc(spacing + pane.size + start);
            const double centre = edge - spacing / 2;
            if (centre - 5 <= position && position <= centre + 5) {
                SeparatorHit hit;
                hit.index = static_cast<int32_t>(i);
                hit.low = ToPixels(edge - pane.size - spacing / 2);
                hit.high = ToPixels(edge + panes[i + 1].size - spacing / 2);
                return hit;
            }
        }
        start += spacing + pane.size;
    }
    return std::nullopt;
}

int32_t ToPixels(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

std::vector<int32_t> PanePositions(const std::vector<PaneRecord>& panes, int32_t spacing) {
    std::vector<int32_t> positions;
    positions.reserve(panes.size());
    double at = 0.0;
    for (const PaneRecord& pane : panes) {
        positions.push_back(ToPixels(at));
        at = Trunc(spacing + pane.size + at);
    }
    return positions;
}

bool MoveSeparator(std::vector<PaneRecord>& panes, int32_t index, int32_t delta, int32_t extent) {
    if (index < 0 || static_cast<size_t>(index) + 1 >= panes.size()) return false;
    PaneRecord& before = panes[static_cast<size_t>(index)];
    PaneRecord& after = panes[static_cast<size_t>(index) + 1];
    before.size -= delta;
    after.size += delta;
    if (extent != 0) {
        if (before.kind == PaneRecord::kFraction) before.value = before.size / extent;
        if (after.kind == PaneRecord::kFraction) after.value = after.size / extent;
    }
    return true;
}

}  // namespace project
