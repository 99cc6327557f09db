// The Wake-on-LAN magic packet: six 0xFF bytes, then a MAC address sixteen times, sent as one
// UDP datagram. Not here: the script built-in that asks for it (the shell built-ins).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace builtins {

inline constexpr size_t kMagicPacketSize = 102;
using MagicPacket = std::array<uint8_t, kMagicPacketSize>;

// The MAC text read as 12 characters, two per byte, high digit first: each upper-cased, minus
// '0', minus 7 more when above 9; no character is rejected (separators give odd bytes). Missing
// characters read as '0'.
std::array<uint8_t, 6> ParseMacText(std::u16string_view mac);

// The 102-byte packet for the MAC text; always complete, whatever the text holds.
MagicPacket BuildMagicPacket(std::u16string_view mac);

// Sends the packet to host (dotted IPv4 or a name to resolve) and port, broadcast permitted.
// False when the host cannot be resolved, no socket can be made or the send fails.
bool SendWakeOnLanPacket(std::u16string_view host, uint16_t port, std::u16string_view mac);

}  // namespace builtins
