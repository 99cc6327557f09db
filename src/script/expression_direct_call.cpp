// The compiled form's direct call: a plain call of a function of the executer's own script object,
// found once, its arguments bound straight into the parameters without an argument list, and a
// returned number or bool passed on as a double. What it does to parameters, holder, reports and
// the order of effects is what the call through the argument list does.
#include "script/compiled_expression.h"

#include <atomic>
#include <new>
#include <type_traits>

#include "script/evaluation_frame.h"
#include "script/last_operand.h"
#include "script/number_operations.h"
#include "script/number_pair.h"
#include "script/statement.h"
#include "script/tokenizer.h"

using script::ErrorCode;
using script::EvaluationFrame;

namespace {

std::atomic<bool> g_directCallsEnabled{true};

// The evaluations running on the thread, one more while a direct statement runs, as the frame it
// takes no frame for would count.
class NestingScope {
public:
    NestingScope() { ++script::detail::t_depth; }
    ~NestingScope() { --script::detail::t_depth; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;
};

// Where the returned value goes as the holder would pass it on: a scalar copied, so that the
// function keeps its shape; texts and arrays moved.
void TakeReturned(CNValue& target, CNValue& returned) {
    if (returned.GetElementCount() == 1 && returned.GetDimensionCount() == 1 && !returned.IsStringAt(0)) {
        target = returned;
    } else {
        target.TakeValue(returned);
    }
}

// A name's value into the parameter that keeps it, the one-element copy inline: most arguments
// are such, and the copy's call cost as much as the copy.
[[gnu::always_inline, gnu::flatten]] inline void CopyArgument(CNValue& to, const CNValue& from) { to = from; }

}  // namespace

// Out of line, so that the call keeps its one call here; the run is a tail call.
[[gnu::noinline]] bool CExpressionExecuter::ReturnedNumber(const NumberProgram& program, double& number) {
    return SubtreeRegisters(program, number);
}

void CExpressionExecuter::SetDirectCallsEnabled(bool on) { g_directCallsEnabled.store(on, std::memory_order_relaxed); }

int32_t CExpressionExecuter::PlanDirectCall(CompiledForm& form, int32_t argumentTree) {
    using NodeType = CompiledForm::NodeType;
    if (!g_directCallsEnabled.load(std::memory_order_relaxed)) return -1;
    // The list "a, b, c" nests to the right: each comma evaluates its left, then its right, and
    // the argument list receives the right one first, so the left ones are bound first.
    DirectCall call;
    int32_t at = argumentTree;
    while (form.nodes[static_cast<size_t>(at)].type == NodeType::Comma) {
        const CompiledForm::Node& comma = form.nodes[static_cast<size_t>(at)];
        if (form.nodes[static_cast<size_t>(comma.left)].type == NodeType::Comma) return -1;
        call.arguments.push_back(comma.left);
        at = comma.right;
    }
    call.arguments.push_back(at);
    if (call.arguments.size() > DirectCall::kMaxArguments) return -1;
    call.argumentCount = static_cast<uint8_t>(call.arguments.size());
    form.calls.push_back(std::move(call));
    return static_cast<int32_t>(form.calls.size() - 1);
}

void CExpressionExecuter::PlanArgumentPrograms(CompiledForm& form) {
    using NodeType = CompiledForm::NodeType;
    // A plain name's call may be a script function's direct call, whose arguments are evaluated
    // one by one: a call of numbers among them (a built-in's or a method's by position) gets a
    // program of its own, as the largest binary subtrees have theirs. The walk of other calls
    // never asks for it. A call of only names and number constants is left to its own site,
    // whose read of the leaves costs less than a program's run.
    for (const DirectCall& call : form.calls) {
        if (call.dotted) continue;
        for (const int32_t index : call.arguments) {
            CompiledForm::Node& n = form.nodes[static_cast<size_t>(index)];
            if (n.type != NodeType::Call || n.program >= 0) continue;
            if (n.call >= 0 && form.calls[static_cast<size_t>(n.call)].leafArguments) continue;
            NumberProgram p;
            BuildNumberProgram(form, index, p);
            if (!p.ready) continue;
            n.program = static_cast<int32_t>(form.programs.size());
            MarkProgramCalls(form, p);
            form.programs.push_back(std::move(p));
        }
    }
}

CSCFunctionStatement* CExpressionExecuter::DirectCallee(DirectCall& call, const platform::String& name) {
    if (call.callee) return call.callee;
    ISCObject* script = m_scriptObject;
    if (!script || (call.tried && script->GetFunctionCount() == call.functionsSeen)) return nullptr;
    if (!call.tried) {
        // The executer's own script object keeps its prefix for the executer's life.
        call.key = script->GetPrefix();
        call.key += u'.';
        call.key += name;
        call.tried = true;
    }
    call.functionsSeen = script->GetFunctionCount();
    CSCFunctionStatement* function = script->FindFunctionForCall(call.key);
    // Too few arguments: the general call reports it, each time.
    if (function && call.arguments.size() >= function->GetParameters().size()) {
        call.callee = function;
        call.body.Take(*script, *function);
        // Every parameter by value: their values, which each keeps for its life, once.
        const auto& parameters = function->GetParameters();
        call.byValue = !function->HasReferenceParameter();
        for (size_t k = 0; call.byValue && k < parameters.size(); ++k) {
            call.owns[k] = parameters[k].declaration->GetValue();
            call.byValue = call.owns[k] != nullptr;
        }
        call.parameterCount = static_cast<uint8_t>(parameters.size());
        for (size_t k = 0; k < call.argumentCount; ++k) {
            DirectCall::ArgumentRead& read = call.reads[k];
            const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(call.arguments[k])];
            read.node = call.arguments[k];
            read.program = &node.program;
            if (node.type == CompiledForm::NodeType::Name) {
                read.slot = node.stable;
            } else if (node.scalar) {
                read.kind = node.scalarKind;
                read.number = node.scalarNumber;
            } else if (node.type == CompiledForm::NodeType::Call && node.call >= 0) {
                DirectCall& leaves = m_compiled->calls[static_cast<size_t>(node.call)];
                if (leaves.dotted && leaves.leafArguments) read.leafCall = &leaves;
            }
        }
    }
    return call.callee;
}

// A bound body's run ended with r: a holder left unclear settles what the run left, a clear one
// that ended well is at rest again.
[[gnu::always_inline]] inline int32_t CExpressionExecuter::SettledBoundRun(script::BoundRunHolder& holder, int32_t r) {
    if (!holder.clear) {
        m_scriptObject->SettleBoundRun(r);
    } else if (r == script::kExecReturn || r == script::kExecCompleted) {
        holder.pending = false;
        holder.atRest = true;
    }
    return r;
}

// Inline in both direct calls: a call of its own cost as much as a failed attempt saves.
[[gnu::always_inline]] inline int32_t CExpressionExecuter::RunBoundBody(CSCFunctionStatement& callee,
                                                                        const CalleeBody& body, CNValue* into,
                                                                        bool& quick, Operand* given) {
    script::BoundRunHolder& holder = *body.holder;
    // A walked body is never a quick one (the three exclude one another) and has no parameter
    // to unbind: its call meets no quick check on its way, and runs as the bound run below
    // does, the walk inline. A clear holder is lent to no method: a method's call sets it true
    // first, and a settle clears it only while nothing is lent.
    if (body.walked) {
        if (!holder.clear) return m_scriptObject->RunBoundFunction(callee);
        holder.atRest = false;
        holder.pending = true;
        return SettledBoundRun(holder, callee.RunWalkedBody(body.first, body.end));
    } else if (body.quickReturn) {
        // With the holder at rest a call that ends well leaves it as it is: while nothing can
        // stop, a body of one return of numbers gives its value straight into the target, and
        // a body of only its closing stop (below) is its count. A check that fails has done
        // nothing: the body runs.
        if (holder.atRest) {
            if (const NumberProgram* program = callee.QuickReturnOf(*body.quickReturn)) {
                // Inside an expression a number goes on as a double. Nothing reads the function's
                // result before its next return stores into it, and every store replaces the whole
                // value, whatever it held, so it need not take the number: what the call gives is
                // the number the store and the read after it would give.
                if (given && program->kind == CNValue::Kind::Number && program->store == NumberProgram::Store::Result) {
                    double value = 0.0;
                    // The call found the depth below the limit: the program runs as a subtree's.
                    const bool done = program->pair   ? script::detail::PairValue(*program, value)
                                      : program->tiny ? script::detail::TinyValue(*program, value)
                                                      : ReturnedNumber(*program, value);
                    if (done) {
                        callee.CountQuickReturn(*body.quickReturn);
                        quick = true;
                        given->value = nullptr;
                        given->kind = CNValue::Kind::Number;
                        given->number = value;
                        return script::kExecReturn;
                    }
                } else {
                    // With given, the function's result, asked for only here.
                    if (given) into = callee.ResultBeforeBody();
                    const bool done = program->pair   ? script::detail::RunPairNumbers(*program, into)
                                      : program->tiny ? script::detail::RunTinyNumbers(*program, into)
                                                      : RunNumbersNested(*program, into);
                    if (done) {
                        callee.CountQuickReturn(*body.quickReturn);
                        // With given, the caller reads the number from *into.
                        quick = !given;
                        return script::kExecReturn;
                    }
                }
            }
        }
    } else if (holder.atRest && body.quickEmpty) {
        const script::StepState* e = callee.GetEngine();
        if (!e || e->quiet) {
            callee.CountQuickEmpty();
            return script::kExecCompleted;
        }
    }
    // The bound run as the script object does it, here while its holder is known clear and no
    // method writes into it, and no parameter is to be unbound after the body.
    if (!holder.clear || callee.HasReferenceParameter()) return m_scriptObject->RunBoundFunction(callee);
    holder.atRest = false;
    holder.pending = true;
    int32_t r = script::kExecFailed;
    CSCReturnStatement* first = body.quickReturn;
    const script::StepState* e = callee.GetEngine();
    CExpressionExecuter* returns = first && (!e || e->quiet) && first->ReadsResult() ? first->GetExecuter() : nullptr;
    if (returns && returns->WritesWholeResult(first)) {
        // A body that begins with a return whose hook has nothing to do: its expression's tree
        // runs from here, as the return runs it, and a plain number or bool it gives goes to the
        // caller without the function's result.
        callee.CountQuickReturn(*first);
        ScalarOut scalar;
        if (returns->EvaluateTree<true>(first, callee.ResultBeforeBody(), &scalar)) {
            r = script::kExecReturn;
            if (scalar.kind == CNValue::Kind::None) {
                callee.DropReturned();
            } else if (given) {
                quick = true;
                given->value = nullptr;
                given->kind = scalar.kind;
                given->number = scalar.number;
            } else {
                callee.LeaveReturned(scalar.kind, scalar.number);
            }
        }
    } else {
        r = callee.RunBody();
    }
    return SettledBoundRun(holder, r);
}

template <typename Frames>
[[gnu::always_inline]] inline bool CExpressionExecuter::CallDirectInline(Frames& frames, const CToken* token,
                                                                         const DirectCall& call,
                                                                         CSCFunctionStatement& callee, Operand& out) {
    constexpr bool kGiven = std::is_same_v<Frames, EvaluationFrame>;
    const auto frame = [&frames]() -> EvaluationFrame& {
        if constexpr (kGiven) {
            return frames;
        } else {
            return frames.Get();
        }
    };
    // Every argument first, in order, as the argument list is filled; extra ones only for their
    // effects.
    // Raw room: only the operands used are made.
    union Room {
        Room() {}
        Operand operand;
    };
    Room values[DirectCall::kMaxArguments];
    const size_t count = call.argumentCount;
    for (size_t k = 0; k < count; ++k) {
        Operand* operand = new (&values[k].operand) Operand();
        // A bound name and a number constant, the arguments most calls pass, as the node's leaf
        // read reads them, without the node and without the call.
        const DirectCall::ArgumentRead& read = call.reads[k];
        if (read.slot) {
            if (CNValue* v = *read.slot) {
                operand->value = v;
                continue;
            }
        } else if (read.kind != CNValue::Kind::None) {
            operand->kind = read.kind;
            operand->number = read.number;
            continue;
        }
        // An argument of numbers: its program, as the walk of the node would run it first (its
        // calls by position, as no argument list waits while a direct call runs); one that
        // declines has done nothing, and the walk goes on as without it.
        const int32_t program = *read.program;
        if (program >= 0 &&
            SubtreeValue(m_compiled->programs[static_cast<size_t>(program)], operand->kind, operand->number))
            continue;
        // A call on leaves by position (it has no program) in a root frame not taken yet: its
        // number form takes none.
        if constexpr (!kGiven) {
            if (read.leafCall) {
                if (!CallLeavesFree(frames, read.node, *read.leafCall, *operand)) return false;
                continue;
            }
        }
        if (!EvaluateArgument(frame(), read.node, *operand)) return false;
    }
    if constexpr (kGiven) {
        frames.token = token;
    } else {
        frames.Point(token);
    }
    if (script::detail::t_depth >= kMaxNesting) return Fail(frame(), ErrorCode::FunctionFailed);
    // Bound one after the other: an argument that names an earlier parameter sees its new value,
    // as with the argument list.
    if (call.byValue) {
        // Into the values the parameters keep for their life, as the loop below binds them.
        const size_t parameters = call.parameterCount;
        for (size_t k = 0; k < parameters; ++k) {
            const Operand& a = values[k].operand;
            if (a.value) {
                CopyArgument(*call.owns[k], *a.value);
            } else {
                script::detail::StoreScalar(*call.owns[k], a.kind, a.number);
            }
        }
    } else {
        BindByRecords(frames, callee, &values[0].operand);
    }
    bool quick = false;
    const int32_t r = RunBoundBody(callee, call.body, nullptr, quick, &out);
    // The quick return's number is in out already; anything else is read from the result.
    if (quick) return true;
    if (r == script::kExecCompleted) {
        out.value = nullptr;
        out.kind = CNValue::Kind::Bool;
        out.number = 1;
        return true;
    }
    if (r != script::kExecReturn) return Fail(frame(), ErrorCode::FunctionFailed);
    if (callee.TakeReturned(out.kind, out.number)) {
        out.value = nullptr;
        return true;
    }
    // Only its three fields: the operand stays where the call keeps it (no address taken).
    const Operand taken = TakeResult(frames, callee);
    out.value = taken.value;
    out.kind = taken.kind;
    out.number = taken.number;
    return true;
}

template <typename Frames>
void CExpressionExecuter::BindByRecords(Frames& frames, CSCFunctionStatement& callee, const Operand* values) {
    const auto frame = [&frames]() -> EvaluationFrame& {
        if constexpr (std::is_same_v<Frames, EvaluationFrame>) {
            return frames;
        } else {
            return frames.Get();
        }
    };
    for (size_t k = 0; k < callee.GetParameters().size(); ++k) {
        const CSCFunctionStatement::Parameter& p = callee.GetParameters()[k];
        const Operand& a = values[k];
        CNValue* own = p.declaration->GetValue();
        if (p.byReference) {
            p.declaration->SetValue(Argument(frame(), a));
        } else if (!own) {
            auto* copy = new CNValue(*Materialize(frame(), a));
            p.declaration->SetValue(copy);
            copy->Release();
        } else if (a.value) {
            *own = *a.value;
        } else {
            // What the copy of a temporary holding the scalar gives.
            script::detail::StoreScalar(*own, a.kind, a.number);
        }
    }
}

template <typename Frames>
CExpressionExecuter::Operand CExpressionExecuter::TakeResult(Frames& frames, CSCFunctionStatement& callee) {
    Operand out;
    CNValue& returned = *callee.GetResult();
    if (script::detail::IsPlainScalar(returned)) {
        out.kind = returned.GetKindAt(0);
        out.number = returned.GetNumber(0);
        return out;
    }
    // As through the holder: a scalar copied, so that the function keeps its shape; texts and
    // arrays moved.
    EvaluationFrame* f = nullptr;
    if constexpr (std::is_same_v<Frames, EvaluationFrame>) {
        f = &frames;
    } else {
        f = &frames.Get();
    }
    CNValue* v = script::detail::NewTemporary(*f);
    TakeReturned(*v, returned);
    out.value = v;
    return out;
}

template <typename Frames>
bool CExpressionExecuter::CallDirect(Frames& frames, const CToken* token, const DirectCall& call,
                                     CSCFunctionStatement& callee, Operand& out) {
    return CallDirectInline(frames, token, call, callee, out);
}

template bool CExpressionExecuter::CallDirect(EvaluationFrame&, const CToken*, const DirectCall&, CSCFunctionStatement&,
                                              Operand&);
template bool CExpressionExecuter::CallDirect(RootCallFrame&, const CToken*, const DirectCall&, CSCFunctionStatement&,
                                              Operand&);

bool CExpressionExecuter::EvaluateRootCall(ISCStatement* statement, CNValue* result, ScalarOut* scalar) {
    const DirectCall& direct = *m_rootCall;
    RootCallFrame frames(statement);
    Operand last;
    if (!CallDirectInline(frames, m_rootCallToken, direct, *direct.callee, last)) [[unlikely]] {
        ReportError();
        return false;
    }
    // A text or an array in a temporary of the frame the call took.
    return HandOnLast<true>(last, result, scalar, [&]() -> EvaluationFrame& { return frames.Get(); });
}

void CExpressionExecuter::CalleeBody::Take(ISCObject& script, const CSCFunctionStatement& callee) {
    // Never at rest nor clear, so never written: a script object without the flags.
    static script::BoundRunHolder s_none;
    script::BoundRunHolder* flags = script.GetBoundRunHolder();
    holder = flags ? flags : &s_none;
    quickReturn = callee.GetQuickReturn();
    quickEmpty = callee.HasQuickEmptyBody();
    walked = !quickReturn && !quickEmpty && !callee.HasReferenceParameter() && callee.BeginsWithoutReturn();
    first = callee.Body().begin();
    end = callee.Body().end();
}

void CExpressionExecuter::BuildDirect(CompiledForm& form) {
    using NodeType = CompiledForm::NodeType;
    const auto node = [&form](int32_t index) -> const CompiledForm::Node& {
        return form.nodes[static_cast<size_t>(index)];
    };
    DirectStatement d;
    int32_t call = form.root;
    if (node(call).type == NodeType::Assign) {
        const CompiledForm::Node& assign = node(call);
        const CompiledForm::Node& to = node(assign.left);
        if (!assign.plain || to.type != NodeType::Name || to.dot >= 0) return;
        d.target = to.stable;
        call = assign.right;
    }
    if (node(call).type != NodeType::Call || node(call).call < 0) return;
    if (form.calls[static_cast<size_t>(node(call).call)].dotted) return;
    d.call = call;
    for (const int32_t index : form.calls[static_cast<size_t>(node(call).call)].arguments) {
        const CompiledForm::Node& a = node(index);
        DirectStatement::Argument argument;
        if (a.type == NodeType::Name && a.dot < 0) {
            argument.slot = a.stable;
        } else if (a.type == NodeType::Constant && a.scalar) {
            argument.kind = a.scalarKind;
            argument.number = a.scalarNumber;
        } else if (a.type == NodeType::Constant) {
            argument.constant = a.constant;
        } else {
            return;
        }
        d.arguments.push_back(argument);
    }
    d.ready = true;
    form.direct = std::move(d);
}

bool CExpressionExecuter::PlanDirect(DirectStatement& d) {
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(d.call)];
    CSCFunctionStatement* callee = DirectCallee(m_compiled->calls[static_cast<size_t>(node.call)], node.token->text);
    if (!callee) return false;
    // A constant bound by reference, or a parameter without its value, needs a temporary.
    std::vector<DirectStatement::Binding> bindings;
    const auto& parameters = callee->GetParameters();
    for (size_t k = 0; k < parameters.size(); ++k) {
        const CSCFunctionStatement::Parameter& p = parameters[k];
        DirectStatement::Binding binding;
        binding.argument = &d.arguments[k];
        if (p.byReference) {
            if (!binding.argument->slot) return false;
            binding.reference = p.declaration.get();
        } else {
            binding.own = p.declaration->GetValue();
            if (!binding.own) return false;
        }
        bindings.push_back(binding);
    }
    std::vector<DirectStatement::SlotBinding> slotBindings;
    for (const DirectStatement::Binding& b : bindings) {
        if (b.reference || !b.argument->slot) break;
        slotBindings.push_back({b.own, b.argument->slot});
    }
    d.body.Take(*m_scriptObject, *callee);
    // Extra arguments are only evaluated, yet their slots are checked too.
    d.bySlots = slotBindings.size() == bindings.size() && bindings.size() == d.arguments.size();
    if (d.bySlots) d.slotBindings = std::move(slotBindings);
    d.bindings = std::move(bindings);
    d.planned = callee;
    return true;
}

// Flattened: the inline setters of the values it binds and stores are part of its straight line.
int32_t CExpressionExecuter::RunDirect(DirectStatement& d, CNValue* result) {
    // Too deep: the full evaluation reports it at its first token.
    if (script::detail::t_depth >= kMaxNesting) return -1;
    if (!d.planned && !PlanDirect(d)) return -1;
    // Every slot bound before anything is done.
    if (d.target && !*d.target) return -1;
    if (d.bySlots) {
        for (const DirectStatement::SlotBinding& b : d.slotBindings) {
            if (!*b.slot) return -1;
        }
    } else {
        for (const DirectStatement::Argument& a : d.arguments) {
            if (a.slot && !*a.slot) return -1;
        }
    }
    CSCFunctionStatement& callee = *d.planned;
    NestingScope nesting;
    if (script::detail::t_depth >= kMaxNesting) return FailDirect(d);
    // One after the other: an argument that names an earlier parameter gives its new value.
    if (d.bySlots) {
        for (const DirectStatement::SlotBinding& b : d.slotBindings) {
            const CNValue& from = **b.slot;
            *b.own = from;
        }
    } else {
        for (const DirectStatement::Binding& b : d.bindings) {
            const DirectStatement::Argument& a = *b.argument;
            if (b.reference) {
                b.reference->SetValue(*a.slot);
            } else if (a.slot) {
                *b.own = **a.slot;
            } else if (a.constant) {
                // What the copy of the constant that the argument list would hold gives.
                *b.own = *a.constant;
            } else {
                script::detail::StoreScalar(*b.own, a.kind, a.number);
            }
        }
    }
    CNValue* const into = d.target ? *d.target : result;
    bool quick = false;
    const int32_t r = RunBoundBody(callee, d.body, into, quick, nullptr);
    if (quick) {
        if (d.target) {
            into->WriteBack();
            if (result) *result = *into;
        }
        return 1;
    }
    if (r != script::kExecReturn && r != script::kExecCompleted) return FailDirect(d);
    CNValue::Kind kind = CNValue::Kind::Bool;
    double number = 1.0;
    if (r == script::kExecCompleted || callee.TakeReturned(kind, number)) {
        if (into) script::detail::StoreScalar(*into, kind, number);
        if (d.target) {
            into->WriteBack();
            if (result) *result = *into;
        }
        return 1;
    }
    CNValue* const returned = callee.GetResult();
    const bool plain = script::detail::IsPlainScalar(*returned);
    if (into && plain) {
        script::detail::StoreScalar(*into, returned->GetKindAt(0), returned->GetNumber(0));
    } else if (into) {
        TakeReturned(*into, *returned);
    } else if (!plain) {
        // Taken out of the function all the same, as the holder takes it.
        CNValue dropped;
        TakeReturned(dropped, *returned);
    }
    if (d.target) {
        into->WriteBack();
        if (result) *result = *into;
    }
    return 1;
}

int32_t CExpressionExecuter::FailDirect(const DirectStatement& d) {
    const CToken& call = *m_compiled->nodes[static_cast<size_t>(d.call)].token;
    if (m_errorSink) m_errorSink->RaiseError(ErrorCode::FunctionFailed, call);
    ReportError();
    return 0;
}
