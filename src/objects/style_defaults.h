// The static default style records of the shapes and meters, one per record type: the source
// of every default-mode property read of those classes. Built and destroyed by explicit calls of
// the start-up sequence, so nothing depends on the order of static initialisation.
// Not here: the records themselves (style_records.h) or the rest of the start-up sequence.
#pragma once

#include "objects/style_records.h"

namespace objects {

class StyleDefaults {
public:
    // Builds the eight records in this order: line, rectangle, ellipse, poly, rectangle meter,
    // ellipse meter, pie meter, polygon meter; each links its theme colours through
    // CQGlobal::Instance(), which is therefore built first if it was not yet. Nothing when built.
    static void Build();
    // Destroys them in the reverse order; nothing when not built.
    static void Destroy();
    // True between Build and Destroy.
    static bool IsBuilt();

    // The default record of each type; null before Build and after Destroy. Nothing writes them.
    static const LineShapeProperties* Line();
    static const RectShapeProperties* Rect();
    static const EllipseShapeProperties* Ellipse();  // figure kind 0: also the pie's and arc's
    static const PolyShapeProperties* Poly();        // closed 1: also the polyline's
    static const RectMeterProperties* RectMeter();
    static const EllipseMeterProperties* EllipseMeter();
    static const PieMeterProperties* PieMeter();
    static const PolygonMeterProperties* PolygonMeter();
};

}  // namespace objects
