// The rounds of a while or for loop whose condition, body statements and steps are all expression
// statements or declarations with a ready number program, or if chains, switches on numbers or
// texts and
// blocks of them, run as one loop over those programs instead of the statement walk (an if chain
// or a switch as tests and jumps):
// only while nothing can stop (the engine's state is quiet), and only as long as every program's
// checks pass. Where one fails, nothing of that statement is done and the walk goes on from
// exactly there. Not here: the loops themselves (control_statements.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "script/expression_executer.h"
#include "script/statement_links.h"

class CSCStatement;
class CNValue;

namespace script {

// What a loop statement keeps of its number loop from one run to the next: the direct rounds last
// built, what they were built from and the loop's parts, made at the first run and freed with the
// statement.
class KeptNumberRounds {
public:
    KeptNumberRounds() = default;
    // Inline: most loops never keep rounds, and a compile makes and ends every loop statement.
    ~KeptNumberRounds() {
        if (m_rounds) Free();
    }
    KeptNumberRounds(const KeptNumberRounds&) = delete;
    KeptNumberRounds& operator=(const KeptNumberRounds&) = delete;

private:
    friend class NumberLoop;
    struct Rounds;
    void Free();
    Rounds* m_rounds = nullptr;  // owned
};

class NumberLoop {
public:
    static constexpr size_t kMaxParts = 32;
    // What Run answers when the condition ended the loop.
    static constexpr size_t kEnded = SIZE_MAX;

    // loop: the while or for statement whose rounds these are, counted as its walk counts them;
    // kept: what it keeps of its direct rounds between runs.
    NumberLoop(CSCStatement& loop, KeptNumberRounds& kept) : m_loop(&loop), m_kept(&kept) {}

    // Whether loops run their rounds this way at all; on by default. The differential tests
    // turn it off to compare with the walk.
    static void SetEnabled(bool on);
    static bool IsEnabled();
    // Whether such a loop may run now: nothing can stop (no engine: nothing ever stops).
    static bool MayRun(const StepState* engine) { return !engine || engine->quiet; }
    // The loop as its kept direct rounds were built, where every part's statement still gives the
    // program (with the same code) and result it gave then (as Add takes them, a pending result
    // written): its parts
    // need not be added again, and the rounds need not be asked whether they were built from
    // them. Null otherwise (no rounds kept, parts that change from run to run, a run of this loop
    // under way, which may be the one that holds them).
    const NumberLoop* Kept(bool withCondition) const;
    // Appends the statement as the next part of the loop; false (the loop then must not run)
    // when it is no expression statement or declaration with a ready program, nor (in a body)
    // an if chain, a switch on numbers or texts or a block made of such statements (and break and
    // continue) whose conditions and selectors have ready programs, or for too many. A
    // condition's result must be kept: the loop reads its truth.
    bool Add(CSCStatement* statement, bool condition);
    size_t GetSize() const { return m_tops; }
    // After the body's statements (before a for loop's steps): where a continue goes on.
    void EndBody();

    // Runs rounds of the parts in order; with a condition the first part is it, and a round
    // goes on only while it holds. Returns kEnded when the condition ended the loop, else the
    // part from which the walk goes on: the one whose check failed or before which a stop became
    // possible, with nothing of it done; or, where that check was inside an if chain or block
    // of the body, the part after that chain or block, whose rest has been walked (handed: what
    // that walk answered). runs counts the rounds begun and not yet counted (those whose
    // condition held).
    size_t Run(bool withCondition, const StepState* engine, uint64_t& runs, int32_t& handed) const;
    // After Run, why it handed the rounds to the walk where it did (Check too when it did not).
    enum class Stop : uint8_t {
        Check,          // a check of a program failed, or a break
        Pending,        // a statement of a branch or block had no program yet: the walk made it
        CallsNotReady,  // the checks of a program's call did not hold yet (a site not yet passed)
    };
    Stop GetStop() const { return m_stop; }

private:
    enum class Kind : uint8_t {
        Run,     // the program
        Test,    // a branch's condition: where its verdict does not hold, on at jump
        Count,   // a branch taken or a block entered, counted as its run counts it
        Jump,    // on at jump: a branch that ran skips the rest of its chain
        Walk,    // a break, or a statement or condition without program yet: handed to the walk
        Select,  // a switch's selector: its number, kept for the labels (jump: the switch's block)
        Label,   // a case's label met by the selector of the Select at `at`: on at jump where equal
    };
    // Where a part or block stands for the walk: kTop, in the loop's own parts.
    static constexpr uint8_t kTop = UINT8_MAX;
    struct Part;
    // Whether the part at i gives a verdict or a selection, whose result the rounds write: a Test,
    // a Select, or the loop's condition (the first part where the loop has one).
    static bool GivesCondition(const Part& part, size_t i, bool withCondition);
    struct Part {
        const CExpressionExecuter::NumberProgram* program;  // Run, Test
        CNValue* result;
        CSCStatement* statement;  // the statement run, the condition tested or the one counted
        uint16_t jump;
        // Its place in block's children (a Test: its branch's), or among the loop's parts.
        uint16_t at;
        uint8_t block;
        Kind kind;
        // A Test of a chain's first branch: the chain, which becomes the current statement as its
        // run makes it; null otherwise.
        CSCStatement* enters;
        double label;  // Label
        // Label: its one text, met as == meets two texts; null for a number label.
        const CNValue::ELEMENT* text;
    };
    // A chain, a branch or a block of the body, for the walk that takes over inside it.
    struct Block {
        CSCStatement* statement;
        uint16_t at;  // its place in outer's children, or among the loop's parts
        uint8_t outer;
        bool chain;
        bool cases;  // a switch, whose cases fall through
        bool texts;  // a switch whose labels are texts, met by a selected text
    };
    static constexpr size_t kMaxBlocks = 16;

    // The parts of the statement at that place; false when it cannot be.
    bool AddAt(CSCStatement& statement, bool condition, uint8_t block, size_t at);
    // One program part.
    bool AddProgram(CSCStatement& statement, bool condition, Kind kind, uint8_t block, size_t at);
    // The statement's ready program and the value its part leaves its result in (null: none);
    // false when the statement cannot be such a part.
    static bool ProgramOf(CSCStatement& statement, bool condition, const CExpressionExecuter::NumberProgram*& program,
                          CNValue*& result);
    // The branches of an if chain as tests and jumps around them.
    bool AddChain(CSCStatement& chain, uint8_t block, size_t at);
    // A switch on a number, or on a name's text with text labels: the selector, the switch's
    // count, the labels' tests in order, a jump to the default or past the switch, then the cases'
    // bodies one after the other.
    bool AddSwitch(CSCStatement& statement, uint8_t block, size_t at);
    // A branch or block: its count, then its statements.
    bool AddCounted(CSCStatement& statement, uint8_t block, size_t at);
    // A new block at that place; kTop when there is no room.
    uint8_t AddBlock(CSCStatement& statement, uint8_t outer, size_t at, bool chain);
    bool AddControl(Kind kind, CSCStatement* statement);
    // A part at that place that hands the rounds to the walk; pending: the statement there has
    // no program yet (else it is a break).
    bool AddHandBack(uint8_t block, size_t at, CSCStatement* pending = nullptr);
    // A continue's jump until EndBody.
    static constexpr uint16_t kContinue = UINT16_MAX;
    // A break's jump inside a switch until the switch's parts are all added.
    static constexpr uint16_t kSwitchEnd = UINT16_MAX - 1;
    // Walks the rest of the chains and blocks around the part that failed its check, as Run
    // gives it.
    size_t HandBack(size_t part, int32_t& handed) const;

    // The rounds with every store written in place (number_loop_direct.h).
    class Direct;
    friend class KeptNumberRounds;
    // The count of a statement's run (its Count), for the rounds of either form.
    static void CountStatement(CSCStatement& statement);
    // Rounds as Run gives them, each program checking its own operands; with oneRound, after
    // one whole round, kRoundDone instead of the next.
    static constexpr size_t kRoundDone = SIZE_MAX - 1;
    size_t RunPrograms(bool withCondition, const StepState* engine, uint64_t& runs, bool oneRound,
                       int32_t& handed) const;

    // The direct rounds for these parts: the kept ones where they were built from what the parts
    // and their slots are now, else built afresh into the kept place; null when they cannot be.
    // A loop built afresh keeps its parts with them while no other run of the loop is under way.
    Direct* DirectRounds(bool withCondition) const;
    // Keeps these parts as the loop held with the rounds built from them, and plans the checks
    // that find them unchanged.
    void Hold(KeptNumberRounds::Rounds& kept, bool withCondition) const;

    CSCStatement* m_loop;
    KeptNumberRounds* m_kept;
    Part m_parts[kMaxParts];
    Block m_blocks[kMaxBlocks];
    size_t m_size = 0;
    size_t m_tops = 0;
    size_t m_blockCount = 0;
    // The switches being added around the statement being added.
    size_t m_switches = 0;
    mutable Stop m_stop = Stop::Check;
};

inline bool NumberLoop::GivesCondition(const Part& part, size_t i, bool withCondition) {
    return part.kind == Kind::Test || part.kind == Kind::Select || (withCondition && i == 0);
}

}  // namespace script
