// The default style records: held in empty optionals that need no dynamic initialisation, filled
// by Build in table order and emptied by Destroy in reverse.
#include "objects/style_defaults.h"

#include <optional>

#include "util/global.h"

namespace objects {

namespace {

struct Store {
    std::optional<LineShapeProperties> line;
    std::optional<RectShapeProperties> rect;
    std::optional<EllipseShapeProperties> ellipse;
    std::optional<PolyShapeProperties> poly;
    std::optional<RectMeterProperties> rectMeter;
    std::optional<EllipseMeterProperties> ellipseMeter;
    std::optional<PieMeterProperties> pieMeter;
    std::optional<PolygonMeterProperties> polygonMeter;
    bool built = false;
};

constinit Store g_store;

template <typename T>
const T* Get(const std::optional<T>& record) {
    return record ? &*record : nullptr;
}

}  // namespace

void StyleDefaults::Build() {
    if (g_store.built) return;
    // The theme holders belong to the global utility object: make sure it exists first.
    CQGlobal::Instance();
    g_store.line.emplace();
    g_store.rect.emplace();
    g_store.ellipse.emplace();
    g_store.poly.emplace();
    g_store.rectMeter.emplace();
    g_store.ellipseMeter.emplace();
    g_store.pieMeter.emplace();
    g_store.polygonMeter.emplace();
    g_store.built = true;
}

void StyleDefaults::Destroy() {
    if (!g_store.built) return;
    g_store.polygonMeter.reset();
    g_store.pieMeter.reset();
    g_store.ellipseMeter.reset();
    g_store.rectMeter.reset();
    g_store.poly.reset();
    g_store.ellipse.reset();
    g_store.rect.reset();
    g_store.line.reset();
    g_store.built = false;
}

bool StyleDefaults::IsBuilt() { return g_store.built; }

const LineShapeProperties* StyleDefaults::Line() { return Get(g_store.line); }
const RectShapeProperties* StyleDefaults::Rect() { return Get(g_store.rect); }
const EllipseShapeProperties* StyleDefaults::Ellipse() { return Get(g_store.ellipse); }
const PolyShapeProperties* StyleDefaults::Poly() { return Get(g_store.poly); }
const RectMeterProperties* StyleDefaults::RectMeter() { return Get(g_store.rectMeter); }
const EllipseMeterProperties* StyleDefaults::EllipseMeter() { return Get(g_store.ellipseMeter); }
const PieMeterProperties* StyleDefaults::PieMeter() { return Get(g_store.pieMeter); }
const PolygonMeterProperties* StyleDefaults::PolygonMeter() { return Get(g_store.polygonMeter); }

}  // namespace objects
