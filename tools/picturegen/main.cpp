// Draws every picture of the game into a folder (default: the content folder).
//   tidyshelf-picturegen [out_dir]
// A picture's resource path "<folder>/<name>" is content/pictures/<folder>/<name>.png:
// the cover folder "Tex" holds "<id>.png" and "<id>_<position>.png", the shop's
// "Sprites/Hands/<imageName>" is Sprites/Hands/<imageName>.png.
#include <cstdio>

#include "tools/picturegen/art.h"

int main(int argc, char** argv) {
    picturegen::Output out{argc > 1 ? argv[1] : TIDYSHELF_CONTENT_DIR "/pictures"};
    picturegen::DrawCovers(out);
    picturegen::DrawHands(out);
    picturegen::DrawInterface(out);
    picturegen::DrawStyle(out);
    picturegen::DrawScenery(out);
    std::printf("picturegen: %d pictures in %s\n", out.written, out.root.c_str());
    return out.failed ? 1 : 0;
}
