// Fuzz driver: what a script collects for a printed report, one line an entry ("[name" a new
// page, "name=literal|format" a value), written as the report printer's data file in a folder of
// the driver's own; the last line's parts (split at '|') fill the printer's job for its
// arguments.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "fuzz_support.h"
#include "reports/print_report.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& folder = fuzz::DriverFolder("print_report_data");
    const platform::String text = fuzz::TextOf(data, size);
    std::u16string_view rest = text.view();
    std::u16string_view last;
    CNPrintReport report;
    for (int lines = 0; !rest.empty() && lines < 256; ++lines) {
        const size_t end = rest.find(u'\n');
        const std::u16string_view line = rest.substr(0, end);
        rest = end == std::u16string_view::npos ? std::u16string_view() : rest.substr(end + 1);
        last = line;
        if (!line.empty() && line[0] == u'[') {
            report.AddPage(platform::String(line.substr(1)));
            continue;
        }
        const size_t eq = line.find(u'=');
        if (eq == std::u16string_view::npos) continue;
        const std::u16string_view value = line.substr(eq + 1);
        const size_t bar = value.find(u'|');
        CNValue parsed;
        parsed.ParseLiteral(value.substr(0, bar), CNValue::LiteralEscape::Plain);
        report.AddData(platform::String(line.substr(0, eq)), parsed,
                       bar == std::u16string_view::npos ? platform::String() : platform::String(value.substr(bar + 1)));
    }
    const std::filesystem::path file = folder / "report.dat";
    (void)report.WriteDataFile(platform::String::FromUtf8(file.string()));
    std::vector<platform::String> parts;
    for (size_t bar; (bar = last.find(u'|')) != std::u16string_view::npos; last.remove_prefix(bar + 1))
        parts.emplace_back(last.substr(0, bar));
    parts.emplace_back(last);
    parts.resize(10);
    CNPrintReport::PRINTJOB job;
    job.data = parts[0];
    job.file = parts[1];
    job.sheet = parts[2];
    job.printer = parts[3];
    job.paper = parts[4];
    job.orientation = parts[5];
    job.outputFile = parts[6];
    job.outputFile2 = parts[7];
    job.sheetNameType = parts[8];
    job.sheetNameHeader = parts[9];
    job.preview = job.excel = job.progressBar = (size & 1) != 0;
    (void)CNPrintReport::BuildPrinterArguments(job);
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return 0;
}
