// A recording connection point for the bind expression tests: names resolve to numbered handles,
// reads answer the values the test sets, writes and calls are logged, and functions are small
// lambdas of the test. Plus helpers that render compiled pairs and values as short texts.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/value.h"
#include "objects/bind_script_parser.h"
#include "tags/bind_script_parser_impl.h"

namespace bind_test {

inline std::string Utf8(const platform::String& text) { return text.ToUtf8(); }

// "#NOTHING#" for an empty value; otherwise the plain literal text.
inline std::string Literal(const CNValue& value) { return Utf8(value.ToLiteral(CNValue::LiteralEscape::Plain)); }

class RecordingPoint : public CNBindScriptParser::ConnectionPoint {
public:
    using Handle = CNBindScriptParser::Handle;
    using Function = std::function<bool(CNValue::ArgumentList&, CNValue&, VALUECACHE**)>;

    bool Resolve(CNBindScriptParser*, const platform::String& name, bool isRead, Handle& handle, int32_t) override {
        const std::string text = Utf8(name);
        log.push_back("Resolve:" + text + (isRead ? ":read" : ":write"));
        if (failResolve.count(text)) return false;
        handle = m_next++;
        m_names[handle] = text;
        return true;
    }
    bool Release(CNBindScriptParser*, Handle handle, int32_t) override {
        log.push_back("Release:" + NameOf(handle));
        m_names.erase(handle);
        return !failRelease;
    }
    CNValue* ReadValue(CNBindScriptParser*, Handle handle, int32_t) override {
        const auto found = values.find(NameOf(handle));
        return found == values.end() ? nullptr : new CNValue(found->second);
    }
    bool WriteValue(CNBindScriptParser*, Handle handle, const CNValue& value) override {
        const std::string name = NameOf(handle);
        log.push_back("Write:" + name + "=" + Literal(value));
        if (failWrite.count(name)) return false;
        values[name] = value;
        return true;
    }
    bool CallFunction(CNBindScriptParser*, const platform::String& name, CNValue::ArgumentList& arguments,
                      CNValue& result, VALUECACHE** cache) override {
        const auto found = functions.find(Utf8(name));
        return found != functions.end() && found->second(arguments, result, cache);
    }

    // The name a live handle stands for; "?" for an unknown or released one.
    std::string NameOf(Handle handle) const {
        const auto found = m_names.find(handle);
        return found == m_names.end() ? "?" : found->second;
    }
    size_t LiveHandles() const { return m_names.size(); }

    // A GOOD number, text or bool value under a name.
    void Set(const std::string& name, double number, uint8_t quality = CNValue::kQualityGood) {
        CNValue value(number);
        value.SetQuality(quality);
        values[name] = value;
    }

    std::map<std::string, CNValue> values;
    std::map<std::string, Function> functions;
    std::set<std::string> failResolve;
    std::set<std::string> failWrite;
    bool failRelease = false;
    std::vector<std::string> log;

private:
    Handle m_next = 1;
    std::map<Handle, std::string> m_names;
};

// Owns a parser for the length of a test.
struct ParserHolder {
    ParserHolder() : parser(new CNBindScriptParserImpl()) {}
    explicit ParserHolder(RecordingPoint& point) : ParserHolder() { parser->SetConnectionPoint(&point); }
    ~ParserHolder() {
        if (parser) parser->Delete();
    }
    ParserHolder(const ParserHolder&) = delete;
    ParserHolder& operator=(const ParserHolder&) = delete;
    CNBindScriptParserImpl* operator->() const { return parser; }
    CNBindScriptParserImpl* parser;
};

// One postfix list: names as written, references "&name", calls "name()", omitted arguments "_".
inline std::string Render(std::span<const CTagParserToken> list) {
    std::string out;
    for (const CTagParserToken& token : list) {
        if (!out.empty()) out += ' ';
        switch (token.GetKind()) {
            case TAGTOKENKIND::Reference:
                out += "&" + Utf8(token.GetText());
                break;
            case TAGTOKENKIND::Function:
                out += Utf8(token.GetText()) + "()";
                break;
            case TAGTOKENKIND::Omitted:
                out += "_";
                break;
            default:
                out += Utf8(token.GetText());
                break;
        }
    }
    return out;
}

// Every pair as "condition : value", pairs joined by " ; ", an empty condition as "default".
inline std::string Render(const CNBindScriptParserImpl& parser) {
    std::string out;
    for (const BINDPAIR& pair : parser.GetPairs()) {
        if (!out.empty()) out += " ; ";
        out += parser.ConditionOf(pair).empty() ? "default" : Render(parser.ConditionOf(pair));
        out += " : " + Render(parser.ExpressionOf(pair));
    }
    return out;
}

}  // namespace bind_test
