// Sending one UDP datagram over IPv4 to a host given by dotted address or by name, with the
// broadcast permission on the socket. Not here: receiving, or any protocol on top.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// The IPv4 address of host: a dotted address as it is, anything else resolved by name (first
// IPv4 answer). Host byte order. False, address unchanged, when it cannot be resolved.
bool ResolveIPv4(const std::string& host, uint32_t& address);

// Sends data as one datagram to host:port from an unbound socket with the broadcast option set.
// False when the host cannot be resolved, no socket can be made or the send fails or is short.
bool SendUdpDatagram(const std::string& host, uint16_t port, std::span<const uint8_t> data);

}  // namespace platform
