// CNPViewConnectionPoint: everything a panel object asks of the running project goes through this
// interface of the view that shows it (engine, design mode, repaint marks, login state, formats,
// translation, the animation clock). The objects folder only declares it; the views implement it.
// Not here: the views themselves, their windows or their forms.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/string.h"
#include "util/datetime_table_ops.h"
#include "util/number_format_ops.h"

class CNScript;
class CNPObject;
class CNPInPlaceEdit;
class CNBindScriptParser;

class CNPViewConnectionPoint {
public:
    virtual ~CNPViewConnectionPoint() = default;

    // The project's view-mode flag (shapes keep their rotation centre with it).
    virtual bool GetViewMode() = 0;
    // Whether the view shows its form for editing rather than running.
    virtual bool IsDesignMode() = 0;
    // Marks the view (with all set also its current form) for its next redraw pass.
    virtual void MarkDirty(int32_t all) = 0;
    // A notice without arguments; views ignore it.
    virtual void NotifyView() = 0;
    // The view's own in-place edit window; null only where a view has none.
    virtual CNPInPlaceEdit* GetInPlaceEdit() = 0;
    // A new bind parser owned by the caller (input parser for input set); null when none can be made.
    virtual CNBindScriptParser* CreateBindParser(std::u16string_view text, bool input) = 0;
    // The project's script engine; null when the project has none.
    virtual CNScript* GetScript() = 0;
    // The login state of the project's login server; 0 without a project.
    virtual int32_t GetLoginState() = 0;
    // Hands a message to the project; false when the project did not take it.
    virtual bool SendInfoMessage(std::u16string_view text, int32_t detail) = 0;
    // The project's root object; null without a project.
    virtual CNPObject* GetRoot() = 0;
    // The master switch of events: the root's EnabledEvent, true without a root.
    virtual bool IsEventEnabled();
    // The project's number-format table; null when it has none.
    virtual util::NumberFormatOps::NUMBERFORMATTABLE* GetNumberFormats() = 0;
    // The project's date-time format table; null when it has none.
    virtual util::DateTimeTableOps::DATETIMEFORMATTABLE* GetDateTimeFormats() = 0;
    // The text of the key in the language (empty language: the current one); empty for an empty key.
    virtual platform::String TranslateText(std::u16string_view key, std::u16string_view language) = 0;
    // Counts a running animation of a speed class (0, 1, 2) up and down.
    virtual void BeginAnimation(int32_t speedClass) = 0;
    virtual void EndAnimation(int32_t speedClass) = 0;
};
