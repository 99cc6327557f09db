// A service stub for the stub base's tests: a daily-report-like service with one request,
// "DoThing" with one u32, checked as every service request is.
#pragma once

#include <cstdint>

#include "net/da_packet_creator.h"
#include "net/standard_stub.h"

namespace stubtest {

class ReportStub : public CNStandardStub {
public:
    uint8_t GetClientKind() const override { return 8; }
    bool DoThing(uint32_t value) {
        CNDAPacketCreatorSimple creator;
        if (!BeginRequest(creator, u"DoThing")) return false;
        creator.AddUInt32(value);
        EndRequest();
        return CheckResult(creator);
    }
};

}  // namespace stubtest
