#include "engine/audio/ogg_decode.h"

#include <climits>
#include <cstdint>
#include <memory>

// The one translation unit that holds the decoder's implementation.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace engine::audio {
namespace {

struct VorbisCloser {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

// A clip longer than this is not one of ours; refusing it bounds memory on hostile input.
constexpr std::size_t kMaxSamples = std::size_t{48000} * 2 * 60 * 10;

using VorbisPtr = std::unique_ptr<stb_vorbis, VorbisCloser>;

// A format the audio outputs can play.
bool PlayableFormat(int channels, long long sampleRate) {
    return channels >= 1 && channels <= 8 && sampleRate >= 1000 && sampleRate <= 192000;
}

// The stream opened, when its headers describe a clip we could play.
VorbisPtr OpenClipStream(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
    int error = 0;
    VorbisPtr vorbis(stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &error, nullptr));
    if (!vorbis) return nullptr;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (!PlayableFormat(info.channels, info.sample_rate)) return nullptr;
    return vorbis;
}

}  // namespace

// Read from the Ogg pages themselves: the identification header on the first page and the
// last page's granule position (the stream's length in frames). Opening the decoder for this
// would also build its codebooks, which costs a game loading its sounds a millisecond a clip;
// damage past the headers shows when the clip is decoded.
std::optional<OggInfo> ReadOggVorbisInfo(const std::string& bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    auto le = [&](std::size_t at, int count) {
        std::uint64_t v = 0;
        for (int i = count - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
        return v;
    };
    constexpr std::size_t kPageHeader = 27;  // up to the segment table
    auto isPage = [&](std::size_t at) {
        return at + kPageHeader <= n && bytes.compare(at, 4, "OggS") == 0 && b[at + 4] == 0;
    };
    // The first page starts the stream and holds the identification packet whole.
    if (!isPage(0) || !(b[5] & 0x02)) return std::nullopt;
    const std::size_t packet = kPageHeader + b[26];
    constexpr std::size_t kIdentification = 30;
    if (packet + kIdentification > n || b[packet] != 1 || bytes.compare(packet + 1, 6, "vorbis") != 0 ||
        le(packet + 7, 4) != 0)
        return std::nullopt;
    const int channels = b[packet + 11];
    const auto rate = static_cast<long long>(le(packet + 12, 4));
    if (!PlayableFormat(channels, rate)) return std::nullopt;
    // The last page's granule position counts the stream's frames.
    std::size_t last = n > kPageHeader ? n - kPageHeader : 0;
    while (last > 0 && !isPage(last)) --last;
    const std::uint64_t granule = last > 0 ? le(last + 6, 8) : 0;
    if (granule == 0 || granule == ~std::uint64_t{0}) return std::nullopt;
    OggInfo out{static_cast<int>(rate), channels, static_cast<std::size_t>(granule)};
    if (out.frames > kMaxSamples / static_cast<std::size_t>(out.channels)) return std::nullopt;
    return out;
}

std::optional<PcmClip> DecodeOggVorbis(const std::string& bytes) {
    VorbisPtr vorbis = OpenClipStream(bytes);
    if (!vorbis) return std::nullopt;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    PcmClip clip;
    clip.sampleRate = static_cast<int>(info.sample_rate);
    clip.channels = info.channels;

    constexpr int kChunkFrames = 4096;
    std::vector<short> chunk(static_cast<std::size_t>(kChunkFrames * info.channels));
    for (;;) {
        const int frames = stb_vorbis_get_samples_short_interleaved(vorbis.get(), info.channels, chunk.data(),
                                                                    static_cast<int>(chunk.size()));
        if (frames <= 0) break;
        const auto count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(info.channels);
        if (clip.samples.size() + count > kMaxSamples) return std::nullopt;
        clip.samples.insert(clip.samples.end(), chunk.begin(),
                            chunk.begin() + static_cast<std::ptrdiff_t>(count));
    }
    if (clip.samples.empty()) return std::nullopt;
    return clip;
}

}  // namespace engine::audio
