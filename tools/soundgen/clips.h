// The game's clips: each is a name (its file is <name>.ogg under the sounds folder,
// subfolders allowed) and a function that renders it.
#pragma once

#include <string>
#include <vector>

#include "tools/soundgen/synth.h"

namespace soundgen {

struct Clip {
    std::string name;  // e.g. "BookDrop", "bgm/bgm_title"
    bool music;        // music loops seamlessly and is mixed quieter
    Track (*render)();
};

std::vector<Clip> EffectClips();
std::vector<Clip> MusicClips();

}  // namespace soundgen
