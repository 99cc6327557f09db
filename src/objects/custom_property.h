// One custom property of a panel object: what its definition line said, the value it holds, the
// record it answers the property machinery with, and the objects it watches through its links.
// Not here: parsing definitions or answering gets and sets (panel_object_custom.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "objects/panel_object.h"

struct CNPObject::CUSTOMPROPERTY {
    platform::String category;  // never filled by a definition: the record says "Customize"
    platform::String choices;   // the list of a string, "noDecimalPlaces" for a number format
    uint32_t attributes = 0;    // 0x40 with AllowEmpty
    int32_t savedMode = 0;      // 0 not given, 1 shown, 2 hidden
    int32_t bindableMode = 0;   // the same for binding; always 2 for the tag types
    // Each path: children's names first, the property name last.
    std::vector<std::vector<platform::String>> links;
    // Set when the record is first built.
    CNPObject* owner = nullptr;
    // Name, type (4 when the definition gives none), the stored text, the run-time value, the
    // value without a tag and the output parser of a tag type: the part the binds work on.
    TagPropertyBind bind;

    // Rebuilt on demand, in place, so a pointer handed out earlier stays valid.
    PROPERTYINFO record{};
    // The choices the record points at when they come from a linked property's record.
    platform::String recordChoices;
    // The objects whose watcher lists hold a record of this entry, each once.
    std::vector<CNPObject*> watchedTargets;

    const platform::String& Name() const { return bind.name; }
    uint32_t Type() const { return bind.type; }
    platform::String& Text() { return bind.text; }
    CNValue& Value() { return bind.value; }
    CNValue& NotDefinedValue() { return bind.defaultValue; }
};
