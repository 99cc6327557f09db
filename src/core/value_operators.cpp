// The operators of the script and bind languages over whole values: element by element, the
// result shaped like the left operand and the right operand repeated cyclically, kinds mixed by
// the element conversions. The operator is chosen once per call, not per element.
// Not here: indexing and the list constructor (value_indexing.cpp).
#include "core/value.h"

#include <cstdint>
#include <cstring>

#include "core/value_detail.h"

using core::detail::TruncateToInt64;
using core::detail::TruncateToLow32;
using Element = CNValue::ELEMENT;
using Kind = CNValue::Kind;
using Op = CNValue::Operator;

namespace {

constexpr double kTicksPerSecond = 10000.0 * 1000.0;

bool IsNone(const Element& e) { return e.GetKind() == Kind::None; }

// Pairs element i of the left operand with element i modulo the right's count.
template <typename F>
void ForEachPair(Element* out, const Element* left, uint32_t count, const Element* right, uint32_t rightCount, F f) {
    uint32_t j = 0;
    for (uint32_t i = 0; i < count; ++i) {
        f(out[i], left[i], right[j]);
        if (++j == rightCount) j = 0;
    }
}

bool IsSecondsOperand(Kind kind) { return kind == Kind::Bool || kind == Kind::Number || kind == Kind::String; }

// The operators that join two texts.
bool JoinsTexts(Op op) { return op == Op::Add || op == Op::BitAnd || op == Op::BitOr; }

// What a comparison operator makes of an order (<0, 0, >0, or kUnordered: false).
bool OrderHolds(Op op, int order, int unordered) {
    if (order == unordered) return false;
    switch (op) {
        case Op::Greater:
            return order > 0;
        case Op::GreaterEqual:
            return order >= 0;
        case Op::Less:
            return order < 0;
        default:
            return order <= 0;
    }
}

}  // namespace

bool CNValue::EqualHolds(const Element& a, const Element& b) {
    return (IsNone(a) || IsNone(b)) ? (IsNone(a) && IsNone(b)) : a.EqualAsLeft(b);
}

int CNValue::TextOrderSlow(const ELEMENT& a, const ELEMENT& b) {
    const int c = a.TextView().compare(b.TextView());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool CNValue::SameLongTexts(const ELEMENT& a, const ELEMENT& b) {
    if (a.m_block == b.m_block) return true;
    const char16_t* x = a.TextView().data();
    const char16_t* y = b.TextView().data();
    const size_t bytes = a.m_length * sizeof(char16_t);
    // Up to 16 bytes (a name, a state, a mode): the first and the last eight, which overlap,
    // without the call of memcmp. A longer text than the payload holds has more than eight.
    if (bytes <= 2 * sizeof(uint64_t)) {
        uint64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        std::memcpy(&x0, x, sizeof x0);
        std::memcpy(&y0, y, sizeof y0);
        std::memcpy(&x1, reinterpret_cast<const char*>(x) + bytes - sizeof x1, sizeof x1);
        std::memcpy(&y1, reinterpret_cast<const char*>(y) + bytes - sizeof y1, sizeof y1);
        return ((x0 ^ y0) | (x1 ^ y1)) == 0;
    }
    return std::memcmp(x, y, bytes) == 0;
}

bool CNValue::CompareFirstSlow(Operator op, const CNValue& left, const CNValue& right, bool& truth) {
    if (left.m_count != 1 || left.m_dimCount != 1 || right.m_count == 0) return false;
    const Element& a = left.m_single;
    const Element& b = *right.m_elements;
    switch (op) {
        case Op::Equal:
        case Op::NotEqual:
            truth = EqualHolds(a, b) == (op == Op::Equal);
            return true;
        case Op::Greater:
        case Op::GreaterEqual:
        case Op::Less:
        case Op::LessEqual:
            // An order with none leaves the result none, not a truth.
            if (IsNone(a) || IsNone(b)) return false;
            truth = OrderHolds(op, a.OrderAsLeft(b), Element::kUnordered);
            return true;
        default:
            return false;
    }
}

bool CNValue::AppendText(Operator op, const CNValue& right) {
    if (!JoinsTexts(op) || m_count != 1 || m_dimCount != 1 || m_single.m_kind != Kind::String || right.m_count == 0 ||
        right.m_elements->m_kind != Kind::String)
        return false;
    m_single.AppendText(right.m_elements->TextView());
    // As a new result taken over: no quality, no time, neither flag.
    m_timestamp = 0;
    m_quality = kQualityUncertain;
    m_flags = static_cast<uint8_t>(m_flags & ~(kFlagKeyword | kFlagMap));
    return true;
}

bool CNValue::PrependText(Operator op, const CNValue& left) {
    // Both shapes read from the header words: one element in one dimension each.
    if (!JoinsTexts(op) || (LoadHeader() & kShapeField) != kOneElementShape || m_single.m_kind != Kind::String ||
        (left.LoadHeader() & kShapeField) != kOneElementShape || left.m_single.m_kind != Kind::String || &left == this)
        return false;
    // A short text that the join makes longer needs a block: the usual case of a short call
    // result after a longer text, told without the call.
    const uint64_t total = uint64_t{m_single.m_length} + left.m_single.m_length;
    if ((m_single.m_length <= Element::kInlineText && total > Element::kInlineText) ||
        !m_single.PrependText(left.m_single.TextView()))
        return false;
    // As a new result taken over: no quality, no time, neither flag (the only two a value has).
    m_timestamp = 0;
    StoreHeader(kOneElementShape | kUncertainField);
    return true;
}

template <typename Run>
void CNValue::ForOperator(Operator op, Run run) {
    switch (op) {
        case Op::And:
        case Op::Or: {
            const bool isAnd = op == Op::And;
            run([isAnd](Element& o, const Element& a, const Element& b) {
                if (IsNone(a) || IsNone(b)) return;
                const bool x = a.ToBool() != 0;
                const bool y = b.ToBool() != 0;
                o.PutBool((isAnd ? (x && y) : (x || y)) ? 1 : 0);
            });
            break;
        }
        case Op::BitAnd:
        case Op::BitOr: {
            const bool isAnd = op == Op::BitAnd;
            run([isAnd](Element& o, const Element& a, const Element& b) {
                if (IsNone(a) || IsNone(b)) return;
                if (a.m_kind == Kind::String && b.m_kind == Kind::String) return o.PutJoin(a, b.TextView());
                const uint32_t x = TruncateToLow32(a.ToNumber());
                const uint32_t y = TruncateToLow32(b.ToNumber());
                o.PutNumber(static_cast<double>(isAnd ? (x & y) : (x | y)));
            });
            break;
        }
        case Op::Equal:
        case Op::NotEqual: {
            const bool wantEqual = op == Op::Equal;
            run([wantEqual](Element& o, const Element& a, const Element& b) {
                o.PutBool(EqualHolds(a, b) == wantEqual ? 1 : 0);
            });
            break;
        }
        case Op::Add:
            run([](Element& o, const Element& a, const Element& b) {
                if (a.m_kind == Kind::Number && b.m_kind == Kind::Number) return o.PutNumber(a.m_number + b.m_number);
                if (IsNone(a) || IsNone(b)) return;
                if (a.m_kind == Kind::String && b.m_kind == Kind::String) return o.PutJoin(a, b.TextView());
                if (a.m_kind == Kind::Time) {
                    if (IsSecondsOperand(b.m_kind)) {
                        const int64_t ticks = TruncateToInt64(b.ToNumber() * kTicksPerSecond);
                        return o.PutTime(a.m_time + static_cast<uint64_t>(ticks));
                    }
                    if (b.m_kind == Kind::Time || b.m_kind == Kind::Object) return;
                }
                o.PutNumber(a.ToNumber() + b.ToNumber());
            });
            break;
        case Op::Subtract:
            run([](Element& o, const Element& a, const Element& b) {
                if (a.m_kind == Kind::Number && b.m_kind == Kind::Number) return o.PutNumber(a.m_number - b.m_number);
                if (IsNone(a) || IsNone(b)) return;
                if (a.m_kind == Kind::Time) {
                    if (IsSecondsOperand(b.m_kind)) {
                        const int64_t ticks = TruncateToInt64(b.ToNumber() * kTicksPerSecond);
                        return o.PutTime(a.m_time - static_cast<uint64_t>(ticks));
                    }
                    if (b.m_kind == Kind::Time) {
                        // Whole milliseconds, then seconds; an equal pair gives -0.
                        if (a.m_time > b.m_time)
                            return o.PutNumber(static_cast<double>((a.m_time - b.m_time) / 10000) / 1000.0);
                        return o.PutNumber(static_cast<double>((b.m_time - a.m_time) / 10000) / 1000.0 * -1.0);
                    }
                    if (b.m_kind == Kind::Object) return;
                }
                o.PutNumber(a.ToNumber() - b.ToNumber());
            });
            break;
        case Op::Multiply:
            run([](Element& o, const Element& a, const Element& b) {
                if (IsNone(a) || IsNone(b)) return;
                o.PutNumber(a.ToNumber() * b.ToNumber());
            });
            break;
        case Op::Divide:
            run([](Element& o, const Element& a, const Element& b) {
                if (IsNone(a) || IsNone(b)) return;
                const double divisor = b.ToNumber();
                if (divisor == 0.0) return;
                o.PutNumber(a.ToNumber() / divisor);
            });
            break;
        case Op::Greater:
        case Op::GreaterEqual:
        case Op::Less:
        case Op::LessEqual:
            run([op](Element& o, const Element& a, const Element& b) {
                if (IsNone(a) || IsNone(b)) return;
                o.PutBool(OrderHolds(op, a.OrderAsLeft(b), Element::kUnordered) ? 1 : 0);
            });
            break;
        default:
            break;  // no such binary operator: every element stays none
    }
}

void CNValue::BinaryOperationSlow(Operator op, CNValue& result, const CNValue& left, const CNValue& right) {
    if (left.m_count == 1 && left.m_dimCount == 1 && right.m_count != 0) {
        // One element on the left, the usual script operation: worked out aside, as the result
        // may be an operand, and moved into the result reset as SetDimensions would. Two texts
        // are joined once at their final size.
        Element out;
        ForOperator(op, [&](auto f) { f(out, left.m_single, *right.m_elements); });
        if (result.HoldsNoText()) {
            result.MakeScalar();
        } else {
            result.SetDimensions(1, nullptr);
        }
        result.m_single.StealFrom(out);
        return;
    }
    if (&result == &left || &result == &right) {
        // Written into a temporary: the result's new shape would destroy the operand first.
        CNValue temp;
        BinaryOperationSlow(op, temp, left, right);
        result.AdoptStorage(temp);
        return;
    }
    if (left.m_count == 0 || right.m_count == 0) {
        result.Clear();
        if (op == Op::Equal || op == Op::NotEqual) {
            const bool bothEmpty = left.m_count == 0 && right.m_count == 0;
            result.SetBool(bothEmpty == (op == Op::Equal) ? 1 : 0);
        }
        return;
    }
    if (!result.SetDimensions(left.m_dimCount, left.m_sizes)) return;
    Element* out = result.m_elements;
    const Element* l = left.m_elements;
    const Element* r = right.m_elements;
    const uint32_t n = left.m_count;
    const uint32_t rn = right.m_count;
    ForOperator(op, [&](auto f) { ForEachPair(out, l, n, r, rn, f); });
}

void CNValue::UnaryOperation(Operator op, CNValue& result, const CNValue& operand) {
    if (&result == &operand) {
        CNValue temp;
        UnaryOperation(op, temp, operand);
        result.AdoptStorage(temp);
        return;
    }
    if (operand.m_count == 0) {
        result.Clear();
        return;
    }
    if (!result.SetDimensions(operand.m_dimCount, operand.m_sizes)) return;
    if (op != Op::Not) return;
    for (uint32_t i = 0; i < operand.m_count; ++i) {
        result.m_elements[i].PutBool(operand.m_elements[i].ToBool() != 0 ? 0 : 1);
    }
}

void CNValue::StepNumbersSlow(Operator op, CNValue& value) {
    if (op != Op::Increment && op != Op::Decrement) return;
    const double step = op == Op::Increment ? 1.0 : -1.0;
    for (uint32_t i = 0; i < value.m_count; ++i) {
        Element& e = value.m_elements[i];
        if (e.m_kind == Kind::Number) e.m_number += step;
    }
}

bool CNValue::Compare(uint8_t flags, const CNValue& a, const CNValue& b) {
    if ((flags & kCompareQuality) && a.m_quality != b.m_quality) return false;
    if ((flags & kCompareTimestamp) && a.m_timestamp != b.m_timestamp) return false;
    if (flags & kCompareElements) {
        if (a.m_count != b.m_count) return false;
        for (uint32_t i = 0; i < a.m_count; ++i) {
            if (a.m_elements[i] != b.m_elements[i]) return false;
        }
    }
    return true;
}
