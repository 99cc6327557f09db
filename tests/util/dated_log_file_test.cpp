// Dated log files: numbered and daily names, the line limit, the level filter, truncating versus
// appending, the plain-text writer, clearing, and the rotating file's day, hour and size modes.
// Real files in a temporary folder; a fixed clock in UTC holds "now" still.
#include "util/dated_log_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/clock.h"

namespace fs = std::filesystem;
using platform::String;

namespace {

platform::FileTime At(uint16_t year, uint16_t month, uint16_t day, uint16_t hour = 1) {
    return platform::FileTimeFromSystemTime(platform::SystemTime{year, month, 0, day, hour, 2, 3, 0}).value();
}

class DatedLogFileTest : public ::testing::Test {
protected:
    DatedLogFileTest() : m_clock(At(2024, 3, 5), 7, platform::TimeZone::FixedOffset(0)), m_useClock(m_clock) {}

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "dated_log_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    String PathOf(const std::string& name) const { return String::FromUtf8(m_dir + "/" + name); }
    std::string ReadBytes(const std::string& name) const {
        std::ifstream in(m_dir + "/" + name, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    bool Exists(const std::string& name) const { return fs::exists(m_dir + "/" + name); }

    platform::FixedClock m_clock;
    platform::ScopedClockOverride m_useClock;
    std::string m_dir;
};

TEST_F(DatedLogFileTest, NumberedFilesFollowTheLineLimit) {
    CQLogFile log;
    EXPECT_EQ(log.IsConfigured(), 0);
    log.Setup(PathOf("app"), true, false, -1, -1, 2);
    EXPECT_EQ(log.IsConfigured(), 1);
    for (const char16_t* text : {u"one", u"two", u"three", u"four"}) log.Write(0, text);
    // ANSI (no mark), CR LF, the line number before each line; the fourth line opens _01 as line 1.
    EXPECT_EQ(ReadBytes("app_00.txt"),
              "2024/03/05 01:02:03,7,0,one\r\n"
              "2024/03/05 01:02:03,7,1,two\r\n"
              "2024/03/05 01:02:03,7,2,three\r\n");
    EXPECT_EQ(ReadBytes("app_01.txt"), "2024/03/05 01:02:03,7,1,four\r\n");
    EXPECT_EQ(log.GetLineCount(), 2);
}

TEST_F(DatedLogFileTest, DailyNamesChangeWithTheWholeDate) {
    CQLogFile log;
    log.Setup(PathOf("day"), true, true, -1, -1, -1);
    log.Write(0, u"a");
    // The first line of a new day still goes to the old file; the next one opens the new date.
    m_clock.SetNowUtc(At(2024, 3, 6));
    log.Write(0, u"b");
    log.Write(0, u"c");
    // A month later on the same day of the month is a new day too.
    m_clock.SetNowUtc(At(2024, 4, 6));
    log.Write(0, u"d");
    log.Write(0, u"e");

    EXPECT_EQ(ReadBytes("day20240305_00.txt"), "2024/03/05 01:02:03,7,0,a\r\n2024/03/06 01:02:03,7,1,b\r\n");
    EXPECT_EQ(ReadBytes("day20240306_01.txt"), "2024/03/06 01:02:03,7,0,c\r\n2024/04/06 01:02:03,7,1,d\r\n");
    EXPECT_EQ(ReadBytes("day20240406_02.txt"), "2024/04/06 01:02:03,7,0,e\r\n");
}

TEST_F(DatedLogFileTest, LevelFilter) {
    struct Case {
        int32_t minimum;
        int32_t maximum;
        const char* written;
    };
    const Case cases[] = {{2, 5, "25"}, {-1, 5, "125"}, {2, -1, "256"}, {-1, -1, "1256"}};
    for (const Case& c : cases) {
        CQLogFile log;
        log.Setup(PathOf("lv"), true, false, c.minimum, c.maximum, -1);
        for (int32_t level : {1, 2, 5, 6}) log.Write(level, String::FromUtf8(std::to_string(level)));
        log.Close();
        std::string written;
        std::istringstream lines(ReadBytes("lv_00.txt"));
        for (std::string line; std::getline(lines, line);) written += line.substr(line.size() - 2, 1);
        EXPECT_EQ(written, c.written) << c.minimum << ".." << c.maximum;
    }
}

TEST_F(DatedLogFileTest, TruncateReplacesAndAppendAdds) {
    for (bool truncate : {true, false}) {
        SCOPED_TRACE(truncate);
        fs::remove(m_dir + "/tr_00.txt");
        for (const char16_t* text : {u"first", u"second"}) {
            CQLogFile log;
            log.Setup(PathOf("tr"), truncate, false, -1, -1, -1);
            log.Write(0, text);
        }
        EXPECT_EQ(ReadBytes("tr_00.txt"), truncate ? "2024/03/05 01:02:03,7,0,second\r\n"
                                                   : "2024/03/05 01:02:03,7,0,first\r\n"
                                                     "2024/03/05 01:02:03,7,0,second\r\n");
    }
}

TEST_F(DatedLogFileTest, PlainTextLinesAndClearing) {
    CQLogFile log;
    log.WriteText(u"nowhere");  // no name: nothing opened
    EXPECT_EQ(log.ClearFile(), 1);
    EXPECT_TRUE(fs::is_empty(m_dir));

    log.Setup(PathOf("plain.log"), false, true, -1, -1, -1);
    log.WriteText(u"h\u00E9");
    EXPECT_EQ(ReadBytes("plain20240305.log"), "\xEF\xBB\xBFh\xC3\xA9\r\n");

    EXPECT_EQ(log.ClearFile(), 1);  // emptied, and it stays open for the next line
    log.WriteText(u"again");
    log.Close();
    EXPECT_EQ(ReadBytes("plain20240305.log"),
              "\xEF\xBB\xBF"
              "again\r\n");

    // Global form, through the formatter; a filtered level writes nothing.
    LogSetup(PathOf("global"), true, false, 1, 3);
    LogPrintf(3, u"v=%d %s", 42, String(u"x"));
    LogPrintf(4, u"dropped");
    CQLogFile::Global().Close();
    EXPECT_EQ(ReadBytes("global_00.txt"), "2024/03/05 01:02:03,7,0,v=42 x\r\n");
    CQLogFile::Global().Reset();
}

TEST_F(DatedLogFileTest, RotatingFileByDayAndHour) {
    const auto time = [](int month, int day, int hour) { return platform::OleDate::FromParts(2024, month, day, hour); };
    {
        CQRotatingTextFile file;
        file.Setup(PathOf("h.txt"), false, CQRotatingTextFile::kHourly, 0);
        EXPECT_EQ(file.IsConfigured(), 1);
        file.Write(time(3, 5, 10), u"a");
        file.Write(time(3, 5, 10), u"b");
        file.Write(time(3, 6, 10), u"c");  // the same hour on the next day is a new hour
        file.Write(time(3, 6, 11), u"d");
    }
    EXPECT_EQ(ReadBytes("h2024030510.txt"),
              "\xEF\xBB\xBF"
              "a\r\nb\r\n");
    EXPECT_EQ(ReadBytes("h2024030610.txt"),
              "\xEF\xBB\xBF"
              "c\r\n");
    EXPECT_EQ(ReadBytes("h2024030611.txt"),
              "\xEF\xBB\xBF"
              "d\r\n");
    {
        CQRotatingTextFile file;
        file.Setup(PathOf("d.txt"), false, CQRotatingTextFile::kDaily, 0);
        file.Write(time(3, 5, 10), u"a");
        file.Write(time(3, 5, 23), u"b");
        file.Write(time(4, 5, 1), u"c");  // the same day of another month
        CQRotatingTextFile single;
        single.Setup(PathOf("one.txt"), false, CQRotatingTextFile::kSingleFile, 0);
        single.Write(time(3, 5, 10), u"x");
        single.Write(time(9, 9, 9), u"y");
        CQRotatingTextFile unnamed;
        unnamed.Setup(u"", false, CQRotatingTextFile::kSingleFile, 0);
        EXPECT_EQ(unnamed.IsConfigured(), 0);
        unnamed.Write(time(3, 5, 10), u"lost");
    }
    EXPECT_EQ(ReadBytes("d20240305.txt"),
              "\xEF\xBB\xBF"
              "a\r\nb\r\n");
    EXPECT_EQ(ReadBytes("d20240405.txt"),
              "\xEF\xBB\xBF"
              "c\r\n");
    EXPECT_EQ(ReadBytes("one.txt"),
              "\xEF\xBB\xBF"
              "x\r\ny\r\n");
}

TEST_F(DatedLogFileTest, RotatingFileBySize) {
    const platform::OleDate first = platform::OleDate::FromParts(2024, 3, 5, 10, 0, 0);
    const platform::OleDate later = platform::OleDate::FromParts(2024, 3, 5, 10, 0, 1);
    for (bool truncate : {false, true}) {
        SCOPED_TRACE(truncate);
        // Opened twice within the same second: the same name, appended to or emptied again.
        for (const char16_t* text : {u"one", u"two"}) {
            CQRotatingTextFile file;
            file.Setup(PathOf(truncate ? "t.txt" : "a.txt"), truncate, CQRotatingTextFile::kBySize, 1);
            file.Write(first, text);
        }
        EXPECT_EQ(ReadBytes(std::string(truncate ? "t" : "a") + "20240305100000.txt"), truncate ? "\xEF\xBB\xBF"
                                                                                                  "two\r\n"
                                                                                                : "\xEF\xBB\xBF"
                                                                                                  "one\r\ntwo\r\n");
    }

    CQRotatingTextFile file;
    file.Setup(PathOf("s.txt"), false, CQRotatingTextFile::kBySize, 1);
    const String big(1048576 - 8, u'x');  // with mark and CR LF just under 1 MiB
    file.Write(first, big);
    file.Write(first, u"fits");  // below the limit before it is written
    file.Write(later, u"next");  // the file has reached 1 MiB: a new one, named by this time
    file.Close();
    EXPECT_EQ(fs::file_size(m_dir + "/s20240305100000.txt"), 3u + (1048576 - 8) + 2 + 6);
    EXPECT_EQ(ReadBytes("s20240305100001.txt"),
              "\xEF\xBB\xBF"
              "next\r\n");
}

}  // namespace
