// A statement of numbers around one direct call of a script function (CallNumbers): the call as
// the walk makes it, then the numbers around it as a number program instead of the walk of their
// nodes. Values, reports and the order of effects are the walk's: the walk reads a name's number
// only when its operator combines, after the call, as the program does.
#include <atomic>
#include <type_traits>

#include "script/compiled_expression.h"
#include "script/evaluation_frame.h"
#include "script/last_operand.h"
#include "script/number_operations.h"
#include "script/number_pair.h"

using script::EvaluationFrame;
using Kind = CNValue::Kind;

namespace {

std::atomic<bool> g_callNumbersEnabled{true};

}  // namespace

void CExpressionExecuter::SetCallNumbersEnabled(bool on) { g_callNumbersEnabled.store(on, std::memory_order_relaxed); }

void CExpressionExecuter::PlanCallNumbers(CompiledForm& form) {
    using NodeType = CompiledForm::NodeType;
    // A form with a program of its own runs that first; a dotted name may read a property.
    if (!g_callNumbersEnabled.load(std::memory_order_relaxed) || form.numbers.ready || form.properties.ready ||
        form.direct.ready)
        return;
    const auto node = [&form](int32_t index) -> const CompiledForm::Node& {
        return form.nodes[static_cast<size_t>(index)];
    };
    // Whether the operators below index lead to a direct call; its arguments are the call's own.
    const auto reachesCall = [&](const auto& self, int32_t index) -> bool {
        const CompiledForm::Node& n = node(index);
        switch (n.type) {
            case NodeType::Call:
                return n.call >= 0 && !form.calls[static_cast<size_t>(n.call)].dotted;
            case NodeType::Binary:
                return self(self, n.left) || self(self, n.right);
            case NodeType::Negate:
                return self(self, n.left);
            default:
                return false;
        }
    };
    auto numbers = std::make_unique<CallNumbers>();
    const auto readBefore = [&numbers](CNValue** slot) {
        if (numbers->beforeCount == CallNumbers::kMaxBefore) return false;
        numbers->before[numbers->beforeCount++] = slot;
        return true;
    };
    // The walk evaluates an assignment's target first, then the operands of each operator left to
    // right: what comes before the call must be a name, whose value the walk only points at, or
    // a constant; a name must be bound, as its look-up may fail.
    int32_t value = form.root;
    const CompiledForm::Node& root = node(form.root);
    if (root.type == NodeType::Assign) {
        const CompiledForm::Node& to = node(root.left);
        if (to.type != NodeType::Name || to.dot >= 0 || !readBefore(to.stable)) return;
        numbers->target = to.stable;
        numbers->compound = !root.plain;
        numbers->op = root.op;
        value = root.right;
    }
    int32_t at = value;
    while (node(at).type != NodeType::Call) {
        const CompiledForm::Node& n = node(at);
        if (n.type == NodeType::Negate) {
            at = n.left;
            continue;
        }
        if (n.type != NodeType::Binary) return;
        if (reachesCall(reachesCall, n.left)) {
            at = n.left;
            continue;
        }
        const CompiledForm::Node& first = node(n.left);
        if (first.type == NodeType::Name && first.dot < 0) {
            if (!readBefore(first.stable)) return;
        } else if (first.type != NodeType::Constant || !first.scalar) {
            return;
        }
        at = n.right;
    }
    // A call that is the whole value of the expression gains nothing.
    if (at == form.root || !reachesCall(reachesCall, at)) return;
    numbers->call = at;
    numbers->direct = &form.calls[static_cast<size_t>(node(at).call)];
    numbers->token = node(at).token;
    numbers->number.SetPlainNumber(0.0);
    // The call's arguments that its own loop reads without the frame: names, number constants,
    // numbers worked out by their programs and calls on leaves by position, whose sites answer
    // by number forms. Any other is evaluated in the frame, which the run then takes from the
    // start.
    const auto callOnLeaves = [&form](const CompiledForm::Node& n) {
        if (n.type != NodeType::Call || n.call < 0) return false;
        const DirectCall& call = form.calls[static_cast<size_t>(n.call)];
        return call.dotted && call.leafArguments;
    };
    for (const int32_t index : form.calls[static_cast<size_t>(node(at).call)].arguments) {
        const CompiledForm::Node& argument = node(index);
        if (!(argument.type == NodeType::Name && argument.dot < 0) && !argument.scalar && argument.program < 0 &&
            !callOnLeaves(argument))
            numbers->framed = true;
    }
    if (at != value) {
        BuildNumberProgram(form, value, numbers->program, at, &numbers->given);
        // Another direct call has no number form, and the calls by position are the other programs'.
        const NumberProgram& p = numbers->program;
        if (!p.ready || !p.calls.empty()) return;
        numbers->after = CallNumbers::After::Program;
        CNValue** const given = &numbers->given;
        if (p.tiny && p.reads[0] == given) {
            const NumberProgram::Instruction& in = p.code[0];
            numbers->after = CallNumbers::After::Constant;
            numbers->afterOp =
                script::detail::kPairOperators[static_cast<uint8_t>(in.code) - NumberProgram::kConstantOperators];
            numbers->constant = in.constant;
        } else if (p.pair && p.code[0].a != p.code[0].b && (p.reads[0] == given || p.reads[1] == given)) {
            const NumberProgram::Instruction& in = p.code[0];
            const uint8_t read = p.reads[0] == given ? 0 : 1;
            numbers->after = CallNumbers::After::Name;
            numbers->afterOp = script::detail::kPairOperators[static_cast<uint8_t>(in.code)];
            numbers->numberFirst = in.a == read;
            numbers->other = p.reads[1 - read];
        } else if (!p.tiny && !p.pair) {
            numbers->givenStep = ReadAsConstantStep(numbers->program, given);
        }
    }
    form.callNumbers = std::move(numbers);
}

inline bool CExpressionExecuter::ValueAfterCall(CallNumbers& numbers, Kind& kind, double& number) {
    switch (numbers.after) {
        case CallNumbers::After::Constant:
            // The tiny program's one instruction; its kind is the program's.
            if (!script::detail::ApplyNumbers(numbers.afterOp, number, numbers.constant, kind, number)) return false;
            break;
        case CallNumbers::After::Name: {
            // The pair's run, the call's number its register: the name's read and the operator,
            // each checked as there.
            const CNValue* v = *numbers.other;
            double b = 0.0;
            if (!v || !script::detail::SingleNumberOf(*v, b)) return false;
            const bool done = numbers.numberFirst
                                  ? script::detail::ApplyNumbers(numbers.afterOp, number, b, kind, number)
                                  : script::detail::ApplyNumbers(numbers.afterOp, b, number, kind, number);
            if (!done) return false;
            break;
        }
        default:
            if (numbers.givenStep >= 0) {
                numbers.program.steps[static_cast<size_t>(numbers.givenStep)].in.constant = number;
            } else {
                // Only this writes it, and always a number: its one element keeps its shape.
                numbers.number.SetNumberAt(number, 0);
            }
            return SubtreeValue(numbers.program, kind, number);
    }
    kind = numbers.program.kind;
    return true;
}

template <typename Frames>
bool CExpressionExecuter::EvaluateCallNumbers(Frames& frames, CallNumbers& numbers, Operand& out) {
    return EvaluateCallNumbersInline(frames, numbers, out);
}

template <typename Frames>
[[gnu::always_inline]] inline bool CExpressionExecuter::EvaluateCallNumbersInline(Frames& frames, CallNumbers& numbers,
                                                                                  Operand& out) {
    const auto frame = [&frames]() -> EvaluationFrame& {
        if constexpr (std::is_same_v<Frames, EvaluationFrame>) {
            return frames;
        } else {
            return frames.Get();
        }
    };
    DirectCall& call = *numbers.direct;
    // Until the function is found, the walk looks it up; a name unbound before the call, too.
    // The root's frame has no argument list waiting.
    if (!call.callee) return EvaluateNode(frame(), m_compiled->root, out);
    for (uint8_t k = 0; k < numbers.beforeCount; ++k) {
        if (!*numbers.before[k]) return EvaluateNode(frame(), m_compiled->root, out);
    }
    // The target as the walk takes it, before the call.
    CNValue* target = numbers.target ? *numbers.target : nullptr;
    Operand given;
    if (!CallDirect(frames, numbers.token, call, *call.callee, given)) return false;
    if (!given.value && given.kind == Kind::Number) {
        Kind kind = Kind::Number;
        double number = given.number;
        bool done = numbers.after == CallNumbers::After::Number || ValueAfterCall(numbers, kind, number);
        if (done && !target) {
            out.value = nullptr;
            out.kind = kind;
            out.number = number;
            return true;
        }
        // "op=" onto the target's number, as the walk works out two numbers.
        double a = 0.0;
        if (done && numbers.compound) {
            done = kind == Kind::Number && script::detail::NumberOf(target, Kind::None, 0.0, true, a) &&
                   script::detail::ApplyNumbers(numbers.op, a, number, kind, number);
        }
        if (done) {
            script::detail::StoreScalar(*target, kind, number);
            target->WriteBack();
            out.value = target;
            return true;
        }
    }
    return WalkAfterCall(frame(), call, given, out);
}

template bool CExpressionExecuter::EvaluateCallNumbers(EvaluationFrame&, CallNumbers&, Operand&);

// The call numbers' run inline: the tree's entry reaches it as a tail call, and one function
// sets up for the frame's count, the call and the hand-on of the value.
template <bool GivesScalar>
bool CExpressionExecuter::EvaluateFreeCallNumbers(ISCStatement* statement, CNValue* result, ScalarOut* scalar) {
    if (script::detail::t_depth >= kMaxNesting) [[unlikely]]
        return FailTooDeep();
    // The frame taken only where the call or the walk asks for it.
    RootCallFrame frames(statement);
    Operand last;
    if (!EvaluateCallNumbersInline(frames, *m_compiled->callNumbers, last)) [[unlikely]] {
        ReportError();
        return false;
    }
    return HandOnLast<GivesScalar>(last, result, scalar, [&]() -> EvaluationFrame& { return frames.Get(); });
}

template bool CExpressionExecuter::EvaluateFreeCallNumbers<false>(ISCStatement*, CNValue*, ScalarOut*);
template bool CExpressionExecuter::EvaluateFreeCallNumbers<true>(ISCStatement*, CNValue*, ScalarOut*);

bool CExpressionExecuter::WalkAfterCall(EvaluationFrame& f, DirectCall& call, Operand& given, Operand& out) {
    // The walk from the root, its call answered by what the call gave: the function found is
    // set aside meanwhile, so that the call goes to the look-up's way, which takes that first.
    // Nothing else the walk evaluates calls a function (the program has no other call).
    CSCFunctionStatement* callee = call.callee;
    call.callee = nullptr;
    call.pending = &given;
    const bool done = EvaluateNode(f, m_compiled->root, out);
    call.pending = nullptr;
    call.callee = callee;
    return done;
}
