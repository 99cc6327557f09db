// How a tree's run hands its last operand on, shared by the entries that run a tree (the framed
// run, the call numbers without a frame, the root call).
#pragma once

#include "script/evaluation_frame.h"
#include "script/expression_executer.h"
#include "script/number_operations.h"

template <bool GivesScalar, typename FrameOf>
[[gnu::always_inline]] inline bool CExpressionExecuter::HandOnLast(const Operand& last, CNValue* result,
                                                                   ScalarOut* scalar, FrameOf frameOf) {
    if (GivesScalar && !last.value && (last.kind == CNValue::Kind::Number || last.kind == CNValue::Kind::Bool)) {
        scalar->kind = last.kind;
        scalar->number = last.number;
        return true;
    }
    // A declaration's initializer leaves the variable it assigned: nothing to deliver. A text or an
    // array lives in a temporary of the frame; a scalar is stored as the delivery would store it.
    if (result && result != last.value) {
        if (last.value) {
            // A copy handed over, so that the caller's own operand has no address taken.
            const Operand delivered = last;
            DeliverLast(frameOf(), *result, delivered);
        } else {
            script::detail::StoreScalar(*result, last.kind, last.number);
        }
    }
    return true;
}
