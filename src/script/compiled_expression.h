// The compiled form of an expression of the plain shapes: a tree of nodes over the postfix, whose
// numbers go from node to node as doubles and become values only where a value is needed.
// Internal to the executer. Not here: building and running it (expression_compiled.cpp).
#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "core/value.h"
#include "platform/string.h"
#include "script/expression_executer.h"
#include "script/token.h"

// A dotted name "head.rest" with a plain rest, read as the property rest of the object its head
// holds when the head is bound for good (a declaration's value, "this", "root"): what its full
// look-up reads first. Kept per token with the stable names and forgotten with them.
struct CExpressionExecuter::PropertySite {
    CNValue* head = nullptr;  // the head's slot (no reference: the statement keeps it)
    bool tried = false;       // the head was looked up; a null head then means no site
    // The last object the head held and what it is as a CNObject: the cast gives the same for
    // the same address and the same dynamic type, so only a new one is cast.
    const CQRefCnt* held = nullptr;
    const std::type_info* heldType = nullptr;
    CNObject* owner = nullptr;
};

// The expression as straight-line code over doubles, for the shapes whose every operand is a number
// in a bound slot, a number constant or a number element of an array in a bound slot, with at most
// one store into a slot or an element at the end. Every check comes before the one store, so a
// check that fails leaves nothing done and the tree runs the expression instead.
// The registers hold the numbers of the slots read (each slot checked once, when the program
// starts), then the result of each instruction; a constant operand is part of its instruction.
struct CExpressionExecuter::NumberProgram {
    static constexpr int32_t kMaxRegisters = 32;

    // The operators on two registers a and b, then the same on register a and the constant.
    enum class OpCode : uint8_t {
        Add,
        Subtract,
        Multiply,
        Divide,
        Equal,
        NotEqual,
        Greater,
        GreaterEqual,
        Less,
        LessEqual,
        AddConstant,
        SubtractConstant,
        MultiplyConstant,
        DivideConstant,
        EqualConstant,
        NotEqualConstant,
        GreaterConstant,
        GreaterEqualConstant,
        LessConstant,
        LessEqualConstant,
        Negate,    // minus a
        Element,   // the element at position a of arrays[b]
        Constant,  // the constant itself
    };
    static constexpr uint8_t kConstantOperators = static_cast<uint8_t>(OpCode::AddConstant);
    struct Instruction {
        OpCode code = OpCode::Add;
        uint8_t a = 0;
        uint8_t b = 0;
        uint8_t out = 0;
        double constant = 0.0;
    };
    // What is done with the value at the end, or which value is copied.
    enum class Store : uint8_t {
        Result,       // the expression's value is the number
        Copy,         // the value is the slot's value as it is
        Assign,       // "=" of the number into the target slot
        AssignValue,  // "=" of a slot's value or a constant as it is into the target slot
        Compound,     // "+=" and the like of the number onto the target's number
        Step,         // "++" or "--" of the target slot
        Element,      // "=" of a scalar into one element of the array in the target slot
    };

    bool ready = false;             // false: the expression has another shape
    std::vector<CNValue**> reads;   // the slots read as numbers
    std::vector<CNValue**> arrays;  // the arrays elements are read from
    std::vector<Instruction> code;
    Store store = Store::Result;
    // Result, Assign, Compound, Element: the register of the number and what it holds.
    uint8_t value = 0;
    CNValue::Kind kind = CNValue::Kind::Number;
    uint8_t position = 0;                           // Element
    CNValue::Operator op = CNValue::Operator::Add;  // Compound, Step
    CNValue** target = nullptr;
    CNValue** source = nullptr;         // Copy, AssignValue, Element: a slot's value as it is
    const CNValue* constant = nullptr;  // AssignValue: a constant of the form instead
};

struct CExpressionExecuter::CompiledForm {
    enum class NodeType : uint8_t { Name, Constant, Index, Binary, Negate, Assign, Step, Comma, Call };

    struct Node {
        NodeType type = NodeType::Name;
        // Binary and a compound assignment: the operator; Step: Increment or Decrement.
        CNValue::Operator op = CNValue::Operator::Add;
        // Assign: "=" rather than a compound one; Negate: minus rather than plus.
        bool plain = false;
        // Assign: "t = t + x" (or & or |) onto a name, which may append to t in place.
        bool appends = false;
        // Constant: a plain number or bool (one element, no quality, no time, no flags), also
        // kept as a double.
        bool scalar = false;
        CNValue::Kind scalarKind = CNValue::Kind::None;
        double scalarNumber = 0.0;
        // Index: assigned to, stepped or passed on as an argument, so the selection that writes
        // back is needed.
        bool target = false;
        int32_t left = -1;  // Index: the index expression
        int32_t right = -1;
        const CToken* token = nullptr;
        CNValue** stable = nullptr;    // Name: the executer's slot of the token
        PropertySite* site = nullptr;  // Name, Index: the token's site when its name has one
        CNValue* constant = nullptr;   // Constant: the parsed literal (owned)
        // Name, Index: a dotted name split at its first "." (dot -1 when it has none).
        int32_t dot = -1;
        platform::String head;
        platform::String rest;
    };

    CompiledForm() = default;
    CompiledForm(const CompiledForm&) = delete;
    CompiledForm& operator=(const CompiledForm&) = delete;
    ~CompiledForm() {
        for (Node& node : nodes) {
            if (node.constant) node.constant->Release();
        }
    }

    std::vector<Node> nodes;
    int32_t root = -1;
    NumberProgram numbers;
};

// What a node gives: a value, or (value null) a number or bool kept as a double.
struct CExpressionExecuter::Operand {
    CNValue* value = nullptr;
    // The value is a constant of the form: copied before it may be changed (an argument).
    bool shared = false;
    CNValue::Kind kind = CNValue::Kind::None;
    double number = 0.0;
};
