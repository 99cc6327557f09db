// The compiled form of an expression of the plain shapes: a tree of nodes over the postfix, whose
// numbers go from node to node as doubles and become values only where a value is needed.
// Internal to the executer. Not here: building and running it (expression_compiled.cpp).
#pragma once

#include <cstdint>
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
};

// What a node gives: a value, or (value null) a number or bool kept as a double.
struct CExpressionExecuter::Operand {
    CNValue* value = nullptr;
    // The value is a constant of the form: copied before it may be changed (an argument).
    bool shared = false;
    CNValue::Kind kind = CNValue::Kind::None;
    double number = 0.0;
};
