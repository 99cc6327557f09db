// The direct rounds of a number loop over the numbers taken out of their slots.
#include "script/number_loop_direct.h"

#include <bit>
#include <cstring>
#include <typeinfo>

#include "script/evaluation_frame.h"
#include "script/number_operations.h"

namespace script {

namespace {

// A slot the direct rounds write a number into: one plain number (what every store of a number
// leaves), held by a value whose write-back does nothing.
bool IsPlainNumberSlot(const CNValue& v) {
    return detail::IsPlainScalar(v) && v.IsNumberAt(0) && typeid(v) == typeid(CNValue);
}

// What the rounds ask, once a round, where there is no engine: nothing ever stops.
const StepState kNeverStops = [] {
    StepState state;
    state.quiet = true;
    return state;
}();

// What Build asks of a value in a slot, as one word: whether there is one, whether it holds one
// number, whether it is a plain number slot and whether it is a value of the base class.
// Inline: a loop entered again asks it of each value it stores or copies.
// number: the value's one number, where it has one.
[[gnu::always_inline]] inline uint64_t StateOf(const CNValue* v, double& number) {
    if (!v) return 0;
    // The class asked once: a plain number slot is a value of the base class.
    const uint64_t base = typeid(*v) == typeid(CNValue) ? 8u : 0u;
    if (!detail::SingleNumberOf(*v, number)) return 1u | base;
    // One number in one dimension: plain without quality, time and flags.
    const bool plain = base && v->GetQuality() == CNValue::kQualityUncertain && v->GetTimestamp() == 0 &&
                       !v->HasKeywordFlag() && !v->IsMapValue();
    return 3u | (plain ? 4u : 0u) | base;
}

// StateOf's word of a value of the base class that holds one plain number.
constexpr uint64_t kPlainNumberState = 15;

// Whether StateOf gives kPlainNumberState, asked without making the word, and the number.
[[gnu::always_inline]] inline bool IsPlainNumberState(const CNValue& v, double& number) {
    return typeid(v) == typeid(CNValue) && detail::SingleNumberOf(v, number) &&
           v.GetQuality() == CNValue::kQualityUncertain && v.GetTimestamp() == 0 && !v.HasKeywordFlag() &&
           !v.IsMapValue();
}

[[gnu::always_inline]] inline uint64_t StateOf(const CNValue* v) {
    double number = 0.0;
    return StateOf(v, number);
}

uint64_t WordOf(const void* address) { return reinterpret_cast<uintptr_t>(address); }

// The words of this run met one by one with those kept, whose count the caller has made sure of.
struct MatchWords {
    const uint64_t* at;
    uint64_t differ = 0;
    void push_back(uint64_t word) { differ |= *at++ ^ word; }
};

}  // namespace

bool NumberLoop::Direct::BuiltFrom(const Part* parts, size_t size, bool withCondition,
                                   const std::vector<uint64_t>& words) {
    // The heads of as many parts, then, where they are the same, as many words of the values as
    // when they were kept: the parts' programs say how many.
    if (words.size() < 1 + kHeadWords * size) return false;
    MatchWords match{words.data()};
    DescribeHeads(parts, size, withCondition, match);
    if (match.differ) return false;
    DescribeValues(parts, size, match);
    return !match.differ;
}

void NumberLoop::Direct::PlanHeld(const Part* parts, size_t size) {
    m_heldSlots.clear();
    m_heldValues.clear();
    m_heldNumbers.clear();
    m_heldCalls.clear();
    m_heldForms.clear();
    // Where the values were already met: a value's state or number is asked once, right after
    // its first slot, so that the value asked is the one that slot holds now.
    const CNValue* met[3 * kMaxParts + kMaxValues];
    size_t metCount = 0;
    const auto firstMet = [&met, &metCount](const CNValue* value) {
        for (size_t i = 0; i < metCount; ++i) {
            if (met[i] == value) return false;
        }
        if (metCount < std::size(met)) met[metCount++] = value;
        return true;
    };
    const auto numberOf = [this](const CNValue* value) {
        for (size_t i = 0; i < m_valueCount; ++i) {
            if (m_values[i].value == value) return static_cast<int32_t>(i);
        }
        return int32_t{-1};
    };
    // A value stored into or copied: its state as Build met it, its number taken out where the
    // rounds keep it.
    const auto stated = [&](CNValue* const* slot) {
        if (!*slot || !firstMet(*slot)) return m_heldSlots.push_back(SlotHeld{slot, *slot});
        const uint64_t state = StateOf(*slot);
        const Check check = state == kPlainNumberState ? Check::PlainNumber : Check::State;
        m_heldValues.push_back(ValueHeld{slot, *slot, state, numberOf(*slot), check});
    };
    // A value read: where the rounds keep its number and it is met first here, that number.
    const auto read = [&](CNValue* const* slot) {
        const int32_t number = *slot ? numberOf(*slot) : -1;
        if (number < 0 || !firstMet(*slot)) return m_heldSlots.push_back(SlotHeld{slot, *slot});
        m_heldValues.push_back(ValueHeld{slot, *slot, 0, number, Check::Number});
    };
    // The stores and copies first, whose values' states say more than their numbers.
    for (size_t i = 0; i < size; ++i) {
        if (!parts[i].program) continue;
        const NumberProgram& p = *parts[i].program;
        if (p.target) stated(p.target);
        if (p.source) stated(p.source);
    }
    for (size_t i = 0; i < size; ++i) {
        if (!parts[i].program) continue;
        const NumberProgram& p = *parts[i].program;
        for (CNValue** slot : p.reads) read(slot);
        for (CNValue** slot : p.arrays) m_heldSlots.push_back(SlotHeld{slot, *slot});
        for (const NumberProgram::TextTest& test : p.textTests) m_heldSlots.push_back(SlotHeld{test.slot, *test.slot});
        if (!p.calls.empty()) m_heldCalls.push_back(CallsHeld{&p, static_cast<uint32_t>(m_heldForms.size())});
        DescribeCallForms(p, m_heldForms);
    }
    // The kept numbers of values no slot led to: taken out after every slot is met.
    for (size_t i = 0; i < m_valueCount; ++i) {
        if (firstMet(m_values[i].value)) m_heldNumbers.push_back(static_cast<uint32_t>(i));
    }
    m_planned = true;
}

bool NumberLoop::Direct::RenewHeld(const Part* parts) {
    if (!m_planned) return false;
    for (const SlotHeld& held : m_heldSlots) {
        if (*held.slot != held.value) return false;
    }
    // Each value past its slot, which shows it is the one the plan names.
    for (const ValueHeld& held : m_heldValues) {
        if (*held.slot != held.value) return false;
        double number = 0.0;
        if (held.check == Check::PlainNumber ? !IsPlainNumberState(*held.value, number)
            : held.check == Check::Number    ? !detail::SingleNumberOf(*held.value, number)
                                             : StateOf(held.value, number) != held.state)
            return false;
        // Where the state is that of one number, as every kept number's was at the build.
        if (held.number >= 0) m_numbers[held.number] = number;
    }
    for (const uint32_t i : m_heldNumbers) {
        if (!detail::SingleNumberOf(*m_values[i].value, m_numbers[i])) return false;
    }
    for (const CallsHeld& held : m_heldCalls) {
        const NumberProgram& p = *held.program;
        // Ready as they were at the build, as DescribeCallForms finds them, with the same forms.
        if (detail::t_depth >= p.callsTooDeep) return false;
        const uint64_t* form = m_heldForms.data() + held.forms;
        for (const CExpressionExecuter::ProgramCall& call : p.calls) {
            CExpressionExecuter::ProgramCallForm now;
            if (!CExpressionExecuter::ReadyProgramCall(call, now) || std::bit_cast<uintptr_t>(now.number) != form[0] ||
                WordOf(now.plainResults) != form[1])
                return false;
            form += 2;
        }
    }
    Ready(parts);
    return true;
}

void NumberLoop::Direct::Record(const Part* parts, size_t size, bool withCondition, std::vector<uint64_t>& words) {
    words.clear();
    DescribeHeads(parts, size, withCondition, words);
    DescribeValues(parts, size, words);
}

template <typename Words>
void NumberLoop::Direct::DescribeHeads(const Part* parts, size_t size, bool withCondition, Words& words) {
    words.push_back(size << 1 | (withCondition ? 1u : 0u));
    for (size_t i = 0; i < size; ++i) {
        // The rest of a part follows from its statement, fixed with the tree, and from whether
        // the statement has its program. A program is made once with its statement's compiled
        // form and does not change after: its slots, code and constants are its own; its code
        // tells it from one made again.
        const Part& part = parts[i];
        words.push_back(WordOf(part.statement));
        words.push_back(WordOf(part.result));
        words.push_back(WordOf(part.program));
        words.push_back(part.program ? WordOf(part.program->code.data()) : 0u);
    }
}

template <typename Words>
void NumberLoop::Direct::DescribeValues(const Part* parts, size_t size, Words& words) {
    // A value read as a number only: Renew finds whether it still holds one. A value stored
    // into or copied: what the build asks of it too.
    const auto read = [&words](CNValue* const* slot) { words.push_back(WordOf(*slot)); };
    const auto value = [&words](CNValue* const* slot) {
        if (!slot) return;
        words.push_back(WordOf(*slot));
        words.push_back(StateOf(*slot));
    };
    for (size_t i = 0; i < size; ++i) {
        if (!parts[i].program) continue;
        const NumberProgram& p = *parts[i].program;
        value(p.target);
        value(p.source);
        for (CNValue** slot : p.reads) read(slot);
        for (CNValue** slot : p.arrays) read(slot);
        for (const NumberProgram::TextTest& test : p.textTests) read(test.slot);
        DescribeCallForms(p, words);
    }
}

template <typename Words>
void NumberLoop::Direct::DescribeCallForms(const NumberProgram& p, Words& words) {
    if (p.calls.empty()) return;
    // Forms that are not ready now give words of none.
    CExpressionExecuter::ProgramCallForm forms[CExpressionExecuter::kMaxProgramCalls];
    const bool ready = p.calls.size() <= kMaxCalls && CExpressionExecuter::ReadyProgramCalls(p, forms);
    for (size_t c = 0; c < p.calls.size(); ++c) {
        words.push_back(ready ? std::bit_cast<uintptr_t>(forms[c].number) : 0u);
        words.push_back(ready ? WordOf(forms[c].plainResults) : 0u);
    }
}

bool NumberLoop::Direct::Renew(const Part* parts) {
    for (size_t i = 0; i < m_valueCount; ++i) {
        if (!detail::SingleNumberOf(*m_values[i].value, m_numbers[i])) return false;
    }
    Ready(parts);
    return true;
}

void NumberLoop::Direct::Ready(const Part* parts) {
    SetCallActs(true);
    TakeHomes();
    TakeShapes();
    ResetShown();
    // Only rounds with jumps mark the pieces that ran, and only they meet labels.
    if (!m_jumps) return;
    for (size_t i = 0; i < m_size; ++i) {
        Piece& piece = m_pieces[i];
        piece.done = false;
        if (piece.labels) piece.labels = &parts[i];
    }
}

bool NumberLoop::Direct::SelectsText(const Part* parts, size_t size, size_t select) {
    for (size_t i = select + 1; i < size; ++i) {
        if (parts[i].kind == Kind::Label && parts[i].at == select) return parts[i].text != nullptr;
    }
    return false;
}

double* NumberLoop::Direct::NumberOf(CNValue* value, bool written) {
    if (!value) return nullptr;
    for (size_t i = 0; i < m_valueCount; ++i) {
        if (m_values[i].value == value) {
            m_values[i].written = m_values[i].written || written;
            return &m_numbers[i];
        }
    }
    double number = 0.0;
    if (m_valueCount == kMaxValues || !detail::SingleNumberOf(*value, number)) return nullptr;
    m_values[m_valueCount] = Kept{value, written};
    m_numbers[m_valueCount] = number;
    return &m_numbers[m_valueCount++];
}

bool NumberLoop::Direct::AddArray(const CNValue* array) {
    if (!array || m_arrayCount == kMaxArrays) return false;
    m_arrays[m_arrayCount++] = array;
    return true;
}

const NumberLoop::Direct::Shape* NumberLoop::Direct::ShapeOf(const CNValue* array) {
    if (!array) return nullptr;
    for (size_t i = 0; i < m_shapeCount; ++i) {
        if (m_shapes[i].array == array) return &m_shapes[i];
    }
    if (m_shapeCount == kMaxArrays) return nullptr;
    m_shapes[m_shapeCount] = Shape{array, nullptr, 0, 0, false, true};
    return &m_shapes[m_shapeCount++];
}

void NumberLoop::Direct::TakeShapes() {
    for (size_t i = 0; i < m_shapeCount; ++i) {
        Shape& shape = m_shapes[i];
        shape.two = shape.fixed && shape.array->GetDimensionCount() == 2;
        if (!shape.two) continue;
        shape.rows = shape.array->GetDimensionSize(0);
        shape.columns = shape.array->GetDimensionSize(1);
        // Every place below the sizes is an element: none is asked of the count.
        const uint32_t count = shape.array->GetElementCount();
        shape.two = uint64_t{shape.rows} * shape.columns == count;
        shape.elements = count > 0 ? shape.array->GetElement(0) : nullptr;
    }
}

[[gnu::always_inline]] inline bool NumberLoop::Direct::ElementAt(const Shape& shape, double at, double next,
                                                                 double& out) {
    if (!shape.two) return detail::ElementNumber(*shape.array, at, next, out);
    uint32_t flat = 0;
    if (!FlatOf(shape, at, next, flat)) return false;
    const CNValue::ELEMENT& element = shape.elements[flat];
    if (element.GetKind() != CNValue::Kind::Number) return false;
    out = element.ToNumber();
    return true;
}

[[gnu::always_inline]] inline bool NumberLoop::Direct::FlatOf(const Shape& shape, double at, double next,
                                                              uint32_t& flat) {
    // Each position truncated (0 below 0, past 2^32 - 1 or NaN) and below its size, the first
    // dimension first.
    const uint32_t row = detail::PositionOf(at);
    const uint32_t column = detail::PositionOf(next);
    if (row >= shape.rows || column >= shape.columns) return false;
    flat = row * shape.columns + column;
    return true;
}

bool NumberLoop::Direct::AddValueAsIs(const CNValue* value, AsIs use) {
    if (!value || m_asIsCount == kMaxArrays) return false;
    m_asIsUses[m_asIsCount] = use;
    m_asIs[m_asIsCount++] = value;
    return true;
}

bool NumberLoop::Direct::Build(const Part* parts, size_t size, bool withCondition) {
    if (size > kMaxPieces) return false;
    // The rounds are kept and built again into the same place.
    m_planned = false;
    m_operationCount = m_registerCount = m_valueCount = m_arrayCount = m_asIsCount = m_callCount = m_pairCount = 0;
    m_meetCount = m_shapeCount = m_homeCount = 0;
    m_size = 0;
    m_jumps = false;
    m_head = false;
    // Each chain's first test makes it the current statement; its later tests, met only where
    // the one before did not hold, find it so, and make it so again without asking.
    CSCStatement* chains[kMaxBlocks] = {};
    for (size_t i = 0; i < size; ++i) {
        const Part& part = parts[i];
        Piece& piece = m_pieces[i];
        if (part.kind == Kind::Label) {
            // The labels from here to the jump where none is met, met in one piece: the first
            // equal to the selected number takes its case.
            piece = Piece{};
            piece.act = part.text ? Act::TextCases : Act::Cases;
            piece.value = m_pieces[part.at].value;
            if (part.text) piece.array = m_pieces[part.at].array;
            piece.labels = &part;
            size_t end = i;
            while (end < size && parts[end].kind == Kind::Label) ++end;
            if (end == size) return false;
            piece.labelCount = static_cast<uint16_t>(end - i);
            piece.none = parts[end].jump;
            piece.jumps = true;
            m_jumps = true;
            continue;
        }
        if (part.kind == Kind::Select && SelectsText(parts, size, i)) {
            // The name's value copied into the selector's result every round, as the switch's
            // run copies it: the labels meet its text there, and nothing is left to write back.
            const NumberProgram& p = *part.program;
            CNValue* from = p.store == Store::Copy && p.source ? *p.source : nullptr;
            if (!from || !part.result || from == part.result || !AddValueAsIs(from, AsIs::Select) ||
                !AddValueAsIs(part.result, AsIs::Other))
                return false;
            piece = Piece{};
            piece.act = Act::SelectText;
            piece.array = from;
            piece.targetValue = part.result;
            continue;
        }
        if (!part.program) {
            piece = Piece{};
            piece.act = part.kind == Kind::Count ? Act::Count : part.kind == Kind::Jump ? Act::Jump : Act::Walk;
            piece.counted = part.statement;
            piece.jump = part.jump;
            piece.jumps = part.kind == Kind::Jump;
            m_jumps = true;
            continue;
        }
        const bool test = part.kind == Kind::Test;
        if (!BuildPiece(*part.program, GivesCondition(part, i, withCondition), piece)) return false;
        Fuse(piece);
        // A verdict of one comparison is decided by the comparison itself.
        if ((test || (withCondition && i == 0)) && piece.act >= Act::Equal && piece.act <= Act::LessEqual)
            piece.act = static_cast<Act>(static_cast<int>(Act::IfEqual) + static_cast<int>(piece.act) -
                                         static_cast<int>(Act::Equal));
        // A test of one text test is decided by the meeting itself, one of text operations whose
        // last gives a truth by their run.
        if (test && piece.act == Act::Texts && piece.finish == Finish::None && piece.end == piece.begin + 1 &&
            piece.one.act == Act::TextTest)
            piece.act = Act::IfText;
        else if (test && piece.act == Act::Texts && piece.finish == Finish::None && piece.end > piece.begin &&
                 m_operations[piece.end - 1].out == piece.value && GivesTruth(m_operations[piece.end - 1].act))
            piece.act = Act::IfTruths;
        // An element copy's result would be a copy of the value it wrote: the walk's.
        if ((piece.finish == Finish::Copy || piece.finish == Finish::CopyElements ||
             piece.finish == Finish::StoreValue || piece.finish == Finish::AssignValue) &&
            part.result)
            return false;
        piece.result = part.result;
        if (test) {
            if (part.block >= kMaxBlocks) return false;
            if (part.enters) chains[part.block] = part.enters;
            piece.counted = chains[part.block];
            piece.jump = part.jump;
            piece.test = true;
            piece.jumps = true;
            m_jumps = true;
        }
    }
    m_size = size;
    m_pieces[size] = Piece{};
    m_pieces[size].act = Act::End;
    // A condition of one comparison begins the plain rounds' one run of pieces.
    m_head = withCondition && !m_jumps && Decides(m_pieces[0].act);
    if (m_head)
        m_pieces[0].act = static_cast<Act>(static_cast<int>(Act::HeadEqual) + static_cast<int>(m_pieces[0].act) -
                                           static_cast<int>(Act::IfEqual));
    PlanResults();
    PlanSelections();
    PlanShown();
    if (m_jumps) PlanSuccessors();
    // A number kept apart from its value would not be what an element read of it sees, nor
    // what a text test or an element copy reads or writes.
    for (size_t i = 0; i < m_valueCount; ++i) {
        for (size_t a = 0; a < m_arrayCount; ++a) {
            if (m_values[i].value == m_arrays[a]) return false;
        }
        for (size_t a = 0; a < m_asIsCount; ++a) {
            if (m_values[i].value == m_asIs[a]) return false;
        }
    }
    // The results are written when the rounds end: no program may read or write one of them.
    for (size_t r = 0; r < size; ++r) {
        const CNValue* result = parts[r].result;
        if (!result) continue;
        for (size_t i = 0; i < size; ++i) {
            if (!parts[i].program) continue;
            const NumberProgram& p = *parts[i].program;
            for (CNValue** slot : p.reads) {
                if (*slot == result) return false;
            }
            for (CNValue** slot : p.arrays) {
                if (*slot == result) return false;
            }
            for (const NumberProgram::TextTest& test : p.textTests) {
                if (*test.slot == result) return false;
            }
            if ((p.target && *p.target == result) || (p.source && *p.source == result)) return false;
        }
    }
    // A piece that writes a whole value as it is may give an array read by two positions another
    // shape: that array's shape is asked at each read.
    for (size_t i = 0; i < size; ++i) {
        const Piece& piece = m_pieces[i];
        if (piece.finish != Finish::Copy && piece.finish != Finish::AssignValue) continue;
        for (size_t k = 0; k < m_shapeCount; ++k) {
            if (m_shapes[k].array == piece.targetValue) m_shapes[k].fixed = false;
        }
    }
    PlaceArguments();
    if (!PlanCallActs()) return false;
    SetCallActs(false);
    TakeHomes();
    TakeShapes();
    ResetShown();
    return true;
}

bool NumberLoop::Direct::WritesAsIs(const Piece& piece, const CNValue* value) {
    if (piece.finish == Finish::Copy || piece.finish == Finish::AssignValue) return piece.targetValue == value;
    if (piece.finish == Finish::Element || piece.finish == Finish::CopyElements || piece.finish == Finish::StoreValue)
        return piece.array == value;
    return false;
}

void NumberLoop::Direct::PlanSelections() {
    m_deferringCount = 0;
    for (size_t s = 0; s < m_size; ++s) {
        Piece& select = m_pieces[s];
        if (select.act != Act::SelectText) continue;
        // A piece that writes the name is followed by the selector, with only counts between,
        // so the name is the same from each run of the selector to the end of the rounds.
        select.defers = true;
        for (size_t w = 0; w < m_size && select.defers; ++w) {
            if (!WritesAsIs(m_pieces[w], select.array)) continue;
            select.defers = w < s;
            for (size_t k = w + 1; k < s && select.defers; ++k) select.defers = m_pieces[k].act == Act::Count;
        }
        if (select.defers) m_deferring[m_deferringCount++] = static_cast<uint16_t>(s);
    }
}

bool NumberLoop::Direct::AnyWritesAsIs(const CNValue* array) const {
    for (size_t i = 0; i < m_size; ++i) {
        if (WritesAsIs(m_pieces[i], array)) return true;
    }
    return false;
}

void NumberLoop::Direct::PlanShown() {
    m_shownCount = 0;
    for (size_t i = 0; i < m_size; ++i) {
        const Piece& copy = m_pieces[i];
        if (copy.finish != Finish::Copy || copy.shown) continue;
        CNValue* const value = copy.targetValue;
        // Every use of the name as it is a test's, a copy's or a switch's that leaves its own copy
        // to the end; none as an array; and no piece writes an array it is copied from.
        bool shows = m_shownCount < kMaxArrays;
        for (size_t a = 0; a < m_asIsCount && shows; ++a) {
            if (m_asIs[a] == value) shows = m_asIsUses[a] != AsIs::Other;
        }
        for (size_t a = 0; a < m_arrayCount && shows; ++a) shows = m_arrays[a] != value;
        for (size_t k = 0; k < m_size && shows; ++k) {
            const Piece& piece = m_pieces[k];
            if (piece.act == Act::SelectText && piece.array == value) shows = piece.defers;
            if (piece.finish == Finish::Copy && piece.targetValue == value) shows = !AnyWritesAsIs(piece.array);
        }
        if (!shows) continue;
        Shown& shown = m_shown[m_shownCount++];
        shown = Shown{value, nullptr, false};
        for (size_t k = 0; k < m_size; ++k) {
            Piece& piece = m_pieces[k];
            if ((piece.finish == Finish::Copy && piece.targetValue == value) ||
                ((piece.act == Act::SelectText || piece.act == Act::TextCases) && piece.array == value))
                piece.shown = &shown;
        }
        for (size_t m = 0; m < m_meetCount; ++m) {
            if (m_meets[m].value == value) m_meets[m].shown = &shown;
        }
    }
}

void NumberLoop::Direct::ShowCopies() {
    for (size_t i = 0; i < m_shownCount; ++i) {
        Shown& shown = m_shown[i];
        if (!shown.copied) continue;
        CopyInto(*shown.value, *shown.element);
        shown.copied = false;
    }
}

size_t NumberLoop::Direct::PastJumps(size_t at) const {
    // Jumps lead forward (a chain's end, a break past its switch); the bound only guards that.
    for (size_t hops = 0; at < m_size && m_pieces[at].act == Act::Jump && hops < m_size; ++hops) at = m_pieces[at].jump;
    return at;
}

void NumberLoop::Direct::PlanSuccessors() {
    // A jump leads past the jumps at its target, and a test that holds makes the count of the
    // branch right after it itself, so a round steps over neither; those pieces stay, for the
    // labels' jumps, the tests' and the walk's places.
    for (size_t i = 0; i < m_size; ++i) {
        Piece& piece = m_pieces[i];
        piece.countHeld = nullptr;
        // A piece right before a jump (a branch's or a case's last) goes on at the jump's target
        // itself, as a piece that jumps.
        const bool runs = !piece.jumps && !Decides(piece.act) && piece.act != Act::Count && piece.act != Act::Walk;
        if (runs && i + 1 < m_size && m_pieces[i + 1].act == Act::Jump) {
            piece.jumps = true;
            piece.jump = static_cast<uint16_t>(PastJumps(i + 1));
            continue;
        }
        if (!piece.test && piece.act != Act::Jump) continue;
        piece.jump = static_cast<uint16_t>(PastJumps(piece.jump));
        if (piece.test && i + 1 < m_size && m_pieces[i + 1].act == Act::Count)
            piece.countHeld = m_pieces[i + 1].counted;
    }
}

void NumberLoop::Direct::WriteBack(size_t end, bool jumps) {
    LeaveHomes();
    // First the shown names, which the selectors' copies below read.
    ShowCopies();
    // The element setter keeps quality, time and flags, as the stores of numbers do.
    for (size_t i = 0; i < m_valueCount; ++i) {
        if (m_values[i].written) m_values[i].value->SetNumberAt(m_numbers[i], 0);
    }
    for (size_t s = 0; s < m_deferringCount; ++s) {
        Piece& piece = m_pieces[m_deferring[s]];
        if (!piece.pending) continue;
        *piece.targetValue = *piece.array;
        piece.pending = false;
    }
    for (size_t r = 0; r < m_resultCount && m_results[r] < end; ++r) {
        const Piece& piece = m_pieces[m_results[r]];
        if (jumps && !piece.done) continue;
        const double kept = Decides(piece.act) ? (piece.holds ? 1 : 0) : piece.snapshot ? piece.kept : *piece.keep;
        if (piece.targetValue) {
            *piece.result = *piece.targetValue;
            piece.result->SetNumberAt(kept, 0);
        } else {
            detail::StoreScalar(*piece.result, piece.kind, kept);
        }
    }
}

bool NumberLoop::Direct::BuildPiece(const NumberProgram& p, bool condition, Piece& piece) {
    // Where each register of the program is read from.
    const double* where[NumberProgram::kMaxRegisters];
    size_t index = 0;
    for (CNValue** slot : p.reads) {
        const double* number = NumberOf(*slot, false);
        if (!number) return false;
        where[index++] = number;
    }
    // Zero, then what is not: the pieces are made afresh at every build.
    piece = Piece{};
    piece.act = Act::Operations;
    piece.begin = static_cast<uint32_t>(m_operationCount);
    piece.kind = CNValue::Kind::Number;
    piece.op = CNValue::Operator::Add;
    // The text tests' truths, each worked out from its name's value as it is every round.
    for (const NumberProgram::TextTest& test : p.textTests) {
        if (m_operationCount == kMaxOperations || m_registerCount == kMaxRegisters || m_meetCount == kMaxArrays ||
            !AddValueAsIs(*test.slot, AsIs::Met))
            return false;
        // The constant is a text and the comparison the same every round: only the name's
        // element is looked at then.
        TextMeet& meet = m_meets[m_meetCount++];
        meet = TextMeet{*test.slot, test.text, test.op, false, test.op == CNValue::Operator::Equal, nullptr};
        meet.same = (test.op == CNValue::Operator::Equal || test.op == CNValue::Operator::NotEqual) &&
                    test.text->GetKind() == CNValue::Kind::String;
        Operation& op = m_operations[m_operationCount++];
        op = Operation{Act::TextTest, nullptr, nullptr, {nullptr}, &m_registers[m_registerCount++], {}};
        op.meet = &meet;
        where[index++] = op.out;
    }
    // The calls as their checks find them now, which the rounds cannot change.
    CExpressionExecuter::ProgramCallForm forms[CExpressionExecuter::kMaxProgramCalls];
    if (!p.calls.empty() &&
        (m_callCount + p.calls.size() > kMaxCalls || !CExpressionExecuter::ReadyProgramCalls(p, forms)))
        return false;
    for (const NumberProgram::Instruction& in : p.code) {
        if (in.code == Code::Constant) {
            where[index++] = &in.constant;
            continue;
        }
        if (m_operationCount == kMaxOperations || m_registerCount == kMaxRegisters) return false;
        Operation& op = m_operations[m_operationCount++];
        if (in.code == Code::Call) {
            const CExpressionExecuter::ProgramCall& call = p.calls[in.a];
            Call& made = m_calls[m_callCount++];
            made.number = forms[in.a].number;
            made.plainResults = forms[in.a].plainResults;
            const double* sources[Call::kMaxArguments];
            for (uint8_t k = 0; k < call.count; ++k) sources[k] = where[call.arguments[k]];
            const Act act = PlanArguments(made, sources, call.count, piece.begin);
            op = Operation{act, nullptr, nullptr, {nullptr}, &m_registers[m_registerCount++], {}};
            op.call = &made;
            where[index++] = op.out;
            continue;
        }
        op = Operation{static_cast<Act>(in.code), where[in.a], nullptr, {nullptr}, nullptr, {}};
        if (in.code == Code::Element) {
            op.act = Act::Element;
            op.array = *p.arrays[in.b];
            if (!AddArray(op.array)) return false;
        } else if (in.code == Code::Element2) {
            op.act = Act::Element2;
            op.b = where[in.b];
            op.array = *p.arrays[in.array];
            op.shape = ShapeOf(op.array);
            if (!AddArray(op.array) || !op.shape) return false;
        } else if (in.code == Code::Elements) {
            if (m_pairCount == kMaxArrays) return false;
            Pair& pair = m_pairs[m_pairCount++];
            pair = Pair{*p.arrays[in.array], *p.arrays[in.array2], in.op};
            if (!AddArray(pair.left) || !AddArray(pair.right)) return false;
            op.act = Act::Elements;
            op.b = where[in.b];
            op.pair = &pair;
        } else if (in.code == Code::And || in.code == Code::Or) {
            op.act = in.code == Code::And ? Act::And : Act::Or;
            op.b = where[in.b];
        } else if (in.code != Code::Negate && static_cast<uint8_t>(in.code) >= NumberProgram::kConstantOperators) {
            op.act = static_cast<Act>(static_cast<uint8_t>(in.code) - NumberProgram::kConstantOperators);
            op.b = &in.constant;
        } else if (in.code != Code::Negate) {
            op.b = where[in.b];
        } else {
            op.act = Act::Negate;
        }
        op.out = &m_registers[m_registerCount++];
        where[index++] = op.out;
    }
    piece.end = static_cast<uint32_t>(m_operationCount);
    const auto target = [&p]() -> CNValue* { return *p.target; };
    switch (p.store) {
        case Store::Result:
            piece.value = where[p.value];
            piece.keep = piece.value;
            piece.kind = p.kind;
            piece.finish = Finish::None;
            return true;
        case Store::Copy: {
            // A plain number's value as it is: its number, the result a copy of it.
            CNValue* from = *p.source;
            if (!from || !IsPlainNumberSlot(*from)) return false;
            piece.value = NumberOf(from, false);
            piece.keep = piece.value;
            piece.targetValue = from;
            piece.finish = Finish::None;
            return piece.value != nullptr;
        }
        case Store::Assign: {
            CNValue* to = target();
            if (p.kind != CNValue::Kind::Number || !to || !IsPlainNumberSlot(*to)) return false;
            piece.value = where[p.value];
            piece.target = NumberOf(to, true);
            if (!piece.target) return false;
            piece.targetValue = to;
            piece.keep = piece.target;
            // The last operation gives the value: it writes the target itself, after its checks.
            if (piece.end > piece.begin && m_operations[piece.end - 1].out == piece.value) {
                m_operations[piece.end - 1].out = piece.target;
                piece.finish = Finish::None;
            } else {
                piece.finish = Finish::Move;
            }
            return !condition;
        }
        case Store::AssignValue: {
            // A plain number copied as it is onto a plain number leaves the number.
            CNValue* to = target();
            CNValue* from = p.source ? *p.source : nullptr;
            if (!from || !to || !IsPlainNumberSlot(*from) || !IsPlainNumberSlot(*to))
                return BuildAssignAsIs(p, condition, piece);
            piece.finish = Finish::Move;
            piece.value = NumberOf(from, false);
            piece.target = NumberOf(to, true);
            piece.targetValue = to;
            piece.keep = piece.target;
            return piece.value && piece.target && !condition;
        }
        case Store::Compound: {
            CNValue* to = target();
            const bool arithmetic = p.op == CNValue::Operator::Add || p.op == CNValue::Operator::Subtract ||
                                    p.op == CNValue::Operator::Multiply || p.op == CNValue::Operator::Divide;
            if (!arithmetic || !to || !IsPlainNumberSlot(*to)) return false;
            piece.finish = Finish::Compound;
            piece.op = p.op;
            piece.value = where[p.value];
            piece.target = NumberOf(to, true);
            piece.targetValue = to;
            piece.keep = piece.target;
            return piece.target && !condition;
        }
        case Store::Step: {
            // A step keeps quality and time: a number is all it needs.
            CNValue* to = target();
            if (!to || typeid(*to) != typeid(CNValue)) return false;
            piece.finish = Finish::Step;
            piece.step = p.op == CNValue::Operator::Increment ? 1.0 : -1.0;
            piece.target = NumberOf(to, true);
            piece.targetValue = to;
            piece.keep = piece.target;
            return piece.target && !condition;
        }
        case Store::AssignElement: {
            // A number element read into a plain number: the element read writes the target,
            // after its checks (an element of another kind hands the statement back).
            CNValue* to = target();
            CNValue* array = *p.source;
            if (to && !IsPlainNumberSlot(*to) && typeid(*to) == typeid(CNValue) && to != array && AddArray(array) &&
                AddValueAsIs(to, AsIs::Copied)) {
                // Into a value that holds something else (a text), whose write-back does nothing:
                // the element as it is, after the positions' operations.
                piece.finish = Finish::Copy;
                piece.array = array;
                piece.targetValue = to;
                piece.position = where[p.position];
                piece.position2 = p.twoPositions ? where[p.position2] : nullptr;
                piece.shape = p.twoPositions ? ShapeOf(array) : nullptr;
                return !condition && (!p.twoPositions || piece.shape);
            }
            if (!to || !IsPlainNumberSlot(*to) || to == array || !AddArray(array) || m_operationCount == kMaxOperations)
                return false;
            piece.target = NumberOf(to, true);
            if (!piece.target) return false;
            Operation& op = m_operations[m_operationCount++];
            op = Operation{Act::Element, where[p.position], nullptr, {nullptr}, piece.target, {}};
            op.array = array;
            if (p.twoPositions) {
                op.act = Act::Element2;
                op.b = where[p.position2];
                op.shape = ShapeOf(array);
                if (!op.shape) return false;
            }
            piece.end = static_cast<uint32_t>(m_operationCount);
            piece.targetValue = to;
            piece.keep = piece.target;
            piece.finish = Finish::None;
            return !condition;
        }
        case Store::Element: {
            piece.array = target();
            if (!AddArray(piece.array)) return false;
            piece.finish = Finish::Element;
            piece.position = where[p.position];
            piece.position2 = p.twoPositions ? where[p.position2] : nullptr;
            piece.shape = p.twoPositions ? ShapeOf(piece.array) : nullptr;
            if (p.twoPositions && !piece.shape) return false;
            if (p.source) {
                // The source's number as it is, which a plain number gives.
                CNValue* from = *p.source;
                if (!from) return false;
                if (!IsPlainNumberSlot(*from)) {
                    // Any other value (a text, a bool) as the store writes it, looked at every
                    // round: such a value is never one whose number is kept apart.
                    if (from == piece.array || !AddValueAsIs(from, AsIs::Other)) return false;
                    piece.finish = Finish::StoreValue;
                    piece.two.array = from;
                    return !condition;
                }
                piece.value = NumberOf(from, false);
            } else if (p.elementValue) {
                // "a[i] = b[j]": the element the last operation reads, copied as it is, so that
                // read is left out.
                if (piece.end == piece.begin) return false;
                const Operation& read = m_operations[piece.end - 1];
                if (read.act != Act::Element && read.act != Act::Element2) return false;
                piece.end = static_cast<uint32_t>(--m_operationCount);
                piece.finish = Finish::CopyElements;
                piece.two = read;
                return !condition;
            } else {
                if (p.kind != CNValue::Kind::Number) return false;
                piece.value = where[p.value];
            }
            piece.keep = piece.value;
            return !condition;
        }
        default:
            return false;
    }
}

bool NumberLoop::Direct::BuildAssignAsIs(const NumberProgram& p, bool condition, Piece& piece) {
    // Any other value (a text, a text constant) copied as the assignment copies it, every round,
    // into a value whose write-back does nothing: neither is one whose number is kept apart.
    CNValue* to = *p.target;
    const CNValue* from = p.source ? *p.source : p.constant;
    if (condition || !to || !from || typeid(*to) != typeid(CNValue) || !AddValueAsIs(to, AsIs::Other) ||
        (p.source && !AddValueAsIs(from, AsIs::Other)))
        return false;
    piece.finish = Finish::AssignValue;
    piece.targetValue = to;
    piece.two.array = from;
    return true;
}

NumberLoop::Direct::Act NumberLoop::Direct::PlanArguments(Call& call, const double* const* sources, uint8_t count,
                                                          uint32_t first) {
    Call::Copy* copy = call.copies;
    for (uint8_t k = 0; k < count; ++k) {
        const double* from = sources[k];
        if (from >= m_registers && from < m_registers + kMaxRegisters) {
            // A register feeds only the call (the program is a tree): its operation writes the
            // block instead. The call's own operation, the last, is not made yet: what it holds
            // is an earlier build's.
            Operation* writer = nullptr;
            for (uint32_t o = first; o + 1 < m_operationCount; ++o) {
                if (m_operations[o].out == from) writer = &m_operations[o];
            }
            if (writer) {
                writer->out = &call.arguments[k];
                continue;
            }
        } else if (from < m_numbers || from >= m_numbers + kMaxValues) {
            // A constant of the program, the same every round.
            call.arguments[k] = *from;
            continue;
        }
        *copy++ = Call::Copy{from, &call.arguments[k]};
    }
    copy->from = nullptr;
    const size_t copies = static_cast<size_t>(copy - call.copies);
    return copies == 0 ? Act::CallInPlace : copies == 1 ? Act::CallOneCopy : Act::Call;
}

void NumberLoop::Direct::PlaceArguments() {
    const auto kept = [this](const double* from) { return from >= m_numbers && from < m_numbers + kMaxValues; };
    for (size_t c = 0; c < m_callCount; ++c) {
        Call& call = m_calls[c];
        Call::Copy* left = call.copies;
        for (const Call::Copy* copy = call.copies; copy->from; ++copy) {
            // The first argument that copies a kept number becomes its place; any later one
            // (f(t, t), f(t) + g(t)) copies it from there.
            if (kept(copy->from)) {
                m_homes[m_homeCount++] = Home{copy->to, static_cast<uint32_t>(copy->from - m_numbers)};
                Relocate(copy->from, copy->to);
                continue;
            }
            *left++ = *copy;
        }
        left->from = nullptr;
    }
}

bool NumberLoop::Direct::PlanCallActs() {
    for (size_t c = 0; c < m_callCount; ++c) m_calls[c].actCount = 0;
    bool fits = true;
    const auto note = [&fits](Act& act, const Operation& op) {
        if (act != Act::Call && act != Act::CallOneCopy && act != Act::CallInPlace) return;
        Call& call = *op.call;
        if (call.actCount == Call::kMaxActs) {
            fits = false;
            return;
        }
        call.acts[call.actCount++] = &act;
    };
    for (size_t o = 0; o < m_operationCount; ++o) note(m_operations[o].act, m_operations[o]);
    for (size_t i = 0; i < m_size; ++i) {
        // A piece of one operation is that operation's act (an Aside's inner one).
        Piece& piece = m_pieces[i];
        note(piece.one.act, piece.one);
        note(piece.two.act, piece.two);
        note(piece.act == Act::Aside ? piece.inner : piece.act, piece.one);
    }
    return fits;
}

void NumberLoop::Direct::SetCallActs(bool again) {
    for (size_t c = 0; c < m_callCount; ++c) {
        const Call& call = m_calls[c];
        const Call::Copy* copies = call.copies;
        Act act = !copies[0].from ? Act::CallInPlace : !copies[1].from ? Act::CallOneCopy : Act::Call;
        if (*call.plainResults) {
            act = act == Act::CallInPlace   ? Act::CallInPlaceMarked
                  : act == Act::CallOneCopy ? Act::CallOneCopyMarked
                                            : Act::CallMarked;
        }
        if (again && call.actCount > 0 && *call.acts[0] == act) continue;
        for (uint8_t k = 0; k < call.actCount; ++k) *call.acts[k] = act;
    }
}

void NumberLoop::Direct::Relocate(const double* from, double* to) {
    // Each place that may hold the address, met by its bytes: some share theirs with pointers of
    // another kind, which never point into the kept numbers.
    const auto move = [from, to](void* field) {
        const double* address = nullptr;
        std::memcpy(&address, field, sizeof address);
        if (address == from) std::memcpy(field, &to, sizeof to);
    };
    const auto operation = [&move](Operation& op) {
        move(&op.a);
        move(&op.b);
        move(&op.c);
        move(&op.out);
    };
    for (size_t o = 0; o < m_operationCount; ++o) operation(m_operations[o]);
    for (size_t i = 0; i < m_size; ++i) {
        Piece& piece = m_pieces[i];
        operation(piece.one);
        operation(piece.two);
        move(&piece.value);
        move(&piece.target);
        move(&piece.position);
        move(&piece.position2);
        move(&piece.keep);
    }
    for (size_t c = 0; c < m_callCount; ++c) {
        for (Call::Copy* copy = m_calls[c].copies; copy->from; ++copy) move(&copy->from);
    }
}

bool NumberLoop::Direct::Writes(const Piece& piece, const double* number) const {
    const bool finishWrites =
        piece.finish == Finish::Move || piece.finish == Finish::Compound || piece.finish == Finish::Step;
    if (finishWrites && piece.target == number) return true;
    for (uint32_t k = piece.begin; k < piece.end; ++k) {
        if (m_operations[k].out == number) return true;
    }
    return false;
}

void NumberLoop::Direct::PlanResults() {
    m_resultCount = 0;
    for (size_t i = 0; i < m_size; ++i) {
        Piece& piece = m_pieces[i];
        if (piece.result) m_results[m_resultCount++] = static_cast<uint16_t>(i);
        piece.snapshot = false;
        if (piece.result && piece.keep >= m_numbers && piece.keep < m_numbers + kMaxValues) {
            for (size_t j = 0; j < m_size && !piece.snapshot; ++j) {
                piece.snapshot = j != i && Writes(m_pieces[j], piece.keep);
            }
        }
        // In the plain rounds the copy is made by an act of its own, which the pieces that keep
        // none never ask about. With jumps (a state kept in a name, which a switch selects and
        // its cases write, copies aside often) each piece asks; a test of one comparison keeps
        // its verdict instead.
        if (piece.snapshot && !m_jumps && !Decides(piece.act)) {
            piece.inner = piece.act;
            piece.act = Act::Aside;
        }
        // Registers are written only by their own operation: the last one of the piece that
        // writes the value says what it can hold.
        piece.truncates = piece.kind == CNValue::Kind::Bool;
        for (uint32_t k = piece.begin; k < piece.end && piece.value; ++k) {
            if (m_operations[k].out == piece.value)
                piece.truncates = piece.truncates && !GivesTruth(m_operations[k].act);
        }
    }
}

void NumberLoop::Direct::Fuse(Piece& piece) {
    const auto chainable = [](Act act) { return act == Act::Add || act == Act::Subtract || act == Act::Multiply; };
    uint32_t kept = piece.begin;
    for (uint32_t k = piece.begin; k < piece.end; ++k) {
        Operation op = m_operations[k];
        // Each operation's result feeds exactly one other (the program is a tree): the next one,
        // when that reads it, takes this one in.
        if (k + 1 < piece.end) {
            const Operation& next = m_operations[k + 1];
            if (chainable(op.act) && chainable(next.act) && next.a == op.out) {
                op.act = static_cast<Act>(static_cast<int>(Act::AddAdd) + 3 * static_cast<int>(op.act) +
                                          static_cast<int>(next.act));
                op.c = next.b;
                op.out = next.out;
                ++k;
            } else if (op.act == Act::Element && next.act == Act::Add && next.b == op.out) {
                op = Operation{Act::AddElement, next.a, op.a, {nullptr}, next.out, {op.array}};
                ++k;
            }
        }
        m_operations[kept++] = op;
    }
    piece.end = kept;
    m_operationCount = kept;
    const uint32_t count = piece.end - piece.begin;
    if (count == 1 && piece.finish == Finish::None) {
        piece.one = m_operations[piece.begin];
        piece.act = piece.one.act;
    } else if (count == 2 && piece.finish == Finish::None) {
        piece.one = m_operations[piece.begin];
        piece.two = m_operations[piece.begin + 1];
        piece.act = Act::Two;
    } else if (count == 0 && piece.finish == Finish::Step) {
        piece.act = Act::Step;
    } else if (count == 0 && piece.finish == Finish::Move) {
        piece.act = Act::Move;
    } else if (count == 0 && piece.finish == Finish::Element) {
        piece.act = Act::StoreElement;
    } else if (count <= 1) {
        if (count == 1) piece.one = m_operations[piece.begin];
        piece.act = Act::OneAndFinish;
    }
    for (uint32_t k = piece.begin; k < piece.end; ++k) {
        const Act act = m_operations[k].act;
        if (act == Act::TextTest || act == Act::And || act == Act::Or || act == Act::Elements) piece.act = Act::Texts;
    }
    // An element copied as it is (a text) is finished out of line too.
    if (piece.finish == Finish::CopyElements || piece.finish == Finish::StoreValue ||
        piece.finish == Finish::AssignValue)
        piece.act = Act::Texts;
}

template <int kCopies, bool kMark>
[[gnu::always_inline]] inline bool NumberLoop::Direct::CallNumber(const Operation& op) {
    Call& call = *op.call;
    if constexpr (kCopies == 1) {
        *call.copies[0].to = *call.copies[0].from;
    } else if constexpr (kCopies < 0) {
        for (const Call::Copy* copy = call.copies; copy->from; ++copy) *copy->to = *copy->from;
    }
    // Into a number of its own first: the register may be the target a store keeps.
    double result;
    if (!call.number(call.arguments, result)) return false;
    if constexpr (kMark) *call.plainResults = true;
    *op.out = result;
    return true;
}

template <bool kPiece>
[[gnu::always_inline]] inline bool NumberLoop::Direct::Apply(Act act, const Operation& op, Piece& piece,
                                                             [[maybe_unused]] Counts* counts) {
    switch (act) {
        case Act::Add:
            *op.out = *op.a + *op.b;
            return true;
        case Act::Subtract:
            *op.out = *op.a - *op.b;
            return true;
        case Act::Multiply:
            *op.out = *op.a * *op.b;
            return true;
        case Act::Divide:
            // A division by zero gives no plain number.
            if (*op.b == 0.0) return false;
            *op.out = *op.a / *op.b;
            return true;
        case Act::Equal:
            *op.out = *op.a == *op.b ? 1 : 0;
            return true;
        case Act::NotEqual:
            *op.out = *op.a == *op.b ? 0 : 1;
            return true;
        case Act::Greater:
            *op.out = *op.a > *op.b ? 1 : 0;
            return true;
        case Act::GreaterEqual:
            *op.out = *op.a >= *op.b ? 1 : 0;
            return true;
        case Act::Less:
            *op.out = *op.a < *op.b ? 1 : 0;
            return true;
        case Act::LessEqual:
            *op.out = *op.a <= *op.b ? 1 : 0;
            return true;
        case Act::Negate:
            *op.out = *op.a * -1.0;
            return true;
        case Act::Element:
            return detail::ElementNumber(*op.array, *op.a, *op.out);
        case Act::Element2:
            return ElementAt(*op.shape, *op.a, *op.b, *op.out);
        case Act::AddAdd:
            return Chain<Act::Add, Act::Add>(op);
        case Act::AddSubtract:
            return Chain<Act::Add, Act::Subtract>(op);
        case Act::AddMultiply:
            return Chain<Act::Add, Act::Multiply>(op);
        case Act::SubtractAdd:
            return Chain<Act::Subtract, Act::Add>(op);
        case Act::SubtractSubtract:
            return Chain<Act::Subtract, Act::Subtract>(op);
        case Act::SubtractMultiply:
            return Chain<Act::Subtract, Act::Multiply>(op);
        case Act::MultiplyAdd:
            return Chain<Act::Multiply, Act::Add>(op);
        case Act::MultiplySubtract:
            return Chain<Act::Multiply, Act::Subtract>(op);
        case Act::MultiplyMultiply:
            return Chain<Act::Multiply, Act::Multiply>(op);
        case Act::Call:
            return CallNumber<-1, true>(op);
        case Act::CallInPlace:
            return CallNumber<0, true>(op);
        case Act::CallOneCopy:
            return CallNumber<1, true>(op);
        case Act::CallMarked:
            return CallNumber<-1, false>(op);
        case Act::CallInPlaceMarked:
            return CallNumber<0, false>(op);
        case Act::CallOneCopyMarked:
            return CallNumber<1, false>(op);
        case Act::AddElement: {
            double element = 0.0;
            if (!detail::ElementNumber(*op.array, *op.b, element)) return false;
            *op.out = *op.a + element;
            return true;
        }
        case Act::Two:
            if constexpr (kPiece) {
                return Apply<false>(piece.one.act, piece.one, piece) && Apply<false>(piece.two.act, piece.two, piece);
            }
            break;
        case Act::Step:
            if constexpr (kPiece) {
                *piece.target += piece.step;
                return true;
            }
            break;
        case Act::Move:
            if constexpr (kPiece) {
                *piece.target = *piece.value;
                return true;
            }
            break;
        case Act::StoreElement:
            if constexpr (kPiece) return StoreElement(piece);
            break;
        case Act::OneAndFinish:
            if constexpr (kPiece) return RunOneAndFinish(piece);
            break;
        case Act::Operations:
            if constexpr (kPiece) return RunOperations(piece);
            break;
        case Act::Texts:
            if constexpr (kPiece) return RunTextOperations(piece);
            break;
        case Act::TextTest:
        case Act::And:
        case Act::Or:
        case Act::Elements:
            // Only RunTextOperations runs these.
            break;
        case Act::IfEqual:
        case Act::IfNotEqual:
        case Act::IfGreater:
        case Act::IfGreaterEqual:
        case Act::IfLess:
        case Act::IfLessEqual:
        case Act::HeadEqual:
        case Act::HeadNotEqual:
        case Act::HeadGreater:
        case Act::HeadGreaterEqual:
        case Act::HeadLess:
        case Act::HeadLessEqual:
        case Act::IfText:
        case Act::IfTruths:
            // Only Step, Verdict and Turn run these.
            break;
        case Act::Count:
            if constexpr (kPiece) {
                counts->Count(*piece.counted);
                return true;
            }
            break;
        case Act::Cases:
            if constexpr (kPiece) {
                const double selected = *piece.value;
                piece.jump = piece.none;
                for (const Part *label = piece.labels, *end = label + piece.labelCount; label != end; ++label) {
                    if (label->label == selected) {
                        piece.jump = label->jump;
                        break;
                    }
                }
                return true;
            }
            break;
        case Act::SelectText:
            if constexpr (kPiece) return SelectText(piece);
            break;
        case Act::TextCases:
            if constexpr (kPiece) {
                MeetTextLabels(piece);
                return true;
            }
            break;
        case Act::Jump:
            if constexpr (kPiece) return true;
            break;
        case Act::Walk:
        case Act::End:
            if constexpr (kPiece) return false;
            break;
        case Act::Aside:
            if constexpr (kPiece) return RunAside(piece);
            break;
    }
    // The operations of a program are none of the piece's acts.
    __builtin_unreachable();
}

[[gnu::always_inline]] inline bool NumberLoop::Direct::StoreElement(const Piece& piece) {
    CNValue& array = *piece.array;
    uint32_t at = 0;
    if (!PlaceOf(array, piece.position, piece.position2, piece.shape, at)) return false;
    array.SetNumberAt(*piece.value, at);
    return true;
}

bool NumberLoop::Direct::RunOperations(Piece& piece) {
    const Operation* const end = m_operations + piece.end;
    for (const Operation* op = m_operations + piece.begin; op != end; ++op) {
        if (!Apply<false>(op->act, *op, piece)) return false;
    }
    return RunFinish(piece);
}

bool NumberLoop::Direct::RunOneAndFinish(Piece& piece) {
    if (piece.end != piece.begin && !Apply<false>(piece.one.act, piece.one, piece)) return false;
    return RunFinish(piece);
}

// Out of line: the rounds of numbers keep their own shape.
[[gnu::noinline]] bool NumberLoop::Direct::RunTextOperations(Piece& piece) {
    if (!RunTextSteps(piece, piece.end)) return false;
    if (piece.finish == Finish::CopyElements) return CopyElements(piece);
    if (piece.finish == Finish::StoreValue) return StoreValue(piece);
    if (piece.finish == Finish::AssignValue) {
        // As the assignment copies a value (a text shared); the write-back does nothing.
        *piece.targetValue = *piece.two.array;
        return true;
    }
    return RunFinish(piece);
}

[[gnu::noinline]] int NumberLoop::Direct::TestTruths(Piece& piece) {
    // The last operation's truth is the verdict itself: nothing else reads its register (the
    // test's result is its verdict), so it is not written and read back.
    if (!RunTextSteps(piece, piece.end - 1)) return -1;
    const Operation& op = m_operations[piece.end - 1];
    switch (op.act) {
        case Act::TextTest:
            return MeetText(*op.meet);
        case Act::And:
            return *op.a != 0.0 && *op.b != 0.0 ? 1 : 0;
        case Act::Or:
            return *op.a != 0.0 || *op.b != 0.0 ? 1 : 0;
        case Act::Elements:
            return MeetElements(op);
        // A comparison, as the operations give it (the programs compare only numbers, so none is
        // the last of text operations now).
        case Act::Equal:
            return *op.a == *op.b ? 1 : 0;
        case Act::NotEqual:
            return *op.a == *op.b ? 0 : 1;
        case Act::Greater:
            return *op.a > *op.b ? 1 : 0;
        case Act::GreaterEqual:
            return *op.a >= *op.b ? 1 : 0;
        case Act::Less:
            return *op.a < *op.b ? 1 : 0;
        case Act::LessEqual:
            return *op.a <= *op.b ? 1 : 0;
        default:
            // The build makes such a test only of an operation that gives a truth.
            __builtin_unreachable();
    }
}

[[gnu::always_inline]] inline bool NumberLoop::Direct::RunTextSteps(Piece& piece, uint32_t upTo) {
    const Operation* const end = m_operations + upTo;
    for (const Operation* op = m_operations + piece.begin; op != end; ++op) {
        switch (op->act) {
            case Act::TextTest: {
                const int truth = MeetText(*op->meet);
                if (truth < 0) return false;
                *op->out = truth;
                break;
            }
            case Act::And:
                *op->out = *op->a != 0.0 && *op->b != 0.0 ? 1 : 0;
                break;
            case Act::Or:
                *op->out = *op->a != 0.0 || *op->b != 0.0 ? 1 : 0;
                break;
            case Act::Elements: {
                const int truth = MeetElements(*op);
                if (truth < 0) return false;
                *op->out = truth;
                break;
            }
            default:
                if (!Apply<false>(op->act, *op, piece)) return false;
        }
    }
    return true;
}

[[gnu::always_inline]] inline int NumberLoop::Direct::MeetText(const TextMeet& meet) {
    // As the program's text truths: one element of one dimension, compared straight; == and !=
    // of two texts, the usual test, by their units inline. An element of another kind meets no
    // text so: the tree compares it.
    const CNValue::ELEMENT* met = nullptr;
    if (meet.shown && meet.shown->copied) {
        // What the name would hold: the one element its copy read.
        met = meet.shown->element;
    } else {
        const CNValue& v = *meet.value;
        if (v.GetElementCount() != 1 || v.GetDimensionCount() != 1) return -1;
        met = v.GetElement(0);
    }
    const CNValue::ELEMENT& element = *met;
    bool truth = false;
    if (meet.same) {
        if (element.GetKind() != CNValue::Kind::String) return -1;
        truth = CNValue::SameTexts(element, *meet.text) == meet.equal;
    } else if (!CNValue::CompareElements(meet.op, element, *meet.text, truth)) {
        return -1;
    }
    return truth ? 1 : 0;
}

[[gnu::noinline]] int NumberLoop::Direct::TestText(const TextMeet& meet) { return MeetText(meet); }

[[gnu::always_inline]] inline int NumberLoop::Direct::MeetElements(const Operation& op) {
    // As the element comparison meets the two (detail::ElementsTruth); two numbers, the pair of a
    // sort or a scan of numbers, compared here as it compares them, without its call.
    const Pair& pair = *op.pair;
    const CNValue& left = *pair.left;
    const CNValue& right = *pair.right;
    const uint32_t i = detail::PositionOf(*op.a);
    const uint32_t j = detail::PositionOf(*op.b);
    if (left.GetDimensionCount() != 1 || right.GetDimensionCount() != 1 || i >= left.GetElementCount() ||
        j >= right.GetElementCount())
        return -1;
    const CNValue::ELEMENT& x = *left.GetElement(i);
    const CNValue::ELEMENT& y = *right.GetElement(j);
    bool truth = false;
    if (x.GetKind() == CNValue::Kind::Number && y.GetKind() == CNValue::Kind::Number) {
        const double a = x.ToNumber();
        const double b = y.ToNumber();
        switch (pair.op) {
            case CNValue::Operator::Equal:
                truth = a == b;
                break;
            case CNValue::Operator::NotEqual:
                truth = !(a == b);
                break;
            case CNValue::Operator::Less:
                truth = a < b;
                break;
            case CNValue::Operator::LessEqual:
                truth = a <= b;
                break;
            case CNValue::Operator::Greater:
                truth = a > b;
                break;
            case CNValue::Operator::GreaterEqual:
                truth = a >= b;
                break;
            default:
                return -1;
        }
    } else if (!CNValue::CompareElements(pair.op, x, y, truth)) {
        return -1;
    }
    return truth ? 1 : 0;
}

[[gnu::always_inline]] inline bool NumberLoop::Direct::RunFinish(Piece& piece) {
    switch (piece.finish) {
        case Finish::None:
            return true;
        case Finish::Move:
            *piece.target = *piece.value;
            return true;
        case Finish::Compound: {
            CNValue::Kind kind = CNValue::Kind::None;
            double number = 0.0;
            if (!detail::ApplyNumbers(piece.op, *piece.target, *piece.value, kind, number)) return false;
            *piece.target = number;
            return true;
        }
        case Finish::Step:
            *piece.target += piece.step;
            return true;
        case Finish::Element:
            return StoreElement(piece);
        case Finish::Copy:
            return CopyElement(piece);
        case Finish::CopyElements:
        case Finish::StoreValue:
        case Finish::AssignValue:
            // Only RunTextOperations finishes these.
            break;
    }
    return false;
}

[[gnu::always_inline]] inline bool NumberLoop::Direct::PlaceOf(const CNValue& array, const double* position,
                                                               const double* position2, const Shape* shape,
                                                               uint32_t& at) {
    if (position2) {
        if (shape->two) return FlatOf(*shape, *position, *position2, at);
        const double positions[2] = {*position, *position2};
        return array.GetFlatIndex(2, positions, at);
    }
    // One position, as the flat index reads it of one dimension (no other shape has one).
    at = detail::PositionOf(*position);
    return array.GetDimensionCount() == 1 && at < array.GetElementCount();
}

void NumberLoop::Direct::CopyInto(CNValue& target, const CNValue::ELEMENT& element) {
    const CNValue::Kind kind = element.GetKind();
    if (kind == CNValue::Kind::Number || kind == CNValue::Kind::Bool) {
        detail::StoreScalar(target, kind, element.ToNumber());
    } else {
        // A text shares its storage; the name's old text is let go as the element is assigned.
        target.SetPlainElement(element);
    }
}

bool NumberLoop::Direct::CopyElement(const Piece& piece) {
    // As the programs' element copy: the tree's read straight from the array.
    uint32_t at = 0;
    const CNValue& array = *piece.array;
    if (!PlaceOf(array, piece.position, piece.position2, piece.shape, at)) return false;
    const CNValue::ELEMENT& element = *array.GetElement(at);
    if (Shown* shown = piece.shown) {
        // Left to the end: the rounds meet the element where it is.
        shown->element = &element;
        shown->copied = true;
        return true;
    }
    CopyInto(*piece.targetValue, element);
    return true;
}

[[gnu::always_inline]] inline bool NumberLoop::Direct::CopyElements(const Piece& piece) {
    // As the programs' copy of an element into an element: a number or bool written in place,
    // any other kind by the element's assignment (a text shared; onto itself it stays).
    uint32_t from = 0;
    uint32_t at = 0;
    const Operation& read = piece.two;
    const CNValue& source = *read.array;
    CNValue& target = *piece.array;
    if (!PlaceOf(source, read.a, read.act == Act::Element2 ? read.b : nullptr,
                 read.act == Act::Element2 ? read.shape : nullptr, from) ||
        !PlaceOf(target, piece.position, piece.position2, piece.shape, at))
        return false;
    const CNValue::ELEMENT& element = *source.GetElement(from);
    const CNValue::Kind kind = element.GetKind();
    if (kind == CNValue::Kind::Number) {
        target.SetNumberAt(element.ToNumber(), at);
    } else if (kind == CNValue::Kind::Bool) {
        target.SetBoolAt(static_cast<int32_t>(element.ToNumber()), at);
    } else {
        *target.GetElement(at) = element;
    }
    return true;
}

[[gnu::noinline]] bool NumberLoop::Direct::StoreValue(const Piece& piece) {
    // As the programs' store of a name's value into an element: a plain number or bool as such,
    // any other value its first element as it is (none when it has none).
    const CNValue& from = *piece.two.array;
    CNValue& target = *piece.array;
    uint32_t at = 0;
    if (!PlaceOf(target, piece.position, piece.position2, piece.shape, at)) return false;
    if (!detail::IsPlainScalar(from)) {
        // The element's own assignment, inline; a value without elements clears it.
        if (const CNValue::ELEMENT* first = from.GetElement(0)) {
            *target.GetElement(at) = *first;
        } else {
            target.SetElementAt(nullptr, at);
        }
    } else if (from.IsNumberAt(0)) {
        target.SetNumberAt(from.GetNumber(0), at);
    } else {
        target.SetBoolAt(static_cast<int32_t>(from.GetNumber(0)), at);
    }
    return true;
}

[[gnu::noinline]] bool NumberLoop::Direct::SelectText(Piece& piece) {
    // As the checked rounds' selector: the copy made, then a first element that is no text
    // hands the switch to the walk, which makes the same copy again. The labels meet the name's
    // own text, the same as the copy's. A copy of one element cannot fail, so where nothing
    // writes the name before the end, that one is left to the end.
    if (Shown* shown = piece.shown; shown && shown->copied) {
        // The name's one element where its copy read it; any other kind is met in the name.
        piece.pending = shown->element->GetKind() == CNValue::Kind::String;
        if (piece.pending) return true;
        CopyInto(*shown->value, *shown->element);
        shown->copied = false;
    }
    const CNValue& from = *piece.array;
    piece.pending = piece.defers && from.GetElementCount() == 1 && from.GetDimensionCount() == 1 &&
                    from.GetElement(0)->GetKind() == CNValue::Kind::String;
    if (piece.pending) return true;
    CNValue& selected = *piece.targetValue;
    selected = from;
    return selected.GetElementCount() != 0 && selected.GetElement(0)->GetKind() == CNValue::Kind::String;
}

[[gnu::noinline]] void NumberLoop::Direct::MeetTextLabels(Piece& piece) {
    // Each label's text against the selected one, as == meets two texts: by code unit. Both are
    // texts (the selector checked its own, the labels are texts all), so only their units differ.
    const CNValue::ELEMENT& text =
        piece.shown && piece.shown->copied ? *piece.shown->element : *piece.array->GetElement(0);
    piece.jump = piece.none;
    for (const Part *label = piece.labels, *end = label + piece.labelCount; label != end; ++label) {
        if (CNValue::SameTexts(*label->text, text)) {
            piece.jump = label->jump;
            return;
        }
    }
}

// Inline: the rounds are these pieces run one after the other.
template <bool kJumps>
[[gnu::always_inline]] inline bool NumberLoop::Direct::RunPiece(Piece& piece, Counts& counts) {
    if (!Apply<true>(piece.act, piece.one, piece, &counts)) return false;
    if constexpr (kJumps) {
        if (piece.snapshot) piece.kept = *piece.keep;
        // Marked whether it has a result or not: one store is cheaper than the test.
        piece.done = true;
    }
    return true;
}

[[gnu::always_inline]] inline bool NumberLoop::Direct::Holds(const Piece& piece) {
    const double verdict = *piece.value;
    if (piece.truncates) [[unlikely]]
        return static_cast<int32_t>(verdict) != 0;
    return verdict != 0.0;  // NaN: true
}

// Out of line, without the counts: a count keeps no number, and the counts of the rounds stay
// where they are.
[[gnu::noinline]] bool NumberLoop::Direct::RunAside(Piece& piece) {
    if (!Apply<true>(piece.inner, piece.one, piece)) return false;
    piece.kept = *piece.keep;
    return true;
}

[[gnu::always_inline]] inline size_t NumberLoop::Direct::Branch(const Piece& piece, size_t i, bool holds,
                                                                Counts& counts) {
    // The next piece's place worked out, not read, where it is one of the next two: the rounds'
    // pieces are met by their place, and a place read from the piece before would wait for that.
    if (!holds) return piece.jump;
    if (!piece.countHeld) return i + 1;
    counts.Count(*piece.countHeld);
    return i + 2;
}

[[gnu::always_inline]] inline size_t NumberLoop::Direct::Next(const Piece& piece, size_t i, Counts& counts) {
    if (!piece.test) return piece.jump;
    counts.current = piece.counted;
    return Branch(piece, i, Holds(piece), counts);
}

// Inline, as RunPiece: a test of one comparison jumps on the comparison, a count or a jump is
// nothing else, in the one dispatch of the piece's act.
[[gnu::always_inline]] inline bool NumberLoop::Direct::Compares(const Piece& piece, bool& holds) {
    const Operation& op = piece.one;
    switch (piece.act) {
        case Act::IfEqual:
            holds = *op.a == *op.b;
            return true;
        case Act::IfNotEqual:
            holds = !(*op.a == *op.b);
            return true;
        case Act::IfGreater:
            holds = *op.a > *op.b;
            return true;
        case Act::IfGreaterEqual:
            holds = *op.a >= *op.b;
            return true;
        case Act::IfLess:
            holds = *op.a < *op.b;
            return true;
        case Act::IfLessEqual:
            holds = *op.a <= *op.b;
            return true;
        default:
            return false;
    }
}

[[gnu::always_inline]] inline bool NumberLoop::Direct::Step(Piece& piece, size_t& i, Counts& counts) {
    // A failed check answers by itself: the round's loop asks nothing of the next place.
    bool holds = false;
    if (!Compares(piece, holds)) {
        switch (piece.act) {
            case Act::Count:
                counts.Count(*piece.counted);
                ++i;
                return true;
            case Act::Jump:
                i = piece.jump;
                return true;
            case Act::IfText: {
                const int truth = TestText(*piece.one.meet);
                if (truth < 0) return false;
                holds = truth != 0;
                break;
            }
            case Act::IfTruths: {
                const int truth = TestTruths(piece);
                if (truth < 0) return false;
                holds = truth != 0;
                break;
            }
            default:
                if (!RunPiece<true>(piece, counts)) return false;
                i = piece.jumps ? Next(piece, i, counts) : i + 1;
                return true;
        }
    }
    piece.done = true;
    counts.current = piece.counted;
    i = Branch(piece, i, Decide(piece, holds), counts);
    return true;
}

template <bool kJumps>
[[gnu::always_inline]] inline int NumberLoop::Direct::Verdict(Piece& condition, Counts& counts) {
    bool holds = false;
    if (!Compares(condition, holds)) {
        if (!RunPiece<kJumps>(condition, counts)) return -1;
        return Holds(condition) ? 1 : 0;
    }
    if constexpr (kJumps) condition.done = true;
    return Decide(condition, holds) ? 1 : 0;
}

// Rounds with branches and blocks count as they begin, as those do; the others at the end.
template <bool kJumps>
[[gnu::always_inline]] inline void NumberLoop::Direct::CountRound(uint64_t& runs, CSCStatement* loop, Counts& counts) {
    if constexpr (kJumps) {
        counts.Count(*loop);
    } else {
        ++runs;
    }
}

template <bool kJumps, bool kWithCondition>
[[gnu::always_inline]] inline size_t NumberLoop::Direct::RunRounds([[maybe_unused]] bool withCondition,
                                                                   const StepState* engine, uint64_t& runs,
                                                                   [[maybe_unused]] CSCStatement* loop) {
    // The rounds with jumps ask it (one loop of them is the shorter code), the plain ones not.
    const bool condition = kJumps ? withCondition : kWithCondition;
    const size_t first = condition ? 1 : 0;
    const StepState& state = engine ? *engine : kNeverStops;
    // The pieces that have run (with jumps, those before it that did), whose results are
    // written at the end: all once a round has ended, else those before the one reached.
    bool ended = false;
    size_t reached = 0;
    size_t stop = 0;
    StepState* const engineCounted = kJumps ? loop->GetEngine() : nullptr;
    Counts counts{};
    if constexpr (kJumps) counts = Counts{engineCounted->executionCounter, engineCounted->currentStatement};
    for (;;) {
        if (condition) {
            if (!state.quiet) break;
            const int verdict = Verdict<kJumps>(m_pieces[0], counts);
            if (verdict < 0) break;
            if (verdict == 0) {
                reached = 1;
                stop = kEnded;
                break;
            }
            CountRound<kJumps>(runs, loop, counts);
        } else {
            CountRound<kJumps>(runs, loop, counts);
            if (!state.quiet) break;
        }
        // Up to the piece where a check failed or the one past the last, which ends the round.
        // With jumps, by index: a dispatch of each piece of its own (as the plain rounds take)
        // made rounds whose tests the data decide up to twice as slow.
        size_t i = first;
        if constexpr (kJumps) {
            while (i < m_size && Step(m_pieces[i], i, counts)) {
            }
        } else {
            Piece* piece = m_pieces + first;
            while (RunPiece<false>(*piece, counts)) ++piece;
            i = piece->act == Act::End ? m_size : static_cast<size_t>(piece - m_pieces);
        }
        if (i < m_size) {
            reached = stop = i;
            break;
        }
        ended = true;
    }
    if constexpr (kJumps) {
        engineCounted->executionCounter = counts.counter;
        engineCounted->currentStatement = counts.current;
    }
    WriteBack(ended ? m_size : reached, kJumps);
    return stop;
}

[[gnu::always_inline]] inline NumberLoop::Direct::Piece* NumberLoop::Direct::Turn(Piece& piece, const StepState& state,
                                                                                  uint64_t& begun, Counts& counts) {
    const Operation& op = piece.one;
    bool holds = false;
    switch (piece.act) {
        case Act::HeadEqual:
            holds = *op.a == *op.b;
            break;
        case Act::HeadNotEqual:
            holds = !(*op.a == *op.b);
            break;
        case Act::HeadGreater:
            holds = *op.a > *op.b;
            break;
        case Act::HeadGreaterEqual:
            holds = *op.a >= *op.b;
            break;
        case Act::HeadLess:
            holds = *op.a < *op.b;
            break;
        case Act::HeadLessEqual:
            holds = *op.a <= *op.b;
            break;
        case Act::End:
            // As the walk asks before each statement: once a round, before its condition.
            return state.quiet ? m_pieces : nullptr;
        default:
            return RunPiece<false>(piece, counts) ? &piece + 1 : nullptr;
    }
    if (!holds) return nullptr;
    ++begun;
    return &piece + 1;
}

[[gnu::always_inline]] inline size_t NumberLoop::Direct::RunRing(const StepState* engine, uint64_t& runs) {
    const StepState& state = engine ? *engine : kNeverStops;
    if (!state.quiet) {
        WriteBack(0, false);
        return 0;
    }
    Counts counts{};
    // The rounds begun, each but the last ended where the rounds stop in the body.
    uint64_t begun = 0;
    Piece* piece = m_pieces;
    for (Piece* next = piece; next; next = Turn(*piece, state, begun, counts)) piece = next;
    // Where they stopped: at the condition that did not hold, at the End where a stop may come,
    // or at the piece whose check failed. The condition's last verdict is what that says.
    Piece& head = m_pieces[0];
    size_t stop = 0;
    size_t reached = 0;
    bool ended = begun > 0;
    if (piece == &head) {
        stop = kEnded;
        reached = 1;
    } else if (piece->act != Act::End) {
        reached = stop = static_cast<size_t>(piece - m_pieces);
        ended = begun > 1;
    }
    head.holds = piece != &head;
    runs += begun;
    WriteBack(ended ? m_size : reached, false);
    return stop;
}

// The rounds with jumps out of line: the plain rounds are this function's own loop. At the start
// of a cache line: where the linker happens to place it moves the rounds' time by up to 14 %.
[[gnu::noinline, gnu::aligned(64)]] size_t NumberLoop::Direct::RunWithJumps(bool withCondition, const StepState* engine,
                                                                            uint64_t& runs, CSCStatement* loop) {
    // Handed back before anything ran: the walk counts in the engines as they are.
    if (!loop || !CountsInOneEngine(*loop)) return 0;
    return RunRounds<true, false>(withCondition, engine, runs, loop);
}

bool NumberLoop::Direct::CountsInOneEngine(const CSCStatement& loop) const {
    const StepState* const counting = loop.GetEngine();
    if (!counting) return false;
    for (size_t i = 0; i < m_size; ++i) {
        const Piece& piece = m_pieces[i];
        if ((piece.act == Act::Count || piece.test) && piece.counted && piece.counted->GetEngine() != counting)
            return false;
    }
    return true;
}

size_t NumberLoop::Direct::Run(bool withCondition, const StepState* engine, uint64_t& runs, CSCStatement* loop) {
    if (m_jumps) return RunWithJumps(withCondition, engine, runs, loop);
    if (m_head) return RunRing(engine, runs);
    return withCondition ? RunRounds<false, true>(true, engine, runs, loop)
                         : RunRounds<false, false>(false, engine, runs, loop);
}

}  // namespace script
