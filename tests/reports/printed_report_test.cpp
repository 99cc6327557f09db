// The printed report: its data file through real files, the report printer's arguments, and the
// "Report" object's methods starting a recording stand-in printer named in the program settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/file_system.h"
#include "platform/process.h"
#include "platform/registry_store.h"
#include "report_test_support.h"
#include "reports/report_object.h"
#include "support/temp_dir.h"

namespace {

using platform::String;
using reporttest::Call;
using reporttest::Invoke;
using reporttest::Owned;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

String Native(const std::string& path) { return String(path.c_str()); }

class DataFile : public ::testing::Test {
protected:
    std::string Write(const CNPrintReport& report) {
        const std::string path = dir.path() + "/data.txt";
        EXPECT_TRUE(report.WriteDataFile(Native(path)));
        return ReadFile(path);
    }
    testsupport::TempDir dir{"print_report"};
};

TEST_F(DataFile, RecordsInNameOrderWithoutSections) {
    CNPrintReport report;
    report.AddData(u"Total", CNValue(12.5));
    report.AddData(u"Name", CNValue(u"Line 1"));
    report.AddData(u"Name", CNValue(u"second"));  // the first value stays
    report.AddData(u"name", CNValue(u"two\nlines"));
    report.AddData(u"Count", CNValue(3.0));
    report.AddData(u"Flag", CNValue(true));
    EXPECT_EQ(Write(report),
              "\xEF\xBB\xBF"
              "Count\r\n3\r\n\r\n"
              "Flag\r\nT\r\n\r\n"
              "Name\r\n\"Line 1\"\r\n\r\n"
              "Total\r\n12.5\r\n\r\n"
              "name\r\n\"two%ret%lines\"\r\n\r\n");
}

TEST_F(DataFile, SectionsPerPageAndNothingWithoutData) {
    CNPrintReport report;
    EXPECT_FALSE(report.WriteDataFile(Native(dir.path() + "/none.txt")));
    report.AddData(u"b", CNValue(2.0));
    report.AddData(u"a", CNValue(1.0));
    report.AddPage(u"Morning");
    report.AddData(u"x", CNValue(u"m"));
    report.AddPage(u"Evening");
    EXPECT_EQ(Write(report),
              "\xEF\xBB\xBF[]\r\na\r\n1\r\n\r\nb\r\n2\r\n\r\n[Morning]\r\nx\r\n\"m\"\r\n\r\n[Evening]\r\n");
    report.ClearData();
    EXPECT_FALSE(report.WriteDataFile(Native(dir.path() + "/none.txt")));
    report.AddData(u"y", CNValue(1.0));  // still in sections: an unnamed one
    EXPECT_EQ(Write(report), "\xEF\xBB\xBF[]\r\ny\r\n1\r\n\r\n");
}

TEST(ReportPrinterArguments, FixedOrderAndNoValueWithAQuote) {
    CNPrintReport::PRINTJOB job;
    job.data = u"/tmp/d";
    job.file = u"t.xlsx";
    using Args = std::vector<String>;
    EXPECT_EQ(CNPrintReport::BuildPrinterArguments(job),
              (Args{u"printreport.exe", u"/data:/tmp/d", u"/file:t.xlsx", u"/sheet:"}));
    job.sheet = u"S1";
    job.outputFile = u"o.pdf";
    job.outputFile2 = u"o2.pdf";
    job.printer = u"(default)";
    job.paper = u"A4";
    job.orientation = u"landscape";
    job.preview = job.deleteFile = job.excel = job.progressBar = true;
    job.sheetNameType = u"type";
    job.sheetNameHeader = u"head";
    job.startWait = 1500;
    EXPECT_EQ(CNPrintReport::BuildPrinterArguments(job),
              (Args{u"printreport.exe", u"/data:/tmp/d", u"/file:t.xlsx", u"/sheet:S1", u"/outputfile:o.pdf",
                    u"/outputfile2:o2.pdf", u"/printer:(default)", u"/paper:A4", u"/orient:landscape", u"/preview",
                    u"/del", u"/excel", u"/outputsheetnametype:type", u"/outputsheetnameheader:head", u"/progressbar",
                    u"/startwait:1500"}));
    for (String CNPrintReport::PRINTJOB::*field :
         {&CNPrintReport::PRINTJOB::sheet, &CNPrintReport::PRINTJOB::outputFile,
          &CNPrintReport::PRINTJOB::sheetNameHeader}) {
        CNPrintReport::PRINTJOB quoted = job;
        quoted.*field = u"a\"b";
        EXPECT_TRUE(CNPrintReport::BuildPrinterArguments(quoted).empty());
    }
}

// A stand-in report printer: it records its arguments one per line and a copy of the data file,
// then marks itself done.
class PrintedReport : public ::testing::Test {
protected:
    void SetUp() override {
        log = dir.path() + "/printed";
        const std::string script = testsupport::WriteScript(
            dir.path(), "recording-printer",
            "for a in \"$@\"; do echo \"$a\" >> '" + log + "'; case \"$a\" in /data:*) cp \"${a#/data:}\" '" + log +
                ".data'; rm -f \"${a#/data:}\";; esac; done; touch '" + log + ".done'");
        auto& store = platform::GetRegistryStore();
        ASSERT_EQ(store.CreateKey(platform::RegistryRoot::CurrentUser, platform::kProgramsRegistryKey),
                  platform::RegistryStatus::Ok);
        ASSERT_EQ(store.SetValue(platform::RegistryRoot::CurrentUser, platform::kProgramsRegistryKey,
                                 u"printreport.exe", platform::MakeRegistryString(Native(script).view())),
                  platform::RegistryStatus::Ok);
    }
    bool Run(const char16_t* method, std::vector<CNValue> args) {
        Call call(std::move(args));
        return Invoke(*report, method, call);
    }
    testsupport::TempDir dir{"printed_report"};
    std::string log;
    Owned<CNPReport> report;
};

TEST_F(PrintedReport, ScriptCollectsPagesAndPrints) {
    EXPECT_FALSE(Run(u"AddPage", {CNValue(u"a"), CNValue(u"b")}));
    EXPECT_FALSE(Run(u"AddData", {CNValue(u"a")}));
    EXPECT_FALSE(Run(u"Print", {CNValue(u"template.xlsx")})) << "without pages a sheet is needed";
    EXPECT_TRUE(Run(u"Print", {CNValue(u"template.xlsx"), CNValue(u"S1")}));  // nothing collected: nothing starts
    Call error({});
    ASSERT_TRUE(Invoke(*report, u"GetLastError", error));
    EXPECT_TRUE(error.result.GetBool(0)) << "no result of its own";

    EXPECT_TRUE(Run(u"AddPage", {CNValue(u"Morning")}));
    EXPECT_TRUE(Run(u"AddData", {CNValue(u"Total"), CNValue(12.5)}));
    EXPECT_TRUE(Run(u"AddData", {CNValue(u"Name"), CNValue(u"Line 1")}));
    EXPECT_TRUE(Run(u"Print", {CNValue(u"template.xlsx")}));
    const std::string args = testsupport::ReadWhenDone(log);
    std::istringstream lines(args);
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);) got.push_back(line);
    ASSERT_EQ(got.size(), 6u) << args;
    EXPECT_EQ(got[0].rfind("/data:" + platform::GetUserTempFolder(), 0), 0u) << got[0];
    const std::vector<std::string> rest = {"/file:template.xlsx", "/sheet:", "/printer:(default)", "/del",
                                           "/progressbar"};
    EXPECT_EQ(std::vector<std::string>(got.begin() + 1, got.end()), rest);
    EXPECT_EQ(ReadFile(log + ".data"), "\xEF\xBB\xBF[Morning]\r\nName\r\n\"Line 1\"\r\n\r\nTotal\r\n12.5\r\n\r\n");
    EXPECT_EQ(report->GetClassName(), u"Report");
    CNValue text;
    ASSERT_TRUE(report->GetPropertyByName(CNPObject::kPropertyCurrent, u"Text", text));
    EXPECT_EQ(text.GetText(0), u"Report");
}

}  // namespace
