// The property program's finish of its reads and its run's bounds, and the constant update
// "t = t op constant" as one inline straight line: the executer's own calls of it
// (expression_property.cpp) and the loop whose rounds run nothing else (control_statements.cpp)
// compile it where they call it. Internal to the executer.
#pragma once

#include <cstdint>

#include "core/object.h"
#include "core/pending_holds.h"
#include "script/compiled_expression.h"
#include "script/evaluation_frame.h"
#include "script/number_operations.h"
#include "script/script_value.h"

namespace script::property_run {

using Kind = CNValue::Kind;

// A value read without trouble, made ready for the next run as the frame's pool would: the
// owner goes at once, the elements too. One that somebody else still holds is let go, holding
// its owner itself.
template <typename Read>
void Finish(Read& read) {
    CNPropertyValue* v = read.value;
    if (v->GetRefCount() != 1) {
        v->Keep();
        v->Release();
        read.value = nullptr;
        return;
    }
    v->Borrow(nullptr);  // the owner goes with the run's hold, or here when the value held it
    v->Clear();
    v->SetKeywordFlag(false);
}

// Finish for a value the run held alone, inline: the value of a read-modify-write.
template <typename Read>
[[gnu::always_inline]] inline void FinishQuick(Read& read) {
    CNPropertyValue* v = read.value;
    if (v->GetRefCount() != 1) return Finish(read);
    v->Borrow(nullptr);
    v->Clear();
    v->SetKeywordFlag(false);
}

// FinishQuick for a value that borrowed the run's hold and that the number check found one
// number without text (only its get wrote it): no owner of its own to let go, no storage to free,
// so the clear is of the shape, quality, time and flags alone. No get or set knows the value as
// more than a CNValue, so the borrow is still one.
template <typename Read>
[[gnu::always_inline]] inline void FinishBorrowedNumber(Read& read) {
    CNPropertyValue* v = read.value;
    if (v->GetRefCount() != 1) return Finish(read);
    v->EndBorrow();
    v->ResetScalar();
}

// FinishQuick for the target of an update, which the store left one plain number or bool and
// the set could not change (it takes the value as const). The run lent it its owner, and no get
// or set knows the value as more than a CNValue, so the borrow is still one.
template <typename Read>
[[gnu::always_inline]] inline void FinishStored(Read& read) {
    CNPropertyValue* v = read.value;
    if (v->GetRefCount() != 1) return Finish(read);
    v->EndBorrow();
    v->ClearScalar();
}

// What an update's run found through its two sites, kept in their reads (Read::keptOwner, as the
// general run keeps its finds, with the same meaning): each site's owner and its key's reader,
// kept in the resolution epoch they were found in. The epoch moves with the look-ups, the tree
// and every object's keys, so while it stays a site answers the same owner as long as its bound
// head holds the same bytes, and that owner's key for the name still reads its number straight.
// The owner of the target when both finds still hold, with the source's in source; null
// otherwise, and the sites answer for themselves.
template <typename Read>
[[gnu::always_inline]] inline bool SiteAnswers(const Read& read, const CNObject* kept) {
    const auto& site = *read.site;
    if (site.lookup) return kept == site.lookedUp;
    return kept == site.owner && site.head->GetElementCount() != 0 && site.SameBytes(site.head->GetElement(0));
}

template <typename Read>
[[gnu::always_inline]] inline CNObject* FoundOwners(const Read& to, const Read& from, CNObject*& source) {
    CNObject* const owner = to.keptOwner;
    source = from.keptOwner;
    if (!owner || !source) return nullptr;
    const uint64_t now = CNObject::ResolutionEpoch();
    if (to.keptEpoch != now || from.keptEpoch != now || !SiteAnswers(to, owner)) return nullptr;
    // One bound head for both, the target's found holding: the source's answers the same.
    if (to.site->head && from.site->head == to.site->head && source == owner) return owner;
    return SiteAnswers(from, source) ? owner : nullptr;
}

// Whether what a site just answered for a read may be kept: its get would only read its number
// (the key kept for owner reads it straight) and the site's own checks hold for owner in this
// epoch.
template <typename Read>
[[gnu::noinline]] bool MayKeepFound(const Read& read, const CNObject* owner) {
    const auto& site = *read.site;
    if (owner->PropertyStamp() != site.keyStamp || !site.key.readsNumber) return false;
    if (site.lookup) {
        return owner == site.lookedUp && site.lookupGeneration == script::g_lookupGeneration &&
               site.lookupTreeGeneration == CNObject::TreeGeneration();
    }
    return site.head && owner == site.owner && site.quickGeneration == CNObject::TreeGeneration();
}

template <typename Read>
void KeepFound(Read& read, CNObject* owner) {
    read.keptOwner = owner;
    read.keptRead = static_cast<const CNObject::PropertyKey::NumberReader*>(read.site->key.table)->read;
    read.keptEpoch = CNObject::ResolutionEpoch();
}

// Both finds of an update's run, kept together or not at all: what a read kept before (the
// general run's find, say) stays as it was unless both may be kept. The checks out of line: a
// run keeps them once an epoch.
template <typename Read>
void KeepFounds(Read& to, CNObject* owner, Read& from, CNObject* source) {
    if (!MayKeepFound(to, owner) || !MayKeepFound(from, source)) return;
    KeepFound(to, owner);
    KeepFound(from, source);
}

// The operators of an update other than "+", out of its straight line: the switch over them
// inline would take the place of the one compare that "+" needs.
[[gnu::noinline]] inline bool ApplyOtherNumbers(CNValue::Operator op, double a, double b, double& out) {
    CNValue::Kind kind = CNValue::Kind::Number;
    return script::detail::ApplyNumbers(op, a, b, kind, out);
}

// The hold of a constant update's run on its owner, taken before anything that may run script:
// a get by value, a set that may run script other than through an event, or (PendingHolds) the
// hand-over of such an event; till then nothing can end the owner.
struct DeferredHold {
    CNObject* object = nullptr;
    bool held = false;

    void Take() {
        if (held) return;
        object->AddRef();
        held = true;
    }
    static void TakeFor(void* hold) { static_cast<DeferredHold*>(hold)->Take(); }
};

// A run of a property program counts as nested in the evaluation that started it, as in the tree,
// and cannot start again inside itself.
template <typename Program>
void BeginRun(Program& p) {
    p.running = true;
    ++script::detail::t_depth;
}

template <typename Program>
void EndRun(Program& p) {
    --script::detail::t_depth;
    p.running = false;
}

// Hands the reads made to the tree, as the general run does when it stops after them: each is
// taken at its site; the last one made is not found when its get missed.
template <typename Program>
void HandReadsOver(Program& p, int32_t made, bool missing) {
    for (int32_t k = 0; k < made; ++k) {
        auto& read = p.reads[static_cast<size_t>(k)];
        read.value->Keep();
        read.site->pending = read.value;
        read.site->pendingFound = !(missing && k == made - 1);
        read.value = nullptr;
    }
}

// The end of a constant update that stopped after its reads: they go to the tree, the hold
// and the depth as RunUpdate leaves them. Out of the straight line.
template <typename Program>
[[gnu::noinline, gnu::cold]] int StopConstantUpdate(Program& p, CNObject* owner, int32_t made, bool missing,
                                                    CExpressionExecuter::KeptOwner* kept) {
    HandReadsOver(p, made, missing);
    if (kept) {
        kept->object = nullptr;
        kept->openRun = nullptr;
    }
    owner->Release();
    EndRun(p);
    return 0;
}

}  // namespace script::property_run

// RunUpdate for "t = t op constant", the usual update of a loop, with nothing of the other
// shapes in its straight line: the same reads, checks, operation, set and finish in the same
// order. A call of its own, made by Evaluate: RunUpdate's frame, made for the other shapes,
// would cost it more. Shallow: the caller found the nesting depth below kMaxNesting.
// Kept: the hold on the owner is the caller's kept one (RunConstantUpdateKept). LeftOpen (with
// Kept): a run that ends well stays begun for the next (KeptOwner::openRun); any other end ends
// it.
template <bool Shallow, bool Kept, bool LeftOpen>
[[gnu::always_inline]] inline int CExpressionExecuter::ConstantUpdate(PropertyProgram& p, CNValue* result,
                                                                      KeptOwner* kept) {
    static_assert(Kept || !LeftOpen);
    using namespace script::property_run;
    using script::detail::NumberOf;
    using script::detail::StoreScalar;
    using Op = CNValue::Operator;
    PropertyProgram::Read& to = p.reads[0];
    PropertyProgram::Read& from = p.reads[1];
    // Begun by the last update of the rounds: running is this run's own.
    const bool open = LeftOpen && kept->openRun;
    if ((!Shallow && script::detail::t_depth >= kMaxNesting) || (!open && p.running) || *to.stable || !to.value ||
        !to.site->HasOwnerSource() || *from.stable || !from.value || !from.site->HasOwnerSource()) {
        if constexpr (Kept) kept->LetGo();
        return -1;
    }
    // The last run's finds, while they hold: the sites' checks and keys are not asked again.
    CNObject* foundSource = nullptr;
    CNObject* const found = FoundOwners(to, from, foundSource);
    CNObject* owner = nullptr;
    if constexpr (Kept) {
        // Before the run begins, where the last update let its own hold go.
        owner = found ? found : to.site->Owner();
        if (kept->object && kept->object != owner) {
            // As after an update that ended its run: the release runs outside it.
            if (open) kept->EndOpenRun();
            kept->Drop();
        }
        if (!kept->openRun) BeginRun(p);
    } else {
        BeginRun(p);
        owner = found ? found : to.site->Owner();
    }
    if (!owner) {
        if constexpr (LeftOpen) kept->openRun = nullptr;
        EndRun(p);
        return 0;
    }
    // Kept: held now, by the kept hold or this one; else once something may run script.
    DeferredHold hold{owner, Kept};
    if constexpr (Kept) {
        if (!kept->object) {
            owner->AddRef();
            kept->object = owner;
            kept->releaseActsAtMost = owner->ReleaseActsAtMost();
        }
    }
    KeptOwner* const keptObject = Kept ? kept : nullptr;
    // A run that stops: the tree takes the reads from the run's hold, as when it was taken at the start.
    const auto stop = [&](int32_t madeNow, bool missing) {
        if constexpr (!Kept) hold.Take();
        return StopConstantUpdate(p, owner, madeNow, missing, keptObject);
    };
    CNPropertyValue* target = to.value;
    CNPropertyValue* v = from.value;
    int32_t made = 1;
    CNObject* source = nullptr;
    bool sourceUntouched = false;  // the source's value neither lent the owner nor written
    // Both reads only read their numbers: the target's, which the store overwrites, is read only
    // where the run stops and hands it over, as nothing has run since its place in the order.
    bool targetLater = true;
    bool sourceReadsNumber = true;
    try {
        target->Borrow(owner);
        double a = 0.0;
        if (found) {
            // The finds' keys read the numbers straight: the reads as below, without asking.
            source = foundSource;
            sourceUntouched = source == owner;
            if (!sourceUntouched) v->Retarget(source);
            made = 2;
            a = from.keptRead(*source);
        } else {
            // A target whose get only reads its number is read after the source's owner is found,
            // which changes nothing either.
            const bool targetReadsNumber = to.site->ReadsNumberOf(owner);
            if (!targetReadsNumber) {
                if constexpr (!Kept) hold.Take();
                if (!to.site->Get(owner, to.nameView, *target)) return stop(1, true);
            }
            source = from.site->Owner();
            if (!source) {
                if (targetReadsNumber) to.site->Get(owner, to.nameView, *target);
                return stop(1, false);
            }
            // A source whose get only reads its number is read as that number alone, its value
            // made, as the get would make it, only where the run stops; one read from the owner
            // itself is lent the owner only then too (one of another object holds it, as its read
            // would).
            sourceReadsNumber = from.site->ReadsNumberOf(source);
            sourceUntouched = sourceReadsNumber && source == owner;
            if (source != owner) {
                v->Retarget(source);
            } else if (!sourceUntouched) {
                v->Borrow(owner);
            }
            made = 2;
            targetLater = targetReadsNumber && sourceReadsNumber;
            if (targetReadsNumber && !targetLater) to.site->Get(owner, to.nameView, *target);
            if (sourceReadsNumber) {
                a = from.site->ReadNumber(*source);
                // Nothing has run since both sites answered.
                if (targetReadsNumber) KeepFounds(to, owner, from, source);
            } else {
                if constexpr (!Kept) hold.Take();
                if (!from.site->Get(source, from.nameView, *v)) return stop(2, true);
                // The source is the left operand (constantSource).
                if (!NumberOf(v, Kind::None, 0.0, true, a)) return stop(2, false);
            }
        }
        const auto& in = p.code[2];
        double number = 0.0;
        if (in.op == Op::Add) {
            number = a + in.b.number;
        } else {
            if (!ApplyOtherNumbers(in.op, a, in.b.number, number)) {
                // The reads left to their numbers made as their gets would have made them: nothing
                // has changed since their places in the order.
                if (targetLater) to.site->Get(owner, to.nameView, *target);
                if (sourceUntouched) v->Borrow(owner);
                if (sourceReadsNumber) v->SetNumber(a);
                return stop(2, false);
            }
        }
        StoreScalar(*target, p.value.kind, number);
        // A set by the key kept for the owner that runs script only through an event leaves the
        // hold to that event's hand-over.
        if (!Kept && !hold.held && owner->PropertyStamp() == to.site->keyStamp && to.site->key.setsScriptOnlyByEvent) {
            const core::PendingHolds pending(&DeferredHold::TakeFor, &hold);
            to.site->SetStored(target->GetOwner(), to.nameView, p.value.kind, number, *target);
        } else {
            if constexpr (!Kept) hold.Take();
            to.site->SetStored(target->GetOwner(), to.nameView, p.value.kind, number, *target);
        }
        if (result) *result = *target;
    } catch (...) {
        if (made == 2) Finish(from);
        Finish(to);
        if (Kept) {
            kept->object = nullptr;
            kept->openRun = nullptr;
        }
        if (Kept || hold.held) owner->Release();
        EndRun(p);
        throw;
    }
    if (source != owner) {
        FinishQuick(from);
    } else if (!sourceUntouched) {
        FinishBorrowedNumber(from);
    }
    FinishStored(to);
    // Kept: let go only where letting go could be seen; above that count the release would
    // neither end the owner nor make an override of Release act.
    if constexpr (Kept) {
        if (owner->CQRefCnt::GetRefCount() <= kept->releaseActsAtMost) {
            kept->object = nullptr;
            owner->Release();
        }
    } else if (hold.held) {
        owner->Release();
    }
    if constexpr (LeftOpen) {
        kept->openRun = &p;
    } else {
        EndRun(p);
    }
    return 1;
}

[[gnu::always_inline]] inline bool CExpressionExecuter::EvaluateConstantUpdateInline(ISCStatement* statement,
                                                                                     KeptOwner& kept) {
    const int quick = ConstantUpdate<true, true, true>(*m_properties, nullptr, &kept);
    return quick > 0 || RunProperties(statement, nullptr, quick);
}
