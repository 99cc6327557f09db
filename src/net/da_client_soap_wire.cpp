// Request text, envelope and reply parsing of the SOAP transport. The reply comes from the
// network: every field is bounded and checked before anything is decoded or allocated.
// Not here: sending, chunking decisions or the queues (da_client_soap.cpp, da_client_soap_queue.cpp).
#include "net/da_client_soap_wire.h"

#include <optional>

namespace net {

namespace {

constexpr std::u16string_view kResultOpen = u"<ProcessResult>";
constexpr std::u16string_view kResultClose = u"</ProcessResult>";
constexpr std::u16string_view kReturnOpen = u"<ns:return>";
constexpr std::u16string_view kReturnClose = u"</ns:return>";

// The text between the markers; none when either is missing.
std::optional<std::u16string_view> Between(std::u16string_view body, std::u16string_view open,
                                           std::u16string_view close) {
    const size_t start = body.find(open);
    if (start == std::u16string_view::npos) return std::nullopt;
    const size_t from = start + open.size();
    const size_t end = body.find(close, from);
    if (end == std::u16string_view::npos) return std::nullopt;
    return body.substr(from, end - from);
}

// A decimal number of digits only, fitting 32 bits.
std::optional<uint32_t> ParseDecimal(std::u16string_view text) {
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - u'0');
        if (value > UINT32_MAX) return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

// Cuts the next ':'-ended field off text; none when no separator follows or the field is too long.
std::optional<std::u16string_view> NextField(std::u16string_view& text) {
    const size_t colon = text.find(u':');
    if (colon == std::u16string_view::npos || colon > kSoapMaxReplyField) return std::nullopt;
    const std::u16string_view field = text.substr(0, colon);
    text.remove_prefix(colon + 1);
    return field;
}

}  // namespace

uint32_t SoapChunkCount(uint32_t length) {
    if (length == 0) return 1;
    return length / kSoapChunkBytes + (length % kSoapChunkBytes != 0 ? 1 : 0);
}

std::string SoapHexEncode(const uint8_t* data, size_t length) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    if (!data) return out;
    out.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) {
        out.push_back(kDigits[data[i] >> 4]);
        out.push_back(kDigits[data[i] & 0x0F]);
    }
    return out;
}

std::string BuildSoapRequestText(std::string_view prefix, SoapMessage type, std::string_view name, bool first,
                                 bool more, uint8_t counter, const uint8_t* data, uint32_t length) {
    std::string text;
    text.reserve(prefix.size() + name.size() + 32 + static_cast<size_t>(length) * 2);
    text.append(prefix);
    text.append(std::to_string(static_cast<uint32_t>(type)));
    text.push_back(':');
    text.append(name);
    text.push_back(':');
    text.push_back(first ? 'T' : 'F');
    text.push_back(more ? 'T' : 'F');
    text.append(std::to_string(counter));
    text.push_back(':');
    text.append(std::to_string(length));
    text.push_back(':');
    text.append(SoapHexEncode(data, length));
    return text;
}

std::string BuildSoapEnvelope(std::string_view requestText) {
    std::string body;
    body.reserve(requestText.size() + 400);
    body.append(
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>"
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\""
        " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
        " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<soap:Body><Process xmlns=\"");
    for (const char16_t c : kSoapNamespace) body.push_back(static_cast<char>(c));
    body.append("\"><strIn>");
    body.append(requestText);
    body.append("</strIn></Process></soap:Body></soap:Envelope>");
    return body;
}

bool ParseSoapReply(std::u16string_view body, SoapReply& reply) {
    std::optional<std::u16string_view> text = Between(body, kResultOpen, kResultClose);
    if (!text) text = Between(body, kReturnOpen, kReturnClose);
    if (!text) return false;
    std::u16string_view rest = *text;
    const auto typeField = NextField(rest);
    const auto nameField = typeField ? NextField(rest) : std::nullopt;
    const auto flagsField = nameField ? NextField(rest) : std::nullopt;
    const auto lengthField = flagsField ? NextField(rest) : std::nullopt;
    if (!lengthField || flagsField->size() < 2) return false;
    const auto type = ParseDecimal(*typeField);
    const auto counter = ParseDecimal(flagsField->substr(2));
    const auto length = ParseDecimal(*lengthField);
    if (!type || !counter || !length) return false;
    if (*length != 0) {
        // Compared before any allocation: the length field is the peer's word only.
        if (rest.size() / 2 != *length || rest.size() % 2 != 0) return false;
        for (const char16_t c : rest)
            if (HexValue(c) < 0) return false;
    }
    reply.type = *type;
    reply.name = platform::String(*nameField);
    reply.first = (*flagsField)[0] == u'T';
    reply.more = (*flagsField)[1] == u'T';
    reply.counter = *counter;
    reply.data.clear();
    if (*length != 0) {
        reply.data.resize(*length);
        for (uint32_t i = 0; i < *length; ++i)
            reply.data[i] = static_cast<uint8_t>(HexValue(rest[2 * i]) << 4 | HexValue(rest[2 * i + 1]));
    }
    return true;
}

}  // namespace net
