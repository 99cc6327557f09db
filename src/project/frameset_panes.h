// The geometry of a frameset's columns and rows, without windows: the pane records read from a
// column or row list, how the available width or height is shared among them, where the frames
// go, which separator a point hits and what a separator drag does to the panes beside it.
// Not here: the frameset window that applies these (frameset_wnd.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace project {

// One column or row of a frameset.
struct PaneRecord {
    static constexpr int32_t kStar = 0;      // a share of the rest ("*")
    static constexpr int32_t kPixels = 1;    // a fixed size in pixels
    static constexpr int32_t kFraction = 2;  // a fraction of the total ("n%")

    int32_t movable = 1;  // the separator after this pane can be dragged
    int32_t kind = kStar;
    double value = -1.0;  // pixels, or the fraction; -1 when not given
    double size = -1.0;   // current size in pixels
    double minimum = -1.0;
    int32_t clamped = 0;  // a star pane held at its minimum
};

// The items of a comma-separated list, empty ones included; an empty list gives one empty item.
std::vector<std::u16string_view> SplitPaneItems(std::u16string_view list);

// The pane records of a comma-separated column or row list: an item that is exactly "*" a star
// pane of size 0, an item holding "%" a fraction pane of its number / 100, any other item a
// pixel pane of its number (each read as a number from its start; no number, or an infinite or
// not-a-number one, gives 0). An empty list gives no panes.
std::vector<PaneRecord> ParsePaneList(std::u16string_view list);

// One item per separator (the separator after pane i takes item i, the last pane has none): an
// item beginning with Y or y makes it movable, another non-empty item fixed, an empty item (or
// none) leaves it.
void ApplyMovableSeparators(std::vector<PaneRecord>& panes, std::u16string_view list);
// Item i is pane i's minimum in pixels (an empty item 0); the last pane takes none, panes
// without an item keep theirs.
void ApplyPaneMinimums(std::vector<PaneRecord>& panes, std::u16string_view list);

// Shares available pixels among the panes with spacing pixels between neighbours: fraction
// panes take their part of the total, pixel and fraction panes keep at least their minimum,
// star panes share the rest in proportion to their previous sizes (evenly when those are all
// 0), held at their minimums where given. Nothing for no panes.
void DistributePaneSizes(std::vector<PaneRecord>& panes, int32_t available, int32_t spacing);

// The separator a position hits: the separator after pane i (a movable pane, not the last)
// whose centre line is within 5 pixels. The limits of a drag of it are low to high.
struct SeparatorHit {
    int32_t index = 0;
    int32_t low = 0;
    int32_t high = 0;
};
// Empty when no movable separator is within reach.
std::optional<SeparatorHit> HitSeparator(const std::vector<PaneRecord>& panes, int32_t position, int32_t spacing);

// A pane size or place as whole pixels: truncated toward zero and held within the 32-bit range
// (0 for not-a-number), so a nonsensical definition cannot overflow the conversion.
int32_t ToPixels(double value);

// The start of every pane (its left or top), each the last one's start plus its size and the
// spacing, truncated toward zero; empty for no panes.
std::vector<int32_t> PanePositions(const std::vector<PaneRecord>& panes, int32_t spacing);

// Moves the separator after pane index: that pane shrinks by delta and the next grows by
// delta; a fraction pane among the two gets its fraction recomputed from extent (the client
// width or height) unless extent is 0. False (nothing changed) for an index without a next pane.
bool MoveSeparator(std::vector<PaneRecord>& panes, int32_t index, int32_t delta, int32_t extent);

}  // namespace project
