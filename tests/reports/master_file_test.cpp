// The report master file through real files: what the writer puts in each row, what the reader
// takes back, its header rules and the Writable decision.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "reports/report_master_file.h"
#include "reports/summary_report_model.h"

namespace {

using namespace summaryreport;

class MasterFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() / ("master_file_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        path = dir / "master.csv";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    platform::String Path() const { return platform::String(path.string().c_str()); }
    std::string Bytes() const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void Write(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }

    std::filesystem::path dir, path;
};

CField* AddField(CPage& page, const char16_t* name, std::vector<platform::String> headers = {}) {
    auto* field = new CField;
    field->Name = name;
    field->ReportHeaders = std::move(headers);
    page.Add(field);
    return field;
}

CPage* AddPage(CGroups& master, const char16_t* group, const char16_t* page) {
    CGroup* g = master.FindByName(group);
    if (!g) {
        g = new CGroup;
        g->Name = group;
        master.Add(g);
    }
    auto* p = new CPage;
    p->Name = page;
    g->Add(p);
    return p;
}

TEST_F(MasterFile, WritesHeaderAndRowsThenReadsThemBack) {
    CGroups master;
    CPage* a = AddPage(master, u"Plant", u"Daily");
    a->PageTitle = u"Day 100%";
    a->PageTargets = {0, 1};
    a->PageLoadFactor = 1;
    CField* temp = AddField(*a, u"CO2 10%", {u"h1", u"h2", u"h3", u"h4"});
    temp->Width = 80;
    temp->Max = 0;
    AddField(*a, u"Flow, \"main\"\nline 2");
    CPage* b = AddPage(master, u"Plant", u"Monthly");
    b->PageTargets = {1, 1, 0};
    AddField(*b, u"Energy");
    AddPage(master, u"Empty", u"NoFields");  // a page without fields writes no row

    ASSERT_TRUE(WriteReportMasterCsv(master, Path()));
    const std::string bytes = Bytes();
    EXPECT_EQ(bytes,
              "\xEF\xBB\xBF"
              "[Group],[Page],[PageTitle],[PageLayoutMasterSheet],[PageTotal],[PageAverage],[PageMax],[PageMin],"
              "[PageLoadFactor],[PageTarget1],[PageTarget2],[PageTarget3],[Name],[Total],[Average],[Max],[Min],"
              "[LoadFactor],[Width],[ReportHeader1],[ReportHeader2],[ReportHeader3],[ReportHeader4]\r\n"
              "Plant,Daily,Day 100%,,T,T,T,T,T,F,T,T,CO2 10%,T,T,F,T,F,80,h1,h2,h3,h4\r\n"
              "Plant,Daily,Day 100%,,T,T,T,T,T,F,T,T,\"Flow, \"\"main\"\"\r\nline 2\",T,T,T,T,F,-1,,,,\r\n"
              "Plant,Monthly,,,T,T,T,T,F,T,T,F,Energy,T,T,T,T,F,-1,,,,\r\n");

    CGroups back;
    ASSERT_TRUE(ReadReportMasterFile(back, Path()));
    ASSERT_EQ(back.size(), 1u);  // the group without fields vanished
    const CGroup* plant = back.GetAt(0);
    ASSERT_EQ(plant->size(), 2u);
    const CPage* daily = plant->GetAt(0);
    EXPECT_EQ(daily->PageTitle, u"Day 100%");
    EXPECT_EQ(daily->PageLoadFactor, 1u);
    EXPECT_EQ(daily->PageTargets, (std::vector<uint32_t>{0, 1, 1}));
    ASSERT_EQ(daily->size(), 2u);
    const CField* co2 = daily->GetAt(0);
    EXPECT_EQ(co2->Name, u"CO2 10%");
    EXPECT_EQ(co2->Width, 80);
    EXPECT_EQ(co2->Max, 0u);
    EXPECT_EQ(co2->ReportHeaders, (std::vector<platform::String>{u"h1", u"h2", u"h3", u"h4"}));
    EXPECT_EQ(daily->GetAt(1)->Name, u"Flow, \"main\"\nline 2");
    EXPECT_EQ(daily->GetAt(1)->ReportHeaders, (std::vector<platform::String>(4)));
    EXPECT_EQ(plant->GetAt(1)->PageTargets, (std::vector<uint32_t>{1, 1, 0}));
}

TEST_F(MasterFile, ReaderRules) {
    // Duplicate and lower-case headers, a skipped row, a later row of the same page with another
    // title, CR LF endings, a name holding a comma, and the Writable decision.
    const std::u16string text =
        u"[group],[GROUP],[Page],[PageTitle],[Name],[total],[Min],[Name]\r\n"
        u"G,X,P,First,A,F,F,A\r\n"
        u"G,X,,Skipped,B,T,T,B\r\n"
        u"G,X,P,Second,A,T,T,A\r\n"
        u"G,X,P,Third,[CAL:Sum],T,T,[CAL:Sum]\r\n"
        u"G,X,P,Third,[cal],T,T,[cal]\r\n"
        u"G,X,P,Third,[calc],T,T,[calc]\r\n"
        u"G,X,P,Third,,T,T,\r\n"
        u"G,X,P,Third,\"quoted, name\",T,T,Q\r\n"
        u"G,X,P,Third,a,b,c,d,T,F\r\n"
        u"G,X,P,short\r\n";
    CGroups master;
    ASSERT_TRUE(ReadReportMasterCsv(master, text));
    ASSERT_EQ(master.size(), 1u);
    EXPECT_EQ(master.GetAt(0)->Name, u"G");  // the first of [group] and [GROUP]
    const CPage* page = master.GetAt(0)->GetAt(0);
    EXPECT_EQ(page->PageTitle, u"First");
    struct Expect {
        const char16_t* name;
        uint32_t writable;
        uint32_t total;
        uint32_t min;
    };
    const Expect expected[] = {{u"A", 1, 1, 0},      {u"A", 0, 1, 1}, {u"[CAL:Sum]", 0, 1, 1}, {u"[cal]", 0, 1, 1},
                               {u"[calc]", 1, 1, 1}, {u"", 0, 1, 1},  {u"Q", 1, 1, 1},         {u"d", 1, 1, 0}};
    ASSERT_EQ(page->size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const CField* field = page->GetAt(static_cast<int>(i));
        // [total] is no field property (names are exact), so Total keeps its default.
        EXPECT_EQ(field->Name, expected[i].name) << i;
        EXPECT_EQ(field->Writable, expected[i].writable) << i;
        EXPECT_EQ(field->Total, expected[i].total) << i;
        EXPECT_EQ(field->Min, expected[i].min) << i;
    }
}

TEST_F(MasterFile, NumberedColumnsAreBoundedAndAMasterPastTheBoundIsRefused) {
    const struct {
        std::u16string header;
        bool read;
        const char* error;  // empty when read
    } cases[] = {
        {u"[PageTarget999999999]", false,
         "Report master: the column number of \"[PageTarget999999999]\" is larger than 1024"},
        {u"[ReportHeader2000000000]", false,
         "Report master: the column number of \"[ReportHeader2000000000]\" is larger than 1024"},
        {u"[PageTarget2000000000]", false,
         "Report master: the column number of \"[PageTarget2000000000]\" is larger than 1024"},
        {u"[ReportHeader99999999999999999999]", false,
         "Report master: the column number of \"[ReportHeader99999999999999999999]\" is larger than 1024"},
        {u"[PageTarget1025]", false, "Report master: the column number of \"[PageTarget1025]\" is larger than 1024"},
        {u"[PageTarget1024]", true, ""},
        {u"[ReportHeader1024]", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::String(c.header).ToUtf8());
        CGroups master;
        AddField(*AddPage(master, u"G", u"P"), u"F");
        platform::String error;
        EXPECT_EQ(ReadReportMasterCsv(master, u"[Group],[Page],[Name]," + c.header + u"\nG,P,A,x\n", &error), c.read);
        EXPECT_EQ(error.ToUtf8(), c.error);
        EXPECT_EQ(master.empty(), !c.read);
    }
    // A script's property names keep the same bound.
    CField field;
    EXPECT_FALSE(field.SetPropertyByName(u"ReportHeader1025", CNValue(u"x")));
    EXPECT_TRUE(field.SetPropertyByName(u"ReportHeader1024", CNValue(u"x")));
    EXPECT_EQ(field.ReportHeaders.size(), 1024u);
    CPage page;
    EXPECT_FALSE(page.SetPropertyByName(u"PageTarget4294967297", CNValue(true)));
    EXPECT_TRUE(page.PageTargets.empty());
}

TEST_F(MasterFile, BadHeadersAndEmptyTextsEmptyTheMaster) {
    CGroups master;
    AddField(*AddPage(master, u"G", u"P"), u"F");
    EXPECT_FALSE(ReadReportMasterCsv(master, u"[Group],[Page],[Title]\nG,P,x\n"));
    EXPECT_TRUE(master.empty());
    AddField(*AddPage(master, u"G", u"P"), u"F");
    EXPECT_FALSE(ReadReportMasterCsv(master, u"\r\n  \n"));
    EXPECT_TRUE(master.empty());
    EXPECT_FALSE(WriteReportMasterCsv(master, platform::String()));
    EXPECT_FALSE(ReadReportMasterFile(master, Path()));  // no such file
    EXPECT_FALSE(WriteReportMasterCsv(master, platform::String((dir / "no" / "\x01/").string().c_str())));
}

}  // namespace
