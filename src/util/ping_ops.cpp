// The pinger's load, ping and status texts, and the host-address helpers of CQGlobal.
// Names go to the resolver as UTF-8, cut at the first NUL as a C string would be.
#include "util/ping_ops.h"

#include <array>
#include <iterator>
#include <string>

#include "platform/string_format.h"

namespace util {

namespace {

std::string ToHostText(std::u16string_view text) {
    const size_t nul = text.find(u'\0');
    if (nul != std::u16string_view::npos) text = text.substr(0, nul);
    return platform::Utf16ToUtf8(text);
}

uint32_t StatusOf(platform::EchoOutcome outcome) {
    using platform::EchoOutcome;
    switch (outcome) {
        case EchoOutcome::Reply:
            return PingOps::kStatusSuccess;
        case EchoOutcome::TimedOut:
            return PingOps::kStatusRequestTimedOut;
        case EchoOutcome::NetUnreachable:
            return 11002;
        case EchoOutcome::HostUnreachable:
            return 11003;
        case EchoOutcome::ProtocolUnreachable:
            return 11004;
        case EchoOutcome::PortUnreachable:
            return 11005;
        case EchoOutcome::PacketTooBig:
            return 11009;
        case EchoOutcome::BadRoute:
            return 11012;
        case EchoOutcome::TtlExpiredTransit:
            return 11013;
        case EchoOutcome::TtlExpiredReassembly:
            return 11014;
        case EchoOutcome::ParameterProblem:
            return 11015;
        case EchoOutcome::SourceQuench:
            return 11016;
        case EchoOutcome::Failure:
            break;
    }
    return PingOps::kStatusGeneralFailure;
}

struct StatusText {
    uint32_t status;
    const char16_t* text;
};

constexpr StatusText kStatusTexts[] = {
    {11001, u"Buffer Too Small"},
    {11002, u"Destination Net Unreachable"},
    {11003, u"Destination Host Unreachable"},
    {11004, u"Destination Protocol Unreachable"},
    {11005, u"Destination Port Unreachable"},
    {11006, u"No Resources"},
    {11007, u"Bad Option"},
    {11008, u"Hardware Error"},
    {11009, u"Packet Too Big"},
    {11010, u"Request Timed Out"},
    {11011, u"Bad Request"},
    {11012, u"Bad Route"},
    {11013, u"TimeToLive Expired Transit"},
    {11014, u"TimeToLive Expired Reassembly"},
    {11015, u"Parameter Problem"},
    {11016, u"Source Quench"},
    {11017, u"Option Too Big"},
    {11018, u"Bad Destination"},
    {11032, u"Negotiating IPSEC"},
    {11050, u"General Failure"},
};
static_assert(std::size(kStatusTexts) == 20);

// The size of the echo's data, all bytes 0xAA.
constexpr size_t kEchoDataSize = 64;

}  // namespace

PingOps::PINGER::~PINGER() { UnloadLibrary(); }

bool PingOps::PINGER::LoadLibrary() {
    CQCriticalLock hold(m_lock);
    if (m_loaded) return true;
    m_loaded = m_socket.Open(platform::IcmpSocketKind::Any);
    return m_loaded;
}

void PingOps::PINGER::UnloadLibrary() {
    CQCriticalLock hold(m_lock);
    if (!m_loaded) return;
    m_socket.Close();
    m_loaded = false;
}

bool PingOps::PINGER::Ping(std::u16string_view address, uint32_t timeoutMs) {
    CQCriticalLock hold(m_lock);
    if (!m_loaded && !LoadLibrary()) {
        m_message = u"The ICMP library has not yet been initialized.";
        return false;
    }
    if (address.empty()) {
        m_message = u"The IP address to ping is a NULL string.";
        return false;
    }
    const platform::String addressText(address);
    uint32_t target = 0;
    if (!platform::ResolveIpv4Host(ToHostText(address), target)) {
        m_message = platform::Format(u"The host name of the IP could not be found. [%s]", addressText);
        return false;
    }

    std::array<uint8_t, kEchoDataSize> data;
    data.fill(0xAA);
    const platform::EchoResult result = m_socket.SendEcho(target, data, timeoutMs);
    const uint32_t status = StatusOf(result.outcome);
    if (status == kStatusSuccess) {
        m_message = platform::Format(u"Ping test is success. IP:%s Status:%s", addressText, GetStatusText(status));
        return true;
    }
    // As the system's echo call does, the last error is the status unless a socket call failed.
    const uint32_t lastError =
        result.outcome == platform::EchoOutcome::Failure ? static_cast<uint32_t>(result.systemError) : status;
    m_message =
        platform::Format(u"Error in pinging. IP:%s Status:%s Err:%u", addressText, GetStatusText(status), lastError);
    return false;
}

platform::String PingOps::PINGER::GetStatusText(uint32_t status) {
    for (const StatusText& entry : kStatusTexts) {
        if (entry.status == status) return entry.text;
    }
    return platform::Format(u"%u", status);
}

platform::String PingOps::PINGER::GetMessage() const {
    CQCriticalLock hold(m_lock);
    return m_message;
}

bool PingOps::IsIpAddress(std::u16string_view text) { return platform::ParseInetAddr(ToHostText(text)) != 0xFFFFFFFFu; }

void PingOps::GetLocalHostName(platform::String& buffer, std::u16string_view name) {
    if (!name.empty()) {
        buffer = platform::String(name);
        return;
    }
    std::string host;
    if (platform::GetHostName(host)) buffer = platform::String::FromUtf8(host);
}

bool PingOps::LookupHostAddress(platform::String& buffer, std::u16string_view host, int bufferSize) {
    // "user@host" names the host after the last '@'; an '@' only in front belongs to the name.
    const size_t at = host.rfind(u'@');
    if (at != std::u16string_view::npos && at > 0) host = host.substr(at + 1);
    uint32_t address = 0;
    if (!platform::ResolveIpv4Host(ToHostText(host), address)) return false;
    const std::string dotted = platform::FormatIpv4(address);
    if (dotted.empty() || static_cast<int>(dotted.size()) + 1 > bufferSize) return false;
    buffer = platform::String::FromUtf8(dotted);
    return true;
}

bool PingOps::ResolveHostAddress(platform::String& buffer, std::u16string_view host) {
    if (IsIpAddress(host)) {
        buffer = platform::String(host);
        return true;
    }
    if (LookupHostAddress(buffer, host, 255)) return true;
    buffer.Empty();
    return false;
}

}  // namespace util
