// GL textures of content pictures, loaded once per resource path.
//
// A picture's resource path "<folder>/<name>" (as the game writes it: "Tex/12",
// "UI/star_filled", "Sprites/Hands/hand_paw") is the file content/pictures/<folder>/<name>.png.
// A path that names no readable picture is logged once and draws as plain colour; one whose
// file is on its way (Expect: the web build fetches some pictures after its first download)
// draws as plain colour without a word and is read again once it has arrived.
#pragma once

#include <set>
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
    // `file` is a content file ("pictures/Sprites/Hands/hand_paw.png") that arrives later.
    void Expect(const std::string& file) { expected_.insert(file); }
    // It has arrived, or will not: the next Get reads it (or reports it missing).
    void StopExpecting(const std::string& file) { expected_.erase(file); }
    // A fresh cache (a lost GL context) still waits for what this one waited for.
    void ExpectAsWell(const TextureCache& other) {
        expected_.insert(other.expected_.begin(), other.expected_.end());
    }

  private:
    std::unordered_map<std::string, Texture> textures_;
    std::set<std::string> expected_;
    Texture white_;
    Texture none_;  // what an expected picture draws with until it arrives
};

}  // namespace engine::render
