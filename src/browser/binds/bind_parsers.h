// The browser's four bind parsers, one per direction and shape of a bind text: a lone tag name
// (simple) or any other expression (full, compiled by the tags folder). Each is also the
// subscriber of its own tags. Not here: the names they resolve (the bind connection point) or
// the owner's passes over them (panel objects).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "objects/bind_script_parser.h"
#include "objects/short_text.h"
#include "objects/tag_subscriber.h"
#include "platform/string.h"
#include "tags/bind_script_parser_impl.h"

namespace browser {

// The rule every input parser follows before it evaluates: with force 0 a clear changed flag
// lets it through only when a refresh period is set and the period number moved on (stored
// then); the changed flag is cleared. False when there is nothing to evaluate.
bool InputIsDue(CNBindScriptParser& parser, int32_t force);

}  // namespace browser

// A bind text that is one tag name, either direction: the name and its handle. Each parser
// derives from the subscriber first, so that the subscriber a tag holds is the parser's start
// and the fields a change notice touches (the parser's first ones) follow its table. On a line
// of its own: what an input visit reads then lies in its first three lines, the handle included
// (unaligned, the tick with no tag written took 5-8 % longer).
class alignas(CNBindScriptParser::kLineBytes) CNPBindScriptParserSimple : public CNPTagServer::ServerConnectionPoint,
                                                                          public CNBindScriptParser {
public:
    // Keeps the text as the tag name, without its single quotes when it is longer than two
    // characters and quoted at both ends; always true.
    bool Parse(std::u16string_view text) override;
    // Resolves the name through the connection point (an earlier handle is released first);
    // false without a connection point or when the name does not resolve.
    bool Start(int32_t argument) override;
    // Releases the handle (then none); true without one, else the release's answer.
    bool Stop(int32_t argument) override;
    void Delete() override { delete this; }
    // The parser itself.
    CNPTagServer::ServerConnectionPoint* GetSubscriber() override { return this; }

    std::u16string_view GetTagName() const { return m_tagName.view(); }
    // 0 while not started.
    Handle GetHandle() const { return m_handle; }

protected:
    CNPBindScriptParserSimple() { SetIdleWhileUnmarked(); }
    // Releases a handle still held, so no subscription outlives the parser.
    ~CNPBindScriptParserSimple() override;
    virtual bool IsInput() const = 0;

    // An input's tag while it holds a handle the connection point names a tag by (TagOfHandle); null
    // otherwise. First, in the line of the parser's last fields, which an input visit reads.
    CNPTag* m_tag = nullptr;
    Handle m_handle = 0;

private:
    // Read when the parser starts: one pointer instead of a string record.
    objects::ShortText m_tagName;
};

class CNPBindScriptParserSimpleInput final : public CNPBindScriptParserSimple {
public:
    CNPBindScriptParserSimpleInput() = default;
    // The tag's value when the parser is due (InputIsDue), count 1 for the caller; null when not
    // due, without a handle or connection point, or when the value has no elements.
    CNValue* Evaluate(int32_t force) override;
    // The same into the caller's empty value, without a heap value.
    bool EvaluateInto(int32_t force, CNValue& value) override;
    // The one name (none before Parse).
    void GetReferenceNames(std::vector<platform::String>& names) override;
    // A changed notice marks the parser changed.
    void OnTagValueChanged(CNPTag* tag, std::u16string_view tagName, const CNValue& value, bool changed) override;
    bool WantsValue() override { return true; }

private:
    bool IsInput() const override { return true; }
};

class CNPBindScriptParserSimpleOutput final : public CNPBindScriptParserSimple {
public:
    CNPBindScriptParserSimpleOutput() = default;
    // When changed and started: writes the owner's bound property to the tag and answers a new
    // boolean of the write's success; null when not changed, without a handle, owner or
    // connection point, or when the owner has no such property.
    CNValue* Evaluate(int32_t argument) override;
    bool WantsValue() override { return false; }

private:
    bool IsInput() const override { return false; }
};

// Any other input text: the compiled expression, evaluated when due. On a line of its own as
// the simple ones are, in three lines.
class alignas(CNBindScriptParser::kLineBytes) CNPBindScriptParserInput final
    : public CNPTagServer::ServerConnectionPoint,
      public CNBindScriptParserImpl {
public:
    CNPBindScriptParserInput() { SetIdleWhileUnmarked(); }
    // The tags are released here, while the parser still answers itself as their subscriber.
    ~CNPBindScriptParserInput() override { ReleaseAll(0); }
    // The parser itself.
    CNPTagServer::ServerConnectionPoint* GetSubscriber() override { return this; }
    // The expression's value when due (InputIsDue), count 1 for the caller; null when not due,
    // when no pair gives a value, or when the value has no elements.
    CNValue* Evaluate(int32_t force) override;
    bool EvaluateInto(int32_t force, CNValue& value) override;
    void OnTagValueChanged(CNPTag* tag, std::u16string_view tagName, const CNValue& value, bool changed) override;
    bool WantsValue() override { return true; }
};

// Any other output text: the compiled assignments, run when the property changed.
class CNPBindScriptParserOutput final : public CNPTagServer::ServerConnectionPoint, public CNBindScriptParserImpl {
public:
    CNPBindScriptParserOutput() { SetIdleWhileUnmarked(); }
    // The tags are released here, while the parser still answers itself as their subscriber.
    ~CNPBindScriptParserOutput() override { ReleaseAll(0); }
    // The parser itself.
    CNPTagServer::ServerConnectionPoint* GetSubscriber() override { return this; }
    // When changed: the expression's value (the assignments' success as a boolean), count 1 for
    // the caller; null when not changed or when the expression gives nothing.
    CNValue* Evaluate(int32_t argument) override;
    // Through Evaluate above, not the compiled expression's own: the changed flag decides.
    bool EvaluateInto(int32_t argument, CNValue& value) override {
        return CNBindScriptParser::EvaluateInto(argument, value);
    }
    bool WantsValue() override { return false; }
};
