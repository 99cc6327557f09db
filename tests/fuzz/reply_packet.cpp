// Fuzz driver: reply packets as the transports hand them over: the header check, every item,
// and items read as numbers, texts and values; the request-side reader over the same bytes.
#include <cstddef>
#include <cstdint>

#include "core/value.h"
#include "net/da_packet_reader.h"
#include "net/packet_holder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CNPacketHolder holder;
    if (size != 0) holder.Write(data, static_cast<uint32_t>(size));
    holder.SetPosition(0);
    {
        const CNDAReply reply(&holder);
        (void)reply.Check(reply.GetPacketId());
        for (uint32_t i = 0; i < reply.GetCount() && i < 64; ++i) {
            uint32_t number = 0;
            platform::String text;
            CNValue value;
            (void)reply.GetUInt32(i, number);
            (void)reply.GetText(i, text);
            if (reply.GetValue(i, value)) (void)value.ToLiteral(CNValue::LiteralEscape::Plain);
        }
    }
    holder.SetPosition(0);
    CNDAPacketReader reader(&holder);
    (void)reader.GetFunctionName();
    for (int i = 0; i < 64 && !reader.HasFailed(); ++i) {
        uint32_t number = 0;
        platform::String text;
        CNValue value;
        switch (i % 3) {
            case 0:
                (void)reader.ReadU32(number);
                break;
            case 1:
                (void)reader.ReadText(text);
                break;
            default:
                (void)reader.ReadValue(value);
                break;
        }
    }
    return 0;
}
