#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <vector>

#include "engine/render/image_io.h"
#include "tests/unit/assets/asset_files.h"

namespace {

namespace fs = std::filesystem;
using engine::render::LoadPng;

struct PictureCase {
    std::string path;  // under content/pictures, without ".png"
    int width;
    int height;
};

// Builds 108 entries: 20 plain covers, 60 numbered variants, 8 hands and 20 interface and app
// pictures.
std::vector<PictureCase> ExpectedPictures() {
    std::vector<PictureCase> out;
    for (int id = 1; id <= 20; ++id) out.push_back({"Tex/" + std::to_string(id), 128, 128});
    // Six ids with ten suffixes each, from "Tex/21_0" to "Tex/26_9".
    for (int id = 21; id <= 26; ++id) {
        for (int h = 0; h < 10; ++h)
            out.push_back({"Tex/" + std::to_string(id) + "_" + std::to_string(h), 128, 128});
    }
    for (const char* hand : {"hand_basic", "hand_glove", "hand_mitten", "hand_bracelet", "hand_ring",
                             "hand_watch", "hand_paw", "hand_robot"}) {
        out.push_back({std::string("Sprites/Hands/") + hand, 128, 128});
    }
    const std::vector<PictureCase> ui = {
        {"UI/star_filled", 128, 128}, {"UI/star_empty", 128, 128},  {"UI/panel_9slice", 96, 96},
        {"UI/button", 72, 72},        {"UI/button_alt", 72, 72},    {"UI/check", 96, 96},
        {"UI/badge", 96, 96},         {"UI/switch_track", 160, 80}, {"UI/switch_knob", 72, 72},
        {"UI/mark_on", 72, 72},       {"UI/mark_off", 72, 72},      {"UI/icon_settings", 72, 72},
        {"UI/icon_pause", 72, 72},    {"UI/icon_undo", 72, 72},     {"UI/coin", 96, 96},
        {"UI/close", 96, 96},         {"UI/bar_back", 64, 32},      {"UI/bar_fill", 64, 32},
        {"App/icon_192", 192, 192},   {"App/icon_512", 512, 512},
    };
    out.insert(out.end(), ui.begin(), ui.end());
    return out;
}

fs::path PicturePath(const std::string& name) {
    return assets_test::ContentDir() / "pictures" / (name + ".png");
}

TEST(Pictures, EveryPictureLoadsWithItsSize) {
    for (const PictureCase& c : ExpectedPictures()) {
        SCOPED_TRACE(c.path);
        const auto image = LoadPng(assets_test::ReadFile(PicturePath(c.path)));
        // Stops the test at the first picture that doesn't load, because the lines below
        // dereference it.
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
    }
}

// Every file of "Tex" is loaded as a cover and found by its name ("12" or "12_0"),
// so nothing else may sit there.
TEST(Pictures, CoverFolderHoldsOnlyCoverNames) {
    // Accepts "12.png" and "12_0.png", but not "012.png" or "12_.png".
    const std::regex coverName(R"([1-9][0-9]*(_[0-9]+)?\.png)");
    int count = 0;
    for (const auto& entry : fs::directory_iterator(assets_test::ContentDir() / "pictures" / "Tex")) {
        EXPECT_TRUE(std::regex_match(entry.path().filename().string(), coverName)) << entry.path();
        ++count;
    }
    // The pattern alone would let "27.png" through; the count catches such an extra file.
    EXPECT_EQ(count, 20 + 60);
}

// Covers fill the book's face, so they are opaque; the shop and interface sprites
// sit on panels, so their corners are transparent.
TEST(Pictures, CoversAreOpaqueAndSpritesHaveTransparentCorners) {
    for (const PictureCase& c : ExpectedPictures()) {
        SCOPED_TRACE(c.path);
        const auto image = LoadPng(assets_test::ReadFile(PicturePath(c.path)));
        ASSERT_TRUE(image.has_value());
        if (c.path.starts_with("Tex/")) {
            // Pixels are four bytes with alpha last, so alpha sits at 3, 7, 11 and so on, and byte
            // 131 belongs to pixel 32. ASSERT ends the test at the first bad pixel instead of
            // reporting up to 16384 of them for one cover.
            for (std::size_t i = 3; i < image->rgba.size(); i += 4)
                ASSERT_EQ(image->rgba[i], 255) << "pixel " << i / 4;
        } else {
            EXPECT_EQ(image->rgba[3], 0) << "top-left corner";
        }
    }
}

TEST(Pictures, NoTwoPicturesAreTheSame) {
    // Keyed by decoded pixels rather than file bytes, so a copy that was merely compressed
    // differently still counts as the same picture.
    std::map<std::vector<std::uint8_t>, std::string> seen;
    for (const PictureCase& c : ExpectedPictures()) {
        const auto image = LoadPng(assets_test::ReadFile(PicturePath(c.path)));
        ASSERT_TRUE(image.has_value()) << c.path;
        // When the pixels are already present, emplace keeps the earlier entry and returns it,
        // which lets the message name both pictures.
        const auto [at, inserted] = seen.emplace(image->rgba, c.path);
        EXPECT_TRUE(inserted) << c.path << " equals " << at->second;
    }
}

// The group-complete flash lies over the spine from its top to just above the number: full
// at the top, it fades out row by row, so no edge crosses the spine and the number's band
// stays clear.
TEST(Pictures, TheSpineFlashFadesOutWithoutAnEdge) {
    const auto image = LoadPng(assets_test::ReadFile(PicturePath("Scene/flash")));
    ASSERT_TRUE(image.has_value());
    const auto alpha = [&](int y) {
        return static_cast<int>(image->rgba[static_cast<size_t>(y * image->width) * 4 + 3]);
    };
    EXPECT_GE(alpha(0), 250) << "full at the top";
    EXPECT_LE(alpha(image->height - 1), 8) << "gone at the lower edge";
    for (int y = 1; y < image->height; ++y) {
        EXPECT_LE(alpha(y), alpha(y - 1)) << "row " << y;
        EXPECT_LE(alpha(y - 1) - alpha(y), 16) << "a step at row " << y;
    }
}

}  // namespace
