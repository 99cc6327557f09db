// Fuzz driver: the relay's SOAP reply bodies, every field bounded by the parser.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "net/da_client_soap_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    net::SoapReply reply;
    (void)net::ParseSoapReply(fuzz::TextOf(data, size).view(), reply);
    return 0;
}
