// The expression record of a panel object: what destroying and copying one does with its parser
// and its last value. Not here: the operations of the object on its expressions.
#include "objects/expression.h"

#include "objects/bind_script_parser.h"

CNPObject::EXPRESSION& CNPObject::EXPRESSION::operator=(const EXPRESSION& other) {
    if (&other == this) return *this;
    DeleteParser();
    name = other.name;
    text = other.text;
    firstValue = 1;
    StoreLastValue(other.lastValue ? new CNValue(*other.lastValue) : nullptr);
    return *this;
}

CNPObject::EXPRESSION::~EXPRESSION() {
    DeleteParser();
    StoreLastValue(nullptr);
}

void CNPObject::EXPRESSION::StoreLastValue(CNValue* value) {
    CNValue* previous = lastValue;
    lastValue = value;
    if (previous) previous->Release();
}

void CNPObject::EXPRESSION::DeleteParser() {
    CNBindScriptParser* held = parser;
    if (!held) return;
    parser = nullptr;
    held->Stop(0);
    held->Delete();
}
