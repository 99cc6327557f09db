// The executer's property program: the number program's straight line for expressions that read
// or write object properties through their sites, with each read made into a value the program
// owns and reuses instead of a pooled temporary of a frame. The objects' get and set run as
// often, in the same order, with the same names and values as in the tree; where a check fails
// after a read, the tree goes on with the reads already made.
#include <atomic>
#include <cstdint>
#include <iterator>
#include <typeinfo>
#include <utility>

#include "core/object.h"
#include "core/pending_holds.h"
#include "script/compiled_expression.h"
#include "script/constant_update.h"
#include "script/evaluation_frame.h"
#include "script/number_operations.h"
#include "script/script_value.h"

using script::detail::ApplyNumbers;
using script::detail::IsNumberOperator;
using script::detail::NumberOf;
using script::detail::StoreScalar;
using Op = CNValue::Operator;
using Kind = CNValue::Kind;
using namespace script::property_run;

namespace {

std::atomic<bool> g_propertyProgramEnabled{true};
std::atomic<bool> g_propertyUpdateEnabled{true};
std::atomic<bool> g_keptOwnerEnabled{true};
std::atomic<bool> g_propertyCallsEnabled{true};

// Code and reads are bounded alike: a read is an instruction. The registers (the code's, the
// constants' and the calls' blocks) stay below 255 with it (LayOutSteps).
constexpr int32_t kMaxCode = 32;

// An operand's number in the general run: a slot's or the value a read left, as the number
// check finds it there, else its register.
template <typename Operand>
inline bool ReadOperandNumber(const Operand& o, const double* registers, CNValue* const* values, uint32_t valued,
                              double& out) {
    if (o.slot) return NumberOf(*o.slot, Kind::None, 0.0, o.asLeft, out);
    if (o.read >= 0 && (valued >> o.read & 1u)) return NumberOf(values[o.read], Kind::None, 0.0, o.asLeft, out);
    out = registers[o.reg];
    return true;
}

// The number an operand stands for; false when its value holds no plain number; the read's value
// tested only for a read.
template <typename Source, typename ReadNumber>
inline bool ReadOperand(const Source& s, const double* registers, ReadNumber&& readNumber, double& out) {
    using From = typename Source::From;
    // Tested in turn rather than through a table of jumps: a register or a read is the usual
    // operand, and each test is one compare.
    if (s.from == From::Register) [[likely]] {
        out = registers[s.index];
        return true;
    }
    if (s.from == From::Read) return readNumber(s.index, s.asLeft, out);
    if (s.from == From::Constant) {
        out = s.number;
        return true;
    }
    return NumberOf(*s.slot, Kind::None, 0.0, s.asLeft, out);
}

// The checks of a chain's read, as the tree's chain site makes them: the head and its child
// looked up again once a generation moved, the head's own property of the middle name ruled out
// by its key, the child's last read by its key's number. False: the tree's, before any get. Out
// of the program's straight line, which site reads mostly take.
// What the checks found is kept with the resolution epoch (Read::keptOwner): while it stays and
// the chain still has that child, the look-ups are not made again and the keys stay. kept: the
// read kept it just now.
template <typename Read>
bool ReadChainNumber(Read& read, CNObject*& head, CNObject*& child, double& number, bool& kept) {
    auto& chain = *read.chain;
    if (CNObject* const kept = read.keptOwner;
        kept && kept == chain.child && read.keptEpoch == CNObject::ResolutionEpoch()) [[likely]] {
        head = chain.headObject;
        child = kept;
        number = read.keptRead(*kept);
        return true;
    }
    if (!chain.lookup) return false;
    chain.Refresh(*read.head);
    head = chain.headObject;
    if (!chain.headLookedUp || !head || chain.HeadMayHaveMiddle(head)) return false;
    child = chain.child;
    if (!child) return false;
    const CNObject::PropertyKey& k = chain.KeyFor(child);
    if (!k.readsNumber) return false;
    number = k.ReadNumber(*child);
    if (chain.lookupGeneration == script::g_lookupGeneration &&
        chain.lookupTreeGeneration == CNObject::TreeGeneration() && head->PropertyStamp() == chain.middleStamp &&
        child->PropertyStamp() == chain.keyStamp) {
        read.keptOwner = child;
        read.keptRead = static_cast<const CNObject::PropertyKey::NumberReader*>(k.table)->read;
        read.keptEpoch = CNObject::ResolutionEpoch();
        kept = true;
    }
    return true;
}

// ReadOperand where every read has its value.
template <typename Source>
inline bool ReadSource(const Source& s, const double* registers, CNValue* const* values, double& out) {
    return ReadOperand(
        s, registers,
        [values](int32_t index, bool asLeft, double& number) {
            return NumberOf(values[index], Kind::None, 0.0, asLeft, number);
        },
        out);
}

// Whether a bound head still names the owner kept for its site: the same bytes in the head.
template <typename Site>
[[gnu::always_inline]] inline bool KeptHeadHolds(const Site& site, const CNObject* kept) {
    return kept == site.owner && site.head->GetElementCount() != 0 && site.SameBytes(site.head->GetElement(0));
}

// Whether the site still answers the owner a read by number kept for it: its look-up's, or
// (lookedUp false) its bound head's with the same bytes in the head. Which of the two a site
// is stays once it was tried, which it was before anything was kept for it.
template <bool lookedUp, typename Site>
[[gnu::always_inline]] inline bool SiteAnswers(const Site& site, const CNObject* kept) {
    if constexpr (lookedUp) {
        return kept == site.lookedUp;
    } else {
        return KeptHeadHolds(site, kept);
    }
}

// The owner and the reader a read by number kept for its site (Read::keptOwner), or null when
// they may no longer be what the site would find: the tests of the site's owner and of its key
// folded into the epoch's compare and, for a bound head, the compare of the head's bytes.
template <bool lookedUp, typename Read, typename Site>
[[gnu::always_inline]] inline CNObject* KeptOwnerOf(const Read& read, const Site& site) {
    CNObject* const kept = read.keptOwner;
    if (!kept || read.keptEpoch != CNObject::ResolutionEpoch()) return nullptr;
    return SiteAnswers<lookedUp>(site, kept) ? kept : nullptr;
}

// Keeps what a read by number found through its site when the site's checks and key hold for
// it now, and gives its step the code that tries them first (looked for a looked-up site, bound
// for a bound head, run at its place in places). Out of line: a read keeps them once an epoch.
template <typename Read, typename Site, typename Step, typename Code>
[[gnu::noinline]] bool KeepSiteFind(Read& read, const Site& site, CNObject* owner, const CNObject::PropertyKey& key,
                                    Step& step, Code looked, Code bound, void* const* places) {
    if (owner->PropertyStamp() != site.keyStamp) return false;
    if (site.lookup) {
        if (owner != site.lookedUp || site.lookupGeneration != script::g_lookupGeneration ||
            site.lookupTreeGeneration != CNObject::TreeGeneration())
            return false;
    } else if (!site.head || owner != site.owner || site.quickGeneration != CNObject::TreeGeneration()) {
        return false;
    }
    step.code = site.lookup ? looked : bound;
    step.place = places[static_cast<uint8_t>(step.code)];
    read.keptOwner = owner;
    read.keptRead = static_cast<const CNObject::PropertyKey::NumberReader*>(key.table)->read;
    read.keptEpoch = CNObject::ResolutionEpoch();
    return true;
}

// Puts each step of the program at the place for its code in places.
template <typename Program>
[[gnu::noinline]] void PlaceSteps(Program& p, void* const* places) {
    for (auto& s : p.steps) s.place = places[static_cast<uint8_t>(s.code)];
}

// Once a read kept what its site found: when every read's step reads such a find, all kept in
// the epoch now, the steps go to the places that take them (found) till the epoch moves
// (PropertyProgram::found), whose compare is then made once a run rather than at each read:
// nothing a run does before a read can move the epoch while every read is of a find (such a
// read changes nothing, nor do the operations and the number forms of calls, and a set comes
// only at the end). A site that no longer answers its find puts the steps back at their
// checked places before its read goes on.
template <typename Program>
[[gnu::noinline]] void KeepFinds(Program& p, void* const* found) {
    using Code = typename Program::OpCode;
    const uint64_t now = CNObject::ResolutionEpoch();
    for (const auto& s : p.steps) {
        switch (s.code) {
            case Code::Read:
            case Code::ReadNumber:
            case Code::ReadTarget:
                return;
            case Code::ReadChain:
                if (!s.read->keptOwner || s.read->keptEpoch != now) return;
                break;
            case Code::ReadKept:
            case Code::ReadTargetKept:
            case Code::ReadKeptBound:
            case Code::ReadTargetKeptBound:
                if (s.read->keptEpoch != now) return;
                break;
            default:
                break;
        }
    }
    p.found = true;
    p.foundEpoch = now;
    PlaceSteps(p, found);
}

// Puts the steps back at their checked places.
template <typename Program>
void LoseFinds(Program& p, void* const* places) {
    p.found = false;
    PlaceSteps(p, places);
}

// What a general run of a property program holds while it runs: one record for each read made,
// and the holds its reads of numbers took. One object, so that the run reaches each part at a
// fixed place in its frame.
struct MadeReads {
    // What each read made left, by the read's place (its number is in its register): only the
    // reads made are ever looked at, so nothing is reset between runs. A read that left a value
    // (valued) has it in values; one of a name the statement keeps (kept) has nothing else. A
    // read of a number has the owner its value would have held in owners (null once the run's
    // hold covers it), and a chain's read (chains) its head's object in heads, held as the
    // owner is.
    CNValue* values[kMaxCode];
    CNObject* owners[kMaxCode];
    CNObject* heads[kMaxCode];
    // The target of "=" read by number (unread): its reader, whose number only a hand-over asks.
    double (*readers[kMaxCode])(const CNObject&);
    // The holds the reads of numbers took beside the run's own, in the order taken: without a
    // value made, the finish lets go of these alone, the last taken first, as the walk over the
    // reads would.
    CNObject* holds[kMaxCode];
    // The owner of the first read held, held once for the run: a later read whose head holds
    // the same object borrows the hold.
    CNObject* held = nullptr;
    // The reads that left a value (a kept name's, a get's by value) rather than a number: their
    // uses take the number from the value, as the number check finds it there.
    uint32_t valued = 0;
    uint32_t kept = 0;
    uint32_t chains = 0;
    uint32_t unread = 0;
    int32_t made = 0;  // reads made
    // The reads of numbers from here on hold nothing yet (their owner is the object itself): such
    // a read runs no script, and neither do the operations, so no object can end before the next
    // get by value, set or write-back, which first takes their holds as the reads would have.
    int32_t unheld = 0;
    int32_t holdCount = 0;
    int32_t madeValues = 0;
    int32_t headHolds = 0;
    bool missing = false;

    bool Has(uint32_t reads, int32_t k) const { return (reads >> k & 1u) != 0; }
    void Kept(CNValue* value) {
        values[made] = value;
        valued |= 1u << made;
        kept |= 1u << made;
        ++made;
    }
    void Number(CNObject* owner) {
        owners[made] = owner;
        ++made;
    }
    void Unread(CNObject* owner, double (*reader)(const CNObject&)) {
        owners[made] = owner;
        readers[made] = reader;
        unread |= 1u << made;
        ++made;
    }
    void Chain(CNObject* child, CNObject* head) {
        owners[made] = child;
        heads[made] = head;
        chains |= 1u << made;
        ++made;
    }
    void Value(CNValue* v) {
        values[made] = v;
        valued |= 1u << made;
        ++made;
        ++madeValues;
    }
    // The walk's place and the count of holds kept in locals and written back once: taking a
    // hold throws nothing, so none goes uncounted.
    void HoldNumberOwners() {
        int32_t k = unheld;
        if (k >= made) return;
        int32_t count = holdCount;
        if (((valued | chains) >> k) == 0) [[likely]] {
            // Reads of sites' numbers only: their owners alone, the first one held for the run.
            if (!held) {
                held = owners[k];
                held->AddRef();
                owners[k++] = nullptr;
            }
            for (; k < made; ++k) {
                CNObject* const owner = owners[k];
                if (owner == held) {
                    owners[k] = nullptr;
                } else {
                    owner->AddRef();
                    holds[count++] = owner;
                }
            }
            unheld = k;
            holdCount = count;
            return;
        }
        for (; k < made; ++k) {
            if (Has(valued, k)) continue;
            // A chain's read holds its head's object first, as the tree's read does.
            if (Has(chains, k)) [[unlikely]] {
                heads[k]->AddRef();
                ++headHolds;
            }
            CNObject* const owner = owners[k];
            if (!held) {
                owner->AddRef();
                held = owner;
                owners[k] = nullptr;
            } else if (owner == held) {
                owners[k] = nullptr;
            } else {
                owner->AddRef();
                holds[count++] = owner;
            }
        }
        unheld = k;
        holdCount = count;
    }
    // HoldNumberOwners as a pending hold's take (core::PendingHolds).
    static void TakeHolds(void* run) { static_cast<MadeReads*>(run)->HoldNumberOwners(); }
    // The last made first, as the frame gives its temporaries back, still counted as nested.
    template <typename Read>
    void FinishMade(Read* reads) {
        for (int32_t k = made - 1; k >= 0; --k) {
            if (Has(kept, k)) continue;
            if (Has(valued, k)) {
                Finish(reads[k]);
            } else if (CNObject* own = owners[k]; own && k < unheld) {
                own->Release();
            }
        }
    }
    // The end of a run that is done: the values made or the holds taken beside the run's own go,
    // as the frame gives its temporaries back, then the run's own hold and the heads'. Out of
    // line: the usual run has none but perhaps its own.
    template <typename Read>
    [[gnu::noinline]] void FinishDone(Read* reads) {
        if (madeValues) {
            FinishMade(reads);
        } else {
            for (int32_t k = holdCount - 1; k >= 0; --k) holds[k]->Release();
        }
        if (held) held->Release();
        ReleaseHeads();
    }
    // The heads' holds go after the others, as the first holds of the tree's reads.
    void ReleaseHeads() {
        if (!headHolds) return;
        for (int32_t k = made - 1; k >= 0; --k) {
            if (k < unheld && Has(chains, k)) heads[k]->Release();
        }
    }
    // An operand's number: a slot's or the value a read left, as the number check finds it
    // there, else its register.
    template <typename Operand>
    bool NumberOf(const Operand& o, const double* registers, double& out) const {
        return ReadOperandNumber(o, registers, values, valued, out);
    }
    // NumberOf with a slot's one plain number read in line, the usual slot of an operation (a
    // variable a statement adds a property's number to): the number check finds that number
    // whichever side the slot is on. Anything else as NumberOf.
    template <typename Operand>
    [[gnu::always_inline]] bool SlotNumberOf(const Operand& o, const double* registers, double& out) const {
        if (o.slot) {
            if (const CNValue* v = *o.slot; v && v->GetSingleNumber(out)) [[likely]]
                return true;
        } else if (o.read < 0 || !Has(valued, o.read)) {
            out = registers[o.reg];
            return true;
        }
        return NumberOf(o, registers, out);
    }
    // NumberOf inline for the usual operand, a register: a slot or a read that left a value is
    // read into a number of its own, so that out stays out of the frame on the usual way.
    template <typename Operand>
    [[gnu::always_inline]] bool ValueOf(const Operand& o, const double* registers, double& out) const {
        if (o.plain || (!o.slot && (o.read < 0 || !Has(valued, o.read)))) [[likely]] {
            out = registers[o.reg];
            return true;
        }
        double number = 0.0;
        if (!SlotNumberOf(o, registers, number)) return false;
        out = number;
        return true;
    }
    // The two operands of a step: straight from their registers unless a slot is among them or
    // a read among them left a value.
    template <typename Step>
    [[gnu::always_inline]] bool Operands(const Step& s, const double* r, double& a, double& b) const {
        if (!s.slots && !(s.readMask & valued)) [[likely]] {
            a = r[s.left.reg];
            b = r[s.right.reg];
            return true;
        }
        // One slot holding one plain number beside a register, the usual slot of an operation (a
        // variable a statement adds a property's number to), inline: whichever side it is on,
        // the number check finds that number.
        if (s.slotSide >= 0 && !(s.readMask & valued)) [[likely]] {
            const bool right = s.slotSide != 0;
            double n = 0.0;
            if (const CNValue* v = *(right ? s.right : s.left).slot; v && v->GetSingleNumber(n)) [[likely]] {
                const double other = r[(right ? s.left : s.right).reg];
                a = right ? other : n;
                b = right ? n : other;
                return true;
            }
        }
        // Read into numbers of their own: the checks take them by address, which would otherwise
        // keep a and b in the frame on the usual way too.
        double both[2];
        if (!CheckedOperands(s, r, both)) return false;
        a = both[0];
        b = both[1];
        return true;
    }
    // Operands' way with the number checks, one call for both: out of line, so that the run
    // keeps its registers on the usual way.
    template <typename Step>
    [[gnu::noinline]] bool CheckedOperands(const Step& s, const double* r, double* both) const {
        return SlotNumberOf(s.left, r, both[0]) && SlotNumberOf(s.right, r, both[1]);
    }
};

// The set of a read's property through its site or chain (set), with the run's holds taken
// first; a set by a key kept for the owner that runs script only through an event leaves them
// pending until that event's hand-over instead, so a set that raises none takes none.
template <typename Site, typename Set>
[[gnu::always_inline]] inline void SetWithHolds(MadeReads& run, const Site& site, const CNObject* owner, Set&& set) {
    if (owner->PropertyStamp() == site.keyStamp && site.key.setsScriptOnlyByEvent) {
        const core::PendingHolds pending(&MadeReads::TakeHolds, &run);
        set();
        return;
    }
    run.HoldNumberOwners();
    set();
}

// SetWithHolds of a site's property, the key's stamp compared once for both: a key kept for
// the owner sets by itself, as the site's set does. The value as a store of number as kind made
// it (StoreScalar; kind None for any other): a plain number is handed over itself.
template <typename Site>
[[gnu::always_inline]] inline void SetSiteWithHolds(MadeReads& run, Site& site, CNObject* owner,
                                                    const std::u16string_view& name, const CNValue& value,
                                                    Kind kind = Kind::None, double number = 0.0) {
    if (owner->PropertyStamp() == site.keyStamp) [[likely]] {
        const auto set = [&] {
            if (site.key.IsResolved()) [[likely]] {
                if (kind == Kind::Number) {
                    owner->SetNumberWithKey(site.key, name, number, value);
                    return;
                }
                owner->SetPropertyWithKey(site.key, name, value);
            } else {
                owner->SetProperty(name, value);
            }
        };
        if (site.key.setsScriptOnlyByEvent) {
            const core::PendingHolds pending(&MadeReads::TakeHolds, &run);
            set();
            return;
        }
        run.HoldNumberOwners();
        set();
        return;
    }
    run.HoldNumberOwners();
    site.Set(owner, name, value);
}

// Lays the program's code out as the general run takes it: each number in a register of the
// program's own, an operation's or a read's written where its one use reads it (an argument of
// a call in its place in the call's block), a constant placed once. False when the registers run
// out: no program then.
template <typename Program>
bool LayOutSteps(Program& p) {
    using Code = typename Program::OpCode;
    using From = typename Program::Source::From;
    using Operand = typename Program::Operand;
    constexpr size_t kMaxRegisters = 255;
    const size_t count = p.code.size();
    std::vector<uint8_t> reg(count);
    std::vector<int32_t> readAt(p.reads.size(), -1);  // the instruction of each read
    for (size_t i = 0; i < count; ++i) {
        reg[i] = static_cast<uint8_t>(i);
        const Code code = p.code[i].code;
        if (code == Code::Read || code == Code::ReadNumber || code == Code::ReadChain || code == Code::ReadTarget)
            readAt[static_cast<size_t>(p.code[i].read)] = static_cast<int32_t>(i);
    }
    std::vector<double> registers(count, 0.0);
    const auto room = [&registers](size_t more) {
        if (registers.size() + more > kMaxRegisters) return false;
        registers.resize(registers.size() + more, 0.0);
        return true;
    };
    // Each argument of a call is written into its place in the block.
    for (auto& call : p.calls) {
        const size_t arguments = call.site.calls[0].count;
        const size_t base = registers.size();
        if (!room(arguments)) return false;
        call.base = static_cast<uint8_t>(base);
        for (size_t k = 0; k < arguments; ++k) {
            const auto& a = call.arguments[k];
            const auto at = static_cast<uint8_t>(base + k);
            switch (a.from) {
                case From::Register:
                    reg[static_cast<size_t>(a.index)] = at;
                    break;
                case From::Constant:
                    registers[at] = a.number;
                    break;
                case From::Read:
                case From::Slot: {
                    Operand& fill = call.fills[call.fillCount++];
                    fill.reg = at;
                    fill.asLeft = a.asLeft;
                    if (a.from == From::Slot) {
                        fill.slot = a.slot;
                        call.slots = true;
                    } else {
                        fill.read = static_cast<int8_t>(a.index);
                        call.readMask |= 1u << a.index;
                        reg[static_cast<size_t>(readAt[static_cast<size_t>(a.index)])] = at;
                    }
                    break;
                }
            }
        }
    }
    for (auto& call : p.calls) call.oneSlot = call.fillCount == 1 && call.fills[0].slot;
    bool fits = true;
    const auto operand = [&](const auto& s) {
        Operand o;
        o.asLeft = s.asLeft;
        o.plain = s.from == From::Register || s.from == From::Constant;
        switch (s.from) {
            case From::Register:
                o.reg = reg[static_cast<size_t>(s.index)];
                break;
            case From::Read:
                o.read = static_cast<int8_t>(s.index);
                o.reg = reg[static_cast<size_t>(readAt[static_cast<size_t>(s.index)])];
                break;
            case From::Constant:
                if (!room(1)) {
                    fits = false;
                    break;
                }
                o.reg = static_cast<uint8_t>(registers.size() - 1);
                registers.back() = s.number;
                break;
            case From::Slot:
                o.slot = s.slot;
                break;
        }
        return o;
    };
    p.steps.clear();
    for (size_t i = 0; i < count; ++i) {
        const auto& in = p.code[i];
        typename Program::Step step;
        step.code = in.code;
        step.op = in.op;
        step.minus = in.minus;
        step.out = reg[i];
        switch (in.code) {
            case Code::Read:
            case Code::ReadNumber:
            case Code::ReadChain:
            case Code::ReadTarget:
                step.index = static_cast<uint8_t>(in.read);
                step.read = &p.reads[static_cast<size_t>(in.read)];
                step.read->reg = reg[i];
                break;
            case Code::Call:
                step.index = static_cast<uint8_t>(in.read);
                step.call = &p.calls[static_cast<size_t>(in.read)];
                break;
            case Code::Negate:
                // Its one operand on both sides, as the binary ones read theirs.
                step.left = operand(in.a);
                step.right = step.left;
                break;
            default:
                step.left = operand(in.a);
                step.right = operand(in.b);
                break;
        }
        step.slots = step.left.slot || step.right.slot;
        if ((step.left.slot != nullptr) != (step.right.slot != nullptr)) step.slotSide = step.left.slot ? 0 : 1;
        for (const Operand* o : {&step.left, &step.right}) {
            if (o->read >= 0) step.readMask |= 1u << o->read;
        }
        p.steps.push_back(step);
    }
    // The last step ends the walk.
    typename Program::Step& last = p.steps.emplace_back();
    last.code = Code::End;
    if (p.store == Program::Store::Assign && p.targetRead >= 0) {
        last.code = Code::EndSet;
        last.index = static_cast<uint8_t>(p.targetRead);
        last.read = &p.reads[static_cast<size_t>(p.targetRead)];
    } else if (p.store == Program::Store::Assign) {
        last.code = Code::EndAssign;
    }
    if (p.store == Program::Store::Result || p.store == Program::Store::Assign || p.store == Program::Store::Compound)
        p.valueOperand = operand(p.value);
    p.registers = std::move(registers);
    // No step has its place yet: the first run's check of the epoch puts each at its own.
    p.found = true;
    p.foundEpoch = UINT64_MAX;
    return fits;
}

// The general run's end but for the number as the expression's value: the store, the set or
// write-back of the target, the result. False: a check failed, nothing stored. Out of line: the
// usual ends have steps of their own (EndSet, EndAssign) or stay inline (Store::Result).
template <typename Program>
[[gnu::noinline]] bool FinishStore(Program& p, MadeReads& run, const double* r, CNValue* result) {
    using Store = typename Program::Store;
    double value = 0.0;
    if (p.store == Store::ResultValue) {
        if (result) *result = *run.values[p.value.index];
        return true;
    }
    // A target read by number has no value: the store makes the one the set is handed.
    const int32_t t = p.targetRead;
    const bool numberTarget = t >= 0 && !run.Has(run.valued, t);
    CNValue* target = t < 0 ? *p.target : numberTarget ? &p.setValue : run.values[t];
    // Any store may give the set value another shape.
    if (numberTarget) p.setValueNumber = false;
    // What a store of a number left in the target, for the set to hand over.
    Kind storedKind = Kind::None;
    double stored = 0.0;
    switch (p.store) {
        case Store::Assign:
            if (!run.ValueOf(p.valueOperand, r, value)) return false;
            StoreScalar(*target, p.value.kind, value);
            storedKind = p.value.kind;
            stored = value;
            break;
        case Store::AssignValue: {
            const CNValue* from = p.constant;
            if (!from) from = p.value.from == Program::Source::From::Read ? run.values[p.value.index] : *p.value.slot;
            *target = *from;
            break;
        }
        case Store::Compound: {
            double a = 0.0;
            Kind kind = Kind::None;
            double number = 0.0;
            if (!run.ValueOf(p.valueOperand, r, value)) return false;
            // The target's number as the check finds it in a value its get wrote one
            // number into.
            if (numberTarget) {
                a = r[p.reads[t].reg];
            } else if (!NumberOf(target, Kind::None, 0.0, true, a)) {
                return false;
            }
            if (!ApplyNumbers(p.op, a, value, kind, number)) return false;
            StoreScalar(*target, kind, number);
            storedKind = kind;
            stored = number;
            break;
        }
        case Store::Step:
            CNValue::StepNumbers(p.op, *target);
            break;
        default:
            return false;
    }
    if (t >= 0 && !run.Has(run.kept, t)) {
        // The write-back of the target's read, by the key its site resolved, to the owner
        // its value would hold.
        auto& to = p.reads[t];
        CNObject* const owner = !numberTarget ? to.value->GetOwner() : run.owners[t] ? run.owners[t] : run.held;
        if (auto* const site = to.site) [[likely]] {
            SetSiteWithHolds(run, *site, owner, to.nameView, *target, storedKind, stored);
        } else {
            SetWithHolds(run, *to.chain, owner, [&] { to.chain->SetLastStored(owner, storedKind, stored, *target); });
        }
    } else if (typeid(*target) != typeid(CNValue)) {
        // A selection or a property writes itself back: the set may run a script.
        run.HoldNumberOwners();
        target->WriteBack();
    }
    if (result) *result = *target;
    return true;
}

}  // namespace

[[gnu::flatten, gnu::noinline]] int CExpressionExecuter::RunConstantUpdate(PropertyProgram& p, CNValue* result) {
    return ConstantUpdate<false, false>(p, result, nullptr);
}

[[gnu::flatten, gnu::noinline]] int CExpressionExecuter::RunConstantUpdateShallow(PropertyProgram& p) {
    return ConstantUpdate<true, false>(p, nullptr, nullptr);
}

[[gnu::flatten, gnu::noinline]] int CExpressionExecuter::RunConstantUpdateKept(PropertyProgram& p, KeptOwner& kept) {
    return ConstantUpdate<true, true>(p, nullptr, &kept);
}

void CExpressionExecuter::KeptOwner::EndOpenRun() {
    EndRun(*openRun);
    openRun = nullptr;
}

void CExpressionExecuter::KeptOwner::Drop() {
    CNObject* const held = object;
    object = nullptr;
    held->Release();
}

// The read-modify-write of one property ("t = t op x", "t op= x", "t++", t read through its site)
// as one straight line: the general run's reads, operation and set in the same order, without
// its walk, arrays and store switch. 1 done, 0 handed to the tree (the reads made are pending),
// -1 nothing done: the general run serves (a read that a kept name answers, a value not yet made).
// Flattened, and called from Evaluate without the general run's call; "t = t op constant" goes to
// RunConstantUpdate instead.
[[gnu::flatten]] int CExpressionExecuter::RunUpdate(PropertyProgram& p, CNValue* result) {
    using Program = PropertyProgram;
    using Store = Program::Store;
    // What sends the expression to the tree at once, as in the general run. A site's head is
    // set only once it was tried.
    if (script::detail::t_depth >= kMaxNesting || p.running) return -1;
    auto& to = p.reads[0];
    const bool assign = p.store == Store::Assign;
    if (*to.stable || !to.value || !to.site->HasOwnerSource()) return -1;
    if (assign) {
        const auto& from = p.reads[1];
        if (*from.stable || !from.value || !from.site->HasOwnerSource()) return -1;
    }
    for (CNValue** slot : p.slots) {
        if (!*slot) return -1;
    }
    BeginRun(p);
    CNObject* owner = to.site->Owner();
    if (!owner) {
        EndRun(p);
        return 0;
    }
    owner->AddRef();
    int32_t made = 1;
    bool missing = false;
    bool done = false;
    CNPropertyValue* target = to.value;
    const auto run = [&] {
        target->Borrow(owner);
        if (!to.site->Get(owner, to.nameView, *target)) {
            missing = true;
            return;
        }
        double number = 0.0;
        Kind kind = Kind::Number;
        if (assign) {
            auto& from = p.reads[1];
            CNObject* source = from.site->Owner();
            if (!source) return;
            CNPropertyValue* v = from.value;
            if (source == owner) {
                v->Borrow(owner);
            } else {
                v->Retarget(source);
            }
            made = 2;
            if (!from.site->Get(source, from.nameView, *v)) {
                missing = true;
                return;
            }
            const auto& in = p.code[2];
            double a = 0.0;
            double b = 0.0;
            // "t = t op constant" went to RunConstantUpdate.
            CNValue* const values[2] = {target, v};
            const double registers[3] = {};
            if (!ReadSource(in.a, registers, values, a) || !ReadSource(in.b, registers, values, b)) return;
            // The usual operator first, without the switch over them all.
            if (in.op == Op::Add) {
                number = a + b;
            } else if (!ApplyNumbers(in.op, a, b, kind, number)) {
                return;
            }
            StoreScalar(*target, p.value.kind, number);
        } else if (p.store == Store::Step) {
            CNValue::StepNumbers(p.op, *target);
        } else {
            CNValue* const values[1] = {target};
            const double registers[1] = {};
            double a = 0.0;
            double b = 0.0;
            if (!ReadSource(p.value, registers, values, b) || !NumberOf(target, Kind::None, 0.0, true, a) ||
                !ApplyNumbers(p.op, a, b, kind, number)) {
                return;
            }
            StoreScalar(*target, kind, number);
        }
        to.site->Set(target->GetOwner(), to.nameView, *target);
        if (result) *result = *target;
        done = true;
    };
    try {
        run();
    } catch (...) {
        // As the general run: the owners go and the depth is restored.
        if (made == 2) Finish(p.reads[1]);
        Finish(to);
        owner->Release();
        EndRun(p);
        throw;
    }
    if (done) {
        if (made == 2) FinishQuick(p.reads[1]);
        FinishQuick(to);
    } else {
        HandReadsOver(p, made, missing);
    }
    owner->Release();
    EndRun(p);
    return done ? 1 : 0;
}

void CExpressionExecuter::SetPropertyProgramEnabled(bool on) {
    g_propertyProgramEnabled.store(on, std::memory_order_relaxed);
}

bool CExpressionExecuter::IsPropertyProgramEnabled() {
    return g_propertyProgramEnabled.load(std::memory_order_relaxed);
}

void CExpressionExecuter::SetPropertyUpdateEnabled(bool on) {
    g_propertyUpdateEnabled.store(on, std::memory_order_relaxed);
}

void CExpressionExecuter::SetPropertyCallsEnabled(bool on) {
    g_propertyCallsEnabled.store(on, std::memory_order_relaxed);
}

void CExpressionExecuter::SetKeptOwnerEnabled(bool on) { g_keptOwnerEnabled.store(on, std::memory_order_relaxed); }

bool CExpressionExecuter::IsKeptOwnerEnabled() { return g_keptOwnerEnabled.load(std::memory_order_relaxed); }

CExpressionExecuter::PropertyProgram::~PropertyProgram() {
    for (Read& read : reads) {
        if (read.value) read.value->Release();
    }
}

void CExpressionExecuter::BuildProperties(CompiledForm& form) {
    using NodeType = CompiledForm::NodeType;
    using Code = PropertyProgram::OpCode;
    using Store = PropertyProgram::Store;
    using Source = PropertyProgram::Source;
    if (!IsPropertyProgramEnabled()) return;
    PropertyProgram p;
    const auto node = [&form](int32_t index) -> const CompiledForm::Node& {
        return form.nodes[static_cast<size_t>(index)];
    };
    const auto push = [&p](const PropertyProgram::Instruction& instruction) {
        if (p.code.size() >= static_cast<size_t>(kMaxCode)) return false;
        p.code.push_back(instruction);
        return true;
    };
    // A read of the property a site or a chain site names, in the tree's order.
    const auto read = [&](const CompiledForm::Node& n, Source& out) {
        if (!n.site && !(n.chain && n.type == NodeType::Name)) return false;
        PropertyProgram::Instruction in;
        in.code = Code::Read;
        in.read = static_cast<int32_t>(p.reads.size());
        if (!push(in)) return false;
        if (n.site) {
            p.reads.push_back({n.stable, n.site, &n.rest, n.rest.view(), nullptr});
        } else {
            p.reads.push_back(
                {n.stable, nullptr, &n.chain->last, n.chain->last.view(), nullptr, false, n.chain, &n.head});
        }
        out.from = Source::From::Read;
        out.index = in.read;
        return true;
    };
    const auto slot = [&p](const CompiledForm::Node& n, Source& out) {
        out.from = Source::From::Slot;
        out.slot = n.stable;
        p.slots.push_back(n.stable);
    };
    // As the number program's: where the number of a node comes from when the tree would give
    // it as a plain number (a bool too where numberOnly is false).
    const auto emit = [&](const auto& self, int32_t index, bool asLeft, bool numberOnly, Source& out) -> bool {
        const CompiledForm::Node& n = node(index);
        PropertyProgram::Instruction in;
        switch (n.type) {
            case NodeType::Name:
                if (n.dot >= 0) {
                    if (!read(n, out)) return false;
                } else {
                    slot(n, out);
                }
                out.asLeft = asLeft;
                return true;
            case NodeType::Constant:
                if (!n.scalar || (numberOnly && n.scalarKind != Kind::Number)) return false;
                out.from = Source::From::Constant;
                out.kind = n.scalarKind;
                out.number = n.scalarNumber;
                return true;
            case NodeType::Negate:
                if (!self(self, n.left, true, true, in.a)) return false;
                in.code = Code::Negate;
                in.minus = n.plain;
                out.kind = Kind::Number;
                break;
            case NodeType::Binary: {
                if (!IsNumberOperator(n.op)) return false;
                const bool arithmetic =
                    n.op == Op::Add || n.op == Op::Subtract || n.op == Op::Multiply || n.op == Op::Divide;
                if (numberOnly && !arithmetic) return false;
                if (!self(self, n.left, true, true, in.a) || !self(self, n.right, false, true, in.b)) return false;
                in.code = Code::Binary;
                in.op = n.op;
                out.kind = arithmetic ? Kind::Number : Kind::Bool;
                break;
            }
            case NodeType::Call: {
                // A call by position whose every argument is a number of the program: its number
                // form on them, once the site passed with one, as the tree's call runs it first.
                if (n.call < 0 || !form.statement || !g_propertyCallsEnabled.load(std::memory_order_relaxed))
                    return false;
                const DirectCall& call = form.calls[static_cast<size_t>(n.call)];
                if (!call.dotted || call.arguments.size() > ProgramCall::kMaxArguments ||
                    p.calls.size() >= kMaxProgramCalls)
                    return false;
                PropertyProgram::Call entry;
                ProgramCall site;
                site.call = &call;
                site.statement = form.statement;
                site.count = static_cast<uint8_t>(call.arguments.size());
                entry.site.calls.push_back(site);
                // Each as the call's number check takes it: one number element, no bool.
                for (size_t k = 0; k < call.arguments.size(); ++k) {
                    if (!self(self, call.arguments[k], false, true, entry.arguments[k])) return false;
                }
                in.code = Code::Call;
                in.read = static_cast<int32_t>(p.calls.size());
                p.calls.push_back(std::move(entry));
                out.kind = Kind::Number;
                break;
            }
            default:
                return false;
        }
        out.from = Source::From::Register;
        out.index = static_cast<int32_t>(p.code.size());
        return push(in);
    };

    const CompiledForm::Node& root = node(form.root);
    if (root.type == NodeType::Name) {
        if (root.dot < 0 || !read(root, p.value)) return;
        p.store = Store::ResultValue;
    } else if (root.type == NodeType::Step) {
        const CompiledForm::Node& to = node(root.left);
        if (to.type != NodeType::Name || !read(to, p.value)) return;
        p.store = Store::Step;
        p.op = root.op;
        p.targetRead = p.value.index;
    } else if (root.type == NodeType::Assign) {
        const CompiledForm::Node& to = node(root.left);
        const CompiledForm::Node& from = node(root.right);
        if (to.type != NodeType::Name) return;
        // The target first: the tree reads it before the source.
        if (to.dot >= 0) {
            Source target;
            if (!read(to, target)) return;
            p.targetRead = target.index;
        } else {
            Source target;
            slot(to, target);
            p.target = to.stable;
        }
        if (!root.plain) {
            if (!IsNumberOperator(root.op) || !emit(emit, root.right, false, true, p.value)) return;
            p.store = Store::Compound;
            p.op = root.op;
        } else if (from.type == NodeType::Name) {
            if (!emit(emit, root.right, false, false, p.value)) return;
            p.store = Store::AssignValue;
        } else if (from.type == NodeType::Constant && !from.scalar) {
            p.store = Store::AssignValue;
            p.constant = from.constant;
        } else {
            if (!emit(emit, root.right, false, false, p.value)) return;
            p.store = Store::Assign;
        }
    } else {
        if (!emit(emit, form.root, false, false, p.value)) return;
        p.store = Store::Result;
    }
    // Without a property the number program or the tree serves.
    if (p.reads.empty()) return;
    // A read-modify-write of one property runs without the walk over the code.
    const auto isRead = [&p](size_t i, int32_t read) { return p.code[i].code == Code::Read && p.code[i].read == read; };
    // The update's own runs read sites only.
    bool chains = false;
    for (const PropertyProgram::Read& r : p.reads) chains = chains || r.chain;
    if (p.targetRead == 0 && isRead(0, 0) && !chains) {
        if (p.store == Store::Assign) {
            p.update = p.code.size() == 3 && isRead(1, 1) && p.code[2].code == Code::Binary;
        } else {
            p.update = p.code.size() == 1 && (p.store == Store::Step || p.store == Store::Compound);
        }
    }
    p.quickUpdate = p.update && g_propertyUpdateEnabled.load(std::memory_order_relaxed);
    if (p.update && p.store == Store::Assign) {
        const PropertyProgram::Instruction& in = p.code[2];
        // The source as the left operand: the number check finds it one number in one dimension.
        p.constantSource =
            in.a.from == Source::From::Read && in.a.index == 1 && in.a.asLeft && in.b.from == Source::From::Constant;
        p.constantUpdate = p.quickUpdate && p.constantSource && p.slots.empty();
    }
    // Which reads may keep their number alone (RunPropertyCode): none of a read-modify-write,
    // whose own runs take the values; not the value a store takes as it is; not a target whose
    // store reads its value (a step).
    const int32_t valueRead = (p.store == Store::ResultValue || p.store == Store::AssignValue) && !p.constant &&
                                      p.value.from == Source::From::Read
                                  ? p.value.index
                                  : -1;
    const bool targetByNumber = p.store == Store::Assign || p.store == Store::Compound;
    for (size_t k = 0; k < p.reads.size(); ++k) {
        const auto read = static_cast<int32_t>(k);
        p.reads[k].byNumber = !p.update && read != valueRead && (read != p.targetRead || targetByNumber);
        // A chain's read is made only by number; one that needs its value is the tree's.
        if (p.reads[k].chain && !p.reads[k].byNumber) return;
    }
    // The codes of what the run would otherwise tell apart at each run; the update's lines
    // above read the general codes, so they are taken once the shapes are known.
    for (PropertyProgram::Instruction& in : p.code) {
        if (in.code == Code::Read) {
            const PropertyProgram::Read& r = p.reads[static_cast<size_t>(in.read)];
            if (r.chain) {
                in.code = Code::ReadChain;
            } else if (r.byNumber) {
                in.code = in.read == p.targetRead && p.store == Store::Assign ? Code::ReadTarget : Code::ReadNumber;
            }
        } else if (in.code == Code::Binary) {
            if (in.op == Op::Add) {
                in.code = Code::Add;
            } else if (in.op == Op::Subtract) {
                in.code = Code::Subtract;
            } else if (in.op == Op::Multiply) {
                in.code = Code::Multiply;
            }
        }
    }
    if (!LayOutSteps(p)) return;
    p.ready = true;
    // The tree's runs of these calls are counted: a program they keep out is let go.
    for (const PropertyProgram::Call& call : p.calls)
        form.calls[static_cast<size_t>(call.site.calls[0].call - form.calls.data())].inProgram = true;
    p.tooDeep = p.calls.empty() ? kMaxNesting : kMaxNesting - 1;
    form.properties = std::move(p);
}

bool CExpressionExecuter::RunProperties(ISCStatement* statement, CNValue* result, int quick) {
    PropertyProgram& p = *m_properties;
    if (quick < 0 && RunPropertyCode(p, result)) [[likely]]
        return true;
    // The tree's run out of line, so that the runs the program ends pay none of its frame.
    const auto tree = [&]() __attribute__((noinline)) {
        const bool ok = EvaluateFully(statement, result);
        // The tree takes the pending reads in its first steps; one it did not reach goes now.
        for (PropertyProgram::Read& read : p.reads) {
            if (read.chain) {
                if (CNPropertyValue* v = read.chain->pending) {
                    read.chain->pending = nullptr;
                    v->Release();
                    std::exchange(read.chain->pendingHead, nullptr)->Release();
                }
            } else if (CNPropertyValue* v = read.site->pending) {
                read.site->pending = nullptr;
                v->Release();
            }
        }
        return ok;
    };
    return tree();
}

// Flattened: the inline value setters and the number operations are part of its straight line.
[[gnu::flatten]] bool CExpressionExecuter::RunPropertyCode(PropertyProgram& p, CNValue* result) {
    using Code = PropertyProgram::OpCode;
    using Store = PropertyProgram::Store;
    using Step = PropertyProgram::Step;
    // What may send the expression to the tree without a read: checked before the first one. A
    // site not tried or without an owner of its own (a site is tried before it has either) is
    // found at its read, whose owner it answers none, and the reads before it go to the tree as
    // after any later check.
    if (script::detail::t_depth >= p.tooDeep || p.running) return false;
    for (CNValue** slot : p.slots) {
        if (!*slot) return false;
    }
    // A get or set that runs a script counts as nested in this evaluation, as in the tree.
    BeginRun(p);
    // The program's parts do not move while it runs; the steps taken once, as the gets and sets
    // called through pointers could otherwise change them for all the compiler knows. The reads
    // and the calls are taken where a step needs them, which keeps the run's start short.
    Step* const steps = p.steps.data();
    // The program's own registers: a run cannot start inside another of the same program.
    double* const r = p.registers.data();
    MadeReads run;
    bool done = false;
    // The reads and operations in order, then the store; a false check stops with the reads
    // made so far.
    try {
        // Each step jumps to the next one's code itself, at the place it holds, and the last
        // step ends the walk: no loop's test, no look-up of a code and no shared jump between
        // them. In the order of PropertyProgram::OpCode.
        static void* const kCodes[] = {
            &&read,      &&readNumber,    &&readChain,          &&binary, &&add,    &&subtract, &&multiply,
            &&negate,    &&call,          &&readTarget,         &&end,    &&endSet, &&readKept, &&readTargetKept,
            &&endAssign, &&readKeptBound, &&readTargetKeptBound};
        static_assert(std::size(kCodes) == static_cast<size_t>(Code::ReadTargetKeptBound) + 1);
        // The same with the kept reads at the places that take their finds (PropertyProgram::found).
        static void* const kFound[] = {&&read,
                                       &&readNumber,
                                       &&readChainFound,
                                       &&binary,
                                       &&add,
                                       &&subtract,
                                       &&multiply,
                                       &&negate,
                                       &&call,
                                       &&readTarget,
                                       &&end,
                                       &&endSet,
                                       &&readKeptFound,
                                       &&readTargetKeptFound,
                                       &&endAssign,
                                       &&readKeptBoundFound,
                                       &&readTargetKeptBoundFound};
        static_assert(std::size(kFound) == std::size(kCodes));
#define NEXT_STEP goto*(++step)->place
// Every read's step begins so: a name the statement keeps for good answers first, as in the
// tree's look-up.
#define TAKE_READ                                     \
    read = step->read;                                \
    if (CNValue* kept = *read->stable) [[unlikely]] { \
        run.Kept(kept);                               \
        NEXT_STEP;                                    \
    }                                                 \
    static_assert(true)
        Step* step = steps;
        PropertyProgram::Read* read = nullptr;
        PropertySite* site = nullptr;
        CNObject* owner = nullptr;
        if (p.found && p.foundEpoch != CNObject::ResolutionEpoch()) [[unlikely]]
            LoseFinds(p, kCodes);
        goto * step->place;
// A kept read's step, of a looked-up site (lookedUp) or a bound head's: found, its find taken
// without the epoch's compare (the run made it once); else with it.
#define READ_KEPT_FOUND(lookedUp)                         \
    TAKE_READ;                                            \
    site = read->site;                                    \
    owner = read->keptOwner;                              \
    if (SiteAnswers<lookedUp>(*site, owner)) [[likely]] { \
        r[step->out] = read->keptRead(*owner);            \
        run.Number(owner);                                \
        NEXT_STEP;                                        \
    }                                                     \
    LoseFinds(p, kCodes);                                 \
    goto readSite
#define READ_TARGET_KEPT_FOUND(lookedUp)                  \
    TAKE_READ;                                            \
    site = read->site;                                    \
    owner = read->keptOwner;                              \
    if (SiteAnswers<lookedUp>(*site, owner)) [[likely]] { \
        run.Unread(owner, read->keptRead);                \
        NEXT_STEP;                                        \
    }                                                     \
    LoseFinds(p, kCodes);                                 \
    goto readTargetSite
#define READ_KEPT(lookedUp)                                         \
    TAKE_READ;                                                      \
    site = read->site;                                              \
    if ((owner = KeptOwnerOf<lookedUp>(*read, *site))) [[likely]] { \
        r[step->out] = read->keptRead(*owner);                      \
        run.Number(owner);                                          \
        NEXT_STEP;                                                  \
    }                                                               \
    goto readSite
#define READ_TARGET_KEPT(lookedUp)                                  \
    TAKE_READ;                                                      \
    site = read->site;                                              \
    if ((owner = KeptOwnerOf<lookedUp>(*read, *site))) [[likely]] { \
        run.Unread(owner, read->keptRead);                          \
        NEXT_STEP;                                                  \
    }                                                               \
    goto readTargetSite
    readKeptFound:
        READ_KEPT_FOUND(true);
    readKeptBoundFound:
        READ_KEPT_FOUND(false);
    readTargetKeptFound:
        READ_TARGET_KEPT_FOUND(true);
    readTargetKeptBoundFound:
        READ_TARGET_KEPT_FOUND(false);
    readKept:
        READ_KEPT(true);
    readKeptBound:
        READ_KEPT(false);
    readTargetKept:
        READ_TARGET_KEPT(true);
    readTargetKeptBound:
        READ_TARGET_KEPT(false);
#undef READ_KEPT_FOUND
#undef READ_TARGET_KEPT_FOUND
#undef READ_KEPT
#undef READ_TARGET_KEPT
    readNumber:
        TAKE_READ;
        site = read->site;
    readSite:
        owner = site->Owner();
        if (!owner) goto stopped;
        if (const CNObject::PropertyKey& k = site->KeyFor(owner, read->nameView); k.readsNumber) {
            // Held as the value would hold it, until the run ends or the tree takes the read,
            // once something could end it (HoldNumberOwners).
            r[step->out] = k.ReadNumber(*owner);
            run.Number(owner);
            if (KeepSiteFind(*read, *site, owner, k, *step, Code::ReadKept, Code::ReadKeptBound, kCodes))
                KeepFinds(p, kFound);
            NEXT_STEP;
        }
        goto readValue;
    readTarget:
        TAKE_READ;
        site = read->site;
    readTargetSite:
        owner = site->Owner();
        if (!owner) goto stopped;
        if (const CNObject::PropertyKey& k = site->KeyFor(owner, read->nameView); k.readsNumber) {
            // Its number, which the store does not read, only once the tree is to take it.
            run.Unread(owner, static_cast<const CNObject::PropertyKey::NumberReader*>(k.table)->read);
            if (KeepSiteFind(*read, *site, owner, k, *step, Code::ReadTargetKept, Code::ReadTargetKeptBound, kCodes))
                KeepFinds(p, kFound);
            NEXT_STEP;
        }
        goto readValue;
    read:
        TAKE_READ;
        site = read->site;
        owner = site->Owner();
        if (!owner) goto stopped;
    readValue : {
        // Its value, the owner held for the run.
        if (!read->value) read->value = script::detail::TakePropertyValue(*read->name);
        CNPropertyValue* v = read->value;
        run.HoldNumberOwners();
        if (!run.held) {
            owner->AddRef();
            run.held = owner;
        }
        if (owner == run.held) {
            v->Borrow(owner);
        } else {
            v->Retarget(owner);
        }
        run.Value(v);
        if (!site->Get(owner, read->nameView, *v)) {
            run.missing = true;
            goto stopped;
        }
        NEXT_STEP;
    }
    readChainFound : {
        TAKE_READ;
        CNObject* const kept = read->keptOwner;
        if (kept == read->chain->child) [[likely]] {
            r[step->out] = read->keptRead(*kept);
            run.Chain(kept, read->chain->headObject);
            NEXT_STEP;
        }
        LoseFinds(p, kCodes);
        goto readChainChecked;
    }
    readChain:
        TAKE_READ;
    readChainChecked : {
        // A chain's read by number, which holds its head's object as the tree's read does, once
        // something could end it (HoldNumberOwners).
        CNObject* head = nullptr;
        CNObject* child = nullptr;
        bool kept = false;
        if (!ReadChainNumber(*read, head, child, r[step->out], kept)) goto stopped;
        run.Chain(child, head);
        if (kept) [[unlikely]]
            KeepFinds(p, kFound);
        NEXT_STEP;
    }
    add : {
        double a = 0.0;
        double b = 0.0;
        if (!run.Operands(*step, r, a, b)) goto stopped;
        r[step->out] = a + b;
        NEXT_STEP;
    }
    subtract : {
        double a = 0.0;
        double b = 0.0;
        if (!run.Operands(*step, r, a, b)) goto stopped;
        r[step->out] = a - b;
        NEXT_STEP;
    }
    multiply : {
        double a = 0.0;
        double b = 0.0;
        if (!run.Operands(*step, r, a, b)) goto stopped;
        r[step->out] = a * b;
        NEXT_STEP;
    }
    binary : {
        double a = 0.0;
        double b = 0.0;
        Kind kind = Kind::None;
        if (!run.Operands(*step, r, a, b) || !ApplyNumbers(step->op, a, b, kind, r[step->out])) goto stopped;
        NEXT_STEP;
    }
    call : {
        // The checks the tree's call makes (the run is one level in, as the tree's walk, and
        // below the depth limit: p.tooDeep): one that fails, or a number form that declines,
        // has done nothing, and the tree goes on from the reads made and calls as it would.
        PropertyProgram::Call& call = *step->call;
        // The arguments are in their places but for slots and the reads that left a value, read
        // into theirs in order; a constant's failing check is none. Reading them only fills
        // registers, so the site's checks may follow and go with the number form in one call.
        if (call.slots || (call.readMask & run.valued)) [[unlikely]] {
            // A variable as the one argument to read, the usual one, holding one plain number:
            // in line, as the number check finds it.
            const CNValue* v = nullptr;
            if (!call.oneSlot || !(v = *call.fills[0].slot) || !v->GetSingleNumber(r[call.fills[0].reg])) {
                for (uint8_t f = 0; f < call.fillCount; ++f) {
                    const PropertyProgram::Operand& fill = call.fills[f];
                    if (!run.NumberOf(fill, r, r[fill.reg])) goto stopped;
                }
            }
        }
        if (!RunProgramCall(call.site.calls[0], r + call.base, r[step->out])) goto stopped;
        NEXT_STEP;
    }
    negate : {
        double a = 0.0;
        if (!run.ValueOf(step->left, r, a)) goto stopped;
        r[step->out] = a * (step->minus ? -1.0 : 1.0);
        NEXT_STEP;
    }
#undef TAKE_READ
#undef NEXT_STEP
    endSet : {
        // "=" of the number into the target read by number, as the general end below stores
        // and sets it; a target that left a value takes that end.
        const int32_t t = step->index;
        if (run.Has(run.valued, t)) [[unlikely]]
            goto end;
        double value = 0.0;
        if (!run.ValueOf(p.valueOperand, r, value)) goto stopped;
        if (p.setValueNumber) [[likely]] {
            // The shape the first store gave stays (nothing else writes the value): the number alone.
            p.setValue.SetNumberAt(value, 0);
        } else {
            StoreScalar(p.setValue, p.value.kind, value);
            p.setValueNumber = p.value.kind == Kind::Number;
        }
        PropertyProgram::Read& to = *step->read;
        // The target's owner, whichever of the two keeps it once the holds are taken.
        CNObject* const owner = run.owners[t] ? run.owners[t] : run.held;
        if (PropertySite* const site = to.site) [[likely]] {
            SetSiteWithHolds(run, *site, owner, to.nameView, p.setValue, p.value.kind, value);
        } else {
            SetWithHolds(run, *to.chain, owner,
                         [&] { to.chain->SetLastStored(owner, p.value.kind, value, p.setValue); });
        }
        if (result) *result = p.setValue;
        done = true;
        goto stopped;
    }
    endAssign : {
        // "=" of the number into a slot, as the general end below stores it.
        double value = 0.0;
        if (!run.ValueOf(p.valueOperand, r, value)) goto stopped;
        CNValue* const target = *p.target;
        StoreScalar(*target, p.value.kind, value);
        if (typeid(*target) != typeid(CNValue)) [[unlikely]] {
            // A selection or a property writes itself back: the set may run a script.
            run.HoldNumberOwners();
            target->WriteBack();
        }
        if (result) *result = *target;
        done = true;
        goto stopped;
    }
    end : {
        // What is done at the end: the number as the expression's value inline, a condition's
        // usual end; the other stores out of line.
        if (p.store == Store::Result) {
            double value = 0.0;
            if (!run.ValueOf(p.valueOperand, r, value)) goto stopped;
            if (result) StoreScalar(*result, p.value.kind, value);
            done = true;
            goto stopped;
        }
        done = FinishStore(p, run, r, result);
    }
    stopped:;
    } catch (...) {
        // A get or set that throws: the owners go and the depth is restored, as the frame does.
        run.FinishMade(p.reads.data());
        if (run.held) run.held->Release();
        run.ReleaseHeads();
        EndRun(p);
        throw;
    }
    if (done) [[likely]] {
        // The values made, the holds taken beside the run's own and the heads', tested together:
        // the usual run, whose holds still wait on a set by an event, has none.
        if ((run.madeValues | run.holdCount | run.headHolds) != 0) [[unlikely]] {
            run.FinishDone(p.reads.data());
        } else if (run.held) {
            run.held->Release();
        }
    } else {
        // The tree goes on from the reads made: it takes each at its site instead of asking again.
        for (int32_t k = 0; k < run.made; ++k) {
            if (run.Has(run.kept, k)) continue;
            PropertyProgram::Read& read = p.reads[k];
            CNObject* const head = run.Has(run.chains, k) ? run.heads[k] : nullptr;
            // The hold on a chain's head goes to the tree with the read.
            if (head && k >= run.unheld) head->AddRef();
            if (!run.Has(run.valued, k)) {
                // A read of a number: its value now, as its get would have left it, holding its owner.
                if (!read.value) read.value = script::detail::TakePropertyValue(*read.name);
                CNObject* const own = run.owners[k];
                CNObject* const from = own ? own : run.held;
                read.value->Retarget(from);
                if (own && k < run.unheld) own->Release();
                // The target of "=" has its number read only now: the tree's assignment puts
                // the source's value in place of the read's, so the number is never looked at.
                read.value->SetNumber(run.Has(run.unread, k) ? run.readers[k](*from) : r[read.reg]);
            }
            read.value->Keep();
            if (read.chain) {
                // Found: a chain's read is of a number its key reads.
                read.chain->pending = read.value;
                read.chain->pendingHead = head;
            } else {
                read.site->pending = read.value;
                read.site->pendingFound = !(run.missing && k == run.made - 1);
            }
            read.value = nullptr;
        }
        if (run.held) run.held->Release();
    }
    EndRun(p);
    return done;
}
