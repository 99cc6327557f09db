// The trace log: line format with a fixed clock, truncation once per run, lines of several
// threads, the mapped per-user folder and symbolic links at the log's name. Real files in
// temporary folders; XDG_DATA_HOME points at one for the whole executable.
#include "util/trace_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/trace_sink.h"
#include "platform/clock.h"
#include "platform/path_mapper.h"
#include "support/scoped_env.h"
#include "util/global.h"

namespace fs = std::filesystem;
using platform::String;
using TRACELOG = util::TraceLogOps::TRACELOG;

namespace {

const std::string kMark = "\xEF\xBB\xBF";

std::string MakeTempFolder(const char* name) {
    std::string pattern = (fs::temp_directory_path() / (std::string(name) + ".XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

// The data folder (and so the drive-letter folders) of this test run. Set before any test, as the
// process's path mapper reads it once when it is first used.
std::string g_dataHome;

class DataHomeEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        g_dataHome = MakeTempFolder("trace_log_data");
        ASSERT_FALSE(g_dataHome.empty());
        m_dataHome = std::make_unique<testsupport::ScopedEnv>("XDG_DATA_HOME", g_dataHome.c_str());
    }
    void TearDown() override {
        m_dataHome.reset();
        std::error_code ignored;
        fs::remove_all(g_dataHome, ignored);
    }

private:
    std::unique_ptr<testsupport::ScopedEnv> m_dataHome;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new DataHomeEnvironment);

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// 2024-03-05 01:02:03.250 UTC; shown at +09:00 as 10:02:03.
platform::FileTime FixedMoment() {
    const platform::SystemTime st{2024, 3, 0, 5, 1, 2, 3, 250};
    return platform::FileTimeFromSystemTime(st).value();
}

// The message of a line "YYYY/MM/DD hh:mm:ss,counter,message"; empty when the line has another form.
std::string MessageOf(const std::string& line) {
    const std::string form = "dddd/dd/dd dd:dd:dd,";
    if (line.size() <= form.size()) return {};
    for (size_t i = 0; i < form.size(); ++i) {
        if (form[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(line[i])) : line[i] != form[i]) return {};
    }
    size_t end = form.size();
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
    if (end == form.size() || end == line.size() || line[end] != ',') return {};
    return line.substr(end + 1);
}

class TraceLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = MakeTempFolder("trace_log");
        ASSERT_FALSE(m_folder.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    std::string PathOf(const char* name) const { return m_folder + "/" + name; }

    std::string m_folder;
};

TEST_F(TraceLogTest, LinesCarryLocalTimeCounterAndMessageUnescaped) {
    platform::FixedClock clock(FixedMoment(), 4294967290u, platform::TimeZone::FixedOffset(9 * 3600));
    platform::ScopedClockOverride useClock(clock);
    const std::string path = PathOf("dump.txt");
    TRACELOG log;
    log.SetPath(String::FromUtf8(path), true);

    ASSERT_TRUE(log.WriteTraceLine(u"first"));
    clock.Advance(300);  // same second; the counter wraps past 2^32
    ASSERT_TRUE(log.WriteTraceLine(u"second"));
    ASSERT_TRUE(log.WriteTraceLine(u"line one\nline two \u00e4\u65e5"));

    EXPECT_EQ(ReadAll(path), kMark +
                                 "2024/03/05 10:02:03,4294967290,first\n"
                                 "2024/03/05 10:02:03,294,second\n"
                                 "2024/03/05 10:02:03,294,line one\n"
                                 "line two \xC3\xA4\xE6\x97\xA5\n");
}

TEST_F(TraceLogTest, TruncatesOnlyAtTheFirstWriteOfARun) {
    platform::FixedClock clock(FixedMoment(), 7, platform::TimeZone::FixedOffset(0));
    platform::ScopedClockOverride useClock(clock);
    const std::string path = PathOf("dump.txt");
    WriteFile(path, "left from before\n");

    {
        TRACELOG run;
        run.SetPath(String::FromUtf8(path), true);
        EXPECT_EQ(ReadAll(path), "left from before\n");  // nothing happens before the first line
        ASSERT_TRUE(run.WriteTraceLine(u"a1"));
        ASSERT_TRUE(run.WriteTraceLine(u"a2"));
        // Setting the log again does not reopen the file, so it is not emptied again.
        run.SetPath(String::FromUtf8(path), true);
        ASSERT_TRUE(run.WriteTraceLine(u"a3"));
        EXPECT_EQ(ReadAll(path), kMark +
                                     "2024/03/05 01:02:03,7,a1\n"
                                     "2024/03/05 01:02:03,7,a2\n"
                                     "2024/03/05 01:02:03,7,a3\n");
    }
    {
        TRACELOG nextRun;
        nextRun.SetPath(String::FromUtf8(path), true);
        ASSERT_TRUE(nextRun.WriteTraceLine(u"b1"));
        EXPECT_EQ(ReadAll(path), kMark + "2024/03/05 01:02:03,7,b1\n");
    }
    {
        TRACELOG appending;
        appending.SetPath(String::FromUtf8(path), false);
        ASSERT_TRUE(appending.WriteTraceLine(u"c1"));
        EXPECT_EQ(ReadAll(path), kMark + "2024/03/05 01:02:03,7,b1\n2024/03/05 01:02:03,7,c1\n");
    }
}

TEST_F(TraceLogTest, WritesNothingWithoutAPathAndRetriesAFailedOpen) {
    TRACELOG log;
    EXPECT_FALSE(log.WriteTraceLine(u"no path"));

    // A file where a folder should be: the open fails until it is out of the way.
    const std::string blocker = PathOf("sub");
    WriteFile(blocker, "x");
    const std::string path = blocker + "/dump.txt";
    log.SetPath(String::FromUtf8(path), true);
    EXPECT_FALSE(log.WriteTraceLine(u"lost"));
    ASSERT_TRUE(fs::remove(blocker));
    ASSERT_TRUE(log.WriteTraceLine(u"kept"));
    const std::string text = ReadAll(path);
    EXPECT_EQ(text.find("lost"), std::string::npos);
    EXPECT_NE(text.find(",kept\n"), std::string::npos);
}

TEST_F(TraceLogTest, LinesOfThreeThreadsNeverInterleave) {
    const std::string path = PathOf("dump.txt");
    TRACELOG log;
    log.SetPath(String::FromUtf8(path), true);
    constexpr int kThreads = 3;
    constexpr int kLines = 400;
    const std::string padding(300, 'x');  // long lines make a torn write likely if it could happen

    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&log, &padding, t] {
            for (int i = 0; i < kLines; ++i) {
                log.WriteTraceLine(String::FromUtf8("t" + std::to_string(t) + "-" + std::to_string(i) + "-" + padding));
            }
        });
    }
    for (std::thread& writer : writers) writer.join();

    std::string text = ReadAll(path);
    ASSERT_EQ(text.compare(0, kMark.size(), kMark), 0);
    text.erase(0, kMark.size());
    std::set<std::string> seen;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::string message = MessageOf(line);
        // "t<thread>-<line>-" and the whole padding: a torn or mixed line fails here.
        ASSERT_TRUE(message.size() > padding.size() && message.compare(0, 1, "t") == 0 &&
                    message.compare(message.size() - padding.size() - 1, std::string::npos, "-" + padding) == 0)
            << line.substr(0, 80);
        EXPECT_TRUE(seen.insert(message.substr(0, message.size() - padding.size())).second) << "twice: " << line;
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(kThreads * kLines));
}

TEST_F(TraceLogTest, SymbolicLinkAtTheLogsNameIsNotFollowed) {
    struct Case {
        const char* name;
        bool truncate;
        bool targetExists;
    };
    const Case cases[] = {
        {"truncating, existing target", true, true},
        {"appending, existing target", false, true},
        {"dangling link", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = PathOf("target.txt");
        const std::string link = PathOf("dump.txt");
        fs::remove(target);
        fs::remove(link);
        if (c.targetExists) WriteFile(target, "precious\n");
        fs::create_symlink(target, link);

        TRACELOG log;
        log.SetPath(String::FromUtf8(link), c.truncate);
        EXPECT_FALSE(log.WriteTraceLine(u"must not land"));
        EXPECT_TRUE(fs::is_symlink(link));
        if (c.targetExists) {
            EXPECT_EQ(ReadAll(target), "precious\n");
        } else {
            EXPECT_FALSE(fs::exists(target));
        }
    }
}

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

TEST_F(TraceLogTest, WindowsPathLandsInThePerUserDriveFolder) {
    const std::string base = g_dataHome + "/trellane-browser";
    const std::string folder = base + "/drives/c/work";
    ASSERT_EQ(platform::GetPathMapper().GetDriveRoot(u'c'), base + "/drives/c")
        << "the path mapper was made before XDG_DATA_HOME was set";

    {
        TRACELOG log;
        log.SetPath(u"c:\\work\\dumpPanel.txt", true);
        ASSERT_TRUE(log.WriteTraceLine(u"mapped"));
    }
    EXPECT_NE(ReadAll(folder + "/dumpPanel.txt").find(",mapped\n"), std::string::npos);
    for (const std::string& made : {base, base + "/drives", base + "/drives/c", folder}) {
        EXPECT_EQ(ModeOf(made), 0700u) << made;
    }

    // A link planted at the mapped name is refused as well.
    const std::string target = m_folder + "/elsewhere.txt";
    WriteFile(target, "precious\n");
    fs::remove(folder + "/dumpPanel.txt");
    fs::create_symlink(target, folder + "/dumpPanel.txt");
    TRACELOG log;
    log.SetPath(u"C:\\Work\\dumpPanel.txt", true);  // the folder found whatever its case
    EXPECT_FALSE(log.WriteTraceLine(u"must not land"));
    EXPECT_EQ(ReadAll(target), "precious\n");
}

// The process's own log, reached through CQGlobal and from the base library. Its file stays open
// for the rest of the run, so this is the only test that uses it.
TEST_F(TraceLogTest, ProcessLogTakesFormattedTracesAndBaseLines) {
    const std::string path = PathOf("process.txt");
    CQGlobal::SetTraceLog(String::FromUtf8(path), true);
    CQGlobal::Trace(u"size %d of %s", 42, String(u"packet"));
    base::Trace(u"from base");
    const std::string text = ReadAll(path);
    EXPECT_NE(text.find(",size 42 of packet\n"), std::string::npos) << text;
    EXPECT_NE(text.find(",from base\n"), std::string::npos) << text;
}

}  // namespace
