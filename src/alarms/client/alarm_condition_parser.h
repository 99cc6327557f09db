// CNPAlarmContitionSimpleParser: the parser of an alarm expression text that is one tag
// reference, read through its connection point as a whole, and the one rule by which the alarm
// objects choose between it and the full bind parser. Not here: the bind language itself.
#pragma once

#include <string_view>

#include "objects/bind_script_parser.h"
#include "platform/string.h"

class CNPAlarmContitionSimpleParser : public CNBindScriptParser {
public:
    CNPAlarmContitionSimpleParser() = default;

    // Keeps the text; always true.
    bool Parse(std::u16string_view text) override;
    // Resolves the whole text as one read reference; what the connection point answers (false
    // without one).
    bool Start(int32_t argument) override;
    // Releases the reference when one is held and answers the release; true otherwise.
    bool Stop(int32_t argument) override;
    // The connection point's value of the reference (count 1, the caller releases it); null when
    // nothing is resolved or the reference has no value.
    CNValue* Evaluate(int32_t argument) override;
    void Delete() override { delete this; }

    const platform::String& GetText() const { return m_text; }
    // The handle of the resolved reference; 0 when none.
    Handle GetReference() const { return m_reference; }

protected:
    // Releases a reference still held.
    ~CNPAlarmContitionSimpleParser() override;

private:
    platform::String m_text;
    Handle m_reference = 0;
};

namespace alarms {

// The parser of an alarm expression text with its connection point set and the text parsed (not
// started): the simple parser for one plain tag reference, the full bind parser otherwise. Null
// for an empty text. The caller frees it with Delete.
CNBindScriptParser* CreateAlarmExpressionParser(CNBindScriptParser::ConnectionPoint* connectionPoint,
                                                std::u16string_view text);

}  // namespace alarms
