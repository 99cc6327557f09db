// CLockedQueue<T>: the first-in-first-out hand-over of records between a worker or event thread
// and the user-interface thread, with a lock of its own held for one push or pop only, and an
// optional bound past which a push is refused instead of growing. Not here: who drains it.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

template <typename T>
class CLockedQueue {
public:
    // limit 0: no bound.
    explicit CLockedQueue(size_t limit = 0) : m_limit(limit) {}

    // Appends at the back; false (record dropped) when the queue holds its limit already.
    bool Push(T record) {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_limit != 0 && m_records.size() >= m_limit) return false;
        m_records.push_back(std::move(record));
        return true;
    }
    // Takes the oldest record; none when empty.
    std::optional<T> Pop() {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_records.empty()) return std::nullopt;
        std::optional<T> record(std::move(m_records.front()));
        m_records.pop_front();
        return record;
    }
    // Drops every record.
    void Clear() {
        std::lock_guard<std::mutex> lock(m_lock);
        m_records.clear();
    }
    size_t Size() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_records.size();
    }
    // Whether a push would be taken now.
    bool HasRoom() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_limit == 0 || m_records.size() < m_limit;
    }
    // Runs f on the records under the lock (f must not block or touch the queue).
    template <typename F>
    void WithRecords(F&& f) {
        std::lock_guard<std::mutex> lock(m_lock);
        f(m_records);
    }
    size_t GetLimit() const { return m_limit; }

private:
    mutable std::mutex m_lock;
    std::deque<T> m_records;
    const size_t m_limit;
};
