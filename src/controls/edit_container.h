// CEditContainer: the callbacks through which the in-place edit window reports an input to the
// object that owns it (edit boxes, combo boxes, grid cells).
// Not here: the edit window (in_place_edit.h) or any owner.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/string.h"

class CEditContainer {
public:
    virtual ~CEditContainer() = default;
    // The input is committed; the owner may change the text, which the window then shows.
    virtual void OnEditCommit(platform::String& /*text*/) {}
    // After every change of the window text; the owner may rewrite it.
    virtual void OnEditChanging(platform::String& /*text*/) {}
    // 1: Enter ended the input; 0: the window is taken by another input, end your own.
    virtual void OnEditEnter(int32_t /*byEnter*/) {}
    // Tab was pressed in the window.
    virtual void OnEditTab() {}
    // A checked number was refused and the text format asks for a message.
    virtual void OnEditError(std::u16string_view /*message*/, std::u16string_view /*viewName*/) {}
    // Tab or Enter is about to end the input through the key handling.
    virtual void OnEditEndKey() {}
};
