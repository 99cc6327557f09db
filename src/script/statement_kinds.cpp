// The simple statements: no-op, declarations, functions with their parameters, expressions,
// return, blocks, break and continue. Loops, if chains and switches are in
// control_statements.cpp.
#include "script/statement.h"

#include <array>
#include <atomic>

#include "script/compiled_expression.h"
#include "script/evaluation_frame.h"
#include "script/number_operations.h"

using script::StatementKind;
using script::TokenKind;

namespace {

std::atomic<bool> g_literalStoreEnabled{true};

}  // namespace

CSCNOPStatement::CSCNOPStatement(script::StepState* engine) : CSCStatement(engine, StatementKind::NOP, false) {}

// ---- declarations ----

CSCDeclareStatement::CSCDeclareStatement(script::StepState* engine)
    : CSCStatement(engine, StatementKind::Declare, false) {}

CSCDeclareStatement::~CSCDeclareStatement() {
    if (m_value) m_value->Release();
}

int32_t CSCDeclareStatement::Reset() {
    if (m_value) m_value->SetNumber(0);
    return CSCStatement::Reset();
}

void CSCDeclareStatement::SetInitializer(script::Postfix postfix, CQMTokenizer* errorSink) {
    m_postfix.Store(std::move(postfix));
    TakeErrorSink(errorSink);
}

void CSCDeclareStatement::SetInitializerOrder(script::PostfixOrder postfix, CQMTokenizer* errorSink) {
    m_postfix.Store(postfix);
    TakeErrorSink(errorSink);
}

void CSCDeclareStatement::TakeErrorSink(CQMTokenizer* errorSink) {
    m_errorSink = errorSink;
    if (m_executer) m_executer->Setup(errorSink, GetScriptObject(), m_postfix.Plain());
}

void CSCDeclareStatement::SetValue(CNValue* value) {
    if (value) value->AddRef();
    if (m_value) m_value->Release();
    m_value = value;
    m_valueUnbound = !value;
}

int32_t CSCDeclareStatement::Work() {
    // An empty initializer evaluates to nothing.
    if (m_postfix.IsEmpty()) return script::kExecCompleted;
    if (m_runsOnce && !m_executer && StoreLiteral()) return script::kExecCompleted;
    if (!m_executer)
        m_executer = std::make_unique<CExpressionExecuter>(m_errorSink, GetScriptObject(), m_postfix.Plain());
    m_executer->SetRunsOnce(m_runsOnce);
    // The initializer assigns the variable by name; the value left is copied back onto it.
    return m_executer->Evaluate(this, GetValue()) ? script::kExecCompleted : script::kExecFailed;
}

void CSCDeclareStatement::SetLiteralStoreEnabled(bool on) {
    g_literalStoreEnabled.store(on, std::memory_order_relaxed);
}

bool CSCDeclareStatement::StoreLiteral() {
    if (!g_literalStoreEnabled.load(std::memory_order_relaxed)) return false;
    // The loop reads the list from its end: the name, the literal, the assignment, up to the ";".
    std::array<script::PackedPostfix::TokenView, 4> tokens;
    if (!m_postfix.View(tokens)) return false;
    const auto& [end, assign, literal, name] = tokens;
    if (end.kind != TokenKind::Semicolon || assign.kind != TokenKind::Assign || name.kind != TokenKind::Name)
        return false;
    if (literal.kind != TokenKind::Literal && literal.kind != TokenKind::Bool && literal.kind != TokenKind::Integer &&
        literal.kind != TokenKind::Real)
        return false;
    // The name must find this declaration's own value, as the look-up does first for every name
    // but these three; a name kept from before is left to the loop.
    if (name.text != Text1() || name.text == u"parent" || name.text == u"root" || name.text == u"this") return false;
    if (name.text.find(u'.') != std::u16string_view::npos || HasNameCache()) return false;
    // Too deep, the loop fails at its first token.
    if (script::detail::t_depth >= CExpressionExecuter::kMaxNesting) return false;
    CNValue* const value = GetValue();
    if (!value) return false;
    CNValue parsed;
    parsed.ParseLiteral(literal.text, CNValue::LiteralEscape::Plain);
    value->TakeValue(parsed);
    value->WriteBack();
    return true;
}

// ---- functions ----

CSCFunctionStatement::CSCFunctionStatement(script::StepState* engine)
    : CSCStatement(engine, StatementKind::Function, true) {}

CSCFunctionStatement::~CSCFunctionStatement() {
    if (m_result) m_result->Release();
}

bool CSCFunctionStatement::AddParameter(CSCDeclareStatement* declaration, const platform::String& name,
                                        bool byReference) {
    if (!declaration) return false;
    declaration->MarkParameter(byReference);
    Parameter p;
    p.declaration.reset(declaration);
    p.name = name;
    p.byReference = byReference;
    m_parameters.push_back(std::move(p));
    if (byReference) m_referenceParameter = true;
    return true;
}

// ---- expressions ----

CSCExpressionStatement::CSCExpressionStatement(script::StepState* engine)
    : CSCExpressionStatement(engine, StatementKind::Expression) {}

CSCExpressionStatement::CSCExpressionStatement(script::StepState* engine, StatementKind kind)
    : CSCStatement(engine, kind, false) {}

CSCExpressionStatement::~CSCExpressionStatement() {
    m_executer.reset();
    if (m_result) m_result->Release();
}

int32_t CSCExpressionStatement::Reset() {
    m_pendingKind = CNValue::Kind::None;
    if (m_result) m_result->SetNumber(0);
    return CSCStatement::Reset();
}

void CSCExpressionStatement::SetExpression(script::Postfix postfix, CQMTokenizer* errorSink) {
    m_postfix.Store(std::move(postfix));
    TakeErrorSink(errorSink);
}

void CSCExpressionStatement::SetExpressionOrder(script::PostfixOrder postfix, CQMTokenizer* errorSink) {
    m_postfix.Store(postfix);
    TakeErrorSink(errorSink);
}

void CSCExpressionStatement::TakeErrorSink(CQMTokenizer* errorSink) {
    m_errorSink = errorSink;
    m_expressionSet = true;
    if (m_executer) m_executer->Setup(errorSink, GetScriptObject(), m_postfix.Plain());
}

CExpressionExecuter* CSCExpressionStatement::MakeExecuter() const {
    if (!m_expressionSet) return nullptr;
    m_executer = std::make_unique<CExpressionExecuter>(m_errorSink, GetScriptObject(), m_postfix.Plain());
    return m_executer.get();
}

CSCReturnStatement::CSCReturnStatement(script::StepState* engine)
    : CSCExpressionStatement(engine, StatementKind::Return) {}

int32_t CSCReturnStatement::RunEvaluated() {
    if (script::StepState* e = GetEngine()) e->currentStatement = this;
    const int32_t r = CSCExpressionStatement::Execute();
    if (r != script::kExecCompleted) return r;
    // The value went straight into the function's result (ReturnTarget); "return;" gives the
    // statement's own value, the number 0 it never writes.
    CSCFunctionStatement* function = GetFunction();
    if (!function) return script::kExecReturn;
    if (HasExpression()) {
        function->DropReturned();
    } else {
        *function->GetResult() = *GetResult();
    }
    return script::kExecReturn;
}

int32_t CSCReturnStatement::RunUnhooked(CSCFunctionStatement& function) {
    if (script::StepState* e = GetEngine()) e->currentStatement = this;
    // The usual return first, without the tests of the others: a tree's run, which has an
    // expression to run.
    CExpressionExecuter* const executer = (RunsAsTree() || HasExpression()) && ReadsResult() ? GetExecuter() : nullptr;
    if (!executer) {
        const int32_t r = Work();
        if (r != script::kExecCompleted) return r;
        if (!HasExpression()) *function.GetResult() = *GetResult();
        return script::kExecReturn;
    }
    // A plain number or bool is left with the function for its caller, not stored and read back.
    CNValue::Kind kind = CNValue::Kind::None;
    double number = 0.0;
    const int given = executer->EvaluateScalar(this, function.GetResult(), kind, number);
    return function.ReturnedFrom(given, kind, number);
}

bool CSCReturnStatement::RunProgram(const CExpressionExecuter::NumberProgram& program, CSCFunctionStatement& function) {
    // "return name;" of a plain number, the usual return after a body's tests, is what its copy
    // would leave, as that number's store leaves it. Its checks save no registers: every other
    // shape is a tail call.
    if (program.store == CExpressionExecuter::NumberProgram::Store::Copy &&
        script::detail::t_depth < CExpressionExecuter::kMaxNesting) {
        const CNValue* v = *program.source;
        if (v && v->IsNumberAt(0) && script::detail::IsPlainScalar(*v)) {
            function.LeaveReturned(CNValue::Kind::Number, v->GetNumber(0));
            return true;
        }
    }
    return RunOtherProgram(program, function);
}

[[gnu::noinline]] bool CSCReturnStatement::RunOtherProgram(const CExpressionExecuter::NumberProgram& program,
                                                           CSCFunctionStatement& function) {
    using Store = CExpressionExecuter::NumberProgram::Store;
    if (program.store == Store::Result) {
        CNValue::Kind kind = program.kind;
        double number = 0.0;
        if (!CExpressionExecuter::NumberValue(program, kind, number)) return false;
        function.LeaveReturned(kind, number);
        return true;
    }
    // A plain bool is what its copy would leave, as that scalar's store leaves it.
    if (program.store == Store::Copy && script::detail::t_depth < CExpressionExecuter::kMaxNesting) {
        const CNValue* v = *program.source;
        if (v && script::detail::IsPlainScalar(*v)) {
            function.LeaveReturned(v->GetKindAt(0), v->GetNumber(0));
            return true;
        }
    }
    return CExpressionExecuter::RunNumbers(program, function.GetResult());
}

// ---- blocks, break, continue ----

CSCBraceStatement::CSCBraceStatement(script::StepState* engine) : CSCStatement(engine, StatementKind::Brace, true) {}

CSCBreakStatement::CSCBreakStatement(script::StepState* engine) : CSCStatement(engine, StatementKind::Break, false) {}

CSCContinueStatement::CSCContinueStatement(script::StepState* engine)
    : CSCStatement(engine, StatementKind::Continue, false) {}
