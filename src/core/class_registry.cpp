// The class registry: registration, lookups, sorting, plug-in merging and creation by class id.
// Used on the main thread only, so it takes no lock.
#include "core/class_registry.h"

#include <algorithm>

#include "core/class_factory.h"
#include "core/message_box_sink.h"

using platform::String;

namespace {

CPanelControls* g_panelControls = nullptr;

}  // namespace

CPanelControls* CPanelControls::GetInstance() {
    if (!g_panelControls) g_panelControls = new CPanelControls();
    return g_panelControls;
}

CPanelControls* CPanelControls::PeekInstance() { return g_panelControls; }

CNObject* CPanelControls::CreateObjectByClassId(const String& classId) { return GetInstance()->CreateObject(classId); }

void CPanelControls::DeleteInstance() {
    CNObjectRegistry* registry = g_panelControls;
    g_panelControls = nullptr;
    delete registry;
}

CNObject* CPanelControls::CreateObject(const String& classId) {
    auto found = m_classes.find(classId);
    if (found == m_classes.end()) {
        core::ShowMessageBox(String(u"Can't create control. ") + classId, u"Warning", core::MessageIcon::None);
        return nullptr;
    }
    CNObjectClassFactory* factory = found->second.factory;
    return factory ? factory->CreateObject() : nullptr;
}

bool CPanelControls::Register(const String& classId, const String& displayName, uint32_t nameStringId,
                              const String& category, int32_t order, uint32_t bitmapId, const String& placementShape,
                              CNObjectClassFactory* factory) {
    Category* record = FindCategory(category);
    if (record && FindClassInCategory(record, classId)) return false;

    ClassEntry entry;
    entry.classId = classId;
    entry.displayName = displayName;
    entry.nameStringId = nameStringId;
    entry.placementShape = placementShape;
    entry.bitmapId = bitmapId;
    entry.order = order;
    entry.factory = factory;

    if (record) {
        record->classes.push_back(entry);
    } else {
        m_categories.push_back(Category{category, {entry}});
    }
    m_classes.emplace(entry.classId, entry);  // an id already there keeps its first entry
    return true;
}

bool CPanelControls::Unregister(const String& classIdArgument, const String& category) {
    // A copy: the argument may be the text of the very entry removed below.
    const String classId = classIdArgument;
    auto record =
        std::find_if(m_categories.begin(), m_categories.end(), [&](const Category& c) { return c.name == category; });
    if (record == m_categories.end()) return true;

    auto& classes = record->classes;
    auto entry =
        std::find_if(classes.begin(), classes.end(), [&](const ClassEntry& e) { return e.classId == classId; });
    if (entry != classes.end()) classes.erase(entry);
    if (classes.empty()) m_categories.erase(record);
    m_classes.erase(classId);
    return true;
}

CPanelControls::Category* CPanelControls::FindCategory(const String& name) {
    for (Category& category : m_categories) {
        if (category.name == name) return &category;
    }
    return nullptr;
}

const CPanelControls::ClassEntry* CPanelControls::FindClassById(const String& classId) const {
    auto found = m_classes.find(classId);
    return found == m_classes.end() ? nullptr : &found->second;
}

const CPanelControls::ClassEntry* CPanelControls::FindClassInCategory(const Category* category,
                                                                      const String& classId) const {
    if (!category) return FindClassById(classId);
    for (const ClassEntry& entry : category->classes) {
        if (entry.classId == classId) return &entry;
    }
    return nullptr;
}

const CPanelControls::ClassEntry* CPanelControls::FindClass(const String& categoryName, const String& classId) {
    return FindClassInCategory(FindCategory(categoryName), classId);
}

int CPanelControls::FindClassIndex(const String& categoryName, const String& classId) {
    const Category* category = FindCategory(categoryName);
    if (!category) return -1;
    for (size_t i = 0; i < category->classes.size(); ++i) {
        if (category->classes[i].classId == classId) return static_cast<int>(i);
    }
    return -1;
}

int CPanelControls::GetClassCount(const String& categoryName) {
    const Category* category = FindCategory(categoryName);
    return category ? static_cast<int>(category->classes.size()) : 0;
}

const CPanelControls::ClassEntry* CPanelControls::GetClassEntry(const String& categoryName, int index) {
    const Category* category = FindCategory(categoryName);
    if (!category || index < 0 || index >= static_cast<int>(category->classes.size())) return nullptr;
    return &category->classes[static_cast<size_t>(index)];
}

int32_t CPanelControls::GetClassBitmapId(const String& categoryName, int index) {
    const ClassEntry* entry = GetClassEntry(categoryName, index);
    return entry ? static_cast<int32_t>(entry->bitmapId) : -1;
}

void CPanelControls::SortClasses() {
    // Stable for every size, so classes of equal order always keep their registration order.
    for (Category& category : m_categories) {
        std::stable_sort(category.classes.begin(), category.classes.end(),
                         [](const ClassEntry& a, const ClassEntry& b) { return a.order < b.order; });
    }
}

void CPanelControls::RegisterPluginClasses(void* module, const CPanelControls* plugin) {
    SortClasses();
    if (!plugin) return;
    for (const Category& pluginCategory : plugin->GetEntryAddress()) {
        Category* own = FindCategory(pluginCategory.name);
        if (own) {
            for (const ClassEntry& pluginEntry : pluginCategory.classes) {
                if (FindClassInCategory(own, pluginEntry.classId)) continue;
                ClassEntry entry = pluginEntry;
                entry.module = module;
                own->classes.push_back(entry);
                m_classes.emplace(entry.classId, entry);
            }
        } else {
            Category copy = pluginCategory;
            for (ClassEntry& entry : copy.classes) {
                entry.module = module;
                m_classes.emplace(entry.classId, entry);
            }
            m_categories.push_back(std::move(copy));
        }
    }
}
