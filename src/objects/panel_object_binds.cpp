// CNPObject: binds (building, the output and input sweeps, release, change notices and the
// marks they set) and the tags the object's script adds, with the batch read and write queues.
// Not here: the bind language and the parsers (tags folder), the custom property list.
#include "objects/panel_object_binds_state.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "base/fetch_line.h"
#include "base/ref_count.h"
#include "objects/bind_text.h"
#include "objects/child_walk.h"
#include "objects/view_connection_point.h"
#include "platform/clock.h"

using platform::String;

namespace {

using objects::BindParserList;

CNBindScriptParser* FirstOfName(const BindParserList& parsers, std::u16string_view name) {
    for (CNBindScriptParser* parser : parsers) {
        if (parser->GetPropertyName() == name) return parser;
    }
    return nullptr;
}

// Stops and deletes a parser; its partner forgets it.
void DestroyParser(CNBindScriptParser* parser) {
    if (CNBindScriptParser* partner = parser->GetPartner(); partner && partner->GetPartner() == parser) {
        partner->SetPartner(nullptr);
    }
    parser->Stop(0);
    parser->Delete();
}

void DestroyAll(BindParserList& parsers) {
    // Taken out first so that nothing sees a half-emptied list.
    const std::vector<CNBindScriptParser*> doomed(parsers.begin(), parsers.end());
    parsers.clear();
    for (CNBindScriptParser* parser : doomed) DestroyParser(parser);
}

void ReleaseValues(std::vector<CNValue*>& values, size_t from) {
    for (size_t i = from; i < values.size(); ++i) values[i]->Release();
    values.resize(from);
}

objects::TagServerInterface* SuiteOf(CNPViewConnectionPoint* view) { return view ? view->GetTagServer() : nullptr; }

// The root's "BindWatchTime" in seconds; 0 without a view, a root or such a property.
uint16_t DefaultWatchSeconds(CNPViewConnectionPoint* view) {
    CNPObject* root = view ? view->GetRoot() : nullptr;
    CNValue value;
    if (!root || !root->GetProperty(u"BindWatchTime", value)) return 0;
    const double seconds = value.GetNumber(0);
    if (!(seconds > 0)) return 0;
    return seconds >= 65535.0 ? uint16_t{65535} : static_cast<uint16_t>(seconds);
}

uint16_t ClampWatch(int32_t watch) {
    if (watch <= 0) return 0;
    return watch > 65535 ? uint16_t{65535} : static_cast<uint16_t>(watch);
}

// The first element of an output parser's result as a whole number (NaN and none give 0).
int64_t WriteResult(const CNValue& result) {
    const double n = result.GetNumber(0);
    if (!std::isfinite(n)) return 0;
    return static_cast<int64_t>(std::clamp(n, -9.0e18, 9.0e18));
}

// A property "counts as unset" for an auto-colour bind: read, and empty, none, "" or "@AutoColor".
bool LeftUnset(CNPObject* object, std::u16string_view name) {
    CNValue value;
    if (!object->GetProperty(name, value)) return false;
    if (value.IsEmpty() || value.IsNoneAt(0)) return true;
    if (!value.IsStringAt(0)) return false;
    const String text = value.GetText(0);
    return text.IsEmpty() || text == u"@AutoColor";
}

constexpr uint64_t kFileTimeTicksPerSecond = 10'000'000;

// How many objects ahead a sweep fetches the objects it will visit, their bind members, the
// parser list, the first parsers and what those read first.
constexpr size_t kSweepFetchObject = 20;
constexpr size_t kSweepFetchBinds = 15;
constexpr size_t kSweepFetchList = 11;
constexpr size_t kSweepFetchParsers = 7;
constexpr size_t kSweepFetchReads = 3;
constexpr size_t kSweepFetchParserCount = 2;
constexpr size_t kCacheLine = 64;

using base::FetchLine;

// Every line the bytes lie on, those of a start within a line and of a partial end included.
void FetchBytes(const void* start, size_t bytes) {
    const uintptr_t from = reinterpret_cast<uintptr_t>(start);
    const uintptr_t end = from + bytes;
    for (uintptr_t line = from & ~uintptr_t{kCacheLine - 1}; line < end; line += kCacheLine)
        FetchLine(reinterpret_cast<const void*>(line));
}

// The object whose refresh hook was this base one last: a class that replaces the hook does
// something of its own at each sweep, so its objects are never passed by.
const CNPObject* g_plainRefreshHook = nullptr;

}  // namespace

// ---- The bind members.

CNPObject::BindState::~BindState() {
    DestroyAll(inputBinds);
    DestroyAll(outputBinds);
    // An object can go without ClearAllTag (a script deletes it): its tags must not keep calling it.
    if (!scriptTags) return;
    for (auto& [name, entry] : scriptTags->tags) {
        if (entry.suite) entry.suite->Unsubscribe(entry.tag, &scriptTags->subscriber);
    }
    ReleaseValues(scriptTags->writes.values, 0);
}

void CNPObject::BindStateDeleter::operator()(BindState* state) const { delete state; }

CNPObject::BindState& CNPObject::Binds() {
    if (!m_bindState) m_bindState.reset(new BindState);
    return *m_bindState;
}

CNPObject::ScriptTagServerConnectionPoint* CNPObject::GetScriptSubscriber() {
    return &Binds().MadeScriptTags(this).subscriber;
}

bool CNPObject::TagPropertyBind::ParseBindDirection(String& bindText) const {
    return objects::MakeTagBindText(type, text, bindText);
}

CNPObject::TagPropertyBind* CNPObject::GetTagPropertyBind(int32_t index) { return GetCustomTagPropertyBind(index); }

std::span<CNBindScriptParser* const> CNPObject::GetInputBinds() const {
    return m_bindState ? m_bindState->inputBinds.view() : std::span<CNBindScriptParser* const>();
}

std::span<CNBindScriptParser* const> CNPObject::GetOutputBinds() const {
    return m_bindState ? m_bindState->outputBinds.view() : std::span<CNBindScriptParser* const>();
}

int32_t CNPObject::GetPendingFirstInputCount() const { return m_bindState ? m_bindState->pendingFirstInputs : 0; }

void CNPObject::NoteInputBinds() {
    const std::span<CNBindScriptParser* const> inputs = GetInputBinds();
    m_firstInput = inputs.empty() ? nullptr : inputs.front();
    m_moreInputs = inputs.size() > 1;
    m_inputDependents = m_bindState && !m_bindState->dependencies.empty();
}

size_t CNPObject::InputCount() const {
    if (m_moreInputs) return m_bindState->inputBinds.size();
    return m_firstInput ? 1 : 0;
}

CNBindScriptParser* CNPObject::InputAt(size_t index) const {
    return index == 0 ? m_firstInput : m_bindState->inputBinds[index];
}

// ---- Building and removing.

void CNBindScriptParser::SetOwner(CNPObject* owner) {
    m_owner = owner;
    m_ownerSlot = owner ? owner->SweepSlotIndex() : 0;
}

void CNBindScriptParser::WakeOwner() const {
    if (m_owner) CNPObject::WakeSweepSlot(m_ownerSlot, m_sweepMode);
}

bool CNPObject::ParseBind(std::u16string_view name, std::u16string_view bindText, CNBindScriptParser** input,
                          CNBindScriptParser** output) {
    WakeSweep();
    bool ok = true;
    String text(bindText);
    String inputText;
    String outputText;
    int32_t watch = 0;
    bool onlyFirst = false;
    bool autoColor = false;
    ParseBindText(text, inputText, outputText, watch, onlyFirst, autoColor);

    CNBindScriptParser* inputParser = nullptr;
    CNBindScriptParser* outputParser = nullptr;
    if (!inputText.IsEmpty()) {
        inputParser = m_view ? m_view->CreateBindParser(inputText.view(), true) : nullptr;
        if (inputParser) {
            inputParser->SetPropertyName(name);
            inputParser->SetPropertyKey(ResolvePropertyKey(name));
            const SweepFetchHint written = GetSweepFetchHint();
            inputParser->SetFetchWritten(written.at, written.bytes);
            inputParser->SetOwner(this);
            inputParser->SetSweepMode(1);
            inputParser->SetDirty(false);
            inputParser->SetFirstValue(false);
            inputParser->SetOnlyFirst(onlyFirst);
            inputParser->SetState(autoColor ? CNBindScriptParser::kStatePending : CNBindScriptParser::kStateActive);
            if (!inputParser->Parse(inputText.view()) || !inputParser->Start(0)) {
                inputParser->Delete();
                inputParser = nullptr;
            }
        }
        if (!inputParser) {
            ok = false;
        } else {
            BindState& binds = Binds();
            binds.inputBinds.push_back(inputParser);
            NoteInputBinds();
            ++binds.pendingFirstInputs;
            std::vector<String> references;
            inputParser->GetReferenceNames(references);
            for (const String& reference : references) {
                const int length = reference.GetLength();
                if (length < 3 || reference[0] != u'$' || reference[length - 1] != u'$') continue;
                binds.dependencies[reference.Mid(1, length - 2)].push_back(inputParser);
                inputParser->SetDirty(true);
            }
            NoteInputBinds();
        }
    }
    if (!outputText.IsEmpty()) {
        outputParser = m_view ? m_view->CreateBindParser(outputText.view(), false) : nullptr;
        if (outputParser) {
            outputParser->SetPropertyName(name);
            outputParser->SetOwner(this);
            outputParser->SetSweepMode(0);
            outputParser->SetDirty(false);
            if (!outputParser->Parse(outputText.view()) || !outputParser->Start(0)) {
                outputParser->Delete();
                outputParser = nullptr;
            }
        }
        if (!outputParser) {
            ok = false;
        } else {
            Binds().outputBinds.push_back(outputParser);
        }
    }
    if (inputParser && outputParser) {
        inputParser->SetPartner(outputParser);
        outputParser->SetPartner(inputParser);
        outputParser->SetWatchSeconds(watch < 0 ? DefaultWatchSeconds(m_view) : ClampWatch(watch));
    }
    if (input) *input = inputParser;
    if (output) *output = outputParser;
    return ok;
}

void CNPObject::BuildBindsRecursive() {
    if (m_state & kStateBindsBuilt) return;
    // The script is split once; an object without one has no property to look at.
    const String script = GetBindScript();
    const std::vector<ScriptSection> sections =
        script.IsEmpty() ? std::vector<ScriptSection>{} : SplitScriptSections(script);
    for (int32_t i = 0, count = sections.empty() ? 0 : GetPropertyCount(); i < count; ++i) {
        const char16_t* name = GetPropertyName(i);
        if (!name) continue;
        const std::u16string_view key(name);
        const auto section =
            std::find_if(sections.begin(), sections.end(), [key](const ScriptSection& s) { return s.name == key; });
        if (section == sections.end() || section->text.IsEmpty()) continue;
        const PROPERTYINFO* info = FindPropertyInfo(name);
        if (!info || info->bindable == 0) continue;
        ParseBind(name, section->text.view(), nullptr, nullptr);
    }
    for (int32_t i = 0; TagPropertyBind* record = GetTagPropertyBind(i); ++i) {
        if (record->text.IsEmpty()) {
            record->text = record->value.GetTextOrEmpty(0);
            record->value.Clear();
        }
        String bindText;
        if (!record->ParseBindDirection(bindText)) record->value = record->defaultValue;
        if (!bindText.IsEmpty() && ParseBind(record->name.view(), bindText.view(), nullptr, &record->outputParser)) {
            SetScriptSection(record->name.view(), bindText.view());
        }
    }
    objects::ForEachPanelChild(this, [](CNPObject* child) { child->BuildBindsRecursive(); });
    SetState(true, kStateBindsBuilt);
    OnBindsBuilt();
}

bool CNPObject::SetBind(std::u16string_view name, std::u16string_view bindText, CNBindScriptParser** input,
                        CNBindScriptParser** output) {
    bool ok = true;
    if (m_state & kStateBindsBuilt) {
        RemoveBindByName(name);
        ok = ParseBind(name, bindText, input, output);
    }
    SetScriptSection(name, bindText);
    return ok;
}

void CNPObject::RemoveBindByName(std::u16string_view name) {
    if (!m_bindState) return;
    WakeSweep();
    BindState& binds = *m_bindState;
    if (CNBindScriptParser* parser = FirstOfName(binds.inputBinds, name)) {
        if (!parser->HasFirstValue()) --binds.pendingFirstInputs;
        for (auto& [property, readers] : binds.dependencies) std::erase(readers, parser);
        binds.inputBinds.EraseFirst(parser);
        NoteInputBinds();
        DestroyParser(parser);
    }
    if (CNBindScriptParser* parser = FirstOfName(binds.outputBinds, name)) {
        binds.outputBinds.EraseFirst(parser);
        // A tag-typed custom property must not keep writing through a deleted parser.
        for (int32_t i = 0; TagPropertyBind* record = GetTagPropertyBind(i); ++i) {
            if (record->outputParser == parser) record->outputParser = nullptr;
        }
        DestroyParser(parser);
    }
}

void CNPObject::ReleaseBindsRecursive() {
    if (!(m_state & kStateBindsBuilt)) return;
    objects::ForEachPanelChild(this, [](CNPObject* child) { child->ReleaseBindsRecursive(); });
    WakeSweep();
    if (m_bindState) {
        // The summary empty with the list, before any parser goes.
        m_firstInput = nullptr;
        m_moreInputs = false;
        DestroyAll(m_bindState->inputBinds);
        DestroyAll(m_bindState->outputBinds);
        m_bindState->dependencies.clear();
        m_bindState->pendingFirstInputs = 0;
        NoteInputBinds();
    }
    for (int32_t i = 0; TagPropertyBind* record = GetTagPropertyBind(i); ++i) record->outputParser = nullptr;
    SetState(false, kStateBindsBuilt);
    OnReleaseBinds();
}

// ---- The sweep.

void CNPObject::GatherSweep(CNPObject* object, SweepList& out) {
    if (!(object->m_state & kStateBindsBuilt)) return;
    out.objects.push_back(object);
    out.slotIndexes.push_back(object->m_sweepSlot.Index());
    for (int32_t i = 0, count = object->GetChildCount(); i < count; ++i) {
        if (CNPObject* child = FromObject(object->GetChild(i))) GatherSweep(child, out);
    }
}

std::shared_ptr<const CNPObject::SweepList> CNPObject::CurrentSweepList() {
    const uint64_t generation = TreeGeneration();
    std::shared_ptr<const SweepList>& kept = MakeRare().sweepList;
    if (!kept || kept->generation != generation) {
        auto list = std::make_shared<SweepList>();
        list->generation = generation;
        GatherSweep(this, *list);
        kept = std::move(list);
    }
    return kept;
}

void CNPObject::RefreshBindsRecursive(int32_t mode, uint32_t tick) {
    if (!(m_state & kStateBindsBuilt)) return;
    static uint32_t s_sweeps = 0;
    if (++s_sweeps == 0) ++s_sweeps;  // 0 is the mark of no sweep
    const uint32_t sweep = s_sweeps;
    const uint8_t quiet = QuietBit(mode);
    base::ScopedRef hold(this);
    // Asks for what the sweep will read of the objects a few after next. Each stage reads only
    // what an earlier one fetched: the object's own fields, then its bind members and their
    // parser list (an input visit of an object with one input needs neither), then the parsers.
    // The list's objects are all alive while its generation holds, and so are their bind
    // members and parsers. Out of line, so the loop over quiet objects stays as small as it was.
    const auto fetchAhead = [ mode, quiet ](const SweepList& list, const objects::SweepSlotState* states, size_t next)
        __attribute__((noinline)) {
        const size_t size = list.objects.size();
        const auto busy = [&](size_t at) { return at < size && !(states[list.slotIndexes[at]].quiet & quiet); };
        // The object's bind members when the visit reads them.
        const auto bindsOf = [mode](const CNPObject& object) -> const BindState* {
            return mode == 0 || object.m_moreInputs ? object.m_bindState.get() : nullptr;
        };
        const auto parsersOf = [mode](const CNPObject& object) -> std::span<CNBindScriptParser* const> {
            if (mode != 0 && !object.m_moreInputs) return {&object.m_firstInput, object.m_firstInput ? 1u : 0u};
            const BindState* binds = object.m_bindState.get();
            if (!binds) return {};
            return mode == 0 ? binds->outputBinds.view() : binds->inputBinds.view();
        };
        if (busy(next + kSweepFetchObject)) {
            const CNPObject* object = list.objects[next + kSweepFetchObject];
            // Its table and count, and the block of the fields a visit reads.
            FetchLine(object);
            FetchLine(&object->m_flags);
            FetchLine(&object->m_customState);
        }
        if (busy(next + kSweepFetchBinds)) {
            if (const BindState* binds = bindsOf(*list.objects[next + kSweepFetchBinds]))
                FetchBytes(binds, sizeof(BindState));
        }
        if (busy(next + kSweepFetchList)) {
            if (const BindState* binds = bindsOf(*list.objects[next + kSweepFetchList])) {
                // A list of one lies in the record itself.
                const BindParserList& parsers = mode == 0 ? binds->outputBinds : binds->inputBinds;
                if (parsers.OnHeap()) FetchLine(parsers.data());
            }
        }
        if (busy(next + kSweepFetchParsers)) {
            const std::span<CNBindScriptParser* const> parsers = parsersOf(*list.objects[next + kSweepFetchParsers]);
            for (size_t i = 0; i < parsers.size() && i < kSweepFetchParserCount; ++i)
                FetchBytes(parsers[i], sizeof(CNBindScriptParser) + CNBindScriptParser::kDerivedFetchBytes);
        }
        if (busy(next + kSweepFetchReads)) {
            const std::span<CNBindScriptParser* const> parsers = parsersOf(*list.objects[next + kSweepFetchReads]);
            for (size_t i = 0; i < parsers.size() && i < kSweepFetchParserCount; ++i) {
                if (const void* record = parsers[i]->GetFetchRecord()) FetchLine(record);
                if (const void* target = parsers[i]->GetFetchTarget())
                    FetchBytes(target, parsers[i]->GetFetchTargetBytes());
                if (const void* written = parsers[i]->GetFetchWritten())
                    FetchBytes(written, parsers[i]->GetFetchWrittenBytes());
                if (const void* code = parsers[i]->GetFetchCode()) FetchBytes(code, parsers[i]->GetFetchCodeBytes());
            }
        }
    };
    size_t next = 0;
    for (;;) {
        // Held: a step may start a sweep of its own from this object, which replaces the list.
        const std::shared_ptr<const SweepList> list = CurrentSweepList();
        // Taken again after each step, which may take slots and so move the states.
        objects::SweepSlotState* states = objects::SweepSlotStates();
        bool changed = false;
        const size_t size = list->objects.size();
        for (; next < size && !changed; ++next) {
            objects::SweepSlotState& state = states[list->slotIndexes[next]];
            if (state.serial == sweep) continue;
            state.serial = sweep;
            if (state.quiet & quiet) continue;
            // The objects that will be visited are fetched a few ahead, so that a busy sweep does
            // not wait on memory at each one; the quiet ones are never touched. From busy
            // objects only: a sweep over a quiet tree reads nothing more than its slots.
            fetchAhead(*list, states, next);
            // Alive through its step, which may take it out of the tree.
            CNPObject* object = list->objects[next];
            object->AddRef();
            object->RefreshOwnBinds(mode, tick);
            object->Release();
            changed = TreeGeneration() != list->generation;
            states = objects::SweepSlotStates();
        }
        if (!changed || !(m_state & kStateBindsBuilt)) return;
        next = 0;
    }
}

void CNPObject::RefreshOwnBinds(int32_t mode, uint32_t tick) {
    if (!(m_state & kStateBindsBuilt)) return;
    // By index: a setter may rebuild binds of this object while the sweep runs.
    if (mode == 0) {
        const bool holdBack = (m_flags & kFlagMaskOutputBindTillInput) && GetPendingFirstInputCount() > 0;
        for (size_t i = 0; !holdBack && m_bindState && i < m_bindState->outputBinds.size(); ++i) {
            CNBindScriptParser* parser = m_bindState->outputBinds[i];
            // An idle parser only matters while its partner's watch runs.
            if (parser->IsIdle() &&
                (!parser->GetPartner() || parser->GetWatchSeconds() == 0 || parser->GetLastWriteTime() == 0))
                continue;
            SendOutputBind(parser);
        }
    } else if (!(m_state & kStateUserOperation)) {
        // Through the summary: an object with one input does not read its bind members.
        for (size_t i = 0; i < InputCount(); ++i) {
            CNBindScriptParser* parser = InputAt(i);
            if (parser->IsOnlyFirst() && parser->HasFirstValue()) continue;
            switch (parser->GetState()) {
                case CNBindScriptParser::kStatePending:
                    if (LeftUnset(this, parser->GetPropertyName())) {
                        parser->SetState(CNBindScriptParser::kStateActive);
                        ApplyInputBind(parser, tick);
                    } else {
                        parser->SetState(CNBindScriptParser::kStateSetAside);
                    }
                    break;
                case CNBindScriptParser::kStateSetAside:
                    break;
                default:
                    if (parser->IsIdle()) {
                        parser->SetTick(tick);
                    } else {
                        ApplyInputBind(parser, tick);
                    }
                    break;
            }
        }
    }
    g_plainRefreshHook = nullptr;
    OnRefreshBinds(mode);
    if (g_plainRefreshHook == this && !HasOwnSweepWork() && NothingToSweep(mode)) {
        m_sweepSlot.SetQuiet(static_cast<uint8_t>(m_sweepSlot.State().quiet | QuietBit(mode)));
    } else {
        m_sweepSlot.ClearQuiet(QuietBit(mode));
    }
}

void CNPObject::OnRefreshBinds(int32_t) { g_plainRefreshHook = this; }

bool CNPObject::NothingToSweep(int32_t mode) const {
    if (!m_bindState) return true;
    // The tests of the visit above, without the object's own state (held-back outputs, the
    // user-operation bit): a parser they spare now may be due once that state changes.
    if (mode == 0) {
        return std::all_of(m_bindState->outputBinds.begin(), m_bindState->outputBinds.end(), [](auto* parser) {
            return parser->IsIdle() &&
                   (!parser->GetPartner() || parser->GetWatchSeconds() == 0 || parser->GetLastWriteTime() == 0);
        });
    }
    // A plain loop: an object has one or two inputs, too few for the unrolled search.
    for (size_t i = 0, count = InputCount(); i < count; ++i) {
        const CNBindScriptParser* parser = InputAt(i);
        if (parser->IsOnlyFirst() && parser->HasFirstValue()) continue;
        const int32_t state = parser->GetState();
        if (state == CNBindScriptParser::kStateSetAside) continue;
        if (state == CNBindScriptParser::kStatePending || !parser->IsIdle()) return false;
    }
    return true;
}

// Here, beside the input sweep that sets it around every bound set: with the body in sight the
// compiler may call it there without the table.
void CNPObject::SetInputBinding(bool on) { ChangeFlag(on, kFlagIsInputBinding); }

bool CNPObject::ApplyInputBind(CNBindScriptParser* parser, uint32_t tick) {
    parser->SetTick(tick);
    CNValue value;
    if (!parser->EvaluateInto(0, value)) return false;
    if (CNBindScriptParser* partner = parser->GetPartner()) partner->SetLastWriteTime(0);
    const String name(parser->GetPropertyName());
    const objects::PropertyKey key = parser->GetPropertyKey();
    // Before the set: a setter may build this property's bind again, which deletes the parser
    // (and counts it out as delivered).
    if (!parser->HasFirstValue()) {
        parser->SetFirstValue(true);
        if (m_bindState) --m_bindState->pendingFirstInputs;
    }
    // The class setter, not SetProperty: the value must not go back out through this
    // property's own output bind.
    SetInputBinding(true);
    if (SetPropertyByKey(key, name.view(), value)) MarkPropertyDependents(name.view());
    SetInputBinding(false);
    return true;
}

bool CNPObject::SendOutputBind(CNBindScriptParser* parser) {
    CNValue* result = parser->Evaluate(0);
    CNBindScriptParser* partner = parser->GetPartner();
    const uint16_t watch = parser->GetWatchSeconds();
    if (!result) {
        const uint64_t last = parser->GetLastWriteTime();
        if (partner && watch != 0 && last != 0) {
            const uint64_t now = platform::GetClock().NowUtc().ticks;
            // A clock set back counts as no time gone by.
            if (now >= last && (now - last) / kFileTimeTicksPerSecond >= watch) {
                partner->SetDirty(true);
                parser->SetLastWriteTime(0);
            }
        }
        return false;
    }
    const bool ok = WriteResult(*result) != 0;
    if (partner) {
        if (!ok) {
            partner->SetDirty(true);
            parser->SetLastWriteTime(0);
        } else if (watch != 0) {
            parser->SetLastWriteTime(platform::GetClock().NowUtc().ticks);
        }
    }
    result->Release();
    return ok;
}

// ---- Change notices and marks.

bool CNPObject::OnPropertyChanged(std::u16string_view name) {
    if (!IsEnabledBindOutput()) return false;
    if (m_bindState) {
        if (CNBindScriptParser* parser = FirstOfName(m_bindState->outputBinds, name)) parser->SetDirty(true);
    }
    // Most objects have no custom property that watches another.
    if (m_customState) NotifyCustomPropertyWatchers(name);
    return true;
}

void CNPObject::MarkDependentsOf(std::u16string_view name) {
    if (!IsEnabledBindOutput()) return;
    const auto found = m_bindState->dependencies.find(String(name));
    if (found == m_bindState->dependencies.end()) return;
    for (CNBindScriptParser* parser : found->second) parser->SetDirty(true);
}

void CNPObject::FindOutputBind(std::u16string_view name) {
    if (!m_bindState) return;
    if (CNBindScriptParser* parser = FirstOfName(m_bindState->inputBinds, name)) parser->SetDirty(true);
}

void CNPObject::UpdateOutputBindOf(std::u16string_view name) {
    FindOutputBind(name);
    OnPropertyChanged(name);
}

// ---- Script tags.

namespace {

// Drops the queued requests of a tag the object no longer holds: the server may release an
// unused tag, and a later batch must not carry its pointer.
template <typename Tags>
void DropRequestsOf(Tags& held, CNPTag* tag) {
    std::erase(held.reads, tag);
    auto& writes = held.writes;
    size_t kept = 0;
    for (size_t i = 0; i < writes.tags.size(); ++i) {
        if (writes.tags[i] == tag) {
            writes.values[i]->Release();
            continue;
        }
        writes.tags[kept] = writes.tags[i];
        writes.values[kept] = writes.values[i];
        ++kept;
    }
    writes.tags.resize(kept);
    writes.values.resize(kept);
}

// The script tags' record of a bind state; null without one.
template <typename State>
auto* HeldTags(State* binds) {
    return binds ? binds->scriptTags.get() : nullptr;
}

// The script tag of that name; null when the object holds none.
template <typename State>
auto* FindTag(State* binds, std::u16string_view name) {
    auto* held = HeldTags(binds);
    using Entry = typename decltype(held->tags)::mapped_type;
    if (!held) return static_cast<Entry*>(nullptr);
    const auto found = held->tags.find(String(name));
    return found == held->tags.end() ? static_cast<Entry*>(nullptr) : &found->second;
}

}  // namespace

bool CNPObject::AddTag(std::u16string_view name, uint32_t linkMode) {
    if (FindTag(m_bindState.get(), name)) return true;
    objects::TagServerInterface* suite = SuiteOf(m_view);
    if (!suite) return false;
    BindState::ScriptTags& held = Binds().MadeScriptTags(this);
    CNPTag* tag = suite->GetTag(name, linkMode, &held.subscriber);
    if (!tag) return false;
    held.tags[String(name)] = BindState::ScriptTag{tag, suite};
    return true;
}

bool CNPObject::DelTag(std::u16string_view name) {
    BindState::ScriptTags* held = HeldTags(m_bindState.get());
    if (!held) return true;
    const auto found = held->tags.find(String(name));
    if (found == held->tags.end()) return true;
    const BindState::ScriptTag entry = found->second;
    held->tags.erase(found);
    entry.suite->Unsubscribe(entry.tag, &held->subscriber);
    const bool stillHeld = std::any_of(held->tags.begin(), held->tags.end(),
                                       [&](const auto& other) { return other.second.tag == entry.tag; });
    if (!stillHeld) DropRequestsOf(*held, entry.tag);
    return true;
}

void CNPObject::ClearAllTag() {
    BindState::ScriptTags* held = HeldTags(m_bindState.get());
    if (!held) return;
    std::map<String, BindState::ScriptTag> tags;
    tags.swap(held->tags);
    for (auto& [name, entry] : tags) entry.suite->Unsubscribe(entry.tag, &held->subscriber);
    held->reads.clear();
    ReleaseValues(held->writes.values, 0);
    held->writes.tags.clear();
}

void CNPObject::ClearAllTagsRecursive() {
    objects::ForEachPanelChild(this, [](CNPObject* child) { child->ClearAllTagsRecursive(); });
    // Every queued request names one of the script tags, which all go now.
    ClearAllTag();
}

CNValue* CNPObject::GetTagValue(std::u16string_view name, int32_t readMode, int32_t* status) {
    const BindState::ScriptTag* entry = FindTag(m_bindState.get(), name);
    return entry ? entry->suite->ReadValue(entry->tag, readMode, status) : nullptr;
}

bool CNPObject::WriteTagValue(std::u16string_view name, const CNValue& value) {
    const BindState::ScriptTag* entry = FindTag(m_bindState.get(), name);
    return entry && entry->suite->WriteValue(entry->tag, value);
}

int32_t CNPObject::ReadModeFromText(std::u16string_view text) {
    if (platform::EqualsNoCase(text, u"servercache")) return 1;
    if (platform::EqualsNoCase(text, u"device")) return 2;
    return 0;
}

// ---- Request lists.

bool CNPObject::ReadRequest(std::u16string_view name) {
    const BindState::ScriptTag* entry = FindTag(m_bindState.get(), name);
    if (!entry) return false;
    HeldTags(m_bindState.get())->reads.push_back(entry->tag);
    return true;
}

bool CNPObject::ReadRequestRefresh(int32_t readMode) {
    BindState::ScriptTags* held = HeldTags(m_bindState.get());
    if (!held || held->reads.empty()) return true;
    objects::TagServerInterface* suite = SuiteOf(m_view);
    if (!suite || !suite->ReadTags(held->reads, readMode)) return false;
    held->reads.clear();
    return true;
}

void CNPObject::CancelReadRequests(int32_t count) {
    BindState::ScriptTags* held = HeldTags(m_bindState.get());
    if (!held || count < 0) return;
    std::vector<CNPTag*>& requests = held->reads;
    const size_t drop = count == 0 ? requests.size() : std::min(requests.size(), static_cast<size_t>(count));
    requests.resize(requests.size() - drop);
}

bool CNPObject::WriteRequest(std::u16string_view name, const CNValue& value) {
    const BindState::ScriptTag* entry = FindTag(m_bindState.get(), name);
    if (!entry) return false;
    BindState::WriteRequests& writes = HeldTags(m_bindState.get())->writes;
    writes.tags.push_back(entry->tag);
    writes.values.push_back(new CNValue(value));
    return true;
}

bool CNPObject::WriteRequestRefresh() {
    BindState::ScriptTags* held = HeldTags(m_bindState.get());
    if (!held || held->writes.tags.empty()) return true;
    BindState::WriteRequests& writes = held->writes;
    objects::TagServerInterface* suite = SuiteOf(m_view);
    if (!suite || !suite->WriteTags(writes.tags, writes.values)) return false;
    ReleaseValues(writes.values, 0);
    writes.tags.clear();
    return true;
}

void CNPObject::CancelWriteRequests(int32_t count) {
    BindState::ScriptTags* held = HeldTags(m_bindState.get());
    if (!held || count < 0) return;
    BindState::WriteRequests& writes = held->writes;
    const size_t size = writes.tags.size();
    const size_t keep = count == 0 ? 0 : size - std::min(size, static_cast<size_t>(count));
    ReleaseValues(writes.values, keep);
    writes.tags.resize(keep);
}
