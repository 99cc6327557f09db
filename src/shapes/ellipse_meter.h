// CNPEllipseMeter ("EllipseMeter"): the part of the inscribed ellipse that a bar of the fill
// ratio would cover, with an elliptic hit test; and CNPPieMeter ("PieMeter"): a sector of the
// ellipse filled from StartAngle toward EndAngle by the ratio, turning with the object.
// Not here: the property rules all meters share (meter_common.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "objects/style_defaults.h"
#include "objects/style_records.h"
#include "shapes/meter_common.h"

class CNPEllipseMeter : public shapes::MeterShape<EllipseMeterProperties, &objects::StyleDefaults::EllipseMeter> {
public:
    // Its chain takes the common names by id (CNPObject::SetCommonChain).
    const std::type_info& CommonChainClass() const override { return typeid(CNPEllipseMeter); }
    static constexpr size_t kPropertyCount = 59;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    CNPEllipseMeter();

    void Destroy() override { delete this; }
    // "EllipseMeter".
    platform::String GetClassName() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;

    // Whether the point lies inside or on the ellipse of the view rectangle; false for a view
    // rectangle without width or height.
    bool HitTest(const platform::Point& point) override;

    // Background ellipse, the filled share of it, border and caption; nothing for a null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

protected:
    ~CNPEllipseMeter() override = default;
};

class CNPPieMeter : public shapes::MeterShape<PieMeterProperties, &objects::StyleDefaults::PieMeter> {
public:
    // Its chain takes the common names by id (CNPObject::SetCommonChain).
    const std::type_info& CommonChainClass() const override { return typeid(CNPPieMeter); }
    static constexpr size_t kPropertyCount = 60;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // The sweep as drawn: s moved down by whole turns to at most e, and the value angle v.
    struct Sweep {
        int64_t start = 0;
        int64_t end = 0;
        int64_t value = 0;
    };

    CNPPieMeter();

    void Destroy() override { delete this; }
    // "PieMeter".
    platform::String GetClassName() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;

    // "MeterFillDirection", which has no row, is kept and read back by its own list; the rest
    // as every meter. False for a name the meter does not have.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;

    // Mode 0 adds -90 degrees to both angles, 1 adds 90, 2 and 3 add 180 (both brought down or
    // up by whole turns when both pass 360 or -360); then the rectangle turns or mirrors as any
    // object's. Other modes change neither.
    void RotateOrFlip(int32_t mode, const platform::PointD& center) override;

    // Background sector, meter sector, outline and caption; nothing for a null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    // The sweep of the current record.
    Sweep ComputeSweep() const;

protected:
    ~CNPPieMeter() override = default;
};
