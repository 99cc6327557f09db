// The browser's bind parsers: when an input is due, how the simple parsers read and write their
// one tag, and what each answers its tags. Not here: resolving names (bind_connection_point.cpp).
#include "browser/binds/bind_parsers.h"

#include "objects/panel_object.h"

using platform::String;

namespace browser {

bool InputIsDue(CNBindScriptParser& parser, int32_t force) {
    if (force != 0) return true;
    if (!parser.IsDirty()) {
        const uint32_t period = parser.GetRefreshPeriod();
        if (period == 0) return false;
        const uint32_t number = parser.GetTick() / period;
        if (number == parser.GetLastPeriod()) return false;
        parser.SetLastPeriod(number);
    }
    parser.SetDirty(false);
    return true;
}

namespace {

// An input parser's EvaluateInto as a new value (count 1), null where that answers false.
CNValue* EvaluateToHeap(CNBindScriptParser& parser, int32_t force) {
    auto* value = new CNValue();
    if (parser.EvaluateInto(force, *value)) return value;
    value->Release();
    return nullptr;
}

}  // namespace

}  // namespace browser

// ---- Simple parsers.

CNPBindScriptParserSimple::~CNPBindScriptParserSimple() {
    if (m_handle != 0) Stop(0);
}

bool CNPBindScriptParserSimple::Parse(std::u16string_view text) {
    if (text.size() > 2 && text.front() == u'\'' && text.back() == u'\'') text = text.substr(1, text.size() - 2);
    m_tagName = objects::ShortText(text);
    return true;
}

bool CNPBindScriptParserSimple::Start(int32_t argument) {
    ConnectionPoint* point = GetConnectionPoint();
    if (!point) return false;
    // Starting again must not leave the first handle (and its subscription) behind.
    if (m_handle != 0) Stop(argument);
    if (!point->Resolve(GetThis(), String(m_tagName.view()), IsInput(), m_handle, argument)) return false;
    // An input reads its tag without the record, so the sweep need not fetch it; an output
    // writes through the handle.
    if (m_handle != 0 && IsInput()) m_tag = point->TagOfHandle(m_handle);
    if (m_tag) SetFetchHints(nullptr, GetFetchTarget(), GetFetchTargetBytes());
    return true;
}

bool CNPBindScriptParserSimple::Stop(int32_t argument) {
    if (m_handle == 0) return true;
    ConnectionPoint* point = GetConnectionPoint();
    const Handle handle = m_handle;
    // The record is gone after the release: the handle must not be used again.
    m_handle = 0;
    if (m_tag) SetFetchHints(nullptr, nullptr, 0);
    m_tag = nullptr;
    return point ? point->Release(GetThis(), handle, argument) : true;
}

CNValue* CNPBindScriptParserSimpleInput::Evaluate(int32_t force) { return browser::EvaluateToHeap(*this, force); }

bool CNPBindScriptParserSimpleInput::EvaluateInto(int32_t force, CNValue& value) {
    if (!browser::InputIsDue(*this, force)) return false;
    ConnectionPoint* point = GetConnectionPoint();
    if (!point) return false;
    // The tag read without the handle's record, when the point names the tag.
    if (m_tag) return point->ReadTagValueInto(m_tag, value) && !value.IsEmpty();
    if (m_handle == 0) return false;
    return point->ReadValueInto(GetThis(), m_handle, force, value) && !value.IsEmpty();
}

void CNPBindScriptParserSimpleInput::GetReferenceNames(std::vector<String>& names) {
    if (!GetTagName().empty()) names.emplace_back(GetTagName());
}

void CNPBindScriptParserSimpleInput::OnTagValueChanged(CNPTag*, std::u16string_view, const CNValue&, bool) {
    SetDirty(true);
}

CNValue* CNPBindScriptParserSimpleOutput::Evaluate(int32_t) {
    if (!IsDirty() || m_handle == 0) return nullptr;
    SetDirty(false);
    ConnectionPoint* point = GetConnectionPoint();
    CNPObject* owner = GetOwner();
    if (!point || !owner) return nullptr;
    CNValue value;
    if (!owner->GetProperty(GetPropertyName(), value)) return nullptr;
    auto* result = new CNValue(point->WriteValue(GetThis(), m_handle, value));
    result->SetQuality(CNValue::kQualityGood);
    return result;
}

// ---- Full parsers.

CNValue* CNPBindScriptParserInput::Evaluate(int32_t force) { return browser::EvaluateToHeap(*this, force); }

bool CNPBindScriptParserInput::EvaluateInto(int32_t force, CNValue& value) {
    if (!browser::InputIsDue(*this, force)) return false;
    return CNBindScriptParserImpl::EvaluateInto(force, value) && !value.IsEmpty();
}

void CNPBindScriptParserInput::OnTagValueChanged(CNPTag*, std::u16string_view, const CNValue&, bool) { SetDirty(true); }

CNValue* CNPBindScriptParserOutput::Evaluate(int32_t argument) {
    if (!IsDirty()) return nullptr;
    SetDirty(false);
    return CNBindScriptParserImpl::Evaluate(argument);
}
