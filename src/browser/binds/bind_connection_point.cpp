// The bind connection point: the parser factory, the name records, their reads and writes, the
// dispatch of function calls and the once-per-project tag start. Not here: the "B." functions.
#include "browser/binds/bind_connection_point.h"

#include "browser/binds/bind_parsers.h"
#include "objects/panel_object.h"
#include "objects/tag_subscriber.h"
#include "project/root_client.h"
#include "script/script_engine.h"
#include "tags/bind_once.h"
#include "tags/tag.h"

using platform::String;
using Handle = CNBindScriptParser::Handle;

namespace browser {

namespace {

// A property's record has its lowest bit set in the handle; a tag (aligned wider than a byte) is
// its own handle, one heap record fewer for every bound tag.
constexpr Handle kRecordMark = 1;
static_assert(alignof(BINDREFERENCE) > 1 && alignof(CNPTag) > 1);

BINDREFERENCE* RecordOf(Handle handle) {
    return handle & kRecordMark ? reinterpret_cast<BINDREFERENCE*>(handle & ~kRecordMark) : nullptr;
}
CNPTag* TagOf(Handle handle) { return handle & kRecordMark ? nullptr : reinterpret_cast<CNPTag*>(handle); }
Handle HandleOf(BINDREFERENCE* record) { return reinterpret_cast<Handle>(record) | kRecordMark; }

// How much of a tag a sweep fetches ahead of the read of a bound tag.
constexpr uint32_t kTagFetchBytes = 192;

bool StartsWith(const String& text, std::u16string_view prefix) { return text.view().starts_with(prefix); }

}  // namespace

CNBindScriptParser* BindConnectionPoint::CreateBindParser(std::u16string_view text, bool input) {
    CNBindScriptParser* parser = nullptr;
    const bool simple = IsSingleTagReference(text);
    if (input) {
        parser = simple ? static_cast<CNBindScriptParser*>(new CNPBindScriptParserSimpleInput())
                        : static_cast<CNBindScriptParser*>(new CNPBindScriptParserInput());
    } else {
        parser = simple ? static_cast<CNBindScriptParser*>(new CNPBindScriptParserSimpleOutput())
                        : static_cast<CNBindScriptParser*>(new CNPBindScriptParserOutput());
    }
    parser->SetConnectionPoint(this);
    return parser;
}

bool BindConnectionPoint::ConnectTagsAndBuildBinds() {
    if (m_bindsBuilt || !m_root || !m_suite) return false;
    CNPRootClient::PROJECTSETTINGS& settings = m_root->GetSettings();
    m_settings = CONNECTSETTINGS();
    net::ResolveServerSettings(settings.server, nullptr, m_settings);
    // PSTagDebug keeps the panel server's tags as local values; PSTagAccessPath is the node
    // prefix, PSTagDirectPathMark the character that opts a name out of it.
    m_suite->Start(m_instance, settings.tagDebug, settings.tagAccessPath.view(), settings.tagDirectPathMark,
                   settings.tagUpdateRate, &m_settings);
    m_root->BuildBindsRecursive();
    m_bindsBuilt = true;
    return true;
}

bool BindConnectionPoint::DisconnectTagsAndReleaseBinds() {
    if (!m_bindsBuilt) return false;
    if (m_suite) m_suite->Stop();
    if (m_root) {
        m_root->DeleteExpressionsRecursive(true);
        m_root->ClearAllTagsRecursive();
        m_root->ReleaseBindsRecursive();
    }
    m_blinkSpecs.Clear();
    m_bindsBuilt = false;
    return true;
}

bool BindConnectionPoint::ResolveBindReference(CNBindScriptParser* parser, const String& name, bool isRead,
                                               Handle& handle, int32_t) {
    handle = 0;
    const int length = name.GetLength();
    if (name == u"$PROP$") {
        auto* record = new BINDREFERENCE();
        record->kind = BINDREFERENCE::kBoundProperty;
        record->target = this;
        handle = HandleOf(record);
        return true;
    }
    if (length >= 3 && name[0] == u'$' && name[length - 1] == u'$') {
        auto* record = new BINDREFERENCE();
        record->kind = BINDREFERENCE::kNamedProperty;
        record->name = name.Mid(1, length - 2);
        handle = HandleOf(record);
        return true;
    }
    // Any other name, one beginning with "$" too, is a tag.
    CNPTag* tag = m_suite && parser ? m_suite->GetTag(name.view(), isRead ? 1 : 0, parser->GetSubscriber()) : nullptr;
    if (!tag) return false;
    handle = reinterpret_cast<Handle>(tag);
    // The tag's fields its read looks at lie within its first lines.
    parser->SetFetchHints(nullptr, tag, kTagFetchBytes);
    return true;
}

bool BindConnectionPoint::ReleaseBindReference(CNBindScriptParser* parser, Handle handle, int32_t) {
    if (handle == 0) return true;
    if (CNPTag* tag = TagOf(handle)) {
        if (parser && parser->GetFetchTarget() == tag) parser->SetFetchHints(nullptr, nullptr, 0);
        if (m_suite) m_suite->Unsubscribe(tag, parser ? parser->GetSubscriber() : nullptr);
        return true;
    }
    delete RecordOf(handle);
    return true;
}

CNValue* BindConnectionPoint::ReadBindReference(CNBindScriptParser* parser, Handle handle, int32_t) {
    if (handle == 0) return nullptr;
    if (CNPTag* tag = TagOf(handle)) return m_suite ? m_suite->ReadValue(tag, 0, nullptr) : nullptr;
    auto* value = new CNValue();
    if (!ReadBindReferenceInto(parser, handle, *value)) {
        value->Release();
        return nullptr;
    }
    return value;
}

bool BindConnectionPoint::ReadBindReferenceInto(CNBindScriptParser* parser, Handle handle, CNValue& value) {
    if (handle == 0) return false;
    if (CNPTag* tag = TagOf(handle)) return m_suite && m_suite->ReadValueInto(tag, 0, nullptr, value);
    const BINDREFERENCE* record = RecordOf(handle);
    if (record->kind != BINDREFERENCE::kBoundProperty && record->kind != BINDREFERENCE::kNamedProperty) return false;
    CNPObject* owner = parser ? parser->GetOwner() : nullptr;
    if (!owner) return false;
    const std::u16string_view property =
        record->kind == BINDREFERENCE::kBoundProperty ? parser->GetPropertyName() : record->name.view();
    if (owner->GetProperty(property, value)) return true;
    value.Clear();
    return false;
}

CNPTag* BindConnectionPoint::TagOfHandle(Handle handle) { return TagOf(handle); }

const BINDREFERENCE* BindConnectionPoint::PropertyOfHandle(Handle handle) { return RecordOf(handle); }

bool BindConnectionPoint::ReadTagValueInto(CNPTag* tag, CNValue& value) {
    return m_suite && m_suite->ReadValueInto(tag, 0, nullptr, value);
}

bool BindConnectionPoint::WriteBindReference(CNBindScriptParser* parser, Handle handle, const CNValue& value) {
    if (handle == 0) return false;
    if (CNPTag* tag = TagOf(handle)) return m_suite && m_suite->WriteValue(tag, value);
    const BINDREFERENCE* record = RecordOf(handle);
    if (record->kind != BINDREFERENCE::kBoundProperty && record->kind != BINDREFERENCE::kNamedProperty) return true;
    CNPObject* owner = parser ? parser->GetOwner() : nullptr;
    if (!owner) return false;
    const std::u16string_view property =
        record->kind == BINDREFERENCE::kBoundProperty ? parser->GetPropertyName() : record->name.view();
    return owner->SetProperty(property, value);
}

bool BindConnectionPoint::ReadsArgumentsInPlace(const String& name) { return name == u"c" || StartsWith(name, u"B."); }

bool BindConnectionPoint::CallBindFunctionByName(CNBindScriptParser* parser, const String& name,
                                                 CNValue::ArgumentList& arguments, CNValue& result,
                                                 VALUECACHE** cache) {
    return CallBindFunctionById(parser, BindConnectionPoint::FindFunction(name), name, arguments, result, cache);
}

int32_t BindConnectionPoint::FindFunction(const String& name) {
    if (name == u"c") return kListFunction;
    if (StartsWith(name, u"Math.")) return kMathFunction;
    if (StartsWith(name, u"::")) return kRootScriptFunction;
    if (!StartsWith(name, u"B.")) return kMethodFunction;
    const int32_t number = FindBindFunction(name.view().substr(2));
    return number == kNoBindFunction ? kUnknownBindFunction : kFirstBindFunction + number;
}

bool BindConnectionPoint::CallBindFunctionById(CNBindScriptParser* parser, int32_t id, const String& name,
                                               CNValue::ArgumentList& arguments, CNValue& result, VALUECACHE** cache) {
    // A number this point did not give goes by the name.
    if (id < kListFunction || (id > kUnknownBindFunction && id < kFirstBindFunction))
        id = BindConnectionPoint::FindFunction(name);
    const int32_t number = id >= kFirstBindFunction ? id - kFirstBindFunction : kNoBindFunction;
    // Whatever this call writes replaces a blinking value that "B.BF" left earlier at the same
    // place; an equal list from "c" must not blink.
    if (!IsBlinkFormatFunction(number)) m_blinkSpecs.Unmark(result);
    if (id == kListFunction) {
        result.SetFromList(arguments);
        return true;
    }
    bool answered = false;
    if (id == kMathFunction) {
        answered = m_script && m_script->CallEventByName(u"root.Math", name.view().substr(5), arguments, result);
    } else if (id == kRootScriptFunction) {
        answered = m_script && m_script->CallEventByName(u"root", name.view().substr(2), arguments, result);
    } else if (id == kUnknownBindFunction || number != kNoBindFunction) {
        BINDFUNCCONTEXT context;
        if (m_root) {
            context.numberFormats = m_root->GetNumberFormats();
            context.dateTimeFormats = m_root->GetDateTimeFormats();
            context.blinkFormats = m_root->GetBlinkFormats();
        }
        context.cache = cache;
        answered = CallBindFunctionNumber(parser, number, arguments, result, context, m_blinkSpecs);
    } else {
        answered = m_root && m_root->CallMethod(name.view(), arguments, result);
        CNPObject* owner = parser ? parser->GetOwner() : nullptr;
        if (!answered && m_script && owner)
            answered = m_script->CallEventWithResult(owner, name.view(), arguments, result);
    }
    if (!answered) {
        const uint8_t quality = result.GetQuality();
        result.SetBool(0);
        result.SetQuality(quality);
    }
    return true;
}

}  // namespace browser
