// The demand master file through real files: the exact lines of a default master, a full master
// written and read back, hand-written files with loose values, several sections and missing
// attributes, a missing file made with the defaults, and broken documents.
#include <gtest/gtest.h>

#include <filesystem>

#include "demand/demand_master.h"
#include "demand_test_support.h"
#include "support/temp_dir.h"

namespace {

using namespace demand;
using demandtest::PathText;
using demandtest::ReadBytes;
using demandtest::WriteBytes;

const char kDefaultRoot[] =
    "<ROOT Name=\"\" DemandTag=\"\" CurrentValueTag=\"\" EstimateTag=\"\" ResetTag=\"\" CycleType=\"AUTO\" "
    "CycleTime=\"30\" EstimateType=\"TWOPOINTS\" EstimateStartTime=\"5\" EstimatePeriod=\"1\" "
    "EstimateMVNumOfSamples=\"3\" ContractValue=\"0.000000\" TargetValue=\"0.000000\" "
    "ContractValueLineVisible=\"T\" ContractValueLineColor=\"#0000FF\" ContractValueLineStyle=\"SOLID\" "
    "ContractValueLineDrawType=\"HORIZONTAL\" ContractValueLineSize=\"1\" TargetValueLineVisible=\"T\" "
    "TargetValueLineColor=\"#FFFF00\" TargetValueLineStyle=\"SOLID\" TargetValueLineDrawType=\"BOTH\" "
    "TargetValueLineSize=\"1\" CurrentValueLineVisible=\"T\" CurrentValueLineColor=\"#FFFFFF\" "
    "CurrentValueLineStyle=\"SOLID\" CurrentValueLineDrawType=\"SLANTED\" CurrentValueLineSize=\"1\" "
    "EstimateValueLineVisible=\"T\" EstimateValueLineColor=\"#FFFFFF\" EstimateValueLineStyle=\"DOT\" "
    "EstimateValueLineDrawType=\"SLANTED\" EstimateValueLineSize=\"1\" EstimateValueLineBlink=\"F\" "
    "AlarmResetType=\"CYCLERESET\" HoldData=\"1\" HoldDays=\"30\" CounterHigh=\"9999.000000\">\r\n";

class DemandMasterFile : public ::testing::Test {
protected:
    std::filesystem::path File(const char* name) const { return std::filesystem::path(m_dir.path()) / name; }

    testsupport::TempDir m_dir{"demand_file"};
};

TEST_F(DemandMasterFile, ADefaultMasterIsExactlyItsRootAndEmptySections) {
    const CDemandMaster master;
    ASSERT_TRUE(master.SaveToFile(PathText(File("m.xml"))));
    const std::string expected = std::string("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n") +
                                 kDefaultRoot + "<ALARMS>\r\n</ALARMS>\r\n<PASTCACHES>\r\n</PASTCACHES>\r\n</ROOT>\r\n";
    EXPECT_EQ(ReadBytes(File("m.xml")), expected);
    EXPECT_FALSE(master.SaveToFile(platform::String()));
}

TEST_F(DemandMasterFile, AFullMasterReadsBackAsItWasWritten) {
    CDemandMaster master;
    master.name = u"Main & <\"feed\"> 'A' 100%";
    master.comment = u"north";
    master.unit = u"kW";
    master.demandTag = u"Plant.Demand";
    master.cycleType = CDemandMaster::kManual;
    master.estimateType = CDemandMaster::kLeastSquares;
    master.contractValue = 1234.5678901;
    master.counterLow = 5;
    master.counterHigh = 0;
    master.converter = 2.5;
    master.uncertainValue = 0.25;
    master.resetCounterWhenKeepBad = 3;
    master.holdData = 0;
    master.counterHighIsBorder = 1;
    master.estimateValueLineBlink = 1;
    master.targetValueLine.color.ParseText(u"@ValueColor");
    master.currentValueLine.visible = 0;
    auto* alarm = new CAlarm;
    alarm->name = u"High";
    alarm->alarmTag = u"Plant.Alarm1";
    alarm->alarmType = CAlarm::kValue;
    alarm->alarmValue = 350;
    alarm->line.style = LINESTYLE::kDashDotDot;
    master.alarms.Add(alarm);
    master.alarms.Add(new CAlarm);
    auto* cache = new CPastCache;
    cache->name = u"Yesterday";
    cache->pastCacheTag = u"Plant.Past";
    cache->line.size = 3;
    master.pastCaches.Add(cache);
    ASSERT_TRUE(master.SaveToFile(PathText(File("m.xml"))));
    const std::string bytes = ReadBytes(File("m.xml"));
    EXPECT_NE(bytes.find("Name=\"Main &amp; &lt;&quot;feed&quot;&gt; &#39;A&#39; 100%\""), std::string::npos);
    EXPECT_NE(bytes.find("ContractValue=\"1234.567890\""), std::string::npos);
    EXPECT_EQ(bytes.find("CounterHigh="), std::string::npos);
    EXPECT_NE(bytes.find("<ALARM Name=\"High\" AlarmTag=\"Plant.Alarm1\" AlarmType=\"VALUE\" AlarmValue=\"350.000000\" "
                         "LineVisible=\"T\" LineColor=\"#FFFFFF\" LineStyle=\"DASHDOTDOT\" LineDrawType=\"SLANTED\" "
                         "LineSize=\"1\"></ALARM>\r\n"),
              std::string::npos);

    CDemandMaster read;
    read.alarms.Add(new CAlarm);
    ASSERT_TRUE(read.LoadFromFile(PathText(File("m.xml")))) << read.GetLastError().ToUtf8();
    EXPECT_EQ(read.name, master.name);
    EXPECT_EQ(read.comment, master.comment);
    EXPECT_EQ(read.unit, master.unit);
    EXPECT_EQ(read.demandTag, master.demandTag);
    EXPECT_EQ(read.cycleType, CDemandMaster::kManual);
    EXPECT_EQ(read.estimateType, CDemandMaster::kLeastSquares);
    EXPECT_EQ(read.contractValue, 1234.56789);
    EXPECT_EQ(read.counterLow, 5);
    EXPECT_EQ(read.counterHigh, 9999);  // not written at 0, so the reset's value
    EXPECT_EQ(read.converter, 2.5);
    EXPECT_EQ(read.uncertainValue, 0.25);
    EXPECT_EQ(read.resetCounterWhenKeepBad, 3);
    EXPECT_EQ(read.holdData, 0);
    EXPECT_EQ(read.counterHighIsBorder, 1);
    EXPECT_EQ(read.estimateValueLineBlink, 1);
    EXPECT_EQ(read.targetValueLine.color.GetText(), platform::String(u"@ValueColor"));
    EXPECT_EQ(read.currentValueLine.visible, 0);
    ASSERT_EQ(read.alarms.size(), 2u);
    EXPECT_EQ(read.alarms[0]->alarmTag, platform::String(u"Plant.Alarm1"));
    EXPECT_EQ(read.alarms[0]->alarmType, CAlarm::kValue);
    EXPECT_EQ(read.alarms[0]->alarmValue, 350);
    EXPECT_EQ(read.alarms[0]->line.style, LINESTYLE::kDashDotDot);
    EXPECT_EQ(read.alarms[1]->alarmValue, 0.8);
    ASSERT_EQ(read.pastCaches.size(), 1u);
    EXPECT_EQ(read.pastCaches[0]->pastCacheTag, platform::String(u"Plant.Past"));
    EXPECT_EQ(read.pastCaches[0]->line.size, 3);
}

TEST_F(DemandMasterFile, HandWrittenFilesReadLooselyAndBySectionName) {
    WriteBytes(File("h.xml"),
               "<?xml version=\"1.0\"?>\n<MASTER Name=\"a&amp;amp;b\" EstimateValueLineBlink=\"t\" "
               "CounterHighIsBorder=\"TRUE\" HoldData=\"T\" CycleTime=\"12abc\" EstimateType=\"moving_average\" "
               "CycleType=\"WEEKLY\">\n"
               "<ALARM Name=\"stray\"/>\n"
               "<ALARMS><ALARM Name=\"one\" AlarmType=\"value\"/><OTHER/></ALARMS>\n"
               "<PASTCACHES><PASTCACHE Name=\"p\" LineColor=\"#102030\"/></PASTCACHES>\n"
               "<ALARMS><ALARM Name=\"two\" AlarmType=\"VAL\"/></ALARMS>\n"
               "</MASTER>\n");
    CDemandMaster m;
    m.comment = u"kept";
    m.unit = u"kept too";
    m.cycleType = CDemandMaster::kManual;
    ASSERT_TRUE(m.LoadFromFile(PathText(File("h.xml"))));
    EXPECT_EQ(m.name, platform::String(u"a&b"));
    EXPECT_EQ(m.estimateValueLineBlink, 0);
    EXPECT_EQ(m.counterHighIsBorder, 0);
    EXPECT_EQ(m.holdData, 1);
    EXPECT_EQ(m.cycleTime, 12);
    EXPECT_EQ(m.estimateType, CDemandMaster::kMovingAverage);
    EXPECT_EQ(m.cycleType, CDemandMaster::kAuto);
    EXPECT_EQ(m.comment, platform::String(u"kept"));
    EXPECT_EQ(m.unit, platform::String(u"kept too"));
    ASSERT_EQ(m.alarms.size(), 2u);
    EXPECT_EQ(m.alarms[0]->name, platform::String(u"one"));
    EXPECT_EQ(m.alarms[0]->alarmType, CAlarm::kValue);
    EXPECT_EQ(m.alarms[1]->name, platform::String(u"two"));
    EXPECT_EQ(m.alarms[1]->alarmType, CAlarm::kPercent);
    ASSERT_EQ(m.pastCaches.size(), 1u);
    EXPECT_EQ(m.pastCaches[0]->line.color.GetText(), platform::String(u"#102030"));
}

TEST_F(DemandMasterFile, AMissingFileIsMadeWithTheDefaultsAndRead) {
    CDemandMaster m;
    m.name = u"old";
    m.demandTag = u"old tag";
    m.comment = u"c";
    m.unit = u"u";
    m.cycleTime = 10;
    m.alarms.Add(new CAlarm);
    ASSERT_TRUE(m.LoadFromFile(PathText(File("new.xml"))));
    EXPECT_TRUE(std::filesystem::exists(File("new.xml")));
    EXPECT_EQ(m.name, platform::String());
    EXPECT_EQ(m.demandTag, platform::String());
    EXPECT_EQ(m.cycleTime, 30);
    EXPECT_EQ(m.comment, platform::String(u"c"));
    EXPECT_EQ(m.unit, platform::String(u"u"));
    EXPECT_EQ(m.alarms.size(), 0u);

    // Forced, an existing file is written over with the defaults.
    WriteBytes(File("x.xml"), "not xml");
    EXPECT_TRUE(CDemandMaster::CreateFileIfMissing(PathText(File("x.xml")), false));
    EXPECT_EQ(ReadBytes(File("x.xml")), "not xml");
    EXPECT_TRUE(CDemandMaster::CreateFileIfMissing(PathText(File("x.xml")), true));
    EXPECT_NE(ReadBytes(File("x.xml")).find(kDefaultRoot), std::string::npos);
}

TEST_F(DemandMasterFile, BrokenDocumentsFailWithTheirReason) {
    struct Case {
        const char* bytes;
        std::string error;
    };
    const std::string path = File("b.xml").string();
    const Case cases[] = {
        {"<ROOT Name=\"x\"><ALARMS></ROOT>", "Can't load file. File:" + path},
        {"<?xml version=\"1.0\"?><!DOCTYPE ROOT [<!ENTITY e \"x\">]><ROOT Name=\"&e;\"/>",
         "Can't load file. File:" + path},
        {"<?xml version=\"1.0\" encoding=\"UTF-7\"?>+ADw-!DOCTYPE ROOT+AD4-<ROOT Name=\"x\"/>",
         "Can't load file. File:" + path},
        {"<ROOT Name=\"x\" Name=\"y\"/>", "Can't load file. File:" + path},
        {"", "Can't load file. File:" + path},
    };
    for (const Case& c : cases) {
        WriteBytes(File("b.xml"), c.bytes);
        CDemandMaster m;
        m.name = u"before";
        EXPECT_FALSE(m.LoadFromFile(PathText(File("b.xml"))));
        EXPECT_EQ(m.GetLastError().ToUtf8(), c.error);
        EXPECT_EQ(m.name, platform::String(u"before"));
    }
    CDemandMaster m;
    EXPECT_FALSE(m.LoadFromFile(platform::String()));
}

}  // namespace
