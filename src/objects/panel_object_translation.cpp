// CNPObject: the properties listed in "TranslationProp" translated for a language through the
// view, and copied from an untranslated original. Not here: reading the translation files.
#include <vector>

#include "core/value.h"
#include "objects/child_walk.h"
#include "objects/panel_object.h"

using platform::String;

namespace {

// A copy of the names: a setter may change the list while it is walked.
std::vector<String> TranslatedNames(const std::set<String>* names) {
    return names ? std::vector<String>(names->begin(), names->end()) : std::vector<String>();
}

}  // namespace

void CNPObject::TranslateProperties(std::u16string_view language, CNPObject* source) {
    CNPObject& from = source ? *source : *this;
    for (const String& name : TranslatedNames(Rare() ? Rare()->translatedNames.get() : nullptr)) {
        CNValue value;
        if (!from.GetPropertyByName(kPropertyCurrent, name.view(), value)) continue;
        const String text = value.GetTextOrEmpty();
        if (text.IsEmpty()) continue;
        const String translated = TranslateText(text.view(), language);
        // Empty without a view: the text stays rather than being wiped.
        if (translated.IsEmpty() || (source == nullptr && translated == text)) continue;
        SetPropertyByName(name.view(), CNValue(translated.view()));
    }
}

void CNPObject::TranslatePropertiesRecursive(std::u16string_view language, bool recursive) {
    TranslateProperties(language, nullptr);
    if (!recursive) return;
    objects::ForEachPanelChild(this,
                               [language](CNPObject* child) { child->TranslatePropertiesRecursive(language, true); });
}

void CNPObject::CopyTranslatedProperties(CNPObject& source) {
    const std::vector<String> names = TranslatedNames(source.Rare() ? source.Rare()->translatedNames.get() : nullptr);
    if (names.empty()) return;
    for (const String& name : names) {
        CNValue value;
        if (source.GetPropertyByName(kPropertyCurrent, name.view(), value)) SetPropertyByName(name.view(), value);
    }
    CNValue list;
    if (source.GetPropertyByName(kPropertyCurrent, u"TranslationProp", list))
        SetPropertyByName(u"TranslationProp", list);
}
