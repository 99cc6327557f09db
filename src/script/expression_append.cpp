// "t = t + x" onto a name in the compiled form: when t holds one text and x gives one, x's text
// is appended to t's own in place, instead of both being joined into a new text that then
// replaces t's. Values, the order of evaluation and side effects stay those of the plain node.
// The whole statement of that shape, with x a text constant or a plain name, runs without the
// frame once t is bound.
#include "script/compiled_expression.h"

#include "script/evaluation_frame.h"
#include "script/number_operations.h"

using script::EvaluationFrame;
using Op = CNValue::Operator;

bool CExpressionExecuter::AppendsToTarget(const CompiledForm& form, int32_t target, int32_t source) {
    using NodeType = CompiledForm::NodeType;
    const CompiledForm::Node& to = form.nodes[static_cast<size_t>(target)];
    const CompiledForm::Node& from = form.nodes[static_cast<size_t>(source)];
    if (to.type != NodeType::Name || from.type != NodeType::Binary) return false;
    if (from.op != Op::Add && from.op != Op::BitAnd && from.op != Op::BitOr) return false;
    const CompiledForm::Node& left = form.nodes[static_cast<size_t>(from.left)];
    return left.type == NodeType::Name && left.token->text == to.token->text;
}

bool CExpressionExecuter::EvaluateAppending(EvaluationFrame& f, int32_t index, CNValue* target, Operand& out) {
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    Operand left;
    Operand right;
    if (!EvaluateOperand(f, node.left, left) || !EvaluateOperand(f, node.right, right)) return false;
    // A number added to a number, the common run of a sum: worked out here without the call.
    if (!right.value && CombineNumbers(node.op, left, right, out)) return true;
    JoinOnto(f, node.op, target, left, right, out);
    return true;
}

void CExpressionExecuter::JoinOnto(EvaluationFrame& f, Op op, CNValue* target, const Operand& left,
                                   const Operand& right, Operand& out) {
    // The join would go into a new value that the assignment then moves into target: nobody
    // sees target's text in between, so appending to it leaves the same value. The assignment
    // of target to itself that follows does nothing.
    if (left.value == target && right.value && target->AppendText(op, *right.value)) {
        out.value = target;
        return;
    }
    Combine(f, op, left, right, out);
}

CExpressionExecuter::AppendStatement CExpressionExecuter::PlanAppend(const CompiledForm& form) {
    using NodeType = CompiledForm::NodeType;
    AppendStatement plan;
    const CompiledForm::Node& root = form.nodes[static_cast<size_t>(form.root)];
    if (root.type != NodeType::Assign || !root.appends) return plan;
    const CompiledForm::Node& to = form.nodes[static_cast<size_t>(root.left)];
    const CompiledForm::Node& join = form.nodes[static_cast<size_t>(root.right)];
    const CompiledForm::Node& from = form.nodes[static_cast<size_t>(join.right)];
    // A dotted name may read a property: only plain names are slots of plain values.
    if (to.dot >= 0) return plan;
    if (from.type == NodeType::Name && from.dot < 0) {
        plan.source = from.stable;
    } else if (from.type == NodeType::Constant && from.constant->GetElementCount() == 1) {
        const std::optional<std::u16string_view> text = from.constant->GetStringView(0);
        if (!text) return plan;
        plan.text = *text;
    } else {
        return plan;
    }
    plan.target = to.stable;
    plan.joined = form.nodes[static_cast<size_t>(join.left)].stable;
    return plan;
}

bool CExpressionExecuter::RunAppend(CNValue* result) {
    // A slot bound for good holds a variable's own value, which has nowhere to write back (a
    // by-reference parameter is never bound so). Too deep a nesting is the general path's
    // failure to report.
    CNValue* target = *m_append.target;
    if (!target || *m_append.joined != target || script::detail::t_depth >= kMaxNesting) return false;
    std::u16string_view more = m_append.text;
    if (m_append.source) {
        const CNValue* source = *m_append.source;
        if (!source) return false;
        const std::optional<std::u16string_view> text = source->GetStringView(0);
        if (!text) return false;
        more = *text;
    }
    if (!target->AppendText(more)) return false;
    // What the general path delivers: the target, assigned to itself first.
    if (result) *result = *target;
    return true;
}
