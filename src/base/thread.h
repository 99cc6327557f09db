// Worker threads: CQThread runs one thread for an object and stops it on
// request through a stop flag and an auto-reset wake event; the body is the
// Run of a CQThreadConnectionPoint. CQThreadStandard is the usual form, an
// object that is its own body. Locks for the data a worker shares are not
// here (see critical.h).
#pragma once

#include <cstdint>
#include <memory>
#include <thread>
#include <utility>

// The body of a worker thread.
class CQThreadConnectionPoint {
public:
    virtual ~CQThreadConnectionPoint() = default;
    // Called once on the new thread; returns the thread's exit code (0 by default, at once).
    virtual uint32_t Run() { return 0; }
};

class CQThread {
public:
    // Stop waits this many steps of this length for a worker to end, then abandons it.
    static constexpr uint32_t kStopWaitStepMs = 1000;
    static constexpr int kStopWaitCount = 11;

    // No connection point, all flags clear, the wake event unsignalled.
    CQThread();
    // Stop(true). A class whose own Run uses its members stops in its own destructor first.
    ~CQThread();
    CQThread(const CQThread&) = delete;
    CQThread& operator=(const CQThread&) = delete;

    // Whose Run the next Start runs; null runs nothing.
    void SetConnectionPoint(CQThreadConnectionPoint* connectionPoint);

    // Returns 1 when a thread was started or one is running (nothing is done then), 0 when no
    // thread can be created (flags stay clear). With wait, returns once the thread has begun,
    // and so with IsRunning() already true when there is a connection point.
    int32_t Start(bool wait);

    // Asks the worker to end and wakes it; with wait, waits up to kStopWaitCount steps of
    // kStopWaitStepMs (waking it again after each) and then abandons it: the abandoned body keeps
    // its stop request, and the object is idle with clear flags for its next Start. Always
    // returns 1; on an idle object it does nothing (the stop flag is not set).
    int32_t Stop(bool wait);

    // Returns the running flag: set by the thread before Run, cleared after it.
    bool IsRunning() const;
    // Stores value (non-zero = running) in the running flag and returns value.
    int32_t SetRunning(int32_t value);
    // Returns the stop flag: set by Stop, cleared when the body has returned. On the worker's own
    // thread this and WaitForWake read its start's flag, which stays set once Stop abandons it.
    bool IsStopRequested() const;

    // For the body: returns 0 at once when a stop is requested; else waits for Wake and returns
    // 0 (woken) or 258 (timeoutMs passed; platform::kWaitForever waits without end).
    uint32_t WaitForWake(uint32_t timeoutMs);
    // Ends the body's current or next WaitForWake. Always returns true.
    bool Wake();

    // Test seam: the length of Stop's wait steps; 0 restores kStopWaitStepMs.
    static void SetStopWaitStepForTests(uint32_t stepMs);

private:
    struct State;
    struct Run;

public:
    // The stop flag and the wake event as a body keeps them: a copy shares its start's block, so a
    // body that Stop abandoned still sees its stop request, also after the object is gone. Bodies
    // read their stop and wake only through the copy they take when they begin.
    class Signals {
    public:
        // The stop flag; it stays set once Stop has abandoned the body, so a body back from a
        // long call still ends.
        bool IsStopRequested() const;
        // As CQThread::WaitForWake.
        uint32_t WaitForWake(uint32_t timeoutMs) const;

    private:
        friend class CQThread;
        explicit Signals(std::shared_ptr<State> state) : m_state(std::move(state)) {}
        std::shared_ptr<State> m_state;
    };
    // This object's signals, for a body to copy when it begins; never fails. Called on the worker's
    // own thread, they are its start's, even when Stop has already given up on it.
    Signals GetSignals() const;

private:
    // The block a call reads: on a worker's own thread its start's, elsewhere the object's.
    State& CallersBlock() const;
    static uint32_t ThreadEntry(CQThreadConnectionPoint* connectionPoint, State& state, Run& run);
    void Abandon();
    void ReleaseThread();

    CQThreadConnectionPoint* m_connectionPoint = nullptr;
    // Flags and wake event, shared with every thread started here, so that a body that outlives
    // this object still writes into live memory.
    std::shared_ptr<State> m_state;
    std::shared_ptr<Run> m_run;  // the last start, as Stop waits on it; null before the first
    std::thread m_thread;        // the last start's thread, until joined or abandoned
};

// An object that is its own worker body: derive, override Run, call Start and Stop on itself.
class CQThreadStandard : public CQThread, public CQThreadConnectionPoint {
public:
    // Sets the connection point to this object.
    CQThreadStandard();
};
