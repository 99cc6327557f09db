// Class id "Search": a text search over a list of items with up to three levels of filters, as
// the project's search dialog uses it. Items are split into filter fields at a separator; a
// filter level matches its field exactly, the search text as a case-sensitive substring.
// No property or event table of its own. Not here: the dialog that shows the lists.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "base/vector.h"
#include "core/value.h"
#include "objects/panel_object.h"
#include "platform/string.h"

class CNPSearch : public CNPObject {
public:
    static constexpr int kFilterLevels = 3;

    // One item: its whole text (what the results show) and its filter fields, empty when absent.
    struct TEXT {
        platform::String text;
        std::array<platform::String, kFilterLevels> filters;
    };

    // No separator, empty search text, "(All)" as the select-all text, no items.
    CNPSearch() = default;

    void Destroy() override { delete this; }
    // "Search".
    platform::String GetClassName() override;

    // Mode 0: the common names first, then "Separator" ("" when none), "SearchText",
    // "TextSelectAll", "FilterText1".."FilterText3"; any other mode: the base defaults alone.
    // False (value untouched) for any other name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common names first, then "Separator" (first character of the text, none for ""),
    // "SearchText" and "TextSelectAll". False for the filter texts and unknown names.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // "SetTextList" (one argument), "Search", "GetSearchResult", "Filter" (four arguments),
    // "IsEnableFilter"; other names go to the base. False (nothing changed, arguments untouched)
    // for a count a method does not take.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

    // Rebuilds the items from every element's display text and sets the enable flag; the
    // results and filters stay. A value without elements leaves no items.
    void SetTextList(const CNValue& items);
    // The results become the texts of the items that pass the search text and the filters.
    void RunSearch();
    // Sets filters by mode (0..3), hands the distinct choices of the lower levels back into the
    // out arguments and searches. False, nothing changed, for a mode outside 0..3.
    bool Filter(int32_t mode, CNValue* a, CNValue* b, CNValue* c);

    const CVector<TEXT>& GetRecords() const { return m_records; }
    const std::vector<platform::String>& GetResults() const { return m_results; }
    // Level 1..3; empty for any other level.
    platform::String GetFilterText(int level) const;
    // True when some item has a non-empty filter field.
    bool IsEnableFilter() const { return m_isEnableFilter != 0; }

protected:
    ~CNPSearch() override = default;

private:
    using ChoiceSet = std::set<platform::String>;

    // An argument's display text, with the select-all text read as "" (no filter).
    platform::String FilterArgument(const CNValue* argument) const;
    // Whether the item's field equals the filter text on every level whose filter is not empty.
    bool PassesFilters(const TEXT& record) const;
    // The non-empty fields of the level (0-based) over the items that pass the filters.
    ChoiceSet Gather(int level) const;

    char16_t m_separator = 0;
    platform::String m_searchText;
    platform::String m_textSelectAll{u"(All)"};
    CVector<TEXT> m_records;
    std::array<platform::String, kFilterLevels> m_filterTexts;
    int32_t m_isEnableFilter = 0;
    std::vector<platform::String> m_results;
};
