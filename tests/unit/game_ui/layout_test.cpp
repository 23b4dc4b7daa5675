// The board against the screen: on every shape of authored stage and on phones from 9:16 to 9:20,
// with the camera level or pitched down, each book lies in the free play area, no control
// of the play face, overlay or banner ad covers a book, numbers stay readable and stand in
// line along each row, and every title drawn reads; on the title face no control nor the
// logo covers a book's number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/controls.h"
#include "game/progress/ProgressControls.h"
#include "game/puzzle/BoardFit.h"
#include "game/puzzle/CreateMap.h"
#include "game/puzzle/PuzzleEnums.h"
#include "game/puzzle/SpineTitles.h"
#include "game/ui/HudLayout.h"
#include "game/ui/ScoreProgress.h"
#include "screen_fixture.h"

namespace {

using screen_test::Screen;

struct Phone {
    const char* name;
    int width, height;
};
constexpr Phone kPhones[] = {{"9:16", 1080, 1920}, {"9:19.5", 1080, 2340}, {"9:20", 1080, 2400}};
constexpr float kMinLabelPx = 24;    // at 1080 px width
constexpr float kMinTitleCssPx = 9;  // capitals, on a phone 360 CSS px wide

void Show(const engine::Ref<engine::Object>& o, bool on) {
    if (o) o->SetActive(on);
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Describe(const engine::Rect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + " " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + "]";
}

platform::headless::Options Sized(const Phone& phone) {
    platform::headless::Options o = engine::test::HeadlessWorld::Quick();
    o.screenWidth = phone.width;
    o.screenHeight = phone.height;
    return o;
}

using Rects = std::vector<std::pair<std::string, engine::Rect>>;

engine::Rect ScreenRect(Screen& s, const engine::Object& o) {
    const float scale = s.world.ui().canvasScale();
    const engine::Rect r = o.GetComponent<engine::ui::RectTransform>()->CanvasRect();
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

// Screen rectangles of what may cover the board during play: the play face's controls and
// labels, the add-time hint, and the banner ad's strip (50 dp high at the bottom).
Rects Covers(Screen& s) {
    Rects out;
    auto add = [&](const std::string& name, engine::Object* o) {
        if (o && o->activeInHierarchy()) out.push_back({name, ScreenRect(s, *o)});
    };
    add("timer", s.ui->timeInfo ? &s.ui->timeInfo->object() : nullptr);
    add("star bar", s.ui->progressUI ? &s.ui->progressUI->object() : nullptr);
    add("add-time", s.ui->AddTimeBtn.get());
    add("pause", s.ui->pauseBtn.get());
    add("add-time hint", s.ui->progressUI->addTimeNotice.get());
    if (auto* progress = s.ui->object().GetComponentInChildren<progress::ProgressControls>()) {
        add("undo", progress->undoBtn.get());
        add("hint", progress->hintBtn.get());
    }
    const float scale = s.world.ui().canvasScale();
    const engine::Vec2 canvas = s.world.ui().canvasSize();
    const float bannerW = 320 * 3.0f, bannerH = 50 * 3.0f;
    out.push_back({"banner", {(canvas.x - bannerW) / 2 * scale, 0, bannerW * scale, bannerH * scale}});
    return out;
}

// Where a book shows on screen, standing in its slot or lifted out of it.
engine::Rect BookRect(Screen& s, const book& b) {
    const auto* box = b.object().GetComponent<engine::BoxCollider>();
    const engine::Vec3 lift = s.manager->LiftOffset(b);
    board_fit::Box boxes[2] = {board_fit::WorldBox(b.object(), box->center, box->size),
                               board_fit::WorldBox(b.object(), box->center, box->size)};
    for (auto& c : boxes[1].corners) c += lift;
    return board_fit::ProjectedBounds(*s.manager->mainCamera.get(), {boxes[0], boxes[1]});
}

// Pixel height of one em of a book's number label, scaled to a 1080 px wide screen.
float LabelPixels(const engine::Camera& cam, const book& b, float width) {
    const engine::TextMesh* t = b.textMesh.get();
    const engine::Object& o = t->object();
    const float em = t->characterSize * static_cast<float>(t->fontSize) * 0.1f * o.lossyScale().y;
    const engine::Vec3 c = o.position();
    const float px = cam.WorldToScreenPoint({c.x, c.y + em / 2, c.z}).y -
                     cam.WorldToScreenPoint({c.x, c.y - em / 2, c.z}).y;
    return px * 1080.0f / width;
}

// CSS px (the phone is 360 wide) between the top and the foot of a title's capitals, along
// the letters' own up, which a title turned along the spine no longer shares with the screen.
float TitleCapCssPx(const engine::Camera& cam, const book& b, float width) {
    const engine::TextMesh* t = b.tmpTextwidth.get();
    const float cap = t->characterSize * static_cast<float>(t->fontSize) * 0.1f * spine_titles::kCapHeightEm;
    const engine::Vec3 foot = cam.WorldToScreenPoint(t->object().TransformPoint({0, -cap / 2, 0}));
    const engine::Vec3 top = cam.WorldToScreenPoint(t->object().TransformPoint({0, cap / 2, 0}));
    return std::hypot(top.x - foot.x, top.y - foot.y) * 360.0f / width;
}

bool TitleDrawn(const book& b) {
    const engine::TextMesh* t = b.tmpTextwidth.get();
    return t && t->object().activeInHierarchy() && !t->text.empty();
}

// `labels`: whether the numbers must also read at kMinLabelPx (they do on every row the
// content brings, up to twelve books, and beyond up to sixteen).
void CheckLayout(Screen& s, const std::string& where, bool labels = true) {
    Show(s.ui->progressUI->addTimeNotice, true);
    const engine::Camera& cam = *s.manager->mainCamera.get();
    const engine::Rect area = board_fit::PlayArea(s.world);
    const auto covers = Covers(s);
    for (const auto& row : s.manager->RowBooks())
        for (const auto& ref : row) {
            const book& b = *ref.get();
            const engine::Rect r = BookRect(s, b);
            const std::string id = where + " book " + std::to_string(b.originIdx) + " " + Describe(r);
            ASSERT_TRUE(board_fit::Inside(r, area)) << id << " outside the play area " << Describe(area);
            for (const auto& [name, rect] : covers)
                ASSERT_FALSE(Overlap(r, rect)) << id << " under the " << name << " " << Describe(rect);
            if (labels) {
                ASSERT_GE(LabelPixels(cam, b, static_cast<float>(s.world.app().screenWidth)), kMinLabelPx)
                    << id;
            }
            if (TitleDrawn(b)) {
                ASSERT_GE(TitleCapCssPx(cam, b, static_cast<float>(s.world.app().screenWidth)),
                          kMinTitleCssPx)
                    << id << " title " << b.tmpTextwidth->text;
            }
        }
    // Books of every height print their numbers on one line along the row.
    for (const auto& row : s.manager->RowBooks()) {
        const float line = row.front()->textMesh->object().position().y;
        for (const auto& ref : row)
            ASSERT_NEAR(ref->textMesh->object().position().y, line, 1e-3f)
                << where << " number of book " << ref->originIdx;
    }
    Show(s.ui->progressUI->addTimeNotice, false);
}

void PitchRig(float degrees) {
    engine::Object* rig = InGameManager::instance()->mainCamera->object().parent();
    rig->SetLocalRotation(engine::Quat::Euler(degrees, 0, 0));
}

// The fit depends on a stage's row lengths only (every book has the same size), so one stage of
// each shape stands for all that share it: 26 shapes among 218 stages.
std::vector<int> OneStagePerShape() {
    const Screen screen;
    const auto& stages = screen.manager->gameData->stageData;
    std::set<std::vector<int>> seen;
    std::vector<int> picked;
    for (size_t i = 0; i < stages.size(); ++i) {
        std::vector<int> shape;
        for (const BookShelfStep& row : stages[i].bookShelfStep) shape.push_back(row.stepCount);
        if (seen.insert(shape).second) picked.push_back(static_cast<int>(i));
    }
    return picked;
}

TEST(Layout, EveryStageFitsBetweenTheBandsOnTallAndShortPhones) {
    const std::vector<int> stages = OneStagePerShape();
    ASSERT_GE(stages.size(), 17u);
    for (const Phone& phone : kPhones)
        for (float pitch : {0.0f, 10.0f})
            for (int stage : stages) {
                Screen s(
                    stage, [pitch](GameData&) { PitchRig(pitch); }, Sized(phone));
                s.StartPlaying();
                ASSERT_EQ(s.state(), common::GameState::PLAY);
                CheckLayout(s, std::string(phone.name) + " pitch " + std::to_string(pitch) + " stage " +
                                   std::to_string(stage + 1));
            }
}

// The first stage made `rows` rows of one group of `length` books.
std::function<void(GameData&)> RowsOf(int rows, int length) {
    return [rows, length](GameData& data) {
        BookData group = data.bookData.front();
        group.idx = static_cast<int>(data.bookData.size());
        group.groupId = 9000;
        group.groupCount = length;
        data.bookData.push_back(group);
        StageData& st = data.stageData.front();
        st.bookShelfStep.assign(static_cast<size_t>(rows), BookShelfStep{{9000}, length, {}});
    };
}

// The first stage's one line stands between the play face's controls and the board, on
// short and tall phones: it hides no book, no control, and nothing of the star bar.
TEST(Layout, TheTutorialLineHidesNoBookNoControlAndNoStar) {
    for (const Phone& phone : kPhones) {
        Screen s(0, {}, Sized(phone));
        s.StartPlaying();
        s.world.Tick(screen_test::kDt);
        auto* progress = s.ui->object().GetComponentInChildren<progress::ProgressControls>();
        ASSERT_TRUE(progress && progress->tutorialShowing()) << phone.name;
        const engine::Rect line = ScreenRect(s, *progress->tutorialPanel.get());
        Rects others = Covers(s);
        const ScoreProgress& bar = *s.ui->progressUI.get();
        for (const auto& star : bar.progressImageRects)
            others.push_back({"star", ScreenRect(s, star->object())});
        others.push_back({"stage badge", ScreenRect(s, *bar.object().Find("StageBadge"))});
        others.push_back({"coin balance", ScreenRect(s, *progress->coinBalance.get())});
        for (const auto& row : s.manager->RowBooks())
            for (const auto& ref : row)
                others.push_back({"book " + std::to_string(ref->originIdx), BookRect(s, *ref)});
        for (const auto& [name, rect] : others)
            EXPECT_FALSE(Overlap(line, rect)) << phone.name << ": the line " << Describe(line) << " over the "
                                              << name << " " << Describe(rect);
    }
}

// Rows of any length the content may bring, one to three of them.
TEST(Layout, AnyRowCountAndLengthFits) {
    for (const Phone& phone : {kPhones[0], kPhones[2]})
        for (int rows = 1; rows <= 3; ++rows)
            for (int length : {1, 3, 8, 12, 16, 20}) {
                Screen s(0, RowsOf(rows, length), Sized(phone));
                s.StartPlaying();
                CheckLayout(s,
                            std::string(phone.name) + " " + std::to_string(rows) + " rows of " +
                                std::to_string(length),
                            length <= 16);
            }
}

// A notch and a home bar: the controls move inside the safe area and the board with them.
TEST(Layout, SafeAreaInsetsMoveTheBandsAndTheBoard) {
    Screen s(20, {}, Sized(kPhones[1]));
    s.world.app().safeAreaInsets = {0, 0, 140, 100};
    s.StartPlaying();
    const float scale = s.world.ui().canvasScale();
    const engine::Rect pause = s.ui->pauseBtn->GetComponent<engine::ui::RectTransform>()->CanvasRect();
    EXPECT_LE((pause.y + pause.height) * scale, static_cast<float>(s.world.app().screenHeight) - 140);
    CheckLayout(s, "notched");
    const engine::Rect area = board_fit::PlayArea(s.world);
    EXPECT_GE(area.y, 100 + hud_layout::kBannerStripHeight * scale);
}

// Presses go to the control or to the book beneath it, never to both.
TEST(PressRouting, AControlOverABookTakesThePressAndABookPressClicksNoControl) {
    Screen s(20);
    s.StartPlaying();
    // Lay the add-time control over a book of the top row, as a cramped layout once did.
    const int line = s.manager->Board().Lines() - 1;
    const book* target = s.manager->BookAt(line, 2);
    const engine::Vec3 centre = target->object().TransformPoint({0.5f, 0.5f, -1.2f});
    const engine::Vec3 p = s.manager->mainCamera->WorldToScreenPoint(centre);
    const engine::Vec2 screen{p.x, p.y};
    auto* rt = s.ui->AddTimeBtn->GetComponent<engine::ui::RectTransform>();
    const engine::Rect r = rt->CanvasRect();
    const engine::Vec2 at = s.world.ui().ScreenToCanvas(screen);
    rt->anchoredPosition =
        rt->anchoredPosition + engine::Vec2{at.x - (r.x + r.width / 2), at.y - (r.y + r.height / 2)};
    const int uses = s.world.prefs().GetInt("AddTime", 10);
    const float time = s.status->playTime;
    s.world.input().PushDown(screen);
    s.world.Tick(screen_test::kDt);
    EXPECT_FALSE(s.manager->HeldBook()) << "the press under the control lifted a book";
    s.world.input().PushUp(screen);
    s.world.Tick(screen_test::kDt);
    EXPECT_EQ(s.world.prefs().GetInt("AddTime", 10), uses - 1) << "the control did not get its tap";
    EXPECT_GT(s.status->playTime, time);

    // A drag that starts on a free book and ends over the control clicks nothing.
    rt->anchoredPosition = rt->anchoredPosition + engine::Vec2{0, 2000};  // away from the board
    s.world.Tick(screen_test::kDt);
    const book* pressed = s.manager->BookAt(0, 0);
    const engine::Vec3 q =
        s.manager->mainCamera->WorldToScreenPoint(pressed->object().TransformPoint({0.5f, 0.5f, -1.2f}));
    s.world.input().PushDown({q.x, q.y});
    s.world.Tick(screen_test::kDt);
    ASSERT_TRUE(s.manager->HeldBook()) << "a free book did not lift";
    rt->anchoredPosition = rt->anchoredPosition - engine::Vec2{0, 2000};
    s.world.input().PushMove(screen);
    s.world.Tick(screen_test::kDt);
    s.world.input().PushUp(screen);
    s.world.Tick(screen_test::kDt);
    EXPECT_EQ(s.world.prefs().GetInt("AddTime", 10), uses - 1)
        << "releasing a book over the control clicked it";
}

}  // namespace

namespace {

// Screen width in CSS px of the narrowest book of the board (the phone is 360 CSS px wide).
float NarrowestBookCssPx(Screen& s) {
    const engine::Camera& cam = *s.manager->mainCamera.get();
    const float cssPerPixel = 360.0f / static_cast<float>(s.world.app().screenWidth);
    float narrowest = 1e9f;
    for (const auto& row : s.manager->RowBooks())
        for (const auto& ref : row) {
            const book& b = *ref.get();
            const auto* box = b.object().GetComponent<engine::BoxCollider>();
            const engine::Rect r =
                board_fit::ProjectedBounds(cam, {board_fit::WorldBox(b.object(), box->center, box->size)});
            narrowest = std::min(narrowest, r.width * cssPerPixel);
        }
    return narrowest;
}

}  // namespace

// Three rows of twelve on a 360 x 640 phone: every book at least 24 CSS px wide, the board
// fitted by both the play area's width and its height.
// The first stage of three rows of twelve, or -1.
int WidestStage() {
    const Screen probe;
    const auto& stages = probe.manager->gameData->stageData;
    for (size_t i = 0; i < stages.size(); ++i) {
        const auto& rows = stages[i].bookShelfStep;
        if (rows.size() == 3 && rows[0].stepCount == 12 && rows[1].stepCount == 12 && rows[2].stepCount == 12)
            return static_cast<int>(i);
    }
    return -1;
}

TEST(Layout, BooksOfTheWidestBoardAreAtLeast24CssPxWideOnA360PxPhone) {
    const int widest = WidestStage();
    ASSERT_GE(widest, 0) << "a stage of three rows of twelve";
    Screen s(widest, {}, Sized(kPhones[0]));
    s.StartPlaying();
    const float narrowest = NarrowestBookCssPx(s);
    std::printf("narrowest book of a 3 x 12 board at 360 x 640: %.1f CSS px\n", narrowest);
    EXPECT_GE(narrowest, 24.0f);
}

// A title is drawn where its capitals reach 9 CSS px on a 360 x 640 phone, on the fitted board:
// on the content's boards up to three rows of twelve, and on no board whose books are narrower.
TEST(Layout, TitlesShowOnlyOnBoardsWhereTheyRead) {
    struct Case {
        const char* what;
        std::function<void(GameData&)> edit;
        int stage;
        bool drawn;
    };
    const Case cases[] = {
        {"stage 1", {}, 0, true},
        {"three rows of twelve", {}, WidestStage(), true},
        {"three rows of sixteen", RowsOf(3, 16), 0, false},
        {"one row of twenty", RowsOf(1, 20), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GE(c.stage, 0);
        Screen s(c.stage, c.edit, Sized(kPhones[0]));
        s.StartPlaying();
        const engine::Camera& cam = *s.manager->mainCamera.get();
        float smallest = 1e9f;
        int titled = 0, drawn = 0;
        for (const auto& row : s.manager->RowBooks())
            for (const auto& ref : row) {
                if (ref->tmpTextwidth->text.empty()) continue;
                ++titled;
                drawn += TitleDrawn(*ref) ? 1 : 0;
                smallest = std::min(smallest, TitleCapCssPx(cam, *ref, 1080));
            }
        std::printf("%s at 360 x 640: smallest title capitals %.1f CSS px\n", c.what, smallest);
        ASSERT_GT(titled, 0);
        EXPECT_EQ(drawn, c.drawn ? titled : 0) << "all titles of a board or none";
        EXPECT_EQ(smallest >= kMinTitleCssPx, c.drawn);
    }
}

// Lowest and highest world y of a unit cube piece (its scale is its size).
std::pair<float, float> Span(const engine::Object* piece) {
    const float half = std::fabs(piece->lossyScale().y) / 2;
    return {piece->position().y - half, piece->position().y + half};
}

bool HasTallOrShortBooks(const GameData& data, const StageData& stage) {
    for (const BookShelfStep& row : stage.bookShelfStep)
        for (int id : row.stepGroupId)
            if (const BookData* g = data.FindGroup(id);
                g && std::fabs(puzzle_enums::HeightFactor(g->bookType).value_or(1.0f) - 1) > 1e-6f)
                return true;
    return false;
}

// Books taller or shorter than the rest stand on the bottom board and under the top one, and
// between the walls: each case is as tall as its tallest book.
TEST(Layout, EveryBookStandsInsideItsCase) {
    Screen probe;
    std::vector<int> stages;
    const auto& all = probe.manager->gameData->stageData;
    for (size_t i = 0; i < all.size(); ++i)
        if (HasTallOrShortBooks(*probe.manager->gameData, all[i])) stages.push_back(static_cast<int>(i));
    ASSERT_NE(std::find(stages.begin(), stages.end(), 49), stages.end()) << "stage 50 has its tall books";
    stages.push_back(0);  // and a stage of books all of one height
    constexpr float kTolerance = 0.01f;
    for (int stage : stages) {
        Screen s(stage);
        s.StartPlaying();
        const CreateMap& map = *s.manager->createMap.get();
        const auto rows = s.manager->RowBooks();
        for (size_t line = 0; line < rows.size(); ++line) {
            const float floor = Span(map.caseBody[line]->Find("Bottom")).second;
            const float ceiling = Span(map.caseBody[line]->Find("Top")).first;
            const float left = map.caseLeft[line]->position().x;
            const float right = map.caseRight[line]->position().x;
            for (const auto& ref : rows[line]) {
                const book& b = *ref.get();
                const auto* collider = b.object().GetComponent<engine::BoxCollider>();
                const board_fit::Box box = board_fit::WorldBox(b.object(), collider->center, collider->size);
                float lo = 1e9f, hi = -1e9f, minX = 1e9f, maxX = -1e9f;
                for (const engine::Vec3& c : box.corners) {
                    lo = std::min(lo, c.y), hi = std::max(hi, c.y);
                    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
                }
                const std::string id =
                    "stage " + std::to_string(stage + 1) + " book " + std::to_string(b.originIdx);
                EXPECT_NEAR(lo, floor, 0.06f) << id << " stands on the bottom board";
                EXPECT_GE(lo, floor - kTolerance) << id << " hangs over the lip";
                EXPECT_LE(hi, ceiling + kTolerance) << id << " pierces the top board";
                EXPECT_GE(minX, left - kTolerance) << id;
                EXPECT_LE(maxX, right + kTolerance) << id;
            }
        }
    }
}

namespace {

// The title face's phones as players hold them (CSS px times the device's pixel ratio) and a
// taller one; the desktop window (540 x 960) has the first one's shape.
constexpr Phone kTitlePhones[] = {{"360 x 640 at 3", 1080, 1920},
                                  {"390 x 844 at 3", 1170, 2532},
                                  {"412 x 915 at 2.625", 1082, 2402},
                                  {"9:21", 1080, 2520}};

// Screen rectangle of a book's number: one em tall and the spine's face wide, at the label.
engine::Rect NumberRect(const engine::Camera& cam, const book& b) {
    constexpr float kSpineFace = 0.94f;
    const engine::TextMesh& t = *b.textMesh.get();
    const float em = t.characterSize * static_cast<float>(t.fontSize) * 0.1f;
    return board_fit::ProjectedBounds(cam, {board_fit::WorldBox(t.object(), {0, 0, 0}, {kSpineFace, em, 0})});
}

// Screen rectangles of what the title face lays over the shelf: every control a finger can
// press, the logo, and the banner ad's strip.
std::vector<std::pair<std::string, engine::Rect>> TitleCovers(Screen& s) {
    std::vector<std::pair<std::string, engine::Rect>> out;
    const float scale = s.world.ui().canvasScale();
    auto add = [&](const engine::Object& o) {
        const engine::Rect r = o.GetComponent<engine::ui::RectTransform>()->CanvasRect();
        out.push_back({o.name(), {r.x * scale, r.y * scale, r.width * scale, r.height * scale}});
    };
    auto walk = [&](auto& self, const engine::Object& o) -> void {
        if (!o.activeInHierarchy()) return;
        if (auto* c = o.GetComponent<engine::ui::Selectable>(); c && c->interactable) add(o);
        for (const engine::Object* child : o.children()) self(self, *child);
    };
    walk(walk, s.ui->object());
    if (s.ui->titleName && s.ui->titleName->activeInHierarchy()) add(*s.ui->titleName);
    const engine::Vec2 canvas = s.world.ui().canvasSize();
    const float bannerW = 320 * 3.0f, bannerH = 50 * 3.0f;
    out.push_back({"banner", {(canvas.x - bannerW) / 2 * scale, 0, bannerW * scale, bannerH * scale}});
    return out;
}

void CheckTitleFace(Screen& s, const std::string& where) {
    const auto covers = TitleCovers(s);
    std::set<std::string> names;
    for (const auto& cover : covers) names.insert(cover.first);
    for (const char* shown : {"GameStart", "MapBtn", "ShopBtn", "SettingBtn", "TitleName"})
        ASSERT_TRUE(names.count(shown)) << where << ": " << shown << " is not on the title face";
    const engine::Camera& cam = *s.manager->mainCamera.get();
    const engine::Rect screen{0, 0, static_cast<float>(s.world.app().screenWidth),
                              static_cast<float>(s.world.app().screenHeight)};
    for (const auto& row : s.manager->RowBooks())
        for (const auto& ref : row) {
            const engine::Rect number = NumberRect(cam, *ref.get());
            const std::string id =
                where + " number of book " + std::to_string(ref->originIdx) + " " + Describe(number);
            ASSERT_TRUE(board_fit::Inside(number, screen)) << id << " off the screen";
            for (const auto& [name, rect] : covers)
                ASSERT_FALSE(Overlap(number, rect)) << id << " under " << name << " " << Describe(rect);
        }
}

}  // namespace

// The title face shows the current stage's shelf between the logo and its controls: none of
// them hides a book's number, when the game opens and when the player comes home from a stage.
TEST(Layout, NoTitleControlNorTheLogoCrossesABookNumber) {
    for (const Phone& phone : kTitlePhones)
        for (int stage : {0, 16, 119}) {
            Screen s(stage, {}, Sized(phone));
            s.world.Run(2, screen_test::kDt);
            const std::string where = std::string(phone.name) + " stage " + std::to_string(stage + 1);
            CheckTitleFace(s, where + " at launch");
            s.StartPlaying();
            s.ui->Click_Home();
            s.Seconds(1);
            CheckTitleFace(s, where + " back home");
        }
    // A notch and a home bar push the logo down and the controls up, and the shelf between them.
    Screen notched(119, {}, Sized(kTitlePhones[1]));
    notched.world.app().safeAreaInsets = {0, 0, 140, 100};
    notched.world.Run(2, screen_test::kDt);
    CheckTitleFace(notched, "notched stage 120");
}

// "Need more time?" sits beside the star bar, not over it: the bar and its stars stay in
// sight while the tag shows, and the coin balance steps aside for it.
TEST(Layout, TheAddTimeTagLeavesTheStarBarInSight) {
    Screen s(0, {}, Sized(kPhones[0]));
    s.world.prefs().SetInt("tutorialDone", 1);
    s.StartPlaying();
    ScoreProgress* bar = s.ui->progressUI.get();
    bar->isAddTime = true;
    s.status->playTime = static_cast<float>(s.stage().star1Time) + 1;  // one star left: the tag shows
    s.world.Run(2, screen_test::kDt);
    ASSERT_TRUE(bar->addTimeNotice->activeSelf());
    const auto rect = [](engine::Object* o) {
        return o->GetComponent<engine::ui::RectTransform>()->CanvasRect();
    };
    const engine::Rect tag = rect(bar->addTimeNotice.get());
    EXPECT_FALSE(Overlap(tag, rect(&bar->progressbarRect->object()))) << Describe(tag);
    for (const auto& marker : bar->progressImageRects) EXPECT_FALSE(Overlap(tag, rect(&marker->object())));
    auto* progress = s.ui->object().GetComponentInChildren<progress::ProgressControls>();
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->coinBalance->activeSelf());
    s.status->playTime = static_cast<float>(s.stage().clearTime);
    s.world.Run(2, screen_test::kDt);
    EXPECT_FALSE(bar->addTimeNotice->activeSelf());
    EXPECT_TRUE(progress->coinBalance->activeSelf());
}
