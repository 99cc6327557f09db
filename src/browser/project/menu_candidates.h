// Walks over the loaded project document that find forms without opening them: the hidden forms
// that open at start, and the forms offered as menu candidates (with their filter patterns).
// Only OBJ elements and their attributes are read. Not here: translation itself (the caller
// hands a translator in) or opening any form.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/string.h"
#include "platform/xml_dom.h"

class CNValue;

namespace browser {

// How deep the walks follow nested elements: deeper ones only come from a hostile file, whose
// nesting would otherwise exhaust the stack. A walk that reaches it fails.
inline constexpr int kMaxProjectWalkDepth = 200;

// Appends the Name of every form (OBJ of clid "Form") below the node whose HiddenForm is true,
// depth first in document order, never looking inside a form. False when the walk nests too deep.
bool CollectHiddenForms(const platform::XmlNode& node, std::vector<platform::String>& names, int depth = 0);

// Whether text matches a menu filter pattern: empty matches all; "$NULL$" an empty text; "*x*"
// contains x; "*x" ends with x; "x*" begins with x; "'x'" equals x; else contains the pattern.
bool MatchMenuFilter(std::u16string_view text, std::u16string_view pattern, std::u16string_view wildcard = u"*");

// The candidates found so far, in parallel lists.
struct MenuCandidateLists {
    std::vector<platform::String> names;  // prefix + "." + Name
    std::vector<platform::String> titles;
    std::vector<platform::String> params;
    std::vector<std::vector<platform::String>> extraValues;  // one list per extra attribute
};

// What the walk needs from the project: its language and the translation of a text.
struct MenuCandidateContext {
    platform::String projectLanguage;
    std::function<platform::String(std::u16string_view text, std::u16string_view language)> translate;
};

// The walk behind GetMenuCandidate from the node with the prefix ("" at the top). A null or
// element-less filter list accepts no form; attributeNames may be null. False when it nests too
// deep (what was found stays in lists).
bool CollectMenuCandidates(const platform::XmlNode& node, const platform::String& prefix, MenuCandidateLists& lists,
                           const CNValue* filters, const CNValue* attributeNames, const MenuCandidateContext& context,
                           int depth = 0);

// Walks from the document element and, when candidates were found, makes result a (3 + n) x m
// table of texts: column c of candidate i at element c * m + i (full name, title, parameter, then
// the n extra attributes). Result untouched when the walk fails or finds nothing; false then.
bool GetMenuCandidates(const platform::XmlNode& documentElement, CNValue& result, const CNValue* filters,
                       const CNValue* attributeNames, const MenuCandidateContext& context);

}  // namespace browser
