// Evaluation of a compiled bind expression: the pairs in order, each postfix list run over a
// value stack; names read, assignment targets written and functions called through the
// connection point, operators carried out by CNValue. Not here: compiling (bind_compiler.cpp).
#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "tags/bind_script_parser_impl.h"

using platform::String;
using Kind = TAGTOKENKIND;
using Op = CNValue::Operator;

// Working storage of one run of one postfix list. Every value made or received during the run is
// kept in created (or, made here, in the storage's values) and released when the run ends,
// whatever way it ends; a made value that nothing else holds by then is emptied and kept for the
// next runs instead.
struct CNBindScriptParserImpl::Run {
    Run(int32_t argumentIn, std::unique_ptr<RunStorage>& spare)
        : argument(argumentIn),
          m_spare(spare),
          m_storage(spare ? std::move(spare) : std::make_unique<RunStorage>()),
          stack(m_storage->stack),
          arguments(m_storage->arguments),
          created(m_storage->created),
          references(m_storage->references),
          m_values(m_storage->values) {}
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run() {
        for (CNValue* value : created) value->Release();
        // The values of earlier runs this one did not take stay spare behind those it keeps.
        const size_t room =
            RunStorage::kMaxSpareValues - std::min(RunStorage::kMaxSpareValues, m_values.size() - m_made);
        size_t kept = 0;
        for (size_t i = 0; i < m_made; ++i) {
            CNValue* value = m_values[i];
            // Make's values are plain CNValues: their count is read without a virtual call.
            if (value->CQRefCnt::GetRefCount() != 1 || kept >= room) {
                value->Release();
                continue;
            }
            // Made again in place: exactly the new value the next run would otherwise allocate.
            // Make allocates nothing but CNValue, so the destructor needs no virtual call.
            value->CNValue::~CNValue();
            new (value) CNValue();
            m_values[kept++] = value;
        }
        if (kept != m_made)
            m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(kept),
                           m_values.begin() + static_cast<std::ptrdiff_t>(m_made));
        stack.clear();
        arguments.clear();
        created.clear();
        references.clear();
        m_spare = std::move(m_storage);
    }

    CNValue* Keep(CNValue* value) {
        created.push_back(value);
        return value;
    }
    // A new, empty value the run owns.
    CNValue* Make() {
        if (m_made == m_values.size()) m_values.push_back(new CNValue());
        return m_values[m_made++];
    }
    CNValue* Pop() {
        CNValue* top = stack.back();
        stack.pop_back();
        return top;
    }
    bool Owns(const CNValue* value) const {
        // The value last made is the usual last value of a run.
        if (m_made > 0 && m_values[m_made - 1] == value) return true;
        const auto madeEnd = m_values.begin() + static_cast<std::ptrdiff_t>(m_made);
        return std::find(m_values.begin(), madeEnd, value) != madeEnd ||
               std::find(created.begin(), created.end(), value) != created.end();
    }
    // Replaces each argument the run does not own (a literal's value) by a copy of its own.
    void OwnArguments() {
        for (CNValue*& argument : arguments) {
            if (Owns(argument)) continue;
            // Assigned rather than copy-constructed: assignment also carries the keyword and map marks.
            CNValue* copy = Make();
            *copy = *argument;
            argument = copy;
        }
    }
    // The handle a reference value of this run stands for; false for any other value.
    bool TakeReference(const CNValue* value, Handle& handle) {
        for (auto it = references.begin(); it != references.end(); ++it) {
            if (it->first == value) {
                handle = it->second;
                references.erase(it);
                return true;
            }
        }
        return false;
    }

    int32_t argument;

private:
    std::unique_ptr<RunStorage>& m_spare;
    std::unique_ptr<RunStorage> m_storage;

public:
    std::vector<CNValue*>& stack;
    CNValue::ArgumentList& arguments;
    std::vector<CNValue*>& created;
    std::vector<std::pair<const CNValue*, Handle>>& references;

private:
    std::vector<CNValue*>& m_values;
    // How many of m_values this run has made: those before it are the run's, those after spare.
    size_t m_made = 0;
};

CNBindScriptParserImpl::RunStorage::~RunStorage() {
    for (CNValue* value : values) value->Release();
}

std::unique_ptr<CNBindScriptParserImpl::RunStorage>& CNBindScriptParserImpl::SpareRun() {
    thread_local std::unique_ptr<RunStorage> spare;
    return spare;
}

namespace {

void MarkGoodWhenFilled(CNValue& value) {
    if (!value.IsEmpty()) value.SetQuality(CNValue::kQualityGood);
}

}  // namespace

CNValue* CNBindScriptParserImpl::Evaluate(int32_t argument) {
    if (!m_parsed || !m_started) return nullptr;
    auto* result = new CNValue();
    // Not the virtual call: a parser that answers EvaluateInto through its own Evaluate would
    // come back here.
    if (CNBindScriptParserImpl::EvaluateInto(argument, *result)) return result;
    result->Release();
    return nullptr;
}

bool CNBindScriptParserImpl::EvaluateInto(int32_t argument, CNValue& result) {
    if (!m_parsed || !m_started) return false;
    const std::span<const BINDPAIR> pairs = m_code.Pairs();
    for (size_t i = 0; i < pairs.size(); ++i) {
        // An empty condition holds without a run.
        const BINDPAIR& pair = pairs[i];
        if (pair.expression != pair.condition) {
            result.Clear();
            if (!RunList(m_code.Condition(pair), result, argument)) break;
            if (result.GetBool(0) == 0) continue;
        }
        if (GetChosenPair() != static_cast<int32_t>(i)) {
            SetRefreshPeriod(0);
            SetChosenPair(static_cast<int32_t>(i));
        }
        result.Clear();
        if (RunList(m_code.Expression(pair), result, argument)) return true;
        break;
    }
    SetRefreshPeriod(0);
    SetChosenPair(-1);
    return false;
}

bool CNBindScriptParserImpl::FindReference(CTagParserToken& token, Handle& handle) {
    if (token.KeptHandle(m_referenceGeneration, handle)) return true;
    const auto found = m_references.find(token.GetText());
    if (found == m_references.end()) return false;
    handle = found->second.handle;
    token.KeepHandle(handle, m_referenceGeneration);
    return true;
}

bool CNBindScriptParserImpl::ReadName(ConnectionPoint& point, CTagParserToken& token, int32_t argument,
                                      CNValue& value) {
    if (CNPTag* tag = token.KeptTag(m_referenceGeneration)) return point.ReadTagValueInto(tag, value);
    Handle handle = 0;
    if (!FindReference(token, handle)) return false;
    // A name the point reads as a tag is read so from now on, without its handle's record.
    if (CNPTag* tag = point.TagOfHandle(handle)) {
        token.KeepTag(tag, m_referenceGeneration);
        return point.ReadTagValueInto(tag, value);
    }
    return point.ReadValueInto(GetThis(), handle, argument, value);
}

bool CNBindScriptParserImpl::RunList(std::span<CTagParserToken> list, CNValue& result, int32_t argument) {
    if (list.empty()) {
        result.Clear();
        result.SetBool(1);
        return true;
    }
    ConnectionPoint* point = GetConnectionPoint();
    // A call's function is numbered by the point it is called through.
    if (m_code.NoteFunctionPoint(point)) {
        for (CTagParserToken& token : m_code.Tokens()) token.ForgetFunctionOfPoint();
    }
    Run run(argument, SpareRun());
    auto underflow = [&](const CTagParserToken& token) {
        m_tokenizer.SetError(21, token, u"");
        return false;
    };
    for (CTagParserToken& token : list) {
        const Kind kind = token.GetKind();
        if (kind == Kind::End) break;
        switch (kind) {
            case Kind::Reference: {
                Handle handle = 0;
                if (!FindReference(token, handle)) return false;
                CNValue* value = run.Keep(new CNValue(static_cast<double>(handle)));
                run.references.emplace_back(value, handle);
                run.stack.push_back(value);
                break;
            }
            case Kind::Name: {
                CNValue* value = point ? run.Make() : nullptr;
                if (!value || !ReadName(*point, token, argument, *value)) {
                    m_tokenizer.SetError(16, token);
                    return false;
                }
                run.stack.push_back(value);
                break;
            }
            case Kind::Omitted: {
                CNValue* value = run.Make();
                value->SetKeywordFlag(true);
                value->SetQuality(CNValue::kQualityGood);
                run.stack.push_back(value);
                break;
            }
            case Kind::String:
            case Kind::Bool:
            case Kind::Integer:
            case Kind::Real: {
                // The pool's value, pushed without a copy: the evaluator only reads it, and a
                // function that may change its arguments gets copies (Run::OwnArguments). A
                // literal that is no argument has the value all binds of that literal share.
                if (CNValue* shared = token.GetSharedConstant()) {
                    run.stack.push_back(shared);
                    break;
                }
                const int32_t index = token.GetConstantIndex();
                if (index < 0) return underflow(token);  // a literal the pool was not filled for
                run.stack.push_back(&m_code.Constant(static_cast<uint32_t>(index)));
                break;
            }
            case Kind::Function: {
                if (run.stack.empty()) return underflow(token);
                run.arguments.push_back(run.Pop());
                CNValue* value = run.Make();
                const CTagParserToken::FunctionRef function =
                    point ? token.FunctionFor(*point) : CTagParserToken::FunctionRef{0, false};
                if (point && !function.inPlace) run.OwnArguments();
                if (!point || !point->CallFunctionById(GetThis(), function.id, token.GetText(), run.arguments, *value,
                                                       token.GetCacheSlot())) {
                    m_tokenizer.SetError(21, token);
                    return false;
                }
                run.arguments.clear();
                run.stack.push_back(value);
                break;
            }
            case Kind::Comma: {
                if (run.stack.size() < 2) return underflow(token);
                CNValue* right = run.Pop();
                run.arguments.push_back(right);
                break;  // the left value stays on the stack
            }
            case Kind::Unary: {
                if (run.stack.empty()) return underflow(token);
                CNValue* operand = run.Pop();
                CNValue* value = run.Make();
                const String& text = token.GetText();
                if (text == u"unary+" || text == u"unary-") {
                    CNValue::BinaryOperation(Op::Multiply, *value, *operand, CNValue(text == u"unary+" ? 1.0 : -1.0));
                } else if (text == u"unary!") {
                    CNValue::UnaryOperation(Op::Not, *value, *operand);
                } else {
                    m_tokenizer.SetError(15, token);
                    return false;
                }
                MarkGoodWhenFilled(*value);
                run.stack.push_back(value);
                break;
            }
            default: {
                if (!token.IsTableOperator()) break;
                if (run.stack.size() < 2) return underflow(token);
                CNValue* right = run.Pop();
                CNValue* left = run.Pop();
                CNValue* value = ApplyBinaryOperator(left, token, right, run);
                if (!value) {
                    m_tokenizer.SetError(15, token);
                    return false;
                }
                run.stack.push_back(value);
                break;
            }
        }
    }
    if (run.stack.size() != 1) {
        m_tokenizer.SetError(21, CTagParserToken(Kind::End, String(u";"), -1), u"");
        return false;
    }
    // A value only this run holds is moved out; a literal or one held elsewhere is copied.
    CNValue* front = run.stack.front();
    if (run.Owns(front) && front->CQRefCnt::GetRefCount() == 1) {
        result.TakeValue(*front);
    } else {
        result = *front;
    }
    return true;
}

CNValue* CNBindScriptParserImpl::ApplyBinaryOperator(CNValue* left, const CTagParserToken& op, CNValue* right,
                                                     Run& run) {
    const int32_t code = op.GetOperator();
    if (op.GetKind() == Kind::Assignment) {
        Handle handle = 0;
        ConnectionPoint* point = GetConnectionPoint();
        if (!run.TakeReference(left, handle) || !point) {
            CNValue* value = run.Keep(new CNValue(false));
            value->SetQuality(CNValue::kQualityGood);
            return value;
        }
        bool written = false;
        if (code == CTagParserToken::kAssign) {
            written = point->WriteValue(GetThis(), handle, *right);
        } else if (CNValue* current = point->ReadValue(GetThis(), handle, run.argument)) {
            // A compound assignment writes the target's current value combined with the right side.
            CNValue combined;
            CNValue::BinaryOperation(static_cast<Op>(code), combined, *current, *right);
            current->Release();
            MarkGoodWhenFilled(combined);
            written = point->WriteValue(GetThis(), handle, combined);
        }
        left->SetBool(written ? 1 : 0);
        left->SetQuality(CNValue::kQualityGood);
        return left;
    }
    if (code < 0) return nullptr;
    CNValue* value = run.Make();
    CNValue::BinaryOperation(static_cast<Op>(code), *value, *left, *right);
    MarkGoodWhenFilled(*value);
    return value;
}
