// The working state of one expression evaluation and the temporaries it hands out, shared by the
// executer's postfix loop and its compiled form. Internal to the script folder. Not here: the
// thread's pools behind the temporaries (expression_executer.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "core/object.h"
#include "core/value.h"
#include "script/script_links.h"
#include "script/token.h"

class CNPropertyValue;
class CNSValue;

namespace script {

struct EvaluationFrame {
    // Where a temporary goes back to when the evaluation ends and nothing else holds it. Owner:
    // not a value but the hold a member-access read takes on its object, let go in the same order
    // as the property value it stands for would be.
    enum class Origin : uint8_t { Heap, Pool, Selections, Properties, Owner };
    struct Temporary {
        Temporary(CNValue* v, Origin o) : value(v), origin(o) {}
        explicit Temporary(CNObject* held) : owner(held), origin(Origin::Owner) {}
        union {
            CNValue* value;
            CNObject* owner;
        };
        Origin origin;
    };

    std::vector<CNValue*> stack;
    // The temporaries in the order they were recorded. Its own growing array: a record is two
    // stores and a count, the growth out of line, so a function that records one saves no
    // registers for it.
    class Temporaries {
    public:
        Temporaries() = default;
        Temporaries(const Temporaries&) = delete;
        Temporaries& operator=(const Temporaries&) = delete;
        ~Temporaries() { ::operator delete(m_items); }

        template <typename... Args>
        void emplace_back(Args... args) {
            if (m_end == m_capacity) [[unlikely]]
                Grow();
            *m_end++ = Temporary(args...);
        }
        void push_back(const Temporary& t) { emplace_back(t); }
        bool empty() const { return m_end == m_items; }
        size_t size() const { return static_cast<size_t>(m_end - m_items); }
        const Temporary& back() const { return m_end[-1]; }
        void pop_back() { --m_end; }
        void clear() { m_end = m_items; }
        const Temporary* begin() const { return m_items; }
        const Temporary* end() const { return m_end; }

    private:
        [[gnu::noinline]] void Grow();

        Temporary* m_items = nullptr;
        Temporary* m_end = nullptr;
        Temporary* m_capacity = nullptr;
    };

    Temporaries temporaries;
    CNValue::ArgumentList arguments;
    // The postfix loop's deferred steps, emptied by the loop when it ends; the tree records none.
    std::vector<CNValue*> increments;
    std::vector<CNValue*> decrements;
    ISCStatement* statement = nullptr;
    // The next token to evaluate (counting down to the closing ";" at 0) and the current one.
    int64_t position = 0;
    const CToken* token = nullptr;
    // What a member-access read of the compiled form gets the property into until its value is
    // copied out, and the target of an assignment to a member until the expression's value has
    // been delivered: both are as a new value whenever a get is handed them. used: one of them
    // may hold something, which the end of the evaluation clears.
    CNValue read;
    CNValue target;
    bool scratchUsed = false;
};

namespace detail {

// The evaluations running on the thread. Apart from the thread's pools: it needs no set-up, so
// the number programs, which take no frame, check it with one load.
extern thread_local constinit int32_t t_depth;

// Records v as a temporary of the evaluation, given back as its origin says when it ends.
inline void AddTemporary(EvaluationFrame& f, CNValue* v, EvaluationFrame::Origin origin) {
    f.temporaries.emplace_back(v, origin);
}
// A value of the thread's pool recorded as a temporary of the evaluation, to be overwritten whole
// by its user (it may still hold a scalar of an earlier use).
CNValue* NewTemporary(EvaluationFrame& f);
// An element selection of the thread's pool recorded as a temporary of the evaluation; Select
// fills it.
CNSValue* NewSelection(EvaluationFrame& f);
// An empty property value of owner's property name from the thread's pool, recorded as a
// temporary of the evaluation; the pool gives the owner back when the evaluation ends.
CNPropertyValue* NewPropertyTemporary(EvaluationFrame& f, CNObject* owner, const platform::String& name);
// Holds owner until the evaluation ends, recorded among the temporaries where a property value of
// it would be (one reference, given back in the same order). An object the evaluation holds
// already is not held again: the holds go last recorded first, so its first hold is the one that
// could end it, at the same moment.
inline void HoldOwner(EvaluationFrame& f, CNObject* owner) {
    for (const EvaluationFrame::Temporary& t : f.temporaries) {
        if (t.origin == EvaluationFrame::Origin::Owner && t.owner == owner) return;
    }
    owner->AddRef();
    f.temporaries.emplace_back(owner);
}
// Makes v as a new value again: empty, quality uncertain, no time, no flags.
inline void MakeNew(CNValue& v) {
    v.Clear();
    v.ResetScalar();
}
// An empty property value of property name without owner from the thread's pool, for its caller
// to keep (one reference): a property program's own value.
CNPropertyValue* TakePropertyValue(const platform::String& name);
// Whether v is the newest temporary, a plain pooled value that nothing else holds: its elements
// may be moved instead of copied, as nobody can see them afterwards.
inline bool IsSpareTemporary(const EvaluationFrame& f, const CNValue* v) {
    if (f.temporaries.empty()) return false;
    const EvaluationFrame::Temporary& t = f.temporaries.back();
    return t.origin == EvaluationFrame::Origin::Pool && t.value == v && t.value->GetRefCount() == 1;
}
// Whether v is a plain pooled temporary of the frame that nothing else holds, recorded at any
// place: an operand's own, which it may change once nothing reads it any more.
inline bool IsOwnTemporary(const EvaluationFrame& f, const CNValue* v) {
    for (const EvaluationFrame::Temporary* t = f.temporaries.end(); t != f.temporaries.begin();) {
        --t;
        if (t->origin != EvaluationFrame::Origin::Owner && t->value == v)
            return t->origin == EvaluationFrame::Origin::Pool && t->value->GetRefCount() == 1;
    }
    return false;
}
// The operator code of a binary postfix kind from "+" to "|=" and whether its result goes into
// the left operand; false for "=" and the other kinds.
bool BinaryCode(TokenKind kind, CNValue::Operator& op, bool& intoLeft);
// The factors of unary minus and plus.
const CNValue& MinusOne();
const CNValue& PlusOne();

}  // namespace detail

}  // namespace script
