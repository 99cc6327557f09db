// The wire form of the link tag server's requests: the "Connect" pair that opens its two
// transports, and "Link", "Update", "Read" and "Write". Each is one request packet answered by
// one raw reply on a transport the caller owns and serializes. Replies are untrusted: every
// count and length is checked against the packet, and a damaged reply is a failure.
// Not here: which tags go into a request or what the answers do to them (the link server's).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/string.h"

class CNDAClient;
class CNPacketHolder;
class CNValue;

namespace tags {

// What one exchange came to.
enum class LinkOutcome {
    Failed,   // transport, reply check or damaged reply; the text is the failure's
    Refused,  // the reply's status was 0; the text is the server's (empty when it sent none)
    Done,     // the reply's status was non-zero and its body was read whole
};

struct LinkReply {
    LinkOutcome outcome = LinkOutcome::Failed;
    platform::String text;

    bool IsDone() const { return outcome == LinkOutcome::Done; }
};

// The text of a reply that ends before the fields it announces.
inline constexpr const char16_t* kDamagedReply = u"Receive invalid packet.";

// Reply entry kinds of "Update", "Read" and "Write".
inline constexpr int8_t kEntryValue = 0;     // a value follows
inline constexpr int8_t kEntryQuality = 1;   // a quality byte follows
inline constexpr int8_t kEntryNoChange = 2;  // nothing follows
inline constexpr int8_t kEntryFailed = 3;    // nothing follows; the operation failed for the tag

// A tag to link: its requested mode, the client's handle for it and its key.
struct LinkNewTag {
    uint32_t mode = 0;
    uint64_t clientHandle = 0;
    platform::String name;
};

// A linked tag whose mode changes.
struct LinkModeChange {
    uint64_t serverHandle = 0;
    uint32_t mode = 0;
};

// One entry of an "Update", "Read" or "Write" reply. Owns one reference to its value.
class LinkValueEntry {
public:
    LinkValueEntry() = default;
    ~LinkValueEntry();
    LinkValueEntry(LinkValueEntry&& other) noexcept;
    LinkValueEntry& operator=(LinkValueEntry&& other) noexcept;
    LinkValueEntry(const LinkValueEntry&) = delete;
    LinkValueEntry& operator=(const LinkValueEntry&) = delete;

    uint64_t clientHandle = 0;  // "Update" only; 0 elsewhere
    int8_t kind = kEntryNoChange;
    uint8_t quality = 0;       // kind kEntryQuality
    CNValue* value = nullptr;  // kind kEntryValue; never null for that kind
};

// "Connect" with u32 1 on the request transport. Done: handle is the pairing handle.
LinkReply SendConnectRequest(CNDAClient& client, CNPacketHolder& holder, uint64_t& handle);
// "Connect" with u32 2 and the pairing handle on the poll transport.
LinkReply SendConnectPoll(CNDAClient& client, CNPacketHolder& holder, uint64_t handle);

// "Link" with the three lists. Done: serverHandles holds one handle per tag to link, in order
// (0 where the server did not link it).
LinkReply SendLink(CNDAClient& client, CNPacketHolder& holder, const std::vector<LinkNewTag>& toLink,
                   const std::vector<uint64_t>& toDrop, const std::vector<LinkModeChange>& toChange,
                   std::vector<uint64_t>& serverHandles);

// "Update" without arguments. Done: the entries as the server listed them (a reply with status
// 0 and nothing behind it is Refused with an empty text).
LinkReply SendUpdate(CNDAClient& client, CNPacketHolder& holder, std::vector<LinkValueEntry>& entries);

// "Read" of the server handles with the low byte of the read flag. Done: one entry per handle.
LinkReply SendRead(CNDAClient& client, CNPacketHolder& holder, int32_t readFlag,
                   const std::vector<uint64_t>& serverHandles, std::vector<LinkValueEntry>& entries);

// "Write" of one value per server handle (the lists are of equal length). Done: one entry per
// handle, the value or quality the server now holds.
LinkReply SendWrite(CNDAClient& client, CNPacketHolder& holder, const std::vector<uint64_t>& serverHandles,
                    const std::vector<const CNValue*>& values, std::vector<LinkValueEntry>& entries);

}  // namespace tags
