// CNBindScriptParser: one compiled direction (input or output) of one property's bind, as the
// panel objects drive it: the fields an owner sets and reads, the calls of its life
// (Parse, Start, Evaluate, Stop, Delete), and the ConnectionPoint through which a parser reaches
// names and functions. Not here: the bind language, its compiler or the parsers themselves (the
// tags folder derives them; the view's CreateBindParser makes them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "objects/property_key.h"
#include "objects/short_text.h"
#include "objects/tag_subscriber.h"
#include "platform/string.h"

class CNPObject;

// Storage that a bind function keeps for one call site between evaluations; the compiled call
// owns it and deletes it through this base.
class VALUECACHE {
public:
    virtual ~VALUECACHE() = default;
};

class CNBindScriptParser {
public:
    // Input parser states.
    static constexpr int32_t kStateActive = 0;
    // Decided at the first input sweep that reaches the parser (auto-colour binds).
    static constexpr int32_t kStatePending = 1;
    static constexpr int32_t kStateSetAside = 2;

    // A resolved reference as only the connection point understands it; 0 is none. Wide enough
    // for a pointer.
    using Handle = uintptr_t;

    // What a parser asks of whoever hosts it: resolving, reading and writing names and calling
    // functions. parser is the asking parser's GetThis; argument is the one given to the parser
    // operation that causes the call. Every host resolves, releases and reads its own names; the
    // other answers default to those of a host without tags or functions of its own.
    class ConnectionPoint {
    public:
        virtual ~ConnectionPoint() = default;
        // Makes a handle for a name of the expression; isRead when the expression reads the name
        // (not only assigns to it), so that changes are subscribed. False when the name stands
        // for nothing the host knows.
        virtual bool Resolve(CNBindScriptParser* parser, const platform::String& name, bool isRead, Handle& handle,
                             int32_t argument) = 0;
        // Forgets a handle that Resolve made; false when the release failed.
        virtual bool Release(CNBindScriptParser* parser, Handle handle, int32_t argument) = 0;
        // A new value (count 1, the caller releases it), or null when the name has none.
        virtual CNValue* ReadValue(CNBindScriptParser* parser, Handle handle, int32_t argument) = 0;
        // As ReadValue, but into the caller's value, which is empty on entry; false (value left
        // empty) where ReadValue answers null. Here through ReadValue.
        virtual bool ReadValueInto(CNBindScriptParser* parser, Handle handle, int32_t argument, CNValue& value) {
            CNValue* read = ReadValue(parser, handle, argument);
            if (!read) return false;
            value = *read;
            read->Release();
            return true;
        }
        // The tag a handle stands for, so that a parser of one tag may read it by ReadTagValueInto
        // without the handle; null here and for a handle of anything else.
        virtual CNPTag* TagOfHandle(Handle handle) {
            (void)handle;
            return nullptr;
        }
        // What ReadValueInto gives for a handle of that tag (TagOfHandle); false (value left empty) here.
        virtual bool ReadTagValueInto(CNPTag* tag, CNValue& value) {
            (void)tag, (void)value;
            return false;
        }
        // False when the write failed; true here.
        virtual bool WriteValue(CNBindScriptParser* parser, Handle handle, const CNValue& value) {
            (void)parser, (void)handle, (void)value;
            return true;
        }
        // True when the function of that name only reads its arguments, so that the expression may
        // hand it values it shares with others (its literals); false here: it gets copies. It
        // depends on the name alone: a call site asks once.
        virtual bool ReadsArgumentsInPlace(const platform::String& name) {
            (void)name;
            return false;
        }
        // Runs a function of the expression: arguments with the first one at the back (owned by
        // the caller), result empty with quality uncertain on entry; cache is the call site's
        // slot (the compiled call deletes what is left in it). False stops the evaluation; true here.
        virtual bool CallFunction(CNBindScriptParser* parser, const platform::String& name,
                                  CNValue::ArgumentList& arguments, CNValue& result, VALUECACHE** cache) {
            (void)parser, (void)name, (void)arguments, (void)result, (void)cache;
            return true;
        }
        // A number for the function of that name, for CallFunctionById to run it without reading
        // the name again. It depends on the name alone, so a call site asks once. 0 here: by name.
        virtual int32_t FindFunction(const platform::String& name) {
            (void)name;
            return 0;
        }
        // CallFunction for the number FindFunction gave for that name; here by the name.
        virtual bool CallFunctionById(CNBindScriptParser* parser, int32_t id, const platform::String& name,
                                      CNValue::ArgumentList& arguments, CNValue& result, VALUECACHE** cache) {
            (void)id;
            return CallFunction(parser, name, arguments, result, cache);
        }
    };

    // Compiles the expression text; false when it does not compile.
    virtual bool Parse(std::u16string_view text) = 0;
    // Resolves and subscribes every reference; false when one cannot be resolved.
    virtual bool Start(int32_t argument) = 0;
    // Releases every reference; false when a release failed.
    virtual bool Stop(int32_t argument) = 0;
    // A new value (count 1, the caller releases it), or null when there is nothing new.
    virtual CNValue* Evaluate(int32_t argument) = 0;
    // As Evaluate, but into the caller's value, which is empty on entry: false where Evaluate
    // answers null (value then unspecified). Here through Evaluate, which is all a parser that
    // makes its value on the heap anyway can do.
    virtual bool EvaluateInto(int32_t argument, CNValue& value) {
        CNValue* result = Evaluate(argument);
        if (!result) return false;
        value = *result;
        result->Release();
        return true;
    }
    // Appends the names of the references the compiled text uses, in use order; a property of
    // the owner is written between two "$". Only an input's names are asked for (the owner
    // re-evaluates it when a property it reads changes): a parser that is never an input lists none.
    virtual void GetReferenceNames(std::vector<platform::String>& names) { (void)names; }
    // The parser as the connection point receives it.
    CNBindScriptParser* GetThis() { return this; }
    // Destroys the parser; the pointer is dead afterwards.
    virtual void Delete() = 0;

    // The line a parser's first fields share when its class is aligned to it, as the browser's
    // input parsers are.
    static constexpr size_t kLineBytes = 64;
    // How many bytes past this class's own a sweep fetches of a parser ahead of it: a derived
    // parser keeps there what its evaluation reads first (the compiled parsers their flags and
    // their code's place).
    static constexpr size_t kDerivedFetchBytes = 24;

    // ---- Fields the owner sets and reads.
    // Set by the factory (not owned); null when the parser has no host.
    ConnectionPoint* GetConnectionPoint() const { return m_connectionPoint; }
    void SetConnectionPoint(ConnectionPoint* point) { m_connectionPoint = point; }
    // The parser's own subscriber, handed to the tag server for its tags (not owned); null when
    // none, as here: a parser that subscribes to tags is its own subscriber and answers itself.
    virtual CNPTagServer::ServerConnectionPoint* GetSubscriber() { return nullptr; }
    std::u16string_view GetPropertyName() const { return m_propertyName.view(); }
    void SetPropertyName(std::u16string_view name) { m_propertyName = objects::ShortText(name); }
    // The property name as the owner resolved it for its setter; unresolved until the owner sets it.
    const objects::PropertyKey& GetPropertyKey() const { return m_propertyKey; }
    void SetPropertyKey(const objects::PropertyKey& key) { m_propertyKey = key; }
    // The object whose property is bound (not owned); null until the owner sets it. The parser
    // keeps the owner's sweep slot too, so that a mark wakes the owner without reading it.
    CNPObject* GetOwner() const { return m_owner; }
    void SetOwner(CNPObject* owner);
    // The one sweep of the owner (0 output, 1 input) that drives this parser, so that its marks
    // wake only that one; -1, both, until the owner lists the parser as an input or an output.
    void SetSweepMode(int32_t mode) { m_sweepMode = static_cast<int8_t>(mode < 0 ? -1 : mode == 0 ? 0 : 1); }
    // Input: evaluate at the next input sweep. Output: write at the next output sweep.
    bool IsDirty() const { return m_dirty; }
    void SetDirty(bool on) {
        m_dirty = on;
        if (on) WakeOwner();
    }
    // Milliseconds since the project started, handed over by the input sweep.
    uint32_t GetTick() const { return m_tick; }
    void SetTick(uint32_t tick) { m_tick = tick; }
    int32_t GetState() const { return m_state; }
    void SetState(int32_t state) {
        m_state = static_cast<int8_t>(state);
        WakeOwner();
    }
    bool HasFirstValue() const { return m_firstValue; }
    void SetFirstValue(bool on) { m_firstValue = on; }
    bool IsOnlyFirst() const { return m_onlyFirst; }
    void SetOnlyFirst(bool on) { m_onlyFirst = on; }
    // The parser of the other direction of the same bind (not owned); null when none.
    CNBindScriptParser* GetPartner() const { return m_partner; }
    void SetPartner(CNBindScriptParser* partner) { m_partner = partner; }
    // Output: after a write, the input side re-reads when this many seconds have gone by; 0 none.
    uint16_t GetWatchSeconds() const { return m_watchSeconds; }
    void SetWatchSeconds(uint16_t seconds) { m_watchSeconds = seconds; }
    // Output: UTC FILETIME of the last successful write while watching; 0 when none is pending.
    uint64_t GetLastWriteTime() const { return m_lastWriteTime; }
    void SetLastWriteTime(uint64_t fileTime) {
        m_lastWriteTime = fileTime;
        if (fileTime != 0) WakeOwner();
    }

    // ---- Working state of the evaluation.
    // Milliseconds after which a blinking input is due again; 0 none (blink functions set it).
    uint32_t GetRefreshPeriod() const { return m_refreshPeriod; }
    void SetRefreshPeriod(uint32_t ms) {
        m_refreshPeriod = ms;
        if (ms != 0) WakeOwner();
    }
    // The period number (time / refresh period) of the last timed evaluation.
    uint32_t GetLastPeriod() const { return m_lastPeriod; }
    void SetLastPeriod(uint32_t period) { m_lastPeriod = period; }
    // Index of the condition/value pair that gave the last value; -1 none.
    int32_t GetChosenPair() const { return m_chosenPair; }
    void SetChosenPair(int32_t index) { m_chosenPair = index; }

    // True when Evaluate (0) is known to do nothing now: the parser said so of itself
    // (SetIdleWhileUnmarked), its dirty flag is clear and no refresh period is set. The sweeps
    // pass such a parser by without the call.
    bool IsIdle() const { return m_idleWhileUnmarked && !m_dirty && m_refreshPeriod == 0; }

    // What an evaluation reads first outside the parser (the record of a reference and what it
    // names, of so many bytes), for a sweep to fetch a few objects ahead; null when unknown.
    // Hints only: nothing reads through them.
    const void* GetFetchRecord() const { return m_fetchRecord; }
    const void* GetFetchTarget() const { return m_fetchTarget; }
    uint32_t GetFetchTargetBytes() const { return m_fetchTargetBytes; }
    void SetFetchHints(const void* record, const void* target, uint32_t targetBytes) {
        m_fetchRecord = record;
        m_fetchTarget = target;
        m_fetchTargetBytes = HintBytes(targetBytes);
    }
    // The compiled code an evaluation reads first, of so many bytes (set by the parser itself);
    // null when none. A hint only.
    const void* GetFetchCode() const { return m_fetchCode; }
    uint32_t GetFetchCodeBytes() const { return m_fetchCodeBytes; }
    void SetFetchCode(const void* code, uint32_t bytes) {
        m_fetchCode = code;
        m_fetchCodeBytes = HintBytes(bytes);
    }
    // What an input's set of the owner's property writes first, of so many bytes
    // (CNPObject::GetSweepFetchHint); null when unknown. A hint only.
    const void* GetFetchWritten() const { return m_fetchWritten; }
    uint32_t GetFetchWrittenBytes() const { return m_fetchWrittenBytes; }
    void SetFetchWritten(const void* written, uint32_t bytes) {
        m_fetchWritten = written;
        m_fetchWrittenBytes = HintBytes(bytes);
    }

protected:
    CNBindScriptParser() = default;
    // For a parser whose Evaluate (0) answers null, with no other effect, while its dirty flag
    // is clear and no refresh period is set.
    void SetIdleWhileUnmarked() { m_idleWhileUnmarked = true; }
    CNBindScriptParser(const CNBindScriptParser&) = delete;
    CNBindScriptParser& operator=(const CNBindScriptParser&) = delete;
    virtual ~CNBindScriptParser() = default;

private:
    // The owner's sweeps visit it again: this parser may have work now.
    void WakeOwner() const;
    static uint16_t HintBytes(uint32_t bytes) { return static_cast<uint16_t>(bytes < 0xFFFF ? bytes : 0xFFFF); }

    // What a tag's change notice reads and writes (the mark and the owner's slot) comes first,
    // in the parser's first bytes after its table; then what every input visit and evaluation
    // reads, so that a parser made on a line of its own (kLineBytes) is visited from that line;
    // then the bound property, which a set reads; the rest after them.
    bool m_dirty = false;
    bool m_idleWhileUnmarked = false;
    int8_t m_sweepMode = -1;
    bool m_firstValue = false;
    uint32_t m_ownerSlot = 0;
    uint32_t m_refreshPeriod = 0;
    uint32_t m_tick = 0;
    // One of the three states.
    int8_t m_state = kStateActive;
    bool m_onlyFirst = false;
    uint16_t m_watchSeconds = 0;
    int32_t m_chosenPair = -1;
    ConnectionPoint* m_connectionPoint = nullptr;
    CNBindScriptParser* m_partner = nullptr;
    CNPObject* m_owner = nullptr;
    objects::PropertyKey m_propertyKey;
    // Set once by the owner and read as a whole: one pointer instead of a string record.
    objects::ShortText m_propertyName;
    uint64_t m_lastWriteTime = 0;
    const void* m_fetchRecord = nullptr;
    const void* m_fetchTarget = nullptr;
    const void* m_fetchWritten = nullptr;
    const void* m_fetchCode = nullptr;
    uint32_t m_lastPeriod = 0;
    // Hints of a few lines each: a longer one is cut to what the counts hold.
    uint16_t m_fetchTargetBytes = 0;
    uint16_t m_fetchWrittenBytes = 0;
    uint16_t m_fetchCodeBytes = 0;
    // A derived parser's first fields follow in the two bytes after these.
};
