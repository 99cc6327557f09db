// The debugger's object tree: every scripted object under its parent's item, named by its name
// ("<no name>" when it has none) and, below a form, by its index too; an object whose parent has
// no item yet waits until the parent arrives. Not here: the tree widget (platform) or what a
// selection does (the dialog).
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "platform/debugger_form.h"
#include "platform/string.h"

class CNObject;

namespace browser {

class DebuggerObjectTree {
public:
    explicit DebuggerObjectTree(platform::DebuggerForm& form) : m_form(form) {}

    // The item of the project's host object with that text, at the top; it becomes the root.
    void AddRoot(CNObject* object, const platform::String& name);
    // An item for the object under its parent's item; when the parent has none, the object waits
    // and is added as soon as its parent is. Then every waiting object whose parent now has an
    // item is added as well.
    void AddObject(CNObject* object, CNObject* parent);
    // Removes the object's item with the items below it; objects below keep their places in the
    // tree's own record. Nothing for an object without an item.
    void RemoveObject(CNObject* object);
    void SelectObject(CNObject* object);
    void SelectRoot() { SelectObject(m_root); }
    bool HasItem(CNObject* object) const { return m_items.count(object) != 0; }
    // The object of a tree key; null when no item has it.
    CNObject* ObjectOfKey(uint64_t key) const;
    static uint64_t KeyOf(const CNObject* object) { return reinterpret_cast<uintptr_t>(object); }

    // The item text: the name, or "<no name>"; a form's child has "[%2u] " with its index first.
    static platform::String ItemText(CNObject* object);

private:
    bool Insert(CNObject* object, CNObject* parent);

    platform::DebuggerForm& m_form;
    std::set<CNObject*> m_items;
    std::vector<CNObject*> m_pending;
    CNObject* m_root = nullptr;
};

}  // namespace browser
