// The game's one sound player: four channels (music, effects, voice, move), the effect
// clip table, whole or segment playback by clip name, and the mute options.
//
//   common::SoundManager::instance()->PlaySFX("Button", false);        // whole clip, one-shot
//   common::SoundManager::instance()->PlaySFX("BookDrop", 0.2f, 0.5f); // a segment of the clip
//   common::SoundManager::instance()->SetMuteState(true, muted);       // music channel
//
// Created on first use (find-or-create "(Singleton)SoundManager"), it survives scene
// changes. A clip is found by the last part of its resource path; an unknown name plays
// nothing and reports nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace common {

class SoundManager : public engine::Component {
  public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    static SoundManager* instance();

    // Channels; set when the instance is first made.
    engine::AudioSource* _audioBGM = nullptr;
    engine::AudioSource* _audioSFX = nullptr;
    engine::AudioSource* _audioVoice = nullptr;
    engine::AudioSource* _audioMove = nullptr;

    std::vector<Clip> SFXS;
    std::vector<Clip> VOICES;      // nothing fills it
    std::vector<Clip> BGM_INGAME;  // nothing fills it

    bool init = false;
    engine::Ref<engine::Component> manager;  // the game manager that took the player over

    void Init(engine::Component* owner);
    void LoadSounds();

    void PlaySFX(const std::string& name, bool loop);
    void PlaySFX(const std::string& name, float fromSecond, float toSecond);
    // A one-shot of an effect clip `pitch` times higher (and shorter); each pitch of a clip
    // is made once.
    void PlaySFXPitched(const std::string& name, float pitch);
    void PlayVoice(const std::string& name, bool loop);
    void PlayMove(const std::string& name, bool loop);

    void SetMuteState(bool isBGM, bool isMute);
    void SetVolumeBGM(float volume);

    void InTitleBGM();
    void InGameBGM();
    void StopBGM(bool forceStop);
    void PauseBGM();
    void ResumeBGM();
    void StopSFX();
    void StopVoice();
    void StopMove();
    void PauseAllSFX();
    void ResumeAllSFX();

    // Name of a clip: the last part of its resource path ("Sound/Win" -> "Win").
    static std::string ClipName(const engine::AudioClip& clip);

  private:
    Clip Effect(const std::string& name);
    void AddChannels();
    void PlayBGM(const char* path);
    static Clip Find(const std::vector<Clip>& clips, const std::string& name);
    struct PitchedClip {
        Clip source;
        float pitch;
        Clip clip;
    };
    std::vector<PitchedClip> pitched_;
    static float WholeClipVolume(const std::string& name);
    bool MutedByOption(const char* key) const;
};

}  // namespace common
