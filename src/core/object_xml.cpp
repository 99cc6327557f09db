// CNObject: the texts an object keeps for the project file: the bind script's sections, one per
// property, and the XML element that writes the object with its subtree.
// Not here: reading a project file (the project reader builds objects through the registry).
#include "core/object.h"

#include <algorithm>
#include <string_view>

#include "platform/string_format.h"
#include "util/global.h"

namespace {

constexpr std::u16string_view kOpenBracketCode = u"%squarebracket1%";
constexpr std::u16string_view kCloseBracketCode = u"%squarebracket2%";

// Brackets inside a section text are stored as codes, so a "[" always begins a header.
platform::String EscapeSectionText(std::u16string_view text) {
    platform::String out(text);
    out.Replace(u"[", kOpenBracketCode);
    out.Replace(u"]", kCloseBracketCode);
    return out;
}

// The text of the section whose header ends before start, up to the next header.
platform::String SectionText(const platform::String& script, int start) {
    int end = script.Find(u'[', start);
    if (end < 0) end = script.GetLength();
    platform::String text = script.Mid(start, end - start);
    text.Trim();
    text.Replace(kOpenBracketCode, u"[");
    text.Replace(kCloseBracketCode, u"]");
    return text;
}

}  // namespace

platform::String CNObject::GetScriptSection(std::u16string_view name) {
    const platform::String script = GetBindScript();
    const platform::String header = platform::Format(u"[%s]", name);
    const int found = script.Find(header.view());
    if (found < 0) return {};
    return SectionText(script, found + header.GetLength());
}

std::vector<CNObject::ScriptSection> CNObject::SplitScriptSections(const platform::String& script) {
    std::vector<ScriptSection> sections;
    const std::u16string_view all = script.view();
    // "[name]" can only begin at a "[", and ends at the first "]" after it.
    for (int open = script.Find(u'['); open >= 0; open = script.Find(u'[', open + 1)) {
        const int close = script.Find(u']', open + 1);
        if (close < 0) break;
        const std::u16string_view name = all.substr(open + 1, close - open - 1);
        const bool seen = std::any_of(sections.begin(), sections.end(),
                                      [name](const ScriptSection& section) { return section.name == name; });
        if (!seen) sections.push_back({name, SectionText(script, close + 1)});
    }
    return sections;
}

void CNObject::SetScriptSection(std::u16string_view name, std::u16string_view text) {
    platform::String script;
    for (int32_t i = 0, count = GetPropertyCount(); i < count; ++i) {
        const PROPERTYINFO* info = GetPropertyInfo(i);
        if (!info || !info->name) continue;
        const std::u16string_view propertyName = info->name;
        const platform::String section =
            EscapeSectionText(propertyName == name ? platform::String(text) : GetScriptSection(propertyName));
        if (section.IsEmpty()) continue;
        script += platform::Format(u"[%s]", propertyName);
        script += section;
    }
    SetBindScript(script.view());
}

void CNObject::WriteXml(util::TextStream* file, bool unicode, const char16_t* elementName, bool compact) {
    if (!file) return;
    const uint32_t code = unicode ? CQGlobal::kEncodingUtf8 : CQGlobal::kEncodingAnsi;
    const std::u16string_view element = elementName ? std::u16string_view(elementName) : u"OBJ";
    const auto attribute = [&](std::u16string_view attributeName, std::u16string_view value) {
        CQGlobal::FilePrintfTwoStrings(file, code, u" %s=\"%s\"", attributeName,
                                       CQGlobal::EscapeXmlAttribute(value).view());
    };
    // Empty texts are left out in compact form.
    const auto optional = [&](std::u16string_view attributeName, const platform::String& value) {
        if (!value.IsEmpty() || !compact) attribute(attributeName, value.view());
    };

    CQGlobal::FilePrintfString(file, code, u"<%s", element);
    // The class id is one of ours, never user text: written as it is.
    CQGlobal::FilePrintfString(file, code, u" clid=\"%s\"", GetClassName().view());
    optional(u"Name", GetName());

    for (int32_t i = 0; i < GetPropertyCount(); ++i) {
        const PROPERTYINFO* info = GetPropertyInfo(i);
        if (!info || !info->name || info->saved == 0) continue;
        const std::u16string_view propertyName = info->name;
        if (propertyName == u"Name") continue;
        CNValue value;
        GetProperty(propertyName, value);
        if (compact) {
            CNValue defaultValue;
            if (GetDefaultProperty(propertyName, defaultValue) &&
                CNValue::Compare(CNValue::kCompareElements, value, defaultValue)) {
                continue;
            }
        }
        attribute(propertyName, value.GetText(0).view());
    }

    optional(u"Bind", GetBindScript());
    optional(u"Event", GetEventScript());
    CQGlobal::FilePrintf(file, code, u">\n");
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        if (CNObject* child = GetChild(i)) child->WriteXml(file, unicode, nullptr, compact);
    }
    CQGlobal::FilePrintfString(file, code, u"</%s>\n", element);
}
