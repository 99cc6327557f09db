// Fuzz driver: the link tag server's replies to "Connect", "Link", "Update", "Read" and "Write".
// A transport of the driver's own answers each request with its header (packet id, code and
// name, so the reply check passes) followed by the input's bytes behind the first one, which
// picks the request.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/value.h"
#include "net/da_client.h"
#include "net/packet_holder.h"
#include "tags/link_requests.h"

namespace {

class EchoingTransport final : public CNDAClient {
public:
    void Send(CNDAResult& result, CNPacketHolder& holder) override {
        // The header: id (1), code (2), name length (2), the name and its NUL.
        const uint8_t* bytes = holder.GetBuffer(0);
        const uint32_t size = holder.GetSize();
        m_header.clear();
        if (bytes && size >= 5) {
            const uint32_t end = 5u + static_cast<uint32_t>(bytes[3] | (bytes[4] << 8)) + 2u;
            m_header.assign(bytes, bytes + (end <= size ? end : size));
        }
        result.Clear();
    }
    void Receive(CNDAResult& result, CNPacketHolder& holder) override {
        holder.Reset();
        std::vector<uint8_t> reply = m_header;
        reply.insert(reply.end(), m_body.begin(), m_body.end());
        if (!reply.empty()) holder.Write(reply.data(), static_cast<uint32_t>(reply.size()));
        holder.SetPosition(0);
        result.Clear();
    }
    bool IsConnected() const override { return true; }
    int32_t IsHttp() const override { return 0; }
    void Delete() override { delete this; }

    std::vector<uint8_t> m_body;

private:
    std::vector<uint8_t> m_header;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    EchoingTransport transport;
    transport.m_body.assign(data + 1, data + size);
    CNPacketHolder holder;
    std::vector<tags::LinkValueEntry> entries;
    const std::vector<uint64_t> handles = {1, 2, 3};
    switch (data[0] % 5) {
        case 0: {
            uint64_t handle = 0;
            (void)tags::SendConnectRequest(transport, holder, handle);
            break;
        }
        case 1: {
            const std::vector<tags::LinkNewTag> toLink = {{1, 10, platform::String(u"tank.level")},
                                                          {2, 11, platform::String(u"tank.flow")}};
            std::vector<uint64_t> serverHandles;
            (void)tags::SendLink(transport, holder, toLink, {4}, {{5, 1}}, serverHandles);
            break;
        }
        case 2:
            (void)tags::SendUpdate(transport, holder, entries);
            break;
        case 3:
            (void)tags::SendRead(transport, holder, 1, handles, entries);
            break;
        default: {
            const CNValue one(1.0), two(u"two"), three(3.0);
            (void)tags::SendWrite(transport, holder, handles, {&one, &two, &three}, entries);
            break;
        }
    }
    return 0;
}
