// The forms and folders of one project document by name, gathered in one walk, so that opening a
// form looks up its name instead of walking the document again. Not here: which documents are
// searched or building the form (form_opening.cpp).
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/string.h"
#include "platform/xml_dom.h"

namespace browser {

class FormIndex {
public:
    // Walks the elements below the document element once.
    explicit FormIndex(const platform::XmlNode& top);

    // True when the index was built from this document element (a reloaded document has another).
    bool IsOf(const platform::XmlNode& top) const { return m_top.IsSameNode(top); }

    // Where a search may look: the whole document, or below one folder element.
    struct Scope {
        uint32_t first = 0;         // the first element position inside
        uint32_t end = UINT32_MAX;  // past the last
        uint32_t depth = 0;         // of the scope element
        platform::String name;      // its "Name"
    };
    Scope Whole() const;
    // The first "Folder" OBJ of that name in document order; false when there is none within reach.
    bool FindFolder(std::u16string_view name, Scope& folder) const;
    // The form of that name in the scope: the first in document order in that language (any
    // language when none is asked for), else the first without a language, else the first in
    // another; its parent element's "Name" goes to parentName. Null when the scope has none.
    platform::XmlNode FindForm(const Scope& scope, std::u16string_view name, const platform::String& language,
                               platform::String& parentName) const;

private:
    struct Frame;
    struct Entry {
        platform::XmlNode node;
        uint32_t position = 0;  // in document order, the document element being 0
        uint32_t end = 0;       // past the last element below it
        uint32_t depth = 0;     // the document element's children are at 1
        platform::String parentName;
        bool hasLanguage = false;
        platform::String language;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(std::u16string_view a, std::u16string_view b) const { return a == b; }
    };
    using Map = std::unordered_map<platform::String, std::vector<Entry>, Hash, Equal>;

    platform::XmlNode m_top;  // also keeps the document's nodes alive
    platform::String m_topName;
    Map m_forms;
    Map m_folders;
};

}  // namespace browser
