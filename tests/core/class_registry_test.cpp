// The class registry on its own: refusal of duplicates per category, creation and the message
// for unknown ids, removal, lookups, stable sorting, plug-in merging, and the life of the
// program's registry through standard factories. Most cases use a registry of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/class_factory.h"
#include "core/class_registry.h"
#include "core/generic_object.h"
#include "registry_test_support.h"

using platform::String;
using registry_test::ClassIds;
using registry_test::RecordingSink;
using registry_test::Widget;

namespace {

// Makes stand-in objects of one id without registering itself anywhere.
class IdFactory final : public CNObjectClassFactory {
public:
    explicit IdFactory(const char16_t* id) : m_id(id) {}
    CNObject* CreateObject() override { return new core::GenericObject(m_id); }

private:
    String m_id;
};

// Registers with only the values the cases look at.
bool Add(CPanelControls& registry, const char16_t* id, const char16_t* category, int32_t order,
         CNObjectClassFactory* factory, uint32_t bitmapId = 0) {
    return registry.Register(id, String(id) + u" name", 0, category, order, bitmapId, u"RECT", factory);
}

std::vector<std::string> CategoryNames(const CPanelControls& registry) {
    std::vector<std::string> names;
    for (const auto& category : registry.GetEntryAddress()) names.push_back(category.name.ToUtf8());
    return names;
}

TEST(ClassRegistry, RefusesADuplicateWithinACategoryOnly) {
    CPanelControls registry;
    IdFactory first(u"A"), second(u"A"), third(u"A");
    EXPECT_TRUE(Add(registry, u"A", u"Shapes", 1, &first, 11));
    EXPECT_FALSE(registry.Register(u"A", u"other", 7, u"Shapes", 9, 99, u"", &second));
    // The refusal changed nothing.
    ASSERT_EQ(registry.GetClassCount(u"Shapes"), 1);
    EXPECT_EQ(registry.GetClassEntry(u"Shapes", 0)->factory, &first);
    EXPECT_EQ(registry.GetClassEntry(u"Shapes", 0)->bitmapId, 11u);
    EXPECT_EQ(registry.FindClassById(u"A")->factory, &first);

    // Another category takes it; the lookup keeps the first entry.
    EXPECT_TRUE(Add(registry, u"A", u"Controls", 2, &third));
    EXPECT_EQ(registry.GetCategoryCount(), 2);
    EXPECT_EQ(registry.FindClass(u"Controls", u"A")->factory, &third);
    EXPECT_EQ(registry.FindClassById(u"A")->factory, &first);
    EXPECT_EQ(registry.FindClassById(u"A")->order, 1);
    // Ids and category names are compared exactly.
    EXPECT_TRUE(Add(registry, u"a", u"Shapes", 1, &first));
    EXPECT_TRUE(Add(registry, u"A", u"shapes", 1, &first));
    EXPECT_EQ((CategoryNames(registry)), (std::vector<std::string>{"Shapes", "Controls", "shapes"}));
}

TEST(ClassRegistry, CreatesByIdAndReportsUnknownIds) {
    RecordingSink sink;
    CPanelControls registry;
    IdFactory factory(u"Button");
    Add(registry, u"Button", u"Basic Controls", 6, &factory);

    CNObject* object = registry.CreateObject(u"Button");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetClassName(), String(u"Button"));
    EXPECT_EQ(object->GetRefCount(), 1);
    EXPECT_EQ(object->GetParent(), nullptr);
    object->Release();
    EXPECT_TRUE(sink.m_boxes.empty());

    struct Case {
        const char16_t* id;
        const char* box;
    };
    const Case cases[] = {
        {u"Buton", "Warning|Can't create control. Buton|none"},
        {u"button", "Warning|Can't create control. button|none"},
        {u"", "Warning|Can't create control. |none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        sink.m_boxes.clear();
        EXPECT_EQ(registry.CreateObject(c.id), nullptr);
        EXPECT_EQ(sink.m_boxes, (std::vector<std::string>{c.box}));
    }
}

TEST(ClassRegistry, UnregisterDropsEmptyCategoriesAndIgnoresMissingOnes) {
    CPanelControls registry;
    IdFactory factory(u"X");
    Add(registry, u"Line", u"2D Shapes", 19, &factory);
    Add(registry, u"Label", u"Basic Controls", 2, &factory);
    Add(registry, u"Frame", u"Basic Controls", 5, &factory);

    // A category that does not exist: true, and the lookup keeps the class.
    EXPECT_TRUE(registry.Unregister(u"Line", u"Meter"));
    EXPECT_NE(registry.FindClassById(u"Line"), nullptr);
    EXPECT_EQ(registry.GetCategoryCount(), 2);

    EXPECT_TRUE(registry.Unregister(u"Label", u"Basic Controls"));
    EXPECT_EQ(ClassIds(registry, u"Basic Controls"), (std::vector<std::string>{"Frame"}));
    EXPECT_EQ(registry.FindClassById(u"Label"), nullptr);

    // The only class of a category takes the category with it.
    EXPECT_TRUE(registry.Unregister(u"Line", u"2D Shapes"));
    EXPECT_EQ(registry.GetCategoryCount(), 1);
    EXPECT_EQ(registry.FindCategory(u"2D Shapes"), nullptr);
    EXPECT_EQ(registry.FindClassById(u"Line"), nullptr);

    // Unregistering by the text of the entry being removed is safe.
    const String& id = registry.GetClassEntry(u"Basic Controls", 0)->classId;
    EXPECT_TRUE(registry.Unregister(id, u"Basic Controls"));
    EXPECT_EQ(registry.GetCategoryCount(), 0);
    EXPECT_EQ(registry.FindClassById(u"Frame"), nullptr);
}

TEST(ClassRegistry, LookupsGiveNullMinusOneOrZeroWhenMissing) {
    CPanelControls registry;
    IdFactory factory(u"X");
    Add(registry, u"Label", u"Basic Controls", 2, &factory, 5058);
    Add(registry, u"Frame", u"Basic Controls", 5, &factory, 5047);

    EXPECT_EQ(registry.FindClassIndex(u"Basic Controls", u"Frame"), 1);
    EXPECT_EQ(registry.FindClassIndex(u"Basic Controls", u"Line"), -1);
    EXPECT_EQ(registry.FindClassIndex(u"Meter", u"Frame"), -1);
    EXPECT_EQ(registry.GetClassCount(u"Meter"), 0);
    EXPECT_EQ(registry.GetClassBitmapId(u"Basic Controls", 1), 5047);

    for (int index : {-1, 2}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(registry.GetClassEntry(u"Basic Controls", index), nullptr);
        EXPECT_EQ(registry.GetClassBitmapId(u"Basic Controls", index), -1);
    }
    EXPECT_EQ(registry.GetClassEntry(u"Meter", 0), nullptr);

    // A category that is not registered searches by id across all classes; a known one does not.
    ASSERT_NE(registry.FindClass(u"Nowhere", u"Frame"), nullptr);
    EXPECT_EQ(registry.FindClass(u"Nowhere", u"Frame")->bitmapId, 5047u);
    EXPECT_EQ(registry.FindClass(u"Basic Controls", u"Line"), nullptr);
    EXPECT_EQ(registry.FindClassById(u"Line"), nullptr);
}

TEST(ClassRegistry, SortingIsByOrderAndKeepsRegistrationOrderOfEqualOrders) {
    IdFactory factory(u"X");
    // Class i gets order (count - i) % 4. Small categories and one beyond 32 classes (as only plug-ins make) are all
    // stable here.
    for (int count : {1, 7, 32, 40}) {
        SCOPED_TRACE(count);
        CPanelControls registry;
        std::vector<String> ids;
        for (int i = 0; i < count; ++i) ids.push_back(String(u"C") + String(std::to_string(i).c_str()));
        for (int i = 0; i < count; ++i) {
            registry.Register(ids[i], u"", 0, u"Cat", (count - i) % 4, 0, u"", &factory);
        }
        registry.SortClasses();
        int previousOrder = -1;
        int previousIndex = -1;
        for (int i = 0; i < count; ++i) {
            const auto* entry = registry.GetClassEntry(u"Cat", i);
            const int index = std::stoi(entry->classId.Mid(1).ToUtf8());
            ASSERT_GE(entry->order, previousOrder);
            if (entry->order == previousOrder) {
                EXPECT_GT(index, previousIndex);
            }
            previousOrder = entry->order;
            previousIndex = index;
        }
        // The lookup's copies are not touched by sorting.
        EXPECT_EQ(registry.FindClassById(u"C0")->order, count % 4);
    }
}

TEST(ClassRegistry, MergesPluginClassesIntoCategories) {
    RecordingSink sink;
    IdFactory hostFactory(u"Host"), pluginFactory(u"PluginGauge"), dupFactory(u"Dup");
    CPanelControls host;
    Add(host, u"Frame", u"Basic Controls", 5, &hostFactory);
    Add(host, u"Label", u"Basic Controls", 2, &hostFactory);

    CPanelControls plugin;
    Add(plugin, u"Label", u"Basic Controls", 1, &dupFactory);
    Add(plugin, u"Knob", u"Basic Controls", 3, &pluginFactory);
    Add(plugin, u"PluginGauge", u"Gauges", 2, &pluginFactory);
    Add(plugin, u"PluginDial", u"Gauges", 1, &pluginFactory);

    int module = 0;
    host.RegisterPluginClasses(&module, &plugin);
    // Sorted first, then the new class appended; the duplicate skipped.
    EXPECT_EQ(ClassIds(host, u"Basic Controls"), (std::vector<std::string>{"Label", "Frame", "Knob"}));
    EXPECT_EQ(host.FindClass(u"Basic Controls", u"Label")->factory, &hostFactory);
    EXPECT_EQ(host.FindClass(u"Basic Controls", u"Label")->module, nullptr);
    EXPECT_EQ(host.FindClass(u"Basic Controls", u"Knob")->module, &module);
    // A new category comes whole, at the end, every class marked.
    EXPECT_EQ(CategoryNames(host), (std::vector<std::string>{"Basic Controls", "Gauges"}));
    EXPECT_EQ(ClassIds(host, u"Gauges"), (std::vector<std::string>{"PluginGauge", "PluginDial"}));
    EXPECT_EQ(host.FindClass(u"Gauges", u"PluginDial")->module, &module);
    EXPECT_EQ(host.FindClassById(u"PluginDial")->module, &module);
    EXPECT_EQ(host.FindClassById(u"Label")->factory, &hostFactory);

    // Plug-in classes are created like built-in ones.
    CNObject* gauge = host.CreateObject(u"PluginGauge");
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->GetClassName(), String(u"PluginGauge"));
    gauge->Release();
    host.SortClasses();
    EXPECT_EQ(ClassIds(host, u"Gauges"), (std::vector<std::string>{"PluginDial", "PluginGauge"}));

    // A null plug-in registry only sorts.
    host.RegisterPluginClasses(&module, nullptr);
    EXPECT_EQ(host.GetCategoryCount(), 2);
    EXPECT_TRUE(sink.m_boxes.empty());
}

TEST(ClassRegistryInstance, StandardFactoriesKeepTheProgramRegistryAlive) {
    ASSERT_EQ(CPanelControls::PeekInstance(), nullptr) << "another case left the program's registry behind";
    {
        CNObjectClassFactoryStandard<Widget> widget(u"Widget", u"Widget", 1, u"Etc", 1, 2, u"RECT");
        CPanelControls* registry = CPanelControls::PeekInstance();
        ASSERT_NE(registry, nullptr);
        EXPECT_EQ(CPanelControls::GetInstance(), registry);
        {
            // Refused: same pair. Its exit unregisters the pair all the same.
            CNObjectClassFactoryStandard<Widget> refused(u"Widget", u"", 0, u"Etc", 9, 0, u"");
            EXPECT_EQ(registry->FindClassById(u"Widget")->factory, &widget);

            CNObject* object = CPanelControls::CreateObjectByClassId(u"Widget");
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->GetClassName(), String(u"Widget"));
            EXPECT_EQ(Widget::s_alive, 1);
            object->Release();
            EXPECT_EQ(Widget::s_alive, 0);
        }
        // The refused factory took the pair with it, and with the last category the registry.
        EXPECT_EQ(CPanelControls::PeekInstance(), nullptr);
    }
    // The remaining factory finds a fresh registry, unregisters nothing and deletes it again.
    EXPECT_EQ(CPanelControls::PeekInstance(), nullptr);

    {
        CNObjectClassFactoryStandard<Widget> a(u"A", u"", 0, u"", 0, 0, u"");
        CNObjectClassFactoryStandard<Widget> b(u"B", u"", 0, u"Etc", 0, 0, u"");
        EXPECT_EQ(CPanelControls::GetInstance()->GetCategoryCount(), 2);
    }
    EXPECT_EQ(CPanelControls::PeekInstance(), nullptr);
}

}  // namespace
