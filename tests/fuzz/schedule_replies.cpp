// Fuzz driver: the schedule server's replies over a real loopback connection (the master
// schedule, device information, manual control, a received file written into a folder of the
// driver's own) through the master-file service every master stub shares, and the scheduler
// notices the server pushes. The first byte picks the request; the rest is the reply's body
// behind its header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "core/value.h"
#include "fuzz_support.h"
#include "loopback_replies.h"
#include "net/login_test_support.h"
#include "pushed_packet.h"
#include "schedule/master_schedule.h"
#include "schedule/schedule_stub.h"

namespace {

using schedule::CMasterSchedule;
using schedule::CNScheduleStub;

struct ScheduleRig {
    ScheduleRig() : config({peer.Port()}) {
        stub.SetCallback(&listener);
        if (!stub.Start(1, u"Scheduler", &config.settings)) std::abort();
    }
    fuzz::ReplyPeer peer;
    logintest::TestSettings config;
    CNScheduleStub::ConnectionPoint listener;
    CNScheduleStub stub;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::filesystem::path& folder = fuzz::DriverFolder("schedule_replies");  // before the rig's threads
    static ScheduleRig* rig = new ScheduleRig();                                   // lives to the end of the run
    const logintest::Bytes body(data + 1, data + size);
    const auto answer = [&](const char16_t* name) { fuzz::AnswerWithBody(rig->peer, name, body); };
    switch (data[0] % 5) {
        case 0: {
            answer(u"LoadMaster");
            CMasterSchedule master;
            (void)rig->stub.LoadMaster(&master);
            break;
        }
        case 1: {
            answer(u"GetDeviceInfomation");
            const CNValue in(u"device");
            CNValue out;
            (void)rig->stub.GetDeviceInfomation(u"info", &in, out);
            break;
        }
        case 2: {
            answer(u"ManualControl");
            const CNValue first(1.0);
            (void)rig->stub.ManualControl(true, u"On", &first, nullptr);
            break;
        }
        case 3:
            answer(u"GetHolidayFile");
            (void)rig->stub.ReceiveFileRequest(u"GetHolidayFile",
                                               platform::String::FromUtf8((folder / "holiday.bin").string()));
            break;
        default: {
            CNPacketHolder holder;
            if (fuzz::FillPushedPacket(holder,
                                       {u"OnSchedulerStateChanged", u"OnSchedulerManualControlDone",
                                        u"OnSchedulerStart", u"OnSchedulerGroupStateChanged",
                                        u"OnSchedulerGroupEnableChanged", u"OnSchedulerChanged", u"Other"},
                                       data + 1, size - 1))
                rig->stub.OnReceivePacket(holder);
            break;
        }
    }
    fuzz::EmptyFolder(folder);
    return 0;
}
