// The hidden-form and menu-candidate walks over the project document.
#include "browser/project/menu_candidates.h"

#include <algorithm>

#include "core/value.h"
#include "util/text_ops.h"

namespace browser {

namespace {

bool IsObjElement(const platform::XmlNode& node) {
    return node.Type() == platform::XmlNodeType::Element && node.Name().view() == u"OBJ";
}

bool BoolAttribute(const platform::XmlNode& node, std::u16string_view name) {
    return util::TextOps::StringToBool(node.Attribute(name).view());
}

bool Contains(std::u16string_view text, std::u16string_view part) {
    return text.find(part) != std::u16string_view::npos;
}

bool MatchesAny(const platform::String& filterText, const CNValue* filters) {
    if (!filters) return false;
    for (uint32_t i = 0; i < filters->GetElementCount(); ++i)
        if (MatchMenuFilter(filterText.view(), filters->GetText(i).view())) return true;
    return false;
}

}  // namespace

bool CollectHiddenForms(const platform::XmlNode& node, std::vector<platform::String>& names, int depth) {
    if (depth >= kMaxProjectWalkDepth) return false;
    const platform::XmlNodeList children = node.ChildNodes();
    for (size_t i = 0; i < children.Length(); ++i) {
        const platform::XmlNode child = children.Item(i);
        if (IsObjElement(child) && child.Attribute(u"clid").view() == u"Form") {
            if (BoolAttribute(child, u"HiddenForm")) names.push_back(child.Attribute(u"Name"));
            continue;
        }
        if (!CollectHiddenForms(child, names, depth + 1)) return false;
    }
    return true;
}

bool MatchMenuFilter(std::u16string_view text, std::u16string_view pattern, std::u16string_view wildcard) {
    if (pattern.empty()) return true;
    if (pattern == u"$NULL$") return text.empty();
    const bool starts = pattern.starts_with(wildcard);
    const bool ends = pattern.ends_with(wildcard);
    const size_t w = wildcard.size();
    if (starts && ends) {
        const std::u16string_view middle = pattern.size() >= 2 * w ? pattern.substr(w, pattern.size() - 2 * w) : u"";
        return Contains(text, middle);
    }
    if (starts) return text.ends_with(pattern.substr(w));
    if (ends) return text.starts_with(pattern.substr(0, pattern.size() - w));
    if (pattern.size() >= 2 && pattern.front() == u'\'' && pattern.back() == u'\'')
        return text == pattern.substr(1, pattern.size() - 2);
    return Contains(text, pattern);
}

bool CollectMenuCandidates(const platform::XmlNode& node, const platform::String& prefix, MenuCandidateLists& lists,
                           const CNValue* filters, const CNValue* attributeNames, const MenuCandidateContext& context,
                           int depth) {
    if (depth >= kMaxProjectWalkDepth) return false;
    const uint32_t extraCount = attributeNames ? attributeNames->GetElementCount() : 0;
    if (extraCount > 0 && lists.extraValues.empty()) lists.extraValues.resize(extraCount);
    platform::String folderPrefix;  // the name of the last Folder child of this loop
    const platform::XmlNodeList children = node.ChildNodes();
    for (size_t i = 0; i < children.Length(); ++i) {
        const platform::XmlNode child = children.Item(i);
        if (IsObjElement(child)) {
            const platform::String classId = child.Attribute(u"clid");
            if (classId.view() == u"Folder") {
                folderPrefix = child.Attribute(u"Name");
                if (!CollectMenuCandidates(child, folderPrefix, lists, filters, attributeNames, context, depth + 1))
                    return false;
                continue;
            }
            if (classId.view() == u"Form") {
                if (!BoolAttribute(child, u"MenuCandidate") || !MatchesAny(child.Attribute(u"MenuFilter"), filters))
                    continue;
                const platform::String fullName = prefix + u"." + child.Attribute(u"Name");
                if (std::find(lists.names.begin(), lists.names.end(), fullName) != lists.names.end()) continue;
                const platform::String title = child.Attribute(u"Title");
                const platform::String param = child.Attribute(u"MenuParam");
                platform::String language = child.Attribute(u"LocaleLanguage");
                if (language.IsEmpty()) language = context.projectLanguage;
                for (uint32_t j = 0; j < extraCount && j < lists.extraValues.size(); ++j)
                    lists.extraValues[j].push_back(child.Attribute(attributeNames->GetText(j).view()));
                lists.names.push_back(fullName);
                if (!language.IsEmpty() || !context.translate) {
                    lists.titles.push_back(title);
                    lists.params.push_back(param);
                } else {
                    lists.titles.push_back(context.translate(title.view(), context.projectLanguage.view()));
                    lists.params.push_back(context.translate(param.view(), context.projectLanguage.view()));
                }
                continue;
            }
        }
        if (!CollectMenuCandidates(child, folderPrefix, lists, filters, attributeNames, context, depth + 1))
            return false;
    }
    return true;
}

bool GetMenuCandidates(const platform::XmlNode& documentElement, CNValue& result, const CNValue* filters,
                       const CNValue* attributeNames, const MenuCandidateContext& context) {
    MenuCandidateLists lists;
    if (!CollectMenuCandidates(documentElement, platform::String(), lists, filters, attributeNames, context))
        return false;
    const uint32_t m = static_cast<uint32_t>(lists.names.size());
    if (m == 0) return false;
    const uint32_t n = static_cast<uint32_t>(lists.extraValues.size());
    const uint32_t sizes[2] = {3 + n, m};
    if (!result.SetDimensions(2, sizes)) return false;
    for (uint32_t i = 0; i < m; ++i) {
        result.SetStringAt(lists.names[i].view(), 0 * m + i);
        result.SetStringAt(lists.titles[i].view(), 1 * m + i);
        result.SetStringAt(lists.params[i].view(), 2 * m + i);
        for (uint32_t j = 0; j < n; ++j) result.SetStringAt(lists.extraValues[j][i].view(), (3 + j) * m + i);
    }
    return true;
}

}  // namespace browser
