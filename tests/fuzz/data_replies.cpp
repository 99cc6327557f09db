// Fuzz driver: the panel server's replies to the data stubs over a real loopback connection:
// remote SQL queries, remote DAO calls, file-server requests (sizes, folder listings, volume
// information, a received file written into a folder of the driver's own) and the historical
// data reads, listings and the server's time; and the answer to the open request of a remote
// SQL link made again. The first byte picks the request; the rest is the reply's body behind
// its header. The file server's pushed task completions are read as pushed packets.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/value.h"
#include "data/dao_remote_stub.h"
#include "data/file_transfer_stub.h"
#include "data/historical_data_client.h"
#include "data/query_db_remote_stub.h"
#include "fuzz_support.h"
#include "loopback_replies.h"
#include "net/login_test_support.h"
#include "pushed_packet.h"

namespace {

struct DataRig {
    DataRig() : config({peer.Port()}) {
        if (!query.Connect(1, texts, &config.settings) ||
            !dao.Connect(1, CNRemoteDAOStub::kModeDatabase, u"plant.db", u"", u"", u"", &config.settings) ||
            !files.Start(1, u"FileServer", &config.settings) || !history.Connect(1, &config.settings))
            std::abort();
    }
    fuzz::ReplyPeer peer;
    logintest::TestSettings config;
    const std::array<platform::String, 4> texts = {u"plant.db", u"", u"", u""};
    CNRemoteSqlStub query;
    CNRemoteDAOStub dao;
    CNFileTransferStub files;
    CNHistoricalDataClient history;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::filesystem::path& folder = fuzz::DriverFolder("data_replies");  // before the rig's threads
    static DataRig* rig = new DataRig();                                       // lives to the end of the run
    const logintest::Bytes body(data + 1, data + size);
    const auto answer = [&](const char16_t* name) { fuzz::AnswerWithBody(rig->peer, name, body); };
    CNValue a, b, c;
    CNHistoricalDataClient::FieldInfos fields;
    fields.Append({platform::String(u"tank.level"), platform::String(), platform::String()});
    std::vector<platform::String> names, comments;
    switch (data[0] % 12) {
        case 0:
            answer(u"QuerySQL");
            (void)rig->query.QuerySQL(u"select * from t", &a, &b, &c);
            break;
        case 1:
            answer(u"ExecuteSQL");
            (void)rig->query.ExecuteSQL(u"update t set v = 1", false);
            break;
        case 2: {
            answer(u"GetFieldValue");
            const CNValue field(u"level");
            (void)rig->dao.CallByName(u"GetFieldValue", &a, &field);
            break;
        }
        case 3: {
            answer(u"GetFileSize");
            double bytes = 0;
            (void)rig->files.GetFileSize(u"/data/x.csv", bytes);
            break;
        }
        case 4: {
            answer(u"BrowseFolder");
            std::vector<platform::String> folders, files;
            (void)rig->files.BrowseFolder(u"/data", folders, files);
            break;
        }
        case 5: {
            answer(u"ReceiveFile");
            const platform::String local = platform::String::FromUtf8((folder / "received.bin").string());
            (void)rig->files.ReceiveFile(platform::String(u"/data/x.csv"), local);
            break;
        }
        case 6: {
            answer(u"GetDriveVolumeInfo");
            platform::String name;
            double serial = 0, total = 0, free = 0;
            (void)rig->files.GetDriveVolumeInfo('C', name, serial, total, free);
            break;
        }
        case 7: {
            answer(u"ReadHistoricalData");
            uint32_t number = 0;
            (void)rig->history.ReadHistoricalData(fields, u"2026/01/01 00:00:00", 1, u"2026/01/02 00:00:00", 1, 100, 0,
                                                  0, &a, &b, &c, &number);
            break;
        }
        case 8:
            answer(u"GetHistoricalDataFieldName");
            (void)rig->history.GetHistoricalDataFieldName(u"kind", u"*", names, comments);
            break;
        case 10: {
            answer(u"GetServerTime");
            platform::OleDate time;
            (void)rig->history.GetServerTime(time);
            break;
        }
        case 11:
            // A refused open leaves the stub started; the next request opens it again as usual.
            rig->query.Stop();
            answer(u"OpenDatabase");
            (void)rig->query.Connect(1, rig->texts, &rig->config.settings);
            rig->peer.Forget(u"OpenDatabase");
            break;
        default: {
            CNPacketHolder holder;
            if (fuzz::FillPushedPacket(holder, {u"OnFTPClientTaskDone", u"Other"}, data + 1, size - 1))
                rig->files.OnReceivePacket(holder);
            break;
        }
    }
    fuzz::EmptyFolder(folder);
    return 0;
}
