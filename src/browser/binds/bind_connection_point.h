// The project's host of all bind parsers: it makes the parser for a bind text, resolves the
// names of expressions ("$PROP$", "$Name$" properties of the owner, tags of the suite), reads,
// writes and calls functions for them, and connects the tags and builds the binds once per
// project. The project browser owns one and lends it the root, the suite and the engine.
// Not here: the parsers themselves (bind_parsers.h) or the "B." functions (bind_functions.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "browser/binds/bind_functions.h"
#include "net/connect_settings.h"
#include "objects/bind_script_parser.h"
#include "platform/string.h"

class CNPRootClient;
class CNPTag;
class CNPTagServer;

namespace script {
class ScriptEngine;
}

// What a handle of the bind connection point stands for when it names a property. A tag's handle
// is the tag itself, without a record: nearly every name of a project is a tag.
struct BINDREFERENCE {
    static constexpr int32_t kTag = 1;            // no record: the handle is the tag
    static constexpr int32_t kBoundProperty = 2;  // "$PROP$"
    static constexpr int32_t kNamedProperty = 3;  // "$Name$"

    int32_t kind = 0;
    // The connection point for kind 2, else null.
    void* target = nullptr;
    // Kind 3: the property name without the dollar signs.
    platform::String name;
};

namespace browser {

class BindConnectionPoint : public CNBindScriptParser::ConnectionPoint {
public:
    BindConnectionPoint() = default;
    BindConnectionPoint(const BindConnectionPoint&) = delete;
    BindConnectionPoint& operator=(const BindConnectionPoint&) = delete;

    // ---- What the project browser lends (not owned; null while there is no project).
    void SetRoot(CNPRootClient* root) { m_root = root; }
    void SetTagServer(CNPTagServer* suite) { m_suite = suite; }
    void SetScript(script::ScriptEngine* engine) { m_script = engine; }
    void SetInstance(uint32_t instance) { m_instance = instance; }
    CNPRootClient* GetRoot() const { return m_root; }
    CNPTagServer* GetTagServer() const { return m_suite; }
    script::ScriptEngine* GetScript() const { return m_script; }
    bool AreBindsBuilt() const { return m_bindsBuilt; }

    // A new parser for the text (the caller deletes it): a simple one when the text is a lone
    // tag name, else a full one; input or output by the flag. Never null.
    CNBindScriptParser* CreateBindParser(std::u16string_view text, bool input);

    // Once per project: starts the suite with the root's tag settings and builds the binds of the
    // whole tree. False (nothing done) without a root or suite, or when already built.
    bool ConnectTagsAndBuildBinds();
    // While built: stops the suite, then deletes the tree's expressions, tag subscriptions and
    // binds. False when the binds were not built.
    bool DisconnectTagsAndReleaseBinds();

    // ---- The parsers' connection point.
    // A new record in handle; false (handle 0) for a tag the suite cannot give.
    bool ResolveBindReference(CNBindScriptParser* parser, const platform::String& name, bool isRead,
                              CNBindScriptParser::Handle& handle, int32_t argument);
    // Unsubscribes a tag and frees the record; true (also for handle 0).
    bool ReleaseBindReference(CNBindScriptParser* parser, CNBindScriptParser::Handle handle, int32_t argument);
    // A new value (count 1); null for handle 0, an unknown kind, a missing owner or property.
    CNValue* ReadBindReference(CNBindScriptParser* parser, CNBindScriptParser::Handle handle, int32_t argument);
    // The same into the caller's empty value, without a heap value; false where that answers null.
    bool ReadBindReferenceInto(CNBindScriptParser* parser, CNBindScriptParser::Handle handle, CNValue& value);
    // The write's answer; false without owner or suite; true for an unknown kind.
    bool WriteBindReference(CNBindScriptParser* parser, CNBindScriptParser::Handle handle, const CNValue& value);
    // Runs a function of an expression; always true (a call nobody answers leaves false).
    bool CallBindFunctionByName(CNBindScriptParser* parser, const platform::String& name,
                                CNValue::ArgumentList& arguments, CNValue& result, VALUECACHE** cache);
    // The number of a function name: "c", "Math." and "::" names, "B." functions each by their
    // own number, any other name a method or script function of the owner.
    int32_t FindFunction(const platform::String& name) override;
    // CallBindFunctionByName for the number FindFunction gave for that name; a number it does not
    // give (0) goes by the name.
    bool CallBindFunctionById(CNBindScriptParser* parser, int32_t id, const platform::String& name,
                              CNValue::ArgumentList& arguments, CNValue& result, VALUECACHE** cache);

    bool Resolve(CNBindScriptParser* parser, const platform::String& name, bool isRead,
                 CNBindScriptParser::Handle& handle, int32_t argument) override {
        return ResolveBindReference(parser, name, isRead, handle, argument);
    }
    bool Release(CNBindScriptParser* parser, CNBindScriptParser::Handle handle, int32_t argument) override {
        return ReleaseBindReference(parser, handle, argument);
    }
    CNValue* ReadValue(CNBindScriptParser* parser, CNBindScriptParser::Handle handle, int32_t argument) override {
        return ReadBindReference(parser, handle, argument);
    }
    bool ReadValueInto(CNBindScriptParser* parser, CNBindScriptParser::Handle handle, int32_t argument,
                       CNValue& value) override {
        (void)argument;
        return ReadBindReferenceInto(parser, handle, value);
    }
    CNPTag* TagOfHandle(CNBindScriptParser::Handle handle) override;
    // The property record a handle stands for; null for a tag's handle or none.
    static const BINDREFERENCE* PropertyOfHandle(CNBindScriptParser::Handle handle);
    bool ReadTagValueInto(CNPTag* tag, CNValue& value) override;
    bool WriteValue(CNBindScriptParser* parser, CNBindScriptParser::Handle handle, const CNValue& value) override {
        return WriteBindReference(parser, handle, value);
    }
    // The "B." functions and "c" read their arguments in place.
    bool ReadsArgumentsInPlace(const platform::String& name) override;
    bool CallFunction(CNBindScriptParser* parser, const platform::String& name, CNValue::ArgumentList& arguments,
                      CNValue& result, VALUECACHE** cache) override {
        return CallBindFunctionByName(parser, name, arguments, result, cache);
    }
    bool CallFunctionById(CNBindScriptParser* parser, int32_t id, const platform::String& name,
                          CNValue::ArgumentList& arguments, CNValue& result, VALUECACHE** cache) override {
        return CallBindFunctionById(parser, id, name, arguments, result, cache);
    }

private:
    // The numbers of FindFunction; a "B." function's is the first plus its own.
    static constexpr int32_t kListFunction = 1;
    static constexpr int32_t kMathFunction = 2;
    static constexpr int32_t kRootScriptFunction = 3;
    static constexpr int32_t kMethodFunction = 4;
    static constexpr int32_t kUnknownBindFunction = 5;
    static constexpr int32_t kFirstBindFunction = 16;

    CNPRootClient* m_root = nullptr;
    CNPTagServer* m_suite = nullptr;
    script::ScriptEngine* m_script = nullptr;
    uint32_t m_instance = 0;
    bool m_bindsBuilt = false;
    // The root's own settings as the suite was started with them; they must outlive the suite's run.
    CONNECTSETTINGS m_settings;
    BlinkSpecMarks m_blinkSpecs;
};

}  // namespace browser
