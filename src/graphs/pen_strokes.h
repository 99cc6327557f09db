// The strokes a one-pixel solid pen drew at its last paint (its thinned polylines and the lack
// lines between them, in drawing order), kept with everything that decided them, so that a
// repaint with the same points, ranges and rectangles draws them again without walking the
// points. Not for pens with marks, bars, lack crosses or wide lines, nor under OUTOFSCREEN.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/draw_types.h"

namespace graphs {

struct PenStrokesKey {
    uint64_t revision = 0;  // of the pen's points (PenPoints::Revision)
    double xMax = 0, xMin = 0, high = 0, low = 0, displayHigh = 0, displayLow = 0, barOffset = 0;
    int32_t dataType = 0, plotType = 0, lineStyle = 0, lackWidth = 0, lackStyle = 0;
    uint32_t color = 0;
    bool flatten = false;
    platform::Rect plot;
    platform::Rect clip;
    bool operator==(const PenStrokesKey&) const = default;
};

class PenStrokes {
public:
    struct Stroke {
        bool lack = false;  // a lack line: two points
        uint32_t first = 0;
        uint32_t count = 0;
    };

    bool Holds(const PenStrokesKey& key) const { return m_valid && m_key == key; }
    // Emptied for a new recording under the key.
    void Start(const PenStrokesKey& key) {
        m_key = key;
        m_valid = true;
        m_strokes.clear();
        m_points.clear();
    }
    void Forget() { m_valid = false; }
    void Add(bool lack, const std::vector<platform::Point>& points) {
        m_strokes.push_back({lack, static_cast<uint32_t>(m_points.size()), static_cast<uint32_t>(points.size())});
        m_points.insert(m_points.end(), points.begin(), points.end());
    }
    const std::vector<Stroke>& Strokes() const { return m_strokes; }
    const platform::Point* PointsOf(const Stroke& stroke) const { return m_points.data() + stroke.first; }

private:
    bool m_valid = false;
    PenStrokesKey m_key;
    std::vector<Stroke> m_strokes;
    std::vector<platform::Point> m_points;
};

}  // namespace graphs
