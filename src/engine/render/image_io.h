// PNG reading and writing, free of any graphics API so headless builds can use it
// (screen captures to files, content checks).
//
//   auto img = engine::render::LoadPng(fileBytes);        // always 4 channels, RGBA8
//   engine::render::WritePng("shot.png", w, h, rgba);     // rgba.size() == w * h * 4
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes per pixel
};

// nullopt for anything that is not a readable PNG (or is larger than kMaxImageSide).
std::optional<Image> LoadPng(const std::string& bytes);

// The PNG file bytes for an RGBA8 image; empty when the arguments do not describe one.
std::string EncodePng(int width, int height, std::span<const std::uint8_t> rgba);

// Writes EncodePng's bytes to `path`; false when the image is malformed or the file cannot be written.
bool WritePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba);

// A font atlas keeps its distance field in alpha (white glyphs); shipped as an opaque grey
// picture (one channel, smaller), its grey is the distance. Turns the second form into the
// first; any picture with transparency is left as it is.
void DistanceFieldToAlpha(Image& image);

inline constexpr int kMaxImageSide = 8192;

}  // namespace engine::render
