// The one-reference alarm expression parser and the rule that picks a parser for a text.
// Not here: the full bind parser (tags/bind_script_parser_impl).
#include "alarms/client/alarm_condition_parser.h"

#include <new>

#include "tags/bind_once.h"
#include "tags/bind_script_parser_impl.h"

CNPAlarmContitionSimpleParser::~CNPAlarmContitionSimpleParser() { Stop(0); }

bool CNPAlarmContitionSimpleParser::Parse(std::u16string_view text) {
    m_text = platform::String(text);
    return true;
}

bool CNPAlarmContitionSimpleParser::Start(int32_t argument) {
    ConnectionPoint* point = GetConnectionPoint();
    if (!point) return false;
    // A second Start must not leak the handle of the first.
    Stop(argument);
    return point->Resolve(GetThis(), m_text, true, m_reference, argument);
}

bool CNPAlarmContitionSimpleParser::Stop(int32_t argument) {
    if (m_reference == 0) return true;
    const Handle handle = m_reference;
    m_reference = 0;
    ConnectionPoint* point = GetConnectionPoint();
    return point ? point->Release(GetThis(), handle, argument) : true;
}

CNValue* CNPAlarmContitionSimpleParser::Evaluate(int32_t argument) {
    ConnectionPoint* point = GetConnectionPoint();
    if (!point || m_reference == 0) return nullptr;
    return point->ReadValue(GetThis(), m_reference, argument);
}

namespace alarms {

CNBindScriptParser* CreateAlarmExpressionParser(CNBindScriptParser::ConnectionPoint* connectionPoint,
                                                std::u16string_view text) {
    if (text.empty()) return nullptr;
    CNBindScriptParser* parser = nullptr;
    if (IsSingleTagReference(text))
        parser = new (std::nothrow) CNPAlarmContitionSimpleParser;
    else
        parser = new (std::nothrow) CNBindScriptParserImpl;
    if (!parser) return nullptr;
    parser->SetConnectionPoint(connectionPoint);
    parser->Parse(text);
    return parser;
}

}  // namespace alarms
