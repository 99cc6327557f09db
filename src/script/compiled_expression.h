// The compiled form of an expression of the plain shapes: a tree of nodes over the postfix, whose
// numbers go from node to node as doubles and become values only where a value is needed.
// Internal to the executer. Not here: building and running it (expression_compiled.cpp).
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <typeinfo>
#include <vector>

#include "core/object.h"
#include "core/value.h"
#include "platform/string.h"
#include "script/evaluation_frame.h"
#include "script/expression_executer.h"
#include "script/lookup_generation.h"
#include "script/script_links.h"
#include "script/token.h"

class CNPropertyValue;
class CSCReturnStatement;

// A dotted name "head.rest" with a plain rest, read as the property rest of the object its head
// holds when the head is bound for good (a declaration's value, "this", "root"), or of the child
// or parent script object's object that the head names when no variable answers it: what its
// full look-up reads first. Kept per token with the stable names and forgotten with them.
struct CExpressionExecuter::PropertySite {
    CNValue* head = nullptr;  // the head's slot (no reference: the statement keeps it)
    bool tried = false;       // the head was looked up; no head and no lookup then means no site
    // A head that names a child or the parent: the statement that resolved it and the name, the
    // object found (no reference: it is the one the look-up itself would reach) and the
    // generations it was found in; it is looked up again once either moves on.
    ISCStatement* lookup = nullptr;
    const platform::String* lookupName = nullptr;
    CNObject* lookedUp = nullptr;
    uint64_t lookupGeneration = 0;
    uint64_t lookupTreeGeneration = 0;
    // The last object the head held and what it is as a CNObject: the cast gives the same for
    // the same address and the same dynamic type, so only a new one is cast.
    const CQRefCnt* held = nullptr;
    const std::type_info* heldType = nullptr;
    CNObject* owner = nullptr;
    // The head's element as it was, byte for byte, when it named owner, and the tree generation
    // then (kNoGeneration: nothing kept, as no generation ever reaches it). Ids are never reused
    // and every object that goes moves the generation on, so the same bytes in the same
    // generation name the same live owner.
    static constexpr uint64_t kNoGeneration = UINT64_MAX;
    static_assert(sizeof(CNValue::ELEMENT) == 2 * sizeof(uint64_t));
    uint64_t quickElement[2] = {};
    uint64_t quickGeneration = kNoGeneration;

    // Two loads and compares, as a call to memcmp would cost more than the rest of the check.
    bool SameBytes(const CNValue::ELEMENT* e) const {
        uint64_t now[2];
        std::memcpy(now, e, sizeof now);
        return ((now[0] ^ quickElement[0]) | (now[1] ^ quickElement[1])) == 0;
    }
    // A read the property program made before it gave the expression to the tree: the tree's
    // read of this site takes it instead of asking the object again. found: what the object's
    // get answered. Null between evaluations.
    CNPropertyValue* pending = nullptr;
    bool pendingFound = false;
    // The key of the name for the object whose property stamp is keyStamp (0: none yet). The
    // stamps of two objects differ, so a new owner or new custom properties resolve again.
    uint64_t keyStamp = 0;
    CNObject::PropertyKey key;

    // Whether the site reads through an owner of its own (a bound head or a looked-up one).
    bool HasOwnerSource() const { return head || lookup; }
    // The object of a looked-up head as the look-up gives it now.
    CNObject* LookedUpOwner() {
        if (lookupGeneration != script::g_lookupGeneration || lookupTreeGeneration != CNObject::TreeGeneration()) {
            lookupGeneration = script::g_lookupGeneration;
            lookupTreeGeneration = CNObject::TreeGeneration();
            if (!lookup->ResolveHeadObject(*lookupName, &lookedUp)) lookedUp = nullptr;
        }
        return lookedUp;
    }
    // SiteOwner, answered without the look-up while the head and the tree are as they were.
    // Inline: a read of the site asks it first.
    [[gnu::always_inline]] CNObject* Owner() {
        if (lookup) return LookedUpOwner();
        if (quickGeneration == CNObject::TreeGeneration()) {
            // Kept: the head is bound. A value with elements has their storage, so the count is
            // the one test.
            if (head->GetElementCount() != 0 && SameBytes(head->GetElement(0))) return owner;
        }
        return CExpressionExecuter::SiteOwner(*this);
    }

    const CNObject::PropertyKey& KeyFor(CNObject* owner, const std::u16string_view& name) {
        if (owner->PropertyStamp() != keyStamp) {
            key = owner->ResolvePropertyKey(name);
            keyStamp = owner->PropertyStamp();
        }
        return key;
    }
    // Whether a get of the property from owner would only read its number by the key kept for
    // it, changing nothing: such a read may be made later, while nothing else runs.
    bool ReadsNumberOf(const CNObject* owner) const { return owner->PropertyStamp() == keyStamp && key.readsNumber; }
    // That number, for a caller that found ReadsNumberOf(owner): what such a get writes.
    double ReadNumber(const CNObject& owner) const { return key.ReadNumber(owner); }
    // The owner's property by the key when its class resolved one, else by name. The name by
    // reference: read only after the key is known, it is not kept across a resolve.
    // Inline for a key kept for this owner that reads its number straight, the usual read of a
    // site; the rest, with its calls and the registers they save, out of line.
    [[gnu::always_inline]] bool Get(CNObject* owner, const std::u16string_view& name, CNValue& value) {
        if (ReadsNumberOf(owner)) {
            value.SetNumber(key.ReadNumber(*owner));
            return true;
        }
        return GetByKey(owner, name, value);
    }
    [[gnu::noinline]] bool GetByKey(CNObject* owner, const std::u16string_view& name, CNValue& value) {
        const CNObject::PropertyKey& k = KeyFor(owner, name);
        // A number the key reads straight: what the get by the key writes.
        if (k.readsNumber) {
            value.SetNumber(k.ReadNumber(*owner));
            return true;
        }
        return k.IsResolved() ? owner->GetPropertyWithKey(k, name, value) : owner->GetProperty(name, value);
    }
    // Inline for a key kept for this owner: the object's set is the one call.
    [[gnu::always_inline]] bool Set(CNObject* owner, const std::u16string_view& name, const CNValue& value) {
        if (owner->PropertyStamp() == keyStamp && key.IsResolved()) return owner->SetPropertyWithKey(key, name, value);
        return SetByKey(owner, name, value);
    }
    [[gnu::noinline]] bool SetByKey(CNObject* owner, const std::u16string_view& name, const CNValue& value) {
        const CNObject::PropertyKey& k = KeyFor(owner, name);
        return k.IsResolved() ? owner->SetPropertyWithKey(k, name, value) : owner->SetProperty(name, value);
    }
    // Set of the value a store of number as kind made (StoreScalar): a plain number is handed
    // over itself.
    [[gnu::always_inline]] bool SetStored(CNObject* owner, const std::u16string_view& name, CNValue::Kind kind,
                                          double number, const CNValue& value) {
        if (kind == CNValue::Kind::Number && owner->PropertyStamp() == keyStamp && key.IsResolved())
            return owner->SetNumberWithKey(key, name, number, value);
        return Set(owner, name, value);
    }
};

// A name "head.middle.last" whose head names a child or the parent (as a looked-up head of a
// PropertySite) and whose middle is a plain name other than root, parent and this: the head's
// object and the object of its child middle as the look-up finds them, kept while the
// generations they were found in stay. The head's object is asked for its own property middle on
// every read, as the full look-up asks it first.
struct CExpressionExecuter::ChainSite {
    platform::String middle;
    platform::String last;
    bool tried = false;
    ISCStatement* lookup = nullptr;  // the statement that resolved the head; null: no site
    bool headLookedUp = false;       // the head is a looked-up one in these generations
    CNObject* headObject = nullptr;
    CNObject* child = nullptr;
    uint64_t lookupGeneration = 0;
    uint64_t lookupTreeGeneration = 0;
    // The key of last for the object whose property stamp is keyStamp (0: none yet).
    uint64_t keyStamp = 0;
    CNObject::PropertyKey key;
    // The key of middle for the head's object whose stamp is middleStamp (0: none yet).
    uint64_t middleStamp = 0;
    CNObject::PropertyKey middleKey;
    // A read of last the property program made and handed to the tree, with its hold on the
    // head's object (ReadChain takes both).
    CNPropertyValue* pending = nullptr;
    CNObject* pendingHead = nullptr;

    // Forgets what was found (the statement changed); the parts stay.
    void Forget() {
        tried = false;
        lookup = nullptr;
        headLookedUp = false;
        headObject = nullptr;
        child = nullptr;
        keyStamp = 0;
        middleStamp = 0;
    }
    // Whether the head's object may have a property of the middle name: not when its class
    // resolved the name to none of its properties, which its get would answer false to.
    bool HeadMayHaveMiddle(CNObject* head) {
        if (head->PropertyStamp() != middleStamp) {
            middleKey = head->ResolvePropertyKey(middle.view());
            middleStamp = head->PropertyStamp();
        }
        return !middleKey.IsNone();
    }
    // Looks the head and its child up again once either generation moved on.
    void Refresh(const platform::String& head) {
        if (lookupGeneration == script::g_lookupGeneration && lookupTreeGeneration == CNObject::TreeGeneration())
            return;
        lookupGeneration = script::g_lookupGeneration;
        lookupTreeGeneration = CNObject::TreeGeneration();
        headLookedUp = lookup->ResolveHeadObject(head, &headObject);
        child = headLookedUp && headObject ? lookup->ResolveHeadChild(head, middle) : nullptr;
    }
    const CNObject::PropertyKey& KeyFor(CNObject* owner) {
        if (owner->PropertyStamp() != keyStamp) {
            key = owner->ResolvePropertyKey(last.view());
            keyStamp = owner->PropertyStamp();
        }
        return key;
    }
    bool GetLast(CNObject* owner, CNValue& value) {
        const CNObject::PropertyKey& k = KeyFor(owner);
        if (k.readsNumber) {
            value.SetNumber(k.ReadNumber(*owner));
            return true;
        }
        return k.IsResolved() ? owner->GetPropertyWithKey(k, last.view(), value)
                              : owner->GetProperty(last.view(), value);
    }
    bool SetLast(CNObject* owner, const CNValue& value) {
        const CNObject::PropertyKey& k = KeyFor(owner);
        return k.IsResolved() ? owner->SetPropertyWithKey(k, last.view(), value)
                              : owner->SetProperty(last.view(), value);
    }
    // SetLast of the value a store of number as kind made (StoreScalar): a plain number is
    // handed over itself.
    bool SetLastStored(CNObject* owner, CNValue::Kind kind, double number, const CNValue& value) {
        const CNObject::PropertyKey& k = KeyFor(owner);
        if (!k.IsResolved()) return owner->SetProperty(last.view(), value);
        if (kind == CNValue::Kind::Number) return owner->SetNumberWithKey(k, last.view(), number, value);
        return owner->SetPropertyWithKey(k, last.view(), value);
    }
};

// A call node inside a number program: its site as the tree's first call makes it, and where its
// arguments are. The program runs it only while the checks the tree's call makes first hold and
// gave a number form (ReadyProgramCall, at the call); else the tree runs the whole expression.
struct CExpressionExecuter::ProgramCall {
    static constexpr size_t kMaxArguments = 8;  // DirectCall's
    const DirectCall* call = nullptr;           // the form's: its nodes never move
    ISCStatement* const* statement = nullptr;   // the executer's kept statement
    uint8_t count = 0;
    uint8_t arguments[kMaxArguments] = {};  // registers
    // The argument registers follow one another from arguments[0]: the number form reads them
    // where they are.
    bool consecutive = false;
};

// What ReadyProgramCall found for one call of a program: the number form and the site's record
// of plain results, which a call that answered sets as the tree's call does. No initializers: a
// program's run makes room for them on every run and fills only those it has.
struct CExpressionExecuter::ProgramCallForm {
    CNObject::DirectMethod::NumberFunction number;
    bool* plainResults;
};

// The expression as straight-line code over doubles, for the shapes whose every operand is a number
// in a bound slot, a number constant or a number element (one or two positions) of an array in a
// bound slot, with at most one store into a slot or an element at the end. Every check comes
// before the one store, so a check that fails leaves nothing done and the tree runs the
// expression instead.
// The registers hold the numbers of the slots read (each slot checked once, when the program
// starts), the truths of the text tests, then the result of each instruction; a constant operand
// is part of its instruction. A name compared with a text constant, && and || of truths and a
// call by position whose arguments are numbers of the program are part of such a program too.
struct CExpressionExecuter::NumberProgram {
    static constexpr int32_t kMaxRegisters = 32;
    // A run's room: the registers, then a call's arguments gathered where they do not follow one
    // another.
    static constexpr int32_t kRunRoom = kMaxRegisters + static_cast<int32_t>(ProgramCall::kMaxArguments);

    // The operators on two registers a and b, then the same on register a and the constant.
    enum class OpCode : uint8_t {
        Add,
        Subtract,
        Multiply,
        Divide,
        Equal,
        NotEqual,
        Greater,
        GreaterEqual,
        Less,
        LessEqual,
        AddConstant,
        SubtractConstant,
        MultiplyConstant,
        DivideConstant,
        EqualConstant,
        NotEqualConstant,
        GreaterConstant,
        GreaterEqualConstant,
        LessConstant,
        LessEqualConstant,
        Negate,    // minus a
        Element,   // the element at position a of arrays[b]
        Constant,  // the constant itself
        Element2,  // the element at positions a, b of arrays[array]
        And,       // a && b of two truths (a NaN is true)
        Or,        // a || b
        Call,      // the number form of calls[a] on the registers of its arguments
        // The truth of op on the element at position a of arrays[array] and the one at position
        // b of arrays[array2]: two numbers or two texts, compared where they are
        Elements,  // the last code: the programs' runs assume none beyond it
    };
    static constexpr uint8_t kConstantOperators = static_cast<uint8_t>(OpCode::AddConstant);
    struct Instruction {
        OpCode code = OpCode::Add;
        uint8_t a = 0;
        uint8_t b = 0;
        uint8_t out = 0;
        uint8_t array = 0;                                // Element2, Elements
        uint8_t array2 = 0;                               // Elements
        CNValue::Operator op = CNValue::Operator::Equal;  // Elements
        double constant = 0.0;
    };
    // A name's text compared with a text constant: its truth is a register of its own, worked
    // out after the slots' numbers and before the instructions.
    struct TextTest {
        CNValue** slot = nullptr;
        const CNValue::ELEMENT* text = nullptr;  // the constant's one element (the form owns it)
        CNValue::Operator op = CNValue::Operator::Equal;
    };
    // What is done with the value at the end, or which value is copied.
    enum class Store : uint8_t {
        Result,       // the expression's value is the number
        Copy,         // the value is the slot's value as it is
        Assign,       // "=" of the number into the target slot
        AssignValue,  // "=" of a slot's value or a constant as it is into the target slot
        Compound,     // "+=" and the like of the number onto the target's number
        Step,         // "++" or "--" of the target slot
        // "=" of a scalar into one element of the array in the target slot; of a slot's value
        // that is none, its first element as it is
        Element,
        // "=" of one element of the array in the source slot, as it is, into the target slot
        AssignElement,
    };

    bool ready = false;  // false: the expression has another shape
    // The common tiny shape "slot op constant" as the result or assigned to a slot ("i < n",
    // "i = i + 1"): one slot read and one instruction on it, run without the loops over both.
    bool tiny = false;
    // The shape "slot op slot" as the result ("a + b" of two parameters in a return): two slot
    // reads and one instruction on their registers, run without the loops (number_pair.h).
    bool pair = false;
    // "++" or "--" of the target slot and nothing else ("i++").
    bool plainStep = false;
    // Element, "a[i] = b[j]": the value is the element that the last instruction reads, which the
    // general run copies as it is (a text too, its storage shared) instead of reading it as a
    // number; the rounds that keep numbers read it by that instruction.
    bool elementValue = false;
    // How a loop's rounds run it (number_loop.cpp): the tiny and pair shapes, the stores that
    // read no slot, test no text and have no instruction (a plain step, a value copied or
    // assigned as it is), which no check before the store can fail, or the general run.
    enum class Form : uint8_t { General, Tiny, Pair, Step, Copy, AssignValue };
    Form form = Form::General;
    std::vector<CNValue**> reads;     // the slots read as numbers
    std::vector<CNValue**> arrays;    // the arrays elements are read from
    std::vector<TextTest> textTests;  // their registers follow those of the slots read
    std::vector<ProgramCall> calls;   // of the Call instructions, in the tree's order
    // A program of the whole expression runs one depth above the tree's walk, a subtree's inside
    // it: the depth from which the tree's calls would no longer run.
    int32_t callsTooDeep = 0;
    std::vector<Instruction> code;
    // The general run's code, laid out once the program is built: a step for each slot read, one
    // for the text tests, one for each instruction, then the end. Each step runs its own part and
    // goes on to the next through the function it holds, so a run pays no loop over the reads and
    // the codes and no dispatch on a code. An Element store that copies the element its last
    // instruction reads has no step for that instruction (the copy reads the element itself).
    struct Step;
    using StepRun = bool (*)(const Step* step, double* r, const NumberProgram& p);
    struct Step {
        StepRun run = nullptr;
        CNValue** slot = nullptr;  // a slot read's
        Instruction in;            // an instruction's; a read's or the text tests' register in in.out
    };
    std::vector<Step> steps;
    Store store = Store::Result;
    // Result, Assign, Compound, Element: the register of the number and what it holds.
    uint8_t value = 0;
    CNValue::Kind kind = CNValue::Kind::Number;
    uint8_t position = 0;                           // Element, AssignElement
    uint8_t position2 = 0;                          // the same with two positions: the second
    bool twoPositions = false;                      // "a[i, j] = ...", "x = a[i, j]"
    CNValue::Operator op = CNValue::Operator::Add;  // Compound, Step
    CNValue** target = nullptr;
    CNValue** source = nullptr;         // Copy, AssignValue, Element: a slot's value as it is;
                                        // AssignElement: the array's
    const CNValue* constant = nullptr;  // AssignValue: a constant of the form instead
};

// The expression as straight-line code over doubles and property reads, for the shapes of the
// number program that also read or write properties through sites: "this.X = this.X + 1",
// "x = obj.X * 2", "root.X += n", "obj.X++", or a value of such operands. Each read goes into a
// value the program owns and reuses. The reads run in the tree's order; when a check fails after
// one has run, the reads made so far are handed to the tree (PropertySite::pending), which goes
// on from there without asking the objects again.
struct CExpressionExecuter::PropertyProgram {
    // Where an operand's number comes from: a register, a slot, a constant or read k.
    struct Source {
        enum class From : uint8_t { Register, Slot, Constant, Read };
        From from = From::Constant;
        bool asLeft = false;  // as in the number program
        CNValue::Kind kind = CNValue::Kind::Number;
        int32_t index = -1;  // Register, Read
        CNValue** slot = nullptr;
        double number = 0.0;
    };
    // Call: the number form of calls[read] on its arguments, as in the number program. What
    // the build knows of a read or an operator is its code, so the run does not ask again:
    // ReadNumber, a site's read that keeps its number alone where its key reads it straight
    // (Read::byNumber); ReadChain, a chain's read (only by number); Add, Subtract, Multiply,
    // Binary with those operators; ReadTarget, ReadNumber of the target of "=", whose number
    // only a hand-over to the tree reads, as the store takes the place of that value.
    // End: the general run's last step (PropertyProgram::steps), after which the store comes;
    // EndSet instead for "=" of the number into a target read by its site or chain (index: the
    // target's read), and EndAssign for "=" of the number into a slot: the store the build
    // knows, without the others' tests. ReadKept and ReadTargetKept: ReadNumber and ReadTarget
    // once a run kept what the site found for them, which they try first (Read::keptOwner), for
    // a looked-up site; ReadKeptBound and ReadTargetKeptBound the same for a bound head's.
    // The general run jumps by code to a table of its labels in this order: keep the two alike.
    enum class OpCode : uint8_t {
        Read,
        ReadNumber,
        ReadChain,
        Binary,
        Add,
        Subtract,
        Multiply,
        Negate,
        Call,
        ReadTarget,
        End,
        EndSet,
        ReadKept,
        ReadTargetKept,
        EndAssign,
        ReadKeptBound,
        ReadTargetKeptBound
    };
    struct Instruction {
        OpCode code = OpCode::Binary;
        bool minus = false;
        CNValue::Operator op = CNValue::Operator::Add;
        Source a;
        Source b;
        int32_t read = -1;  // Read: which; Call: which call
    };
    // An operand as the general run reads it: the register that holds its number (an operation's
    // or a call's result, a read's number, a constant placed at the build), or a slot, read where
    // the operand is used. read: the read whose number it is; a read that left a value (a kept
    // name, a get by value) has its number taken from that value at the use instead.
    struct Operand {
        CNValue** slot = nullptr;
        int8_t read = -1;
        bool asLeft = false;  // as in the number program
        uint8_t reg = 0;
        bool plain = false;  // neither a slot nor a read: its register, whatever the run finds
    };
    struct Read;
    struct Call;
    // An instruction as the general run takes it, laid out once the code is known: what each
    // run reads first comes first.
    struct Step {
        // Where the general run goes for code, set at the program's first run and with every
        // change of code: a step jumps to the next one's place without looking its code up.
        void* place = nullptr;
        OpCode code = OpCode::Binary;
        int8_t slotSide = -1;  // the one operand that is a slot, 0 left, 1 right; -1 none or both
        CNValue::Operator op = CNValue::Operator::Add;
        bool minus = false;
        bool slots = false;     // an operand is a slot
        uint8_t index = 0;      // a read's: the read; Call: the call
        uint8_t out = 0;        // the register written
        uint32_t readMask = 0;  // the reads among the operands
        // A read's: reads[index]; Call's: calls[index]; neither moves once the code is laid out.
        union {
            Read* read = nullptr;
            Call* call;
        };
        Operand left;
        Operand right;
    };
    // A call by position whose arguments are numbers of the program, in the order the tree reads them.
    struct Call {
        // The call alone, for RunProgramCall at the call (the depth is checked at the run's
        // start: tooDeep); its argument registers unused.
        NumberProgram site;
        Source arguments[ProgramCall::kMaxArguments];
        // The arguments where the number form takes them: registers from base on, into which
        // the operations and reads of the arguments write and where constants are placed at the
        // build. The slots and reads among them (fills) are read into their places at the call
        // only when a slot is among them or a read left a value.
        uint8_t base = 0;
        bool slots = false;
        bool oneSlot = false;  // the one fill is a slot
        uint32_t readMask = 0;
        Operand fills[ProgramCall::kMaxArguments];
        uint8_t fillCount = 0;
    };
    struct Read {
        CNValue** stable = nullptr;  // the name's kept value, which answers first when set
        PropertySite* site = nullptr;
        const platform::String* name = nullptr;
        std::u16string_view nameView;      // of name, taken once: the form's nodes never move
        CNPropertyValue* value = nullptr;  // owned; made at the first read
        // Only the operations read its value, or it is the target of "=" or "op=", whose store
        // makes the value the set is handed: its number alone is kept when its key reads it straight.
        bool byNumber = false;
        // A three-part name instead of a site: read by number only, through the chain's checks.
        ChainSite* chain = nullptr;
        const platform::String* head = nullptr;
        uint8_t reg = 0;  // the register its number goes into
        // What a read by number found through its site: the object and its key's reader's
        // function (taken out of the reader, so that a read calls it straight), good
        // while the site still answers that object (its look-up's, or its bound head's with the
        // same bytes) and the resolution epoch is the one they were found in (it moves with the
        // look-up's and the tree's generations and with every object's keys, so the site's own
        // checks would pass again and its key would stay). Null: nothing kept.
        CNObject* keptOwner = nullptr;
        double (*keptRead)(const CNObject&) = nullptr;
        uint64_t keptEpoch = 0;
    };
    // What is done at the end.
    enum class Store : uint8_t {
        Result,       // the number is the expression's value
        ResultValue,  // a read's value as it is
        Assign,       // "=" of the number into the target
        AssignValue,  // "=" of a slot's, a read's or a constant's value as it is
        Compound,     // "+=" and the like of the number onto the target's number
        Step,         // "++" or "--" of the target
    };

    PropertyProgram() = default;
    PropertyProgram(const PropertyProgram&) = delete;
    PropertyProgram& operator=(const PropertyProgram&) = delete;
    PropertyProgram(PropertyProgram&&) = default;
    PropertyProgram& operator=(PropertyProgram&&) = default;
    ~PropertyProgram();

    bool ready = false;
    bool running = false;      // a getter or setter that evaluates this expression again takes the tree
    bool update = false;       // "t = t op x", "t op= x" or "t++" of one property: run without the walk
    bool quickUpdate = false;  // update, run as its own straight line (RunUpdate)
    // An update "t = t op constant".
    bool constantSource = false;
    // A quick update of that shape with no slot: RunConstantUpdate serves it.
    bool constantUpdate = false;
    // Every read's step reads what its site found (ReadKept, ReadTargetKept and their Bound), all
    // kept in the resolution epoch foundEpoch: while it stays, the general run's steps are at the
    // places that take those finds without the epoch's compare (found); the epoch is compared once
    // a run. Set at the build with an epoch no run meets, so that the first run places the steps.
    bool found = false;
    uint64_t foundEpoch = 0;
    // The depth from which a run leaves the statement to the tree: one less with calls, whose
    // checks would fail at the run's one level in, so that none is checked at its call.
    int32_t tooDeep = kMaxNesting;
    std::vector<Instruction> code;
    std::vector<Step> steps;        // the code as the general run takes it
    std::vector<double> registers;  // the general run's: the constants placed at the build
    std::vector<Read> reads;
    std::vector<CNValue**> slots;  // every slot the program uses: each must be bound
    std::vector<Call> calls;
    Store store = Store::Result;
    Source value;          // Result, Assign, Compound; AssignValue and ResultValue: the slot or read
    Operand valueOperand;  // Result, Assign, Compound: value as the general run reads it
    CNValue::Operator op = CNValue::Operator::Add;
    // The target: a read (targetRead >= 0) or a slot.
    int32_t targetRead = -1;
    CNValue** target = nullptr;
    const CNValue* constant = nullptr;  // AssignValue: a constant of the form instead
    // The value a target read by number is stored into and set from: only its stores write it,
    // so it always holds one plain scalar, as the target's value would after the same store.
    CNValue setValue;
    // setValue holds the one number its last store of a number as "=" (EndSet) left: the shape
    // stays till another store, so the next such store writes the number alone.
    bool setValueNumber = false;
};

// What a direct call knows of its callee's body once found, which stays for the function's life:
// whether it may skip the walk of the body while the script object's holder is at rest, and the
// holder's flags it sets around a body it runs itself.
struct CExpressionExecuter::CalleeBody {
    script::BoundRunHolder* holder = nullptr;   // the script object's (never null once taken)
    CSCReturnStatement* quickReturn = nullptr;  // the return the body begins with
    bool quickEmpty = false;                    // the body is only its closing stop
    // Neither, and no parameter is by reference: the body begins with a statement other than a
    // return, and its run is the walk, over its statements from first to end.
    bool walked = false;
    CSCStatement* const* first = nullptr;
    CSCStatement* const* end = nullptr;
    void Take(ISCObject& script, const CSCFunctionStatement& callee);
};

// A call of a plain name, which reaches a function of the executer's own script object: its
// argument nodes in the order they are evaluated and bound, and the function once found. Found
// functions stay filed under their key for the script object's life; a look-up that found none is
// asked again only once more functions are filed. A call of a dotted name keeps only its argument
// nodes, which it hands over by position (CallWithPositions).
struct CExpressionExecuter::DirectCall {
    static constexpr size_t kMaxArguments = ProgramCall::kMaxArguments;

    std::vector<int32_t> arguments;
    uint8_t argumentCount = 0;  // of arguments, read by the call without the vector's bounds
    bool dotted = false;
    // Every argument is a name without a dot or a constant other than a bool: a leaf, read
    // without side effects.
    bool leafArguments = false;
    // Its site's checks passed for those leaves: the call goes to CallOnLeaves.
    bool leafSite = false;
    platform::String key;  // made at the first look-up
    CSCFunctionStatement* callee = nullptr;
    CalleeBody body;  // taken when callee is found
    // When callee is found and no parameter is by reference: the value each by-value parameter
    // keeps for its life, in order, bound into without the parameter records.
    bool byValue = false;
    uint8_t parameterCount = 0;
    CNValue* owns[kMaxArguments] = {};
    // How each argument is read, laid out when callee is found, as its node's leaf read reads it:
    // a name's slot, a plain constant's number, or neither (the node's program, which may be let
    // go of, read where the node keeps it, or its walk). The form's nodes stay where they are.
    struct ArgumentRead {
        CNValue** slot = nullptr;
        const int32_t* program = nullptr;
        CNValue::Kind kind = CNValue::Kind::None;  // a plain constant's
        int32_t node = -1;
        double number = 0.0;
        // A dotted call of leaves (leafArguments), which a root frame not taken yet makes
        // without taking it where the call's site answers by numbers (CallLeavesFree).
        DirectCall* leafCall = nullptr;
    };
    ArgumentRead reads[kMaxArguments];
    bool tried = false;
    size_t functionsSeen = 0;  // the count of functions filed when the look-up found none
    // A dotted call's site, once its first call made it (the executer's, for its tokens' life).
    CallTarget* site = nullptr;
    // A number program has this call, and how often the tree ran it since: where the programs keep
    // handing their expression to the tree, they are let go of (RetireProgramsWith).
    bool inProgram = false;
    uint32_t treeRuns = 0;
    // What the call gave before its statement's call numbers handed the statement to the walk
    // (CallNumbers), callee set aside meanwhile: the walk's call takes it instead of calling
    // again. Null otherwise.
    Operand* pending = nullptr;
};

// A whole expression "F(...)" or "name = F(...)" whose direct call takes only names bound as slots
// and constants: run without an evaluation frame, as nothing in it makes a temporary. Tried before
// the frame; a slot not yet bound, or a shape that would need a temporary, leaves it to the
// compiled form.
struct CExpressionExecuter::DirectStatement {
    struct Argument {
        CNValue** slot = nullptr;                  // null: a constant
        const CNValue* constant = nullptr;         // a constant other than a plain scalar (the form's)
        CNValue::Kind kind = CNValue::Kind::None;  // a plain scalar constant
        double number = 0.0;
    };

    // How one parameter of the function found takes its argument.
    struct Binding {
        CNValue* own = nullptr;                    // by value: the value the parameter keeps for life
        CSCDeclareStatement* reference = nullptr;  // by reference: the parameter, bound to the slot's value
        const Argument* argument = nullptr;
    };

    // A by-value parameter whose argument is a slot: what most calls bind, in one loop.
    struct SlotBinding {
        CNValue* own = nullptr;
        CNValue** slot = nullptr;
    };

    bool ready = false;
    int32_t call = -1;           // the call node
    CNValue** target = nullptr;  // "=": the slot of the name assigned; null for a bare call
    std::vector<Argument> arguments;
    // Made at the first run that finds the function; empty until then.
    CSCFunctionStatement* planned = nullptr;
    std::vector<Binding> bindings;
    // Every parameter by value from a slot: the bindings as slot bindings instead.
    bool bySlots = false;
    std::vector<SlotBinding> slotBindings;
    CalleeBody body;  // the function's, once planned
};

// A statement of numbers around one call of a script function (a direct call), the call reached
// through the operators and everything the walk evaluates before it a name or a constant:
// "s = s + F(x)", "return F(x) * 2 - y", "if (F(x) > n)". The call runs first, as the walk runs it,
// once the names the walk reads before it are bound (only their numbers are read, and the walk
// reads those after the call too); then the value's number program runs with the call's plain
// number as one of its slots, and an assignment stores the number as the walk stores it. A call
// that gives anything else, and a check that fails after the call, hand the call's result to the
// walk (DirectCall::pending), which goes on as without the program and does not call again.
struct CExpressionExecuter::CallNumbers {
    static constexpr size_t kMaxBefore = 4;

    CallNumbers() = default;
    CallNumbers(const CallNumbers&) = delete;
    CallNumbers& operator=(const CallNumbers&) = delete;

    int32_t call = -1;  // the call node
    // Its direct call's record and token, as the form keeps them (its calls are all planned by
    // then), read without the node.
    DirectCall* direct = nullptr;
    const CToken* token = nullptr;
    // The slots of the names the walk reads before the call, the target first.
    CNValue** before[kMaxBefore] = {};
    uint8_t beforeCount = 0;
    // The value's program (of the source of an assignment), which reads the call's number from
    // the slot given; not ready where the value is the call's number itself.
    NumberProgram program;
    CNValue number;  // the call's number while the program runs
    CNValue* given = &number;
    // How the value is worked out from the call's number: the number itself, one operator with a
    // constant or with a name (the program's tiny and pair shapes, the call's number taken
    // straight as the register the program would read it into), or the program's run.
    enum class After : uint8_t { Number, Constant, Name, Program };
    After after = After::Number;
    CNValue::Operator afterOp = CNValue::Operator::Add;
    bool numberFirst = true;    // Name: the call's number is the left operand
    double constant = 0.0;      // Constant
    CNValue** other = nullptr;  // Name: the slot of the name
    // Program: the step that takes the call's number as its constant, -1 where the program
    // reads it from number instead.
    int32_t givenStep = -1;
    // An argument of the call is evaluated in the evaluation's frame (not a name, a number
    // constant or a program's numbers): the run takes the frame from the start.
    bool framed = false;
    // An assignment's target (null: the value is the root's), and for "op=" its operator.
    CNValue** target = nullptr;
    bool compound = false;
    CNValue::Operator op = CNValue::Operator::Add;
};

struct CExpressionExecuter::CompiledForm {
    enum class NodeType : uint8_t { Name, Constant, Index, Binary, Negate, Assign, Step, Comma, Call };
    // How an assignment runs, from its operator and its target as the build made them: a compound
    // one, and "=" onto an element, a member or a plain name.
    enum class AssignWay : uint8_t { Compound, Element, Member, Name };
    struct Node {
        NodeType type = NodeType::Name;
        // Binary and a compound assignment: the operator; Step: Increment or Decrement.
        CNValue::Operator op = CNValue::Operator::Add;
        // Assign: "=" rather than a compound one; Negate: minus rather than plus.
        bool plain = false;
        // Assign: "t = t + x" (or & or |) onto a name, which may append to t in place.
        bool appends = false;
        // Assign: how it runs (PlanAssignment).
        AssignWay assignWay = AssignWay::Compound;
        // Constant: a plain number or bool (one element, no quality, no time, no flags), also
        // kept as a double.
        bool scalar = false;
        CNValue::Kind scalarKind = CNValue::Kind::None;
        double scalarNumber = 0.0;
        // Index: assigned to, stepped or passed on as an argument, so the selection that writes
        // back is needed.
        bool target = false;
        // Name: stepped, the target of a compound assignment or passed on as an argument, so a
        // property is read into a property value that writes back; any other read of a member
        // copies the property's value out (ReadMemberValue).
        bool writable = false;
        // Name: a member read through its site that nothing writes through (ReadSiteValue).
        bool readsSite = false;
        // Binary, a comparison: its left or right operand, an element that is only read, is
        // compared where it lives; the left one only when nothing on the right can write.
        bool leftInPlace = false;
        bool rightInPlace = false;
        bool inPlace = false;  // either
        int32_t left = -1;     // Index: the index expression
        int32_t right = -1;
        const CToken* token = nullptr;
        CNValue** stable = nullptr;    // Name: the executer's slot of the token
        PropertySite* site = nullptr;  // Name, Index: the token's site when its name has one
        ChainSite* chain = nullptr;    // Name, Index: the token's chain site (three-part names)
        CNValue* constant = nullptr;   // Constant: the parsed literal (owned)
        int32_t call = -1;             // Call: its entry in the direct calls, -1 when it has none
        // Binary: its subtree as a number program (an entry in programs), tried before the walk
        // of the node; Call, as an argument of a plain name's call: the call of numbers as one,
        // tried by the direct call; -1 when it has none.
        int32_t program = -1;
        // Binary, an operator that joins texts: the parts of the chain of such operators down its
        // left side that it heads (`a + b + c`: 3), each of its left operands being one too; at
        // most CNValue::kMaxJoinedTexts, 2 where it heads no longer one, 0 for other nodes. A
        // head of three parts or more with a text constant among them is marked inPlace too:
        // walked apart, as those compared in place are.
        uint8_t joinParts = 0;
        // The parts from the third on whose evaluation may change what the parts before it give
        // (anything but a constant or a plain name), a bit each by its place in the chain.
        uint8_t joinChanges = 0;
        // A text constant among those parts.
        bool joinsText = false;
        // Name, Index: a dotted name split at its first "." (dot -1 when it has none).
        int32_t dot = -1;
        platform::String head;
        platform::String rest;
        // A leaf that needs no look-up (a kept name, a scalar constant) into out; false, with
        // nothing done, for any other node.
        bool ReadLeaf(Operand& out) const;
    };

    CompiledForm() = default;
    CompiledForm(const CompiledForm&) = delete;
    CompiledForm& operator=(const CompiledForm&) = delete;
    ~CompiledForm() {
        for (Node& node : nodes) {
            if (node.constant) node.constant->Release();
        }
    }

    std::vector<Node> nodes;
    int32_t root = -1;
    // The number programs of the largest subtrees of numbers below the root (Node::program).
    std::vector<NumberProgram> programs;
    NumberProgram numbers;
    PropertyProgram properties;
    std::vector<DirectCall> calls;
    DirectStatement direct;
    std::unique_ptr<CallNumbers> callNumbers;  // null: the form has no such shape
    // How the tree's run starts at the root: an assignment, the call numbers (in the frame, or
    // without it where the call's arguments are read without one: CallNumbers::framed), the call
    // of a function by its own name (taken by a tree giving a value out), or any other node.
    enum class RootWay : uint8_t { Node, Assign, CallNumbers, CallNumbersFree, Call };
    RootWay rootWay = RootWay::Node;
    ISCStatement* const* statement = nullptr;  // the executer's kept statement (ProgramCall)
};

// What a node gives: a value, or (value null) a number or bool kept as a double.
struct CExpressionExecuter::Operand {
    CNValue* value = nullptr;
    // The value is a constant of the form: copied before it may be changed (an argument).
    bool shared = false;
    CNValue::Kind kind = CNValue::Kind::None;
    double number = 0.0;
};

// The index of an element node, `a[i]` or `a[i, j]`, evaluated as the selection takes it (for
// two, the comma's order: i, then j). direct: every position is a plain number and no argument
// of an enclosing list waits, so the element can be reached by its flat index.
struct CExpressionExecuter::Positions {
    Operand first;
    Operand second;
    double at[2] = {};
    uint16_t count = 1;
    bool direct = false;
};

inline bool CExpressionExecuter::CompiledForm::Node::ReadLeaf(Operand& out) const {
    if (type == NodeType::Name && *stable) {
        out.value = *stable;
        return true;
    }
    if (scalar) {
        out.value = nullptr;
        out.kind = scalarKind;
        out.number = scalarNumber;
        return true;
    }
    return false;
}

// Inline in the root call's and the free call numbers' runs and where the direct call and its
// arguments' calls on leaves point at their tokens.
inline CExpressionExecuter::RootCallFrame::RootCallFrame(ISCStatement* statement) : m_statement(statement) {
    ++script::detail::t_depth;
}

inline CExpressionExecuter::RootCallFrame::~RootCallFrame() {
    if (m_frame) End(*m_frame);
    --script::detail::t_depth;
}

inline void CExpressionExecuter::RootCallFrame::Point(const CToken* token) {
    m_token = token;
    if (m_frame) m_frame->token = token;
}
