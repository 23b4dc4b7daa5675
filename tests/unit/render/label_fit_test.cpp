// Every label built with the stage screen, laid out in the game's own face at the size it is drawn
// at (or the best fit it asks for), stands inside its box: a label that runs over breaks
// into a line the box has no room for and touches or leaves its panel.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/text_layout.h"
#include "engine/text/utf8.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "tests/unit/assets/asset_files.h"
#include "tests/unit/game_ui/screen_fixture.h"
#include "tools/fontatlas/baker.h"

namespace {

engine::render::FontMetrics FaceFor(const std::vector<engine::ui::Text*>& labels) {
    const std::string list =
        assets_test::ReadFile(assets_test::ContentDir() / ".." / "tools" / "fontatlas" / "fonts.json");
    std::vector<fontatlas::Source> sources;
    std::set<char32_t> glyphs;
    std::string error;
    EXPECT_TRUE(fontatlas::LoadSources(list, sources, glyphs, error)) << error;
    for (const engine::ui::Text* t : labels)
        for (char32_t c : engine::text::DecodeUtf8(engine::ui::StripRichText(t->text))) glyphs.insert(c);
    fontatlas::BakeResult baked;
    EXPECT_TRUE(fontatlas::Bake(sources, glyphs, 56, baked, error)) << error;
    return baked.metrics;
}

std::string PathOf(const engine::Object& o) {
    std::string path = o.name();
    for (const engine::Object* p = o.parent(); p; p = p->parent()) path.insert(0, p->name() + "/");
    return path;
}

TEST(LabelFit, EveryStageScreenLabelStandsInsideItsBox) {
    screen_test::Screen s;
    s.StartPlaying();
    std::vector<engine::ui::Text*> labels;
    for (engine::ui::Text* t : s.world.FindObjectsOfType<engine::ui::Text>(true))
        if (!t->text.empty()) labels.push_back(t);
    ASSERT_GT(labels.size(), 10u);
    const engine::render::FontMetrics face = FaceFor(labels);
    for (const engine::ui::Text* t : labels) {
        const engine::Vec2 size = t->GetComponent<engine::ui::RectTransform>()->size();
        engine::render::TextBox box;
        box.rect = {0, 0, size.x, size.y};
        box.fontSize = static_cast<float>(t->fontSize);
        box.richText = t->richText;
        box.bold = t->bold;
        box.bestFit = t->resizeTextForBestFit;
        box.minSize = static_cast<float>(t->resizeTextMinSize);
        box.maxSize = static_cast<float>(t->resizeTextMaxSize);
        const engine::render::TextLayout laid = engine::render::LayoutText(face, t->text, box);
        EXPECT_LE(laid.height, size.y) << PathOf(t->object()) << " \"" << t->text << "\": " << laid.lineCount
                                       << " lines at " << laid.fontSize;
        EXPECT_LE(laid.width, size.x) << PathOf(t->object()) << " \"" << t->text << "\"";
    }
}

}  // namespace
