// A pen's point and the list of a pen's points in the order received, which keeps count of the
// neighbours whose X values fall, so that a paint knows at once whether the X values are in order
// and may look up the shown range by binary search, and a revision that every change renews (a
// number no other list has had, so a copy shares it only while its points are the same), and a
// lineage that every change but an append renews, and every copy too, so that a paint can tell
// that the points it walked before are still the first ones. Not here: the bound on the list's
// length (CNPPlotter::EffectivePointCapacity) or what the values mean.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

struct SXYPair {
    double x = 0.0;
    double y = 0.0;
};

namespace graphs {

// Only these members change the points, so the count of falls stays true.
class PenPoints {
public:
    using const_iterator = std::deque<SXYPair>::const_iterator;

    PenPoints() { RenewLineage(); }
    // A copy is a lineage of its own; a move hands its lineage on and leaves an empty list.
    PenPoints(const PenPoints& other) : m_points(other.m_points), m_falls(other.m_falls), m_revision(other.m_revision) {
        RenewLineage();
    }
    PenPoints(PenPoints&& other) noexcept;
    PenPoints& operator=(const PenPoints& other);
    PenPoints& operator=(PenPoints&& other) noexcept;
    ~PenPoints() = default;

    size_t size() const { return m_points.size(); }
    bool empty() const { return m_points.empty(); }
    const SXYPair& operator[](size_t i) const { return m_points[i]; }
    const SXYPair& front() const { return m_points.front(); }
    const SXYPair& back() const { return m_points.back(); }
    const_iterator begin() const { return m_points.begin(); }
    const_iterator end() const { return m_points.end(); }

    void push_back(const SXYPair& point) {
        if (!m_points.empty() && Falls(m_points.back(), point)) ++m_falls;
        m_points.push_back(point);
        Renew();
    }
    // Nothing on an empty list.
    void pop_back();
    void clear();
    // The first (last) count points go; all of them when there are fewer.
    void DropFront(size_t count);
    void DropBack(size_t count);
    // Every point the predicate picks goes.
    template <typename Pick>
    void EraseIf(Pick pick) {
        std::erase_if(m_points, pick);
        Recount();
        Renew();
        RenewLineage();
    }

    // True when no X value is below the one before it and none is NaN (a single point counts).
    bool IsOrdered() const { return m_falls == 0; }
    uint64_t Revision() const { return m_revision; }
    // Unchanged while points are only appended: the first points are those of that time.
    uint64_t Lineage() const { return m_lineage; }

private:
    // NaN on either side counts as a fall.
    static bool Falls(const SXYPair& before, const SXYPair& after) { return !(before.x <= after.x); }
    void Recount();
    void Renew();
    void RenewLineage();

    std::deque<SXYPair> m_points;
    size_t m_falls = 0;
    uint64_t m_revision = 0;  // 0: empty since made
    uint64_t m_lineage = 0;
};

}  // namespace graphs
