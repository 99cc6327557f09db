// The base of every script parser: what a short-lived parser shares with the one that made it
// (tokenizer, script object, scope, function, engine, nesting depth) and the steps all of them
// repeat: reading with the lexical-error check, recording an error, making a statement linked
// into the tree and attaching a compiled expression to it. Not here: any grammar rule.
#pragma once

#include <cstdint>

#include "script/compiler_error.h"
#include "script/token.h"

class CQMTokenizer;
class ISCTreeObject;
class CSCStatement;
class CSCFunctionStatement;
class CSCDeclareStatement;
class CSCExpressionStatement;
class CExpressionParser;

namespace script {
struct StepState;
}

class CQMParser {
public:
    // Statements nested deeper than this (blocks, loops, branches, cases) are error 2, so a
    // hostile script gets an error instead of exhausting the stack.
    static constexpr int32_t kMaxStatementNesting = 256;

    // No script object, scope, function or engine; nesting depth 0.
    explicit CQMParser(CQMTokenizer& tokenizer);
    CQMParser(const CQMParser&) = delete;
    CQMParser& operator=(const CQMParser&) = delete;
    virtual ~CQMParser() = default;

    // Parses one construct starting at `token`; leaves in `token` the last token read. False
    // after a failure, which has been recorded in the tokenizer (a case or default label that
    // ends a block fails without recording).
    virtual bool Parse(CToken& token) = 0;

    // Copies the creator's script object, function, engine and depth (one deeper) and takes
    // `scope` as the scope of the new statements.
    void InheritFrom(const CQMParser& creator, CSCStatement* scope);

    CQMTokenizer& GetTokenizer() const { return m_tokenizer; }
    // Null before it was set.
    ISCTreeObject* GetScriptObject() const { return m_scriptObject; }
    void SetScriptObject(ISCTreeObject* object) { m_scriptObject = object; }
    // Null at object level.
    CSCStatement* GetScope() const { return m_scope; }
    void SetScope(CSCStatement* scope) { m_scope = scope; }
    // Null at object level.
    CSCFunctionStatement* GetFunction() const { return m_function; }
    void SetFunction(CSCFunctionStatement* function) { m_function = function; }
    // The step state every new statement is constructed with; may be null (no debugger).
    script::StepState* GetEngine() const { return m_engine; }
    void SetEngine(script::StepState* engine) { m_engine = engine; }

    // Hands the tokenizer's current error record to the script object's engine as a
    // "Runtime Error"; returns 1, also when there is no script object or engine to report to.
    int32_t ReportRuntimeError();

protected:
    // The next token into `t`; false after a lexical error, with code 2 recorded for it.
    bool Read(CToken& t);
    // Records `code` for `t`; returns false for the caller to pass on.
    bool Fail(script::ErrorCode code, const CToken& t);

    // A new statement of type T linked to `parent`, the parser's function, script object and
    // engine; never null.
    template <typename T>
    T* NewStatement(CSCStatement* parent) {
        T* s = new T(m_engine);
        Link(*s, parent);
        return s;
    }
    void Link(CSCStatement& s, CSCStatement* parent) const;

    // Runs the expression parser from `t` (already appended) and checks that the expression
    // ended with `terminator`; any other terminator is error 2. False after a failure.
    bool ParseTerminated(CExpressionParser& expression, CToken& t, script::TokenKind terminator);
    // Converts the expression and gives it to the statement with its positions and line.
    void Attach(CSCExpressionStatement& statement, CExpressionParser& expression);
    void Attach(CSCDeclareStatement& statement, CExpressionParser& expression);
    // The 0-based line of a source position (the newlines before it).
    int32_t LineOf(int32_t position) const;

    // How many statement parsers enclose this one.
    int32_t GetDepth() const { return m_depth; }

    CQMTokenizer& m_tokenizer;
    ISCTreeObject* m_scriptObject = nullptr;
    CSCStatement* m_scope = nullptr;
    CSCFunctionStatement* m_function = nullptr;
    script::StepState* m_engine = nullptr;
    int32_t m_depth = 0;
};
