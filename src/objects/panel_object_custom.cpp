// CNPObject: custom properties. Parsing the definition text (INI form and line form), the records
// the property machinery lists, get and set by name (own values and links to the object's or a
// descendant's properties), tag texts and the write-through of tag properties, and the watcher
// records that let linked properties follow the properties they link to.
// Not here: the bind machinery itself (panel_object_binds.cpp), the common names.
#include "objects/custom_property.h"

#include <algorithm>
#include <map>

#include "core/message_box_sink.h"
#include "objects/bind_script_parser.h"
#include "objects/bind_text.h"
#include "objects/property_types.h"
#include "platform/string_format.h"
#include "util/global.h"
#include "util/ini_file.h"

using platform::String;
namespace PropType = objects::PropType;
namespace PropAttr = objects::PropAttr;

struct CNPObject::CustomState {
    // One watcher record: an entry of a watching object that links to a property of this one.
    struct Watcher {
        CNPObject* watcher;
        CUSTOMPROPERTY* entry;
        String customName;
        String watchedName;
    };

    explicit CustomState(CNPObject* self) : owner(self) {}
    CustomState(const CustomState&) = delete;
    CustomState& operator=(const CustomState&) = delete;
    // The object goes: its entries leave the objects they watch, and the entries that watch it
    // forget it, so no watcher ever reaches a freed object.
    ~CustomState() {
        for (auto& entry : list) Release(*entry);
        for (Watcher& record : watchers) std::erase(record.entry->watchedTargets, owner);
    }

    // The watcher list of a target; this state's own for the owner (which may be going).
    std::vector<Watcher>& WatchersOf(CNPObject* target) {
        return target == owner ? watchers : target->Custom().watchers;
    }
    // Takes the entry's records out of every object it registered with; forgets the owner.
    void Release(CUSTOMPROPERTY& entry) {
        for (CNPObject* target : entry.watchedTargets) {
            std::erase_if(WatchersOf(target), [&](const Watcher& record) { return record.entry == &entry; });
        }
        entry.watchedTargets.clear();
        entry.owner = nullptr;
    }
    // One record per entry and watched name with each target.
    void Register(CUSTOMPROPERTY& entry, CNPObject* target, const String& watchedName) {
        std::vector<Watcher>& records = WatchersOf(target);
        const bool known = std::any_of(records.begin(), records.end(), [&](const Watcher& record) {
            return record.entry == &entry && record.watchedName == watchedName;
        });
        if (!known) records.push_back(Watcher{owner, &entry, entry.Name(), watchedName});
        if (std::find(entry.watchedTargets.begin(), entry.watchedTargets.end(), target) == entry.watchedTargets.end()) {
            entry.watchedTargets.push_back(target);
        }
    }

    CNPObject* owner;
    std::vector<std::unique_ptr<CUSTOMPROPERTY>> list;
    // Registered by linked custom properties (of any object), in registration order.
    std::vector<Watcher> watchers;
};

namespace {

// Link traversals (get, set, notice) nest at most this deep: a link that reaches itself, or two
// that reach each other, would otherwise recurse without end.
constexpr int kMaxLinkDepth = 32;
thread_local int t_linkDepth = 0;

class LinkDepthGuard {
public:
    LinkDepthGuard() : m_ok(t_linkDepth < kMaxLinkDepth) {
        if (m_ok) ++t_linkDepth;
    }
    ~LinkDepthGuard() {
        if (m_ok) --t_linkDepth;
    }
    LinkDepthGuard(const LinkDepthGuard&) = delete;
    LinkDepthGuard& operator=(const LinkDepthGuard&) = delete;
    bool Ok() const { return m_ok; }

private:
    bool m_ok;
};

bool IsTagType(uint32_t type) {
    return type == PropType::kTagIn || type == PropType::kTagOut || type == PropType::kTagInOut;
}

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool IsValidKey(const String& key) {
    if (key.IsEmpty() || IsAsciiDigit(key[0])) return false;
    for (char16_t c : key.view()) {
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!letter && !IsAsciiDigit(c) && c != u'_') return false;
    }
    return true;
}

// An option text as INI text: items at the separator, keys ending at ":", later keys winning.
std::map<String, String> ReadOptions(const String& text, char16_t separator) {
    CNIniFileToMap reader;
    reader.m_lineSeparator = separator;
    reader.m_keySeparator = u':';
    reader.Parse(text.view(), u"", CNIniFile::kFilterEquals, &reader, nullptr);
    return std::move(reader.m_map);
}

const String* FindOption(const std::map<String, String>& options, const char16_t* key) {
    const auto found = options.find(String(key));
    return found == options.end() ? nullptr : &found->second;
}

// Saved and bindable modes: 1 shown, 2 hidden.
int32_t ModeFrom(const String& text) { return CQGlobal::StringToBool(text.view()) ? 1 : 2; }

// Pieces trimmed; empty pieces stay in their places.
std::vector<String> SplitTrimmed(const String& text, char16_t separator) {
    std::vector<String> pieces = text.Split(separator);
    for (String& piece : pieces) piece.Trim();
    return pieces;
}

void ShowNameClash(CNPObject* object, const String& name) {
    const String objectName = object->GetName();
    const String text =
        platform::Format(u"Custom property name is already existed. ClassID:%s Name:%s Property:%s",
                         object->GetClassName(), objectName.IsEmpty() ? String(u"(empty)") : objectName, name);
    core::ShowMessageBox(text, String(), core::MessageIcon::None);
}

// The object a link path reaches (the property name is the path's last); null when a child is
// missing or is not a panel object.
CNPObject* ResolveLink(CNPObject* object, const std::vector<String>& path) {
    if (path.empty()) return nullptr;
    for (size_t i = 0; object && i + 1 < path.size(); ++i) {
        object = CNPObject::FromObject(object->FindChild(path[i].view()));
    }
    return object;
}

// The target takes the source's shape with every element converted, then its quality; no
// timestamp.
template <typename Convert>
void StoreConverted(CNValue& target, const CNValue& source, Convert convert) {
    std::vector<uint32_t> sizes;
    for (uint16_t d = 0; d < source.GetDimensionCount(); ++d) sizes.push_back(source.GetDimensionSize(d));
    if (sizes.empty() && !source.IsEmpty()) sizes.push_back(source.GetElementCount());
    if (!target.SetDimensions(static_cast<uint16_t>(sizes.size()), sizes.data())) return;
    for (uint32_t i = 0; i < target.GetElementCount(); ++i) convert(target, source, i);
    target.SetQuality(source.GetQuality());
}

void SetTypeDefaultText(CNPObject::CUSTOMPROPERTY& entry) {
    switch (entry.Type()) {
        case PropType::kBool:
            entry.Text() = u"F";
            break;
        case PropType::kInteger:
        case PropType::kNumber:
            entry.Text() = u"0";
            break;
        case PropType::kColor:
            entry.Text() = u"#000000";
            break;
        default:
            break;
    }
}

}  // namespace

void CNPObject::CustomStateDeleter::operator()(CustomState* state) const { delete state; }

CNPObject::CustomState& CNPObject::Custom() {
    if (!m_customState) m_customState.reset(new CustomState(this));
    return *m_customState;
}

CNPObject::CUSTOMPROPERTY* CNPObject::FindCustomProperty(std::u16string_view name) {
    if (!m_customState) return nullptr;
    for (auto& entry : m_customState->list) {
        if (entry->Name().view() == name) return entry.get();
    }
    return nullptr;
}

int32_t CNPObject::GetCustomPropertyWatcherCount() const {
    return m_customState ? static_cast<int32_t>(m_customState->watchers.size()) : 0;
}

// ---- Parsing.

void CNPObject::SetCustomPropertyText(std::u16string_view text) { ParseCustomProperties(text); }

void CNPObject::ParseCustomProperties(std::u16string_view text) {
    if (text == m_customPropertyText.view()) return;
    const String definition(text);
    CustomState& state = Custom();
    std::vector<std::unique_ptr<CUSTOMPROPERTY>> previous;
    previous.swap(state.list);
    const auto previousText = [&](const String& name) -> const String* {
        for (auto& entry : previous) {
            if (entry->Name() == name) return &entry->Text();
        }
        return nullptr;
    };
    std::vector<std::unique_ptr<CUSTOMPROPERTY>> made;

    const bool iniForm =
        definition.Find(u'=') >= 0 || definition.StartsWith(u"[Property]") || definition.Find(u"\n[Property]") >= 0;
    if (iniForm) {
        CNIniFileToVector reader;
        reader.m_mode = CNIniFile::kBareLineIsKey;
        reader.Parse(definition.view(), u"", CNIniFile::kFilterEquals, &reader, nullptr);
        std::vector<String> taken;
        for (const CNIniFileToVector::Entry& line : reader.m_list) {
            if (!line.section.IsEmpty() && !line.section.EqualsNoCase(u"Property")) continue;
            if (line.value.IsEmpty() || !IsValidKey(line.key)) continue;
            if (std::find(taken.begin(), taken.end(), line.key) != taken.end() ||
                FindClassPropertyInfo(line.key.view())) {
                ShowNameClash(this, line.key);
                continue;
            }
            taken.push_back(line.key);
            auto entry = std::make_unique<CUSTOMPROPERTY>();
            entry->bind.name = line.key;
            entry->bind.type = PropType::kString;
            const int semicolon = line.value.Find(u';');
            const String typePart = semicolon < 0 ? line.value : line.value.Left(semicolon);
            const String optionPart = semicolon < 0 ? String() : line.value.Mid(semicolon + 1);
            String listText;
            String notDefinedText;
            bool decimalPlaces = true;
            bool allowEmpty = false;
            if (!optionPart.IsEmpty()) {
                const auto options = ReadOptions(optionPart, u';');
                if (const String* v = FindOption(options, u"ShowProperty")) entry->savedMode = ModeFrom(*v);
                if (const String* v = FindOption(options, u"ShowBind")) entry->bindableMode = ModeFrom(*v);
                if (const String* v = FindOption(options, u"List")) listText = *v;
                if (const String* v = FindOption(options, u"NotDefined")) notDefinedText = *v;
                if (const String* v = FindOption(options, u"DecimalPlaces"))
                    decimalPlaces = CQGlobal::StringToBool(v->view());
                if (const String* v = FindOption(options, u"AllowEmpty"))
                    allowEmpty = CQGlobal::StringToBool(v->view());
            }
            if (typePart.StartsWith(u"[")) {
                if (typePart.Find(u']') < 0) continue;
                const uint32_t type = CustomTypeFromName(typePart.Mid(1, typePart.GetLength() - 2).view());
                if (type == 0) continue;
                entry->bind.type = type;
                SetTypeDefaultText(*entry);
                if (type == PropType::kString) entry->choices = listText;
                if (type == PropType::kNumberFormat && !decimalPlaces) entry->choices = u"noDecimalPlaces";
                if (IsTagType(type)) {
                    if (!notDefinedText.IsEmpty()) {
                        CNValue& notDefined = entry->NotDefinedValue();
                        if (notDefinedText == u"#NOTDEF#") {
                            notDefined.Clear();
                            notDefined.SetKeywordFlag(true);
                        } else {
                            notDefined.ParseLiteral(notDefinedText.view(), CNValue::LiteralEscape::Plain);
                        }
                        notDefined.SetQuality(CNValue::kQualityGood);
                    }
                    entry->bindableMode = 2;
                }
            } else {
                for (const String& piece : SplitTrimmed(typePart, u',')) {
                    if (!piece.IsEmpty()) entry->links.push_back(SplitTrimmed(piece, u'.'));
                }
            }
            if (allowEmpty) entry->attributes |= PropAttr::kAllowEmpty;
            if (const String* kept = previousText(entry->Name())) entry->Text() = *kept;
            made.push_back(std::move(entry));
        }
    } else {
        for (String line : definition.Split(u'\n')) {
            line.Trim();
            if (line.IsEmpty()) continue;
            const std::vector<String> pieces = SplitTrimmed(line, u',');
            String name = pieces[0];
            if (name.IsEmpty() || IsAsciiDigit(name[0])) continue;
            String optionText;
            if (const int open = name.Find(u'['); open >= 0) {
                if (!name.EndsWith(u"]")) continue;
                optionText = name.Mid(open + 1, name.GetLength() - open - 2);
                name = name.Left(open);
            }
            if (FindClassPropertyInfo(name.view())) {
                ShowNameClash(this, name);
                continue;
            }
            auto entry = std::make_unique<CUSTOMPROPERTY>();
            entry->bind.name = name;
            entry->bind.type = PropType::kString;
            if (const String* kept = previousText(name)) entry->Text() = *kept;
            if (!optionText.IsEmpty()) {
                const auto options = ReadOptions(optionText, u',');
                if (const String* v = FindOption(options, u"PropertyPage")) entry->savedMode = ModeFrom(*v);
                if (const String* v = FindOption(options, u"BindPage")) entry->bindableMode = ModeFrom(*v);
            }
            if (pieces.size() == 2 && pieces[1].StartsWith(u"[")) {
                const String typeText = pieces[1].Mid(1, pieces[1].GetLength() - 2);
                const int colon = typeText.Find(u':');
                const String typeName = colon < 0 ? typeText : typeText.Left(colon);
                const uint32_t type = CustomTypeFromName(typeName.view());
                if (type != 0) {
                    entry->bind.type = type;
                    SetTypeDefaultText(*entry);
                    if (type == PropType::kString) entry->choices = colon < 0 ? String() : typeText.Mid(colon + 1);
                    if (IsTagType(type)) entry->bindableMode = 2;
                }
            } else {
                for (size_t i = 1; i < pieces.size(); ++i) {
                    std::vector<String> path = SplitTrimmed(pieces[i], u'.');
                    if (path.size() > 1) entry->links.push_back(std::move(path));
                }
            }
            made.push_back(std::move(entry));
        }
    }

    for (auto& entry : made) {
        BuildCustomPropertyInfo(entry.get());
        state.list.push_back(std::move(entry));
    }
    m_customPropertyText = objects::ShortText(definition.view());
    NotePropertyKeysChanged();
    for (auto& entry : previous) state.Release(*entry);
}

// ---- Records.

const CNObject::PROPERTYINFO* CNPObject::BuildCustomPropertyInfo(CUSTOMPROPERTY* entry) {
    PROPERTYINFO& record = entry->record;
    record.category = entry->category.IsEmpty() ? u"Customize" : entry->category.c_str();
    record.name = entry->Name().c_str();
    const PROPERTYINFO* linked = nullptr;
    if (!entry->links.empty()) {
        const std::vector<String>& link = entry->links.front();
        if (CNPObject* target = ResolveLink(this, link)) {
            LinkDepthGuard depth;
            // A link that reaches its own entry has no record to borrow from.
            if (depth.Ok() && !(target == this && link.back() == entry->Name())) {
                linked = target->FindPropertyInfo(link.back().view());
            }
        }
    }
    if (linked) {
        record.type = linked->type;
        const std::u16string_view choices = linked->choices ? std::u16string_view(linked->choices) : u"";
        if (entry->recordChoices.view() != choices) entry->recordChoices = String(choices);
        record.choices = linked->choices ? entry->recordChoices.c_str() : nullptr;
        record.saved = entry->savedMode == 0 ? linked->saved : (entry->savedMode == 1 ? 1 : 0);
        record.bindable = entry->bindableMode == 0 ? linked->bindable : (entry->bindableMode == 1 ? 1 : 0);
        record.attributes = linked->attributes | entry->attributes | PropAttr::kLinkedCustom | PropAttr::kCustom;
    } else {
        record.type = entry->Type();
        record.choices = entry->choices.IsEmpty() ? nullptr : entry->choices.c_str();
        record.saved = entry->savedMode != 2 ? 1 : 0;
        record.bindable = entry->bindableMode != 2 ? 1 : 0;
        record.attributes = entry->attributes | PropAttr::kCustom;
    }
    if (!IsDesignMode()) {
        CustomState& state = Custom();
        for (const std::vector<String>& link : entry->links) {
            if (CNPObject* target = ResolveLink(this, link)) state.Register(*entry, target, link.back());
        }
    }
    entry->owner = this;
    return &record;
}

int32_t CNPObject::GetCustomPropertyCount() {
    return m_customState ? static_cast<int32_t>(m_customState->list.size()) : 0;
}

const CNObject::PROPERTYINFO* CNPObject::GetCustomPropertyInfo(int32_t index) {
    if (index < 0 || index >= GetCustomPropertyCount()) return nullptr;
    return BuildCustomPropertyInfo(m_customState->list[static_cast<size_t>(index)].get());
}

const CNObject::PROPERTYINFO* CNPObject::FindCustomPropertyInfo(std::u16string_view name) {
    CUSTOMPROPERTY* entry = FindCustomProperty(name);
    return entry ? BuildCustomPropertyInfo(entry) : nullptr;
}

// ---- Get and set.

bool CNPObject::GetCustomPropertyValue(std::u16string_view name, CNValue& value) {
    CUSTOMPROPERTY* entry = FindCustomProperty(name);
    if (!entry) return false;
    if (!entry->links.empty()) {
        LinkDepthGuard depth;
        const std::vector<String>& link = entry->links.front();
        CNPObject* target = ResolveLink(this, link);
        if (target && depth.Ok()) target->GetPropertyByName(kPropertyCurrent, link.back().view(), value);
        return true;
    }
    if (IsDesignMode()) {
        value.SetString(entry->Text().view());
    } else {
        value = entry->Value();
    }
    return true;
}

bool CNPObject::SetCustomPropertyValue(std::u16string_view name, const CNValue& value) {
    // Most objects have no custom properties: they leave before the frame the rest needs.
    if (!m_customState) return false;
    CUSTOMPROPERTY* entry = FindCustomProperty(name);
    if (!entry) return false;
    if (!entry->links.empty()) {
        LinkDepthGuard depth;
        if (!depth.Ok()) return true;
        // Copied: a setter on the way may replace this object's definitions.
        const std::vector<std::vector<String>> links = entry->links;
        for (const std::vector<String>& link : links) {
            if (CNPObject* target = ResolveLink(this, link)) target->SetPropertyByName(link.back().view(), value);
        }
        return true;
    }
    if (IsDesignMode()) {
        entry->Text() = value.GetText(0);
        return true;
    }
    CNValue& stored = entry->Value();
    switch (BuildCustomPropertyInfo(entry)->type) {
        case PropType::kBool:
            StoreConverted(stored, value,
                           [](CNValue& to, const CNValue& from, uint32_t i) { to.SetBoolAt(from.GetBool(i), i); });
            break;
        case PropType::kInteger:
        case PropType::kNumber:
            StoreConverted(stored, value,
                           [](CNValue& to, const CNValue& from, uint32_t i) { to.SetNumberAt(from.GetNumber(i), i); });
            break;
        default:
            stored = value;
            break;
    }
    stored.SetKeywordFlag(false);
    return true;
}

// ---- Tag texts and the write-through.

bool CNPObject::GetTagProperty(std::u16string_view name, String& text) {
    CUSTOMPROPERTY* entry = FindCustomProperty(name);
    if (!entry) return false;
    text = entry->Text();
    return true;
}

bool CNPObject::SetTagProperty(std::u16string_view name, std::u16string_view text) {
    CUSTOMPROPERTY* entry = FindCustomProperty(name);
    if (!entry) return false;
    const uint32_t type = BuildCustomPropertyInfo(entry)->type;
    if (!IsTagType(type)) return false;
    entry->Text() = String(text);
    String bindText;
    if (objects::MakeTagBindText(type, entry->Text(), bindText)) entry->Value().Clear();
    if (text.empty()) entry->Value() = entry->NotDefinedValue();
    CNBindScriptParser* output = nullptr;
    SetBind(name, bindText.view(), nullptr, &output);
    // Looked up again: building the bind may have run a setter that replaced the definitions.
    if (CUSTOMPROPERTY* again = FindCustomProperty(name)) again->bind.outputParser = output;
    return true;
}

bool CNPObject::WriteCustomPropertyTag(std::u16string_view name, const CNValue& value, bool& written) {
    CUSTOMPROPERTY* entry = FindCustomProperty(name);
    if (!entry || (entry->Type() != PropType::kTagOut && entry->Type() != PropType::kTagInOut)) return false;
    written = false;
    // Only a parser the object still holds: a release of the binds deletes them.
    CNBindScriptParser* parser = entry->bind.outputParser;
    const auto& outputs = GetOutputBinds();
    if (!parser || std::find(outputs.begin(), outputs.end(), parser) == outputs.end() ||
        parser->GetPropertyName() != name) {
        return true;
    }
    const CNValue kept(entry->Value());
    entry->Value() = value;
    OnPropertyChanged(name);
    if (SendOutputBind(parser)) {
        MarkPropertyDependents(name);
        written = true;
        return true;
    }
    if (CUSTOMPROPERTY* again = FindCustomProperty(name); again == entry) entry->Value() = kept;
    return true;
}

CNPObject::TagPropertyBind* CNPObject::GetCustomTagPropertyBind(int32_t index) {
    if (!m_customState || index < 0) return nullptr;
    for (auto& entry : m_customState->list) {
        if (IsTagType(entry->Type()) && index-- == 0) return &entry->bind;
    }
    return nullptr;
}

// ---- Watcher notices.

void CNPObject::NotifyCustomPropertyWatchers(std::u16string_view name) {
    if (!m_customState || m_customState->watchers.empty() || !IsEnabledBindOutput()) return;
    LinkDepthGuard depth;
    if (!depth.Ok()) return;
    // A snapshot with a reference on each watcher: a notice may change the lists or the tree.
    std::vector<std::pair<CNPObject*, String>> due;
    for (const CustomState::Watcher& record : m_customState->watchers) {
        if (record.watchedName.view() != name) continue;
        record.watcher->AddRef();
        due.emplace_back(record.watcher, record.customName);
    }
    for (auto& [watcher, customName] : due) watcher->OnPropertyChanged(customName.view());
    for (auto& [watcher, customName] : due) watcher->Release();
}
