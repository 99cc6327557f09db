// The class registry: every object class the program can create, filed by palette category,
// and creation of objects by class id through each class's factory. One registry for the
// program, made on first use; plug-in libraries bring registries of the same class whose
// classes are merged in. Not here: the factories themselves and the table of built-in classes.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/string.h"

class CNObject;
class CNObjectClassFactory;

// The interface of a class registry.
class CNObjectRegistry {
public:
    virtual ~CNObjectRegistry() = default;
    // A new object holding the creator's reference; null for an unknown id or a failed factory.
    virtual CNObject* CreateObject(const platform::String& classId) = 0;
    // False when the class id is already present in that category.
    virtual bool Register(const platform::String& classId, const platform::String& displayName, uint32_t nameStringId,
                          const platform::String& category, int32_t order, uint32_t bitmapId,
                          const platform::String& placementShape, CNObjectClassFactory* factory) = 0;
    // Always true, also when nothing was registered under the pair.
    virtual bool Unregister(const platform::String& classId, const platform::String& category) = 0;
    // 0 for an empty registry.
    virtual int GetCategoryCount() const = 0;
};

class CPanelControls : public CNObjectRegistry {
public:
    // One registered class. The layout is shared with plug-in libraries.
    struct ClassEntry {
        platform::String classId;
        platform::String displayName;  // may be empty
        uint32_t nameStringId = 0;     // 0 = none
        platform::String placementShape;
        uint32_t bitmapId = 0;                    // 0 = none
        int32_t order = 0;                        // within the category, smaller first
        CNObjectClassFactory* factory = nullptr;  // not owned
        void* module = nullptr;                   // null for built-in classes, else the plug-in library's handle
    };

    // One palette category; the classes without a palette entry share the empty name.
    struct Category {
        platform::String name;
        std::vector<ClassEntry> classes;
    };

    CPanelControls() = default;
    ~CPanelControls() override = default;
    CPanelControls(const CPanelControls&) = delete;
    CPanelControls& operator=(const CPanelControls&) = delete;

    // The program's registry, made empty when there is none yet; never null.
    static CPanelControls* GetInstance();
    // The program's registry, or null when there is none; never makes one.
    static CPanelControls* PeekInstance();
    // GetInstance()->CreateObject(classId); null as CreateObject gives it.
    static CNObject* CreateObjectByClassId(const platform::String& classId);
    // Destroys the program's registry when there is one; the next GetInstance makes a new one.
    static void DeleteInstance();

    // An unknown id shows "Can't create control. " and the id under "Warning" and gives null.
    CNObject* CreateObject(const platform::String& classId) override;
    // False, changing nothing, when the category already holds the class id. The classes are
    // not sorted here. In the lookup an id registered in two categories keeps its first entry.
    bool Register(const platform::String& classId, const platform::String& displayName, uint32_t nameStringId,
                  const platform::String& category, int32_t order, uint32_t bitmapId,
                  const platform::String& placementShape, CNObjectClassFactory* factory) override;
    // Removes the class from the category (dropping the category when it empties) and the id from
    // the lookup; a missing category changes nothing. Always true.
    bool Unregister(const platform::String& classId, const platform::String& category) override;
    int GetCategoryCount() const override { return static_cast<int>(m_categories.size()); }

    // The category of exactly that name (case-sensitive); null when there is none.
    Category* FindCategory(const platform::String& name);
    // The lookup's entry for the id, whatever its category; null when unknown.
    const ClassEntry* FindClassById(const platform::String& classId) const;
    // With a category, its first class of exactly that id, else null; without one, FindClassById.
    const ClassEntry* FindClassInCategory(const Category* category, const platform::String& classId) const;
    // FindClassInCategory with FindCategory(categoryName): an unknown category searches all classes.
    const ClassEntry* FindClass(const platform::String& categoryName, const platform::String& classId);
    // The class's index within the category; -1 when the category or the class is missing.
    int FindClassIndex(const platform::String& categoryName, const platform::String& classId);
    // 0 when the category is missing.
    int GetClassCount(const platform::String& categoryName);
    // Null when the category is missing or the index is outside 0 .. count-1.
    const ClassEntry* GetClassEntry(const platform::String& categoryName, int index);
    // -1 when GetClassEntry gives null.
    int32_t GetClassBitmapId(const platform::String& categoryName, int index);
    // Sorts every category's classes by ascending order; equal orders keep their registration order.
    void SortClasses();
    // The category list, as a plug-in library's registry hands it to the host.
    const std::vector<Category>& GetEntryAddress() const { return m_categories; }
    // Sorts, then takes every class of the plug-in registry whose id its category does not hold
    // yet, marked with the module handle; new categories are appended whole. A null registry adds
    // nothing. The caller sorts again afterwards.
    void RegisterPluginClasses(void* module, const CPanelControls* plugin);

private:
    std::vector<Category> m_categories;                // in the order of their first registration
    std::map<platform::String, ClassEntry> m_classes;  // copies, by exact class id
};
