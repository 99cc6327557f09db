// The expressions of a panel object: one named bind-language formula with its compiled parser and
// the value the evaluation pass stored last, and the owning list an object keeps them in.
// Not here: adding, reading and evaluating them (panel_object_expressions.cpp), the parser itself.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/vector.h"
#include "core/value.h"
#include "objects/panel_object.h"
#include "platform/string.h"

class CNBindScriptParser;

struct CNPObject::EXPRESSION {
    EXPRESSION() = default;
    EXPRESSION(std::u16string_view expressionName, std::u16string_view formula) : name(expressionName), text(formula) {}
    EXPRESSION(const EXPRESSION&) = delete;
    // The list's copy: name, text and a copy of the last value; never the parser, which is the
    // source's alone, so the copy is uncompiled and waits for its first value again.
    EXPRESSION& operator=(const EXPRESSION& other);
    // Stops and deletes a parser still held, and releases the last value.
    ~EXPRESSION();

    // Takes over one reference of the value as the last value, releasing the previous one.
    void StoreLastValue(CNValue* value);
    // Stops and deletes the parser; nothing when there is none.
    void DeleteParser();

    platform::String name;  // unique within the object, compared exactly
    platform::String text;
    CNBindScriptParser* parser = nullptr;  // owned; its owner is the object
    uint32_t firstValue = 1;               // set until the evaluation pass stored a first value
    CNValue* lastValue = nullptr;          // one reference; null until the pass stored one
};

struct CNPObject::EXPRESSIONS : public CVector<CNPObject::EXPRESSION> {};
