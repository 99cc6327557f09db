// Evaluation of a compiled bind expression: the pairs in order, each postfix list run over a
// value stack; names read, assignment targets written and functions called through the
// connection point, operators carried out by CNValue. Not here: compiling (bind_compiler.cpp).
#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include "tags/bind_script_parser_impl.h"

using platform::String;
using Kind = TAGTOKENKIND;
using Op = CNValue::Operator;

// Working storage of one run of one postfix list. Every value made or received during the run is
// kept in created (or, made here, in the parser's spare values) and released when the run ends,
// whatever way it ends; a made value that nothing else holds by then is emptied and kept for the
// parser's next runs instead. The made values stay the parser's own: a value's address is how a
// blink specification is recognised, so another parser's run must not be handed it.
struct CNBindScriptParserImpl::Run {
    Run(int32_t argumentIn, CNBindScriptParserImpl& parser)
        : argument(argumentIn),
          m_spare(s_spareRun),
          m_storage(m_spare ? std::move(m_spare) : std::make_unique<RunStorage>()),
          stack(m_storage->stack),
          arguments(m_storage->arguments),
          created(m_storage->created),
          references(m_storage->references),
          m_held(parser.m_spareValuesHeld),
          m_holds(!m_held),
          m_values(m_holds ? parser.m_spareValues : m_storage->values) {
        m_held = true;
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run() {
        Recycle();
        // A run nested in one of the same parser made values of its own: they go with it.
        if (m_holds) {
            m_held = false;
        } else {
            for (CNValue* value : m_values) value->Release();
            m_values.clear();
        }
        stack.clear();
        arguments.clear();
        created.clear();
        references.clear();
        m_spare = std::move(m_storage);
    }
    void Recycle() {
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
    bool& m_held;
    const bool m_holds;
    std::vector<CNValue*>& m_values;
    // How many of m_values this run has made: those before it are the run's, those after spare.
    size_t m_made = 0;
};

thread_local std::unique_ptr<CNBindScriptParserImpl::RunStorage> CNBindScriptParserImpl::s_spareRun;

CNBindScriptParserImpl::RunStorage::~RunStorage() {
    for (CNValue* value : values) value->Release();
}

namespace {

// The value of a literal token. Doubled double quotes inside a string literal stand for one.
void ParseConstant(const CTagParserToken& token, CNValue& value) {
    if (token.GetKind() == Kind::String && token.GetText().Find(u"\"\"", 1) > 0) {
        const String& text = token.GetText();
        String plain = text.Mid(1, text.GetLength() - 2);
        plain.Replace(u"\"\"", u"\"");
        value.ParseLiteral((u"\"" + plain + u"\"").view(), CNValue::LiteralEscape::Plain);
    } else {
        value.ParseLiteral(token.GetText().view(), CNValue::LiteralEscape::Plain);
    }
    value.SetQuality(CNValue::kQualityGood);
}

// A literal's value, parsed at its first run and kept in the token's cache slot (which no
// function uses on a literal) while the token marks it current.
class ConstantCache final : public VALUECACHE {
public:
    explicit ConstantCache(const CTagParserToken& token) { ParseConstant(token, m_value); }
    CNValue& Value() { return m_value; }

private:
    CNValue m_value;
};

// Only StoreCache marks a slot current, and the mark goes with any change of kind: a literal's
// current cache is a ConstantCache and a name's a ReferenceCache, without testing the type.
template <typename Cache>
Cache* CurrentCacheOf(CTagParserToken& token) {
    return token.IsCacheCurrent() ? static_cast<Cache*>(*token.GetCacheSlot()) : nullptr;
}

template <typename Cache>
void StoreCache(CTagParserToken& token, std::unique_ptr<Cache> fresh) {
    VALUECACHE** slot = token.GetCacheSlot();
    delete *slot;
    *slot = fresh.release();
    token.MarkCacheCurrent();
}

// The literal's value as the cache keeps it. Pushed without a copy: the evaluator only reads it,
// and a function that may change its arguments gets copies (Run::OwnArguments).
CNValue* ConstantOf(CTagParserToken& token) {
    if (ConstantCache* cache = CurrentCacheOf<ConstantCache>(token)) return &cache->Value();
    auto fresh = std::make_unique<ConstantCache>(token);
    CNValue* value = &fresh->Value();
    StoreCache(token, std::move(fresh));
    return value;
}

// A name token's entry of the name map, found at its first run and kept in the token's cache
// slot (no function uses it on a name) while the token marks it current and the map has not
// dropped its entries since.
class ReferenceCache final : public VALUECACHE {
public:
    ReferenceCache(const BINDREFERENCEENTRY& entry, uint64_t generation) : m_entry(&entry), m_generation(generation) {}
    const BINDREFERENCEENTRY* EntryFor(uint64_t generation) const {
        return m_generation == generation ? m_entry : nullptr;
    }

private:
    const BINDREFERENCEENTRY* m_entry;
    uint64_t m_generation;
};

// The entry a name token kept from a map of that generation; null when it must be looked up.
const BINDREFERENCEENTRY* KeptEntryOf(CTagParserToken& token, uint64_t generation) {
    const ReferenceCache* cache = CurrentCacheOf<ReferenceCache>(token);
    return cache ? cache->EntryFor(generation) : nullptr;
}

void MarkGoodWhenFilled(CNValue& value) {
    if (!value.IsEmpty()) value.SetQuality(CNValue::kQualityGood);
}

// ---- Steps.

// A list's unit as a run takes it. Literal kinds carry their value, Name and Reference their
// entry (null when the map has none), Unary its sign; End closes a built list.
struct RunStep {
    enum Sign : int32_t { kPlus, kMinus, kNot, kUnknownSign };

    const void* data = nullptr;
    CTagParserToken* token = nullptr;
    Kind kind = Kind::End;
    int32_t sign = kUnknownSign;

    const CNValue* Constant() const { return static_cast<const CNValue*>(data); }
    const BINDREFERENCEENTRY* Entry() const { return static_cast<const BINDREFERENCEENTRY*>(data); }
};

bool IsLiteralKind(Kind kind) {
    return kind == Kind::String || kind == Kind::Bool || kind == Kind::Integer || kind == Kind::Real;
}

// The step of a token without its literal or entry; false for a token a run passes over (an
// operator text that is in no table).
bool ClassifyToken(CTagParserToken& token, RunStep& step) {
    step.token = &token;
    step.kind = token.GetKind();
    step.data = nullptr;
    switch (step.kind) {
        case Kind::Reference:
        case Kind::Name:
        case Kind::Omitted:
        case Kind::String:
        case Kind::Bool:
        case Kind::Integer:
        case Kind::Real:
        case Kind::Function:
        case Kind::Comma:
        case Kind::End:
            return true;
        case Kind::Unary: {
            const String& text = token.GetText();
            step.sign = text == u"unary+"   ? RunStep::kPlus
                        : text == u"unary-" ? RunStep::kMinus
                        : text == u"unary!" ? RunStep::kNot
                                            : RunStep::kUnknownSign;
            return true;
        }
        default: {
            int32_t priority = 0;
            return tags::FindTagParserOperatorPriority(token.GetText().view(), priority);
        }
    }
}

}  // namespace

class CNBindScriptParserImpl::TokenSteps {
public:
    TokenSteps(CNBindScriptParserImpl& parser, std::vector<CTagParserToken>& list)
        : m_parser(parser), m_at(list.data()), m_end(list.data() + list.size()) {}
    // The next step; false at the list's end or its End token.
    bool Next(RunStep& step) {
        for (; m_at != m_end;) {
            CTagParserToken& token = *m_at++;
            if (!ClassifyToken(token, step)) continue;
            if (step.kind == Kind::End) return false;
            if (IsLiteralKind(step.kind)) {
                step.data = ConstantOf(token);
            } else if (step.kind == Kind::Reference) {
                step.data = m_parser.FindReference(token);
            } else if (step.kind == Kind::Name) {
                const BINDREFERENCEENTRY* entry = KeptEntryOf(token, m_parser.m_referenceGeneration);
                step.data = entry ? entry : m_parser.FindReference(token);
            }
            return true;
        }
        return false;
    }

private:
    CNBindScriptParserImpl& m_parser;
    CTagParserToken* m_at;
    CTagParserToken* m_end;
};

// One block: this header, the pairs, the steps of every list (each closed by an End step), the
// literals' values.
struct CNBindScriptParserImpl::RunCode {
    static constexpr uint32_t kNoList = UINT32_MAX;
    // The first step of each list; kNoList for an empty one.
    struct Pair {
        uint32_t condition;
        uint32_t expression;
    };

    // Lines outside the block that a run reads: the names' entries and the literals' long texts.
    static constexpr uint32_t kMaxFar = 4;

    uint64_t generation = 0;
    uint32_t pairCount = 0;
    uint32_t stepCount = 0;
    uint32_t constantCount = 0;
    uint32_t bytes = 0;
    uint32_t farCount = 0;
    const void* far[kMaxFar] = {};

    // Gathers the far lines again from the steps.
    void FindFar() {
        farCount = 0;
        const RunStep* steps = Steps();
        const char* begin = reinterpret_cast<const char*>(this);
        for (uint32_t i = 0; i < stepCount && farCount < kMaxFar; ++i) {
            const void* line = nullptr;
            if (steps[i].kind == Kind::Name || steps[i].kind == Kind::Reference) {
                line = steps[i].data;
            } else if (steps[i].kind == Kind::String) {
                const std::optional<std::u16string_view> text = steps[i].Constant()->GetStringView(0);
                const char* at = text ? reinterpret_cast<const char*>(text->data()) : nullptr;
                if (at && (at < begin || at >= begin + bytes)) line = at;
            }
            if (line) far[farCount++] = line;
        }
    }
    // Asks for the far lines at once, so that their misses overlap rather than follow each other.
    void FetchFar() const {
        for (uint32_t i = 0; i < farCount; ++i) __builtin_prefetch(far[i]);
    }

    Pair* Pairs() { return reinterpret_cast<Pair*>(this + 1); }
    RunStep* Steps() { return reinterpret_cast<RunStep*>(Pairs() + pairCount); }
    CNValue* Constants() { return reinterpret_cast<CNValue*>(Steps() + stepCount); }

    static size_t BytesFor(uint32_t pairs, uint32_t steps, uint32_t constants) {
        return sizeof(RunCode) + pairs * sizeof(Pair) + steps * sizeof(RunStep) + constants * sizeof(CNValue);
    }
};

void CNBindScriptParserImpl::RunCodeDeleter::operator()(RunCode* code) const {
    CNValue* constants = code->Constants();
    for (uint32_t i = 0; i < code->constantCount; ++i) constants[i].CNValue::~CNValue();
    code->~RunCode();
    ::operator delete(code);
}

class CNBindScriptParserImpl::CodeSteps {
public:
    explicit CodeSteps(const RunStep* first) : m_at(first) {}
    bool Next(RunStep& step) {
        if (m_at->kind == Kind::End) return false;
        step = *m_at++;
        return true;
    }

private:
    const RunStep* m_at;
};

void CNBindScriptParserImpl::BuildCode() {
    static_assert(sizeof(RunCode) % alignof(RunStep) == 0 && sizeof(RunStep) % alignof(CNValue) == 0);
    RunStep step;
    uint32_t steps = 0;
    uint32_t constants = 0;
    auto countList = [&](std::vector<CTagParserToken>& list) {
        if (list.empty()) return;
        for (CTagParserToken& token : list) {
            if (!ClassifyToken(token, step)) continue;
            if (step.kind == Kind::End) break;
            ++steps;
            if (IsLiteralKind(step.kind)) ++constants;
        }
        ++steps;  // its End
    };
    for (BINDPAIR& pair : m_pairs) {
        countList(pair.condition);
        countList(pair.expression);
    }
    const auto pairs = static_cast<uint32_t>(m_pairs.size());
    const size_t bytes = RunCode::BytesFor(pairs, steps, constants);
    std::unique_ptr<RunCode, RunCodeDeleter> code(new (::operator new(bytes)) RunCode());
    code->generation = m_referenceGeneration;
    code->pairCount = pairs;
    code->stepCount = steps;
    code->bytes = static_cast<uint32_t>(bytes);
    RunStep* out = code->Steps();
    for (uint32_t i = 0; i < steps; ++i) new (out + i) RunStep();
    CNValue* values = code->Constants();
    uint32_t at = 0;
    auto buildList = [&](std::vector<CTagParserToken>& list) {
        if (list.empty()) return RunCode::kNoList;
        const uint32_t first = at;
        for (CTagParserToken& token : list) {
            if (!ClassifyToken(token, step)) continue;
            if (step.kind == Kind::End) break;
            if (IsLiteralKind(step.kind)) {
                // Counted as it is made, so that the deleter never meets an unmade one.
                CNValue* value = new (values + code->constantCount++) CNValue();
                // The token's value as the runs so far left it: a function that reads in place
                // may have changed it, and the change stays.
                if (ConstantCache* cache = CurrentCacheOf<ConstantCache>(token)) {
                    *value = cache->Value();
                } else {
                    ParseConstant(token, *value);
                }
                step.data = value;
            } else if (step.kind == Kind::Reference || step.kind == Kind::Name) {
                step.data = EntryOf(token);
            }
            out[at++] = step;
        }
        out[at++] = RunStep();  // End
        return first;
    };
    RunCode::Pair* codePairs = code->Pairs();
    for (uint32_t i = 0; i < pairs; ++i) {
        codePairs[i].condition = buildList(m_pairs[i].condition);
        codePairs[i].expression = buildList(m_pairs[i].expression);
    }
    code->FindFar();
    // What a run reads first is now the code: the sweeps fetch it ahead instead of the tokens.
    constexpr uint32_t kFetchCodeBytes = 512;
    SetFetchCode(code.get(), std::min(kFetchCodeBytes, code->bytes));
    m_code = std::move(code);
}

const BINDREFERENCEENTRY* CNBindScriptParserImpl::EntryOf(const CTagParserToken& token) const {
    const auto found = m_references.find(token.GetText());
    return found == m_references.end() ? nullptr : &found->second;
}

void CNBindScriptParserImpl::FindCodeEntries() {
    RunStep* steps = m_code->Steps();
    for (uint32_t i = 0; i < m_code->stepCount; ++i) {
        if (steps[i].kind == Kind::Reference || steps[i].kind == Kind::Name) steps[i].data = EntryOf(*steps[i].token);
    }
    m_code->generation = m_referenceGeneration;
    m_code->FindFar();
}

// ---- Evaluation.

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
    if (m_code) {
        if (m_code->generation != m_referenceGeneration) FindCodeEntries();
        return EvaluateCode(argument, result);
    }
    const bool answered = EvaluateTokens(argument, result);
    // After the first run: the next ones go over the code.
    BuildCode();
    return answered;
}

bool CNBindScriptParserImpl::EvaluateTokens(int32_t argument, CNValue& result) {
    for (size_t i = 0; i < m_pairs.size(); ++i) {
        // An empty condition holds without a run.
        if (!m_pairs[i].condition.empty()) {
            result.Clear();
            if (!RunList(m_pairs[i].condition, result, argument)) break;
            if (result.GetBool(0) == 0) continue;
        }
        if (GetChosenPair() != static_cast<int32_t>(i)) {
            SetRefreshPeriod(0);
            SetChosenPair(static_cast<int32_t>(i));
        }
        result.Clear();
        if (RunList(m_pairs[i].expression, result, argument)) return true;
        break;
    }
    SetRefreshPeriod(0);
    SetChosenPair(-1);
    return false;
}

bool CNBindScriptParserImpl::EvaluateCode(int32_t argument, CNValue& result) {
    RunCode& code = *m_code;
    code.FetchFar();
    const RunCode::Pair* pairs = code.Pairs();
    const RunStep* steps = code.Steps();
    // An empty list holds without a run.
    auto run = [&](uint32_t first) {
        if (first == RunCode::kNoList) {
            result.Clear();
            result.SetBool(1);
            return true;
        }
        CodeSteps list(steps + first);
        return RunSteps(list, result, argument);
    };
    for (uint32_t i = 0; i < code.pairCount; ++i) {
        if (pairs[i].condition != RunCode::kNoList) {
            result.Clear();
            if (!run(pairs[i].condition)) break;
            if (result.GetBool(0) == 0) continue;
        }
        if (GetChosenPair() != static_cast<int32_t>(i)) {
            SetRefreshPeriod(0);
            SetChosenPair(static_cast<int32_t>(i));
        }
        result.Clear();
        if (run(pairs[i].expression)) return true;
        break;
    }
    SetRefreshPeriod(0);
    SetChosenPair(-1);
    return false;
}

const BINDREFERENCEENTRY* CNBindScriptParserImpl::FindReference(CTagParserToken& token) {
    if (const BINDREFERENCEENTRY* entry = KeptEntryOf(token, m_referenceGeneration)) return entry;
    const auto found = m_references.find(token.GetText());
    if (found == m_references.end()) return nullptr;
    StoreCache(token, std::make_unique<ReferenceCache>(found->second, m_referenceGeneration));
    return &found->second;
}

bool CNBindScriptParserImpl::RunList(std::vector<CTagParserToken>& list, CNValue& result, int32_t argument) {
    if (list.empty()) {
        result.Clear();
        result.SetBool(1);
        return true;
    }
    TokenSteps steps(*this, list);
    return RunSteps(steps, result, argument);
}

template <typename Steps>
bool CNBindScriptParserImpl::RunSteps(Steps& steps, CNValue& result, int32_t argument) {
    ConnectionPoint* point = GetConnectionPoint();
    Run run(argument, *this);
    auto underflow = [&](const CTagParserToken& token) {
        m_tokenizer.SetError(21, token, u"");
        return false;
    };
    RunStep step;
    while (steps.Next(step)) {
        CTagParserToken& token = *step.token;
        switch (step.kind) {
            case Kind::Reference: {
                const BINDREFERENCEENTRY* entry = step.Entry();
                if (!entry) return false;
                CNValue* value = run.Keep(new CNValue(static_cast<double>(entry->handle)));
                run.references.emplace_back(value, entry->handle);
                run.stack.push_back(value);
                break;
            }
            case Kind::Name: {
                const BINDREFERENCEENTRY* entry = step.Entry();
                CNValue* value = entry && point ? run.Make() : nullptr;
                if (!value || !point->ReadValueInto(GetThis(), entry->handle, argument, *value)) {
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
            case Kind::Real:
                // Only read: a function that may change its arguments gets copies (OwnArguments).
                run.stack.push_back(const_cast<CNValue*>(step.Constant()));
                break;
            case Kind::Function: {
                if (run.stack.empty()) return underflow(token);
                run.arguments.push_back(run.Pop());
                CNValue* value = run.Make();
                const CTagParserToken::FunctionRef* function = point ? &token.FunctionFor(*point) : nullptr;
                if (function && !function->inPlace) run.OwnArguments();
                if (!function || !point->CallFunctionById(GetThis(), function->id, token.GetText(), run.arguments,
                                                          *value, token.GetCacheSlot())) {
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
                if (step.sign == RunStep::kPlus || step.sign == RunStep::kMinus) {
                    CNValue::BinaryOperation(Op::Multiply, *value, *operand,
                                             CNValue(step.sign == RunStep::kPlus ? 1.0 : -1.0));
                } else if (step.sign == RunStep::kNot) {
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
