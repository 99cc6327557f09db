// The debugger's object tree: items, texts and the objects waiting for their parents.
#include "browser/debugger/debugger_object_tree.h"

#include <algorithm>

#include "core/object.h"
#include "platform/string_format.h"
#include "project/form.h"

namespace browser {

using platform::DebuggerTreeIcon;

void DebuggerObjectTree::AddRoot(CNObject* object, const platform::String& name) {
    if (!object || HasItem(object)) return;
    m_form.AddTreeItem(KeyOf(object), 0, name, DebuggerTreeIcon::Root);
    m_items.insert(object);
    m_root = object;
}

platform::String DebuggerObjectTree::ItemText(CNObject* object) {
    platform::String name = object->GetName();
    if (name.IsEmpty()) name = u"<no name>";
    if (dynamic_cast<CNPForm*>(object)) return name;
    if (dynamic_cast<CNPForm*>(object->GetParent())) {
        return platform::Format(u"[%2u] ", static_cast<uint32_t>(object->GetIndexInParent())) + name;
    }
    return name;
}

bool DebuggerObjectTree::Insert(CNObject* object, CNObject* parent) {
    if (!parent || !HasItem(parent)) return false;
    const DebuggerTreeIcon icon = dynamic_cast<CNPForm*>(object) ? DebuggerTreeIcon::Form : DebuggerTreeIcon::Object;
    m_form.AddTreeItem(KeyOf(object), KeyOf(parent), ItemText(object), icon);
    m_items.insert(object);
    return true;
}

void DebuggerObjectTree::AddObject(CNObject* object, CNObject* parent) {
    if (!object || HasItem(object)) return;
    if (!Insert(object, parent)) {
        if (std::find(m_pending.begin(), m_pending.end(), object) == m_pending.end()) m_pending.push_back(object);
        return;
    }
    // Each arrival may free waiting objects, whose own arrival may free more.
    for (bool added = true; added;) {
        added = false;
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
            CNObject* waiting = *it;
            if (HasItem(waiting->GetParent())) {
                m_pending.erase(it);
                Insert(waiting, waiting->GetParent());
                added = true;
                break;
            }
        }
    }
}

void DebuggerObjectTree::RemoveObject(CNObject* object) {
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), object), m_pending.end());
    if (!m_items.erase(object)) return;
    m_form.RemoveTreeItem(KeyOf(object));
    if (object == m_root) m_root = nullptr;
}

void DebuggerObjectTree::SelectObject(CNObject* object) {
    if (object && HasItem(object)) m_form.SelectTreeItem(KeyOf(object));
}

CNObject* DebuggerObjectTree::ObjectOfKey(uint64_t key) const {
    for (CNObject* object : m_items) {
        if (KeyOf(object) == key) return object;
    }
    return nullptr;
}

}  // namespace browser
