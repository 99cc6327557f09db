// The folder of the project tree: a plain grouping node for forms and further folders, with no
// appearance of its own. It answers Name, Comment and the library block; the root of the
// project derives from it. Not here: forms (their own class) or the root's settings.
#pragma once

#include <array>
#include <cstdint>

#include "objects/panel_object.h"
#include "objects/property_types.h"

class CNPFormFolder : public CNPObject {
public:
    // The folder's 11 rows: Name, Comment and the library block, every choice list empty.
    static const std::array<PROPERTYINFO, 11> kPropertyTable;

    CNPFormFolder() = default;

    void Destroy() override { delete this; }
    // "Folder".
    platform::String GetClassName() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;

protected:
    ~CNPFormFolder() override = default;
};
