// The one walk that gathers a document's forms and folders, and the look-ups that answer what a
// depth-first search of the document would.
#include "browser/views/form_index.h"

using platform::String;
using platform::XmlNode;

namespace browser {

namespace {

// A search looks this many levels below where it starts, no further.
constexpr uint32_t kReach = 201;

bool IsObjOf(const XmlNode& node, std::u16string_view clid) {
    return node.Name() == u"OBJ" && node.Attribute(u"clid").view() == clid;
}

}  // namespace

// One element whose children the walk goes through.
struct FormIndex::Frame {
    platform::XmlNodeList children;
    size_t next = 0;
    String name;
    std::vector<Entry>* folders = nullptr;  // the element's own folder record, if one
    size_t folder = 0;
};

FormIndex::FormIndex(const XmlNode& top) : m_top(top), m_topName(top.Attribute(u"Name")) {
    uint32_t position = 0;
    std::vector<Frame> stack;
    stack.push_back(Frame{top.ChildNodes(), 0, m_topName});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.children.Length()) {
            if (frame.folders) (*frame.folders)[frame.folder].end = position + 1;
            stack.pop_back();
            continue;
        }
        const XmlNode child = frame.children.Item(frame.next++);
        if (child.Type() != platform::XmlNodeType::Element) continue;
        Entry entry{child, ++position, 0, static_cast<uint32_t>(stack.size()), frame.name, false, {}};
        Frame inner{child.ChildNodes(), 0, child.Attribute(u"Name")};
        if (IsObjOf(child, u"Form")) {
            entry.hasLanguage = child.GetAttribute(u"LocaleLanguage", entry.language);
            m_forms[inner.name].push_back(entry);
        } else if (IsObjOf(child, u"Folder")) {
            std::vector<Entry>& folders = m_folders[inner.name];
            folders.push_back(entry);
            inner.folders = &folders;
            inner.folder = folders.size() - 1;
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
