// OpenAlOutput: plays the engine's audio voices through OpenAL (desktop and web).
//
//   if (auto out = platform::OpenAlOutput::Open()) world.audio().SetOutput(std::move(out));
//
// Open() returns nullptr, after one log line, when no audio device opens (a machine
// without a sound card): the game then runs silently with the same audio model.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/audio/audio.h"

namespace platform {

class OpenAlOutput : public engine::AudioOutput {
  public:
    static std::unique_ptr<OpenAlOutput> Open();
    ~OpenAlOutput() override;
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    void Start(const engine::Voice& voice, double offsetSeconds) override;
    void Stop(std::uint64_t voiceId) override;
    void SetVolume(std::uint64_t voiceId, float volume) override;
    std::size_t playingCount() const { return sources_.size(); }

  private:
    struct Device;
    explicit OpenAlOutput(std::unique_ptr<Device> device);
    unsigned BufferOf(const std::shared_ptr<const engine::AudioClip>& clip);

    std::unique_ptr<Device> device_;
    std::map<const engine::AudioClip*, std::pair<std::shared_ptr<const engine::AudioClip>, unsigned>>
        buffers_;
    std::map<std::uint64_t, unsigned> sources_;
};

}  // namespace platform
