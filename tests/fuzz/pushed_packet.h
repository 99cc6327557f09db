// A packet as the server pushes it, for the drivers of push readers: the header (packet id 0,
// error code 0, the function name) and then the input's bytes as the body, in a holder at
// position 0 as the transport hands it over. The first input byte picks the name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "net/packet_holder.h"

namespace fuzz {

// Fills holder; false for an empty input. names must not be empty.
inline bool FillPushedPacket(CNPacketHolder& holder, std::initializer_list<std::u16string_view> names,
                             const uint8_t* data, size_t size) {
    if (size == 0) return false;
    const std::u16string_view name = names.begin()[data[0] % names.size()];
    std::vector<uint8_t> payload = {0, 0, 0, static_cast<uint8_t>(name.size() * 2),
                                    static_cast<uint8_t>((name.size() * 2) >> 8)};
    for (const char16_t c : name) {
        payload.push_back(static_cast<uint8_t>(c));
        payload.push_back(static_cast<uint8_t>(c >> 8));
    }
    payload.push_back(0);
    payload.push_back(0);
    payload.insert(payload.end(), data + 1, data + size);
    holder.Reset();
    if (!holder.Write(payload.data(), static_cast<uint32_t>(payload.size()))) return false;
    holder.SetPosition(0);
    return true;
}

}  // namespace fuzz
