// Method parameters given as a list of "name:value" texts (a plain list or a map value): the
// walker that hands each named parameter to its record. Not here: what a record does with a
// name (each derived record, e.g. the dialog opening's).
#pragma once

#include <cstdint>

#include "core/value.h"
#include "platform/string.h"

class METHODPARAM_BASE {
public:
    virtual ~METHODPARAM_BASE() = default;

    // Stores one named parameter; 1 when the record knows the name. The base knows none and
    // answers 1 without storing anything.
    virtual int32_t SetParam(const platform::String& key, const CNValue& value);

    // Hands every element of the list that reads "name:value" (split at the first colon, the
    // name not empty) to SetParam, in element order. The value is a string of the text after
    // the colon, except in a map value, where a text not beginning with "&mapstr;" is decoded
    // and read as a value literal. Nothing for a null list.
    void Parse(const CNValue* list);
};
