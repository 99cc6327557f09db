// CNPMultilineEditBox, class id "MultilineEditBox": the edit box fixed to the multi-line type,
// with its own defaults and its own 58-row property table; all behaviour is the edit box's.
// Not here: anything of that behaviour (edit_box.h).
#pragma once

#include <array>

#include "controls/edit_box.h"
#include "controls/rect_hook_need.h"

class CNPMultilineEditBox : public CNPEditBox {
public:
    static constexpr size_t kMultiLinePropertyCount = 58;
    static const std::array<PROPERTYINFO, kMultiLinePropertyCount> kMultiLinePropertyTable;

    // The edit box with TextType 3, Text "Multiline Edit\nLine1\nLine2", TextAlignX LEFT and no
    // paddings.
    CNPMultilineEditBox();

    void Destroy() override { delete this; }
    // "MultilineEditBox".
    platform::String GetClassName() override;
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;

protected:
    ~CNPMultilineEditBox() override = default;
};
