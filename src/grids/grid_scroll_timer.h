// CNPTimer: the process-wide table of the grids' drag auto-scroll timers, from timer id to
// grid; a firing timer calls its grid's OnDragAutoScroll with the id. Not here: what a step
// scrolls (the grid's input sources) or the timer itself (platform/interval_timer.h).
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/interval_timer.h"

class CNPGridObject;

class CNPTimer {
public:
    // The one table, made on first use.
    static CNPTimer& Instance();
    virtual ~CNPTimer();

    // A new timer for the grid every interval milliseconds; its id, or 0 when none could run.
    int32_t StartTimer(CNPGridObject* grid, uint32_t intervalMs);
    // Removes the id and stops its timer; nothing for an unknown id.
    void StopTimer(int32_t id);
    // Stops every timer of the grid; nothing when it has none.
    void StopTimersOf(const CNPGridObject* grid);
    // The grid of the id; null for an unknown id.
    CNPGridObject* FindGrid(int32_t id) const;

private:
    CNPTimer() = default;
    void OnTimer(int32_t id);

    struct Entry {
        CNPGridObject* grid = nullptr;
        std::unique_ptr<platform::IntervalTimer> timer;
    };
    std::map<int32_t, Entry> m_timers;
    int32_t m_nextId = 1;
};
