// The common names by id and the common methods by key against by name for every shape and meter
// class (common_keys_check.h).
#include <gtest/gtest.h>

#include <vector>

#include "../objects/common_keys_check.h"
#include "shapes/ellipse_meter.h"
#include "shapes/ellipse_shape.h"
#include "shapes/line_shape.h"
#include "shapes/poly_shape.h"
#include "shapes/polygon_meter.h"
#include "shapes/rect_meter.h"
#include "shapes/rect_shape.h"

namespace {

using common_keys_check::Class;
using common_keys_check::Of;

// A rectangle that takes Visible itself before its chain.
class OwnVisibleRect : public CNPRect {
public:
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override {
        if (name == u"Visible") return true;
        return CNPRect::SetPropertyByName(name, value);
    }
};

const std::vector<Class>& Classes() {
    static const std::vector<Class> classes = {
        Of<CNPLine>("Line"),
        Of<CNPRect>("Rectangle"),
        Of<CNPEllipse>("Ellipse"),
        Of<CNPPie>("Pie"),
        Of<CNPArc>("Arc"),
        Of<CNPPolygon>("Polygon"),
        Of<CNPPolyline>("Polyline"),
        Of<CNPRectMeter>("RectangleMeter"),
        Of<CNPEllipseMeter>("EllipseMeter"),
        Of<CNPPieMeter>("PieMeter"),
        Of<CNPPolygonMeter>("PolygonMeter"),
        {"own-visible rectangle", [] { return new OwnVisibleRect; }, false},
    };
    return classes;
}

COMMON_KEYS_TESTS(ShapeCommonKeys, Classes)

}  // namespace
