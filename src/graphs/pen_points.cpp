// The changes of a pen's point list that drop points, each keeping the count of falls.
#include "graphs/pen_points.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace graphs {

namespace {
std::atomic<uint64_t> g_lastRevision{0};
}  // namespace

void PenPoints::Renew() { m_revision = g_lastRevision.fetch_add(1, std::memory_order_relaxed) + 1; }

// Drawn from the revisions' counter, so that no two lists ever share a lineage by chance.
void PenPoints::RenewLineage() { m_lineage = g_lastRevision.fetch_add(1, std::memory_order_relaxed) + 1; }

PenPoints::PenPoints(PenPoints&& other) noexcept
    : m_points(std::move(other.m_points)),
      m_falls(other.m_falls),
      m_revision(other.m_revision),
      m_lineage(other.m_lineage) {
    other.m_points.clear();
    other.m_falls = 0;
    other.Renew();
    other.RenewLineage();
}

PenPoints& PenPoints::operator=(const PenPoints& other) {
    if (this == &other) return *this;
    m_points = other.m_points;
    m_falls = other.m_falls;
    m_revision = other.m_revision;
    RenewLineage();
    return *this;
}

PenPoints& PenPoints::operator=(PenPoints&& other) noexcept {
    if (this == &other) return *this;
    m_points = std::move(other.m_points);
    m_falls = other.m_falls;
    m_revision = other.m_revision;
    m_lineage = other.m_lineage;
    other.m_points.clear();
    other.m_falls = 0;
    other.Renew();
    other.RenewLineage();
    return *this;
}

void PenPoints::pop_back() {
    if (m_points.empty()) return;
    RenewLineage();
    const size_t n = m_points.size();
    if (n >= 2 && Falls(m_points[n - 2], m_points[n - 1])) --m_falls;
    m_points.pop_back();
    Renew();
}

void PenPoints::clear() {
    RenewLineage();
    m_points.clear();
    m_falls = 0;
    Renew();
}

void PenPoints::DropFront(size_t count) {
    RenewLineage();
    const size_t n = m_points.size();
    count = std::min(count, n);
    if (count == n) {
        clear();
        return;
    }
    // The pairs that end at or before the first point kept go with the points.
    for (size_t i = 0; i < count; ++i) {
        if (Falls(m_points[i], m_points[i + 1])) --m_falls;
    }
    m_points.erase(m_points.begin(), m_points.begin() + static_cast<std::ptrdiff_t>(count));
    Renew();
}

void PenPoints::DropBack(size_t count) {
    RenewLineage();
    const size_t n = m_points.size();
    count = std::min(count, n);
    if (count == n) {
        clear();
        return;
    }
    for (size_t i = n - count; i < n; ++i) {
        if (Falls(m_points[i - 1], m_points[i])) --m_falls;
    }
    m_points.erase(m_points.end() - static_cast<std::ptrdiff_t>(count), m_points.end());
    Renew();
}

void PenPoints::Recount() {
    m_falls = 0;
    for (size_t i = 1; i < m_points.size(); ++i) {
        if (Falls(m_points[i - 1], m_points[i])) ++m_falls;
    }
}

}  // namespace graphs
