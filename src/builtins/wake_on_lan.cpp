// Building and sending the Wake-on-LAN magic packet; the socket work is the platform's.
// Not here: argument handling of the script built-in.
#include "builtins/wake_on_lan.h"

#include <algorithm>

#include "platform/string.h"
#include "platform/udp_send.h"

namespace builtins {
namespace {

// The digit value of one MAC character by the lenient rule: anything gives some value.
int DigitValue(char16_t c) {
    int value = static_cast<int>(platform::AsciiToUpper(c)) - '0';
    if (value > 9) value -= 7;
    return value;
}

}  // namespace

std::array<uint8_t, 6> ParseMacText(std::u16string_view mac) {
    std::array<uint8_t, 6> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char16_t high = 2 * i < mac.size() ? mac[2 * i] : u'0';
        const char16_t low = 2 * i + 1 < mac.size() ? mac[2 * i + 1] : u'0';
        bytes[i] = static_cast<uint8_t>((16 * DigitValue(high) + DigitValue(low)) & 0xFF);
    }
    return bytes;
}

MagicPacket BuildMagicPacket(std::u16string_view mac) {
    MagicPacket packet{};
    std::fill_n(packet.begin(), 6, uint8_t{0xFF});
    const std::array<uint8_t, 6> bytes = ParseMacText(mac);
    for (size_t copy = 0; copy < 16; ++copy) std::copy(bytes.begin(), bytes.end(), packet.begin() + 6 + 6 * copy);
    return packet;
}

bool SendWakeOnLanPacket(std::u16string_view host, uint16_t port, std::u16string_view mac) {
    const MagicPacket packet = BuildMagicPacket(mac);
    return platform::SendUdpDatagram(platform::Utf16ToUtf8(host), port, packet);
}

}  // namespace builtins
