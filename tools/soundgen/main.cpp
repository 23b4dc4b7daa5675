// Renders every clip of the game as Ogg Vorbis (default: the content folder).
//   tidyshelf-soundgen [out_dir] [--music-quality Q] [--music-rate HZ]
// A clip's resource path "Sound/<rest>" (first part matched without case, as the game
// writes both "Sound/BGM_Ingame" and "sound/bgm/bgm_title") is content/sounds/<rest>.ogg.
// --music-quality (Vorbis, -0.1 to 1) and --music-rate are for the web's download-sized
// copy: the music loops are most of the sound bytes, and soft pads and keys under the
// effects stand a lower quality and bandwidth than the short effects' transients would.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/soundgen/clips.h"
#include "tools/soundgen/resample.h"
#include "tools/soundgen/vorbis_writer.h"

namespace {

constexpr float kQuality = 0.3f;

struct Options {
    std::filesystem::path root = TIDYSHELF_CONTENT_DIR "/sounds";
    float musicQuality = kQuality;
    int musicRate = soundgen::kRate;
};

bool ParseArgs(int argc, char** argv, Options& o) {
    bool haveRoot = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--music-quality" && i + 1 < argc) {
            char* end = nullptr;
            o.musicQuality = std::strtof(argv[++i], &end);
            if (*end != '\0' || o.musicQuality < -0.1f || o.musicQuality > 1.0f) return false;
        } else if (arg == "--music-rate" && i + 1 < argc) {
            char* end = nullptr;
            o.musicRate = static_cast<int>(std::strtol(argv[++i], &end, 10));
            if (*end != '\0' || o.musicRate < 8000 || o.musicRate > soundgen::kRate) return false;
        } else if (!haveRoot && !arg.starts_with("--")) {
            o.root = arg;
            haveRoot = true;
        } else {
            return false;
        }
    }
    return true;
}

bool WriteClip(const std::filesystem::path& root, const soundgen::Clip& clip, float quality, int rate) {
    soundgen::Track track = clip.render();
    // Music sits under the effects so taps and jingles stay clear over it.
    track.Normalise(clip.music ? 0.6 : 0.8);
    const std::vector<float> samples = soundgen::Resample(track.Samples(), soundgen::kRate, rate, clip.music);
    const std::filesystem::path path = root / (clip.name + ".ogg");
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (soundgen::WriteOggVorbis(path.string(), samples, rate, quality)) return true;
    std::fprintf(stderr, "soundgen: cannot write %s\n", path.string().c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseArgs(argc, argv, opt)) {
        std::fprintf(stderr,
                     "usage: tidyshelf-soundgen [out_dir] [--music-quality Q] [--music-rate HZ]"
                     "   (Q from -0.1 to 1, HZ from 8000 to %d)\n",
                     soundgen::kRate);
        return 2;
    }
    int written = 0;
    bool ok = true;
    for (const auto& list : {soundgen::EffectClips(), soundgen::MusicClips()}) {
        for (const soundgen::Clip& clip : list) {
            const bool music = clip.music;
            if (WriteClip(opt.root, clip, music ? opt.musicQuality : kQuality,
                          music ? opt.musicRate : soundgen::kRate)) {
                ++written;
            } else {
                ok = false;
            }
        }
    }
    std::printf("soundgen: %d clips in %s\n", written, opt.root.string().c_str());
    return ok ? 0 : 1;
}
