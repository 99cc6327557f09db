// ICMP ping and host addresses of CQGlobal: the pinger CQGlobal::PINGER that a transport builds
// for one connection attempt, and the static helpers that turn a node into a dotted address.
// Not here: the socket work itself (platform/icmp_ping.h), or what a failed ping means to a
// transport.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/critical.h"
#include "platform/icmp_ping.h"
#include "platform/string.h"

namespace util {

class PingOps {
public:
    // One ICMP echo socket with a message about the last ping. Load, unload and ping of one
    // pinger hold its lock; a pinger is meant for the thread that connects.
    class PINGER {
    public:
        PINGER() = default;
        ~PINGER();
        PINGER(const PINGER&) = delete;
        PINGER& operator=(const PINGER&) = delete;

        // Opens the echo socket unless it is open; false when no ICMP socket can be made.
        bool LoadLibrary();
        // Closes the echo socket; nothing when it is not open.
        void UnloadLibrary();
        // One echo of 64 bytes to the address (a dotted address or a host name); true when its
        // reply came back. False on any failure; GetMessage() tells the outcome either way.
        bool Ping(std::u16string_view address, uint32_t timeoutMs);
        // The text of an ICMP reply status; the number in decimal for a status not in the table.
        static platform::String GetStatusText(uint32_t status);

        // The last ping's outcome; empty before the first ping.
        platform::String GetMessage() const;

    private:
        mutable CQCriticalHandle m_lock;
        platform::String m_message;
        platform::IcmpEchoSocket m_socket;
        bool m_loaded = false;
    };

    // ICMP reply status numbers of the pinger's messages.
    static constexpr uint32_t kStatusSuccess = 0;
    static constexpr uint32_t kStatusRequestTimedOut = 11010;
    static constexpr uint32_t kStatusGeneralFailure = 11050;

    // Whether the text is an address inet_addr accepts; false for 255.255.255.255 and for empty text.
    static bool IsIpAddress(std::u16string_view text);
    // The name, or the local host name when the name is empty; the buffer stays as it was when
    // the system gives no host name.
    static void GetLocalHostName(platform::String& buffer, std::u16string_view name);
    // The first IPv4 address of the host (the part after its last '@', unless that '@' is the
    // first character) as dotted text. False, buffer unchanged, when it does not resolve or the
    // text with its terminator needs more than bufferSize characters.
    static bool LookupHostAddress(platform::String& buffer, std::u16string_view host, int bufferSize);
    // A host IsIpAddress accepts, unchanged; else LookupHostAddress. False with an empty buffer
    // when it does not resolve.
    static bool ResolveHostAddress(platform::String& buffer, std::u16string_view host);

protected:
    PingOps() = default;
    ~PingOps() = default;
};

}  // namespace util
