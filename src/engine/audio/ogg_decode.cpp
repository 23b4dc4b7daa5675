#include "engine/audio/ogg_decode.h"

#include <climits>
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

// The stream opened, when its headers describe a clip we could play.
VorbisPtr OpenClipStream(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
    int error = 0;
    VorbisPtr vorbis(stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &error, nullptr));
    if (!vorbis) return nullptr;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (info.channels < 1 || info.channels > 8 || info.sample_rate < 1000 || info.sample_rate > 192000)
        return nullptr;
    return vorbis;
}

}  // namespace

std::optional<OggInfo> ReadOggVorbisInfo(const std::string& bytes) {
    VorbisPtr vorbis = OpenClipStream(bytes);
    if (!vorbis) return std::nullopt;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    OggInfo out{static_cast<int>(info.sample_rate), info.channels,
                stb_vorbis_stream_length_in_samples(vorbis.get())};
    if (out.frames == 0 || out.frames * static_cast<std::size_t>(out.channels) > kMaxSamples)
        return std::nullopt;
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
