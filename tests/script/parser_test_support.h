// A fixture that compiles whole scripts into the fake script object of the statement tests and
// prints what the parsers built: statements as text1 with their conditions, case values,
// postfix sequences in evaluation order and children in braces. Not a parser: only readers of
// the trees that the real parsers build.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "script/parser_declarations.h"
#include "script/statement.h"
#include "script/tokenizer.h"
#include "statement_test_support.h"

namespace parser_test {

using exec_test::FakeEngine;
using exec_test::FakeObject;
using exec_test::Utf8;
using platform::String;
using tree_test::FakeTreeObject;

// The postfix sequence in evaluation order without the closing ";", tokens separated by blanks.
inline std::string PostfixText(const script::Postfix& postfix) {
    std::string out;
    for (auto it = postfix.rbegin(); it != postfix.rend(); ++it) {
        if (it->kind == script::TokenKind::Semicolon && it->position == -1) continue;
        if (!out.empty()) out += ' ';
        out += it->text.ToUtf8();
    }
    return out;
}

// The postfix of an expression statement; empty without one.
inline std::string PostfixOf(const CSCStatement* s) {
    if (!s) return "";
    const auto* e = static_cast<const CSCExpressionStatement*>(s);
    if (!e->GetExecuter() || !e->GetExecuter()->GetPostfix()) return "";
    return PostfixText(*e->GetExecuter()->GetPostfix());
}

// text1, "<postfix>" for expressions, "(condition)" for loops, branches and switches, "=value"
// for case labels, then the children in braces.
inline std::string Dump(const CSCStatement* s) {
    using script::StatementKind;
    std::string out = s->GetText1().ToUtf8();
    switch (s->GetKind()) {
        case StatementKind::Expression:
        case StatementKind::Return:
            out += "<" + PostfixOf(s) + ">";
            break;
        case StatementKind::While:
            out += "(" + Dump(static_cast<const CSCWhileStatement*>(s)->GetCondition()) + ")";
            break;
        case StatementKind::For:
            if (auto* c = static_cast<const CSCForStatement*>(s)->GetCondition()) out += "(" + Dump(c) + ")";
            break;
        case StatementKind::If:
            if (auto* c = static_cast<const CSCIfStatement*>(s)->GetCondition()) out += "(" + Dump(c) + ")";
            break;
        case StatementKind::SwitchCase:
            out += "(" + Dump(static_cast<const CSCSwitchCaseStatement*>(s)->GetSelector()) + ")";
            break;
        case StatementKind::Case:
            if (s->GetText1() == u"case")
                out += "=" + static_cast<const CSCCaseStatement*>(s)
                                 ->GetCaseValue()
                                 .ToLiteral(CNValue::LiteralEscape::Plain)
                                 .ToUtf8();
            break;
        default:
            break;
    }
    if (s->GetChildCount() > 0) {
        out += " {";
        for (size_t i = 0; i < s->GetChildCount(); ++i) out += " " + Dump(s->GetChild(i));
        out += " }";
    }
    return out;
}

// Calls the function of the script object by plain name with number arguments (first to
// last): the literal of its result, or "failed".
template <typename Script>
std::string CallLiteral(Script& script, const String& name, std::vector<double> arguments) {
    std::vector<CNValue*> values;
    CNValue::ArgumentList list;
    for (double a : arguments) {
        values.push_back(new CNValue(a));
        list.push_front(values.back());
    }
    const int32_t r = script.CallFunction(script.GetPrefix() + u"." + name, list);
    for (CNValue* v : values) v->Release();
    if (r != 0) return "failed";
    return script.GetResultHolder()->ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8();
}

class ParserFixture : public ::testing::Test {
protected:
    ParserFixture()
        : form(new FakeObject(u"form")), script(std::make_unique<FakeTreeObject>(&engine, &tokenizer, form, nullptr)) {}
    ~ParserFixture() override {
        script.reset();
        form->Release();
    }

    // Compiles the text into the script object; the depths and the with stack must be back at
    // 0 whatever the result.
    bool Compile(std::u16string_view text) {
        tokenizer.SetSource(String(text));
        const bool ok = CObjectParser::Compile(tokenizer, script.get(), &state);
        EXPECT_EQ(tokenizer.GetLoopDepth(), 0) << Utf8(text);
        EXPECT_EQ(tokenizer.GetSwitchDepth(), 0) << Utf8(text);
        EXPECT_EQ(tokenizer.GetWithCount(), 0) << Utf8(text);
        return ok;
    }
    // The body of function Go (without its final "nop") as Dump prints it, or the error.
    std::string Body(std::u16string_view body) {
        if (!Compile(std::u16string(u"function Go() {") + std::u16string(body) + u"}")) return "error: " + Message();
        CSCFunctionStatement* f = script->Function(u"Go");
        if (!f) return "no function";
        std::string out;
        for (size_t i = 0; i + 1 < f->GetChildCount(); ++i) out += (out.empty() ? "" : " ") + Dump(f->GetChild(i));
        return out;
    }
    std::string Message() const { return tokenizer.GetError().message.ToUtf8(); }

    // Calls the function by plain name: the literal of its result, or "failed".
    std::string Call(const String& name, std::vector<double> arguments = {}) {
        return CallLiteral(*script, name, std::move(arguments));
    }
    // Runs every object-level declaration once, as the engine does after a compile.
    bool RunDeclarations() {
        for (const auto& v : script->Variables()) {
            if (v->Execute() != 0) return false;
        }
        return true;
    }
    // The literal of an object-level variable; "none" when there is no such variable.
    std::string Variable(const String& name) {
        CNValue* v = script->FindVariable(name);
        return v ? v->ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8() : "none";
    }

    CQMTokenizer tokenizer;
    FakeEngine engine;
    script::StepState state;
    FakeObject* form;
    std::unique_ptr<FakeTreeObject> script;
};

}  // namespace parser_test
