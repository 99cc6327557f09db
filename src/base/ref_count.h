// Reference counting: the life rule of every shared object (values, tags,
// images, the project object tree, buffers, timers, alarm records).
// A new object starts at 1; the Release that reaches 0 calls Destroy.
// Holders call AddRef and Release themselves; base::ScopedRef holds one for a scope.
#pragma once

#include <atomic>
#include <cstdint>

class CQRefCnt {
public:
    CQRefCnt() = default;
    // A copy is a new object: it starts at 1 and shares nothing with the source's count.
    CQRefCnt(const CQRefCnt&) : m_refCount(1) {}
    CQRefCnt& operator=(const CQRefCnt&) { return *this; }

    // Returns the count after the increment. The same for every class (only a release may act on
    // counts of its own), so inline: a hold pays for no call.
    int32_t AddRef() { return m_refCount.fetch_add(1, std::memory_order_relaxed) + 1; }

    // Returns the count after the decrement; at 0 the object has been destroyed
    // and the caller must not touch it again.
    virtual int32_t Release() {
        const int32_t count = m_refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (count == 0) Destroy();
        return count;
    }

    // Ends the object: delete as its own class, or nothing for members and statics.
    virtual void Destroy() = 0;

    // Replaces the count and returns the previous one; never destroys.
    virtual int32_t SetRefCount(int32_t count) { return m_refCount.exchange(count, std::memory_order_acq_rel); }

    virtual int32_t GetRefCount() { return m_refCount.load(std::memory_order_seq_cst); }

    // The highest count at which a Release does more than count down: 1 (the Release that ends
    // the object) unless the class's own Release acts on counts of its own. A holder that finds a
    // higher count may keep its reference a while longer without anyone seeing the difference.
    virtual int32_t ReleaseActsAtMost() const { return 1; }

protected:
    // Protected: the only way to end an object through this base is Destroy. Virtual so that a
    // Destroy that deletes `this` in any class of a hierarchy runs the most-derived destructor.
    virtual ~CQRefCnt() = default;

private:
    std::atomic<int32_t> m_refCount{1};
};

// Gives a plain record type T the same life rule: struct TIMER : CQRefCntObj<TIMER> { ... };
template <typename T>
class CQRefCntObj : public CQRefCnt {
public:
    void Destroy() override { delete static_cast<T*>(this); }

protected:
    ~CQRefCntObj() = default;
};

namespace base {

// Holds one reference for the length of a scope: a call that runs script handlers may release
// every other reference to the object it is working on.
class ScopedRef {
public:
    explicit ScopedRef(CQRefCnt* object) : m_object(object) { m_object->AddRef(); }
    ScopedRef(const ScopedRef&) = delete;
    ScopedRef& operator=(const ScopedRef&) = delete;
    ~ScopedRef() { m_object->Release(); }

private:
    CQRefCnt* m_object;
};

}  // namespace base
