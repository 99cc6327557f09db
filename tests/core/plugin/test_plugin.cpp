// A plug-in library for the loader tests, built in four variants (TEST_PLUGIN_VARIANT): "gauge"
// adds "PluginGauge" to "Basic Controls" at order 3, "dial" adds "PluginDial" to a category of
// its own; both add "PluginShared" named after themselves, so a test can tell which came first.
// "noquery" lacks "QueryControls"; "nullquery" gives no registry and lacks "GetPluginInformation".
// It links nothing of the host: the host's classes are resolved from the loading program.
#include <cstdint>
#include <new>
#include <type_traits>

#include "core/class_factory.h"
#include "core/class_registry.h"
#include "core/object.h"
#include "core/plugin_libraries.h"

#define TEST_PLUGIN_GAUGE 1
#define TEST_PLUGIN_DIAL 2
#define TEST_PLUGIN_NOQUERY 3
#define TEST_PLUGIN_NULLQUERY 4

#ifndef TEST_PLUGIN_VARIANT
#error "TEST_PLUGIN_VARIANT must name the variant"
#endif

namespace {

// The library's own registry, filled by the factories below when the library loads.
CPanelControls g_registry;

class PluginObject final : public CNObject {
public:
    explicit PluginObject(const char16_t* classId) : m_classId(classId) {}
    platform::String GetClassName() override { return m_classId; }
    void Destroy() override { delete this; }

private:
    ~PluginObject() override = default;
    const char16_t* m_classId;
};

class PluginFactory final : public CNObjectClassFactory {
public:
    PluginFactory(const char16_t* classId, const char16_t* displayName, const char16_t* category, int32_t order)
        : m_classId(classId), m_category(category) {
        g_registry.Register(classId, displayName, 0, category, order, 0, u"RECT", this);
    }
    ~PluginFactory() override { g_registry.Unregister(m_classId, m_category); }
    PluginFactory(const PluginFactory&) = delete;
    PluginFactory& operator=(const PluginFactory&) = delete;

    CNObject* CreateObject() override { return new (std::nothrow) PluginObject(m_classId); }

private:
    const char16_t* m_classId;
    const char16_t* m_category;
};

#if TEST_PLUGIN_VARIANT == TEST_PLUGIN_DIAL
PluginFactory g_ownClass(u"PluginDial", u"Dial", u"Plugin Extras", 2);
PluginFactory g_sharedClass(u"PluginShared", u"dial", u"Plugin Extras", 1);
#else
PluginFactory g_ownClass(u"PluginGauge", u"Gauge", u"Basic Controls", 3);
PluginFactory g_sharedClass(u"PluginShared", u"gauge", u"Plugin Extras", 1);
#endif

}  // namespace

#if TEST_PLUGIN_VARIANT != TEST_PLUGIN_NOQUERY
extern "C" CPanelControls* QueryControls() {
#if TEST_PLUGIN_VARIANT == TEST_PLUGIN_NULLQUERY
    return nullptr;
#else
    return &g_registry;
#endif
}
static_assert(std::is_same_v<decltype(&QueryControls), PluginQueryControlsFunction>);
#endif

#if TEST_PLUGIN_VARIANT != TEST_PLUGIN_NULLQUERY
// The block the tests hand over is one int32_t: the number of classes this library brings.
extern "C" void GetPluginInformation(void* information) {
    if (information) *static_cast<int32_t*>(information) = 2;
}
static_assert(std::is_same_v<decltype(&GetPluginInformation), PluginGetInformationFunction>);
#endif
