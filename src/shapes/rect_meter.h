// CNPRectMeter, class id "RectangleMeter": a bar inside the object rectangle whose length shows
// Value between Min and Max, growing from Min or, with Center on, both ways from CenterValue,
// in one of four directions; with background, centre line, border and caption.
// Not here: the property rules all meters share (meter_common.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "objects/style_defaults.h"
#include "objects/style_records.h"
#include "shapes/meter_common.h"

class CNPRectMeter : public shapes::MeterShape<RectMeterProperties, &objects::StyleDefaults::RectMeter> {
public:
    // Its chain takes the common names by id (CNPObject::SetCommonChain).
    const std::type_info& CommonChainClass() const override { return typeid(CNPRectMeter); }
    static constexpr size_t kPropertyCount = 63;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // Where the bar lies: the base line (not held inside the rectangle) and the bar between it
    // and the value end (held inside); across the whole width (vertical directions) or height.
    struct BarGeometry {
        bool vertical = true;
        int32_t base = 0;  // yb or xb
        int32_t end = 0;   // yv or xv
        platform::Rect bar;
    };

    CNPRectMeter();

    void Destroy() override { delete this; }
    // "RectangleMeter".
    platform::String GetClassName() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;

    // Background, bar, centre line, border and caption; nothing for a null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    // The bar of the current record in the rectangle (a direction outside 0-3 as 0, bottom to top).
    BarGeometry ComputeBar(const platform::Rect& rect) const;

protected:
    ~CNPRectMeter() override = default;
};
