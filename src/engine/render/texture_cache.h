// GL textures of content pictures, loaded once per resource path.
//
// A picture's resource path "<folder>/<name>" (as the game writes it: "Tex/12",
// "UI/star_filled", "Sprites/Hands/hand_paw") is the file content/pictures/<folder>/<name>.png.
// A path that names no readable picture is logged once and draws as plain colour.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/gl.h"
#include "engine/render/image_io.h"

namespace engine::render {

struct Texture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
};

// The content file of a picture resource path.
std::string PictureFileOf(const std::string& path);

// Uploads RGBA8 rows (top row first) as a linear-filtered, edge-clamped texture.
Texture UploadTexture(const Image& image);

class TextureCache {
  public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();
    // The texture of a resource path; id 0 when it cannot be loaded.
    const Texture& Get(const std::string& path);
    const Texture& White();
    // A picture drawn by code rather than read from content, made on first use under `key`
    // (which must not be a content path).
    const Texture& Drawn(const std::string& key, Image (*draw)());

  private:
    std::unordered_map<std::string, Texture> textures_;
    Texture white_;
};

}  // namespace engine::render
