// The base statement: children and scopes, the counted base run, the debugger hook of the leaf
// statements and the name look-up from a statement. The kinds of statement live in
// statement_kinds.cpp and control_statements.cpp.
#include "script/statement.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "core/object.h"
#include "script/qualified_name.h"
#include "script/script_value.h"

using platform::String;

CSCStatement::CSCStatement(script::StepState* engine) : m_engine(engine) {}

static_assert(sizeof(CSCStatement) <= 88, "a script holds many statements: keep the base at eleven words");
static_assert(alignof(CSCForStatement) <= base::detail::kSmallBlockGrain &&
                  alignof(CSCCaseStatement) <= base::detail::kSmallBlockGrain &&
                  alignof(CSCDeclareStatement) <= base::detail::kSmallBlockGrain,
              "statements come from 8-aligned small blocks");

namespace {

using script::StatementTexts;

// The first texts the parsers give, held once for every statement without a text2.
constexpr StatementTexts kFixedTexts[] = {
    {u";", 1, 0},
    {u"{", 1, 0},
    {u"nop", 3, 0},
    {u"while", 5, 0},
    {u"while-condition", 15, 0},
    {u"for", 3, 0},
    {u"for-condition", 13, 0},
    {u"IfElseIf", 8, 0},
    {u"else", 4, 0},
    {u"ifOrelseif", 10, 0},
    {u"if-condition", 12, 0},
    {u"switch", 6, 0},
    {u"switch-condition", 16, 0},
    {u"case", 4, 0},
    {u"case-default", 12, 0},
};

// Every statement's text1 is asked for: most are names, whose length or first unit rules out
// every fixed word at once.
constexpr uint32_t FixedLengths() {
    uint32_t lengths = 0;
    for (const StatementTexts& fixed : kFixedTexts) lengths |= uint32_t{1} << fixed.length1;
    return lengths;
}

const StatementTexts* FixedText(std::u16string_view text) {
    static_assert(std::size(kFixedTexts) > 0 && FixedLengths() != 0);
    if (text.size() >= 32 || !(FixedLengths() >> text.size() & 1)) return nullptr;
    for (const StatementTexts& fixed : kFixedTexts) {
        if (fixed.length1 == text.size() && fixed.text1[0] == text[0] &&
            std::u16string_view(fixed.text1, fixed.length1) == text)
            return &fixed;
    }
    return nullptr;
}

}  // namespace

String CSCStatement::QualifiedName(std::u16string_view name) const {
    if (m_textsShared) return script::JoinQualified(GetText2().view(), name);
    return script::JoinQualified(Text2(), name);
}

const String& CSCStatement::QualifiedNameForLookup(std::u16string_view name) const {
    if (m_textsShared) return script::JoinQualifiedForLookup(GetText2().view(), name);
    return script::JoinQualifiedForLookup(Text2(), name);
}

std::u16string_view CSCStatement::Text1() const {
    if (!m_texts) return u"";
    if (m_textsShared) return {Shared()->Text1(), Shared()->length1};
    return {Whole()->text1, Whole()->length1};
}

void CSCStatement::SetText1(std::u16string_view text) {
    if (!m_textsShared) return StoreTexts(text, Text2());
    const String text2 = GetText2();
    StoreTexts(text, text2.view());
}

String CSCStatement::GetText2() const {
    if (!m_textsShared) return String(Text2());
    return script::JoinQualified({Shared()->head, Shared()->headLength}, Text1());
}

void CSCStatement::SetQualifiedName(const CSCStatement& owner, std::u16string_view name) {
    if (owner.m_textsShared) return StoreTexts(name, owner.QualifiedName(name).view());
    const std::u16string_view head = owner.Text2();
    void* memory = base::AllocateSmallBlock(sizeof(script::SharedTexts) + name.size() * sizeof(char16_t));
    auto* block = new (memory)
        script::SharedTexts{head.data(), static_cast<uint32_t>(head.size()), static_cast<uint32_t>(name.size())};
    std::copy(name.begin(), name.end(), const_cast<char16_t*>(block->Text1()));
    FreeTexts();
    m_texts = block;
    m_textsOwned = true;
    m_textsShared = true;
}

std::u16string_view CSCStatement::Text2InOnePiece() {
    if (m_textsShared) {
        const String text1 = GetText1();
        const String text2 = GetText2();
        StoreTexts(text1.view(), text2.view());
    }
    return Text2();
}

void CSCStatement::StoreTexts(std::u16string_view text1, std::u16string_view text2) {
    const StatementTexts* fixed = text1.empty() ? nullptr : FixedText(text1);
    if (text2.empty() && (fixed || text1.empty())) {
        FreeTexts();
        m_texts = fixed;
        return;
    }
    // Either text may view the block being replaced: the new one is filled first.
    const bool tail = !fixed && text2.ends_with(text1);
    const size_t own1 = fixed || tail ? 0 : text1.size();
    void* memory = base::AllocateSmallBlock(sizeof(StatementTexts) + (text2.size() + own1) * sizeof(char16_t));
    auto* block =
        new (memory) StatementTexts{nullptr, static_cast<uint32_t>(text1.size()), static_cast<uint32_t>(text2.size())};
    auto* chars = const_cast<char16_t*>(block->Text2());
    std::copy(text2.begin(), text2.end(), chars);
    std::copy(text1.begin(), text1.begin() + static_cast<std::ptrdiff_t>(own1), chars + text2.size());
    block->text1 = fixed ? fixed->text1 : tail ? chars + (text2.size() - text1.size()) : chars + text2.size();
    FreeTexts();
    m_texts = block;
    m_textsOwned = true;
}

size_t CSCStatement::OwnedTextsSize() const {
    if (m_textsShared) return sizeof(script::SharedTexts) + Shared()->length1 * sizeof(char16_t);
    // Text1 has characters of its own when it follows text2 in the block.
    const script::StatementTexts* whole = Whole();
    const char16_t* after = whole->Text2() + whole->length2;
    const size_t own1 = whole->text1 == after ? whole->length1 : 0;
    return sizeof(script::StatementTexts) + (whole->length2 + own1) * sizeof(char16_t);
}

void CSCStatement::FreeTexts() {
    if (m_textsOwned) base::FreeSmallBlock(const_cast<void*>(m_texts), OwnedTextsSize());
    m_texts = nullptr;
    m_textsOwned = false;
    m_textsShared = false;
}

namespace script {

StatementList::~StatementList() { Clear(); }

void StatementList::Clear() {
    if (!m_block) return;
    for (CSCStatement* statement : *this) delete statement;
    base::FreeSmallBlock(m_block, BlockSize(m_block->capacity));
    m_block = nullptr;
}

void StatementList::push_back(CSCStatement* statement) {
    const uint32_t count = m_block ? m_block->size : 0;
    if (!m_block || count == m_block->capacity) {
        // Two at first: a block of one takes as much heap.
        const uint32_t capacity = count < 2 ? 2 : count * 2;
        auto* grown = static_cast<Block*>(base::AllocateSmallBlock(BlockSize(capacity)));
        grown->size = count;
        grown->capacity = capacity;
        if (m_block) {
            std::copy(Items(), Items() + count, reinterpret_cast<CSCStatement**>(grown + 1));
            base::FreeSmallBlock(m_block, BlockSize(m_block->capacity));
        }
        m_block = grown;
    }
    Items()[count] = statement;
    m_block->size = count + 1;
}

}  // namespace script

CSCStatement::CSCStatement(script::StepState* engine, script::StatementKind kind, bool opensScope)
    : m_kind(kind), m_opensScope(opensScope), m_engine(engine) {}

CSCStatement::~CSCStatement() {
    m_children.Clear();
    if (m_engine && m_engine->currentStatement == this) m_engine->currentStatement = nullptr;
    if (m_engine && m_breakpoint) --m_engine->breakpoints;
    DropNameCache();
    FreeTexts();
}

void CSCStatement::DropNameCache() {
    if (!m_maps) return;
    for (auto& entry : m_maps->nameCache) entry.second.value->Release();
    m_maps->nameCache.clear();
    if (m_maps->declared.empty()) m_maps.reset();
}

void CSCStatement::SetBreakpoint(bool on) {
    if (m_engine && on != m_breakpoint) {
        if (on) {
            ++m_engine->breakpoints;
            m_engine->quiet = false;
        } else {
            --m_engine->breakpoints;  // quiet again only at the state's next Refresh
        }
    }
    m_breakpoint = on;
}

int32_t CSCStatement::Execute() { return ExecuteChildren(); }

void CSCStatement::CountRuns(uint64_t runs) {
    if (!m_engine || runs == 0) return;
    m_engine->currentStatement = this;
    m_engine->executionCounter += runs;
    m_lastExecution = m_engine->executionCounter;
}

int32_t CSCStatement::ExecuteChildrenFrom(size_t first) {
    // The children are fixed once the tree is built, so the walk keeps its own place in their
    // array: a recursive call that runs this same statement meanwhile walks its own.
    if (first >= m_children.size()) return script::kExecCompleted;
    CSCStatement* const* const end = m_children.end();
    for (CSCStatement* const* child = m_children.begin() + first; child != end; ++child) {
        CSCStatement& statement = **child;
        const int32_t r = statement.m_kind == script::StatementKind::Return
                              ? static_cast<CSCReturnStatement&>(statement).RunInWalk()
                              : ExecuteChildInWalk(statement);
        if (r != script::kExecCompleted) return r;
    }
    return script::kExecCompleted;
}

int32_t CSCStatement::Reset() {
    for (CSCStatement* child : m_children) child->Reset();
    return 0;
}

bool CSCStatement::Declare(CSCDeclareStatement* declaration) {
    if (!declaration) return false;
    if (m_opensScope) {
        MakeMaps().declared.emplace(declaration);  // an earlier entry stays
        return true;
    }
    if (m_parent) return m_parent->Declare(declaration);
    return m_object ? m_object->AddVariable(declaration) : false;
}

bool CSCStatement::Lookup(const String& qualifiedName) {
    if (m_opensScope) return m_maps && m_maps->declared.count(qualifiedName) != 0;
    if (m_parent) return m_parent->Lookup(qualifiedName);
    return m_object ? m_object->HasVariable(qualifiedName) : false;
}

void CSCStatement::CollectLines(script::LineMap& lines) {
    if (m_lastPosition != std::numeric_limits<int32_t>::min()) lines.emplace(m_line, this);
    for (CSCStatement* child : m_children) child->CollectLines(lines);
    if (m_maps) {
        for (CSCDeclareStatement* declaration : m_maps->declared) declaration->CollectLines(lines);
    }
}

const CSCStatement::DeclaredNames& CSCStatement::GetDeclaredNames() const {
    static const DeclaredNames kNone;
    return m_maps ? m_maps->declared : kNone;
}

bool CSCStatement::AddChild(CSCStatement* child) {
    if (!child) return false;
    m_children.push_back(child);
    return true;
}

// ---- debugger hook ----

uint64_t CSCStatement::StepOutReference() const {
    return m_function ? m_function->GetLastExecution() : m_lastExecution;
}

int32_t CSCStatement::StepOver() {
    script::StepState* e = m_engine;
    e->stepMode = script::kStepRunning;
    const int32_t r = Work();
    if (r == script::kExecFailed) return r;
    // A break, continue or return code passes on; single step resumes after it as after any
    // statement, so the next statement stops.
    if (e->stepMode == script::kStepRunning) e->stepMode = script::kStepSingle;
    return r;
}

int32_t CSCStatement::ExecuteStoppable() {
    script::StepState* e = m_engine;
    Count();
    if (m_breakpoint) e->debugger->OpenDialog();  // a failed open leaves no dialog: Break answers run

    CNObject* const object = m_object ? m_object->GetObject() : nullptr;
    const int32_t m = e->stepMode;
    // A statement on the line the user just continued from does not stop again.
    if (m == script::kStepRun && e->skipLine == m_line && e->stopObject == object) return Work();

    if (!m_breakpoint) {
        switch (m) {
            case script::kStepRun:
                e->skipLine = -1;
                e->stopObject = nullptr;
                return Work();
            case script::kStepRunning:
                return Work();
            case script::kStepOut:
                // Inside the function being left, or in a function it called.
                if (StepOutReference() >= e->stepOutMark && m_function) return Work();
                break;
            default:
                break;
        }
    }

    // A further statement on the line being single-stepped.
    if (m == script::kStepSingle && e->stepLine == m_line && e->stopObject == object) return StepOver();

    // A breakpoint inside the function being left does not stop the step out.
    if (m_breakpoint && m == script::kStepOut && m_function && m_function->GetLastExecution() == e->stepOutMark) {
        e->stepLine = -1;
        e->skipLine = -1;
        e->stopObject = nullptr;
        return Work();
    }

    // Stop here.
    if (m == script::kStepOut) e->stepOutMark = 0;
    e->debugger->Break(object, m_line, &e->stepMode);
    e->stepLine = -1;
    e->skipLine = -1;
    e->stopObject = nullptr;
    switch (e->stepMode) {
        case script::kStepRun:
            e->skipLine = m_line;
            e->stopObject = object;
            return Work();
        case script::kStepSingle:
            e->stepLine = m_line;
            e->stopObject = object;
            return StepOver();
        case script::kStepIn:
            e->stepMode = script::kStepSingle;
            return Work();
        case script::kStepOut:
            e->stepOutMark = StepOutReference();
            return Work();
        case script::kStepAbort:
            e->unwinding = true;
            e->quiet = false;
            return script::kExecFailed;
        default:
            return Work();
    }
}

// ---- name look-up ----

CNValue* CSCStatement::NewObjectValue(ISCTreeObject* script) {
    auto* value = new CNValue(CNValue::ELEMENT());
    value->SetObject(script ? script->GetObject() : nullptr);
    return value;
}

void CSCStatement::Remember(const String& key, CNValue* value, bool stable) {
    if (MakeMaps().nameCache.emplace(key, CacheEntry{value, stable}).second) value->AddRef();
}

// What the cache relies on: every declaration of the scopes and of the function is entered at
// compile time, before any statement runs, and keeps its value object for its life (Reset,
// assignments and by-value binding change the value in place); only a by-reference parameter
// gets a new one, at each call. An object-level variable, once found, stays the one of its name
// (variables are only appended, the first of a name answers). A miss and a child object are
// never kept: children come and go at run time.
// By-value parameters and object-level variables rest on how the script object binds and files
// them, not on this tree alone: they are kept, but not reported stable, so the executer asks each
// time and gets them from the cache.
CNValue* CSCStatement::FindDeclared(const String& name, Keep* keep) {
    if (m_kind == script::StatementKind::Declare && Text1() == name.view()) {
        auto* self = static_cast<CSCDeclareStatement*>(this);
        if (CNValue* own = self->GetValue()) {
            *keep = self->IsByReference() ? Keep::No : self->IsParameter() ? Keep::Quiet : Keep::Stable;
            return own;
        }
    }
    *keep = Keep::Stable;
    return FindVariable(name);
}

CSCDeclareStatement* CSCStatement::FindInFunction(const String& name) {
    if (!m_function || !m_function->m_maps) return nullptr;
    return m_function->m_maps->declared.find(m_function->QualifiedName(name));
}

CNValue* CSCStatement::FindVariableValue(const String& name, Keep* keep) {
    if (CNValue* declared = FindDeclared(name, keep)) return declared;
    CSCDeclareStatement* own = FindInFunction(name);
    if (own) {
        if (CNValue* value = own->GetValue()) {
            *keep = own->IsByReference() ? Keep::No : own->IsParameter() ? Keep::Quiet : Keep::Stable;
            return value;
        }
    }
    // An unbound by-reference parameter of the name (a recursive call's return unbinds it)
    // hides the object-level variable again at the next call: not kept then.
    *keep = own ? Keep::No : Keep::Quiet;
    return m_object ? m_object->FindVariable(name) : nullptr;
}

CNValue* CSCStatement::FindVariable(const String& name) {
    const String key = m_function ? m_function->QualifiedName(name) : name;
    CSCStatement* scope = this;
    while (scope && !scope->m_opensScope) scope = scope->m_parent;
    if (!scope) scope = m_function;
    while (scope && scope != m_function) {
        if (scope->m_maps) {
            CSCDeclareStatement* declaration = scope->m_maps->declared.find(key);
            if (declaration && declaration->GetValue()) return declaration->GetValue();
        }
        CSCStatement* next = scope->m_parent;
        while (next && !next->m_opensScope) next = next->m_parent;
        scope = next ? next : m_function;
    }
    return nullptr;
}

CNValue* CSCStatement::Resolve(const String& name, bool* stable) {
    const int dot = name.Find(u'.');
    if (dot >= 0) return ResolveDotted(name, name.Left(dot), name.Mid(dot + 1), stable);
    return ResolvePlain(name, stable, nullptr);
}

CNValue* CSCStatement::ResolveSlot(const String& name, bool* bound) {
    if (name.Find(u'.') >= 0) return Resolve(name, bound);
    bool kept = false;
    CNValue* v = ResolvePlain(name, nullptr, &kept);
    if (bound) *bound = kept;
    return v;
}

CNValue* CSCStatement::ResolvePlain(const String& name, bool* stable, bool* kept) {
    if (stable) *stable = false;
    if (kept) *kept = false;
    if (m_maps) {
        const auto it = m_maps->nameCache.find(name);
        if (it != m_maps->nameCache.end()) {
            it->second.value->AddRef();
            if (stable) *stable = it->second.stable;
            if (kept) *kept = true;
            return it->second.value;
        }
    }
    if (name == u"parent") {
        ISCTreeObject* const parentScript = m_object ? m_object->GetParentScript() : nullptr;
        return parentScript ? NewObjectValue(parentScript) : nullptr;
    }
    if (name == u"root" || name == u"this") {
        CNValue* made = NewObjectValue(name == u"root" ? (m_object ? m_object->GetRootScript() : nullptr) : m_object);
        Remember(name, made, true);
        if (stable) *stable = true;
        if (kept) *kept = true;
        return made;  // the reference it was made with is the caller's
    }
    Keep keep = Keep::No;
    if (CNValue* variable = FindVariableValue(name, &keep)) {
        if (keep != Keep::No) Remember(name, variable, keep == Keep::Stable);
        if (stable) *stable = keep == Keep::Stable;
        if (kept) *kept = keep != Keep::No;
        variable->AddRef();
        return variable;
    }
    if (!m_object) return nullptr;
    if (ISCTreeObject* child = m_object->FindChild(name)) return NewObjectValue(child);
    return nullptr;
}

// The declarations of the scopes and of the function are all entered at compile time and an
// object-level variable moves the look-up generation on when it is filed, so a head that no
// variable answers now goes on to the children (or the parent) until that generation moves.
bool CSCStatement::ResolveHeadObject(const String& head, CNObject** object) {
    *object = nullptr;
    if (!m_object || head == u"root" || head == u"this") return false;
    if (head == u"parent") {
        ISCTreeObject* const parentScript = m_object->GetParentScript();
        *object = parentScript ? parentScript->GetObject() : nullptr;
        return true;
    }
    // A by-reference parameter of the name answers in some calls and not in others.
    if (FindInFunction(head)) return false;
    if (m_maps && m_maps->nameCache.count(head) != 0) return false;
    Keep keep = Keep::No;
    if (FindVariableValue(head, &keep)) return false;
    if (ISCTreeObject* child = m_object->FindChild(head)) *object = child->GetObject();
    return true;
}

ISCTreeObject* CSCStatement::HeadScope(const String& head) {
    if (!m_object) return nullptr;
    return head == u"parent" ? m_object->GetParentScript() : m_object->FindChild(head);
}

CNValue* CSCStatement::ResolveHeadPastProperty(const String& head, const String& rest) {
    ISCTreeObject* const scope = HeadScope(head);
    return scope ? scope->ResolvePastProperty(rest, this) : nullptr;
}

CNObject* CSCStatement::ResolveHeadChild(const String& head, const String& middle) {
    ISCTreeObject* const scope = HeadScope(head);
    ISCTreeObject* const child = scope ? scope->FindChild(middle) : nullptr;
    return child ? child->GetObject() : nullptr;
}

// The steps of the scope's look-up of "middle.last" after its own property middle.
CNValue* CSCStatement::ResolveHeadChainPast(const String& head, const String& middle, const String& last,
                                            bool lastAsked) {
    ISCTreeObject* const scope = HeadScope(head);
    if (!scope) return nullptr;
    if (ISCTreeObject* child = scope->FindChild(middle))
        return lastAsked ? child->ResolvePastProperty(last, this) : child->Resolve(last, this);
    if (CNValue* variable = scope->FindVariable(middle)) return GetObjectProperty(*variable, last);
    return nullptr;
}

CNValue* CSCStatement::ResolveDotted(const String& name, const String& head, const String& rest, bool* stable) {
    if (stable) *stable = false;
    if (head == u"root") {
        ISCTreeObject* root = m_object ? m_object->GetRootScript() : nullptr;
        return root ? root->Resolve(rest, this) : nullptr;
    }
    if (head == u"parent") {
        ISCTreeObject* const parentScript = m_object ? m_object->GetParentScript() : nullptr;
        return parentScript ? parentScript->Resolve(rest, this) : nullptr;
    }
    if (head == u"this") return m_object ? m_object->Resolve(rest, this) : nullptr;

    if (m_maps) {
        const auto it = m_maps->nameCache.find(name);
        if (it != m_maps->nameCache.end()) return GetObjectProperty(*it->second.value, rest);
    }
    Keep keep = Keep::No;
    if (CNValue* variable = FindVariableValue(head, &keep)) {
        if (keep != Keep::No) Remember(name, variable, false);
        return GetObjectProperty(*variable, rest);
    }
    if (!m_object) return nullptr;
    if (ISCTreeObject* child = m_object->FindChild(head)) return child->Resolve(rest, this);
    return nullptr;
}
