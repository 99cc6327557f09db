// Building, exchanging and reading the link tag server's requests. Every reply field is read
// through the bounded packet reader; a count that the remaining bytes cannot hold, or an entry
// cut short, refuses the whole reply before anything of it is used.
#include "tags/link_requests.h"

#include <algorithm>
#include <utility>

#include "core/value.h"
#include "net/da_client.h"
#include "net/da_packet_creator.h"
#include "net/da_packet_reader.h"
#include "net/da_result.h"
#include "net/packet_holder.h"

namespace tags {

LinkValueEntry::~LinkValueEntry() {
    if (value) value->Release();
}

LinkValueEntry::LinkValueEntry(LinkValueEntry&& other) noexcept
    : clientHandle(other.clientHandle),
      kind(other.kind),
      quality(other.quality),
      value(std::exchange(other.value, nullptr)) {}

LinkValueEntry& LinkValueEntry::operator=(LinkValueEntry&& other) noexcept {
    if (this == &other) return *this;
    if (value) value->Release();
    clientHandle = other.clientHandle;
    kind = other.kind;
    quality = other.quality;
    value = std::exchange(other.value, nullptr);
    return *this;
}

namespace {

// The smallest entry of an "Update" reply: client handle and kind.
constexpr uint32_t kMinUpdateEntry = 9;

bool AddHandle(CNDAPacketCreatorSimple& creator, uint64_t handle) {
    return creator.AddInt64(static_cast<uint32_t>(handle), static_cast<uint32_t>(handle >> 32));
}

// Fills in the count placeholder written before the list it counts.
bool FillCount(CNDAPacketCreatorSimple& creator, uint32_t at, uint32_t count) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8),
                              static_cast<uint8_t>(count >> 16), static_cast<uint8_t>(count >> 24)};
    return creator.WriteAt(at, bytes, 4);
}

bool ReadU8(CNDAPacketReader& reader, uint8_t& out) {
    const uint8_t* at = reader.ReadRaw(1);
    out = at ? *at : 0;
    return at != nullptr;
}

// One entry's kind and what follows it. Kinds other than value and quality carry nothing.
bool ReadEntryBody(CNDAPacketReader& reader, LinkValueEntry& entry) {
    uint8_t kind = 0;
    if (!ReadU8(reader, kind)) return false;
    entry.kind = static_cast<int8_t>(kind);
    if (entry.kind == kEntryValue) {
        entry.value = new CNValue();
        return reader.ReadValue(*entry.value);
    }
    if (entry.kind == kEntryQuality) return ReadU8(reader, entry.quality);
    return true;
}

// One entry per requested tag, as a "Read" or "Write" reply lists them.
bool ReadTagEntries(CNDAPacketReader& reader, size_t count, std::vector<LinkValueEntry>& entries) {
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        LinkValueEntry entry;
        if (!ReadEntryBody(reader, entry)) return false;
        entries.push_back(std::move(entry));
    }
    return true;
}

// The request pattern: build on the holder, send, receive, check the reply against the
// request's id, read the status, then either the server's text or the body.
template <typename WriteArgs, typename ReadBody>
LinkReply Exchange(CNDAClient& client, CNPacketHolder& holder, std::u16string_view function, WriteArgs writeArgs,
                   ReadBody readBody) {
    LinkReply reply;
    holder.Reset();
    client.BeginPacket(holder, 1);
    CNDAPacketCreatorSimple creator(&holder, function, 0, CNDAPacketCreator::kNextPacketId);
    writeArgs(creator);
    client.EndPacket(holder, 1);

    CNDAResult result;
    client.Send(result, holder);
    if (result.IsFailure()) {
        reply.text = result.GetText();
        return reply;
    }
    CNPacketHolder received;
    client.Receive(result, received);
    if (result.IsFailure()) {
        reply.text = result.GetText();
        return reply;
    }
    CNDAPacketReader reader(&received);
    result = reader.Check(creator.GetPacketId());
    if (result.IsFailure()) {
        reply.text = result.GetText();
        return reply;
    }
    uint32_t status = 0;
    if (!reader.ReadU32(status)) {
        reply.text = kDamagedReply;
        return reply;
    }
    if (status == 0) {
        // A refusal without its text still refuses; the text is then empty.
        reader.ReadText(reply.text);
        reply.outcome = LinkOutcome::Refused;
        return reply;
    }
    if (!readBody(reader, received)) {
        reply.text = kDamagedReply;
        return reply;
    }
    reply.outcome = LinkOutcome::Done;
    return reply;
}

}  // namespace

LinkReply SendConnectRequest(CNDAClient& client, CNPacketHolder& holder, uint64_t& handle) {
    handle = 0;
    return Exchange(
        client, holder, u"Connect", [](CNDAPacketCreatorSimple& c) { c.AddUInt32(1); },
        [&](CNDAPacketReader& reader, CNPacketHolder&) { return reader.ReadU64(handle); });
}

LinkReply SendConnectPoll(CNDAClient& client, CNPacketHolder& holder, uint64_t handle) {
    return Exchange(
        client, holder, u"Connect",
        [&](CNDAPacketCreatorSimple& c) {
            c.AddUInt32(2);
            AddHandle(c, handle);
        },
        [](CNDAPacketReader&, CNPacketHolder&) { return true; });
}

LinkReply SendLink(CNDAClient& client, CNPacketHolder& holder, const std::vector<LinkNewTag>& toLink,
                   const std::vector<uint64_t>& toDrop, const std::vector<LinkModeChange>& toChange,
                   std::vector<uint64_t>& serverHandles) {
    serverHandles.clear();
    return Exchange(
        client, holder, u"Link",
        [&](CNDAPacketCreatorSimple& c) {
            c.AddUInt32(static_cast<uint32_t>(toLink.size()));
            for (const LinkNewTag& tag : toLink) {
                c.AddUInt32(tag.mode);
                AddHandle(c, tag.clientHandle);
                c.AddString(tag.name.str());
            }
            c.AddUInt32(static_cast<uint32_t>(toDrop.size()));
            for (uint64_t handle : toDrop) AddHandle(c, handle);
            c.AddUInt32(static_cast<uint32_t>(toChange.size()));
            for (const LinkModeChange& change : toChange) {
                AddHandle(c, change.serverHandle);
                c.AddUInt32(change.mode);
            }
        },
        [&](CNDAPacketReader& reader, CNPacketHolder&) {
            serverHandles.reserve(toLink.size());
            for (size_t i = 0; i < toLink.size(); ++i) {
                uint64_t handle = 0;
                if (!reader.ReadU64(handle)) return false;
                serverHandles.push_back(handle);
            }
            return true;
        });
}

LinkReply SendUpdate(CNDAClient& client, CNPacketHolder& holder, std::vector<LinkValueEntry>& entries) {
    entries.clear();
    return Exchange(
        client, holder, u"Update", [](CNDAPacketCreatorSimple&) {},
        [&](CNDAPacketReader& reader, CNPacketHolder& received) {
            uint32_t count = 0;
            if (!reader.ReadU32(count)) return false;
            // A count the remaining bytes cannot hold is refused before anything is allocated.
            if (count > received.GetRemaining() / kMinUpdateEntry) return false;
            entries.reserve(count);
            for (uint32_t i = 0; i < count; ++i) {
                LinkValueEntry entry;
                if (!reader.ReadU64(entry.clientHandle) || !ReadEntryBody(reader, entry)) return false;
                entries.push_back(std::move(entry));
            }
            return true;
        });
}

LinkReply SendRead(CNDAClient& client, CNPacketHolder& holder, int32_t readFlag,
                   const std::vector<uint64_t>& serverHandles, std::vector<LinkValueEntry>& entries) {
    entries.clear();
    return Exchange(
        client, holder, u"Read",
        [&](CNDAPacketCreatorSimple& c) {
            const uint8_t flag = static_cast<uint8_t>(readFlag);
            c.AddBytes(&flag, 1);
            const uint32_t countAt = holder.GetPosition();
            c.AddUInt32(0);
            uint32_t count = 0;
            for (uint64_t handle : serverHandles) {
                AddHandle(c, handle);
                ++count;
            }
            FillCount(c, countAt, count);
        },
        [&](CNDAPacketReader& reader, CNPacketHolder&) {
            return ReadTagEntries(reader, serverHandles.size(), entries);
        });
}

LinkReply SendWrite(CNDAClient& client, CNPacketHolder& holder, const std::vector<uint64_t>& serverHandles,
                    const std::vector<const CNValue*>& values, std::vector<LinkValueEntry>& entries) {
    entries.clear();
    const size_t pairs = std::min(serverHandles.size(), values.size());
    return Exchange(
        client, holder, u"Write",
        [&](CNDAPacketCreatorSimple& c) {
            const uint32_t countAt = holder.GetPosition();
            c.AddUInt32(0);
            uint32_t count = 0;
            for (size_t i = 0; i < pairs; ++i) {
                AddHandle(c, serverHandles[i]);
                c.AddValue(*values[i]);
                ++count;
            }
            FillCount(c, countAt, count);
        },
        [&](CNDAPacketReader& reader, CNPacketHolder&) { return ReadTagEntries(reader, pairs, entries); });
}

}  // namespace tags
