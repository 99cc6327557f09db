// The Search object's properties, item list, search and filter modes. Items are split with the
// CSV line splitter of the global utilities, so quoted fields may hold the separator.
#include "builtins/search_object.h"

#include <algorithm>
#include <memory>

#include "builtins/builtin_args.h"
#include "objects/script_method_table.h"
#include "util/global.h"

namespace {

using namespace objects::method_shape;

using platform::String;

enum class Name { Separator, SearchText, TextSelectAll, FilterText1, FilterText2, FilterText3, kCount };
constexpr auto kNames = objects::MakeNameIndex<Name>({
    {Name::Separator, u"Separator"},
    {Name::SearchText, u"SearchText"},
    {Name::TextSelectAll, u"TextSelectAll"},
    {Name::FilterText1, u"FilterText1"},
    {Name::FilterText2, u"FilterText2"},
    {Name::FilterText3, u"FilterText3"},
});

enum class Method { SetTextList, Search, GetSearchResult, Filter, IsEnableFilter, kCount };
constexpr auto kMethods = objects::MakeMethodTable<Method>({
    {Method::SetTextList, u"SetTextList", 1, 1},
    {Method::Search, u"Search", 0, kAny},
    {Method::GetSearchResult, u"GetSearchResult", 0, kAny},
    {Method::Filter, u"Filter", 4, 4},
    {Method::IsEnableFilter, u"IsEnableFilter", 0, kAny},
});

// A list of texts as one dimension in order; no texts give the empty value.
template <typename Texts>
void SetTextListValue(CNValue& value, const Texts& texts) {
    if (texts.empty() || !value.SetArraySize(static_cast<uint32_t>(texts.size()))) {
        value.Clear();
        return;
    }
    uint32_t i = 0;
    for (const String& text : texts) value.SetStringAt(text.view(), i++);
}

// An out argument: filled, then committed to the script's variable or property.
template <typename Texts>
void HandBack(CNValue* argument, const Texts& texts) {
    if (!argument) return;
    SetTextListValue(*argument, texts);
    argument->WriteBack();
}

}  // namespace

String CNPSearch::GetClassName() { return String(u"Search"); }

String CNPSearch::GetFilterText(int level) const {
    return level >= 1 && level <= kFilterLevels ? m_filterTexts[static_cast<size_t>(level - 1)] : String();
}

bool CNPSearch::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    // The own names have no defaults.
    if (mode != kPropertyCurrent) return GetDefaultPropertyValue(name, value);
    if (GetPropertyValue(name, value)) return true;
    switch (kNames.Lookup(name).value_or(Name::kCount)) {
        case Name::Separator:
            value.SetString(m_separator ? std::u16string_view(&m_separator, 1) : std::u16string_view());
            break;
        case Name::SearchText:
            value.SetString(m_searchText.view());
            break;
        case Name::TextSelectAll:
            value.SetString(m_textSelectAll.view());
            break;
        case Name::FilterText1:
            value.SetString(m_filterTexts[0].view());
            break;
        case Name::FilterText2:
            value.SetString(m_filterTexts[1].view());
            break;
        case Name::FilterText3:
            value.SetString(m_filterTexts[2].view());
            break;
        case Name::kCount:
            return false;
    }
    return true;
}

bool CNPSearch::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPObject::SetPropertyByName(name, value)) return true;
    switch (kNames.Lookup(name).value_or(Name::kCount)) {
        case Name::Separator: {
            const String text = value.GetText(0);
            m_separator = text.IsEmpty() ? u'\0' : text[0];
            return true;
        }
        case Name::SearchText:
            m_searchText = value.GetText(0);
            return true;
        case Name::TextSelectAll:
            m_textSelectAll = value.GetText(0);
            return true;
        // The filters change only through "Filter".
        case Name::FilterText1:
        case Name::FilterText2:
        case Name::FilterText3:
        case Name::kCount:
            return false;
    }
    return false;
}

void CNPSearch::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPObject::ListScriptMethods(methods);
    kMethods.AddTo(methods);
}

bool CNPSearch::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    switch (kMethods.Lookup(method).value_or(Method::kCount)) {
        case Method::SetTextList:
            if (arguments.size() != 1) return false;
            SetTextList(builtins::ValueOrEmpty(builtins::PopArgValue(arguments)));
            return true;
        case Method::Search:
            RunSearch();
            return true;
        case Method::GetSearchResult:
            SetTextListValue(result, m_results);
            return true;
        case Method::Filter: {
            if (arguments.size() != 4) return false;
            const int32_t mode = builtins::PopArgAsInt(arguments);
            CNValue* a = builtins::PopArgValue(arguments);
            CNValue* b = builtins::PopArgValue(arguments);
            CNValue* c = builtins::PopArgValue(arguments);
            // An unknown mode changes nothing and still answers 1.
            Filter(mode, a, b, c);
            return true;
        }
        case Method::IsEnableFilter:
            result.SetBool(m_isEnableFilter);
            return true;
        case Method::kCount:
            break;
    }
    return CNPObject::CallMethod(method, arguments, result);
}

void CNPSearch::SetTextList(const CNValue& items) {
    m_records.DeleteAll();
    m_isEnableFilter = 0;
    std::vector<String> parts;
    const uint32_t count = items.GetElementCount();
    for (uint32_t i = 0; i < count; ++i) {
        auto record = std::make_unique<TEXT>();
        record->text = items.GetText(i);
        if (m_separator != 0) {
            parts.clear();
            CQGlobal::SplitCsvLine(record->text.view(), parts, m_separator);
            // The last part is the item's own name; at most three parts before it are filters.
            const size_t levels = parts.size() > 1 ? std::min<size_t>(parts.size() - 1, kFilterLevels) : 0;
            for (size_t level = 0; level < levels; ++level) record->filters[level] = parts[level];
        }
        bool hasFilter = false;
        for (const String& field : record->filters) hasFilter = hasFilter || !field.IsEmpty();
        const size_t before = m_records.size();
        m_records.Add(record.get());
        // Add keeps the item the caller's when the list cannot grow.
        if (m_records.size() == before) continue;
        record.release();
        if (hasFilter) m_isEnableFilter = 1;
    }
}

bool CNPSearch::PassesFilters(const TEXT& record) const {
    for (int level = 0; level < kFilterLevels; ++level) {
        const String& filter = m_filterTexts[static_cast<size_t>(level)];
        if (!filter.IsEmpty() && record.filters[static_cast<size_t>(level)] != filter) return false;
    }
    return true;
}

void CNPSearch::RunSearch() {
    m_results.clear();
    for (const TEXT* record : m_records) {
        if (!m_searchText.IsEmpty() && record->text.view().find(m_searchText.view()) == std::u16string_view::npos)
            continue;
        if (PassesFilters(*record)) m_results.push_back(record->text);
    }
}

CNPSearch::ChoiceSet CNPSearch::Gather(int level) const {
    ChoiceSet choices;
    for (const TEXT* record : m_records) {
        const String& field = record->filters[static_cast<size_t>(level)];
        if (!field.IsEmpty() && PassesFilters(*record)) choices.insert(field);
    }
    return choices;
}

String CNPSearch::FilterArgument(const CNValue* argument) const {
    String text = argument ? argument->GetText(0) : String();
    if (text == m_textSelectAll) text.Empty();
    return text;
}

bool CNPSearch::Filter(int32_t mode, CNValue* a, CNValue* b, CNValue* c) {
    if (mode < 0 || mode > 3) return false;
    // The levels the mode sets take their texts from the arguments; the levels below it are
    // cleared, so the choices of those levels are gathered under the levels above only.
    CNValue* const arguments[kFilterLevels] = {a, b, c};
    for (int level = 0; level < kFilterLevels; ++level) {
        const size_t i = static_cast<size_t>(level);
        m_filterTexts[i] = level < mode ? FilterArgument(arguments[i]) : String();
    }
    std::array<ChoiceSet, kFilterLevels> choices;
    for (int level = mode; level < kFilterLevels; ++level) choices[static_cast<size_t>(level)] = Gather(level);
    RunSearch();
    for (int level = mode; level < kFilterLevels; ++level)
        HandBack(arguments[static_cast<size_t>(level)], choices[static_cast<size_t>(level)]);
    return true;
}
