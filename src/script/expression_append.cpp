// "t = t + x" onto a name in the compiled form: when t holds one text and x gives one, x's text
// is appended to t's own in place, instead of both being joined into a new text that then
// replaces t's. Values, the order of evaluation and side effects stay those of the plain node.
#include "script/compiled_expression.h"

#include "script/evaluation_frame.h"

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
    // The join would go into a new value that the assignment then moves into target: nobody
    // sees target's text in between, so appending to it leaves the same value. The assignment
    // of target to itself that follows does nothing.
    if (left.value == target && right.value && target->AppendText(node.op, *right.value)) {
        out.value = target;
        return true;
    }
    Combine(f, node.op, left, right, out);
    return true;
}
