// The pixels of parts of pictures read back from their textures, for the parts of the canvas that work on pixels
// themselves: the stretched copies made here, the faded pictures blended here and the large pictures turned here.
// The pieces of a node drawn as one read their own back and keep them with the piece (Pieces.h), outside this budget.
#pragma once

#include "platform/engine/render/FrameClock.h"
#include "platform/engine/render/Texture.h"

#include <SDL.h>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace engine
{
class ReadBacks final : public KeepsByNumber
{
public:
    // Of all the pixels kept, beyond which those used longest ago go. Opening every page once, the pictures read back
    // take about 19 MB together, and one read back again costs its page's first frame several milliseconds, so what
    // the pages read is kept with room to spare.
    static constexpr size_t kMostBytes = size_t{64} << 20;

    explicit ReadBacks(Uploads& uploads, size_t mostBytes = kMostBytes) : uploads(uploads), mostBytes(mostBytes)
    {
        uploads.tellOfGone(*this);
    }
    ReadBacks(const ReadBacks&) = delete;
    ReadBacks& operator=(const ReadBacks&) = delete;
    ~ReadBacks() { uploads.stopTelling(*this); }

    // Pixels read back, which hold as long as the handle does, also where the read-backs let them go meanwhile.
    using Pixels = std::shared_ptr<const std::vector<uint32_t>>;

    // At the beginning of each frame, its number.
    void beginFrame(uint64_t number) { clock.begin(number); }
    // The pixels of `part` of `texture`, whose number is `number` (as the call that draws it recorded it), as they
    // are, neither blended nor tinted, row by row in `format`: read once and kept by that number, those used longest
    // ago going to make room for them. Empty where SDL cannot read them, or where they alone take more than all may,
    // which leaves those kept as they are.
    Pixels readOnce(SDL_Texture* texture, uint64_t number, const SDL_Rect& part, uint32_t format);
    // Those of a texture that went.
    bool forget(uint64_t number) override;
    size_t bytes() const { return keptBytes; }

private:
    struct Key
    {
        TexturePart part;
        uint32_t format = 0;

        bool operator<(const Key& other) const { return std::tie(part, format) < std::tie(other.part, other.format); }
    };
    struct Kept
    {
        Pixels pixels;
        // The last frame that used them.
        uint64_t lastUse = 0;
    };

    Uploads& uploads;
    const size_t mostBytes;
    FrameClock clock;
    // Within mostBytes, those used longest ago going first; those that could not be read too, with no pixels, so that
    // they are not read again.
    std::map<Key, Kept> kept;
    size_t keptBytes = 0;
};
} // namespace engine
