// The strokes a one-pixel solid pen drew at its last paint (its thinned polylines and the lack
// lines between them, in drawing order), kept with everything that decided them, so that a
// repaint with the same points, ranges and rectangles draws them again without walking the
// points. Not for pens with marks, bars, lack crosses or wide lines, nor under OUTOFSCREEN.
// Where the points were ordered, it also keeps where the walk can go on once points have only
// been appended: the strokes up to the end of the last run's next-to-last pixel column (the
// columns before it cannot change) and the walk's state at that point, so that a live trend's
// paint walks only its last column and the new points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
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
    // Everything but the revision.
    bool SameDrawing(const PenStrokesKey& other) const {
        PenStrokesKey same = other;
        same.revision = revision;
        return same == *this;
    }
};

// Where a walk over ordered points goes on after appends: at point `index` (the last of its pixel
// column inside the last run), whose pixel is `pixel` and value `value` (as the walk saw it), with
// the first `strokes` strokes and the first `points` points of the next one kept.
struct PenStrokesResume {
    uint64_t lineage = 0;  // of the points walked (PenPoints::Lineage)
    size_t walked = 0;     // how many points the list had
    size_t spanFirst = 0;  // the first point walked
    size_t index = 0;
    double pixelX = 0, pixelY = 0;
    double x = 0, y = 0;
    size_t strokes = 0;
    uint32_t points = 0;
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
        m_resume.reset();
    }
    // The walk can go on from the kept resume point: everything but the revision is the same,
    // the points are of the same lineage and no fewer, and the walk starts where it did.
    const PenStrokesResume* ResumeFor(const PenStrokesKey& key, uint64_t lineage, size_t count,
                                      size_t spanFirst) const {
        if (!m_valid || !m_resume || !m_key.SameDrawing(key)) return nullptr;
        const PenStrokesResume& r = *m_resume;
        if (r.lineage != lineage || count < r.walked || r.spanFirst != spanFirst) return nullptr;
        return &*m_resume;
    }
    // Back to the strokes the resume point keeps, recording on under the new key.
    void GoOnFrom(const PenStrokesKey& key, const PenStrokesResume& resume) {
        m_key = key;
        m_strokes.resize(resume.strokes + (resume.points != 0 ? 1 : 0));
        if (resume.points != 0) m_strokes.back().count = resume.points;
        m_points.resize(m_strokes.empty() ? 0 : m_strokes.back().first + m_strokes.back().count);
        m_resume.reset();
    }
    void SetResume(const PenStrokesResume& resume) { m_resume = resume; }
    void Forget() {
        m_valid = false;
        m_resume.reset();
    }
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
    std::optional<PenStrokesResume> m_resume;
};

}  // namespace graphs
