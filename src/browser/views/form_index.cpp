// The one walk that gathers a document's forms and folders, and the look-ups that answer what a
// depth-first search of the document would.
#include "browser/views/form_index.h"

#include <string_view>
#include <utility>

using platform::String;
using platform::XmlNode;

namespace browser {

namespace {

// A search looks this many levels below where it starts, no further.
constexpr uint32_t kReach = 201;

// Compared in the document's own text: the walk visits every element of the project, and only
// forms and folders need a name of their own.
std::string_view ClassOf(const XmlNode& node) {
    std::string_view clid;
    if (node.IsElementNamed("OBJ")) node.AttributeView("clid", clid);
    return clid;
}

std::string_view NameOf(const XmlNode& node) {
    std::string_view name;
    node.AttributeView("Name", name);
    return name;
}

}  // namespace

// One element whose children the walk goes through.
struct FormIndex::Frame {
    XmlNode element;
    XmlNode next;                           // the child to visit next; null when all were
    std::vector<Entry>* folders = nullptr;  // the element's own folder record, if one
    size_t folder = 0;
};

FormIndex::FormIndex(const XmlNode& top) : m_top(top), m_topName(top.Attribute(u"Name")) {
    uint32_t position = 0;
    std::vector<Frame> stack;
    stack.push_back(Frame{top, top.FirstChild()});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next.IsNull()) {
            if (frame.folders) (*frame.folders)[frame.folder].end = position + 1;
            stack.pop_back();
            continue;
        }
        XmlNode child = frame.next.NextSibling();
        std::swap(child, frame.next);
        if (child.Type() != platform::XmlNodeType::Element) continue;
        const auto depth = static_cast<uint32_t>(stack.size());
        Frame inner{child, child.FirstChild()};
        // The names are read only for forms and folders and their parents.
        const std::string_view clid = ClassOf(child);
        if (clid == "Form") {
            Entry entry{child, ++position, 0, depth, String::FromUtf8(NameOf(frame.element)), false, {}};
            entry.hasLanguage = child.GetAttribute(u"LocaleLanguage", entry.language);
            m_forms[String::FromUtf8(NameOf(child))].push_back(std::move(entry));
        } else if (clid == "Folder") {
            std::vector<Entry>& folders = m_folders[String::FromUtf8(NameOf(child))];
            folders.push_back(Entry{child, ++position, 0, depth, String::FromUtf8(NameOf(frame.element)), false, {}});
            inner.folders = &folders;
            inner.folder = folders.size() - 1;
        } else {
            ++position;
        }
        stack.push_back(std::move(inner));
    }
}

FormIndex::Scope FormIndex::Whole() const { return Scope{1, UINT32_MAX, 0, m_topName}; }

bool FormIndex::FindFolder(std::u16string_view name, Scope& folder) const {
    const auto found = m_folders.find(name);
    if (found == m_folders.end()) return false;
    for (const Entry& entry : found->second) {
        if (entry.depth > kReach) continue;
        folder = Scope{entry.position + 1, entry.end, entry.depth, String(name)};
        return true;
    }
    return false;
}

XmlNode FormIndex::FindForm(const Scope& scope, std::u16string_view name, const String& language,
                            String& parentName) const {
    parentName = String();
    const auto found = m_forms.find(name);
    if (found == m_forms.end()) return {};
    const Entry* neutral = nullptr;
    const Entry* other = nullptr;
    for (const Entry& entry : found->second) {
        if (entry.position < scope.first || entry.position >= scope.end || entry.depth - scope.depth > kReach) continue;
        if (language.IsEmpty() || (entry.hasLanguage && entry.language == language)) {
            parentName = entry.parentName;
            return entry.node;
        }
        if (!entry.hasLanguage && !neutral) neutral = &entry;
        if (entry.hasLanguage && !other) other = &entry;
    }
    const Entry* best = neutral ? neutral : other;
    parentName = best ? best->parentName : String();
    return best ? best->node : XmlNode();
}

}  // namespace browser
