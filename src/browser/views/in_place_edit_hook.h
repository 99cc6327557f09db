// The hook through which a view gets its in-place edit window: the edit control lives in a
// folder above the browser, so that folder's start-up step installs these functions. Not here:
// the edit window itself.
#pragma once

#include <cstdint>

class CNPInPlaceEdit;
class CNPViewConnectionPoint;

namespace browser {

struct InPlaceEditHooks {
    // A new edit window owned by the view; null when none can be made.
    CNPInPlaceEdit* (*create)(CNPViewConnectionPoint* view) = nullptr;
    // Frees an edit window from create.
    void (*destroy)(CNPInPlaceEdit* edit) = nullptr;
    // Whether the edit window is editing now; false for null.
    bool (*isEditing)(CNPInPlaceEdit* edit) = nullptr;
    // Whether the edit window is visible now; false for null.
    bool (*isVisible)(CNPInPlaceEdit* edit) = nullptr;
    // Whether the edit window is moving the keyboard focus itself now (opening over its owner);
    // false for null.
    bool (*movesFocus)(CNPInPlaceEdit* edit) = nullptr;
    // Makes the edit window end its editing as Enter does (byEnter 0: without moving the focus).
    void (*endEdit)(CNPInPlaceEdit* edit, int32_t byEnter) = nullptr;
};

// Installs the hooks (all six or none); views made afterwards use them.
void SetInPlaceEditHooks(const InPlaceEditHooks& hooks);
// The installed hooks; all null before any was installed.
const InPlaceEditHooks& GetInPlaceEditHooks();

}  // namespace browser
