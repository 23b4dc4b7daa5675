// Ogg Vorbis decoding for the audio back-ends.
//
//   auto clip = engine::audio::DecodeOggVorbis(fileBytes);
//   if (!clip) { /* not a readable Ogg Vorbis stream */ }
//   clip->samples holds clip->Frames() * clip->channels interleaved int16 values.
//   auto info = engine::audio::ReadOggVorbisInfo(fileBytes);  // format and length only
//
// Damaged or foreign bytes give nullopt; the decoder never reads past the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::audio {

struct PcmClip {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;  // interleaved

    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

std::optional<PcmClip> DecodeOggVorbis(const std::string& bytes);

// What a stream holds, read from its headers and last page without decoding it.
struct OggInfo {
    int sampleRate = 0;
    int channels = 0;
    std::size_t frames = 0;

    double Seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

std::optional<OggInfo> ReadOggVorbisInfo(const std::string& bytes);

}  // namespace engine::audio
