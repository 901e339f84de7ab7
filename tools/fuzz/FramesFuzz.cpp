// Bytes from the game server: cut into frames however they arrive, decoded, unwrapped and sent back. A decoded object
// must encode to bytes that decode to the same bytes again.
#include "platform/sfs/Codec.h"
#include "platform/sfs/Envelope.h"

#include <cstdlib>
#include <utility>

namespace
{
void ExpectStableEncoding(const sfs::Object& object)
{
    const std::string once = sfs::EncodeObject(object);
    if (sfs::EncodeObject(sfs::DecodeObject(once)) != once)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte says where the stream is split, as a socket may deliver it in two reads.
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t split = std::min<std::size_t>(data[0], bytes.size());
    sfs::FrameReader reader;
    try
    {
        reader.Feed(bytes.substr(0, split));
        bool fedAll = false;
        for (;;)
        {
            std::optional<sfs::Object> envelope = reader.Next();
            if (!envelope)
            {
                if (std::exchange(fedAll, true))
                    break;
                reader.Feed(bytes.substr(split));
                continue;
            }
            ExpectStableEncoding(*envelope);
            const sfs::Object answer = sfs::Wrap(sfs::Unwrap(*envelope));
            (void)sfs::EncodeFrame(answer);
        }
    }
    catch (const sfs::WireError&)
    {
    }
    return 0;
}
