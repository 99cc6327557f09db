// The expression executer: one pass over a postfix sequence with a value stack. The working
// state of an evaluation lives in a frame taken from a per-thread pool, so a script function that
// calls back into the same executer gets a frame of its own; plain temporaries come from a
// per-thread pool of values, so a scalar temporary costs no heap allocation once the pool is warm;
// element selections (a[i]) come from a pool of their own.
// What never changes between evaluations (parsed literals, split call names, call keys, names the
// statement keeps for good) is worked out once per token.
#include "script/expression_executer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>

#include "core/argument_stack.h"
#include "core/class_registry.h"
#include "core/external_property.h"
#include "core/object.h"
#include "script/compiled_expression.h"
#include "script/evaluation_frame.h"
#include "script/last_operand.h"
#include "script/number_operations.h"
#include "script/script_value.h"
#include "script/tokenizer.h"

using platform::String;
using script::ErrorCode;
using script::EvaluationFrame;
using script::TokenKind;
using script::detail::BinaryCode;
using script::detail::IsSpareTemporary;
using script::detail::MinusOne;
using script::detail::NewSelection;
using script::detail::NewTemporary;
using script::detail::PlusOne;
using script::detail::t_depth;
using Op = CNValue::Operator;

namespace {

// Enough for the temporaries of the deepest usual nesting; more are released to the heap.
constexpr size_t kPoolLimit = 512;

// Values kept for the next evaluations, at most kPoolLimit, in room of their own: taking one
// and giving one back are a load and a store, with no growth to check.
template <typename T>
struct FreeList {
    T* items[kPoolLimit] = {};
    size_t count = 0;

    bool Full() const { return count == kPoolLimit; }
    void Put(T* v) { items[count++] = v; }
    // The last one given back, or null when none is left.
    T* TakeOrNull() { return count ? items[--count] : nullptr; }
    // The last one given back, or a new one when none is left.
    T* Take() {
        if (!count) [[unlikely]]
            return Fresh();
        return items[--count];
    }
    [[gnu::noinline]] static T* Fresh() { return new T(); }
    void ReleaseAll() {
        while (count) items[--count]->Release();
    }
};

// The thread's pools. Nothing to destroy, so no access pays a first-use check; ThreadEnd
// empties them.
struct ThreadState {
    FreeList<CNValue> freeValues;
    FreeList<CNSValue> freeSelections;
    FreeList<CNPropertyValue> freeProperties;
};

thread_local constinit ThreadState t_state;

// Owns the thread's frames and gives the pools' values back when the thread ends. Made with the
// first frame: nothing goes into a pool before an evaluation has had one.
struct ThreadEnd {
    std::vector<std::unique_ptr<EvaluationFrame>> frames;

    ThreadEnd() = default;
    ThreadEnd(const ThreadEnd&) = delete;
    ThreadEnd& operator=(const ThreadEnd&) = delete;
    ~ThreadEnd() {
        t_state.freeValues.ReleaseAll();
        t_state.freeSelections.ReleaseAll();
        t_state.freeProperties.ReleaseAll();
    }
};

thread_local ThreadEnd t_end;

// The frame of each nesting depth, made on first need and owned by t_end.frames. Apart from
// t_state: an array of plain pointers needs no set-up on the thread, so taking a frame pays no
// first-use check and no size test. Depths stop below kMaxNesting.
thread_local constinit EvaluationFrame* t_frames[CExpressionExecuter::kMaxNesting] = {};

// Takes the frame of the current depth for one evaluation and hands it back, emptied, when the
// evaluation ends (also when an exception passes through it). The postfix loop's deferred steps
// are emptied by the loop itself (PostfixSteps): the tree never records any.
class FrameLease {
public:
    // For a caller that found the depth below kMaxNesting.
    FrameLease() {
        const size_t depth = static_cast<size_t>(t_depth);
        m_frame = t_frames[depth];
        if (!m_frame) [[unlikely]]
            m_frame = AddFrames(depth);
        ++t_depth;
    }
    // Inline: an evaluation that held nothing (no temporary, no argument, no scratch value) ends
    // with a few stores; the rest is out of line.
    [[gnu::always_inline]] ~FrameLease() {
        End(*m_frame);
        --t_depth;
    }
    FrameLease(const FrameLease&) = delete;
    FrameLease& operator=(const FrameLease&) = delete;

    EvaluationFrame& Frame() { return *m_frame; }

    // The frame of depth, emptied when its evaluation ends.
    static EvaluationFrame& At(size_t depth) {
        EvaluationFrame* f = t_frames[depth];
        return f ? *f : *AddFrames(depth);
    }
    [[gnu::always_inline]] static void End(EvaluationFrame& f) {
        if (!f.temporaries.empty()) ReturnTemporaries(f);
        f.stack.clear();
        if (!f.arguments.empty()) ClearArguments(f);
        f.statement = nullptr;
        f.token = nullptr;
        if (f.scratchUsed) ClearScratch(f);
    }

private:
    // A property program counts its depth without a frame: the frames below may be missing.
    [[gnu::noinline]] static EvaluationFrame* AddFrames(size_t depth) {
        ThreadEnd& s = t_end;
        while (s.frames.size() <= depth) {
            s.frames.push_back(std::make_unique<EvaluationFrame>());
            t_frames[s.frames.size() - 1] = s.frames.back().get();
        }
        return t_frames[depth];
    }
    // Out of line: the clear of a deque keeps registers of its own, and most evaluations leave no
    // argument list.
    [[gnu::noinline]] static void ClearArguments(EvaluationFrame& f) { f.arguments.clear(); }
    [[gnu::noinline]] static void ClearScratch(EvaluationFrame& f) {
        script::detail::MakeNew(f.read);
        script::detail::MakeNew(f.target);
        f.scratchUsed = false;
    }
    // Apart from the rest: many evaluations of numbers record no temporary at all.
    [[gnu::noinline]] static void ReturnTemporaries(EvaluationFrame& f) {
        ThreadState& s = t_state;
        // The last recorded first, each exactly once, in one pass over the record: what is let
        // go runs no evaluation at this depth, so nothing is recorded here meanwhile.
        const EvaluationFrame::Temporary* const first = f.temporaries.begin();
        for (const EvaluationFrame::Temporary* t = f.temporaries.end(); t != first;) {
            --t;
            if (t->origin == EvaluationFrame::Origin::Owner) {
                t->owner->Release();
                continue;
            }
            CNValue* v = t->value;
            const EvaluationFrame::Origin origin = t->origin;
            // The count as the base keeps it, read inline: no value class counts on its own.
            const bool unshared = v->CQRefCnt::GetRefCount() == 1;
            if (origin == EvaluationFrame::Origin::Pool && unshared && !s.freeValues.Full()) {
                // Every user of a pooled value overwrites it whole; only storage worth giving
                // back (long texts, arrays) is freed now, a one-element text's by its element
                // alone (not a map's), which leaves the value as a one-element value of another
                // kind would be.
                if (v->GetElementCount() != 1 || (v->IsStringAt(0) && v->IsMapValue())) {
                    v->Clear();
                } else if (v->IsStringAt(0)) {
                    v->ClearFirstText();
                }
                v->SetKeywordFlag(false);
                s.freeValues.Put(v);
            } else if (origin == EvaluationFrame::Origin::Selections && unshared && !s.freeSelections.Full()) {
                // Emptied whole: a selection of no element leaves its value as it was, and a new
                // selection starts empty. Select sets the other fields again.
                v->Clear();
                v->SetKeywordFlag(false);
                s.freeSelections.Put(static_cast<CNSValue*>(v));
            } else if (origin == EvaluationFrame::Origin::Properties && unshared && !s.freeProperties.Full()) {
                // The owner goes at once: a pooled value keeps no object alive.
                auto* property = static_cast<CNPropertyValue*>(v);
                property->Retarget(nullptr);
                property->Clear();
                property->SetKeywordFlag(false);
                s.freeProperties.Put(property);
            } else {
                v->Release();
            }
        }
        f.temporaries.clear();
    }

    EvaluationFrame* m_frame;
};

// Empties the postfix loop's deferred steps when its run ends, however it ends.
class PostfixSteps {
public:
    explicit PostfixSteps(EvaluationFrame& f) : m_frame(f) {}
    ~PostfixSteps() {
        m_frame.increments.clear();
        m_frame.decrements.clear();
    }
    PostfixSteps(const PostfixSteps&) = delete;
    PostfixSteps& operator=(const PostfixSteps&) = delete;

private:
    EvaluationFrame& m_frame;
};

void RecordTemporary(EvaluationFrame& f, CNValue* v) { f.temporaries.push_back({v, EvaluationFrame::Origin::Heap}); }

CNValue* Pop(EvaluationFrame& f) {
    if (f.stack.empty()) return nullptr;
    CNValue* v = f.stack.back();
    f.stack.pop_back();
    return v;
}

// Truncated toward zero; NaN and numbers outside 32 bits give INT32_MIN, a negative bound.
int32_t TruncateToInt32(double d) {
    if (!(d > -2147483649.0 && d < 2147483648.0)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(d);
}

}  // namespace

void script::EvaluationFrame::Temporaries::Grow() {
    const size_t count = size();
    const size_t capacity = static_cast<size_t>(m_capacity - m_items) * 2 + 16;
    auto* items = static_cast<Temporary*>(::operator new(capacity * sizeof(Temporary)));
    if (count) std::memcpy(static_cast<void*>(items), m_items, count * sizeof(Temporary));
    ::operator delete(m_items);
    m_items = items;
    m_end = items + count;
    m_capacity = items + capacity;
}

namespace script::detail {

thread_local constinit int32_t t_depth = 0;

CNSValue* NewSelection(EvaluationFrame& f) {
    CNSValue* v = t_state.freeSelections.Take();
    AddTemporary(f, v, EvaluationFrame::Origin::Selections);
    return v;
}

CNPropertyValue* NewPropertyTemporary(EvaluationFrame& f, CNObject* owner, const String& name) {
    CNPropertyValue* v = t_state.freeProperties.TakeOrNull();
    if (!v) {
        v = new CNPropertyValue(owner, name);
    } else {
        v->Retarget(owner, name);
    }
    AddTemporary(f, v, EvaluationFrame::Origin::Properties);
    return v;
}

CNPropertyValue* TakePropertyValue(const String& name) {
    CNPropertyValue* v = t_state.freeProperties.TakeOrNull();
    if (!v) return new CNPropertyValue(static_cast<CNObject*>(nullptr), name);
    v->Retarget(nullptr, name);
    return v;
}

// NewTemporary inline, for a caller whose own size would keep it out of line.
[[gnu::always_inline]] inline CNValue* NewTemporaryInline(EvaluationFrame& f) {
    CNValue* v = t_state.freeValues.Take();
    AddTemporary(f, v, EvaluationFrame::Origin::Pool);
    return v;
}

CNValue* NewTemporary(EvaluationFrame& f) { return NewTemporaryInline(f); }

const CNValue& MinusOne() {
    static const CNValue value(-1.0);
    return value;
}

const CNValue& PlusOne() {
    static const CNValue value(1.0);
    return value;
}

}  // namespace script::detail

namespace {

// The binary operators by postfix kind, from "+" (44) to "|=" (64): the operator code and
// whether the result goes into the left operand. "=" (52) is handled apart.
struct BinaryEntry {
    Op op;
    bool intoLeft;
};
constexpr BinaryEntry kBinary[] = {
    {Op::Add, false},           {Op::Add, true},        {Op::Subtract, false}, {Op::Subtract, true},
    {Op::Multiply, false},      {Op::Multiply, true},   {Op::Divide, false},   {Op::Divide, true},
    {Op::Add, false} /* "=" */, {Op::Equal, false},     {Op::Greater, false},  {Op::GreaterEqual, false},
    {Op::Less, false},          {Op::LessEqual, false}, {Op::NotEqual, false}, {Op::BitAnd, false},
    {Op::And, false},           {Op::BitAnd, true},     {Op::BitOr, false},    {Op::Or, false},
    {Op::BitOr, true},
};
static_assert(std::size(kBinary) == static_cast<size_t>(TokenKind::OrAssign) - static_cast<size_t>(TokenKind::Add) + 1);

}  // namespace

bool script::detail::BinaryCode(TokenKind kind, Op& op, bool& intoLeft) {
    if (kind < TokenKind::Add || kind > TokenKind::OrAssign || kind == TokenKind::Assign) return false;
    const BinaryEntry& e = kBinary[static_cast<size_t>(kind) - static_cast<size_t>(TokenKind::Add)];
    op = e.op;
    intoLeft = e.intoLeft;
    return true;
}

namespace {

// Tells the engine to forget the script objects of the object and everything below it, the
// deepest first, while the objects still exist.
void ForgetScripts(CNObject* object, ISCEngine* engine) {
    for (int32_t i = object->GetChildCount() - 1; i >= 0; --i) {
        if (CNObject* child = object->GetChild(i)) ForgetScripts(child, engine);
    }
    engine->RemoveObject(object);
}

// A call name split at its last "." (dot -1 when it has none).
struct CallInfo {
    int32_t dot = -1;
    String path;
    String function;
};

}  // namespace

// A leaf argument of a call site's plan (CallTarget::leaves).
struct CExpressionExecuter::CallLeaf {
    CNValue* const* slot = nullptr;  // null: a constant
    CNValue* constant = nullptr;     // a constant that is no number
    // The constant itself, a number too: passed uncopied at a position the call does not change,
    // so a number's value is not set afresh for each call.
    CNValue* kept = nullptr;
    double number = 0.0;
};

// The key of the first call made from a token to a script object, kept while that script
// object (same address, same prefix) is the target.
struct CExpressionExecuter::CallTarget {
    static constexpr size_t kMaxOwnNumbers = DirectCall::kMaxArguments;

    CallTarget() = default;
    // directRunning may point into it.
    CallTarget(const CallTarget&) = delete;
    CallTarget& operator=(const CallTarget&) = delete;

    ISCObject* target = nullptr;
    String prefix;
    String key;
    // A plain path that names a child or the parent (no variable of its name): its object as
    // the look-up from `statement` gave it in those generations (ISCStatement::ResolveHeadObject).
    ISCStatement* statement = nullptr;
    bool lookedUp = false;
    CNObject* object = nullptr;
    uint64_t generation = 0;
    uint64_t treeGeneration = 0;
    // The target's function count and the look-up generation when no function was filed under
    // key: a name that only the object's methods answer goes to them straight while both stay.
    size_t methodOnlyAt = std::numeric_limits<size_t>::max();
    uint64_t methodOnlyGeneration = 0;
    // The method's key for the object last called, whichever path reached it.
    CNObject::KeptMethodKey method;
    // The last answer of the site's calls by position was a plain number or bool (a site's
    // answers mostly keep their kind).
    bool plainResults = true;
    // The object the path's value held, cast once (script::GetObjectAt): kept while its element
    // 0 is byte for byte the one it was cast from and no object has ended since.
    uint64_t heldElement[2] = {};
    uint64_t heldTreeGeneration = kNoGeneration;
    CNObject* heldObject = nullptr;
    // The engine's script object of scriptOf, as found in the look-up generation scriptGeneration
    // (no script object began or ended since).
    CNObject* scriptOf = nullptr;
    ISCObject* script = nullptr;
    uint64_t scriptGeneration = 0;
    // What the kept method key's call by position runs straight (CNObject::DirectMethod), as
    // found for the script object (null: the object itself), the key's stamp, the look-up
    // generation and the argument count.
    CNObject::DirectMethod direct;
    ISCObject* directScript = nullptr;
    // directScript's count of running calls, which a method run on its object counts itself in
    // (noRunning where there is none). Every DirectMethod is passed or forgotten, so it is
    // passedDirect's too.
    int32_t noRunning = 0;
    int32_t* directRunning = &noRunning;
    uint64_t directStamp = 0;
    uint64_t directGeneration = kNoGeneration;
    size_t directCount = 0;
    // The site's checks for a by-position call on the object of its path, folded: the statement,
    // the sum of the look-up and tree generations (both only ever grow, so the sum stays exactly
    // while both stay), the value the statement keeps for the path with the bytes of its element
    // 0 (none: a looked-up head), the object, its script object and that one's function count,
    // as they were when the checks of CallNamed last passed. The object and the script object
    // live while the generations stay.
    uint64_t checkedEpoch = kNoGeneration;
    const ISCStatement* checkedStatement = nullptr;
    const CNValue* checkedValue = nullptr;
    uint64_t checkedElement[2] = {};
    CNObject* checkedObject = nullptr;
    ISCObject* checkedScript = nullptr;
    size_t checkedFunctions = 0;
    // The folded checks once more in one compare: CNObject::ResolutionEpoch when they last passed
    // in full (it moves with every generation, stamp, function count and function table they
    // compare), with the number form they gave (null: none). Only the statement and the bytes of
    // the path's value, which no epoch follows, are compared with it. Forgotten wherever the
    // checked fields may change: the look-up and the executer taking another statement.
    uint64_t passedEpoch = kNoGeneration;
    CNObject::DirectMethod::NumberFunction passedNumber = nullptr;
    // What DirectMethod gave for the checked object when they passed: while they hold, it is what
    // DirectMethod gives now (the epoch moves with all it compares), so a passed call asks no more.
    CNObject::DirectMethod passedDirect;
    // Its version, or one that never matches where none passed (DirectMethod gives only current
    // ones): the one compare that tells whether it still stands.
    const uint64_t* passedVersion = &kNoDirect;
    const String* function = nullptr;  // the call's method name (its CallInfo's)
    // The values a call by position makes of its own, its plain result and its number
    // arguments, kept here and set afresh for each call rather than made and ended each time.
    // Taken while a call of the site runs: one that reaches the site again makes its own.
    CNValue ownResult;
    CNValue ownNumbers[kMaxOwnNumbers];
    bool ownTaken = false;
    // ownResult holds the plain number or bool the last call gave out and nothing else (no
    // quality, time or flags), so starting it afresh needs no clear first.
    bool ownResultPlain = false;
    // The leaf arguments of the site's call laid out as CallOnLeaves reads them, set down when
    // the call is first sent there (DirectCall::leafSite): a name's slot, or a constant (a number
    // as a double, any other one itself), in order, with the call's token. A call's nodes lie a
    // node's size apart, its leaves one word or two.
    using Leaf = CallLeaf;
    Leaf leaves[kMaxOwnNumbers];
    size_t leafCount = 0;
    const CToken* leafToken = nullptr;
    // The same leaves as the number form takes them: the number constants placed among the
    // numbers once, when the leaves are laid out, and the names' slots with their places, read
    // into the numbers at each call (a number form only reads them and runs no script, so no
    // other call of the site comes between); any other constant is read as a name holding it
    // would be, and sends the call on as a name holding a text does. The names come first: the
    // call by position asks only them (slotCount) for a value, a constant's slot always has one.
    struct NamedLeaf {
        CNValue* const* slot = nullptr;
        size_t at = 0;
    };
    double leafNumbers[kMaxOwnNumbers] = {};
    NamedLeaf namedLeaves[kMaxOwnNumbers];
    size_t namedCount = 0;
    size_t slotCount = 0;
    // The executer and the call's node the leaves were laid out for: where a number form
    // declines, the call goes on from them, so the form's call keeps fewer registers.
    CExpressionExecuter* leafExecuter = nullptr;
    int32_t leafIndex = -1;

    static constexpr uint64_t kNoGeneration = std::numeric_limits<uint64_t>::max();
    // No direct method's "at" (a none has 0).
    static constexpr uint64_t kNoDirect = 1;
    static_assert(sizeof(CNValue::ELEMENT) == sizeof heldElement);

    static uint64_t Epoch() { return script::g_lookupGeneration + CNObject::TreeGeneration(); }
    // Whether the folded checks still hold for a call from statement (the executer's kept one)
    // with kept the site's kept value for its path now.
    bool Checked(const ISCStatement* statement, const CNValue* kept) const {
        if (checkedEpoch != Epoch() || checkedStatement != statement || checkedValue != kept) return false;
        if (kept) {
            if (kept->GetElementCount() == 0) return false;
            uint64_t now[2];
            std::memcpy(now, kept->GetElement(0), sizeof now);
            if (((now[0] ^ checkedElement[0]) | (now[1] ^ checkedElement[1])) != 0) return false;
        }
        // An object without a script object is called through the look-up until it passes again.
        return KeptByIndexFor(checkedObject) && checkedScript && checkedFunctions == checkedScript->GetFunctionCount();
    }
    // Whether the checks that passed in full last still hold, for a call from statement.
    bool Passed(const ISCStatement* statement) const {
        if (passedEpoch != CNObject::ResolutionEpoch() || checkedStatement != statement) return false;
        // Every answer a constant, so that a caller's test of it is the branch itself.
        if (checkedValue) {
            if (checkedValue->GetElementCount() == 0) return false;
            uint64_t now[2];
            std::memcpy(now, checkedValue->GetElement(0), sizeof now);
            if (((now[0] ^ checkedElement[0]) | (now[1] ^ checkedElement[1])) != 0) return false;
        }
        return true;
    }
    void Pass(const CNObject::DirectMethod* direct) {
        passedEpoch = CNObject::ResolutionEpoch();
        passedNumber = direct ? direct->number : nullptr;
        passedDirect = direct ? *direct : CNObject::DirectMethod();
        passedVersion = direct ? direct->version : &kNoDirect;
    }
    // passedDirect while its table is still the one it came from, as DirectMethod gives it.
    const CNObject::DirectMethod* PassedDirect() const {
        return *passedVersion == passedDirect.at ? &passedDirect : nullptr;
    }
    void Forget() { passedEpoch = kNoGeneration; }
    // After the checks passed for object, found through value (held by HeldObject just now) or
    // looked up (value null).
    void Check(const ISCStatement* statement, const CNValue* value, CNObject* object, ISCObject* script) {
        checkedEpoch = Epoch();
        checkedStatement = statement;
        checkedValue = value;
        std::memcpy(checkedElement, heldElement, sizeof checkedElement);
        checkedObject = object;
        checkedScript = script;
        checkedFunctions = methodOnlyAt;
    }
    bool KeptByIndexFor(const CNObject* object) const {
        return method.key.byIndex && method.stamp == object->PropertyStamp();
    }

    CNObject* HeldObject(const CNValue& value) {
        if (value.GetElementCount() == 0) return nullptr;
        uint64_t now[2];
        std::memcpy(now, value.GetElement(0), sizeof now);
        if (heldTreeGeneration == CNObject::TreeGeneration() &&
            ((now[0] ^ heldElement[0]) | (now[1] ^ heldElement[1])) == 0)
            return heldObject;
        heldObject = script::GetObjectAt(value, 0);
        std::memcpy(heldElement, now, sizeof now);
        // Only a live object is kept: its end moves the tree generation on.
        heldTreeGeneration = heldObject ? CNObject::TreeGeneration() : kNoGeneration;
        return heldObject;
    }
    // The function to run for a call of the kept key (which says byIndex and is the object's as it
    // is now) through script, or on object when script is null; null when there is none. Looked
    // for again only when one of what it was found for changes.
    const CNObject::DirectMethod* DirectMethod(ISCObject* script, CNObject* object, size_t count) {
        if (script != directScript || method.stamp != directStamp || directGeneration != script::g_lookupGeneration ||
            count != directCount) {
            directScript = script;
            directStamp = method.stamp;
            directGeneration = script::g_lookupGeneration;
            directCount = count;
            CNObject* answering = script ? script->GetObjectOfMethodCalls() : object;
            directRunning = script && script->GetRunningCount() ? script->GetRunningCount() : &noRunning;
            // Stamps differ between any two objects: the one answering is the one the key is for.
            direct = answering && answering->PropertyStamp() == method.stamp
                         ? answering->DirectMethodOf(method.key, count)
                         : CNObject::DirectMethod();
        }
        return direct.IsCurrent() ? &direct : nullptr;
    }
    // The engine is asked for only when the object or the generation is new (a script object
    // keeps its engine for life; none there: no script object).
    ISCObject* ScriptObjectOf(ISCObject* caller, CNObject* object) {
        if (object != scriptOf || scriptGeneration != script::g_lookupGeneration) {
            ISCEngine* engine = caller ? caller->GetEngine() : nullptr;
            script = engine ? engine->FindScriptObject(object) : nullptr;
            scriptOf = object;
            scriptGeneration = script::g_lookupGeneration;
        }
        return script;
    }
};

struct CExpressionExecuter::TokenInfo {
    TokenInfo() = default;
    TokenInfo(const TokenInfo&) = delete;
    TokenInfo& operator=(const TokenInfo&) = delete;
    ~TokenInfo() {
        if (literal) literal->Release();
    }

    // A value the statement keeps for good for this token's name (or a call's object path).
    CNValue* stable = nullptr;
    PropertySite site;
    std::unique_ptr<ChainSite> chain;
    // The parsed literal of kinds 1 to 4 (owned).
    CNValue* literal = nullptr;
    std::unique_ptr<CallInfo> call;
    std::unique_ptr<CallTarget> target;
};

CExpressionExecuter::CExpressionExecuter() = default;

CExpressionExecuter::CExpressionExecuter(CQMTokenizer* errorSink, ISCObject* scriptObject,
                                         const script::Postfix* postfix) {
    Setup(errorSink, scriptObject, postfix);
}

CExpressionExecuter::~CExpressionExecuter() = default;

void CExpressionExecuter::Setup(CQMTokenizer* errorSink, ISCObject* scriptObject, const script::Postfix* postfix) {
    m_errorSink = errorSink;
    m_scriptObject = scriptObject;
    SetPostfix(postfix);
}

void CExpressionExecuter::SetPostfix(const script::Postfix* postfix) {
    m_postfix = postfix;
    m_numbers = nullptr;
    m_numbersOfValue = false;
    m_properties = nullptr;
    m_quickUpdate = false;
    m_readyUpdate = false;
    m_constantUpdate = false;
    m_direct = nullptr;
    m_append = AppendStatement();
    m_entry = Entry::Chain;
    m_scalarCallNumbers = false;
    m_compiled.reset();
    m_rootCall = nullptr;
    m_rootCallToken = nullptr;
    m_tokens.clear();
    m_cachedStatement = nullptr;
}

void CExpressionExecuter::PrepareTokens() {
    m_tokens.resize(m_postfix->size());
    m_compiled = Compile();
    m_numbers = m_compiled && m_compiled->numbers.ready ? &m_compiled->numbers : nullptr;
    m_numbersOfValue = m_numbers && m_numbers->store == NumberProgram::Store::Result;
    m_numbersMissed = 0;
    m_properties = m_compiled && m_compiled->properties.ready ? &m_compiled->properties : nullptr;
    m_quickUpdate = m_properties && m_properties->quickUpdate;
    m_constantUpdate = m_quickUpdate && m_properties->constantUpdate;
    m_direct = m_compiled && m_compiled->direct.ready ? &m_compiled->direct : nullptr;
    if (m_compiled) m_append = PlanAppend(*m_compiled);
    m_readyUpdate = m_quickUpdate && !m_numbers && !m_direct && !m_append.target;
    m_scalarCallNumbers = m_compiled && m_compiled->callNumbers && !m_compiled->callNumbers->target;
    m_entry = m_compiled ? PlannedEntry() : Entry::Chain;
    if (m_compiled && m_compiled->rootWay == CompiledForm::RootWay::Call) {
        const CompiledForm::Node& top = m_compiled->nodes[static_cast<size_t>(m_compiled->root)];
        m_rootCall = &m_compiled->calls[static_cast<size_t>(top.call)];
        m_rootCallToken = top.token;
    }
}

CNValue** CExpressionExecuter::StableSlot(size_t index) { return &Info(index).stable; }

CExpressionExecuter::PropertySite* CExpressionExecuter::SiteOf(size_t index) { return &Info(index).site; }

CExpressionExecuter::ChainSite* CExpressionExecuter::ChainSiteOf(size_t index, const String& rest) {
    const int dot = rest.Find(u'.');
    if (dot <= 0 || rest.Find(u'.', dot + 1) >= 0) return nullptr;
    String middle = rest.Left(dot);
    if (middle == u"root" || middle == u"parent" || middle == u"this") return nullptr;
    TokenInfo& info = Info(index);
    if (!info.chain) {
        info.chain = std::make_unique<ChainSite>();
        info.chain->middle = std::move(middle);
        info.chain->last = rest.Mid(dot + 1);
    }
    return info.chain.get();
}

CExpressionExecuter::TokenInfo& CExpressionExecuter::Info(size_t index) {
    std::unique_ptr<TokenInfo>& slot = m_tokens[index];
    if (!slot) slot = std::make_unique<TokenInfo>();
    return *slot;
}

void CExpressionExecuter::TakeStatement(ISCStatement* statement) {
    if (m_tokens.empty()) {
        PrepareTokens();
    } else {
        for (auto& info : m_tokens) {
            if (info) {
                info->stable = nullptr;
                if (info->target) info->target->Forget();
                info->site = PropertySite();
                if (info->chain) info->chain->Forget();
            }
        }
    }
    m_cachedStatement = statement;
}

bool CExpressionExecuter::FailTooDeep() {
    // Too deep to start another evaluation: the script stops here, at its first token.
    if (m_errorSink) m_errorSink->RaiseError(ErrorCode::FunctionFailed, m_postfix->back());
    ReportError();
    return false;
}

template <bool GivesScalar>
bool CExpressionExecuter::EvaluateFullyAs(ISCStatement* statement, CNValue* result, ScalarOut* scalar) {
    if (!m_postfix || m_postfix->empty()) return true;
    if (m_tokens.empty() || statement != m_cachedStatement) [[unlikely]]
        TakeStatement(statement);
    if (m_compiled) {
        if (GivesScalar && m_scalarCallNumbers) return EvaluateTree<GivesScalar, true>(statement, result, scalar);
        return EvaluateTree<GivesScalar>(statement, result, scalar);
    }
    if (t_depth >= kMaxNesting) [[unlikely]]
        return FailTooDeep();
    return EvaluateLoop(statement, result);
}

template bool CExpressionExecuter::EvaluateFullyAs<false>(ISCStatement*, CNValue*, ScalarOut*);
template bool CExpressionExecuter::EvaluateFullyAs<true>(ISCStatement*, CNValue*, ScalarOut*);

EvaluationFrame& CExpressionExecuter::RootCallFrame::Take() {
    // The frame the lease would have taken at this level, set as it would be by now.
    EvaluationFrame& f = FrameLease::At(static_cast<size_t>(t_depth - 1));
    f.statement = m_statement;
    f.token = m_token;
    m_frame = &f;
    return f;
}

void CExpressionExecuter::RootCallFrame::End(EvaluationFrame& f) { FrameLease::End(f); }

template <bool GivesScalar, bool CallNumbersFirst>
bool CExpressionExecuter::EvaluateTree(ISCStatement* statement, CNValue* result, ScalarOut* scalar) {
    using RootWay = CompiledForm::RootWay;
    // The numbers around a call whose arguments are read without a frame (a tree giving a value
    // out, a return or a condition, knows it runs them; for any other the build decided it),
    // before anything else, so that the other trees keep their run's registers.
    if (m_compiled->rootWay == RootWay::CallNumbersFree && (CallNumbersFirst || !GivesScalar))
        return EvaluateFreeCallNumbers<GivesScalar>(statement, result, scalar);
    if (t_depth >= kMaxNesting) [[unlikely]]
        return FailTooDeep();
    // A tree giving a value out whose root is the call of a function found before (a return of
    // a call, a condition of one) calls it straight, no argument list waiting, and takes the
    // frame only if the call asks for it.
    if constexpr (GivesScalar && !CallNumbersFirst) {
        // Both ways as tail calls: the root call keeps no registers here.
        if (m_rootCall && m_rootCall->callee) return EvaluateRootCall(statement, result, scalar);
        return EvaluateFramed(statement, result, scalar);
    } else {
        return EvaluateFramedInline<GivesScalar, CallNumbersFirst>(statement, result, scalar);
    }
}

bool CExpressionExecuter::EvaluateFramed(ISCStatement* statement, CNValue* result, ScalarOut* scalar) {
    return EvaluateFramedInline<true, false>(statement, result, scalar);
}

template <bool GivesScalar, bool CallNumbersFirst>
[[gnu::always_inline]] inline bool CExpressionExecuter::EvaluateFramedInline(ISCStatement* statement, CNValue* result,
                                                                             ScalarOut* scalar) {
    using RootWay = CompiledForm::RootWay;
    FrameLease lease;
    EvaluationFrame& f = lease.Frame();
    f.statement = statement;
    Operand last;
    const int32_t root = m_compiled->root;
    // An assignment, the root of most statements that run as a tree for no value, goes to its
    // own function without the general dispatch's call, and so do the numbers around a call (a
    // tree giving a value out, a return or a condition, seldom assigns: its caller knows the way).
    // A call whose function is not found yet goes through the walk of its node, which finds it.
    const RootWay built = m_compiled->rootWay;
    const RootWay way = CallNumbersFirst ? RootWay::CallNumbers
                        : GivesScalar    ? RootWay::Node
                                         : (built == RootWay::Call ? RootWay::Node : built);
    if (!(way == RootWay::CallNumbers ? EvaluateCallNumbers(f, *m_compiled->callNumbers, last)
          : way == RootWay::Assign    ? EvaluateAssign(f, root, last)
                                      : EvaluateNode(f, root, last))) [[unlikely]] {
        ReportError();
        return false;
    }
    return HandOnLast<GivesScalar>(last, result, scalar, [&]() -> EvaluationFrame& { return f; });
}

template bool CExpressionExecuter::EvaluateTree<false>(ISCStatement*, CNValue*, ScalarOut*);
template bool CExpressionExecuter::EvaluateTree<true>(ISCStatement*, CNValue*, ScalarOut*);
template bool CExpressionExecuter::EvaluateTree<true, true>(ISCStatement*, CNValue*, ScalarOut*);

bool CExpressionExecuter::EvaluateLoop(ISCStatement* statement, CNValue* result) {
    FrameLease lease;
    EvaluationFrame& f = lease.Frame();
    const PostfixSteps steps(f);
    f.statement = statement;
    f.position = static_cast<int64_t>(m_postfix->size()) - 1;
    if (!Run(f)) {
        ReportError();
        return false;  // the lease releases the temporaries and empties the lists
    }
    if (result && !f.stack.empty()) {
        CNValue* last = f.stack.back();
        if (IsSpareTemporary(f, last)) {
            result->TakeValue(*last);
        } else {
            *result = *last;
        }
    }
    return true;
}

bool CExpressionExecuter::Fail(EvaluationFrame& f, ErrorCode code) {
    if (m_errorSink && f.token) m_errorSink->RaiseError(code, *f.token);
    return false;
}

bool CExpressionExecuter::Run(EvaluationFrame& f) {
    const script::Postfix& postfix = *m_postfix;
    while (f.position >= 0) {
        const size_t index = static_cast<size_t>(f.position);
        const CToken& t = postfix[index];
        if (t.kind == TokenKind::Semicolon) break;
        f.token = &t;
        --f.position;

        bool ok = true;
        switch (t.kind) {
            case TokenKind::Literal:
            case TokenKind::Bool:
            case TokenKind::Integer:
            case TokenKind::Real:
                ok = PushLiteral(f, index);
                break;
            case TokenKind::Name:
                ok = PushName(f, index);
                break;
            case TokenKind::CallMarker:
                ok = CallByName(f, index, t.text);
                break;
            case TokenKind::IndexMarker:
                ok = Index(f, index);
                break;
            case TokenKind::NewWithArgs:
            case TokenKind::NewArray:
            case TokenKind::NewPlain:
                ok = Create(f);
                break;
            case TokenKind::Not: {
                CNValue* v = Pop(f);
                if (!v) return Fail(f, ErrorCode::InvalidToken);
                CNValue* r = NewTemporary(f);
                CNValue::UnaryOperation(Op::Not, *r, *v);
                f.stack.push_back(r);
                break;
            }
            case TokenKind::Delete: {
                CNValue* v = Pop(f);
                if (!v) return Fail(f, ErrorCode::InvalidToken);
                DeleteValue(v);
                break;
            }
            case TokenKind::ArrayList: {
                CNValue* list = Pop(f);
                if (!list) return Fail(f, ErrorCode::InvalidToken);
                f.arguments.push_back(list);
                CNValue* r = MakeList(f);
                if (!r) return Fail(f, ErrorCode::ArrayCreationFailed);
                f.arguments.clear();
                f.stack.push_back(r);
                break;
            }
            case TokenKind::Comma: {
                CNValue* right = Pop(f);
                if (!right || f.stack.empty()) return Fail(f, ErrorCode::InvalidToken);
                CNValue* left = Pop(f);
                f.arguments.push_back(right);
                f.stack.push_back(left);
                break;
            }
            case TokenKind::Colon:
                ok = Range(f);
                break;
            case TokenKind::MemberOf:
                break;
            case TokenKind::ResultMember:
                ok = ReadMember(f);
                break;
            case TokenKind::ResultCall:
                ok = CallMemberOfResult(f, index);
                break;
            case TokenKind::PostIncrement:
            case TokenKind::PostDecrement:
                if (f.stack.empty()) return Fail(f, ErrorCode::InvalidToken);
                (t.kind == TokenKind::PostIncrement ? f.increments : f.decrements).push_back(f.stack.back());
                break;
            case TokenKind::PreIncrement:
            case TokenKind::PreDecrement: {
                CNValue* v = Pop(f);
                if (!v) return Fail(f, ErrorCode::InvalidToken);
                CNValue::StepNumbers(t.kind == TokenKind::PreIncrement ? Op::Increment : Op::Decrement, *v);
                f.stack.push_back(v);
                v->WriteBack();
                break;
            }
            case TokenKind::UnaryMinus:
            case TokenKind::UnaryPlus: {
                CNValue* v = Pop(f);
                if (!v) return Fail(f, ErrorCode::InvalidToken);
                CNValue* r = NewTemporary(f);
                CNValue::BinaryOperation(Op::Multiply, *r, *v,
                                         t.kind == TokenKind::UnaryMinus ? MinusOne() : PlusOne());
                f.stack.push_back(r);
                break;
            }
            default:
                if (t.kind >= TokenKind::Add && t.kind <= TokenKind::OrAssign) {
                    ok = Binary(f);
                } else {
                    // Kinds the compiler never places in a postfix (".name", a lone ".", ...).
                    return Fail(f, ErrorCode::InvalidToken);
                }
                break;
        }
        if (!ok) return false;
    }

    // The end: deferred steps, the last queued first, each written back.
    for (auto it = f.increments.rbegin(); it != f.increments.rend(); ++it) {
        CNValue::StepNumbers(Op::Increment, **it);
        (*it)->WriteBack();
    }
    for (auto it = f.decrements.rbegin(); it != f.decrements.rend(); ++it) {
        CNValue::StepNumbers(Op::Decrement, **it);
        (*it)->WriteBack();
    }
    if (f.stack.size() > 1) {
        // A malformed postfix: recorded as an invalid token at the end of the expression.
        if (f.position >= 0) f.token = &postfix[static_cast<size_t>(f.position)];
        return Fail(f, ErrorCode::InvalidToken);
    }
    return true;
}

bool CExpressionExecuter::PushLiteral(EvaluationFrame& f, size_t index) {
    TokenInfo& info = Info(index);
    if (!info.literal) {
        info.literal = new CNValue();
        info.literal->ParseLiteral(f.token->text.view(), CNValue::LiteralEscape::Plain);
    }
    // A fresh copy each time: an assignment or a by-reference parameter may change it.
    CNValue* v = NewTemporary(f);
    *v = *info.literal;
    f.stack.push_back(v);
    return true;
}

CNValue* CExpressionExecuter::Lookup(EvaluationFrame& f, const String& name, CNValue** slot) {
    if (*slot) return *slot;
    if (!f.statement) return nullptr;
    // A plain name bound for good is kept as a slot, as a stable one is.
    bool bound = false;
    CNValue* v = IsCompiledFormEnabled() ? f.statement->ResolveSlot(name, &bound) : f.statement->Resolve(name, &bound);
    return v ? KeepFound(f, v, bound, slot) : nullptr;
}

CNValue* CExpressionExecuter::KeepFound(EvaluationFrame& f, CNValue* v, bool stable, CNValue** slot) {
    // Kept only for the statement the slots belong to (an executer serves one statement; this
    // guards a caller that evaluates it for another one meanwhile).
    if (stable && f.statement == m_cachedStatement) {
        // The statement keeps it for good: its reference is enough, ours goes back now.
        *slot = v;
        v->Release();
        return v;
    }
    RecordTemporary(f, v);
    return v;
}

bool CExpressionExecuter::PushName(EvaluationFrame& f, size_t index) {
    TokenInfo& info = Info(index);
    CNValue* v = Lookup(f, f.token->text, &info.stable);
    if (!v) return Fail(f, ErrorCode::UnresolvedIdentifier);
    f.stack.push_back(v);
    return true;
}

const String& CExpressionExecuter::KeyFor(CallTarget& cache, ISCObject* target, const String& name, String& scratch) {
    // The executer's own script object outlives the executer and keeps the prefix it was set up
    // with: its key, once made, stays right without a compare.
    if (cache.target == target && target == m_scriptObject) return cache.key;
    const String& prefix = target->GetPrefix();
    if (cache.target == target && cache.prefix == prefix) return cache.key;
    // Filled once and never changed afterwards, so a nested evaluation can never alter a key
    // that an outer call is still using.
    String& out = cache.target ? scratch : cache.key;
    if (!cache.target) {
        cache.target = target;
        cache.prefix = prefix;
    }
    out = prefix;
    out += u'.';
    out += name;
    return out;
}

CNObject* CExpressionExecuter::LookedUpPath(EvaluationFrame& f, TokenInfo& info) {
    const CallInfo& call = *info.call;
    CallTarget& cache = *info.target;
    // Kept only for the statement the executer's other names are kept for.
    if (!f.statement || f.statement != m_cachedStatement || !IsCompiledFormEnabled() || !LookedUpHeadsEnabled())
        return nullptr;
    if (cache.statement != f.statement) {
        cache.statement = f.statement;
        cache.lookedUp = call.path.Find(u'.') < 0 && f.statement->ResolveHeadObject(call.path, &cache.object);
        cache.generation = script::g_lookupGeneration;
        cache.treeGeneration = CNObject::TreeGeneration();
    }
    if (!cache.lookedUp) return nullptr;
    if (cache.generation != script::g_lookupGeneration || cache.treeGeneration != CNObject::TreeGeneration()) {
        cache.generation = script::g_lookupGeneration;
        cache.treeGeneration = CNObject::TreeGeneration();
        if (!f.statement->ResolveHeadObject(call.path, &cache.object)) cache.object = nullptr;
    }
    // No temporary names it: a value naming an object holds no reference to it.
    return cache.object;
}

namespace {

// Whether the site's kept key, resolved for this object as it is now, takes the arguments by
// position.
bool KeptByIndex(const CNObject::KeptMethodKey& kept, const CNObject* object) {
    return kept.key.byIndex && kept.stamp == object->PropertyStamp();
}

}  // namespace

void CExpressionExecuter::ListOperands(EvaluationFrame& f, const Operand* operands, size_t count) {
    // The last one's value made first, as the list is filled.
    for (size_t k = count; k-- > 0;) f.arguments.push_back(Argument(f, operands[k]));
}

// The arguments of a call by position and its value, for a method that keeps none of them:
// a value an operand has is passed itself, a number or a constant as a value of the call's
// own on the stack (what the frame's temporary would hold), a constant at a position the
// method's key says it never changes passed itself too. The result goes into one too when
// the site's last answer was a plain number or bool, else into a temporary of the frame as
// the call through the list has it (a text or an array would only be moved there afterwards).
class CExpressionExecuter::PositionalCall {
    static const CNValue::ELEMENT& TrueElement() { return s_true; }
    static const CNValue::ELEMENT s_true;

public:
    // answered: a function will run first, and a value of our own starts as the true it would
    // set first.
    // Inline in the call, as the handover: its set-up is most of a built-in's fixed cost.
    // ArgumentType: an operand the call read, or a leaf of the site's plan (CallTarget::Leaf) whose
    // name has a value.
    template <typename ArgumentType>
    [[gnu::always_inline]] PositionalCall(EvaluationFrame& f, CallTarget& site, const ArgumentType* arguments,
                                          size_t count, bool plainSoFar, bool answered, uint32_t changed)
        : m_count(count), m_site(site.ownTaken ? nullptr : &site) {
        if (m_site) m_site->ownTaken = true;
        if (!plainSoFar) {
            m_into = NewTemporary(f);
        } else if (m_site) {
            m_into = &m_site->ownResult;
            // As a new value would start: nothing, or the true a function sets first. From the
            // plain scalar the last call left, the setter alone gives that state.
            if (!m_site->ownResultPlain) {
                m_into->Clear();
                m_into->ResetScalar();
                if (answered) m_into->SetBool(1);
            } else if (answered) {
                // A plain scalar lives in its one element, which alone changes.
                *m_into->GetElement(0) = TrueElement();
            } else {
                m_into->ResetScalar();
            }
            m_site->ownResultPlain = false;
        } else {
            m_into = answered ? new (&m_result.value) CNValue(true) : new (&m_result.value) CNValue();
        }
        m_own = plainSoFar;
        for (size_t k = 0; k < count; ++k, changed >>= 1) m_items[count - 1 - k] = Item(arguments[k], k, changed & 1u);
    }
    // Inline too: most calls make one value or none.
    [[gnu::always_inline]] ~PositionalCall() {
        for (size_t i = 0; i < m_made; ++i) m_room[i].value.~CNValue();
        if (m_into == &m_result.value) m_result.value.~CNValue();
        if (m_site) m_site->ownTaken = false;
    }
    PositionalCall(const PositionalCall&) = delete;
    PositionalCall& operator=(const PositionalCall&) = delete;

    CNArgumentStack Arguments() const { return CNArgumentStack(m_items, m_count); }
    bool OwnResult() const { return m_own; }
    CNValue& Result() { return *m_into; }
    // A call that failed: the site's own value lets go of what the call left in it now, as a
    // value of the call's own would have ended with the call. False.
    bool Failed() {
        if (m_site && m_into == &m_site->ownResult) m_into->Clear();
        return false;
    }
    // The call's value into out: in the temporary as it is; of our own a plain number or bool as
    // a double, anything else moved into a temporary. Whether it was a plain number or bool.
    // Inline in the call: the handover is a good part of a built-in's fixed cost.
    [[gnu::always_inline]] bool Give(EvaluationFrame& f, Operand& out) {
        const bool plain = script::detail::IsPlainScalar(*m_into);
        if (!m_own) {
            out.value = m_into;
        } else if (plain) {
            // Our own value is the site's where a site lends it (see the constructor).
            if (m_site) m_site->ownResultPlain = true;
            out.value = nullptr;
            out.kind = m_into->GetKindAt(0);
            // A bool as 1 or 0, as its number reads, without the call that converts other kinds.
            out.number = out.kind == CNValue::Kind::Bool ? (m_into->IsTrue(CNValue::TruthMode::Any) ? 1.0 : 0.0)
                                                         : m_into->GetNumber(0);
        } else {
            CNValue* v = script::detail::NewTemporaryInline(f);
            v->TakeValue(*m_into);
            out.value = v;
        }
        return plain;
    }

private:
    // Argument k as the method gets it: a value passed itself, else made (changed: the method
    // may change it).
    [[gnu::always_inline]] CNValue* Item(const Operand& a, size_t k, bool changed) {
        return a.value && (!a.shared || !changed) ? a.value : Make(a, k);
    }
    // A leaf as the operand it reads as: a name's value itself, a constant shared, a number plain.
    [[gnu::always_inline]] CNValue* Item(const CallTarget::Leaf& a, size_t k, bool changed) {
        if (a.slot) return *a.slot;
        if (!changed) return a.kept;
        Operand operand;
        if (a.constant) {
            operand.value = a.constant;
            operand.shared = true;
        } else {
            operand.kind = CNValue::Kind::Number;
            operand.number = a.number;
        }
        return Make(operand, k);
    }
    // What the frame's temporary would hold, made by the constructors: a header read right
    // after the separate stores of a new value's fields would wait for them.
    [[gnu::always_inline]] CNValue* Make(const Operand& a, size_t k) {
        if (!a.value && a.kind == CNValue::Kind::Number && m_site) {
            // The site's own, as a new value of the number would be (the method may have
            // changed it in the last call).
            CNValue* v = &m_site->ownNumbers[k];
            // The setter frees whatever the method left there itself.
            v->SetPlainNumber(a.number);
            return v;
        }
        void* room = &m_room[m_made++].value;
        if (!a.value) {
            if (a.kind == CNValue::Kind::Number) return new (room) CNValue(a.number);
            // A bool keeps any integer it is given, as StoreScalar stores it.
            auto* v = new (room) CNValue(false);
            v->GetElement(0)->SetBool(static_cast<int32_t>(a.number));
            return v;
        }
        // The copy starts without flags; the assignment of a constant that has some keeps them.
        if (!a.value->HasKeywordFlag() && !a.value->IsMapValue()) return new (room) CNValue(*a.value);
        auto* v = new (room) CNValue();
        *v = *a.value;
        return v;
    }

    union Room {
        Room() {}
        ~Room() {}
        CNValue value;
    };
    Room m_room[DirectCall::kMaxArguments];
    CNValue* m_items[DirectCall::kMaxArguments];
    size_t m_count = 0;
    size_t m_made = 0;
    Room m_result;       // made only when the result goes there
    CallTarget* m_site;  // whose own values this call uses; null when another call has them
    CNValue* m_into;
    bool m_own;  // m_into is the call's own value, not a temporary of the frame
};

const CNValue::ELEMENT CExpressionExecuter::PositionalCall::s_true = [] {
    CNValue::ELEMENT e;
    e.SetBool(1);
    return e;
}();

[[gnu::always_inline]] inline bool CExpressionExecuter::RunNumberMethod(const CNObject::DirectMethod& direct,
                                                                        const Operand* operands, size_t count,
                                                                        Operand& out) {
    // Only single numbers: any other argument, or a declined call, goes to the value function.
    double numbers[DirectCall::kMaxArguments];
    for (size_t k = 0; k < count; ++k) {
        const Operand& a = operands[k];
        if (!a.value) {
            if (a.kind != CNValue::Kind::Number) return false;
            numbers[k] = a.number;
        } else {
            if (a.value->GetElementCount() != 1 || !a.value->IsNumberAt(0)) return false;
            numbers[k] = a.value->GetElement(0)->ToNumber();
        }
    }
    double result;
    if (!direct.number(numbers, result)) return false;
    out.value = nullptr;
    out.kind = CNValue::Kind::Number;
    out.number = result;
    return true;
}

bool CExpressionExecuter::RunDirectMethod(CNObject::DirectMethod::Function function, PositionalCall& positions) {
    // What the call through the key does first (our own value was made so).
    if (!positions.OwnResult()) positions.Result().SetBool(1);
    CNArgumentStack arguments = positions.Arguments();
    // Declined with nothing taken or touched: the call through the key answers.
    return function(arguments, positions.Result(), nullptr) != 0;
}

[[gnu::always_inline]] inline bool CExpressionExecuter::RunObjectMethod(const CNObject::DirectMethod& direct,
                                                                        CallTarget& cache, const String& function,
                                                                        PositionalCall& positions) {
    // What the script object's call by position does around the method: counted as running in
    // it, the value true first, the key the site keeps (its checks held, so it is the object's as
    // it is now) with its name.
    int32_t* const running = cache.directRunning;
    ++*running;
    if (!positions.OwnResult()) positions.Result().SetBool(1);
    CNObject::MethodKey key = cache.method.key;
    key.propertyName = &cache.method.propertyName;
    CNArgumentStack arguments = positions.Arguments();
    const bool answered = direct.onObject(*direct.object, key, function.view(), arguments, positions.Result());
    --*running;
    return answered;
}

// The constants a call passes uncopied, by what the site's kept key (the object's as it is now)
// says its method changes; the first one is the site's own for the property name kept with it.
uint32_t CExpressionExecuter::PassConstants(CallTarget& cache, const Operand* operands, size_t count) {
    return PassConstant(cache, count != 0 && operands[0].shared ? operands[0].value : nullptr);
}

uint32_t CExpressionExecuter::PassConstants(CallTarget& cache, const CallLeaf* leaves, size_t count) {
    return PassConstant(cache, count != 0 ? leaves[0].constant : nullptr);
}

uint32_t CExpressionExecuter::PassConstant(CallTarget& cache, CNValue* first) {
    const uint32_t changed = cache.method.key.changedArguments;
    // A key whose method may change them all gets copies only: its kept name, null or this site's
    // constant (which lives as long as the site), matches none of them.
    if (changed != ~0u) cache.method.propertyName.constant = !(changed & 1u) ? first : nullptr;
    return changed;
}

template <bool kStraight, typename ArgumentType, typename ByKey>
[[gnu::always_inline]] inline bool CExpressionExecuter::CallByPositions(EvaluationFrame& f, CallTarget& cache,
                                                                        const CNObject::DirectMethod* direct,
                                                                        const ArgumentType* operands, size_t count,
                                                                        Operand& out, ByKey&& byKey) {
    // A function run straight (the built-ins) takes copies of the constants its table entry says
    // it may change; a method run on its object, as through the key, those the key says.
    PositionalCall positions(f, cache, operands, count, cache.plainResults, kStraight || direct,
                             kStraight ? direct->changedArguments : PassConstants(cache, operands, count));
    if (kStraight ? RunDirectMethod(direct->function, positions)
                  : direct && RunObjectMethod(*direct, cache, *cache.function, positions)) {
        cache.plainResults = positions.Give(f, out);
        return true;
    }
    if (!byKey(positions)) return positions.Failed();
    cache.plainResults = positions.Give(f, out);
    return true;
}

template <typename ArgumentType>
[[gnu::always_inline]] inline bool CExpressionExecuter::CallScriptObjectWith(
    EvaluationFrame& f, ISCObject& target, CallTarget& cache, const CNObject::DirectMethod* direct,
    const String& function, const ArgumentType* operands, size_t count, Operand& out) {
    const auto byKey = [&](PositionalCall& positions) {
        CNArgumentStack arguments = positions.Arguments();
        if (target.CallObjectMethodByIndex(cache.key, function.view(), cache.method, arguments, positions.Result()) !=
            0)
            return Fail(f, ErrorCode::FunctionFailed);
        return true;
    };
    return direct && direct->function ? CallByPositions<true>(f, cache, direct, operands, count, out, byKey)
                                      : CallByPositions<false>(f, cache, direct, operands, count, out, byKey);
}

bool CExpressionExecuter::CallScriptObjectByPositions(EvaluationFrame& f, ISCObject& target, CallTarget& cache,
                                                      const CNObject::DirectMethod* direct, const String& function,
                                                      const Operand* operands, size_t count, Operand& out) {
    if (direct && direct->number && RunNumberMethod(*direct, operands, count, out)) {
        cache.plainResults = true;
        return true;
    }
    return CallScriptObjectWith(f, target, cache, direct, function, operands, count, out);
}

bool CExpressionExecuter::CallObjectByPositions(EvaluationFrame& f, CNObject& object, CallTarget& cache,
                                                const CNObject::DirectMethod* direct, const String& function,
                                                const Operand* operands, size_t count, Operand& out) {
    if (direct && direct->number && RunNumberMethod(*direct, operands, count, out)) {
        cache.plainResults = true;
        return true;
    }
    const auto byKey = [&](PositionalCall& positions) {
        positions.Result().SetBool(1);
        CNArgumentStack arguments = positions.Arguments();
        if (!object.CallMethodAt(cache.method, function.view(), arguments, positions.Result()))
            return Fail(f, ErrorCode::UnresolvedIdentifier);
        return true;
    };
    return direct && direct->function ? CallByPositions<true>(f, cache, direct, operands, count, out, byKey)
                                      : CallByPositions<false>(f, cache, direct, operands, count, out, byKey);
}

bool CExpressionExecuter::CallNamed(EvaluationFrame& f, size_t index, const String& name, const Operand* operands,
                                    size_t count, Operand* out) {
    TokenInfo& info = Info(index);
    if (operands && info.target && info.target->Checked(f.statement, info.stable) && f.statement == m_cachedStatement) {
        // Everything the look-up below does would find what it found when it passed last.
        if (t_depth >= kMaxNesting) return Fail(f, ErrorCode::FunctionFailed);
        CallTarget& cache = *info.target;
        // What the call by position runs straight, as it would find it (found again only after a
        // change), kept with the checks; its number form on numbers, without the call's room.
        const CNObject::DirectMethod* direct = cache.DirectMethod(cache.checkedScript, nullptr, count);
        cache.Pass(direct);
        if (direct && direct->number && RunNumberMethod(*direct, operands, count, *out)) {
            cache.plainResults = true;
            return true;
        }
        return CallScriptObjectByPositions(f, *cache.checkedScript, cache, direct, info.call->function, operands, count,
                                           *out);
    }
    return CallLookedUp(f, info, name, operands, count, out);
}

void CExpressionExecuter::NoteTreeRun(DirectCall& call, bool noNumberForm) {
    if (noNumberForm || ++call.treeRuns >= kTreeRunsOfProgramCalls) RetireProgramsWith(call);
}

bool CExpressionExecuter::ReadyProgramCalls(const NumberProgram& program, ProgramCallForm* forms) {
    // What CallWithPositions tests before it runs a site's number form, for each call.
    if (t_depth >= program.callsTooDeep) return false;
    for (const ProgramCall& call : program.calls) {
        if (!ReadyProgramCall(call, *forms++)) return false;
    }
    return true;
}

bool CExpressionExecuter::ReadyProgramCall(const ProgramCall& call, ProgramCallForm& form) {
    CallTarget* const site = call.call->site;
    if (!site || !site->passedNumber || !site->Passed(*call.statement)) return false;
    form.number = site->passedNumber;
    form.plainResults = &site->plainResults;
    return true;
}

bool CExpressionExecuter::RunProgramCall(const ProgramCall& call, const double* arguments, double& result) {
    CallTarget* const site = call.call->site;
    if (!site || !site->passedNumber || !site->Passed(*call.statement) || !site->passedNumber(arguments, result))
        return false;
    site->plainResults = true;
    return true;
}

template <typename Node>
[[gnu::always_inline]] inline bool CExpressionExecuter::ReadArgumentLeaf(const Node& node, Operand& out) {
    if (node.ReadLeaf(out)) return true;
    if (node.type != CompiledForm::NodeType::Constant) return false;
    out.value = node.constant;
    out.shared = true;
    return true;
}

bool CExpressionExecuter::CallOnLeaves(EvaluationFrame& f, int32_t index, DirectCall& call, Operand& out) {
    // Reading a leaf changes nothing, so the site's checks may come before the arguments are
    // read: while they hold, the number form takes each argument's number from where it is and
    // the call by position takes operands read straight from the leaves. Anything else (a name
    // without a value yet, a leaf that is not one number or a declined number form) is read
    // again and called as CallWithPositions calls it, which sends the next call here again once
    // the site's checks pass for it. Only the dispatch here, which saves no register: each way
    // keeps to the registers of its own.
    CallTarget* const site = call.site;
    if (site->Passed(f.statement) && t_depth < kMaxNesting) {
        if (site->passedNumber) return CallLeavesByNumbers(f, index, call, out);
        return CallLeavesByPositions(f, index, call, out);
    }
    call.leafSite = false;
    return CallWithPositions(f, index, call, out);
}

namespace {

// The names' numbers into their places among the site's numbers; false where a name holds
// anything but one number (the call then reads its arguments as the tree does).
template <typename Site>
[[gnu::always_inline]] inline bool ReadLeafNames(Site& site) {
    for (const auto *a = site.namedLeaves, *end = a + site.namedCount; a != end; ++a) {
        const CNValue* v = *a->slot;
        if (!v || v->GetElementCount() != 1 || !v->IsNumberAt(0)) return false;
        site.leafNumbers[a->at] = v->GetElement(0)->ToNumber();
    }
    return true;
}

}  // namespace

template <typename PointAt>
[[gnu::always_inline]] inline bool CExpressionExecuter::AnswerByLeafNumbers(CallTarget& site, DirectCall& call,
                                                                            Operand& out, PointAt pointAt) {
    // A number form writes its result only where it answers, and an operand's number is read
    // only with its kind: the result goes straight to where the call gives it.
    if (!ReadLeafNames(site) || !site.passedNumber(site.leafNumbers, out.number)) return false;
    pointAt(site.leafToken);
    if (call.inProgram) [[unlikely]]
        site.leafExecuter->NoteTreeRun(call, false);
    site.plainResults = true;
    out.value = nullptr;
    out.kind = CNValue::Kind::Number;
    return true;
}

// The call's node and this executer are the site's own (leafIndex, leafExecuter), read again
// only where the form declines.
bool CExpressionExecuter::CallLeavesByNumbers(EvaluationFrame& f, int32_t /*index*/, DirectCall& call, Operand& out) {
    CallTarget* const site = call.site;
    if (AnswerByLeafNumbers(*site, call, out, [&f](const CToken* token) { f.token = token; })) return true;
    call.leafSite = false;
    return site->leafExecuter->CallWithPositions(f, site->leafIndex, call, out);
}

bool CExpressionExecuter::CallLeavesFree(RootCallFrame& frames, int32_t index, DirectCall& call, Operand& out) {
    // CallOnLeaves' way by numbers, its token pointed at as the frame's would be; a number form
    // needs no frame. Every other way, and a form that declines, goes on in the frame as there.
    if (call.leafSite) {
        CallTarget* const site = call.site;
        if (site->passedNumber && site->Passed(frames.Statement()) && t_depth < kMaxNesting) {
            if (AnswerByLeafNumbers(*site, call, out, [&frames](const CToken* token) { frames.Point(token); }))
                return true;
            call.leafSite = false;
            return site->leafExecuter->CallWithPositions(frames.Get(), site->leafIndex, call, out);
        }
    }
    return EvaluateArgumentInFrame(frames, index, out);
}

bool CExpressionExecuter::EvaluateArgumentInFrame(RootCallFrame& frames, int32_t index, Operand& out) {
    return EvaluateArgument(frames.Get(), index, out);
}

bool CExpressionExecuter::CallLeavesByPositions(EvaluationFrame& f, int32_t index, DirectCall& call, Operand& out) {
    CallTarget* const site = call.site;
    const CallTarget::Leaf* const leaves = site->leaves;
    const size_t count = site->leafCount;
    for (const CallTarget::NamedLeaf *a = site->namedLeaves, *end = a + site->slotCount; a != end; ++a) {
        // A name without a value of its own yet is looked up by the call below.
        if (!*a->slot) {
            call.leafSite = false;
            return CallWithPositions(f, index, call, out);
        }
    }
    f.token = site->leafToken;
    if (call.inProgram) [[unlikely]]
        NoteTreeRun(call, true);
    out = Operand();
    // The site passed without a number form, so what it runs straight has none either: the call
    // takes the leaves themselves, in this frame.
    const CNObject::DirectMethod* direct = site->PassedDirect();
    if (!site->checkedScript) [[unlikely]]
        return CallObjectOnLeaves(f, *site, direct, out);
    return CallScriptObjectWith(f, *site->checkedScript, *site, direct, *site->function, leaves, count, out);
}

bool CExpressionExecuter::CallObjectOnLeaves(EvaluationFrame& f, CallTarget& site, const CNObject::DirectMethod* direct,
                                             Operand& out) {
    union Room {
        Room() {}
        Operand operand;
    };
    Room room[DirectCall::kMaxArguments];
    Operand* const operands = &room[0].operand;
    const size_t count = site.leafCount;
    for (size_t k = 0; k < count; ++k) {
        Operand& operand = *new (&room[k].operand) Operand();
        const CallTarget::Leaf& a = site.leaves[k];
        if (a.slot) {
            operand.value = *a.slot;
        } else if (a.constant) {
            operand.value = a.constant;
            operand.shared = true;
        } else {
            operand.kind = CNValue::Kind::Number;
            operand.number = a.number;
        }
    }
    return CallObjectByPositions(f, *site.checkedObject, site, direct, *site.function, operands, count, out);
}

void CExpressionExecuter::PlanLeaves(CallTarget& site, const DirectCall& call, int32_t index, const CToken* token) {
    const CompiledForm::Node* const nodes = m_compiled->nodes.data();
    site.leafExecuter = this;
    site.leafIndex = index;
    site.leafCount = call.arguments.size();
    site.leafToken = token;
    site.namedCount = 0;
    CallTarget::NamedLeaf constants[CallTarget::kMaxOwnNumbers];
    size_t constantCount = 0;
    for (size_t k = 0; k < site.leafCount; ++k) {
        const CompiledForm::Node& a = nodes[call.arguments[k]];
        CallTarget::Leaf& leaf = site.leaves[k];
        leaf = CallTarget::Leaf();
        // Every argument is a plain name or a constant, a number where it is a plain scalar
        // (DirectCall::leafArguments).
        if (a.type == CompiledForm::NodeType::Name) {
            leaf.slot = a.stable;
            site.namedLeaves[site.namedCount++] = {a.stable, k};
        } else if (a.scalar) {
            leaf.number = a.scalarNumber;
            leaf.kept = a.constant;
            site.leafNumbers[k] = a.scalarNumber;
        } else {
            leaf.constant = a.constant;
            leaf.kept = a.constant;
            constants[constantCount++] = {&leaf.constant, k};
        }
    }
    site.slotCount = site.namedCount;
    for (size_t c = 0; c < constantCount; ++c) site.namedLeaves[site.namedCount++] = constants[c];
}

void CExpressionExecuter::MakeDeferred(EvaluationFrame& f, const int32_t* arguments, Operand* operands,
                                       uint32_t deferred, CNObject* const* owners) {
    const CompiledForm::Node* const nodes = m_compiled->nodes.data();
    for (size_t k = 0; deferred != 0; ++k, deferred >>= 1) {
        if (!(deferred & 1u)) continue;
        const CompiledForm::Node& a = nodes[arguments[k]];
        CNPropertyValue* v = script::detail::NewPropertyTemporary(f, owners[k], a.rest);
        v->SetNumber(operands[k].number);
        v->KeepKey(a.site->key, a.site->keyStamp);
        operands[k] = Operand();
        operands[k].value = v;
    }
}

bool CExpressionExecuter::CallWithPositions(EvaluationFrame& f, int32_t index, DirectCall& call, Operand& out) {
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    // Every argument first, in order, as the list is filled; raw room: only the operands used
    // are made.
    union Room {
        Room() {}
        Operand operand;
    };
    Room room[DirectCall::kMaxArguments];
    Operand* const operands = &room[0].operand;
    static_assert(sizeof(Room) == sizeof(Operand));
    const size_t count = call.arguments.size();
    // The compiled form's nodes stay where they are while it runs.
    const CompiledForm::Node* const nodes = m_compiled->nodes.data();
    const int32_t* const arguments = call.arguments.data();
    CallTarget* const site = call.site;
    // While the site's number form is the one it passed with, an argument read through a member
    // site whose key reads its number straight keeps that number alone, its owner held as the
    // property value would hold it; the value, as the get left it, is made only where the number
    // form does not answer (the call may write through it).
    // Asked at the first such argument only (-1 till then): most calls have none.
    int numbersFirst = -1;
    uint32_t deferred = 0;
    CNObject* deferredOwner[DirectCall::kMaxArguments];
    const auto readNumber = [&](size_t k, Operand& operand) {
        const CompiledForm::Node& a = nodes[arguments[k]];
        if (a.type != CompiledForm::NodeType::Name || !a.site || !a.writable || *a.stable || !f.statement) return false;
        if (numbersFirst < 0) numbersFirst = site && site->passedNumber && site->Passed(f.statement) ? 1 : 0;
        if (!numbersFirst) return false;
        PropertySite& s = *a.site;
        if (!s.tried || s.pending || !s.HasOwnerSource()) return false;
        CNObject* owner = s.Owner();
        if (!owner) return false;
        const CNObject::PropertyKey& key = s.KeyFor(owner, a.rest.view());
        if (!key.readsNumber) return false;
        f.token = a.token;
        script::detail::HoldOwner(f, owner);
        operand.kind = CNValue::Kind::Number;
        operand.number = key.ReadNumber(*owner);
        deferredOwner[k] = owner;
        deferred |= 1u << k;
        return true;
    };
    static_assert(DirectCall::kMaxArguments <= 32);
    // Whether every argument was read as a leaf: only then may the next call go to CallOnLeaves
    // (a name without a value of its own, say "this", would send it back each time).
    bool leavesRead = call.leafArguments;
    for (size_t k = 0; k < count; ++k) {
        Operand& operand = *new (&room[k].operand) Operand();
        if (ReadArgumentLeaf(nodes[arguments[k]], operand)) continue;
        leavesRead = false;
        if (readNumber(k, operand)) continue;
        // A nested call, and a binary node walked as the operand walks it, go to their own runs
        // without the operand's tests of the other kinds (a leaf was read above).
        const CompiledForm::Node& a = nodes[arguments[k]];
        if (a.type == CompiledForm::NodeType::Binary && !a.inPlace) {
            if (!EvaluateBinary(f, arguments[k], operand)) return false;
            continue;
        }
        const bool evaluated = a.type == CompiledForm::NodeType::Call ? EvaluateArgument(f, arguments[k], operand)
                                                                      : EvaluateOperand(f, arguments[k], operand);
        if (!evaluated) return false;
    }
    f.token = node.token;
    if (site && site->Passed(f.statement) && t_depth < kMaxNesting) {
        // Its next calls read leaf arguments after the site's checks (CallOnLeaves).
        if (leavesRead) PlanLeaves(*site, call, index, node.token);
        call.leafSite = leavesRead;
        if (call.inProgram) [[unlikely]]
            NoteTreeRun(call, !site->passedNumber);
        // The site's checks hold as they did when they last passed in full: the number form they
        // gave on numbers, else the call by position on the object they found.
        if (site->passedNumber) {
            double numbers[DirectCall::kMaxArguments];
            size_t k = 0;
            for (; k < count; ++k) {
                const Operand& a = operands[k];
                if (!a.value) {
                    if (a.kind != CNValue::Kind::Number) break;
                    numbers[k] = a.number;
                } else {
                    if (a.value->GetElementCount() != 1 || !a.value->IsNumberAt(0)) break;
                    numbers[k] = a.value->GetElement(0)->ToNumber();
                }
            }
            double result;
            if (k == count && site->passedNumber(numbers, result)) {
                site->plainResults = true;
                out.value = nullptr;
                out.kind = CNValue::Kind::Number;
                out.number = result;
                return true;
            }
        }
        if (deferred) MakeDeferred(f, arguments, operands, deferred, deferredOwner);
        out = Operand();
        const CNObject::DirectMethod* direct = site->PassedDirect();
        if (!site->checkedScript)
            return CallObjectByPositions(f, *site->checkedObject, *site, direct, *site->function, operands, count, out);
        // The number form of what the site passed with is the one just tried on these numbers
        // (or there is none): the call by position itself, in this frame.
        return CallScriptObjectWith(f, *site->checkedScript, *site, direct, *site->function, operands, count, out);
    }
    if (deferred) MakeDeferred(f, arguments, operands, deferred, deferredOwner);
    const size_t tokenIndex = static_cast<size_t>(node.token - m_postfix->data());
    out = Operand();
    if (call.inProgram) [[unlikely]]
        NoteTreeRun(call, false);
    if (!CallNamed(f, tokenIndex, node.token->text, operands, count, &out)) return false;
    if (!call.site) call.site = Info(tokenIndex).target.get();
    if (!out.value && out.kind == CNValue::Kind::None) {
        // Answered through the list: its value is on the stack.
        out.value = f.stack.back();
        f.stack.pop_back();
    }
    return true;
}

bool CExpressionExecuter::CallLookedUp(EvaluationFrame& f, TokenInfo& info, const String& name, const Operand* operands,
                                       size_t count, Operand* out) {
    if (!info.call) {
        auto call = std::make_unique<CallInfo>();
        call->dot = name.ReverseFind(u'.');
        if (call->dot >= 0) {
            call->path = name.Left(call->dot);
            call->function = name.Mid(call->dot + 1);
        } else {
            call->function = name;
        }
        info.call = std::move(call);
        info.target = std::make_unique<CallTarget>();
        info.target->function = &info.call->function;
    }
    info.target->Forget();
    const CallInfo& call = *info.call;

    ISCObject* target = nullptr;
    CNValue* resolved = nullptr;
    CNObject* pathObject = nullptr;
    // How the path's object was found: looked up, or held by the value the statement keeps.
    bool lookedUp = false;
    const CNValue* keptPath = nullptr;
    if (call.dot >= 0) {
        // Only a path needs the engine: a plain name calls into this executer's own script.
        // A path this statement found no head object for stays without one: no call for it.
        const CallTarget& kept = *info.target;
        pathObject = kept.statement == f.statement && !kept.lookedUp ? nullptr : LookedUpPath(f, info);
        lookedUp = pathObject != nullptr;
        if (!pathObject) {
            resolved = Lookup(f, call.path, &info.stable);
            if (resolved) pathObject = info.target->HeldObject(*resolved);
            if (resolved == info.stable) keptPath = resolved;
        }
        if (pathObject) target = info.target->ScriptObjectOf(m_scriptObject, pathObject);
    } else {
        target = m_scriptObject;
    }

    if (target) {
        CallTarget& cache = *info.target;
        bool byIndex = false;
        if (!operands) {
            CNValue* argument = Pop(f);
            if (!argument) return Fail(f, ErrorCode::InvalidToken);
            f.arguments.push_back(argument);
        } else {
            byIndex = pathObject && KeptByIndex(cache.method, pathObject);
        }
        if (t_depth >= kMaxNesting) return Fail(f, ErrorCode::FunctionFailed);
        if (cache.target == target && cache.methodOnlyGeneration == script::g_lookupGeneration &&
            cache.methodOnlyAt == target->GetFunctionCount()) {
            // Seen in this generation with this count: the same live target, its key made for it;
            // the method answers straight into the call's value.
            if (byIndex) {
                if (lookedUp || keptPath) cache.Check(f.statement, keptPath, pathObject, target);
                return CallScriptObjectByPositions(f, *target, cache, cache.DirectMethod(target, nullptr, count),
                                                   call.function, operands, count, *out);
            }
            if (operands) ListOperands(f, operands, count);
            CNValue* r = NewTemporary(f);
            if (target->CallObjectMethodInto(cache.key, call.function.view(), cache.method, f.arguments, *r) != 0)
                return Fail(f, ErrorCode::FunctionFailed);
            if (!f.arguments.empty()) f.arguments.clear();
            f.stack.push_back(r);
            return true;
        }
        // A script function may answer: it binds from the list.
        if (operands) ListOperands(f, operands, count);
        // KeyFor's first answer, without the call and the scratch text, for the executer's
        // own object (which outlives it and keeps its prefix).
        String scratch;
        const String& key = cache.target == target && target == m_scriptObject
                                ? cache.key
                                : KeyFor(cache, target, call.function, scratch);
        // Functions are only ever added, and while the look-up generation stays no script
        // object has ended or begun: no function under the key now is none for that target
        // while its count stays.
        const size_t seen = target->GetFunctionCount();
        const uint64_t generation = script::g_lookupGeneration;
        if (&key == &cache.key && !target->FindFunctionForCall(key)) {
            cache.methodOnlyAt = seen;
            cache.methodOnlyGeneration = generation;
        }
        if (target->CallFunction(key, f.arguments) != 0) return Fail(f, ErrorCode::FunctionFailed);
        // The binding takes the function's own arguments off the list; a clear of the list
        // left empty still walks its blocks.
        if (!f.arguments.empty()) f.arguments.clear();
        CNValue* r = NewTemporary(f);
        if (CNValue* holder = target->GetResultHolder()) {
            r->TakeValue(*holder);
            holder->Clear();
        } else {
            r->SetBool(1);
        }
        f.stack.push_back(r);
        return true;
    }

    // No script object answers: an object method of the object that the path names. The path
    // was resolved above; a name without "." has no path and resolves to nothing.
    if (!resolved && !pathObject) return Fail(f, ErrorCode::UnresolvedIdentifier);
    CNObject* object = pathObject;
    bool byIndex = false;
    if (!operands) {
        CNValue* argument = Pop(f);
        if (!argument) return Fail(f, ErrorCode::InvalidToken);
        f.arguments.push_back(argument);
    } else if (object && KeptByIndex(info.target->method, object)) {
        byIndex = true;
    } else {
        ListOperands(f, operands, count);
    }
    if (!object) return Fail(f, ErrorCode::UnresolvedIdentifier);
    if (t_depth >= kMaxNesting) return Fail(f, ErrorCode::FunctionFailed);
    if (byIndex) {
        // Found afresh for this statement: kept as passed, as the checks of a script object's are.
        CallTarget& cache = *info.target;
        const CNObject::DirectMethod* direct = cache.DirectMethod(nullptr, object, count);
        if ((lookedUp || keptPath) && f.statement && f.statement == m_cachedStatement) {
            cache.Check(f.statement, keptPath, object, nullptr);
            cache.Pass(direct);
        }
        return CallObjectByPositions(f, *object, cache, direct, call.function, operands, count, *out);
    }
    CNValue* r = NewTemporary(f);
    r->SetBool(1);
    if (!object->CallMethodAt(info.target->method, call.function.view(), f.arguments, *r))
        return Fail(f, ErrorCode::UnresolvedIdentifier);
    f.arguments.clear();
    f.stack.push_back(r);
    return true;
}

bool CExpressionExecuter::CallMemberOfResult(EvaluationFrame& f, size_t index) {
    CNValue* argument = Pop(f);
    if (!argument) return Fail(f, ErrorCode::InvalidToken);
    f.arguments.push_back(argument);
    CNValue* v = Pop(f);
    if (!v) return Fail(f, ErrorCode::InvalidToken);
    if (CNObject* object = script::GetObjectAt(*v, 0)) {
        if (t_depth >= kMaxNesting) return Fail(f, ErrorCode::FunctionFailed);
        CNValue* r = NewTemporary(f);
        r->SetBool(1);
        if (object->CallMethod(f.token->text.view(), f.arguments, *r)) {
            f.arguments.clear();
            f.stack.push_back(r);
            return true;
        }
    }
    // Not an object, or no such method: the script function of that name with v as its first
    // argument, before the arguments already collected.
    f.stack.push_back(v);
    return CallByName(f, index, f.token->text);
}

CNSValue* CExpressionExecuter::MakeIndexedValue(EvaluationFrame& f, CNValue* found,
                                                const CNValue::ArgumentList& arguments) {
    if (arguments.empty()) return nullptr;
    CNSValue* selection = NewSelection(f);
    selection->Select(found, arguments);
    return selection;
}

bool CExpressionExecuter::Index(EvaluationFrame& f, size_t index) {
    TokenInfo& info = Info(index);
    CNValue* found = Lookup(f, f.token->text, &info.stable);
    if (!found) return Fail(f, ErrorCode::UnresolvedIdentifier);
    CNValue* indexValue = Pop(f);
    if (!indexValue) return Fail(f, ErrorCode::InvalidToken);
    f.arguments.push_back(indexValue);
    CNSValue* selection = MakeIndexedValue(f, found, f.arguments);
    if (!selection) return Fail(f, ErrorCode::UnresolvedIdentifier);
    f.arguments.clear();
    f.stack.push_back(selection);
    return true;
}

CNValue* CExpressionExecuter::NewObject(EvaluationFrame& f, const String& className) {
    CNObject* object = CPanelControls::CreateObjectByClassId(className);
    if (!object) return nullptr;
    object->SetPropertiesFromText(f.arguments, 0);
    CNValue* v = NewTemporary(f);
    v->SetObject(object);
    return v;
}

CNValue* CExpressionExecuter::NewArray(EvaluationFrame& f, const String& className) {
    // The dimensions, the first argument first, each rounded to an integer.
    std::vector<uint32_t> sizes;
    sizes.reserve(f.arguments.size());
    for (auto it = f.arguments.rbegin(); it != f.arguments.rend(); ++it) {
        const double rounded = std::round((*it)->GetNumber(0));
        if (!(rounded >= 0.0 && rounded <= 4294967295.0)) return nullptr;
        sizes.push_back(static_cast<uint32_t>(rounded));
    }
    f.arguments.clear();
    if (sizes.empty()) sizes.push_back(1);
    if (sizes.size() > std::numeric_limits<uint16_t>::max()) return nullptr;
    // Refused before anything is allocated: an array a script declares may take at most 256 MiB
    // of elements (and no more than the value's own cap), so "var a[16384,16384];" is a run-time
    // error, never an attempt at a block of 4 GiB. All arrays of the engine together are held
    // to the same by its value budget, which SetDimensions charges.
    const uint64_t cap =
        std::min<uint64_t>(CNValue::GetMaxElementCount(), (uint64_t{256} << 20) / sizeof(CNValue::ELEMENT));
    uint64_t product = 1;
    for (const uint32_t size : sizes) {
        if (size > cap) return nullptr;
        product *= size;
        if (product > cap) return nullptr;
    }
    CNValue* v = NewTemporary(f);
    if (!v->SetDimensions(static_cast<uint16_t>(sizes.size()), sizes.data())) return nullptr;
    if (className == u"Variable") return v;
    const uint32_t count = v->GetElementCount();
    for (uint32_t i = 0; i < count; ++i) {
        CNObject* object = CPanelControls::CreateObjectByClassId(className);
        if (!object) {
            for (uint32_t k = 0; k < i; ++k) {
                if (CQRefCnt* made = v->GetObject(k)) made->Release();
            }
            v->Clear();
            return nullptr;
        }
        object->SetPropertiesFromText(f.arguments, 0);
        v->SetObjectAt(object, i);
    }
    return v;
}

bool CExpressionExecuter::Create(EvaluationFrame& f) {
    const CToken& marker = *f.token;
    if (f.position < 0) return Fail(f, ErrorCode::InvalidToken);
    const CToken& next = (*m_postfix)[static_cast<size_t>(f.position)];
    --f.position;
    if (next.kind == TokenKind::New) {
        if (marker.kind != TokenKind::NewPlain) {
            CNValue* argument = Pop(f);
            if (!argument) return Fail(f, ErrorCode::InvalidToken);
            f.arguments.push_back(argument);
        }
        CNValue* v = marker.kind == TokenKind::NewWithArgs ? NewObject(f, marker.text) : NewArray(f, marker.text);
        if (!v) return Fail(f, ErrorCode::ObjectCreationFailed);
        f.arguments.clear();
        f.stack.push_back(v);
        return true;
    }
    if (next.kind == TokenKind::Delete) {
        CNValue* v = Pop(f);
        if (!v) return Fail(f, ErrorCode::InvalidToken);
        DeleteValue(v);
        return true;
    }
    return Fail(f, ErrorCode::InvalidToken);
}

void CExpressionExecuter::DeleteObject(CNObject* object, ISCEngine* engine) {
    if (engine) ForgetScripts(object, engine);
    if (CNObject* parent = object->GetParent()) {
        // A child of the tree: the tree's reference is the one to give back.
        if (parent->RemoveChild(object)) return;
    }
    object->Release();
}

void CExpressionExecuter::DeleteValue(CNValue* v) {
    ISCEngine* engine = m_scriptObject ? m_scriptObject->GetEngine() : nullptr;
    String below;
    if (m_scriptObject) {
        below = m_scriptObject->GetPrefix();
        below += u'.';
    }
    for (uint32_t i = 0; i < v->GetElementCount(); ++i) {
        if (!v->IsObjectAt(i)) continue;
        // Looked up again for every element: deleting one object may have ended another.
        CQRefCnt* held = v->GetObject(i);
        if (!held) continue;
        auto* object = dynamic_cast<CNObject*>(held);
        if (!object) {
            held->Release();
            continue;
        }
        ISCObject* script = engine ? engine->FindScriptObject(object) : nullptr;
        // Objects whose scripts lie elsewhere in the tree (this object, its ancestors, other
        // branches) are left alone.
        if (script && (!m_scriptObject || !script->GetPrefix().StartsWith(below))) continue;
        DeleteObject(object, engine);
    }
    v->SetNumber(0.0);
}

CNValue* CExpressionExecuter::MakeList(EvaluationFrame& f) {
    CNValue* v = NewTemporary(f);
    if (!v->SetFromList(f.arguments)) return nullptr;
    return v;
}

bool CExpressionExecuter::Range(EvaluationFrame& f) {
    CNValue* right = Pop(f);
    if (!right || f.stack.empty()) return Fail(f, ErrorCode::InvalidToken);
    CNValue* left = Pop(f);
    const int32_t a = TruncateToInt32(left->GetNumber(0));
    const int32_t b = TruncateToInt32(right->GetNumber(0));
    if (b < a || a < 0 || b < 0) return Fail(f, ErrorCode::InvalidRangeIndex);
    CNValue* v = NewTemporary(f);
    // A range longer than a value may hold is as invalid as a descending one.
    if (!v->SetIntegerRange(a, b)) return Fail(f, ErrorCode::InvalidRangeIndex);
    f.stack.push_back(v);
    return true;
}

bool CExpressionExecuter::ReadMember(EvaluationFrame& f) {
    CNValue* v = Pop(f);
    if (!v) return Fail(f, ErrorCode::InvalidToken);
    const String& name = f.token->text;
    if (CNObject* object = script::GetObjectAt(*v, 0)) {
        auto* property = new CNPropertyValue(object, name);
        if (object->GetProperty(name.view(), *property)) {
            RecordTemporary(f, property);
            f.stack.push_back(property);
            return true;
        }
        property->Release();
    } else {
        CNValue ignored;
        GetExternalProperty(v->GetObject(0), name.view(), ignored);
    }
    return Fail(f, ErrorCode::UnresolvedIdentifier);
}

bool CExpressionExecuter::Binary(EvaluationFrame& f) {
    CNValue* right = Pop(f);
    if (!right || f.stack.empty()) return Fail(f, ErrorCode::InvalidToken);
    CNValue* left = Pop(f);
    CNValue* result = ApplyBinaryOperator(f, left, f.token->kind, right);
    f.stack.push_back(result);
    // A new result is a plain value with nowhere to write to; an assignment writes its target.
    if (result == left) left->WriteBack();
    return true;
}

CNValue* CExpressionExecuter::ApplyBinaryOperator(EvaluationFrame& f, CNValue* left, TokenKind op, CNValue* right) {
    if (op == TokenKind::Assign) {
        if (IsSpareTemporary(f, right)) {
            left->TakeValue(*right);
        } else {
            *left = *right;
        }
        return left;
    }
    Op code = Op::Add;
    bool intoLeft = false;
    if (!BinaryCode(op, code, intoLeft)) return left;
    CNValue* r = NewTemporary(f);
    CNValue::BinaryOperation(code, *r, *left, *right);
    if (!intoLeft) return r;
    left->TakeValue(*r);
    return left;
}

void CExpressionExecuter::ReportError() {
    if (!m_errorSink || !m_scriptObject) return;
    ISCEngine* engine = m_scriptObject->GetEngine();
    if (!engine) return;
    const CCompilerError& error = m_errorSink->GetError();
    const String text = engine->FormatErrorText(error.message.view(), error.line, m_scriptObject->GetObject());
    engine->ReportError(u"Runtime Error", text.view());
}
