// The printed report's data file and the start of the report printer with an argument vector
// (never a shell).
#include "reports/print_report.h"

#include "platform/process.h"
#include "util/global.h"

namespace {

using platform::String;

// The Windows name the program settings map to the report printer of the user's choice.
constexpr std::u16string_view kReportPrinterName = u"printreport.exe";

}  // namespace

void CNPrintReport::AddPage(const String& name) {
    auto page = std::make_unique<PAGE>();
    page->Name = name;
    m_currentPage = page.get();
    m_pages.push_back(std::move(page));
    m_hasPages = 1;
}

void CNPrintReport::AddData(const String& name, const CNValue& value, const String& format) {
    if (!m_currentPage) {
        m_pages.push_back(std::make_unique<PAGE>());
        m_currentPage = m_pages.back().get();
    }
    m_currentPage->Data.try_emplace(name, DATA{value, format});
}

void CNPrintReport::ClearData() {
    m_pages.clear();
    m_currentPage = nullptr;
}

bool CNPrintReport::WriteDataFile(const String& path) const {
    if (!m_currentPage) return false;
    uint32_t code = 0, mark = 0;
    util::FileOps::FILEERROR error{};
    std::unique_ptr<util::TextStream> file =
        CQGlobal::OpenTextFile(path, "wt", CQGlobal::GetDefaultFileEncoding(), &code, &mark, &error);
    if (!file) return false;
    for (const auto& page : m_pages) {
        if (m_hasPages) CQGlobal::FilePrintfString(file.get(), code, u"[%s]\n", page->Name);
        for (const auto& [name, data] : page->Data) {
            String literal = data.Value.ToLiteral(CNValue::LiteralEscape::Plain);
            literal.Replace(u"\n", u"%ret%");  // one line per value
            for (const String* line : {&name, static_cast<const String*>(&literal), &data.Format})
                CQGlobal::FilePrintfString(file.get(), code, u"%s\n", *line);
        }
    }
    return file->Close();
}

std::vector<String> CNPrintReport::BuildPrinterArguments(const PRINTJOB& job) {
    struct Switch {
        const char16_t* name;
        const String* value;
        bool always;
    };
    const Switch valued[] = {
        {u"/data:", &job.data, true},
        {u"/file:", &job.file, true},
        {u"/sheet:", &job.sheet, true},
        {u"/outputfile:", &job.outputFile, false},
        {u"/outputfile2:", &job.outputFile2, false},
        {u"/printer:", &job.printer, false},
        {u"/paper:", &job.paper, false},
        {u"/orient:", &job.orientation, false},
    };
    std::vector<String> arguments{String(kReportPrinterName)};
    for (const Switch& s : valued) {
        if (s.value->Find(u'"') >= 0 && (s.always || !s.value->IsEmpty())) return {};
        if (s.always || !s.value->IsEmpty()) arguments.push_back(String(s.name) + *s.value);
    }
    if (job.preview) arguments.emplace_back(u"/preview");
    if (job.deleteFile) arguments.emplace_back(u"/del");
    if (job.excel) arguments.emplace_back(u"/excel");
    for (const Switch& s : {Switch{u"/outputsheetnametype:", &job.sheetNameType, false},
                            Switch{u"/outputsheetnameheader:", &job.sheetNameHeader, false}}) {
        if (s.value->Find(u'"') >= 0) return {};
        if (!s.value->IsEmpty()) arguments.push_back(String(s.name) + *s.value);
    }
    if (job.progressBar) arguments.emplace_back(u"/progressbar");
    if (job.startWait != 0)
        arguments.push_back(String(u"/startwait:") + String::FromUtf8(std::to_string(job.startWait)));
    return arguments;
}

bool CNPrintReport::RunReportPrinter(const PRINTJOB& job) {
    const std::vector<String> arguments = BuildPrinterArguments(job);
    if (arguments.empty()) return false;
    platform::Process process;
    if (!process.Start(arguments)) return false;
    if (!job.wait) {
        process.Detach();
        return true;
    }
    int exitCode = -1;
    if (process.Wait(job.timeOutMs, exitCode) != platform::WaitResult::Exited) {
        process.Kill();
        return false;
    }
    return exitCode == 0;
}

bool CNPrintReport::Print(const String& dataFile, const String& file, const String& sheet, const String& printer,
                          const String& outputFile, const String& outputFile2, bool preview, bool excel,
                          uint32_t startWait, bool wait, int32_t timeOutMs, const String& sheetNameType,
                          const String& sheetNameHeader, bool progressBar) {
    if (!WriteDataFile(dataFile)) return false;
    PRINTJOB job;
    job.data = dataFile;
    job.file = file;
    job.sheet = m_hasPages ? String() : sheet;
    job.printer = printer;
    job.outputFile = outputFile;
    job.outputFile2 = outputFile2;
    job.preview = preview;
    job.deleteFile = true;  // the printer removes the data file when it is done with it
    job.excel = excel;
    job.startWait = startWait;
    job.wait = wait;
    job.timeOutMs = timeOutMs;
    job.sheetNameType = sheetNameType;
    job.sheetNameHeader = sheetNameHeader;
    job.progressBar = progressBar;
    return RunReportPrinter(job);
}
