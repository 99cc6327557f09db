// Fuzz driver: report masters as comma-separated text, as the summary server's
// "LoadReportMaster" reply carries them (UTF-8 text) and as a local file (bytes with any mark).
// What was read is written and must read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_support.h"
#include "reports/report_master_file.h"
#include "reports/summary_report_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& folder = fuzz::DriverFolder("report_master");
    summaryreport::CGroups fromText;
    (void)summaryreport::ReadReportMasterCsv(fromText, fuzz::TextOf(data, size).view());
    const std::filesystem::path input = folder / "in.csv";
    const std::filesystem::path output = folder / "out.csv";
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    summaryreport::CGroups master;
    if (summaryreport::ReadReportMasterFile(master, platform::String::FromUtf8(input.string()))) {
        const platform::String written = platform::String::FromUtf8(output.string());
        if (!summaryreport::WriteReportMasterCsv(master, written)) std::abort();
        summaryreport::CGroups back;
        if (!summaryreport::ReadReportMasterFile(back, written)) std::abort();
    }
    std::error_code ignored;
    std::filesystem::remove(input, ignored);
    std::filesystem::remove(output, ignored);
    return 0;
}
