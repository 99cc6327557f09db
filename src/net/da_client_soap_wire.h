// The text forms of the SOAP transport: the request text inside `strIn`, the envelope around it,
// the hexadecimal data and the relay's reply text, parsed from an untrusted response body.
// Pure functions; no HTTP and no session state here (da_client_soap.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/string.h"

namespace net {

// Message types of the relay protocol.
enum class SoapMessage : uint32_t {
    Open = 1,
    Close = 2,
    Data = 3,
    DataMore = 4,
    Poll = 5,
    Refused = 7,  // reply only
};

// A frame goes out in pieces of at most this many bytes, one POST each.
inline constexpr uint32_t kSoapChunkBytes = 30000;
// Each of the first four reply fields is at most this long.
inline constexpr size_t kSoapMaxReplyField = 100;

// The relay's namespace (the default namespace of `Process`) and the SOAP action.
inline constexpr std::u16string_view kSoapNamespace = u"http://trellane.local/webrelay/";
inline constexpr std::u16string_view kSoapAction = u"http://trellane.local/webrelay/Process";

// The number of POSTs for a message of length bytes: 1 for 0, else length / 30000 rounded up.
uint32_t SoapChunkCount(uint32_t length);

// Two upper-case hexadecimal digits per byte; empty for no bytes.
std::string SoapHexEncode(const uint8_t* data, size_t length);

// The content of `strIn`: prefix, type, ":" name, ":" first and more flags ("T"/"F"), counter,
// ":" length, ":" the chunk in hexadecimal. Never fails.
std::string BuildSoapRequestText(std::string_view prefix, SoapMessage type, std::string_view name, bool first,
                                 bool more, uint8_t counter, const uint8_t* data, uint32_t length);

// The whole POST body: the XML declaration and the SOAP 1.1 envelope with `Process` holding
// `strIn`. The text is inserted as it is (the caller passes plain ASCII). Never fails.
std::string BuildSoapEnvelope(std::string_view requestText);

// A reply of the relay.
struct SoapReply {
    uint32_t type = 0;
    platform::String name;
    bool first = false;
    bool more = false;
    uint32_t counter = 0;
    std::vector<uint8_t> data;  // decoded; its size is the reply's length field
};

// Parses the text between "<ProcessResult>" and "</ProcessResult>" (else between "<ns:return>"
// and "</ns:return>") of a response body. False (reply unspecified) for a bad reply: a marker
// or field separator missing, a first field over 100 characters, a number field that is not
// decimal digits or overflows 32 bits, a flags field shorter than two characters, or a data
// part whose length is not twice the length field or that holds a non-hex character. Nothing
// is read outside the body; the data is allocated only after its length matched.
bool ParseSoapReply(std::u16string_view body, SoapReply& reply);

}  // namespace net
