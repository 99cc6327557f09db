// The plain tag reference test and the one-time evaluation of a bind text.
// Not here: the compiler or the evaluator themselves.
#include "tags/bind_once.h"

#include "tags/bind_script_parser_impl.h"
#include "tags/tag_parser_tokenizer.h"

bool IsSingleTagReference(std::u16string_view text) {
    CTagParserTokenizer tokenizer;
    tokenizer.Reset(text);
    CTagParserToken token;
    if (!tokenizer.NextToken(token) || token.GetKind() != TAGTOKENKIND::Name) return false;
    if (!tokenizer.NextToken(token)) return false;
    return token.GetKind() == TAGTOKENKIND::End && token.GetPosition() == -1;
}

CNValue* EvaluateBindTextOnce(CNBindScriptParser::ConnectionPoint* owner, std::u16string_view text) {
    if (text.empty() || !owner) return nullptr;
    auto* parser = new CNBindScriptParserImpl();
    parser->SetConnectionPoint(owner);
    CNValue* value = nullptr;
    if (parser->Parse(text) && parser->Start(0)) {
        value = parser->Evaluate(0);
        parser->Stop(0);
    }
    parser->Delete();
    return value;
}
