// Labels laid out in the game's own face. Every group's title against the spine it is
// printed on: it must fit along the spine in one line at the book template's size, and its
// capitals stand as tall as the readability rule counts on. Numbers kept on one line (the
// stage badge, the coin balance) are sized from a digit advance no digit exceeds.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/prefabs/puzzle/PuzzlePrefabs.h"
#include "engine/core/drawables.h"
#include "engine/core/json.h"
#include "engine/render/text_layout.h"
#include "engine/text/utf8.h"
#include "game/puzzle/SpineTitles.h"
#include "game/puzzle/book.h"
#include "game/ui/OneLineText.h"
#include "tests/support/headless.h"
#include "tests/unit/assets/asset_files.h"
#include "tools/fontatlas/baker.h"

namespace {

std::vector<std::string> GroupTitles() {
    const auto groups =
        engine::Json::parse(assets_test::ReadFile(assets_test::ContentDir() / "data" / "bookgroups.json"));
    std::vector<std::string> out;
    for (const auto& g : groups.at("bookData")) out.push_back(g.at("text").get<std::string>());
    return out;
}

engine::render::FontMetrics GameFace(const std::vector<std::string>& texts) {
    const std::string list =
        assets_test::ReadFile(assets_test::ContentDir() / ".." / "tools" / "fontatlas" / "fonts.json");
    std::vector<fontatlas::Source> sources;
    std::set<char32_t> glyphs{U'H'};
    std::string error;
    EXPECT_TRUE(fontatlas::LoadSources(list, sources, glyphs, error)) << error;
    for (const std::string& t : texts)
        for (char32_t c : engine::text::DecodeUtf8(t)) glyphs.insert(c);
    fontatlas::BakeResult baked;
    EXPECT_TRUE(fontatlas::Bake(sources, glyphs, 56, baked, error)) << error;
    return baked.metrics;
}

TEST(SpineTitle, EveryGroupTitleFitsAlongItsSpineInOneLineAndItsCapitalsAreAsTallAsCounted) {
    const std::vector<std::string> titles = GroupTitles();
    ASSERT_FALSE(titles.empty());
    const engine::render::FontMetrics face = GameFace(titles);
    ASSERT_FALSE(face.glyphs.empty());

    const engine::render::Glyph* h = face.Find(U'H');
    ASSERT_NE(h, nullptr);
    EXPECT_NEAR((static_cast<float>(h->h) - 2 * face.padding) / face.bakeSize, spine_titles::kCapHeightEm,
                0.02f);

    engine::test::HeadlessWorld world;
    engine::Object* o = world.Instantiate(puzzle_prefabs::kBook);
    ASSERT_NE(o, nullptr);
    const engine::TextMesh& label = *o->GetComponent<book>()->tmpTextwidth.get();
    const float em = label.characterSize * static_cast<float>(label.fontSize) * 0.1f;
    for (const std::string& title : titles) {
        engine::render::TextBox box;
        box.fontSize = 1;
        box.rect = {0, 0, label.maxWidth / em, 0};
        const engine::render::TextLayout laid = engine::render::LayoutText(face, title, box);
        EXPECT_EQ(laid.lineCount, 1) << title;
        EXPECT_LE(laid.height * em, label.maxHeight) << title << " would be drawn smaller";
    }
}

TEST(OneLineNumber, NoDigitIsWiderThanTheAdvanceTheFitCountsOn) {
    const engine::render::FontMetrics face = GameFace({"0123456789"});
    for (char32_t d = U'0'; d <= U'9'; ++d) {
        const engine::render::Glyph* g = face.Find(d);
        ASSERT_NE(g, nullptr);
        EXPECT_LE(g->advance / face.bakeSize, one_line_text::kDigitAdvance) << static_cast<char>(d);
    }
    engine::render::TextBox box;
    box.fontSize = 1;
    box.rect = {0, 0, 10 * one_line_text::kDigitAdvance, 0};
    EXPECT_EQ(engine::render::LayoutText(face, "2147483647", box).lineCount, 1);
}

}  // namespace
