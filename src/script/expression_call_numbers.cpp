// A statement of numbers around one direct call of a script function (CallNumbers): the call as
// the walk makes it, then the numbers around it as a number program instead of the walk of their
// nodes. Values, reports and the order of effects are the walk's: the walk reads a name's number
// only when its operator combines, after the call, as the program does.
#include <atomic>

#include "script/compiled_expression.h"
#include "script/evaluation_frame.h"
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
    numbers->number.SetPlainNumber(0.0);
    if (at != value) {
        BuildNumberProgram(form, value, numbers->program, at, &numbers->given);
        // Another direct call has no number form, and the calls by position are the other programs'.
        if (!numbers->program.ready || !numbers->program.calls.empty()) return;
    }
    form.callNumbers = std::move(numbers);
}

bool CExpressionExecuter::EvaluateCallNumbers(EvaluationFrame& f, CallNumbers& numbers, Operand& out) {
    const int32_t root = m_compiled->root;
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(numbers.call)];
    DirectCall& call = m_compiled->calls[static_cast<size_t>(node.call)];
    // Until the function is found, the walk looks it up; a name unbound before the call, too.
    if (!call.callee || !f.arguments.empty()) return EvaluateNode(f, root, out);
    for (uint8_t k = 0; k < numbers.beforeCount; ++k) {
        if (!*numbers.before[k]) return EvaluateNode(f, root, out);
    }
    // The target as the walk takes it, before the call.
    CNValue* target = numbers.target ? *numbers.target : nullptr;
    Operand given;
    if (!CallDirect(f, node.token, call, *call.callee, given)) return false;
    if (!given.value && given.kind == Kind::Number) {
        Kind kind = Kind::Number;
        double number = given.number;
        const NumberProgram& p = numbers.program;
        bool done = true;
        if (p.ready) {
            // Only this writes it, and always a number: its one element keeps its shape.
            numbers.number.SetNumberAt(number, 0);
            done = SubtreeValue(p, kind, number);
        }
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
    // The walk from the root, its call answered by what the call gave: the function found is
    // set aside meanwhile, so that the call goes to the look-up's way, which takes that first.
    // Nothing else the walk evaluates calls a function (the program has no other call).
    CSCFunctionStatement* callee = call.callee;
    call.callee = nullptr;
    call.pending = &given;
    const bool done = EvaluateNode(f, root, out);
    call.pending = nullptr;
    call.callee = callee;
    return done;
}
