// The engine facade: registration of script objects, the start-up compile, event and function
// calls for the host, removal that waits for running calls, error texts and their sink.
// Compiling one object or a tree is script_object_compile.cpp's; running is the statements'.
#include "script/script_engine.h"

#include <algorithm>
#include <new>

#include "core/message_box_sink.h"
#include "core/object.h"
#include "platform/string_format.h"

using platform::String;

// One registered script object as the executer calls it: counts the calls running in it, so
// that a removal while it runs can wait for them. Holds the object of a deferred removal.
class CNScriptImpl::Entry final : public ISCObject {
public:
    explicit Entry(CSCObject* script) : m_script(script) {}
    // One for each scripted object: small blocks, without a heap block's header.
    static void* operator new(size_t size) { return base::AllocateSmallBlock(size); }
    static void operator delete(void* block, size_t size) noexcept { base::FreeSmallBlock(block, size); }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    ~Entry() {
        CNObject* held = m_holdsObject ? m_script->GetObject() : nullptr;
        delete m_script;
        if (held) held->Release();
    }

    CNObject* GetObject() override { return m_script->GetObject(); }
    const String& GetPrefix() override { return m_script->GetPrefix(); }
    int32_t CallFunction(const String& key, CNValue::ArgumentList& arguments) override {
        Running running(*this);
        return m_script->CallFunction(key, arguments);
    }
    CSCFunctionStatement* FindFunctionForCall(const String& key) override { return m_script->FindFunctionForCall(key); }
    size_t GetFunctionCount() override { return m_script->GetFunctionCount(); }
    int32_t CallObjectMethod(const String& key, std::u16string_view method, CNObject::KeptMethodKey& kept,
                             CNValue::ArgumentList& arguments) override {
        Running running(*this);
        return m_script->CallObjectMethod(key, method, kept, arguments);
    }
    int32_t CallObjectMethodInto(const String& key, std::u16string_view method, CNObject::KeptMethodKey& kept,
                                 CNValue::ArgumentList& arguments, CNValue& result) override {
        Running running(*this);
        return m_script->CallObjectMethodInto(key, method, kept, arguments, result);
    }
    int32_t CallObjectMethodByIndex(const String& key, std::u16string_view method, CNObject::KeptMethodKey& kept,
                                    CNArgumentStack& arguments, CNValue& result) override {
        Running running(*this);
        return m_script->CallObjectMethodByIndex(key, method, kept, arguments, result);
    }
    // A method run straight uses neither this entry nor the script object after it returns, so it
    // needs no count of running calls.
    CNObject* GetObjectOfMethodCalls() override { return m_script->GetObjectOfMethodCalls(); }
    // A method of the object run straight counts as a call running here, as through
    // CallObjectMethodByIndex.
    int32_t* GetRunningCount() override { return &m_running; }
    CNValue* GetResultHolder() override { return m_script->GetResultHolder(); }
    ISCEngine* GetEngine() override { return m_script->GetEngine(); }

    // Marks the entry as in use for a scope.
    class Running {
    public:
        explicit Running(Entry& entry) : m_entry(entry) { ++m_entry.m_running; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
        ~Running() { --m_entry.m_running; }

    private:
        Entry& m_entry;
    };

    CSCObject* m_script;
    int32_t m_running = 0;
    bool m_removed = false;
    bool m_holdsObject = false;  // one reference to the script's object, taken when the removal had to wait
};

CNObject* CNScriptImpl::EntryByObject::KeyOf(const Entry* entry) { return entry->m_script->GetObject(); }

// One call from outside into the engine; the outermost one deletes what waited for it and ends
// the unwinding of an aborted stop, which never reaches into the next call.
class CNScriptImpl::CallScope {
public:
    explicit CallScope(CNScriptImpl& engine) : m_engine(engine), m_values(engine.m_budget) {
        if (m_engine.m_depth++ == 0) {
            m_engine.m_state.unwinding = false;
            m_engine.m_state.Refresh();
        }
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;
    ~CallScope() {
        if (--m_engine.m_depth != 0) return;
        m_engine.m_state.unwinding = false;
        m_engine.DeletePending();
        if (!m_engine.m_whenReturned.empty()) m_engine.CallWhenReturned();
    }

private:
    CNScriptImpl& m_engine;
    core::ValueBudgetScope m_values;  // every value made inside the call is the engine's
};

CNScriptImpl::CNScriptImpl() {
    m_state.debugger = &m_debugger;
    m_state.attached = m_debugger.AttachedFlag();
    m_state.attachedOwner = &m_debugger;
    m_debugger.SetWatcher(&m_state);
    m_debugger.SetLister(this);
}

CNScriptImpl::~CNScriptImpl() {
    DeleteAll();
    m_budget->Release();
}

CNScriptImpl* CreateScriptEngine() { return new (std::nothrow) CNScriptImpl(); }

// ---- registration ----

void CNScriptImpl::RegisterScriptObject(CSCObject* script) {
    if (!script) return;
    auto entry = std::make_unique<Entry>(script);
    m_objects.Insert(entry.get());  // an older entry of the object stays
    if (m_registering) {
        ++entry->m_running;
        m_registering->push_back(entry.get());
    }
    m_list.push_back(std::move(entry));
}

void CNScriptImpl::ListDebuggedObjects(std::map<CNObject*, IQMDebuggerCallback*>& objects) const {
    for (const auto* entries : {&m_list, &m_pending}) {
        for (const auto& entry : *entries) {
            CSCObject* script = entry->m_script;
            // Entered with the debugger when its compile finished, as AddObject does then.
            if (IQMDebuggerCallback* callback = script->GetDebuggerCallback()) {
                if (CNObject* object = script->GetObject()) objects.emplace(object, callback);
            }
        }
    }
}

CNScriptImpl::Entry* CNScriptImpl::FindEntry(CNObject* object) const { return m_objects.Find(object); }

ISCObject* CNScriptImpl::FindScriptObject(CNObject* object) { return FindEntry(object); }

CSCObject* CNScriptImpl::FindScript(CNObject* object) const {
    Entry* entry = FindEntry(object);
    return entry ? entry->m_script : nullptr;
}

std::vector<CSCObject*> CNScriptImpl::GetScriptObjects() const {
    std::vector<CSCObject*> scripts;
    scripts.reserve(m_list.size());
    for (const auto& entry : m_list) scripts.push_back(entry->m_script);
    return scripts;
}

bool CNScriptImpl::TryRemoveObject(CNObject* object) {
    Entry* entry = m_objects.Find(object);
    if (!entry) return false;
    m_objects.Erase(entry);
    const auto listed = std::find_if(m_list.begin(), m_list.end(), [&](const auto& e) { return e.get() == entry; });
    std::unique_ptr<Entry> owned;
    if (listed != m_list.end()) {
        owned = std::move(*listed);
        m_list.erase(listed);
    }
    if (!owned) return true;
    if (owned->m_running > 0) {
        // A call further up the stack is still executing this script's statements and may still
        // touch its object: both stay alive until the outermost engine call returns.
        owned->m_removed = true;
        // The entry was found by its script's object, which it holds.
        if (object) {
            object->AddRef();
            owned->m_holdsObject = true;
        }
        m_pending.push_back(std::move(owned));
    }
    return true;
}

void CNScriptImpl::DeletePending() {
    // Deleting may release objects whose destructors call back into the engine: take the list
    // out first and look again until nothing is left that may go.
    while (!m_pending.empty()) {
        std::vector<std::unique_ptr<Entry>> batch;
        std::vector<std::unique_ptr<Entry>> keep;
        batch.swap(m_pending);
        for (auto& entry : batch) {
            if (entry->m_running > 0) keep.push_back(std::move(entry));
        }
        batch.clear();
        if (!keep.empty()) {
            for (auto& entry : keep) m_pending.push_back(std::move(entry));
            return;
        }
    }
}

void CNScriptImpl::DeleteAll() {
    m_objects.Clear();
    // Also the later registrations of an object that the map never held.
    std::vector<std::unique_ptr<Entry>> list;
    list.swap(m_list);
    list.clear();
    std::vector<std::unique_ptr<Entry>> pending;
    pending.swap(m_pending);
    pending.clear();
}

// ---- start, compile, end ----

bool CNScriptImpl::Initialize(CNObject* host, int32_t mode) {
    CallScope scope(*this);
    m_host = host;
    m_mode = mode;
    auto* root = new CSCObject(this);
    root->Setup(host, nullptr);
    RegisterScriptObject(root);
    // The root script keeps the old name as its prefix, so the children's keys begin with it.
    if (host) host->SetName(u"root");
    const bool compiled = script::CompileTree(*this, *root);

    // Every entry is in use while the declarations run, so that one removed by a declaration
    // stays valid for the loop.
    std::vector<Entry*> entries;
    entries.reserve(m_objects.Size());
    m_objects.ForEach([&entries](Entry* entry) { entries.push_back(entry); });
    // In the order of the objects' addresses, as the declarations have always run.
    std::sort(entries.begin(), entries.end(), [](const Entry* a, const Entry* b) {
        return std::less<CNObject*>()(EntryByObject::KeyOf(a), EntryByObject::KeyOf(b));
    });
    for (Entry* entry : entries) ++entry->m_running;
    bool declared = true;
    for (Entry* entry : entries) {
        if (!entry->m_removed && entry->m_script->RunDeclarations() != 0) declared = false;
    }
    for (Entry* entry : entries) --entry->m_running;
    return declared && compiled;
}

int32_t CNScriptImpl::SetMode(int32_t mode) {
    m_mode = mode;
    return mode;
}

bool CNScriptImpl::TryAddObject(CNObject* object) {
    if (!object) return false;
    Entry* parent = FindEntry(object->GetParent());
    if (!parent) return false;
    CallScope scope(*this);
    // The new script object runs its declarations inside the compile: it counts as running.
    std::vector<Entry*> registered;
    std::vector<Entry*>* outer = m_registering;
    m_registering = &registered;
    const bool ok = script::CompileObject(*this, *parent->m_script, object);
    m_registering = outer;
    for (Entry* entry : registered) --entry->m_running;
    return ok;
}

void CNScriptImpl::StopRunning(std::function<void()> whenReturned) {
    if (m_depth == 0) {
        if (whenReturned) whenReturned();
        return;
    }
    m_state.unwinding = true;
    m_state.quiet = false;
    if (whenReturned) m_whenReturned.push_back(std::move(whenReturned));
}

void CNScriptImpl::CallWhenReturned() {
    // Taken first: a callback may stop the engine again.
    std::vector<std::function<void()>> calls;
    calls.swap(m_whenReturned);
    for (auto& call : calls) call();
}

void CNScriptImpl::Terminate() {
    DeleteAll();
    delete this;
}

// ---- calls ----

bool CNScriptImpl::TryCallEvent(CNObject* object, std::u16string_view eventName, CNValue::ArgumentList& arguments) {
    Entry* entry = FindEntry(object);
    // While a stop is shown the scripts stand still: no event may start in between.
    if (!entry || m_debugger.IsInBreak()) return false;
    CallScope scope(*this);
    Entry::Running running(*entry);
    String key = entry->m_script->GetPrefix();
    key += u'.';
    key += eventName;
    return entry->m_script->CallEvent(key, arguments) == 0;
}

int32_t CNScriptImpl::CallWithResult(Entry& entry, const String& key, CNValue::ArgumentList& arguments,
                                     CNValue& result) {
    CallScope scope(*this);
    CSCObject* script = entry.m_script;
    // A call made while another call of this script runs (a method or a property get that runs
    // scripts) gives the running call its holder back afterwards: its value would be lost.
    CNValue* const outer = entry.m_running > 0 ? script->GetResultHolder() : nullptr;
    if (outer) outer->AddRef();
    Entry::Running running(entry);
    script->SetResultHolder(&result);
    const int32_t r = script->CallFunction(key, arguments);
    script->SetResultHolder(outer);
    if (outer) outer->Release();
    return r;
}

bool CNScriptImpl::CallEventWithResult(CNObject* object, std::u16string_view functionName,
                                       CNValue::ArgumentList& arguments, CNValue& result) {
    Entry* entry = FindEntry(object);
    if (!entry || m_debugger.IsInBreak()) return false;
    String key = entry->m_script->GetPrefix();
    key += u'.';
    key += functionName;
    return CallWithResult(*entry, key, arguments, result) == 0;
}

bool CNScriptImpl::CallEventByName(std::u16string_view objectKey, std::u16string_view name,
                                   CNValue::ArgumentList& arguments, CNValue& result) {
    for (const auto& entry : m_list) {
        if (entry->m_script->HasPrefix(objectKey)) {
            return CallEventWithResult(entry->m_script->GetObject(), name, arguments, result);
        }
    }
    return false;
}

bool CNScriptImpl::HasEventHandler(CNObject* object, std::u16string_view eventName) {
    Entry* entry = FindEntry(object);
    if (!entry) return false;
    return entry->m_script->HasEventFunction(eventName);
}

void CNScriptImpl::EventScriptChanging(CNObject* object) {
    if (Entry* entry = FindEntry(object)) entry->m_script->Wake();
}

// ---- debugger ----

bool CNScriptImpl::Trace(const String& text) { return m_debugger.Trace(text); }

bool CNScriptImpl::OpenDebugger() { return m_debugger.OpenDialog(); }

int32_t CNScriptImpl::Enable(bool enable) {
    m_state.debuggingOff = !enable;
    m_state.Refresh();
    return 1;
}

bool CNScriptImpl::IsEnabled() { return !m_state.debuggingOff; }

// ---- reports ----

String CNScriptImpl::FormatErrorText(std::u16string_view message, int32_t line, CNObject* object) {
    if (!object) return String(message);
    CNObject* form = object;
    while (form && form->GetClassName() != u"Form") form = form->GetParent();
    String name = object->GetName();
    if (name.IsEmpty()) name = u"(no name)";
    const String classId = object->GetClassName();
    if (form && form != object) {
        return platform::Format(u"ClassId : %s\nName : %s\nIndex : %s[%s]\nLine : %d\n\n%s", classId, name,
                                form->GetName(), object->GetChildIndexList(u"Form"), line, message);
    }
    return platform::Format(u"ClassId : %s\nName : %s\nLine : %d\n\n%s", classId, name, line, message);
}

int32_t CNScriptImpl::ReportError(std::u16string_view title, std::u16string_view text) {
    // The failures of a script unwinding from an aborted stop are not errors of the script.
    if (m_state.unwinding) return 1;
    if (m_sink) {
        m_sink->ShowError(title, text);
    } else {
        core::ShowMessageBox(String(text), String(title), core::MessageIcon::None);
    }
    Trace(platform::Format(u"%s : %s", title, text));
    return 1;
}
