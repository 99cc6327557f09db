// CNBindScriptParser: one compiled direction (input or output) of one property's bind, as the
// panel objects drive it: the fields an owner sets and reads, and the calls of its life
// (Parse, Start, Evaluate, Stop, Delete). Not here: the bind language, its compiler or the
// parsers themselves (the tags folder derives them; the view's CreateBindParser makes them).
#pragma once

#include <cstdint>
#include <vector>

#include "core/value.h"
#include "platform/string.h"

class CNPObject;

class CNBindScriptParser {
public:
    // Input parser states.
    static constexpr int32_t kStateActive = 0;
    // Decided at the first input sweep that reaches the parser (auto-colour binds).
    static constexpr int32_t kStatePending = 1;
    static constexpr int32_t kStateSetAside = 2;

    // Compiles the expression text; true here.
    virtual bool Parse(std::u16string_view text) { (void)text; return true; }
    // Resolves and subscribes every reference; true here.
    virtual bool Start(int32_t argument) { (void)argument; return true; }
    // Releases every reference; true here.
    virtual bool Stop(int32_t argument) { (void)argument; return true; }
    // A new value (count 1, the caller releases it), or null when there is nothing new; null here.
    virtual CNValue* Evaluate(int32_t argument) { (void)argument; return nullptr; }
    // Appends the names of the references the compiled text uses, in use order; a property of
    // the owner is written between two "$". Nothing here.
    virtual void GetReferenceNames(std::vector<platform::String>& names) { (void)names; }
    // Destroys the parser; the pointer is dead afterwards.
    virtual void Delete() = 0;

    // ---- Fields the owner sets and reads.
    const platform::String& GetPropertyName() const { return m_propertyName; }
    void SetPropertyName(std::u16string_view name) { m_propertyName = platform::String(name); }
    // The object whose property is bound (not owned); null until the owner sets it.
    CNPObject* GetOwner() const { return m_owner; }
    void SetOwner(CNPObject* owner) { m_owner = owner; }
    // Input: evaluate at the next input sweep. Output: write at the next output sweep.
    bool IsDirty() const { return m_dirty; }
    void SetDirty(bool on) { m_dirty = on; }
    // Milliseconds since the project started, handed over by the input sweep.
    uint32_t GetTick() const { return m_tick; }
    void SetTick(uint32_t tick) { m_tick = tick; }
    int32_t GetState() const { return m_state; }
    void SetState(int32_t state) { m_state = state; }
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
    void SetLastWriteTime(uint64_t fileTime) { m_lastWriteTime = fileTime; }

protected:
    CNBindScriptParser() = default;
    CNBindScriptParser(const CNBindScriptParser&) = delete;
    CNBindScriptParser& operator=(const CNBindScriptParser&) = delete;
    virtual ~CNBindScriptParser() = default;

private:
    platform::String m_propertyName;
    CNPObject* m_owner = nullptr;
    bool m_dirty = false;
    uint32_t m_tick = 0;
    int32_t m_state = kStateActive;
    bool m_firstValue = false;
    bool m_onlyFirst = false;
    CNBindScriptParser* m_partner = nullptr;
    uint16_t m_watchSeconds = 0;
    uint64_t m_lastWriteTime = 0;
};
