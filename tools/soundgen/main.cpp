// Renders every clip of the game as Ogg Vorbis (default: the content folder).
//   tidyshelf-soundgen [out_dir]
// A clip's resource path "Sound/<rest>" (first part matched without case, as the game
// writes both "Sound/BGM_Ingame" and "sound/bgm/bgm_title") is content/sounds/<rest>.ogg.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/soundgen/clips.h"
#include "tools/soundgen/vorbis_writer.h"

namespace {

constexpr float kQuality = 0.3f;

bool WriteClip(const std::filesystem::path& root, const soundgen::Clip& clip) {
    soundgen::Track track = clip.render();
    // Music sits under the effects so taps and jingles stay clear over it.
    track.Normalise(clip.music ? 0.6 : 0.8);
    const std::filesystem::path path = root / (clip.name + ".ogg");
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (soundgen::WriteOggVorbis(path.string(), track.Samples(), soundgen::kRate, kQuality)) return true;
    std::fprintf(stderr, "soundgen: cannot write %s\n", path.string().c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : TIDYSHELF_CONTENT_DIR "/sounds";
    int written = 0;
    bool ok = true;
    for (const auto& list : {soundgen::EffectClips(), soundgen::MusicClips()}) {
        for (const soundgen::Clip& clip : list) {
            if (WriteClip(root, clip)) {
                ++written;
            } else {
                ok = false;
            }
        }
    }
    std::printf("soundgen: %d clips in %s\n", written, root.string().c_str());
    return ok ? 0 : 1;
}
