// CNObject: the tree operations, indexed names, index paths and the base answers of the
// placeholder operations. The bind script sections and the XML writer are in object_xml.cpp.
#include "core/object.h"

#include <algorithm>

#include "core/argument_stack.h"
#include "core/script_engine_link.h"
#include "platform/number_text.h"
#include "platform/string_format.h"
#include "util/global.h"
#include "util/object_registry.h"

CNObject::CNObject() { util::ObjectRegistry::Register(this); }

CNObject::~CNObject() {
    // Only the base part is left here, so GetScript answers null and no engine is told.
    m_panelObject = false;
    NoteTreeChange();
    RemoveAllChildren();
    util::ObjectRegistry::Unregister(this);
}

// ---- Script engine and identity.

CNScript* CNObject::GetScript() { return nullptr; }

int32_t CNObject::IsRemoved() { return m_removed; }

platform::String CNObject::GetClassName() { return {}; }

platform::String CNObject::GetName() { return m_name; }

void CNObject::SetName(std::u16string_view name) { m_name = platform::String(name); }

platform::String CNObject::MakeIndexedName(std::u16string_view baseName) {
    const size_t n = baseName.size();
    int64_t highest = 0;
    for (int32_t i = 0, count = GetChildCount(); i < count; ++i) {
        CNObject* child = GetChild(i);
        if (!child) continue;
        const platform::String name = child->GetName();
        const std::u16string_view view = name.view();
        if (view.size() <= n || view.substr(0, n) != baseName) continue;
        highest = std::max<int64_t>(highest, platform::Atol(view.substr(n)));
    }
    // 64 bits: a child numbered at the 32-bit limit must not wrap the next number.
    return platform::Format(u"%s%02d", baseName, highest + 1);
}

platform::String CNObject::GetDisplayName() { return GetName(); }

platform::String CNObject::GetClassFileName() { return GetClassName() + u".xml"; }

// ---- Children.

int32_t CNObject::GetChildCount() { return static_cast<int32_t>(m_children.size()); }

CNObject* CNObject::GetChild(int32_t index) {
    if (index < 0 || index >= GetChildCount()) return nullptr;
    return m_children[static_cast<size_t>(index)];
}

bool CNObject::RefusesChild(CNObject* child) {
    if (!child || child->GetParent() != nullptr) return true;
    // A child that is this object or stands above it would close a cycle.
    for (CNObject* above = this; above; above = above->GetParent()) {
        if (above == child) return true;
    }
    return false;
}

void CNObject::LinkChild(int32_t index, CNObject* child) {
    child->SetParent(this);
    child->m_removed = 0;
    m_children.insert(static_cast<size_t>(index), child);
    NoteTreeChange();
}

bool CNObject::AddChild(CNObject* child) { return InsertChild(GetChildCount(), child); }

bool CNObject::InsertChild(int32_t index, CNObject* child) {
    if (index < 0 || index > GetChildCount() || RefusesChild(child)) return false;
    LinkChild(index, child);
    if (CNScript* engine = GetScript()) engine->AddObject(child);
    return true;
}

bool CNObject::RemoveChild(CNObject* child) {
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    if (!child || it == m_children.end()) return false;
    return RemoveChildAt(static_cast<int32_t>(it - m_children.begin()));
}

bool CNObject::RemoveChildAt(int32_t index) {
    CNObject* child = GetChild(index);
    if (!child) return false;
    for (int32_t i = child->GetChildCount() - 1; i >= 0; --i) child->RemoveChildAt(i);
    if (CNScript* engine = GetScript()) engine->RemoveObject(child);
    // The engine call may have changed the list, so the child is looked up again, at its old
    // place first: removing every child from the last one stays linear in their number.
    const size_t place = static_cast<size_t>(index);
    if (place < m_children.size() && m_children[place] == child) {
        m_children.erase(place);
    } else if (const auto it = std::find(m_children.begin(), m_children.end(), child); it != m_children.end()) {
        m_children.erase(static_cast<size_t>(it - m_children.begin()));
    }
    NoteTreeChange();
    child->m_removed = 1;
    // Cleared so that a child that outlives its removal can be added again and never reaches
    // a parent that is gone.
    child->SetParent(nullptr);
    child->Release();
    return true;
}

bool CNObject::MoveChild(int32_t from, int32_t to) {
    const int32_t count = GetChildCount();
    if (from < 0 || from >= count || to < 0 || to > count) return false;
    if (to == from || to == from + 1) return true;
    CNObject* child = m_children[static_cast<size_t>(from)];
    m_children.insert(static_cast<size_t>(to), child);
    // The old place moved one down when the child went in before it.
    m_children.erase(static_cast<size_t>(to < from ? from + 1 : from));
    NoteTreeChange();
    return true;
}

bool CNObject::RemoveAllChildren() {
    for (int32_t i = GetChildCount() - 1; i >= 0; --i) RemoveChildAt(i);
    return true;
}

int32_t CNObject::GetIndexInParent() {
    CNObject* parent = GetParent();
    if (!parent) return -1;
    for (int32_t i = 0, count = parent->GetChildCount(); i < count; ++i) {
        if (parent->GetChild(i) == this) return i;
    }
    return -1;
}

int32_t CNObject::FindChildIndex(std::u16string_view name) {
    for (int32_t i = 0, count = GetChildCount(); i < count; ++i) {
        CNObject* child = GetChild(i);
        if (child && child->GetName().view() == name) return i;
    }
    return -1;
}

CNObject* CNObject::FindChild(std::u16string_view name) { return GetChild(FindChildIndex(name)); }

bool CNObject::RegisterScript() { return true; }

bool CNObject::AttachChild(CNObject* child) {
    if (RefusesChild(child)) return false;
    LinkChild(GetChildCount(), child);
    return child->RegisterScript();
}

bool CNObject::DetachChild(CNObject* child) {
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    if (!child || it == m_children.end()) return false;
    // Only a real child's script object is dropped: a failed detach must leave others alone.
    if (CNScript* engine = GetScript()) engine->RemoveObject(child);
    const auto again = std::find(m_children.begin(), m_children.end(), child);
    if (again != m_children.end()) m_children.erase(static_cast<size_t>(again - m_children.begin()));
    NoteTreeChange();
    child->m_removed = 1;
    child->SetParent(nullptr);
    return true;
}

// ---- Index paths.

template <typename Stop>
platform::String CNObject::BuildIndexPath(Stop stop) {
    std::vector<int32_t> indices;
    for (CNObject* current = this; current && !stop(current);) {
        const int32_t index = current->GetIndexInParent();
        if (index < 0) break;
        indices.push_back(index);
        current = current->GetParent();
    }
    platform::String path;
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
        if (!path.IsEmpty()) path += u',';
        path += platform::Format(u"%d", *it);
    }
    return path;
}

platform::String CNObject::GetChildIndexList(const char16_t* classId) {
    return BuildIndexPath([classId](CNObject* o) { return classId && o->GetClassName() == classId; });
}

platform::String CNObject::GetChildIndexListFrom(bool stopAtIndexPathRoot) {
    return BuildIndexPath([stopAtIndexPathRoot](CNObject* o) { return stopAtIndexPathRoot && o->IsIndexPathRoot(); });
}

CNObject* CNObject::ResolveChildIndexList(std::u16string_view path) {
    std::vector<platform::String> pieces;
    CQGlobal::SplitString(path, u",", pieces, {.trim = true, .skipEmpty = true});
    CNObject* current = this;
    for (const platform::String& piece : pieces) {
        if (!current) return nullptr;
        current = current->GetChild(platform::Atol(piece.view()));
    }
    return current;
}

bool CNObject::IsIndexPathRoot() { return false; }

CNObject* CNObject::GetParent() { return m_parent; }

void CNObject::SetParent(CNObject* parent) {
    m_parent = parent;
    NoteTreeChange();
}

CNObject* CNObject::GetTopParent() {
    CNObject* top = this;
    while (CNObject* parent = top->GetParent()) top = parent;
    return top;
}

// ---- Property placeholders.

const char16_t* CNObject::GetPropertyName(int32_t) { return nullptr; }

int32_t CNObject::GetPropertyCount() { return 0; }

const CNObject::PROPERTYINFO* CNObject::GetPropertyInfo(int32_t) { return nullptr; }

const CNObject::PROPERTYINFO* CNObject::FindPropertyInfo(std::u16string_view) { return nullptr; }

bool CNObject::SetProperty(std::u16string_view, const CNValue&) { return false; }

bool CNObject::SetPropertiesFromList(const CNValue*) { return false; }

bool CNObject::GetProperty(std::u16string_view, CNValue&) { return false; }

bool CNObject::GetDefaultProperty(std::u16string_view, CNValue&) { return false; }

bool CNObject::GetTagProperty(std::u16string_view, platform::String&) { return false; }

bool CNObject::ReadProperty(std::u16string_view, CNValue&) { return false; }

bool CNObject::WriteProperty(std::u16string_view, const CNValue&) { return false; }

bool CNObject::ResetProperty(std::u16string_view name) {
    CNValue value;
    if (!GetDefaultProperty(name, value)) return false;
    return SetProperty(name, value);
}

int32_t CNObject::GetStyleValue(std::u16string_view) { return 0; }

bool CNObject::AddToNameSet(std::u16string_view) { return false; }

bool CNObject::RemoveFromNameSet(std::u16string_view) { return false; }

bool CNObject::IsInNameSet(std::u16string_view) { return false; }

bool CNObject::CallMethod(std::u16string_view, CNValue::ArgumentList&, CNValue&) { return false; }

void CNObject::ListScriptMethods(core::ScriptMethodList&) {}

bool CNObject::SetPropertiesFromText(CNValue::ArgumentList&, int32_t) { return false; }

int32_t CNObject::GetNamedValueCount() { return 0; }

const char16_t* CNObject::GetNamedValueName(int32_t) { return nullptr; }

bool CNObject::FindNamedValue(std::u16string_view, int32_t&) { return false; }

CNObject::PropertyKey CNObject::ResolvePropertyKey(std::u16string_view) { return {}; }

bool CNObject::GetPropertyWithKey(const PropertyKey&, std::u16string_view name, CNValue& value) {
    return GetProperty(name, value);
}

bool CNObject::SetPropertyWithKey(const PropertyKey&, std::u16string_view name, const CNValue& value) {
    return SetProperty(name, value);
}

CNObject::MethodKey CNObject::ResolveMethodKey(std::u16string_view) { return {}; }

bool CNObject::CallMethodWithKey(const MethodKey&, std::u16string_view method, CNValue::ArgumentList& arguments,
                                 CNValue& result) {
    return CallMethod(method, arguments, result);
}

bool CNObject::CallMethodByIndex(const MethodKey& key, std::u16string_view method, CNArgumentStack& arguments,
                                 CNValue& result) {
    return CallMethodAsListed(key, method, arguments, result);
}

CNObject::DirectMethod CNObject::DirectMethodOf(const MethodKey&, size_t) { return {}; }

bool CNObject::CallMethodAsListed(const MethodKey& key, std::u16string_view method, CNArgumentStack& arguments,
                                  CNValue& result) {
    CNValue::ArgumentList list = arguments.ToList();
    const bool answered =
        key.IsResolved() ? CallMethodWithKey(key, method, list, result) : CallMethod(method, list, result);
    arguments.KeepAsMany(list);
    return answered;
}

// ---- Events and scripts.

int32_t CNObject::GetEventCount() { return 0; }

const char16_t* CNObject::GetEventName(int32_t) { return nullptr; }

const CNObject::EVENTINFO* CNObject::FindEventInfo(std::u16string_view, const char16_t**) { return nullptr; }

int32_t CNObject::FindEventIndex(std::u16string_view) { return -1; }

platform::String CNObject::GetEventScript() { return m_scripts.Get(core::ScriptTexts::Which::Event); }

void CNObject::SetEventScript(std::u16string_view script) {
    if (m_scriptResting) {
        m_scriptResting = false;
        if (CNScript* engine = GetScript()) engine->EventScriptChanging(this);
    }
    m_scripts.Assign(core::ScriptTexts::Which::Event, script);
}

bool CNObject::CallEvent(std::u16string_view, std::initializer_list<CNValue*>) { return true; }

platform::String CNObject::GetBindScript() { return m_scripts.Get(core::ScriptTexts::Which::Bind); }

void CNObject::SetBindScript(std::u16string_view script) { m_scripts.Assign(core::ScriptTexts::Which::Bind, script); }

int32_t CNObject::GetZOrderLayer() { return 1; }
