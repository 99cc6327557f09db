// "FileTransfer" against our loopback file server: the connection (client kind 5 with its event
// connection), whole files both ways and the "[client]" rule of the FTP transfers, every file and
// folder operation's bytes on the wire, the replies read into the script's variables, refusals,
// pushed completions raised in the heartbeat, and CSV and text files on the server as values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/file_transfer.h"
#include "data_test_support.h"
#include "file_server_peer.h"
#include "remote_db_peer.h"
#include "support/temp_dir.h"

namespace {

using datatest::Call;
using filepeer::ArgReader;
using logintest::Bytes;
using logintest::Concat;
using logintest::U16;
using logintest::U32;
using logintest::Utf16;

using RecordingFileTransfer = datatest::Recording<CNPFileTransfer>;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

platform::String Local(const std::filesystem::path& path) { return platform::String::FromUtf8(path.string()); }

class FileTransfer : public ::testing::Test {
protected:
    void SetUp() override { dbpeer::AimAt(object->GetServerSettings(), peer.Port()); }
    bool Ok(std::u16string_view name, Call call = Call()) {
        return call.On(*object, name) && call.result.GetBool(0) != 0;
    }
    bool Connect() { return Ok(u"Connect", std::move(Call().Text(u"Files1"))); }
    std::string LastError() {
        Call call;
        call.On(*object, u"GetLastError");
        return call.result.GetText(0).ToUtf8();
    }

    testsupport::TempDir dir{"file_transfer"};
    filepeer::FileServerPeer peer;
    datatest::ObjectPtr<RecordingFileTransfer> object = datatest::Make<RecordingFileTransfer>();
};

TEST_F(FileTransfer, ConnectsAsKindFiveWithEventsAndFilesGoBothWays) {
    const auto up = std::filesystem::path(dir.path()) / "up.bin";
    std::ofstream(up, std::ios::binary) << std::string("ab\0cd", 5);
    EXPECT_FALSE(Ok(u"SendFile", std::move(Call().Text(Local(up).view()).Text(u"plant\\up.bin"))));
    EXPECT_EQ(LastError(), "Not connected.");
    EXPECT_EQ(peer.Peer().Peer().ClientInfos().size(), 0u);
    EXPECT_FALSE(Call().On(*object, u"Connect"));
    EXPECT_FALSE(Call().Text(u"a").Text(u"b").On(*object, u"Connect"));

    ASSERT_TRUE(Connect()) << LastError();
    const auto infos = peer.Peer().Peer().ClientInfos();
    ASSERT_FALSE(infos.empty());
    EXPECT_EQ(infos[0][11], CNFileTransferStub::kClientKind);
    EXPECT_TRUE(peer.Peer().Peer().WaitEventConnections(1));
    EXPECT_EQ(peer.Requests(u"Connect").at(0).arguments, Utf16(u"Files1"));

    ASSERT_TRUE(Ok(u"SendFile", std::move(Call().Text(Local(up).view()).Text(u"plant\\up.bin")))) << LastError();
    EXPECT_EQ(peer.File(u"plant\\up.bin"), std::string("ab\0cd", 5));
    const auto back = std::filesystem::path(dir.path()) / "sub" / "back.bin";
    ASSERT_TRUE(Ok(u"ReceiveFile", std::move(Call().Text(u"plant\\up.bin").Text(Local(back).view()))));
    EXPECT_EQ(ReadAll(back), std::string("ab\0cd", 5));

    // The FTP transfers: "[client]" (any case) marks the local side, only on its own path.
    const auto missing = std::filesystem::path(dir.path()) / "missing.bin";
    EXPECT_FALSE(Ok(u"FTPSendFile", std::move(Call().Text(u"[client]" + Local(missing)).Text(u"t").Number(1))));
    EXPECT_EQ(LastError(), "Can't open the file. " + missing.string());
    EXPECT_EQ(peer.Count(u"FTPSendFile2"), 0u);
    ASSERT_TRUE(Ok(u"FTPSendFile", std::move(Call().Text(u"[CLIENT]" + Local(up)).Text(u"/in/up.bin").Number(9))));
    ASSERT_TRUE(Ok(u"FTPAppendFile", std::move(Call().Text(u"srv.bin").Text(u"[client]x").Number(70000))));
    ASSERT_TRUE(
        Ok(u"FTPReceiveFile", std::move(Call().Text(u"plant\\up.bin").Text(u"[Client]" + Local(missing)).Number(5))));
    EXPECT_EQ(ReadAll(missing), std::string("ab\0cd", 5));
    ASSERT_TRUE(Ok(u"FTPReceiveFile", std::move(Call().Text(u"a").Text(u"[clien").Number(6))));

    EXPECT_EQ(peer.Requests(u"FTPSendFile2").at(0).arguments,
              Concat({U16(9), Utf16(u"/in/up.bin"), U32(5), Bytes{'a', 'b', 0, 'c', 'd'}}));
    EXPECT_EQ(peer.Requests(u"FTPAppendFile1").at(0).arguments,
              Concat({U16(0), Utf16(u"srv.bin"), Utf16(u"[client]x")}));
    EXPECT_EQ(peer.Requests(u"FTPReceiveFile2").at(0).arguments, Concat({U16(5), Utf16(u"plant\\up.bin")}));
    EXPECT_EQ(peer.Requests(u"FTPReceiveFile1").at(0).arguments, Concat({U16(6), Utf16(u"a"), Utf16(u"[clien")}));
}

TEST_F(FileTransfer, AFailedConnectIsTriedAgainByTheNextRequest) {
    uint16_t silentPort = 0;
    {
        filepeer::FileServerPeer gone;
        silentPort = gone.Port();
    }
    dbpeer::AimAt(object->GetServerSettings(), silentPort);
    EXPECT_FALSE(Connect());
    const std::string connectError = LastError();
    EXPECT_NE(connectError, "Not connected.");
    ASSERT_TRUE(Call().Text(u"cleared").On(*object, u"SetLastError"));
    EXPECT_EQ(LastError(), "cleared");
    EXPECT_FALSE(Ok(u"DeleteFile", std::move(Call().Text(u"a"))));
    EXPECT_EQ(LastError(), connectError);  // started: the request tried to connect again
}

TEST_F(FileTransfer, OperationsSendTheirArgumentsRaw) {
    ASSERT_TRUE(Connect()) << LastError();
    struct Case {
        std::u16string method;
        std::vector<std::u16string> texts;
        std::u16string request;
        Bytes arguments;
    } cases[] = {
        {u"CopyFile", {u"a", u"b"}, u"CopyFile", Concat({Utf16(u"a"), Utf16(u"b")})},
        {u"CopyFileTime", {u"a", u"b"}, u"CopyFileTime", Concat({Utf16(u"a"), Utf16(u"b")})},
        {u"RenameFile", {u"a", u"b"}, u"RenameFile", Concat({Utf16(u"a"), Utf16(u"b")})},
        {u"CopyFolder", {u"d", u"e"}, u"CopyFolder", Concat({Utf16(u"d"), Utf16(u"e")})},
        {u"RenameFolder", {u"d", u"e"}, u"RenameFolder", Concat({Utf16(u"d"), Utf16(u"e")})},
        {u"DeleteFile", {u"a"}, u"DeleteFile", Utf16(u"a")},
        {u"MakeFolder", {u"d"}, u"MakeFolder", Utf16(u"d")},
        {u"DeleteFolder", {u"d"}, u"DeleteFolder", Utf16(u"d")},
        {u"SyncFile",
         {u"1", u"2", u"3"},
         u"SyncFile",
         Concat({Utf16(u"1"), Utf16(u"2"), Utf16(u"3"), Utf16(u"time"), U32(1), U32(1)})},
    };
    for (const Case& c : cases) {
        Call call;
        for (const auto& t : c.texts) call.Text(t);
        EXPECT_TRUE(call.On(*object, c.method) && call.result.GetBool(0)) << platform::String(c.method).ToUtf8();
        EXPECT_EQ(peer.Requests(c.request).at(0).arguments, c.arguments) << platform::String(c.method).ToUtf8();
    }
    ASSERT_TRUE(Ok(u"SyncFile",
                   std::move(Call().Text(u"1").Text(u"2").Text(u"3").Text(u"size").Bool(false).Bool(true).Text(u"x"))));
    EXPECT_EQ(peer.Requests(u"SyncFile").at(1).arguments,
              Concat({Utf16(u"1"), Utf16(u"2"), Utf16(u"3"), Utf16(u"size"), U32(0), U32(1)}));
    for (const char16_t* name : {u"CopyFile", u"DeleteFile", u"SendFile", u"GetFileSize", u"BrowseFolder"})
        EXPECT_FALSE(Call().Text(u"a").Text(u"b").Text(u"c").Text(u"d").On(*object, name));

    // The FTP commands carry values.
    ASSERT_TRUE(Ok(u"FTPSetServer", std::move(Call().Text(u"ftp.plant").Text(u"user").Text(u"pw"))));
    ArgReader setServer(peer.Requests(u"FTPSetServer").at(0).arguments);
    const CNValue servers = setServer.Value();
    ASSERT_EQ(servers.GetElementCount(), 3u);
    EXPECT_EQ(servers.GetText(2).ToUtf8(), "pw");
    ASSERT_TRUE(Ok(u"FTPRenameFile", std::move(Call().Text(u"old").Number(12).Number(300))));
    ArgReader rename(peer.Requests(u"FTPRenameFile").at(0).arguments);
    EXPECT_EQ(rename.U16(), 300);
    EXPECT_EQ(rename.Value().GetText(0).ToUtf8(), "old");
    EXPECT_EQ(rename.Value().GetNumber(0), 12.0);
    EXPECT_TRUE(rename.ok && rename.AtEnd());
    ASSERT_TRUE(Ok(u"FTPMakeFolder", std::move(Call().Text(u"/new").Number(4))));
    ArgReader make(peer.Requests(u"FTPMakeFolder").at(0).arguments);
    EXPECT_EQ(make.U16(), 4);
    EXPECT_EQ(make.Value().GetText(0).ToUtf8(), "/new");
    EXPECT_EQ(make.Value().GetText(0).ToUtf8(), "");  // no second value: one empty text
    EXPECT_TRUE(make.ok && make.AtEnd());

    peer.Refuse(u"DeleteFile", u"locked");
    EXPECT_FALSE(Ok(u"DeleteFile", std::move(Call().Text(u"a"))));
    EXPECT_EQ(LastError(), "Error from server. : locked");
}

TEST_F(FileTransfer, RepliesFillTheScriptsVariables) {
    ASSERT_TRUE(Connect()) << LastError();
    peer.PutFile(u"big.dat", std::string(1234, 'x'));
    Call size;
    CNValue* bytes = nullptr;
    ASSERT_TRUE(size.Text(u"big.dat").Out(bytes).On(*object, u"GetFileSize"));
    EXPECT_EQ(bytes->GetNumber(0), 1234.0);
    Call none;
    CNValue* untouched = nullptr;
    none.Text(u"none.dat").Out(untouched);
    untouched->SetNumber(-1);
    ASSERT_TRUE(none.On(*object, u"GetFileSize"));
    EXPECT_FALSE(none.result.GetBool(0));
    EXPECT_EQ(untouched->GetNumber(0), -1.0);

    Call drive;
    CNValue *free = nullptr, *total = nullptr, *name = nullptr, *serial = nullptr;
    ASSERT_TRUE(drive.Text(u"c:").Out(free).Out(total).Out(name).Out(serial).On(*object, u"GetDriveVolumeInfo"));
    EXPECT_EQ(peer.Requests(u"GetDriveVolumeInfo").at(0).arguments, Bytes{2});
    EXPECT_EQ(free->GetNumber(0), 1002.0);
    EXPECT_EQ(total->GetNumber(0), 5000.0);
    EXPECT_EQ(name->GetText(0).ToUtf8(), "PLANT");
    EXPECT_EQ(serial->GetNumber(0), 4660.0);
    ASSERT_TRUE(Ok(u"GetDriveVolumeInfo", std::move(Call().Text(u"Z").Out(free))));
    EXPECT_EQ(peer.Requests(u"GetDriveVolumeInfo").at(1).arguments, Bytes{25});
    EXPECT_FALSE(Ok(u"GetDriveVolumeInfo", std::move(Call().Text(u"1:").Out(free))));
    EXPECT_EQ(peer.Count(u"GetDriveVolumeInfo"), 2u);

    peer.SetFolderLists(2, {u"a", u"b"}, -1, {});
    Call browse;
    CNValue *folders = nullptr, *files = nullptr;
    ASSERT_TRUE(browse.Text(u"c:\\plant").Out(folders).Out(files).On(*object, u"BrowseFolder"));
    EXPECT_TRUE(browse.result.GetBool(0));
    ASSERT_EQ(folders->GetElementCount(), 2u);
    EXPECT_EQ(folders->GetText(1).ToUtf8(), "b");
    EXPECT_EQ(files->GetElementCount(), 0u);
    peer.Refuse(u"BrowseFolder", u"no folder");
    Call refused;
    refused.Text(u"x").Out(folders).Out(files);
    folders->SetNumber(1);
    ASSERT_TRUE(refused.On(*object, u"BrowseFolder"));
    EXPECT_FALSE(refused.result.GetBool(0));
    EXPECT_EQ(folders->GetElementCount(), 0u);
}

TEST_F(FileTransfer, PushedCompletionsBecomeEventsInTheHeartbeat) {
    ASSERT_EQ(object->GetEventCount(), 21);
    EXPECT_EQ(std::u16string(object->GetEventTable()[20].name), u"OnFTPRequestDone");
    EXPECT_EQ(std::u16string(object->GetEventTable()[20].parameters), u"requestid,result,message");
    ASSERT_TRUE(Connect()) << LastError();
    ASSERT_TRUE(peer.PushDone(1, 1, u"other name", u"OnSomethingElse"));
    ASSERT_TRUE(peer.PushDone(2, 1, u"error code", u"OnFTPClientTaskDone", 5));
    ASSERT_TRUE(peer.PushDone(3, 7, u"done"));
    ASSERT_TRUE(peer.PushDone(4, 0, u"failed"));
    ASSERT_TRUE(logintest::Eventually([&] {
        object->OnHeartBeat();
        return object->events.size() >= 2;
    }));
    EXPECT_EQ(object->events, (std::vector<std::string>{"OnFTPRequestDone 3 T done", "OnFTPRequestDone 4 F failed"}));
    object->events.clear();
    object->OnHeartBeat();
    EXPECT_TRUE(object->events.empty());
    EXPECT_TRUE(Ok(u"DisConnect"));
}

TEST_F(FileTransfer, CsvAndTextFilesOnTheServerLoadIntoValuesAndSaveFromThem) {
    ASSERT_TRUE(Connect()) << LastError();
    peer.PutFile(u"in.csv", "skip\nBEGIN\nname,level\npump,3\nEND\nlate,9\n");
    Call load;
    CNValue *table = nullptr, *header = nullptr;
    ASSERT_TRUE(
        load.Text(u"in.csv").Out(table).Bool(true).Out(header).Text(u"BEGIN").Text(u"END").On(*object, u"LoadCsvFile"));
    ASSERT_TRUE(load.result.GetBool(0)) << LastError();
    EXPECT_EQ(header->GetText(1).ToUtf8(), "level");
    ASSERT_EQ(table->GetElementCount(), 2u);
    EXPECT_EQ(table->GetText(0).ToUtf8(), "pump");
    EXPECT_EQ(table->GetText(1).ToUtf8(), "3");
    EXPECT_FALSE(Ok(u"LoadCsvFile", std::move(Call().Text(u"none.csv").Out(table))));
    EXPECT_EQ(LastError(), "Error from server. : No such file.");

    peer.PutFile(u"notes.txt", "one\ntwo\n");
    Call text;
    CNValue* lines = nullptr;
    ASSERT_TRUE(text.Text(u"notes.txt").Out(lines).Bool(true).On(*object, u"LoadTextFile"));
    ASSERT_GE(lines->GetElementCount(), 2u);
    EXPECT_EQ(lines->GetText(1).ToUtf8(), "two");

    CNValue row;
    row.SetArraySize(2);
    row.SetStringAt(u"a;b", 0);
    row.SetNumberAt(4, 1);
    ASSERT_TRUE(Ok(
        u"SaveCsvFile",
        std::move(
            Call().Text(u"out.csv").Value(row).Bool(false).Text(u"").Bool(false).Bool(true).Bool(false).Text(u";"))));
    EXPECT_NE(peer.File(u"out.csv").find("\"a;b\";4"), std::string::npos) << peer.File(u"out.csv");
    ASSERT_TRUE(Ok(u"SaveTextFile", std::move(Call().Text(u"out.txt").Value(row))));
    EXPECT_NE(peer.File(u"out.txt").find("a;b"), std::string::npos);
    EXPECT_FALSE(Call().Text(u"out.txt").Value(row).Bool(true).On(*object, u"SaveTextFile"));
}

TEST_F(FileTransfer, AReceivedFileReplacesALinkAtItsTargetInsteadOfWritingThroughIt) {
    ASSERT_TRUE(Connect()) << LastError();
    peer.PutFile(u"cfg.ini", "from server");
    const auto outside = std::filesystem::path(dir.path()) / "outside.txt";
    std::ofstream(outside) << "keep";
    const auto link = std::filesystem::path(dir.path()) / "target.ini";
    std::filesystem::create_symlink(outside, link);
    ASSERT_TRUE(Ok(u"ReceiveFile", std::move(Call().Text(u"cfg.ini").Text(Local(link).view())))) << LastError();
    EXPECT_EQ(ReadAll(outside), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadAll(link), "from server");
}

}  // namespace
