// The executer's compiled form: the postfix of an expression made only of names, literals,
// element reads, calls with their argument lists, the binary operators and unary signs, with at
// most one assignment or step of a name or element at its end, turned once into a tree. Numbers
// pass between its nodes as doubles; anything else takes the postfix loop's own operations, so
// values, reports and side effects stay those of the loop.
#include "script/compiled_expression.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <utility>

#include "core/object.h"
#include "script/evaluation_frame.h"
#include "script/number_operations.h"
#include "script/number_pair.h"
#include "script/script_value.h"
#include "script/tokenizer.h"

using script::ErrorCode;
using script::EvaluationFrame;
using script::TokenKind;
using Op = CNValue::Operator;
using Kind = CNValue::Kind;
using script::detail::ApplyNumbers;
using script::detail::IsComparisonOperator;
using script::detail::IsNumberOperator;
using script::detail::IsPlainScalar;
using script::detail::NumberOf;
using script::detail::PositionOf;
using script::detail::RunTinyNumbers;
using script::detail::SingleNumberOf;
using script::detail::StoreScalar;

namespace {

std::atomic<bool> g_compiledFormEnabled{true};
std::atomic<bool> g_oneShotLoopEnabled{true};
std::atomic<bool> g_lookedUpHeadsEnabled{true};
std::atomic<bool> g_programCallsEnabled{true};
std::atomic<bool> g_leafArgumentCallsEnabled{true};

// The tree is run by recursion: a deeper one (a long chain of operators) stays with the loop.
constexpr int32_t kMaxTreeDepth = 64;

}  // namespace

[[gnu::always_inline]] inline bool CExpressionExecuter::CombineLogic(Op op, const Operand& left, const Operand& right,
                                                                     Operand& out) {
    if (op != Op::And && op != Op::Or) return false;
    const auto isScalar = [](const Operand& o) { return !o.value && (o.kind == Kind::Number || o.kind == Kind::Bool); };
    if (!isScalar(left) || !isScalar(right)) return false;
    // Two numbers or bools: the one bool of the element operation (a NaN is true).
    const bool x = left.number != 0.0;
    const bool y = right.number != 0.0;
    out.value = nullptr;
    out.kind = Kind::Bool;
    out.number = (op == Op::And ? (x && y) : (x || y)) ? 1.0 : 0.0;
    return true;
}

namespace {

// Splits a dotted name once at its first ".", so that its look-up need not (dot -1: no dot).
void SplitName(const platform::String& name, int32_t& dot, platform::String& head, platform::String& rest) {
    dot = name.Find(u'.');
    if (dot < 0) return;
    head = name.Left(dot);
    rest = name.Mid(dot + 1);
}

// Puts an operand's value into target as an operator result arrives: a scalar written in place,
// the target itself left as it is, a spare temporary moved, anything else copied.
void Deliver(EvaluationFrame& f, CNValue& target, CNValue* value, Kind kind, double number) {
    if (!value) {
        StoreScalar(target, kind, number);
    } else if (value == &target) {
        // A declaration's initializer leaves the variable it assigned: a copy onto itself
        // rewrites the same.
    } else if (script::detail::IsSpareTemporary(f, value)) {
        target.TakeValue(*value);
    } else {
        target = *value;
    }
}

}  // namespace

void CExpressionExecuter::SetCompiledFormEnabled(bool on) {
    g_compiledFormEnabled.store(on, std::memory_order_relaxed);
    // What sites kept under the other setting is looked for again.
    script::LookupChanged();
}

bool CExpressionExecuter::IsCompiledFormEnabled() { return g_compiledFormEnabled.load(std::memory_order_relaxed); }

void CExpressionExecuter::SetLookedUpHeadsEnabled(bool on) {
    g_lookedUpHeadsEnabled.store(on, std::memory_order_relaxed);
    // What sites kept under the other setting is looked for again.
    script::LookupChanged();
}

bool CExpressionExecuter::LookedUpHeadsEnabled() { return g_lookedUpHeadsEnabled.load(std::memory_order_relaxed); }

void CExpressionExecuter::SetProgramCallsEnabled(bool on) {
    g_programCallsEnabled.store(on, std::memory_order_relaxed);
}

void CExpressionExecuter::SetLeafArgumentCallsEnabled(bool on) {
    g_leafArgumentCallsEnabled.store(on, std::memory_order_relaxed);
}

void CExpressionExecuter::SetOneShotLoopEnabled(bool on) { g_oneShotLoopEnabled.store(on, std::memory_order_relaxed); }

std::unique_ptr<CExpressionExecuter::CompiledForm> CExpressionExecuter::Compile() {
    using NodeType = CompiledForm::NodeType;
    // Whether an assignment or a step may write into what the node gives: a name, or an element
    // selection (which then must be made).
    const auto makeTarget = [](CompiledForm::Node& node) {
        if (node.type == NodeType::Index) node.target = true;
        if (node.type == NodeType::Name) node.writable = true;
        return node.type == NodeType::Name || node.type == NodeType::Index;
    };
    if (!IsCompiledFormEnabled()) return nullptr;
    if (m_runsOnce && g_oneShotLoopEnabled.load(std::memory_order_relaxed)) return nullptr;
    const script::Postfix& postfix = *m_postfix;
    auto form = std::make_unique<CompiledForm>();
    // An argument reaches a called function as the value itself: an element selection must be
    // made, as the function may write into it.
    const auto passOn = [&form](int32_t node) {
        CompiledForm::Node& n = form->nodes[static_cast<size_t>(node)];
        if (n.type == NodeType::Index) n.target = true;
        if (n.type == NodeType::Name) n.writable = true;
    };
    std::vector<int32_t> stack;
    std::vector<int32_t> depths;  // by node
    bool ended = false;           // an assignment or step took the value: nothing may follow
    for (int64_t i = static_cast<int64_t>(postfix.size()) - 1; i >= 0; --i) {
        const size_t index = static_cast<size_t>(i);
        const CToken& t = postfix[index];
        if (t.kind == TokenKind::Semicolon) break;
        if (ended) return nullptr;
        CompiledForm::Node node;
        node.token = &t;
        switch (t.kind) {
            case TokenKind::Literal:
            case TokenKind::Bool:
            case TokenKind::Integer:
            case TokenKind::Real:
                node.type = NodeType::Constant;
                node.constant = new CNValue();
                node.constant->ParseLiteral(t.text.view(), CNValue::LiteralEscape::Plain);
                node.scalar = IsPlainScalar(*node.constant);
                if (node.scalar) {
                    node.scalarKind = node.constant->GetKindAt(0);
                    node.scalarNumber = node.constant->GetNumber(0);
                }
                break;
            case TokenKind::Name:
                node.type = NodeType::Name;
                node.stable = StableSlot(index);
                SplitName(t.text, node.dot, node.head, node.rest);
                if (node.dot >= 0 && node.rest.Find(u'.') < 0) node.site = SiteOf(index);
                if (node.dot > 0 && !node.site) node.chain = ChainSiteOf(index, node.rest);
                break;
            case TokenKind::IndexMarker:
                // One index: without commas in the expression the argument list is empty here.
                if (stack.empty()) return nullptr;
                node.type = NodeType::Index;
                node.stable = StableSlot(index);
                SplitName(t.text, node.dot, node.head, node.rest);
                if (node.dot >= 0 && node.rest.Find(u'.') < 0) node.site = SiteOf(index);
                if (node.dot > 0 && !node.site) node.chain = ChainSiteOf(index, node.rest);
                node.left = stack.back();
                stack.pop_back();
                break;
            case TokenKind::UnaryMinus:
            case TokenKind::UnaryPlus:
                if (stack.empty()) return nullptr;
                node.type = NodeType::Negate;
                node.plain = t.kind == TokenKind::UnaryMinus;
                node.left = stack.back();
                stack.pop_back();
                break;
            case TokenKind::PostIncrement:
            case TokenKind::PostDecrement:
            case TokenKind::PreIncrement:
            case TokenKind::PreDecrement: {
                // Only the step of a name as the whole expression: then deferred and immediate
                // steps do the same.
                if (stack.size() != 1 || !makeTarget(form->nodes[static_cast<size_t>(stack.back())])) return nullptr;
                node.type = NodeType::Step;
                const bool up = t.kind == TokenKind::PostIncrement || t.kind == TokenKind::PreIncrement;
                node.op = up ? Op::Increment : Op::Decrement;
                node.left = stack.back();
                stack.pop_back();
                ended = true;
                break;
            }
            case TokenKind::CallMarker:
                if (stack.empty()) return nullptr;
                node.type = NodeType::Call;
                node.left = stack.back();
                stack.pop_back();
                passOn(node.left);
                node.call = PlanDirectCall(*form, node.left);
                if (node.call >= 0) {
                    DirectCall& call = form->calls[static_cast<size_t>(node.call)];
                    call.dotted = t.text.Find(u'.') >= 0;
                    call.leafArguments = g_leafArgumentCallsEnabled.load(std::memory_order_relaxed) &&
                                         std::all_of(call.arguments.begin(), call.arguments.end(), [&](int32_t a) {
                                             const CompiledForm::Node& n = form->nodes[static_cast<size_t>(a)];
                                             return (n.type == NodeType::Name && n.dot < 0) ||
                                                    (n.type == NodeType::Constant &&
                                                     (!n.scalar || n.scalarKind == CNValue::Kind::Number));
                                         });
                }
                break;
            case TokenKind::Comma:
                if (stack.size() < 2) return nullptr;
                node.type = NodeType::Comma;
                node.right = stack.back();
                stack.pop_back();
                node.left = stack.back();
                stack.pop_back();
                passOn(node.left);
                passOn(node.right);
                break;
            default: {
                if (t.kind < TokenKind::Add || t.kind > TokenKind::OrAssign || stack.size() < 2) return nullptr;
                node.right = stack.back();
                stack.pop_back();
                node.left = stack.back();
                stack.pop_back();
                bool intoLeft = false;
                const bool assign = t.kind == TokenKind::Assign;
                if (!assign && !script::detail::BinaryCode(t.kind, node.op, intoLeft)) return nullptr;
                if (assign || intoLeft) {
                    // An assignment only onto a name, as the whole expression.
                    if (!stack.empty() || !makeTarget(form->nodes[static_cast<size_t>(node.left)])) return nullptr;
                    node.type = NodeType::Assign;
                    node.plain = assign;
                    node.appends = assign && AppendsToTarget(*form, node.left, node.right);
                    ended = true;
                } else {
                    node.type = NodeType::Binary;
                }
                break;
            }
        }
        int32_t depth = 1;
        if (node.left >= 0) depth = std::max(depth, depths[static_cast<size_t>(node.left)] + 1);
        if (node.right >= 0) depth = std::max(depth, depths[static_cast<size_t>(node.right)] + 1);
        if (depth > kMaxTreeDepth) {
            if (node.constant) node.constant->Release();
            return nullptr;
        }
        depths.push_back(depth);
        stack.push_back(static_cast<int32_t>(form->nodes.size()));
        form->nodes.push_back(node);
        // The constant belongs to the form now.
        node.constant = nullptr;
    }
    if (stack.size() != 1) return nullptr;
    form->root = stack.back();
    for (CompiledForm::Node& n : form->nodes) n.readsSite = n.type == NodeType::Name && n.site && !n.writable;
    PlanAssignment(*form);
    MarkComparisonsInPlace(*form);
    form->statement = &m_cachedStatement;
    BuildNumbers(*form);
    PlanSubtreePrograms(*form, form->root);
    PlanArgumentPrograms(*form);
    MarkJoins(*form);
    if (!form->numbers.ready) BuildProperties(*form);
    BuildDirect(*form);
    PlanCallNumbers(*form);
    using RootWay = CompiledForm::RootWay;
    const CompiledForm::Node& top = form->nodes[static_cast<size_t>(form->root)];
    const bool callsByOwnName =
        top.type == NodeType::Call && top.call >= 0 && !form->calls[static_cast<size_t>(top.call)].dotted;
    const bool framed = form->callNumbers && form->callNumbers->framed;
    form->rootWay = form->callNumbers              ? (framed ? RootWay::CallNumbers : RootWay::CallNumbersFree)
                    : top.type == NodeType::Assign ? RootWay::Assign
                    : callsByOwnName               ? RootWay::Call
                                                   : RootWay::Node;
    return form;
}

CNValue* CExpressionExecuter::Argument(EvaluationFrame& f, const Operand& operand) {
    if (!operand.shared) return Materialize(f, operand);
    // A fresh copy, as the postfix loop pushes every literal.
    CNValue* v = script::detail::NewTemporary(f);
    *v = *operand.value;
    return v;
}

CNValue* CExpressionExecuter::Materialize(EvaluationFrame& f, const Operand& operand) {
    if (operand.value) return operand.value;
    CNValue* v = script::detail::NewTemporary(f);
    StoreScalar(*v, operand.kind, operand.number);
    return v;
}

namespace {

// A plain number or bool as an operator would give it: a scalar operand, or a value of one such
// element without quality, time or flags.
bool ScalarOf(const CNValue* value, Kind valueKind, double valueNumber, Kind& kind, double& number) {
    if (!value) {
        kind = valueKind;
        number = valueNumber;
        return kind == Kind::Number || kind == Kind::Bool;
    }
    if (!IsPlainScalar(*value)) return false;
    kind = value->GetKindAt(0);
    number = value->GetNumber(0);
    return true;
}

}  // namespace

[[gnu::always_inline]] inline CNValue* CExpressionExecuter::LookupNode(EvaluationFrame& f, int32_t index, CNValue* into,
                                                                       CNObject** owner) {
    // Both look-ups below answer a kept slot first.
    if (CNValue* kept = *m_compiled->nodes[static_cast<size_t>(index)].stable) return kept;
    return LookupUnkeptNode(f, index, into, owner);
}

CNValue* CExpressionExecuter::LookupUnkeptNode(EvaluationFrame& f, int32_t index, CNValue* into, CNObject** owner) {
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    if (node.dot < 0) return Lookup(f, node.token->text, node.stable);
    if (!f.statement) return nullptr;
    if (node.site) {
        bool answered = false;
        if (CNValue* v = ReadSite(f, index, &answered, into, owner)) return v;
        if (answered) return nullptr;
    }
    if (node.chain) {
        bool answered = false;
        CNValue* v = ReadChain(f, index, &answered, into, owner);
        if (answered) return v;
    }
    return ResolveFully(f, index);
}

CNValue* CExpressionExecuter::ResolveFully(EvaluationFrame& f, int32_t index) {
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    bool stable = false;
    CNValue* v = f.statement->ResolveDotted(node.token->text, node.head, node.rest, &stable);
    return v ? KeepFound(f, v, stable, node.stable) : nullptr;
}

CNObject* CExpressionExecuter::SiteOwner(PropertySite& site) {
    site.quickGeneration = PropertySite::kNoGeneration;
    if (!site.head || !site.head->IsObjectAt(0)) return nullptr;
    // As script::GetObjectAt, with the cast kept for the object the head held last time.
    CQRefCnt* held = site.head->GetObject(0);
    if (!held) return nullptr;
    const std::type_info* heldType = &typeid(*held);
    if (held != site.held || heldType != site.heldType) {
        site.held = held;
        site.heldType = heldType;
        site.owner = dynamic_cast<CNObject*>(held);
    }
    if (site.owner) {
        // Only a CNObject's end moves the tree generation on.
        std::memcpy(site.quickElement, site.head->GetElement(0), sizeof site.quickElement);
        site.quickGeneration = CNObject::TreeGeneration();
    }
    return site.owner;
}

CNValue* CExpressionExecuter::ReadSite(EvaluationFrame& f, int32_t index, bool* answered, CNValue* into,
                                       CNObject** found) {
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    PropertySite& site = *node.site;
    if (!site.tried) {
        // Kept only for the statement the slots belong to, as the stable names are.
        if (f.statement != m_cachedStatement) return nullptr;
        site.tried = true;
        bool bound = false;
        if (CNValue* head = f.statement->ResolveSlot(node.head, &bound)) {
            if (bound) site.head = head;
            head->Release();  // a bound head keeps the statement's reference
        }
        if (!site.head && g_lookedUpHeadsEnabled.load(std::memory_order_relaxed) &&
            f.statement->ResolveHeadObject(node.head, &site.lookedUp)) {
            site.lookup = f.statement;
            site.lookupName = &node.head;
            site.lookupGeneration = script::g_lookupGeneration;
            site.lookupTreeGeneration = CNObject::TreeGeneration();
        }
    }
    if (CNPropertyValue* v = site.pending) {
        // Read already by the property program: the frame releases it as its own.
        site.pending = nullptr;
        f.temporaries.push_back({v, EvaluationFrame::Origin::Properties});
        if (site.pendingFound) {
            // The key is the site's last: a write-back uses it only while it is the owner's.
            v->KeepKey(site.key, site.keyStamp);
            return v;
        }
        *answered = site.lookup != nullptr;
        return site.lookup ? PastProperty(f, index) : nullptr;
    }
    CNObject* owner = site.Owner();
    if (!owner) return nullptr;
    if (into) {
        // Into the caller's value, the object held as the property value would hold it.
        script::detail::HoldOwner(f, owner);
        f.scratchUsed = true;
        if (site.Get(owner, node.rest.view(), *into)) {
            if (found) *found = owner;
            return into;
        }
        script::detail::MakeNew(*into);
    } else {
        CNPropertyValue* v = script::detail::NewPropertyTemporary(f, owner, node.rest);
        if (site.Get(owner, node.rest.view(), *v)) {
            // A write-back of the value (an assignment to it) goes by the same key.
            v->KeepKey(site.key, site.keyStamp);
            return v;
        }
    }
    // A property the object lacks: a looked-up head's look-up goes on after the property (its
    // object was asked once, as the full look-up asks it); the full look-up asks any other again.
    *answered = site.lookup != nullptr;
    return site.lookup ? PastProperty(f, index) : nullptr;
}

CNValue* CExpressionExecuter::PastProperty(EvaluationFrame& f, int32_t index) {
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    CNValue* v = node.site->lookup->ResolveHeadPastProperty(node.head, node.rest);
    if (v) f.temporaries.push_back({v, EvaluationFrame::Origin::Heap});
    return v;
}

CNValue* CExpressionExecuter::ReadChain(EvaluationFrame& f, int32_t index, bool* answered, CNValue* into,
                                        CNObject** found) {
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    ChainSite& chain = *node.chain;
    if (!chain.tried) {
        // Kept only for the statement the slots belong to, as the stable names are.
        if (f.statement != m_cachedStatement) return nullptr;
        chain.tried = true;
        if (!g_lookedUpHeadsEnabled.load(std::memory_order_relaxed)) return nullptr;
        CNObject* head = nullptr;
        if (!f.statement->ResolveHeadObject(node.head, &head)) return nullptr;
        chain.lookup = f.statement;
        chain.lookupGeneration = ~script::g_lookupGeneration;  // looked up on the first read
    }
    if (!chain.lookup) return nullptr;
    if (CNPropertyValue* v = chain.pending) {
        // Read already by the property program, with its hold on the head's object: the frame
        // releases both as its own.
        chain.pending = nullptr;
        CNObject* const head = std::exchange(chain.pendingHead, nullptr);
        script::detail::HoldOwner(f, head);
        head->Release();
        f.temporaries.push_back({v, EvaluationFrame::Origin::Properties});
        v->KeepKey(chain.key, chain.keyStamp);
        *answered = true;
        return v;
    }
    chain.Refresh(node.head);
    // A head that no longer is a looked-up one, or whose script object has no object, goes the
    // full look-up's way.
    CNObject* const owner = chain.headObject;
    if (!chain.headLookedUp || !owner) return nullptr;
    *answered = true;
    // The head's own property of the middle name first, as the full look-up asks it: into the
    // caller's value when it gave one, the head's object held as the property value would hold it.
    // A head that resolved the name to none gets no property value of it, only that hold.
    const bool mayHaveMiddle = chain.HeadMayHaveMiddle(owner);
    CNValue* own = nullptr;
    if (into) {
        script::detail::HoldOwner(f, owner);
        f.scratchUsed = true;
        own = into;
    } else if (mayHaveMiddle) {
        own = script::detail::NewPropertyTemporary(f, owner, chain.middle);
    } else {
        script::detail::HoldOwner(f, owner);
    }
    CNValue* v = nullptr;
    if (mayHaveMiddle && owner->GetProperty(chain.middle.view(), *own)) {
        v = GetObjectProperty(*own, chain.last);
        if (into) script::detail::MakeNew(*into);
    } else if (CNObject* const child = chain.child) {
        if (into) {
            script::detail::MakeNew(*into);
            script::detail::HoldOwner(f, child);
            if (chain.GetLast(child, *into)) {
                if (found) *found = child;
                return into;
            }
            script::detail::MakeNew(*into);
        } else {
            CNPropertyValue* property = script::detail::NewPropertyTemporary(f, child, chain.last);
            if (chain.GetLast(child, *property)) {
                property->KeepKey(chain.key, chain.keyStamp);
                return property;
            }
        }
        v = chain.lookup->ResolveHeadChainPast(node.head, chain.middle, chain.last, true);
    } else {
        v = chain.lookup->ResolveHeadChainPast(node.head, chain.middle, chain.last, false);
    }
    if (v) f.temporaries.push_back({v, EvaluationFrame::Origin::Heap});
    return v;
}

namespace {

// Copies a member read's value out of the frame's read value at once, before anything else can
// run: a number or bool as a double, any other value into a temporary. The read value is left as
// a new one for the next get.
[[gnu::always_inline]] inline void CopyOut(EvaluationFrame& f, CNValue*& value, Kind& kind, double& number) {
    CNValue& read = f.read;
    if (IsPlainScalar(read)) {
        value = nullptr;
        kind = read.GetKindAt(0);
        number = read.GetNumber(0);
        read.ResetScalar();
        return;
    }
    CNValue* copy = script::detail::NewTemporary(f);
    copy->TakeValue(read);
    script::detail::MakeNew(read);
    value = copy;
}

}  // namespace

// A member read's result: the value found, or what was read into the frame's scratch value
// copied out of it.
bool CExpressionExecuter::GiveMemberRead(EvaluationFrame& f, CNValue* v, Operand& out) {
    if (!v) return Fail(f, ErrorCode::UnresolvedIdentifier);
    if (v != &f.read) {
        out.value = v;
        return true;
    }
    CopyOut(f, out.value, out.kind, out.number);
    return true;
}

bool CExpressionExecuter::ReadMemberValue(EvaluationFrame& f, int32_t index, Operand& out) {
    return GiveMemberRead(f, LookupNode(f, index, &f.read, nullptr), out);
}

bool CExpressionExecuter::ReadSiteValue(EvaluationFrame& f, int32_t index, Operand& out) {
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    PropertySite& site = *node.site;
    // What the site's first use, a read the property program left, a kept name or a holder
    // without object need: the node's own way.
    if (*node.stable || !site.tried || site.pending || !site.HasOwnerSource() || !f.statement)
        return EvaluateNode(f, index, out);
    CNObject* owner = site.Owner();
    if (!owner) return EvaluateNode(f, index, out);
    f.token = node.token;
    // Held as the property value of the read would hold it, to the end of the evaluation: a get
    // may take its own object out of the tree.
    script::detail::HoldOwner(f, owner);
    // A number the key reads straight goes into the operand as the copy out of the read value
    // would give it, without the value.
    if (const CNObject::PropertyKey& k = site.KeyFor(owner, node.rest.view()); k.readsNumber) {
        out.value = nullptr;
        out.kind = Kind::Number;
        out.number = k.ReadNumber(*owner);
        return true;
    }
    f.scratchUsed = true;
    if (site.Get(owner, node.rest.view(), f.read)) {
        CopyOut(f, out.value, out.kind, out.number);
        return true;
    }
    // A property the object lacks: as ReadSite goes on.
    script::detail::MakeNew(f.read);
    CNValue* v = site.lookup ? PastProperty(f, index) : ResolveFully(f, index);
    if (!v) return Fail(f, ErrorCode::UnresolvedIdentifier);
    out.value = v;
    return true;
}

bool CExpressionExecuter::ReadChainValue(EvaluationFrame& f, int32_t index, Operand& out) {
    // ReadMemberValue without the look-up's layers: the kept slot first, then the chain's site,
    // then the full look-up.
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    CNValue* v = *node.stable;
    if (!v && f.statement) {
        bool answered = false;
        v = ReadChain(f, index, &answered, &f.read, nullptr);
        if (!answered) v = ResolveFully(f, index);
    }
    return GiveMemberRead(f, v, out);
}

bool CExpressionExecuter::AssignMember(EvaluationFrame& f, int32_t index, Operand& out) {
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    const CompiledForm::Node& to = m_compiled->nodes[static_cast<size_t>(node.left)];
    // The target is read first, as every assignment reads it, into the frame's target value; the
    // hold on its object lasts to the end of the evaluation, so a source that deletes the object
    // still sets it, as the property value's write-back would.
    f.token = to.token;
    CNValue& target = f.target;
    CNObject* owner = nullptr;
    CNValue* left = nullptr;
    PropertySite* const site = to.site;
    if (site && !*to.stable && site->tried && !site->pending && site->HasOwnerSource() && f.statement) {
        // A site in use, as ReadSiteValue reads it.
        owner = site->Owner();
        if (owner) {
            script::detail::HoldOwner(f, owner);
            f.scratchUsed = true;
            if (site->Get(owner, to.rest.view(), target)) {
                left = &target;
            } else {
                script::detail::MakeNew(target);
                left = site->lookup ? PastProperty(f, node.left) : ResolveFully(f, node.left);
                if (!left) return Fail(f, ErrorCode::UnresolvedIdentifier);
            }
        }
    }
    if (!left) left = LookupNode(f, node.left, &target, &owner);
    if (!left) return Fail(f, ErrorCode::UnresolvedIdentifier);
    Operand source;
    if (!(node.appends ? EvaluateAppending(f, node.right, left, source) : EvaluateOperand(f, node.right, source)))
        return false;
    if (!source.value) {
        // A scalar, the common source, stored as the delivery stores it, without its call.
        StoreScalar(*left, source.kind, source.number);
    } else {
        Deliver(f, *left, source.value, source.kind, source.number);
    }
    if (left != &target) {
        // A variable, or a value the full look-up gave: its own write-back.
        left->WriteBack();
    } else if (to.site) {
        to.site->Set(owner, to.rest.view(), target);
    } else {
        to.chain->SetLast(owner, target);
    }
    out.value = left;
    return true;
}

[[gnu::always_inline]] inline bool CExpressionExecuter::EvaluateChild(EvaluationFrame& f, int32_t index, Operand& out) {
    // The leaves that need no look-up, without the call and the dispatch.
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    if (node.ReadLeaf(out)) return true;
    if (node.type == CompiledForm::NodeType::Constant) {
        // Only read: as an operand, or copied into what it is assigned to.
        out.value = node.constant;
        out.shared = true;
        return true;
    }
    if (node.readsSite) return ReadSiteValue(f, index, out);
    if (node.type == CompiledForm::NodeType::Binary && !node.inPlace) return EvaluateBinary(f, index, out);
    // A call, the operand most walked trees hold besides these: its dispatch without the switch.
    if (node.type == CompiledForm::NodeType::Call) return EvaluateCallNode(f, index, out);
    return EvaluateOtherNode(f, index, out);
}

bool CExpressionExecuter::EvaluateOperand(EvaluationFrame& f, int32_t index, Operand& out) {
    return EvaluateChild(f, index, out);
}

[[gnu::always_inline]] inline bool CExpressionExecuter::DispatchOtherNode(EvaluationFrame& f, int32_t index,
                                                                          Operand& out) {
    // Only a dispatch: each kind's own function saves only the registers it needs.
    using NodeType = CompiledForm::NodeType;
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    switch (node.type) {
        case NodeType::Name:
            return EvaluateName(f, index, out);
        case NodeType::Index:
            return ReadElement(f, index, out, nullptr);
        case NodeType::Constant:
            // Only read: as an operand, or copied into what it is assigned to.
            if (node.scalar) {
                out.value = nullptr;
                out.kind = node.scalarKind;
                out.number = node.scalarNumber;
            } else {
                out.value = node.constant;
                out.shared = true;
            }
            return true;
        case NodeType::Negate:
            return EvaluateNegate(f, index, out);
        case NodeType::Binary:
            // Only one compared in place or heading a chain of joins comes here (EvaluateNode
            // walks the others).
            return node.joinParts > 2 ? EvaluateJoins(f, index, out) : CompareInPlace(f, index, out);
        case NodeType::Assign:
            return EvaluateAssign(f, index, out);
        case NodeType::Comma:
            return EvaluateComma(f, index, out);
        case NodeType::Call:
            return EvaluateCall(f, index, out);
        case NodeType::Step:
            return EvaluateStep(f, index, out);
    }
    return false;
}

bool CExpressionExecuter::EvaluateNode(EvaluationFrame& f, int32_t index, Operand& out) {
    // The binary node, most of every tree, in a walk of its own that keeps few registers; the
    // other kinds and the in-place comparisons out of line. Told apart before either saves a
    // register.
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    if (node.type == CompiledForm::NodeType::Binary && !node.inPlace) return EvaluateBinary(f, index, out);
    // The root of every tree: the dispatch inline, without the call.
    return DispatchOtherNode(f, index, out);
}

bool CExpressionExecuter::EvaluateBinary(EvaluationFrame& f, int32_t index, Operand& out) {
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    if (node.program >= 0) {
        // A subtree of numbers: its program reads them straight from the slots and elements. Its
        // calls run by position only where the walk's would: with no argument list waiting.
        Kind kind = Kind::None;
        double number = 0.0;
        const NumberProgram& p = m_compiled->programs[static_cast<size_t>(node.program)];
        if ((p.calls.empty() || f.arguments.empty()) && SubtreeValue(p, kind, number)) {
            out.value = nullptr;
            out.kind = kind;
            out.number = number;
            return true;
        }
    }
    Operand left;
    Operand right;
    if (!EvaluateChild(f, node.left, left) || !EvaluateChild(f, node.right, right)) return false;
    if (CombineNumbers(node.op, left, right, out) || CombineLogic(node.op, left, right, out)) return true;
    if (left.value && right.value && IsComparisonOperator(node.op)) {
        // Two values of one element each, two texts say: decided on the elements where they
        // are, as the comparison's first test decides them.
        const CNValue& l = *left.value;
        const CNValue& r = *right.value;
        bool truth = false;
        if (l.GetElementCount() == 1 && l.GetDimensionCount() == 1 && r.GetElementCount() != 0 &&
            CNValue::CompareElements(node.op, *l.GetElement(0), *r.GetElement(0), truth)) {
            out.value = nullptr;
            out.kind = Kind::Bool;
            out.number = truth ? 1.0 : 0.0;
            return true;
        }
    }
    CombineOthers(f, node.op, left, right, out);
    return true;
}

bool CExpressionExecuter::EvaluateOtherNode(EvaluationFrame& f, int32_t index, Operand& out) {
    return DispatchOtherNode(f, index, out);
}

bool CExpressionExecuter::EvaluateName(EvaluationFrame& f, int32_t index, Operand& out) {
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    f.token = node.token;
    if (!node.writable && (node.site || node.chain))
        return node.site ? ReadMemberValue(f, index, out) : ReadChainValue(f, index, out);
    CNValue* v = LookupNode(f, index);
    if (!v) return Fail(f, ErrorCode::UnresolvedIdentifier);
    out.value = v;
    return true;
}

bool CExpressionExecuter::EvaluateNegate(EvaluationFrame& f, int32_t index, Operand& out) {
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    Operand operand;
    if (!EvaluateChild(f, node.left, operand)) return false;
    double a = 0.0;
    if (NumberOf(operand.value, operand.kind, operand.number, true, a)) {
        out.value = nullptr;
        out.kind = Kind::Number;
        out.number = a * (node.plain ? -1.0 : 1.0);
        return true;
    }
    CNValue* v = Materialize(f, operand);
    CNValue* r = script::detail::NewTemporary(f);
    CNValue::BinaryOperation(Op::Multiply, *r, *v, node.plain ? script::detail::MinusOne() : script::detail::PlusOne());
    out.value = r;
    return true;
}

void CExpressionExecuter::PlanAssignment(CompiledForm& form) {
    using NodeType = CompiledForm::NodeType;
    using Way = CompiledForm::AssignWay;
    // What decides an assignment's way is fixed once the nodes are built.
    for (CompiledForm::Node& node : form.nodes) {
        if (node.type != NodeType::Assign) continue;
        const CompiledForm::Node& to = form.nodes[static_cast<size_t>(node.left)];
        if (!node.plain) {
            node.assignWay = Way::Compound;
        } else if (to.type == NodeType::Index) {
            node.assignWay = Way::Element;
        } else if (to.site || to.chain) {
            node.assignWay = Way::Member;
        } else {
            node.assignWay = Way::Name;
        }
    }
}

[[gnu::always_inline]] inline bool CExpressionExecuter::EvaluateAssigned(EvaluationFrame& f, bool appends,
                                                                         int32_t right, CNValue* into,
                                                                         Operand& source) {
    return appends ? EvaluateAppending(f, right, into, source) : EvaluateChild(f, right, source);
}

bool CExpressionExecuter::EvaluateAssign(EvaluationFrame& f, int32_t index, Operand& out) {
    using Way = CompiledForm::AssignWay;
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    // The other ways out of line: the plain one onto a name, most of every walked statement,
    // then keeps only the registers its own few steps need. The way was worked out at the build,
    // so the target's node is read only for its value.
    if (node.assignWay == Way::Compound) return AssignCompound(f, index, out);
    if (node.assignWay == Way::Element) return AssignElement(f, index, out);
    if (node.assignWay == Way::Member) return AssignMember(f, index, out);
    if (node.appends) return AssignAppending(f, index, out);
    Operand target;
    Operand source;
    if (!EvaluateChild(f, node.left, target)) return false;
    const CompiledForm::Node& from = m_compiled->nodes[static_cast<size_t>(node.right)];
    // An element read for a plain assignment goes straight into its target.
    if (from.type == CompiledForm::NodeType::Index && !from.target) {
        if (!ReadElement(f, node.right, source, target.value)) return false;
    } else if (!EvaluateChild(f, node.right, source)) {
        return false;
    }
    return AssignedToName(f, target.value, source, out);
}

bool CExpressionExecuter::AssignAppending(EvaluationFrame& f, int32_t index, Operand& out) {
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    const CompiledForm::Node& join = m_compiled->nodes[static_cast<size_t>(node.right)];
    Operand target;
    Operand source;
    Operand left;
    Operand right;
    // As EvaluateAppending evaluates the join, with its operands read inline.
    if (!EvaluateChild(f, node.left, target) || !EvaluateChild(f, join.left, left) ||
        !EvaluateChild(f, join.right, right))
        return false;
    if (right.value || !CombineNumbers(join.op, left, right, source))
        JoinOnto(f, join.op, target.value, left, right, source);
    return AssignedToName(f, target.value, source, out);
}

[[gnu::always_inline]] inline bool CExpressionExecuter::AssignedToName(EvaluationFrame& f, CNValue* left,
                                                                       const Operand& source, Operand& out) {
    if (!source.value) {
        // A scalar, the common source, stored as the delivery stores it, without its call.
        StoreScalar(*left, source.kind, source.number);
    } else if (source.value != left && script::detail::IsOwnTemporary(f, source.value)) {
        // The assignment's value is the name's, so nothing reads a temporary of its own source
        // afterwards, wherever it was recorded (a join whose left operand grew in place, say):
        // moved rather than shared.
        left->TakeValue(*source.value);
    } else {
        Deliver(f, *left, source.value, source.kind, source.number);
    }
    left->WriteBack();
    out.value = left;
    return true;
}

bool CExpressionExecuter::AssignCompound(EvaluationFrame& f, int32_t index, Operand& out) {
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    Operand target;
    Operand source;
    if (!EvaluateChild(f, node.left, target)) return false;
    if (!EvaluateAssigned(f, node.appends, node.right, target.value, source)) return false;
    CNValue* left = target.value;
    double a = 0.0;
    double b = 0.0;
    Kind kind = Kind::None;
    double number = 0.0;
    if (NumberOf(left, Kind::None, 0.0, true, a) && NumberOf(source.value, source.kind, source.number, false, b) &&
        ApplyNumbers(node.op, a, b, kind, number)) {
        StoreScalar(*left, kind, number);
    } else if (!source.value || !left->AppendText(node.op, *source.value)) {
        CNValue* r = script::detail::NewTemporary(f);
        CNValue::BinaryOperation(node.op, *r, *left, *Materialize(f, source));
        left->TakeValue(*r);
    }
    left->WriteBack();
    out.value = left;
    return true;
}

bool CExpressionExecuter::EvaluateComma(EvaluationFrame& f, int32_t index, Operand& out) {
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    Operand left;
    Operand right;
    if (!EvaluateChild(f, node.left, left) || !EvaluateChild(f, node.right, right)) return false;
    f.arguments.push_back(Argument(f, right));
    out = left;
    return true;
}

[[gnu::always_inline]] inline bool CExpressionExecuter::EvaluateCall(EvaluationFrame& f, int32_t index, Operand& out) {
    // A dotted call by positions, the common one, and a function found before, handed on
    // before any register is saved.
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    if (node.call >= 0 && f.arguments.empty()) {
        DirectCall& call = m_compiled->calls[static_cast<size_t>(node.call)];
        if (call.dotted)
            return call.leafSite ? CallOnLeaves(f, index, call, out) : CallWithPositions(f, index, call, out);
        if (call.callee) return CallDirect(f, node.token, call, *call.callee, out);
    }
    return EvaluateCallByList(f, index, out);
}

// Here beside the call's dispatch, which it runs inline.
bool CExpressionExecuter::EvaluateArgument(EvaluationFrame& f, int32_t index, Operand& out) {
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    // A call, which no leaf read or site read answers: the dispatch of the call itself, without
    // the operand's checks of the other kinds.
    if (node.type == CompiledForm::NodeType::Call) return EvaluateCall(f, index, out);
    return EvaluateOperand(f, index, out);
}

bool CExpressionExecuter::EvaluateCallNode(EvaluationFrame& f, int32_t index, Operand& out) {
    return EvaluateCall(f, index, out);
}

bool CExpressionExecuter::EvaluateCallByList(EvaluationFrame& f, int32_t index, Operand& out) {
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    if (node.call >= 0 && f.arguments.empty()) {
        DirectCall& call = m_compiled->calls[static_cast<size_t>(node.call)];
        // Called already by the statement's call numbers, which handed the rest to the walk.
        if (call.pending) {
            out = *call.pending;
            call.pending = nullptr;
            return true;
        }
        if (CSCFunctionStatement* callee = DirectCallee(call, node.token->text))
            return CallDirect(f, node.token, call, *callee, out);
    }
    Operand argument;
    if (!EvaluateChild(f, node.left, argument)) return false;
    f.token = node.token;
    f.stack.push_back(Argument(f, argument));
    const size_t tokenIndex = static_cast<size_t>(node.token - m_postfix->data());
    if (!CallByName(f, tokenIndex, node.token->text)) return false;
    out.value = f.stack.back();
    f.stack.pop_back();
    return true;
}

bool CExpressionExecuter::EvaluateStep(EvaluationFrame& f, int32_t index, Operand& out) {
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    Operand target;
    if (!EvaluateChild(f, node.left, target)) return false;
    CNValue::StepNumbers(node.op, *target.value);
    target.value->WriteBack();
    out.value = target.value;
    return true;
}

void CExpressionExecuter::MarkComparisonsInPlace(CompiledForm& form) {
    using NodeType = CompiledForm::NodeType;
    // Whether evaluating the node can write nothing: plain variables, constants, elements only
    // read and the operators over them (members may run a getter, calls and assignments write).
    const auto writesNothing = [&form](const auto& self, int32_t index) -> bool {
        const CompiledForm::Node& n = form.nodes[static_cast<size_t>(index)];
        switch (n.type) {
            case NodeType::Constant:
                return true;
            case NodeType::Name:
                return !n.writable && !n.site && !n.chain && n.dot < 0;
            case NodeType::Index:
                return !n.target && !n.site && !n.chain && n.dot < 0 && self(self, n.left);
            case NodeType::Negate:
                return self(self, n.left);
            case NodeType::Binary:
                return self(self, n.left) && self(self, n.right);
            default:
                return false;
        }
    };
    const auto readOnlyElement = [&form](int32_t index) {
        const CompiledForm::Node& n = form.nodes[static_cast<size_t>(index)];
        return n.type == NodeType::Index && !n.target;
    };
    for (CompiledForm::Node& n : form.nodes) {
        using Op = CNValue::Operator;
        const bool comparison = n.op == Op::Equal || n.op == Op::NotEqual || n.op == Op::Greater ||
                                n.op == Op::GreaterEqual || n.op == Op::Less || n.op == Op::LessEqual;
        if (n.type != NodeType::Binary || !comparison) continue;
        n.rightInPlace = readOnlyElement(n.right);
        n.leftInPlace = readOnlyElement(n.left) && writesNothing(writesNothing, n.right);
        n.inPlace = n.leftInPlace || n.rightInPlace;
    }
}

bool CExpressionExecuter::CompareInPlace(EvaluationFrame& f, int32_t index, Operand& out) {
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    Operand left;
    Operand right;
    const CNValue::ELEMENT* a = nullptr;
    const CNValue::ELEMENT* b = nullptr;
    if (!(node.leftInPlace ? ReadElement(f, node.left, left, nullptr, &a) : EvaluateChild(f, node.left, left)) ||
        !(node.rightInPlace ? ReadElement(f, node.right, right, nullptr, &b) : EvaluateChild(f, node.right, right)))
        return false;
    if (!a && !b) {
        if (!CombineNumbers(node.op, left, right, out)) CombineOthers(f, node.op, left, right, out);
        return true;
    }
    // The other side's element as CompareFirst takes it: the only one on the left, the first on
    // the right.
    const CNValue* l = left.value;
    const CNValue* r = right.value;
    const CNValue::ELEMENT* x =
        a ? a : (l && l->GetElementCount() == 1 && l->GetDimensionCount() == 1 ? l->GetElement(0) : nullptr);
    const CNValue::ELEMENT* y = b ? b : (r ? r->GetElement(0) : nullptr);
    bool truth = false;
    if (x && y && CNValue::CompareElements(node.op, *x, *y, truth)) {
        out.value = nullptr;
        out.kind = Kind::Bool;
        out.number = truth ? 1.0 : 0.0;
        return true;
    }
    // Anything else as the operator takes the element read into a value.
    if (a) {
        left.value = script::detail::NewTemporary(f);
        left.value->SetPlainElement(*a);
    }
    if (b) {
        right.value = script::detail::NewTemporary(f);
        right.value->SetPlainElement(*b);
    }
    Combine(f, node.op, left, right, out);
    return true;
}

bool CExpressionExecuter::ReadElement(EvaluationFrame& f, int32_t index, Operand& out, CNValue* into,
                                      const CNValue::ELEMENT** inPlace) {
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    Positions p;
    if (!EvaluatePositions(f, index, p)) return false;
    f.token = node.token;
    CNValue* found = LookupNode(f, index);
    if (!found) return Fail(f, ErrorCode::UnresolvedIdentifier);
    uint32_t flat = 0;
    const bool inside = DirectElement(p, *found, flat);
    if (!node.target && inside) {
        // Read straight from the array: the selection would hold a copy of this element and
        // never write it back. A text is shared with the element, not copied.
        const CNValue::ELEMENT& element = *found->GetElement(flat);
        const Kind kind = element.GetKind();
        if (kind == Kind::Number || kind == Kind::Bool) {
            out.value = nullptr;
            out.kind = kind;
            out.number = found->GetNumber(flat);
            return true;
        }
        if (inPlace) {
            *inPlace = &element;
            return true;
        }
        CNValue* v = into && into != found ? into : script::detail::NewTemporary(f);
        v->SetPlainElement(element);
        out.value = v;
        return true;
    }
    CNSValue* selection;
    if (inside) {
        // An argument a call may write through: the element found is the one the selection
        // holds.
        selection = script::detail::NewSelection(f);
        selection->SelectFound(found, p.count, p.at, *found->GetElement(flat));
    } else if (p.direct && p.count >= found->GetDimensionCount()) {
        // Numbers for every dimension outside the array: selected by them, without their values
        // in a list.
        selection = script::detail::NewSelection(f);
        selection->SelectPositions(found, p.count, p.at);
    } else {
        PushPositions(f, p);
        selection = script::detail::NewSelection(f);
        selection->Select(found, f.arguments);
        f.arguments.clear();
    }
    out.value = selection;
    return true;
}

void CExpressionExecuter::Combine(EvaluationFrame& f, Op op, const Operand& left, const Operand& right, Operand& out) {
    if (!CombineNumbers(op, left, right, out)) CombineOthers(f, op, left, right, out);
}

void CExpressionExecuter::CombineOthers(EvaluationFrame& f, Op op, const Operand& left, const Operand& right,
                                        Operand& out) {
    if (CombineLogic(op, left, right, out)) return;
    // A join of texts onto a temporary that only this evaluation holds (the left operand's, so
    // nobody sees it again) appends in place: the value the operation gives in a new temporary,
    // without making that text and freeing this one (`a + "=" + b + ";"`).
    if (left.value && right.value && script::detail::IsOwnTemporary(f, left.value) &&
        left.value->AppendText(op, *right.value)) {
        out.value = left.value;
        return;
    }
    // The same onto the right operand's own temporary, a call's text say, whose block has room
    // for both (`"item" + ::CStr(i)`): the left's units put ahead of its own.
    if (left.value && right.value && script::detail::IsOwnTemporary(f, right.value) &&
        right.value->PrependText(op, *left.value)) {
        out.value = right.value;
        return;
    }
    CNValue* l = Materialize(f, left);
    CNValue* r = Materialize(f, right);
    bool truth = false;
    // Only a comparison can give its truth alone: the others go straight to the operation.
    if (IsComparisonOperator(op) && CNValue::CompareFirst(op, *l, *r, truth)) {
        // One bool, as the operator's result would arrive: no temporary for it.
        out.value = nullptr;
        out.kind = Kind::Bool;
        out.number = truth ? 1.0 : 0.0;
        return;
    }
    CNValue* result = script::detail::NewTemporary(f);
    CNValue::BinaryOperation(op, *result, *l, *r);
    out.value = result;
}

void CExpressionExecuter::MarkJoins(CompiledForm& form) {
    using NodeType = CompiledForm::NodeType;
    // A node's operands come before it, so a left operand is marked before the node above it.
    for (CompiledForm::Node& node : form.nodes) {
        if (node.type != NodeType::Binary || node.inPlace) continue;
        if (node.op != Op::Add && node.op != Op::BitAnd && node.op != Op::BitOr) continue;
        const CompiledForm::Node& left = form.nodes[static_cast<size_t>(node.left)];
        const CompiledForm::Node& right = form.nodes[static_cast<size_t>(node.right)];
        // A left operand with a number program stays a part of its own, unless a text constant
        // follows it (`t + ::CStr(i) + ","`), where that program gives up on texts; a longer
        // chain starts again, its head's left operand a chain of its own.
        const auto isText = [](const CompiledForm::Node& n) {
            return n.type == NodeType::Constant && !n.scalar && n.constant->IsStringAt(0);
        };
        const bool text = isText(right);
        const bool goesOn = left.type == NodeType::Binary && left.joinParts > 0 &&
                            left.joinParts < CNValue::kMaxJoinedTexts && (left.program < 0 || text);
        node.joinParts = static_cast<uint8_t>(goesOn ? left.joinParts + 1 : 2);
        node.joinsText = text || (goesOn ? left.joinsText : isText(left));
        const bool quiet = right.type == NodeType::Constant || (right.type == NodeType::Name && right.dot < 0);
        node.joinChanges = static_cast<uint8_t>((goesOn ? left.joinChanges : 0) |
                                                (quiet || node.joinParts < 3 ? 0 : 1u << (node.joinParts - 1)));
    }
    // A head walked apart from the plain binary nodes, as one compared in place is, where a text
    // among its parts says it builds a text: a chain of names and calls mostly adds numbers.
    for (CompiledForm::Node& node : form.nodes) {
        if (node.joinParts > 2 && node.program < 0 && node.joinsText) node.inPlace = true;
    }
}

bool CExpressionExecuter::EvaluateJoins(EvaluationFrame& f, int32_t index, Operand& out) {
    const CompiledForm::Node* const nodes = m_compiled->nodes.data();
    const CompiledForm::Node& head = nodes[index];
    const uint32_t count = head.joinParts;
    // The operators from the first, the deepest, to this one: the part k is the right operand
    // of joins[k], the part 0 the left one of joins[1].
    const CompiledForm::Node* joins[CNValue::kMaxJoinedTexts];
    int32_t at = index;
    for (uint32_t k = count - 1; k > 0; --k) {
        joins[k] = &nodes[at];
        at = joins[k]->left;
    }
    CNValue* parts[CNValue::kMaxJoinedTexts];
    std::u16string_view texts[CNValue::kMaxJoinedTexts];
    uint32_t constants = 0;
    uint64_t total = 0;
    Operand first;
    if (!EvaluateChild(f, at, first)) return false;
    for (uint32_t k = 1; k < count; ++k) {
        if ((head.joinChanges >> k) & 1u) {
            // What the operators would have read before this part runs, held as it is now, as
            // this part may change it: a name's value, a call's result that its site keeps.
            for (uint32_t m = 0; m < k; ++m) {
                if (((constants >> m) & 1u) || script::detail::IsOwnTemporary(f, parts[m])) continue;
                CNValue* held = script::detail::NewTemporary(f);
                held->SetPlainElement(*parts[m]->GetElement(0));
                parts[m] = held;
                texts[m] = held->FirstText();
            }
        }
        Operand part;
        if (!EvaluateChild(f, joins[k]->right, part)) return false;
        // Each part is a text where its operator would have read it: the first once the second
        // was evaluated, any other at once.
        if (k == 1) {
            if (!first.value || !first.value->IsJoinHead()) return JoinOneByOne(f, index, 1, first, part, out);
            parts[0] = first.value;
            texts[0] = first.value->FirstText();
            total = texts[0].size();
            constants = first.shared ? 1u : 0u;
        }
        if (!part.value || !part.value->IsJoinPart()) {
            // Anything else: the parts so far joined, then the operators one by one from here.
            Operand sofar;
            if (k == 1) {
                sofar = first;
            } else {
                JoinParts(f, parts, texts, constants, k, total, sofar);
            }
            return JoinOneByOne(f, index, k, sofar, part, out);
        }
        parts[k] = part.value;
        texts[k] = part.value->FirstText();
        total += texts[k].size();
        if (part.shared) constants |= 1u << k;
    }
    JoinParts(f, parts, texts, constants, count, total, out);
    return true;
}

bool CExpressionExecuter::JoinOneByOne(EvaluationFrame& f, int32_t index, uint32_t k, Operand sofar, Operand part,
                                       Operand& out) {
    const CompiledForm::Node* const nodes = m_compiled->nodes.data();
    const uint32_t count = nodes[index].joinParts;
    const CompiledForm::Node* joins[CNValue::kMaxJoinedTexts];
    int32_t at = index;
    for (uint32_t j = count - 1; j > 0; --j) {
        joins[j] = &nodes[at];
        at = joins[j]->left;
    }
    for (;;) {
        Operand next;
        Combine(f, joins[k]->op, sofar, part, next);
        sofar = next;
        if (++k == count) break;
        part = Operand();
        if (!EvaluateChild(f, joins[k]->right, part)) return false;
    }
    out = sofar;
    return true;
}

[[gnu::always_inline]] inline void CExpressionExecuter::JoinParts(EvaluationFrame& f, CNValue* const* parts,
                                                                  const std::u16string_view* texts, uint32_t constants,
                                                                  uint32_t count, uint64_t total, Operand& out) {
    if (total > CNValue::kMaxJoinedLength) [[unlikely]] {
        // Too long for one text: each operator cuts it as it goes (the three join texts alike).
        Operand sofar;
        sofar.value = parts[0];
        for (uint32_t i = 1; i < count; ++i) {
            Operand part;
            part.value = parts[i];
            Operand next;
            Combine(f, Op::Add, sofar, part, next);
            sofar = next;
        }
        out = sofar;
        return;
    }
    // Built in a part's own storage where nobody else sees it: the first's, where the operators
    // would have appended, or another's whose block has room for the whole.
    uint32_t own = count;
    if (!(constants & 1u) && script::detail::IsOwnTemporary(f, parts[0])) {
        own = 0;
    } else {
        for (uint32_t i = 1; i < count; ++i) {
            if (!((constants >> i) & 1u) && parts[i]->HasRoomToJoin(total) &&
                script::detail::IsOwnTemporary(f, parts[i])) {
                own = i;
                break;
            }
        }
    }
    CNValue* result = own < count ? nullptr : script::detail::NewTemporary(f);
    out.value = &CNValue::JoinTexts(result, parts, texts, count, own, total);
}

[[gnu::always_inline]] inline bool CExpressionExecuter::EvaluatePositions(EvaluationFrame& f, int32_t index,
                                                                          Positions& p) {
    using NodeType = CompiledForm::NodeType;
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    const CompiledForm::Node& position = m_compiled->nodes[static_cast<size_t>(node.left)];
    // Arguments already waiting (inside a call's list) go into the selection as well.
    const bool waiting = !f.arguments.empty();
    if (position.type == NodeType::Comma && !waiting &&
        m_compiled->nodes[static_cast<size_t>(position.left)].type != NodeType::Comma &&
        m_compiled->nodes[static_cast<size_t>(position.right)].type != NodeType::Comma) {
        // `a[i, j]`: i, then j, as the comma evaluates them.
        if (!EvaluateChild(f, position.left, p.first) || !EvaluateChild(f, position.right, p.second)) return false;
        p.count = 2;
        p.direct = f.arguments.empty() && NumberOf(p.first.value, p.first.kind, p.first.number, false, p.at[0]) &&
                   NumberOf(p.second.value, p.second.kind, p.second.number, false, p.at[1]);
        return true;
    }
    if (!EvaluateChild(f, node.left, p.first)) return false;
    p.direct = !waiting && f.arguments.empty() && position.type != NodeType::Comma &&
               NumberOf(p.first.value, p.first.kind, p.first.number, false, p.at[0]);
    return true;
}

void CExpressionExecuter::PushPositions(EvaluationFrame& f, const Positions& p) {
    // The first position sits at the back of the list, as the comma leaves it.
    if (p.count == 2) f.arguments.push_back(Argument(f, p.second));
    f.arguments.push_back(Materialize(f, p.first));
}

bool CExpressionExecuter::DirectElement(const Positions& p, const CNValue& array, uint32_t& flat) {
    // The selection takes one number per dimension at least by its flat index.
    return p.direct && p.count >= array.GetDimensionCount() && array.GetFlatIndex(p.count, p.at, flat);
}

bool CExpressionExecuter::AssignElement(EvaluationFrame& f, int32_t index, Operand& out) {
    const CompiledForm::Node& node = m_compiled->nodes[static_cast<size_t>(index)];
    const CompiledForm::Node& target = m_compiled->nodes[static_cast<size_t>(node.left)];
    Positions p;
    if (!EvaluatePositions(f, node.left, p)) return false;
    f.token = target.token;
    CNValue* found = LookupNode(f, node.left);
    if (!found) return Fail(f, ErrorCode::UnresolvedIdentifier);
    Operand source;
    uint32_t flat = 0;
    if (!DirectElement(p, *found, flat)) {
        // The selection, made before the source runs, as the element target makes it.
        PushPositions(f, p);
        CNSValue* selection = script::detail::NewSelection(f);
        selection->Select(found, f.arguments);
        f.arguments.clear();
        if (!EvaluateChild(f, node.right, source)) return false;
        Deliver(f, *selection, source.value, source.kind, source.number);
        selection->WriteBack();
        out.value = selection;
        return true;
    }
    if (!EvaluateChild(f, node.right, source)) return false;
    // The assignment's value is the source's, as it was before the write.
    if (source.value == found) {
        CNValue* copy = script::detail::NewTemporary(f);
        *copy = *found;
        source.value = copy;
    }
    out = source;
    // What the selection's write-back does: the source's first element (none when it has
    // none) into the element the positions select now, as the source may have reshaped the
    // array; positions that select none or several now go through the index list.
    if (!found->GetFlatIndex(p.count, p.at, flat)) {
        CNValue::IndexArray indexes;
        for (uint16_t d = 0; d < p.count; ++d) indexes.emplace_back(p.at[d]);
        found->SetAtIndexes(*Materialize(f, source), indexes);
        return true;
    }
    if (!source.value) {
        if (source.kind == Kind::Number) {
            found->SetNumberAt(source.number, flat);
        } else {
            found->SetBoolAt(static_cast<int32_t>(source.number), flat);
        }
        return true;
    }
    found->SetElementAt(source.value->GetElement(0), flat);
    return true;
}

void CExpressionExecuter::DeliverLast(EvaluationFrame& f, CNValue& result, const Operand& last) {
    Deliver(f, result, last.value, last.kind, last.number);
}

// ---- the number program ----

void CExpressionExecuter::BuildNumbers(CompiledForm& form) {
    BuildNumberProgram(form, -1, form.numbers);
    if (form.numbers.ready) MarkProgramCalls(form, form.numbers);
}

void CExpressionExecuter::MarkProgramCalls(CompiledForm& form, const NumberProgram& program) {
    for (const ProgramCall& call : program.calls)
        form.calls[static_cast<size_t>(call.call - form.calls.data())].inProgram = true;
}

void CExpressionExecuter::RetireNumbers() {
    // What PrepareTokens works out, now without the program.
    m_numbers = nullptr;
    m_numbersOfValue = false;
    m_readyUpdate = m_quickUpdate && !m_direct && !m_append.target;
    m_entry = PlannedEntry();
}

void CExpressionExecuter::RetireProgramsWith(DirectCall& call) {
    call.inProgram = false;
    const auto has = [&call](const NumberProgram& p) {
        for (const ProgramCall& c : p.calls) {
            if (c.call == &call) return true;
        }
        return false;
    };
    CompiledForm& form = *m_compiled;
    if (m_numbers == &form.numbers && has(form.numbers)) RetireNumbers();
    if (m_properties == &form.properties) {
        for (const PropertyProgram::Call& c : form.properties.calls) {
            if (c.site.calls[0].call != &call) continue;
            // The tree runs the expression from now on, as without the program.
            m_properties = nullptr;
            m_quickUpdate = m_readyUpdate = m_constantUpdate = false;
            m_entry = PlannedEntry();
            break;
        }
    }
    // A subtree's program goes; the subtrees below it have programs of their own.
    for (CompiledForm::Node& node : form.nodes) {
        if (node.program >= 0 && has(form.programs[static_cast<size_t>(node.program)])) node.program = -1;
    }
}

void CExpressionExecuter::PlanSubtreePrograms(CompiledForm& form, int32_t index) {
    using NodeType = CompiledForm::NodeType;
    // A whole expression of numbers has its program already, which runs before the tree.
    if (index == form.root && form.numbers.ready) return;
    CompiledForm::Node& n = form.nodes[static_cast<size_t>(index)];
    if (n.type == NodeType::Binary && !n.inPlace) {
        NumberProgram p;
        BuildNumberProgram(form, index, p);
        if (p.ready) {
            n.program = static_cast<int32_t>(form.programs.size());
            const bool calls = !p.calls.empty();
            MarkProgramCalls(form, p);
            form.programs.push_back(std::move(p));
            // A program with calls hands back to the walk until their sites pass, and for good
            // where one has no number form: the subtrees below keep programs of their own.
            if (!calls) return;
        }
    }
    // The targets of assignments and steps are names and elements, never binary nodes.
    if (n.left >= 0) PlanSubtreePrograms(form, n.left);
    if (n.right >= 0) PlanSubtreePrograms(form, n.right);
}

void CExpressionExecuter::BuildNumberProgram(const CompiledForm& form, int32_t subtree, NumberProgram& program,
                                             int32_t givenCall, CNValue** callSlot) {
    using NodeType = CompiledForm::NodeType;
    using Code = NumberProgram::OpCode;
    using Store = NumberProgram::Store;
    // Where an operand's number comes from while the program is built: an index into the slots
    // read, the constants or the instructions, made into a register at the end.
    struct Source {
        enum class From : uint8_t { Register, Slot, Constant, Text };
        From from = From::Constant;
        Kind kind = Kind::Number;
        int32_t index = 0;
        double number = 0.0;  // Constant
    };
    struct Pending {
        Code code = Code::Add;
        Source a;
        Source b;
        uint8_t array = 0;
        uint8_t array2 = 0;  // Elements
        Op op = Op::Equal;   // Elements
        int32_t call = -1;   // Call: its entry in the program's calls and in callArguments
    };
    std::vector<std::vector<Source>> callArguments;
    const auto codeOf = [](Op op) {
        switch (op) {
            case Op::Subtract:
                return Code::Subtract;
            case Op::Multiply:
                return Code::Multiply;
            case Op::Divide:
                return Code::Divide;
            case Op::Equal:
                return Code::Equal;
            case Op::NotEqual:
                return Code::NotEqual;
            case Op::Greater:
                return Code::Greater;
            case Op::GreaterEqual:
                return Code::GreaterEqual;
            case Op::Less:
                return Code::Less;
            case Op::LessEqual:
                return Code::LessEqual;
            default:
                return Code::Add;
        }
    };
    NumberProgram p;
    std::vector<Pending> pending;
    const auto node = [&form](int32_t index) -> const CompiledForm::Node& {
        return form.nodes[static_cast<size_t>(index)];
    };
    const auto push = [&pending](const Pending& instruction, Kind kind, Source& out) {
        if (pending.size() >= static_cast<size_t>(NumberProgram::kMaxRegisters)) return false;
        out.from = Source::From::Register;
        out.kind = kind;
        out.index = static_cast<int32_t>(pending.size());
        pending.push_back(instruction);
        return true;
    };
    // A slot read twice takes one register.
    const auto slotIndex = [](std::vector<CNValue**>& slots, CNValue** slot) {
        const auto it = std::find(slots.begin(), slots.end(), slot);
        if (it != slots.end()) return static_cast<int32_t>(it - slots.begin());
        slots.push_back(slot);
        return static_cast<int32_t>(slots.size() - 1);
    };
    // Where the number of a node comes from when the tree would give it as a plain number (a bool
    // too where numberOnly is false); false for any other shape.
    const auto emit = [&](const auto& self, int32_t index, bool numberOnly, Source& out) -> bool {
        const CompiledForm::Node& n = node(index);
        Pending in;
        switch (n.type) {
            case NodeType::Name:
                if (n.dot >= 0) return false;
                out.from = Source::From::Slot;
                out.kind = Kind::Number;
                out.index = slotIndex(p.reads, n.stable);
                return true;
            case NodeType::Constant:
                if (!n.scalar || (numberOnly && n.scalarKind != Kind::Number)) return false;
                out.from = Source::From::Constant;
                out.kind = n.scalarKind;
                out.number = n.scalarNumber;
                return true;
            case NodeType::Index: {
                if (n.target || n.dot >= 0) return false;
                // "a[i, j]": both positions, as the tree reads them by the flat index.
                const CompiledForm::Node& at = node(n.left);
                if (at.type == NodeType::Comma) {
                    if (!self(self, at.left, true, in.a) || !self(self, at.right, true, in.b)) return false;
                    in.code = Code::Element2;
                } else {
                    if (!self(self, n.left, true, in.a)) return false;
                    in.code = Code::Element;
                }
                in.array = static_cast<uint8_t>(slotIndex(p.arrays, n.stable));
                return push(in, Kind::Number, out);
            }
            case NodeType::Negate:
                if (!self(self, n.left, true, in.a)) return false;
                // The plus sign leaves the number as it is.
                if (!n.plain) {
                    out = in.a;
                    return true;
                }
                in.code = Code::Negate;
                return push(in, Kind::Number, out);
            case NodeType::Binary: {
                if (!numberOnly && (n.op == Op::And || n.op == Op::Or)) {
                    // Of two truths the instructions or constants give: a name's value would go
                    // through the value's own operation, not the scalar one.
                    if (!self(self, n.left, false, in.a) || !self(self, n.right, false, in.b)) return false;
                    if (in.a.from == Source::From::Slot || in.b.from == Source::From::Slot) return false;
                    in.code = n.op == Op::And ? Code::And : Code::Or;
                    return push(in, Kind::Bool, out);
                }
                if (!IsNumberOperator(n.op)) return false;
                const bool arithmetic =
                    n.op == Op::Add || n.op == Op::Subtract || n.op == Op::Multiply || n.op == Op::Divide;
                if (numberOnly && !arithmetic) return false;
                const CompiledForm::Node& l = node(n.left);
                const CompiledForm::Node& r = node(n.right);
                const auto elementAtOne = [&node](const CompiledForm::Node& x) {
                    return x.type == NodeType::Index && !x.target && x.dot < 0 && node(x.left).type != NodeType::Comma;
                };
                if (!arithmetic && elementAtOne(l) && elementAtOne(r)) {
                    // Two elements compared where they are, whatever kind both have: numbers and
                    // texts here, any other pair by the tree.
                    if (!self(self, l.left, true, in.a) || !self(self, r.left, true, in.b)) return false;
                    in.code = Code::Elements;
                    in.op = n.op;
                    in.array = static_cast<uint8_t>(slotIndex(p.arrays, l.stable));
                    in.array2 = static_cast<uint8_t>(slotIndex(p.arrays, r.stable));
                    return push(in, Kind::Bool, out);
                }
                if (!arithmetic && l.type == NodeType::Name && l.dot < 0 && r.type == NodeType::Constant && !r.scalar &&
                    r.constant->GetElementCount() == 1 && r.constant->IsStringAt(0)) {
                    // A name's text compared with a text constant, on their elements.
                    if (p.textTests.size() >= static_cast<size_t>(NumberProgram::kMaxRegisters)) return false;
                    p.textTests.push_back({l.stable, r.constant->GetElement(0), n.op});
                    out.from = Source::From::Text;
                    out.kind = Kind::Bool;
                    out.index = static_cast<int32_t>(p.textTests.size() - 1);
                    return true;
                }
                if (!self(self, n.left, true, in.a) || !self(self, n.right, true, in.b)) return false;
                in.code = codeOf(n.op);
                return push(in, arithmetic ? Kind::Number : Kind::Bool, out);
            }
            case NodeType::Call: {
                // The call whose number its caller puts into a slot before the run.
                if (index == givenCall) {
                    out.from = Source::From::Slot;
                    out.kind = Kind::Number;
                    out.index = slotIndex(p.reads, callSlot);
                    return true;
                }
                // A call by position whose every argument is a number of the program: its number
                // form on them, as the tree's call runs it first once the site passed.
                if (n.call < 0 || !form.statement || !g_programCallsEnabled.load(std::memory_order_relaxed))
                    return false;
                const DirectCall& call = form.calls[static_cast<size_t>(n.call)];
                if (!call.dotted || p.calls.size() >= kMaxProgramCalls) return false;
                std::vector<Source> arguments(call.arguments.size());
                for (size_t k = 0; k < arguments.size(); ++k) {
                    if (!self(self, call.arguments[k], true, arguments[k])) return false;
                }
                ProgramCall entry;
                entry.call = &call;
                entry.statement = form.statement;
                entry.count = static_cast<uint8_t>(arguments.size());
                in.code = Code::Call;
                in.call = static_cast<int32_t>(p.calls.size());
                p.calls.push_back(entry);
                callArguments.push_back(std::move(arguments));
                return push(in, Kind::Number, out);
            }
            default:
                return false;
        }
    };

    Source value;
    Source position;
    Source position2;
    bool copiedElement = false;  // the Element store's value is an element read
    // The one or two number positions of an element node, as the tree reads them.
    const auto emitPositions = [&](const CompiledForm::Node& element) {
        const CompiledForm::Node& at = node(element.left);
        p.twoPositions = at.type == NodeType::Comma;
        return p.twoPositions ? emit(emit, at.left, true, position) && emit(emit, at.right, true, position2)
                              : emit(emit, element.left, true, position);
    };
    const CompiledForm::Node& root = node(subtree >= 0 ? subtree : form.root);
    if (subtree >= 0) {
        // A subtree's value, as the whole expression's below.
        if (!emit(emit, subtree, false, value)) return;
        p.store = Store::Result;
    } else if (root.type == NodeType::Name) {
        if (root.dot >= 0) return;
        p.store = Store::Copy;
        p.source = root.stable;
    } else if (root.type == NodeType::Step) {
        const CompiledForm::Node& to = node(root.left);
        if (to.type != NodeType::Name || to.dot >= 0) return;
        p.store = Store::Step;
        p.op = root.op;
        p.target = to.stable;
    } else if (root.type == NodeType::Assign) {
        const CompiledForm::Node& to = node(root.left);
        const CompiledForm::Node& from = node(root.right);
        if (to.dot >= 0) return;
        p.target = to.stable;
        if (to.type == NodeType::Index) {
            // "=" of a scalar, a name's value or an element into the element at one or two
            // number positions, as the tree writes it in place.
            if (!root.plain || !emitPositions(to)) return;
            p.store = Store::Element;
            if (from.type == NodeType::Name && from.dot < 0) {
                p.source = from.stable;
            } else if (!emit(emit, root.right, false, value)) {
                return;
            }
            copiedElement = from.type == NodeType::Index;
        } else if (to.type != NodeType::Name) {
            return;
        } else if (!root.plain) {
            if (!IsNumberOperator(root.op) || !emit(emit, root.right, true, value)) return;
            p.store = Store::Compound;
            p.op = root.op;
        } else if (from.type == NodeType::Name && from.dot < 0) {
            p.store = Store::AssignValue;
            p.source = from.stable;
        } else if (from.type == NodeType::Constant && !from.scalar) {
            p.store = Store::AssignValue;
            p.constant = from.constant;
        } else if (from.type == NodeType::Index && !from.target && from.dot < 0) {
            // The element at one or two number positions as the tree reads it straight from the
            // array: a number or bool as a scalar, any other kind (a text) shared as it is.
            if (!emitPositions(from)) return;
            p.store = Store::AssignElement;
            p.source = from.stable;
        } else {
            if (!emit(emit, root.right, false, value)) return;
            p.store = Store::Assign;
        }
    } else {
        if (!emit(emit, form.root, false, value)) return;
        p.store = Store::Result;
    }

    // The registers: the slots read first, then one per instruction as it is placed. A constant
    // goes into the instruction that reads it on the right, else into an instruction of its own.
    std::vector<uint8_t> registers(pending.size());
    const auto place = [&p](NumberProgram::Instruction in) {
        in.out = static_cast<uint8_t>(p.reads.size() + p.textTests.size() + p.code.size());
        p.code.push_back(in);
        return in.out;
    };
    const auto reg = [&](const Source& s) -> uint8_t {
        if (s.from == Source::From::Slot) return static_cast<uint8_t>(s.index);
        if (s.from == Source::From::Text) return static_cast<uint8_t>(p.reads.size() + static_cast<size_t>(s.index));
        if (s.from == Source::From::Register) return registers[static_cast<size_t>(s.index)];
        NumberProgram::Instruction load;
        load.code = Code::Constant;
        load.constant = s.number;
        return place(load);
    };
    // An element copied as it is is read by the last instruction, which the copy's run leaves
    // out: a constant position of the target goes into an instruction before the others.
    if (copiedElement && position.from == Source::From::Constant) p.position = reg(position);
    if (copiedElement && p.twoPositions && position2.from == Source::From::Constant) p.position2 = reg(position2);
    for (size_t i = 0; i < pending.size(); ++i) {
        const Pending& in = pending[i];
        NumberProgram::Instruction out;
        out.code = in.code;
        if (in.code == Code::Call) {
            const std::vector<Source>& arguments = callArguments[static_cast<size_t>(in.call)];
            ProgramCall& entry = p.calls[static_cast<size_t>(in.call)];
            entry.consecutive = true;
            for (size_t k = 0; k < arguments.size(); ++k) {
                entry.arguments[k] = reg(arguments[k]);
                entry.consecutive = entry.consecutive && entry.arguments[k] == entry.arguments[0] + k;
            }
            out.a = static_cast<uint8_t>(in.call);
            registers[i] = place(out);
            continue;
        }
        out.a = reg(in.a);
        if (in.code == Code::And || in.code == Code::Or) {
            out.b = reg(in.b);
        } else if (in.code == Code::Element) {
            out.b = in.array;
        } else if (in.code == Code::Element2) {
            out.b = reg(in.b);
            out.array = in.array;
        } else if (in.code == Code::Elements) {
            out.b = reg(in.b);
            out.array = in.array;
            out.array2 = in.array2;
            out.op = in.op;
        } else if (in.code != Code::Negate && in.b.from == Source::From::Constant) {
            out.code = static_cast<Code>(static_cast<uint8_t>(in.code) + NumberProgram::kConstantOperators);
            out.constant = in.b.number;
        } else if (in.code != Code::Negate) {
            out.b = reg(in.b);
        }
        registers[i] = place(out);
    }
    if (p.store == Store::Result || p.store == Store::Assign || p.store == Store::Compound ||
        (p.store == Store::Element && !p.source)) {
        p.value = reg(value);
        p.kind = value.kind;
    }
    const bool positioned = p.store == Store::Element || p.store == Store::AssignElement;
    if (positioned && !(copiedElement && position.from == Source::From::Constant)) p.position = reg(position);
    if (positioned && p.twoPositions && !(copiedElement && position2.from == Source::From::Constant))
        p.position2 = reg(position2);
    p.elementValue = copiedElement && !p.code.empty() && p.code.back().out == p.value &&
                     (p.code.back().code == Code::Element || p.code.back().code == Code::Element2);
    if (p.reads.size() + p.textTests.size() + p.code.size() > static_cast<size_t>(NumberProgram::kMaxRegisters)) return;
    const auto tinyCode = [](Code code) {
        return static_cast<uint8_t>(code) >= NumberProgram::kConstantOperators && code < Code::Negate;
    };
    p.tiny = (p.store == Store::Result || p.store == Store::Assign) && p.textTests.empty() && p.reads.size() == 1 &&
             p.code.size() == 1 && tinyCode(p.code[0].code) && p.code[0].a == 0 && p.value == p.code[0].out;
    p.pair = p.store == Store::Result && p.textTests.empty() && p.reads.size() == 2 && p.code.size() == 1 &&
             static_cast<uint8_t>(p.code[0].code) < NumberProgram::kConstantOperators && p.code[0].a < 2 &&
             p.code[0].b < 2 && p.value == p.code[0].out;
    p.plainStep = p.store == Store::Step && p.reads.empty() && p.code.empty();
    const bool noRegisters = p.reads.empty() && p.textTests.empty() && p.calls.empty() && p.code.empty();
    p.form = p.tiny                          ? NumberProgram::Form::Tiny
             : p.pair                        ? NumberProgram::Form::Pair
             : !noRegisters                  ? NumberProgram::Form::General
             : p.store == Store::Step        ? NumberProgram::Form::Step
             : p.store == Store::Copy        ? NumberProgram::Form::Copy
             : p.store == Store::AssignValue ? NumberProgram::Form::AssignValue
                                             : NumberProgram::Form::General;
    p.callsTooDeep = subtree >= 0 ? kMaxNesting : kMaxNesting - 1;
    LayOutNumberSteps(p);
    p.ready = true;
    program = std::move(p);
}

bool CExpressionExecuter::RunNumbers(const NumberProgram& p, CNValue* result) {
    if (script::detail::t_depth >= kMaxNesting) return false;
    // The tiny shape without the general run's frame.
    if (p.tiny) return RunTinyNumbers(p, result);
    return RunNumbersNested(p, result);
}

namespace {

// The truths of the text tests into their registers from r on, each as the tree compares two
// one-element values; false where one is anything else, which the tree then compares. Out of
// line: the instructions keep their registers.
[[gnu::noinline]] bool TextTruths(const CExpressionExecuter::NumberProgram& p, double* r) {
    for (const CExpressionExecuter::NumberProgram::TextTest& test : p.textTests) {
        const CNValue* v = *test.slot;
        bool truth = false;
        if (!v || v->GetElementCount() != 1 || v->GetDimensionCount() != 1 ||
            !CNValue::CompareElements(test.op, *v->GetElement(0), *test.text, truth))
            return false;
        *r++ = truth ? 1 : 0;
    }
    return true;
}

// The truth of an Elements instruction at positions a and b; out of line, as the text tests.
[[gnu::noinline]] bool ElementsTruthOf(const CExpressionExecuter::NumberProgram& p,
                                       const CExpressionExecuter::NumberProgram::Instruction& in, double a, double b,
                                       double& out) {
    const CNValue* left = *p.arrays[in.array];
    const CNValue* right = *p.arrays[in.array2];
    return left && right && script::detail::ElementsTruth(in.op, *left, a, *right, b, out);
}

using Step = CExpressionExecuter::NumberProgram::Step;
using Code = CExpressionExecuter::NumberProgram::OpCode;

// The next step of a run; its own function's tail, which the compiler makes a jump.
[[gnu::always_inline]] inline bool RunNext(const Step* step, double* r, const CExpressionExecuter::NumberProgram& p) {
    return step[1].run(step + 1, r, p);
}

// A slot read: its one number into its register, checked; nothing is changed before the store
// after the run, so each slot is checked once and the instructions are plain arithmetic.
bool RunRead(const Step* step, double* r, const CExpressionExecuter::NumberProgram& p) {
    const CNValue* v = *step->slot;
    if (!v || !SingleNumberOf(*v, r[step->in.out])) return false;
    return RunNext(step, r, p);
}

bool RunTextTests(const Step* step, double* r, const CExpressionExecuter::NumberProgram& p) {
    if (!TextTruths(p, r + step->in.out)) return false;
    return RunNext(step, r, p);
}

bool RunEnd(const Step*, double*, const CExpressionExecuter::NumberProgram&) { return true; }

// One instruction of code C; false where the tree is to run the expression.
template <Code C>
bool RunInstruction(const Step* step, double* r, const CExpressionExecuter::NumberProgram& p) {
    const CExpressionExecuter::NumberProgram::Instruction& in = step->in;
    const double a = r[in.a];
    double& out = r[in.out];
    if constexpr (C == Code::Add) {
        out = a + r[in.b];
    } else if constexpr (C == Code::Subtract) {
        out = a - r[in.b];
    } else if constexpr (C == Code::Multiply) {
        out = a * r[in.b];
    } else if constexpr (C == Code::Divide) {
        // A division by zero gives no plain number.
        if (r[in.b] == 0.0) return false;
        out = a / r[in.b];
    } else if constexpr (C == Code::Equal) {
        out = a == r[in.b] ? 1 : 0;
    } else if constexpr (C == Code::NotEqual) {
        out = a == r[in.b] ? 0 : 1;
    } else if constexpr (C == Code::Greater) {
        out = a > r[in.b] ? 1 : 0;
    } else if constexpr (C == Code::GreaterEqual) {
        out = a >= r[in.b] ? 1 : 0;
    } else if constexpr (C == Code::Less) {
        out = a < r[in.b] ? 1 : 0;
    } else if constexpr (C == Code::LessEqual) {
        out = a <= r[in.b] ? 1 : 0;
    } else if constexpr (C == Code::AddConstant) {
        out = a + in.constant;
    } else if constexpr (C == Code::SubtractConstant) {
        out = a - in.constant;
    } else if constexpr (C == Code::MultiplyConstant) {
        out = a * in.constant;
    } else if constexpr (C == Code::DivideConstant) {
        if (in.constant == 0.0) return false;
        out = a / in.constant;
    } else if constexpr (C == Code::EqualConstant) {
        out = a == in.constant ? 1 : 0;
    } else if constexpr (C == Code::NotEqualConstant) {
        out = a == in.constant ? 0 : 1;
    } else if constexpr (C == Code::GreaterConstant) {
        out = a > in.constant ? 1 : 0;
    } else if constexpr (C == Code::GreaterEqualConstant) {
        out = a >= in.constant ? 1 : 0;
    } else if constexpr (C == Code::LessConstant) {
        out = a < in.constant ? 1 : 0;
    } else if constexpr (C == Code::LessEqualConstant) {
        out = a <= in.constant ? 1 : 0;
    } else if constexpr (C == Code::Negate) {
        out = a * -1.0;
    } else if constexpr (C == Code::Constant) {
        out = in.constant;
    } else if constexpr (C == Code::Element) {
        // One dimension only: a position past the end or an element of another kind leaves it to
        // the tree.
        const CNValue* found = *p.arrays[in.b];
        if (!found || !script::detail::ElementNumber(*found, a, out)) return false;
    } else if constexpr (C == Code::Element2) {
        const CNValue* found = *p.arrays[in.array];
        if (!found || !script::detail::ElementNumber(*found, a, r[in.b], out)) return false;
    } else if constexpr (C == Code::Elements) {
        if (!ElementsTruthOf(p, in, a, r[in.b], out)) return false;
    } else if constexpr (C == Code::And) {
        out = a != 0.0 && r[in.b] != 0.0 ? 1 : 0;
    } else if constexpr (C == Code::Or) {
        out = a != 0.0 || r[in.b] != 0.0 ? 1 : 0;
    } else {
        // Calls have steps of their own (RunCall).
        static_assert(C == Code::Call);
        return false;
    }
    return RunNext(step, r, p);
}

// How a call's step finds its arguments: where they are (their registers follow one another),
// up to two or up to four gathered in a straight line, or more gathered one by one.
enum class Gathering : uint8_t { InPlace, Two, Four, Each };

// A Call instruction: the number form of its call on the registers of its arguments, once the
// site's checks passed at the call itself. A number form only reads its numbers, so one that
// ran before a later check fails has done nothing the tree's run repeats differently, as after a
// division by zero; one that declines has done nothing either: the tree then calls again.
template <Gathering G>
bool RunCall(const Step* step, double* r, const CExpressionExecuter::NumberProgram& p) {
    const CExpressionExecuter::ProgramCall& call = p.calls[step->in.a];
    const double* from = r + call.arguments[0];
    if constexpr (G != Gathering::InPlace) {
        // Gathered past the registers, in the room every run keeps for them.
        double* gathered = r + CExpressionExecuter::NumberProgram::kMaxRegisters;
        if constexpr (G == Gathering::Two) {
            // The two arguments of most built-ins of numbers that take more than one.
            gathered[0] = r[call.arguments[0]];
            gathered[1] = r[call.arguments[1]];
        } else if constexpr (G == Gathering::Four) {
            // The registers named past the count are r[0], which the run sets before anything.
            gathered[0] = r[call.arguments[0]];
            gathered[1] = r[call.arguments[1]];
            gathered[2] = r[call.arguments[2]];
            gathered[3] = r[call.arguments[3]];
        } else {
            for (uint8_t k = 0; k < call.count; ++k) gathered[k] = r[call.arguments[k]];
        }
        from = gathered;
    }
    if (script::detail::t_depth >= p.callsTooDeep || !CExpressionExecuter::RunProgramCall(call, from, r[step->in.out]))
        return false;
    return RunNext(step, r, p);
}

// The step function of each code, in the codes' order.
template <uint8_t... Codes>
constexpr std::array<CExpressionExecuter::NumberProgram::StepRun, sizeof...(Codes)> StepRunsOf(
    std::integer_sequence<uint8_t, Codes...>) {
    return {&RunInstruction<static_cast<Code>(Codes)>...};
}
constexpr auto kStepRuns = StepRunsOf(std::make_integer_sequence<uint8_t, static_cast<uint8_t>(Code::Elements) + 1>());

}  // namespace

void CExpressionExecuter::LayOutNumberSteps(NumberProgram& p) {
    p.steps.clear();
    p.steps.reserve(p.reads.size() + 2 + p.code.size());
    uint8_t next = 0;
    for (CNValue** slot : p.reads) {
        Step read;
        read.run = &RunRead;
        read.slot = slot;
        read.in.out = next++;
        p.steps.push_back(read);
    }
    if (!p.textTests.empty()) {
        Step tests;
        tests.run = &RunTextTests;
        tests.in.out = next;
        p.steps.push_back(tests);
    }
    const size_t count = p.code.size() - (p.elementValue ? 1 : 0);
    for (size_t k = 0; k < count; ++k) {
        Step instruction;
        instruction.run = kStepRuns[static_cast<uint8_t>(p.code[k].code)];
        if (p.code[k].code == Code::Call) {
            const ProgramCall& call = p.calls[p.code[k].a];
            instruction.run = call.consecutive  ? &RunCall<Gathering::InPlace>
                              : call.count <= 2 ? &RunCall<Gathering::Two>
                              : call.count <= 4 ? &RunCall<Gathering::Four>
                                                : &RunCall<Gathering::Each>;
        }
        instruction.in = p.code[k];
        p.steps.push_back(instruction);
    }
    Step end;
    end.run = &RunEnd;
    p.steps.push_back(end);
}

int32_t CExpressionExecuter::ReadAsConstantStep(NumberProgram& p, CNValue** slot) {
    for (size_t k = 0; k < p.steps.size(); ++k) {
        Step& step = p.steps[k];
        if (step.run != &RunRead || step.slot != slot) continue;
        // Into the same register as the read's.
        step.run = kStepRuns[static_cast<uint8_t>(Code::Constant)];
        step.slot = nullptr;
        step.in.code = Code::Constant;
        step.in.constant = 0.0;
        return static_cast<int32_t>(k);
    }
    return -1;
}

namespace {

// The registers of a number program: its steps from the first, with nothing changed anywhere;
// false where a check fails (the tree then runs the expression).
[[gnu::always_inline]] inline bool ComputeRegisters(const CExpressionExecuter::NumberProgram& p, double* r) {
    r[0] = 0.0;  // read as the value of the stores that have none
    const Step* first = p.steps.data();
    return first->run(first, r, p);
}

// The element at one or two number positions of an Element store's target, as the tree's write
// straight into the array finds it; false where the tree would select it otherwise.
[[gnu::always_inline]] inline bool TargetElementOf(const CExpressionExecuter::NumberProgram& p, const CNValue& target,
                                                   const double* r, uint32_t& at) {
    if (p.twoPositions) {
        const double positions[2] = {r[p.position], r[p.position2]};
        return target.GetFlatIndex(2, positions, at);
    }
    at = PositionOf(r[p.position]);
    return target.GetDimensionCount() == 1 && at < target.GetElementCount();
}

// "a[i] = b[j]", an Element store whose value is the element its last instruction reads: that
// element as the tree reads it straight from the array (one number per dimension at least), a
// number or bool as a scalar and any other kind (a text) as it is, its storage shared, written
// in place without a temporary. A text with a result to give leaves it to the tree, whose value
// is its temporary of the element. Out of line, as the text tests.
[[gnu::noinline]] bool CopyElement(const CExpressionExecuter::NumberProgram& p, CNValue* result) {
    using Code = CExpressionExecuter::NumberProgram::OpCode;
    double r[CExpressionExecuter::NumberProgram::kRunRoom];
    // The steps leave out the last instruction, the read of the element copied here.
    if (!ComputeRegisters(p, r)) return false;
    const CExpressionExecuter::NumberProgram::Instruction& read = p.code.back();
    const bool two = read.code == Code::Element2;
    const CNValue* array = *p.arrays[two ? read.array : read.b];
    CNValue* target = *p.target;
    const double positions[2] = {r[read.a], two ? r[read.b] : 0.0};
    uint32_t from = 0;
    uint32_t at = 0;
    if (!array || !target || !array->GetFlatIndex(two ? 2 : 1, positions, from) || !TargetElementOf(p, *target, r, at))
        return false;
    const CNValue::ELEMENT& element = *array->GetElement(from);
    const Kind kind = element.GetKind();
    if (kind == Kind::Number || kind == Kind::Bool) {
        const double number = array->GetNumber(from);
        if (kind == Kind::Number) {
            target->SetNumberAt(number, at);
        } else {
            target->SetBoolAt(static_cast<int32_t>(number), at);
        }
        if (result) StoreScalar(*result, kind, number);
        return true;
    }
    if (result) return false;
    // The element's own assignment, which SetElementAt would make through two calls; the same
    // array too, as an element assigned onto itself stays as it is.
    *target->GetElement(at) = element;
    return true;
}

}  // namespace

bool CExpressionExecuter::NumberValue(const NumberProgram& p, Kind& kind, double& number) {
    if (p.store != NumberProgram::Store::Result || script::detail::t_depth >= kMaxNesting) return false;
    if (p.tiny) {
        if (!script::detail::TinyValue(p, number)) return false;
    } else if (p.pair) {
        if (!script::detail::PairValue(p, number)) return false;
    } else {
        double r[NumberProgram::kRunRoom];
        if (!ComputeRegisters(p, r)) return false;
        number = r[p.value];
    }
    kind = p.kind;
    return true;
}

bool CExpressionExecuter::SubtreeRegisters(const NumberProgram& p, double& number) {
    double r[NumberProgram::kRunRoom];
    if (!ComputeRegisters(p, r)) return false;
    number = r[p.value];
    return true;
}

// Flattened: the inline setters of the values it stores are part of its straight line.
[[gnu::flatten]] bool CExpressionExecuter::RunNumbersNested(const NumberProgram& p, CNValue* result) {
    using Store = NumberProgram::Store;
    if (p.tiny) return RunTinyNumbers(p, result);
    if (p.elementValue) return CopyElement(p, result);
    double r[NumberProgram::kRunRoom];
    if (!ComputeRegisters(p, r)) return false;
    const double value = r[p.value];
    if (p.store == Store::Result) {
        if (result) StoreScalar(*result, p.kind, value);
        return true;
    }
    if (p.store == Store::Copy) {
        const CNValue* v = *p.source;
        if (!v) return false;
        if (result) *result = *v;
        return true;
    }
    CNValue* target = *p.target;
    if (!target) return false;
    switch (p.store) {
        case Store::Assign:
            StoreScalar(*target, p.kind, value);
            break;
        case Store::AssignValue: {
            const CNValue* from = p.source ? *p.source : p.constant;
            if (!from) return false;
            *target = *from;
            break;
        }
        case Store::Compound: {
            double a = 0.0;
            Kind kind = Kind::None;
            double number = 0.0;
            if (!SingleNumberOf(*target, a) || !ApplyNumbers(p.op, a, value, kind, number)) return false;
            StoreScalar(*target, kind, number);
            break;
        }
        case Store::Step:
            CNValue::StepNumbers(p.op, *target);
            break;
        case Store::Element: {
            Kind kind = p.kind;
            double number = value;
            // A name's value that is no plain scalar (a text, say): its first element as it is
            // (none when it has none), as the tree writes it; never the array into itself, which
            // the tree copies first.
            const CNValue* asIs = nullptr;
            if (p.source) {
                const CNValue* v = *p.source;
                if (!v) return false;
                if (!ScalarOf(v, Kind::None, 0.0, kind, number)) {
                    if (v == target) return false;
                    asIs = v;
                }
            }
            uint32_t at = 0;
            if (!TargetElementOf(p, *target, r, at)) return false;
            if (asIs) {
                target->SetElementAt(asIs->GetElement(0), at);
                // The assignment's value is the name's, delivered as the tree delivers it.
                if (result && result != asIs) *result = *asIs;
                return true;
            }
            if (kind == Kind::Number) {
                target->SetNumberAt(number, at);
            } else {
                target->SetBoolAt(static_cast<int32_t>(number), at);
            }
            // The element's value itself, as the tree gives it.
            if (result) StoreScalar(*result, kind, number);
            return true;
        }
        case Store::AssignElement: {
            // As the tree's read straight from the array (one number per dimension at least),
            // never the array into itself (the tree reads that into a temporary first).
            const CNValue* array = *p.source;
            const double positions[2] = {r[p.position], r[p.position2]};
            uint32_t at = 0;
            if (!array || array == target || !array->GetFlatIndex(p.twoPositions ? 2 : 1, positions, at)) return false;
            const CNValue::ELEMENT& element = *array->GetElement(at);
            if (element.GetKind() == Kind::Number || element.GetKind() == Kind::Bool) {
                StoreScalar(*target, element.GetKind(), array->GetNumber(at));
            } else {
                target->SetPlainElement(element);
            }
            break;
        }
        default:
            return false;
    }
    target->WriteBack();
    // A declaration's initializer stores into the variable that is its result.
    if (result && result != target) *result = *target;
    return true;
}
