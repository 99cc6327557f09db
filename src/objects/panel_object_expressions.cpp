// CNPObject: named expressions. Adding one compiles its formula through a bind parser of the view,
// reading gives the stored or a freshly computed value, the evaluation pass stores new results
// and raises "OnExpressionValueChanged". Not here: the bind language or the parser itself.
#include "objects/expression.h"

#include "base/ref_count.h"
#include "objects/bind_script_parser.h"
#include "objects/child_walk.h"
#include "objects/view_connection_point.h"

namespace {

// The index of the first expression of exactly that name; -1 when none (or no list).
int32_t FindExpression(const CNPObject::EXPRESSIONS* list, std::u16string_view name) {
    if (!list) return -1;
    for (size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i]->name.view() == name) return static_cast<int32_t>(i);
    }
    return -1;
}

}  // namespace

void CNPObject::ExpressionsDeleter::operator()(EXPRESSIONS* list) const { delete list; }

bool CNPObject::AddExpression(std::u16string_view name, std::u16string_view text) {
    if (name.empty() || text.empty() || !m_view) return false;
    if (FindExpression(Rare() ? Rare()->expressions.get() : nullptr, name) >= 0) return false;

    auto* record = new EXPRESSION(name, text);
    record->parser = m_view->CreateBindParser(text, true);
    if (!record->parser) {
        delete record;
        return false;
    }
    record->parser->SetOwner(this);
    if (!record->parser->Parse(text)) {
        // Never started: nothing to stop.
        CNBindScriptParser* parser = record->parser;
        record->parser = nullptr;
        parser->Delete();
        delete record;
        return false;
    }
    if (!record->parser->Start(0)) {
        // A parser that could not resolve what it reads is refused too; the record's destructor
        // stops it (releasing what it did subscribe) and deletes it.
        delete record;
        return false;
    }
    std::unique_ptr<EXPRESSIONS, ExpressionsDeleter>& expressions = MakeRare().expressions;
    if (!expressions) expressions.reset(new EXPRESSIONS);
    const size_t before = expressions->size();
    expressions->Add(record);
    if (expressions->size() == before) {
        delete record;
        return false;
    }
    return true;
}

bool CNPObject::GetExpressionValue(std::u16string_view name, CNValue& value, bool useStored) {
    const int32_t index = FindExpression(Rare() ? Rare()->expressions.get() : nullptr, name);
    if (index < 0) return false;
    EXPRESSION* record = Rare()->expressions->GetAt(index);
    if (useStored) {
        if (!record->lastValue) return false;
        value = *record->lastValue;
        return true;
    }
    if (!record->parser) return false;
    CNValue* result = record->parser->Evaluate(1);
    if (!result) return false;
    value = *result;
    result->Release();
    return true;
}

void CNPObject::DelExpression(std::u16string_view name) {
    const int32_t index = FindExpression(Rare() ? Rare()->expressions.get() : nullptr, name);
    if (index < 0) return;
    // Out of the list first: stopping the parser must not find the record half gone.
    EXPRESSION* record = Rare()->expressions->DetachAt(index);
    delete record;
}

void CNPObject::DeleteExpressionsRecursive(bool recurse) {
    // Taken out first, so the object is without expressions while the parsers stop.
    if (Rare()) {
        std::unique_ptr<EXPRESSIONS, ExpressionsDeleter> list = std::move(Rare()->expressions);
        list.reset();
    }
    if (recurse) objects::ForEachPanelChild(this, [](CNPObject* child) { child->DeleteExpressionsRecursive(true); });
}

void CNPObject::EvaluateExpressionsRecursive(bool recurse) {
    // A handler of the change event may release the object or change its expressions.
    base::ScopedRef hold(this);
    const auto expressions = [this] { return Rare() ? Rare()->expressions.get() : nullptr; };
    for (int32_t i = 0; expressions() && i < static_cast<int32_t>(expressions()->size());) {
        EXPRESSION* record = expressions()->GetAt(i);
        CNValue* result = record->parser ? record->parser->Evaluate(0) : nullptr;
        if (!result) {
            ++i;
            continue;
        }
        bool first = false;
        bool changed = false;
        if (record->firstValue) {
            record->firstValue = 0;
            first = changed = true;
        } else {
            changed = !record->lastValue || !CNValue::Compare(CNValue::kCompareElements, *result, *record->lastValue);
        }
        if (!changed) {
            result->Release();
            ++i;
            continue;
        }
        // The record takes the result's reference; the handler gets copies, so that it can
        // neither change the stored value nor lose what it reads when it deletes the expression.
        record->StoreLastValue(result);
        const platform::String name = record->name;
        CNValue value(*result);
        FireExpressionValueChanged(name.view(), value, first);
        if (!expressions()) break;
        const int32_t at = expressions()->IndexOf(record);
        // A record the handler deleted leaves its place to the next one.
        if (at >= 0) i = at + 1;
    }
    if (recurse) objects::ForEachPanelChild(this, [](CNPObject* child) { child->EvaluateExpressionsRecursive(true); });
}
