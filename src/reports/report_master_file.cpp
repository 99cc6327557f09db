// Writing and reading the report master's comma-separated file.
#include "reports/report_master_file.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/number_text.h"
#include "platform/string_format.h"
#include "reports/summary_report_model.h"
#include "util/global.h"

namespace summaryreport {

namespace {

constexpr std::array<std::u16string_view, 9> kPageColumns = {
    u"[Group]",       u"[Page]",    u"[PageTitle]", u"[PageLayoutMasterSheet]", u"[PageTotal]",
    u"[PageAverage]", u"[PageMax]", u"[PageMin]",   u"[PageLoadFactor]"};
constexpr size_t kGroupColumn = 0;
constexpr size_t kPageColumn = 1;

const char16_t* Flag(uint32_t on) { return on ? u"T" : u"F"; }

// A text cell; one holding a comma, a double quote or a line break goes in double quotes (inner
// quotes doubled), so that it reads back as one cell.
platform::String Cell(const platform::String& text) {
    if (text.FindOneOf(u",\"\r\n") < 0) return text;
    platform::String quoted = text;
    quoted.Replace(u"\"", u"\"\"");
    return u"\"" + quoted + u"\"";
}

// The records of the text: a line break inside double quotes belongs to its cell. Each record
// trimmed, empty ones dropped.
std::vector<platform::String> SplitRecords(std::u16string_view text) {
    std::vector<platform::String> records;
    platform::String current;
    bool quoted = false;
    const auto finish = [&] {
        current.Trim();
        if (!current.IsEmpty()) records.push_back(current);
        current.Empty();
    };
    for (char16_t c : text) {
        if (c == u'"') quoted = !quoted;
        if (c == u'\n' && !quoted) {
            finish();
            continue;
        }
        current += c;
    }
    finish();
    return records;
}

}  // namespace

bool WriteReportMasterCsv(const CGroups& master, const platform::String& path) {
    if (path.IsEmpty()) return false;
    uint32_t code = 0, mark = 0;
    util::FileOps::FILEERROR error{};
    std::unique_ptr<util::TextStream> file =
        CQGlobal::OpenTextFile(path, "wt", CQGlobal::GetDefaultFileEncoding(), &code, &mark, &error);
    if (!file) return false;
    size_t targets = 0, headers = 0;
    for (const CGroup* group : master)
        for (const CPage* page : *group) {
            targets = std::max(targets, page->PageTargets.size());
            for (const CField* field : *page) headers = std::max(headers, field->ReportHeaders.size());
        }
    platform::String header;
    for (size_t i = 0; i < kPageColumns.size(); ++i) header += (i ? u"," : u"") + platform::String(kPageColumns[i]);
    for (size_t k = 1; k <= targets; ++k) header += platform::Format(u",[PageTarget%d]", static_cast<int32_t>(k));
    header += u",[Name],[Total],[Average],[Max],[Min],[LoadFactor],[Width]";
    for (size_t k = 1; k <= headers; ++k) header += platform::Format(u",[ReportHeader%d]", static_cast<int32_t>(k));
    CQGlobal::FilePrintfString(file.get(), code, u"%s\n", header);
    for (const CGroup* group : master)
        for (const CPage* page : *group)
            for (const CField* field : *page) {
                platform::String row = Cell(group->Name) + u"," + Cell(page->Name) + u"," + Cell(page->PageTitle) +
                                       u"," + Cell(page->PageLayoutMasterSheet);
                for (uint32_t flag :
                     {page->PageTotal, page->PageAverage, page->PageMax, page->PageMin, page->PageLoadFactor})
                    row += platform::String(u",") + Flag(flag);
                for (size_t k = 0; k < targets; ++k)
                    row += platform::String(u",") + Flag(k < page->PageTargets.size() ? page->PageTargets[k] : 1);
                row += u"," + Cell(field->Name);
                for (uint32_t flag : {field->Total, field->Average, field->Max, field->Min, field->LoadFactor})
                    row += platform::String(u",") + Flag(flag);
                row += platform::Format(u",%d", field->Width);
                for (size_t k = 0; k < headers; ++k)
                    row += u"," + Cell(k < field->ReportHeaders.size() ? field->ReportHeaders[k] : platform::String());
                // The row goes as an argument, never as a format: names may hold '%'.
                CQGlobal::FilePrintfString(file.get(), code, u"%s\n", row);
            }
    file->Close();
    return true;
}

namespace {

bool RefuseColumnNumber(const platform::String& cell, platform::String* error) {
    if (error)
        *error = platform::Format(u"Report master: the column number of \"%s\" is larger than %u", cell,
                                  static_cast<uint32_t>(kMaxNumberedProperty));
    return false;
}

}  // namespace

bool ReadReportMasterCsv(CGroups& master, std::u16string_view text, platform::String* error) {
    const std::vector<platform::String> lines = SplitRecords(text);
    master.DeleteAll();
    if (lines.empty()) return false;
    std::vector<platform::String> header;
    CQGlobal::SplitCsvLine(lines[0].view(), header, u',');

    constexpr int kUnassigned = -1;
    std::array<int, kPageColumns.size()> pageColumn;
    pageColumn.fill(kUnassigned);
    std::vector<int> targetColumns;
    int nameColumn = kUnassigned;
    for (size_t i = 0; i < header.size(); ++i) {
        const platform::String& cell = header[i];
        const auto known = std::find_if(kPageColumns.begin(), kPageColumns.end(),
                                        [&](std::u16string_view column) { return cell.EqualsNoCase(column); });
        if (known != kPageColumns.end() && pageColumn[known - kPageColumns.begin()] == kUnassigned) {
            pageColumn[known - kPageColumns.begin()] = static_cast<int>(i);
        } else if (cell.StartsWithNoCase(u"[PageTarget")) {
            const size_t n = *NumberedPropertyIndex(cell.view().substr(1), u"PageTarget");
            if (n > kMaxNumberedProperty) return RefuseColumnNumber(cell, error);
            // A gap in the numbers stays at its default instead of taking some other column.
            if (targetColumns.size() < n) targetColumns.resize(n, kUnassigned);
            targetColumns[n - 1] = static_cast<int>(i);
        } else if (cell.StartsWithNoCase(u"[ReportHeader") &&
                   NumberedPropertyIndex(cell.view().substr(1), u"ReportHeader") > kMaxNumberedProperty) {
            return RefuseColumnNumber(cell, error);
        } else if (cell.EqualsNoCase(u"[Name]") && nameColumn == kUnassigned) {
            nameColumn = static_cast<int>(i);
        }
    }
    if (pageColumn[kGroupColumn] == kUnassigned || pageColumn[kPageColumn] == kUnassigned || nameColumn == kUnassigned)
        return false;

    platform::String currentGroup, currentPageName;
    CPage* currentPage = nullptr;
    for (size_t l = 1; l < lines.size(); ++l) {
        std::vector<platform::String> cells;
        CQGlobal::SplitCsvLine(lines[l].view(), cells, u',');
        if (cells.size() < header.size()) continue;
        const platform::String& groupName = cells[pageColumn[kGroupColumn]];
        const platform::String& pageName = cells[pageColumn[kPageColumn]];
        if (groupName.IsEmpty() || pageName.IsEmpty()) continue;
        if (!currentPage || groupName != currentGroup || pageName != currentPageName) {
            currentGroup = groupName;
            currentPageName = pageName;
            CGroup* group = master.FindByName(groupName.c_str());
            if (!group) {
                group = new CGroup;
                group->Name = groupName;
                master.Add(group);
            }
            currentPage = group->FindByName(pageName.c_str());
            if (!currentPage) {
                currentPage = new CPage;
                currentPage->Name = pageName;
                for (size_t c = 2; c < kPageColumns.size(); ++c) {
                    if (pageColumn[c] == kUnassigned) continue;
                    const std::u16string_view column = kPageColumns[c];
                    currentPage->SetPropertyByName(column.substr(1, column.size() - 2),
                                                   CNValue(cells[pageColumn[c]].view()));
                }
                for (size_t k = 0; k < targetColumns.size(); ++k) {
                    if (targetColumns[k] == kUnassigned) continue;
                    currentPage->SetPropertyByName(
                        platform::Format(u"PageTarget%d", static_cast<int32_t>(k + 1)).view(),
                        CNValue(cells[targetColumns[k]].view()));
                }
                group->Add(currentPage);
            }
        }
        auto* field = new CField;
        const platform::String& name = cells[nameColumn];
        field->Name = name;
        for (size_t j = 0; j < header.size(); ++j) {
            const int column = static_cast<int>(j);
            if (column == pageColumn[kGroupColumn] || column == pageColumn[kPageColumn] || column == nameColumn)
                continue;
            const std::u16string_view cell = header[j].view();
            if (cell.size() < 2) continue;
            field->SetPropertyByName(cell.substr(1, cell.size() - 2), CNValue(cells[j].view()));
        }
        if (name.IsEmpty() || currentPage->FindByName(name.c_str()) || IsCalculatedFieldName(name.view()))
            field->Writable = 0;
        currentPage->Add(field);
    }
    return true;
}

bool ReadReportMasterFile(CGroups& master, const platform::String& path, platform::String* error) {
    if (path.IsEmpty()) return false;
    const std::unique_ptr<char16_t[]> text = CQGlobal::ReadTextFile(path);
    if (!text) return false;
    return ReadReportMasterCsv(master, text.get(), error);
}

}  // namespace summaryreport
