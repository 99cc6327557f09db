// The direct form of a number loop: while nothing but the programs runs, the slots they use
// cannot change but by their own stores, so the slots are checked once for the run, their numbers
// taken out, and the rounds read and write those numbers until the run hands back, when the
// numbers go back into the slots. Not here: the checked rounds and the choice between the two
// (number_loop.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "script/compiled_expression.h"
#include "script/number_loop.h"
#include "script/statement.h"

namespace script {

// The programs of a loop as instructions over the addresses of the numbers they read and write:
// the numbers of the slots' values (one for each value, however many slots hold it), the
// constants and registers of its own. Made for one run of the loop only when each slot holds what
// its program checks (a number; a plain one where it is written), each store writes a number and
// no value is both a number and an array read or written by element: then the rounds keep every
// slot so, and what a program checks before its store is only what may change from round to
// round (a division by zero, an element's position and kind). The numbers written and the results
// the statements keep go back once, when the rounds end, as the last runs left them: nothing else
// reads them before.
class NumberLoop::Direct {
    using NumberProgram = CExpressionExecuter::NumberProgram;
    using Code = NumberProgram::OpCode;
    using Store = NumberProgram::Store;

public:
    // False when the parts do not fit the direct form as they stand (or are more than it takes).
    bool Build(const Part* parts, size_t size, bool withCondition);
    // As RunPrograms, on the numbers in place, up to the hand-back: kEnded, or the part where
    // the rounds stopped. loop: the loop statement, whose rounds count as they begin when the
    // parts count branches and blocks (null: runs counts them).
    size_t Run(bool withCondition, const StepState* engine, uint64_t& runs, CSCStatement* loop);
    // Everything Build reads of the parts, their programs and the values in their slots, as
    // words: rounds built from the same words are the same rounds but for the numbers the values
    // hold (Renew) and the parts they point into. Record keeps them; BuiltFrom tells whether
    // these parts give the words kept (none kept: false).
    static void Record(const Part* parts, size_t size, bool withCondition, std::vector<uint64_t>& words);
    static bool BuiltFrom(const Part* parts, size_t size, bool withCondition, const std::vector<uint64_t>& words);
    // After a build for the loop held (NumberLoop::Kept): what BuiltFrom would meet past the
    // parts, planned once from these parts. Each slot's value, the state of each value stored or
    // copied (once a value) and the calls' forms; the programs' code is Kept's to meet.
    void PlanHeld(const Part* parts, size_t size);
    // BuiltFrom and Renew for the loop held, whose statements still give the programs (with their
    // code) and results its parts were built from, in one pass: the plan met (none made: false), each value's number
    // taken out as its state is met, and the marks of the last run gone.
    bool RenewHeld(const Part* parts);
    // Rounds built for an earlier run, made ready for one over these parts, whose words are still
    // those they were built from: the numbers taken out again and the marks of the last run gone;
    // false, for a build afresh, where a value read as a number holds none now.
    bool Renew(const Part* parts);

private:
    // words: push_back(uint64_t) of each word in order. The heads: the count, then as many
    // words a part; the values: what the parts' programs read, as many as their programs say.
    static constexpr size_t kHeadWords = 4;
    template <typename Words>
    static void DescribeHeads(const Part* parts, size_t size, bool withCondition, Words& words);
    template <typename Words>
    static void DescribeValues(const Part* parts, size_t size, Words& words);
    // The forms the program's calls' checks find now, as Build takes them: two words a call.
    template <typename Words>
    static void DescribeCallForms(const NumberProgram& program, Words& words);

    static constexpr size_t kMaxOperations = 96;
    static constexpr size_t kMaxRegisters = 96;
    static constexpr size_t kMaxValues = 32;
    static constexpr size_t kMaxArrays = 16;
    static constexpr size_t kMaxCalls = 16;
    // As many as the loop has parts: an if chain takes four a branch.
    static constexpr size_t kMaxPieces = kMaxParts;

    // The program's operations on *a and *b (Element: the element at position *a of array), then
    // two of them fused: (*a op *b) op *c for the arithmetic ones, *a + the element at position *b
    // of array; then, for a piece only, how the piece runs when it is not one operation and nothing
    // else: two operations and nothing else, a step, a move, an element store of numbers at hand,
    // at most one operation and then its finish, or its operations and then its finish.
    enum class Act : uint8_t {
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
        Negate,
        Element,
        AddAdd,
        AddSubtract,
        AddMultiply,
        SubtractAdd,
        SubtractSubtract,
        SubtractMultiply,
        MultiplyAdd,
        MultiplySubtract,
        MultiplyMultiply,
        AddElement,
        Element2,  // the element at positions *a, *b of array
        Call,      // the number form of call on its arguments
        // The same, the arguments all in the call's block already (constants, operations' results)
        // or all but one name's number, copied straight: the build counted the copies.
        CallInPlace,
        CallOneCopy,
        // The three again for a call whose site was marked as answering plain numbers when the
        // run began: nothing in the rounds unmarks it, so they mark nothing.
        CallMarked,
        CallInPlaceMarked,
        CallOneCopyMarked,
        TextTest,  // the truth of meet's comparison of a name's text with a text constant
        And,       // *a && *b of two truths (a NaN is true)
        Or,        // *a || *b
        Elements,  // the truth of pair's comparison of its elements at positions *a and *b
        Two,
        Step,
        Move,  // a number copied onto another
        StoreElement,
        OneAndFinish,  // at most one operation (one), then the finish
        Operations,
        Texts,  // its operations, some on texts or truths, then its finish (an element as it is too)
        Count,  // a branch taken or a block entered
        Cases,  // a switch's labels met by its selected number: on at the case of the first equal
        Jump,   // nothing: the next piece is the one at jump
        Walk,   // a statement without program yet: the rounds stop there
        // In the plain rounds, a piece of another act (inner) whose number kept another piece
        // writes: the number copied aside after each run, so that the pieces that keep none ask
        // nothing.
        Aside,
        End,  // past the last piece: the round has ended
        // A switch's selector: the name's value copied into its result, which holds a text.
        SelectText,
        // A switch's labels met by its selected text: on at the case of the first equal.
        TextCases,
        // A test or condition of one comparison of two numbers, Equal to LessEqual in order: its
        // verdict straight from the comparison, the 1 or 0 written only for the statement's result.
        IfEqual,
        IfNotEqual,
        IfGreater,
        IfGreaterEqual,
        IfLess,
        IfLessEqual,
        // The same as the loop's condition, which begins each round: where it holds the round is
        // counted, where it does not the loop has ended.
        HeadEqual,
        HeadNotEqual,
        HeadGreater,
        HeadGreaterEqual,
        HeadLess,
        HeadLessEqual,
        // A test of one name's text against a text constant (TextTest and nothing else): its
        // verdict straight from the meeting, as the tests of one comparison.
        IfText,
        // A test of Texts whose last operation gives a truth (0 or 1): its verdict straight from
        // the operations' run.
        IfTruths,
    };
    // The program's codes up to LessEqual and their constant forms map straight onto these.
    static_assert(static_cast<int>(Act::LessEqual) == static_cast<int>(Code::LessEqual) &&
                  NumberProgram::kConstantOperators == static_cast<int>(Act::Negate));
    // A call of a program as its checks found it when the run was made: nothing the rounds do
    // moves what they test. The number form reads its arguments from the call's own block: a
    // constant is put there once, an operation's result is written there by the operation, and
    // only a name's number is copied in each round (the act says whether none, one or more are).
    struct Call {
        static constexpr size_t kMaxArguments = CExpressionExecuter::ProgramCall::kMaxArguments;
        CNObject::DirectMethod::NumberFunction number;
        bool* plainResults;
        struct Copy {
            const double* from;
            double* to;
        };
        double arguments[kMaxArguments];
        Copy copies[kMaxArguments + 1];  // ended by a null from
        // Where the pieces name the call's act (its operation, the piece's copies of it), each
        // set as each run begins.
        static constexpr size_t kMaxActs = 4;
        Act* acts[kMaxActs];
        uint8_t actCount;
    };
    // Elements: the two arrays as the run found them and the comparison.
    struct Pair {
        const CNValue* left;
        const CNValue* right;
        CNValue::Operator op;
    };
    // TextTest: what the build knows of a name's test against a text constant. The name's value,
    // which the rounds keep, and the constant's text; two texts met by == or != (same, equal:
    // ==) only by their units, any other comparison as the element comparison meets them.
    struct Shown;
    struct TextMeet {
        const CNValue* value;
        const CNValue::ELEMENT* text;
        CNValue::Operator op;
        bool same;
        bool equal;
        const Shown* shown;  // the value's, where it is shown (null: the value is met itself)
    };
    // A name that the rounds write only by element copies (as it is, "m = a[i]") and read only as
    // their tests and switches meet its text: its copies are left to the end, when the last one is
    // made, and until then the rounds meet the element the copy read where it lives (the arrays
    // copied from are never written by the rounds, so that element stays). Not yet copied in this
    // run, the name is met itself.
    struct Shown {
        CNValue* value;
        const CNValue::ELEMENT* element;  // with copied: the element the last copy read
        bool copied;
    };
    // The sizes of an array read by two positions, taken as each run begins: nothing the rounds
    // do changes its shape (a piece that writes the whole value as it is keeps it apart, fixed
    // false), nor where its elements are. Of two dimensions whose sizes make its count, the flat
    // place is worked out from them and its element read there; any other shape is asked of the
    // array.
    struct Shape {
        const CNValue* array;
        const CNValue::ELEMENT* elements;  // with two: the first
        uint32_t rows;                     // dimension 0
        uint32_t columns;                  // dimension 1
        bool two;                          // two dimensions, fixed for the run
        bool fixed;
    };
    // No initializers: the loop makes this for every run and sets what it uses.
    struct Operation {
        Act act;
        const double* a;
        const double* b;
        union {
            const double* c;
            const Shape* shape;  // Element2: its array's
        };
        double* out;
        union {
            const CNValue* array;
            Call* call;
            const TextMeet* meet;
            const Pair* pair;
        };
    };
    // What a part does after its operations.
    enum class Finish : uint8_t {
        None,      // nothing (the last operation wrote the target, or the value is only read)
        Move,      // *target = *value
        Compound,  // *target = *target op *value
        Step,      // *target plus or minus 1
        Element,   // array's element at *position = *value
        Copy,      // *targetValue = array's element at *position as it is (a text shared)
        // array's element at *position = the element that two reads, as it is (a text shared):
        // "a[i] = b[j]"
        CopyElements,
        // array's element at *position = two.array's value as the store writes it: a plain
        // number or bool as such, anything else (a text) its first element as it is
        StoreValue,
        // *targetValue = two.array's value as the assignment copies it (a text shared)
        AssignValue,
    };
    struct Piece {
        // one's, Two, Step, StoreElement, OneAndFinish, Operations, Texts, Aside, End or a Head
        Act act;
        Act inner;      // Aside: the piece's own act
        Operation one;  // the one operation, or the first of Two
        // The second of Two; a finish's source: CopyElements, the element read (Element or
        // Element2) left out of the operations; StoreValue and AssignValue, the name's value (or
        // the constant) as array.
        Operation two;
        uint32_t begin;
        uint32_t end;
        Finish finish;
        CNValue::Kind kind;    // the value's
        CNValue::Operator op;  // Compound
        double step;           // Step: 1 or -1
        const double* value;
        union {
            double* target;  // a finish's or act's that writes a number
            // Copy: the name it writes, where that is shown; SelectText and TextCases: the name
            // they meet, where that is (null: not shown).
            Shown* shown;
        };
        // Element: the array written; Copy: the one read; SelectText: the name's value; TextCases:
        // the same, whose text it meets.
        CNValue* array;
        const double* position;
        const double* position2;  // null: one position
        const Shape* shape;       // with two positions: array's
        // The statement's result and what the last run leaves in it: a copy of the target
        // (targetValue) with the number kept, or else the value kept as a scalar of its kind.
        CNValue* result;
        CNValue* targetValue;  // SelectText: the selector's result
        const double* keep;
        double kept;
        CSCStatement* counted;  // Count; a Test: the chain it is in, which it makes current
        // A Test: the count of the branch it enters where it holds (null: none), made in the
        // test's own step.
        CSCStatement* countHeld;
        // Cases: the labels' parts in order, and the next piece where none is equal.
        const Part* labels;
        uint16_t labelCount;
        uint16_t none;
        // Test and Jump: the next piece where the verdict does not hold, or always.
        uint16_t jump;
        bool test;
        bool jumps;  // a Test or Jump
        bool done;   // with jumps: the piece ran, so its result is written at the end
        // Another piece writes the number kept, so the last run's is copied aside; else that
        // number is still the last run's when the rounds end.
        bool snapshot;
        // A verdict of kind Bool that is not sure to be 0 or 1: it holds as its whole part does.
        bool truncates;
        bool holds;  // a test of one comparison: its last verdict, the statement's result
        // SelectText: nothing but a piece right before it (counts between) writes the name, so
        // the copy into the result may be made once, at the end, as the last run would leave it
        // (pending: a run found one text and left the copy to the end).
        bool defers;
        bool pending;
    };

    bool BuildPiece(const NumberProgram& p, bool condition, Piece& piece);
    // A value copied as it is where the two are not both plain numbers (a text, a text constant):
    // its piece's finish.
    bool BuildAssignAsIs(const NumberProgram& p, bool condition, Piece& piece);
    // Whether the switch whose selector is the part at select meets texts.
    static bool SelectsText(const Part* parts, size_t size, size_t select);
    // The call's argument block filled for the rounds: the operations that give an argument
    // write it there (those from first on are the piece's). The call's act: how many numbers
    // are copied in each round.
    Act PlanArguments(Call& call, const double* const* sources, uint8_t count, uint32_t first);
    // Once the pieces are all made: a name's number that an argument of the calls copies lives
    // in the first such argument's place for the run, so that no round copies it there; every
    // piece reads and writes it there, and other arguments copy it from there.
    void PlaceArguments();
    // Where the pieces find the number at from, once it lives at to.
    void Relocate(const double* from, double* to);
    // The numbers taken out into the places they live in for the run, and back.
    void TakeHomes() {
        for (size_t h = 0; h < m_homeCount; ++h) *m_homes[h].at = m_numbers[m_homes[h].index];
    }
    void LeaveHomes() {
        for (size_t h = 0; h < m_homeCount; ++h) m_numbers[m_homes[h].index] = *m_homes[h].at;
    }
    // The number form of the call on its arguments, kCopies of them copied first (-1: as many
    // as the copies hold); kMark: the site marked as answering a plain number after.
    template <int kCopies, bool kMark>
    static bool CallNumber(const Operation& op);
    // Notes where the pieces name each call's act; false where one names it too often.
    bool PlanCallActs();
    // Each call's act for this run: as many copies as it makes, and whether its site is to be
    // marked. again: the acts are those an earlier run set, all the same a call, and are written
    // only where the call's act changed.
    void SetCallActs(bool again);
    // Decides what each piece keeps and how a verdict is read, once the pieces are all made.
    void PlanResults();
    // Whether the piece writes the number at that address.
    bool Writes(const Piece& piece, const double* number) const;
    // Fuses the piece's operations where one only feeds the next, and chooses its shape.
    void Fuse(Piece& piece);
    // The operation or, for a piece, its act; false, nothing stored, where a check fails. One
    // switch for both, so that a piece of one operation takes one dispatch.
    // The engine's counter and current statement while rounds with branches and blocks run:
    // nothing else reads them meanwhile, so they are taken out at the start and put back at the
    // end.
    struct Counts {
        uint64_t counter;
        CSCStatement* current;
        void Count(CSCStatement& statement) {
            current = &statement;
            statement.m_lastExecution = ++counter;
        }
    };
    template <bool kPiece>
    bool Apply(Act act, const Operation& op, Piece& piece, Counts* counts = nullptr);
    bool RunOperations(Piece& piece);
    // A OneAndFinish piece, without the operations' loop: that costs a piece of one operation
    // more than the operation does.
    bool RunOneAndFinish(Piece& piece);
    bool RunTextOperations(Piece& piece);
    // The truth of a TextTest: 1 or 0, -1 where the name's value is none the meeting takes.
    static int MeetText(const TextMeet& meet);
    // Out of line, for the tests whose verdict it is: the rounds of numbers keep their own shape.
    static int TestText(const TextMeet& meet);
    // The truth of an Elements operation: 1 or 0, -1 where the element comparison meets the two
    // elements otherwise.
    static int MeetElements(const Operation& op);
    // The operations of a Texts piece up to the one at upTo, without its finish; false where a
    // check fails.
    bool RunTextSteps(Piece& piece, uint32_t upTo);
    // An IfTruths test's verdict: 1 or 0, -1 where a check failed; its last operation's truth
    // taken as the verdict without its register.
    int TestTruths(Piece& piece);
    // Whether the act's result is always 0 or 1.
    static bool GivesTruth(Act act) {
        return (act >= Act::Equal && act <= Act::LessEqual) || act == Act::TextTest || act == Act::And ||
               act == Act::Or || act == Act::Elements;
    }
    // The piece's finish after its operations; false where a check fails.
    static bool RunFinish(Piece& piece);
    // Two arithmetic operations, each result rounded to a double as the two operations give it.
    template <Act kAct>
    static double Arithmetic(double a, double b) {
        if constexpr (kAct == Act::Add) return a + b;
        if constexpr (kAct == Act::Subtract) return a - b;
        if constexpr (kAct == Act::Multiply) return a * b;
    }
    template <Act kFirst, Act kSecond>
    static bool Chain(const Operation& op) {
        *op.out = Arithmetic<kSecond>(Arithmetic<kFirst>(*op.a, *op.b), *op.c);
        return true;
    }
    static bool StoreElement(const Piece& piece);
    // The piece's operations and store; false, nothing stored, where a check fails.
    template <bool kJumps>
    bool RunPiece(Piece& piece, Counts& counts);
    // The piece after the one at i, which ran.
    static size_t Next(const Piece& piece, size_t i, Counts& counts);
    // Where the test at i goes on after its verdict, its branch's count made.
    static size_t Branch(const Piece& piece, size_t i, bool holds, Counts& counts);
    // A condition's verdict from its piece, which ran.
    static bool Holds(const Piece& piece);
    // Whether the act is a test of one comparison, whose register is never written.
    static bool Decides(Act act) { return act >= Act::IfEqual; }
    // A test of one comparison met on its operands: false, holds untouched, for any other act.
    static bool Compares(const Piece& piece, bool& holds);
    // A test of one comparison: its verdict, kept for the result (nothing else reads it).
    static bool Decide(Piece& piece, bool holds) {
        piece.holds = holds;
        return holds;
    }
    // The piece at i run with jumps, i then the next piece; false, i as it was, where a check
    // failed.
    bool Step(Piece& piece, size_t& i, Counts& counts);
    // An Aside piece's own act, then its number copied aside.
    bool RunAside(Piece& piece);
    // The condition's piece run: 1 it holds, 0 it does not, -1 a check failed.
    template <bool kJumps>
    int Verdict(Piece& condition, Counts& counts);
    // A round begun.
    template <bool kJumps>
    static void CountRound(uint64_t& runs, CSCStatement* loop, Counts& counts);
    // Whether every statement the pieces count, and the loop, counts in the loop's engine.
    bool CountsInOneEngine(const CSCStatement& loop) const;
    size_t RunWithJumps(bool withCondition, const StepState* engine, uint64_t& runs, CSCStatement* loop);
    // The plain rounds of a loop whose condition is a Head, as one run of pieces: the End goes on
    // at the condition, where a stop may come, and the condition on at the body where it holds.
    // Run answers as RunRounds.
    size_t RunRing(const StepState* engine, uint64_t& runs);
    // The piece run in such rounds: the next one, or null where they stop there (begun: the
    // rounds begun).
    Piece* Turn(Piece& piece, const StepState& state, uint64_t& begun, Counts& counts);
    // Run for parts with tests and jumps or without; the plain rounds with a condition or without
    // (kWithCondition) each their own loop, so that no round asks which it runs.
    template <bool kJumps, bool kWithCondition>
    size_t RunRounds(bool withCondition, const StepState* engine, uint64_t& runs, CSCStatement* loop);
    // Where the number of the value is kept for the run (written: the run writes it), taken out
    // at the first use; null when the value is no number or too many are kept.
    double* NumberOf(CNValue* value, bool written);
    // Notes an array read or written by element; false when too many are.
    bool AddArray(const CNValue* array);
    // The shape kept for an array read by two positions; null when too many are kept.
    const Shape* ShapeOf(const CNValue* array);
    // Each shape's sizes as the run finds them.
    void TakeShapes();
    // The element at positions at, next of the shape's array, as ElementNumber reads it.
    static bool ElementAt(const Shape& shape, double at, double next, double& out);
    // How a value is read or written as it is, for PlanShown.
    enum class AsIs : uint8_t {
        Met,     // a text test's name
        Select,  // a switch's selected name
        Copied,  // written by an element copy
        Other,
    };
    // Notes a value read or written as it is, not as a number; false when too many are.
    bool AddValueAsIs(const CNValue* value, AsIs use);
    // Decides which names are shown, once the pieces are all made and the selections planned.
    void PlanShown();
    // Whether any piece may write the array (as PlanShown asks of the arrays copied from).
    bool AnyWritesAsIs(const CNValue* array) const;
    // The element into the value as the element copy writes it.
    static void CopyInto(CNValue& target, const CNValue::ELEMENT& element);
    // The copies left to the end made: each shown name copied last in this run gets its element.
    void ShowCopies();
    // The shown names' marks of the last run gone.
    void ResetShown() {
        for (size_t i = 0; i < m_shownCount; ++i) m_shown[i].copied = false;
    }
    static bool CopyElement(const Piece& piece);
    static bool CopyElements(const Piece& piece);
    static bool StoreValue(const Piece& piece);
    // The flat place of the element at *position (and *position2, shape array's) of array, as
    // the element reads and stores of the programs find it; false where they would not.
    static bool PlaceOf(const CNValue& array, const double* position, const double* position2, const Shape* shape,
                        uint32_t& at);
    // The flat place of the element at positions at, next of an array of two dimensions whose
    // sizes the shape holds, as the array's flat index gives it.
    static bool FlatOf(const Shape& shape, double at, double next, uint32_t& flat);
    // Out of line, as the text operations: the rounds of numbers keep their own shape.
    static bool SelectText(Piece& piece);
    static void MeetTextLabels(Piece& piece);
    // Decides which selectors of texts leave their copy to the end, once the pieces are all made.
    void PlanSelections();
    // Sets where pieces go on in the rounds with jumps: a jump, and the piece right before one,
    // past the jumps at its target; a test that holds past its branch's count, which it makes.
    void PlanSuccessors();
    // The first piece from at on that is no Jump.
    size_t PastJumps(size_t at) const;
    // Whether the piece may write the value as it is (a text copied into it, a number into one
    // of its elements).
    static bool WritesAsIs(const Piece& piece, const CNValue* value);
    // What Renew does past the numbers: the shapes taken, the marks of the last run gone.
    void Ready(const Part* parts);
    // Puts the numbers written back into their values and the texts selected into the selectors'
    // results, then the results of the pieces before end (with jumps: of those that ran) as their
    // last runs left them.
    void WriteBack(size_t end, bool jumps);

    Operation m_operations[kMaxOperations];
    double m_registers[kMaxRegisters];
    // One more: an End after the last, where the rounds go on without asking for the count.
    Piece m_pieces[kMaxPieces + 1];
    struct Kept {
        CNValue* value;
        bool written;
    };
    Kept m_values[kMaxValues];
    double m_numbers[kMaxValues];
    const CNValue* m_arrays[kMaxArrays];
    const CNValue* m_asIs[kMaxArrays];
    AsIs m_asIsUses[kMaxArrays];
    size_t m_asIsCount = 0;
    Shown m_shown[kMaxArrays];
    size_t m_shownCount = 0;
    Call m_calls[kMaxCalls];
    size_t m_callCount = 0;
    Pair m_pairs[kMaxArrays];
    size_t m_pairCount = 0;
    Shape m_shapes[kMaxArrays];
    size_t m_shapeCount = 0;
    TextMeet m_meets[kMaxArrays];
    size_t m_meetCount = 0;
    size_t m_operationCount = 0;
    size_t m_registerCount = 0;
    size_t m_valueCount = 0;
    size_t m_arrayCount = 0;
    size_t m_size = 0;
    bool m_jumps = false;
    bool m_head = false;  // the first piece is the loop's condition as a Head
    // What WriteBack meets, in order: the pieces with a result, and the selectors of texts that
    // may leave their copy to the end.
    uint16_t m_results[kMaxPieces];
    size_t m_resultCount = 0;
    uint16_t m_deferring[kMaxPieces];
    size_t m_deferringCount = 0;
    // The kept numbers that live in a call's argument block for the run (PlaceArguments).
    struct Home {
        double* at;
        uint32_t index;  // in m_numbers
    };
    Home m_homes[kMaxValues];
    size_t m_homeCount = 0;
    // The plan of RenewHeld: each slot and its value; for the first slot of a value the rounds
    // store, copy or keep the number of, what is asked of the value past it.
    struct SlotHeld {
        CNValue* const* slot;
        const CNValue* value;
    };
    enum class Check : uint8_t {
        PlainNumber,  // the state of a plain number slot, without making its word
        State,        // its state as StateOf gives it
        Number,       // one number
    };
    struct ValueHeld {
        CNValue* const* slot;
        const CNValue* value;
        uint64_t state;  // State
        int32_t number;  // where the rounds keep its number, in m_numbers (-1: nowhere)
        Check check;
    };
    // A program with calls: its calls' forms from this place in m_heldForms, one a call. Its
    // code is the one it was built from, as Kept finds it.
    struct CallsHeld {
        const NumberProgram* program;
        uint32_t forms;
    };
    std::vector<SlotHeld> m_heldSlots;
    std::vector<ValueHeld> m_heldValues;
    // The values whose number the rounds keep and that no slot leads to: their numbers taken out
    // as Renew takes them.
    std::vector<uint32_t> m_heldNumbers;
    std::vector<CallsHeld> m_heldCalls;
    std::vector<uint64_t> m_heldForms;  // two words a call, as BuiltFrom's
    bool m_planned = false;
};

// The direct rounds a loop built last and the words of what it built them from (empty: none kept).
struct KeptNumberRounds::Rounds {
    Rounds(CSCStatement& statement, KeptNumberRounds& kept) : loop(statement, kept) {}
    NumberLoop::Direct direct;
    std::vector<uint64_t> builtFrom;
    // The loop the rounds were built for, its parts as Add gave them (held: there is one).
    NumberLoop loop;
    // What Kept asks of the parts held that have a program, in a row: each one's statement and
    // what it gave then.
    struct Asked {
        CSCStatement* statement;
        const CExpressionExecuter::NumberProgram* program;
        CNValue* result;
        // The program's code then: a program made again where an old one was has other code.
        const void* code;
        bool condition;
    };
    Asked asked[NumberLoop::kMaxParts];
    size_t askedCount = 0;
    bool held = false;
    bool withCondition = false;  // the loop held's
    // The runs of the loop under way: while there is one, the loop held may be the one running
    // (a hand-back's walk can reach the same loop statement again), so it is not replaced.
    uint32_t running = 0;
};

inline void NumberLoop::CountStatement(CSCStatement& statement) { statement.Count(); }

}  // namespace script
