// What a player sees move on the board: the lift and the settle of a held run, the glide of
// the books making room, the flash of a completed group and the win's confetti. All of it
// runs on the game's clock: it stands still while the game is paused, and once it has
// played nothing is left moving (so no frame needs drawing for it).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/drawables.h"
#include "engine/core/time.h"
#include "game/puzzle/BoardFit.h"
#include "game/puzzle/BookMotion.h"
#include "game/puzzle/WinConfetti.h"
#include "tests/unit/game_puzzle/puzzle_fixture.h"

using namespace puzzle_test;

namespace {

// One row: group idx 11 (six books, 1100..1105) and group idx 0 (two books, 0 and 1).
BoardOptions SixAndTwo() {
    return {0, [](GameData& d) { d.stageData[0] = MakeStage(d, {{12, 1}}); }, false};
}
const std::vector<int> kNoneInOrder{1105, 1104, 1103, 1102, 1101, 1100, 1, 0};

BookMotion& MotionOf(Board& board, int id) {
    return *board.manager->BookInRow(0, id)->GetComponent<BookMotion>();
}

// Everything on screen that can move or change: where each active object is, its size,
// and the colours, sizes and clocks of what draws.
std::vector<float> Picture(engine::World& world) {
    std::vector<float> out;
    for (engine::Component* c : world.allComponents()) {
        if (!c->isActiveAndEnabled()) continue;
        const engine::Vec3 p = c->object().position(), s = c->object().lossyScale();
        out.insert(out.end(), {p.x, p.y, p.z, s.x, s.y, s.z});
        if (auto* sr = dynamic_cast<engine::SpriteRenderer*>(c))
            out.insert(out.end(), {sr->color.a, sr->size.x, sr->size.y});
        if (auto* ps = dynamic_cast<engine::ParticleSystem*>(c))
            out.insert(out.end(), {ps->isPlaying() ? 1.0f : 0.0f, ps->isPlaying() ? ps->elapsed() : 0.0f});
    }
    return out;
}

int PlayingParticleSystems(engine::World& world) {
    int n = 0;
    for (engine::Component* c : world.allComponents())
        if (auto* ps = dynamic_cast<engine::ParticleSystem*>(c); ps && ps->isPlaying()) ++n;
    return n;
}

struct Pose {
    float modelZ, scale, shadowZ, shadowWidth, shadowAlpha;
};
Pose PoseOf(const book& b, const BookMotion& m, float restWidth) {
    const engine::SpriteRenderer& shadow = *m.shadowBack.get();
    return {b.bookModel->position().z, b.bookModel->lossyScale().x / restWidth, shadow.object().position().z,
            shadow.size.x, shadow.color.a};
}

}  // namespace

TEST(BookMotion, TheLiftRisesEasedAndTheDropSettlesWithABounce) {
    Board board(SixAndTwo());
    board.Play();
    board.SetRow(0, kNoneInOrder);
    const book& held = *board.manager->BookInRow(0, 1102);
    const BookMotion& motion = MotionOf(board, 1102);
    const float restWidth = held.bookModel->lossyScale().x;
    const Pose rest = PoseOf(held, motion, restWidth);
    const float liftedZ = rest.modelZ + (board.manager->bookTakeOffZ - held.originPos.z);

    const engine::Vec2 finger = board.ScreenOf(0, 3);
    board.world.input().PushDown(finger);
    board.world.Tick(kDt);
    std::vector<Pose> rising;
    for (int f = 0; f < 10; ++f) {
        board.world.input().PushMove(finger);
        board.world.Tick(kDt);
        rising.push_back(PoseOf(held, motion, restWidth));
    }
    // Rising all the way in a short ease-out: fast first, slow last, there within 0.12 s.
    float last = rest.modelZ, firstStep = 0, lastStep = 0;
    for (size_t f = 0; f < rising.size(); ++f) {
        const float step = last - rising[f].modelZ;
        EXPECT_GE(step, -1e-5f) << "frame " << f;
        if (f == 0) firstStep = step;
        if (step > 1e-5f) lastStep = step;
        last = rising[f].modelZ;
    }
    EXPECT_GT(firstStep, 2 * lastStep);
    EXPECT_NEAR(rising[8].modelZ, liftedZ, 1e-4f);
    EXPECT_NEAR(rising.back().scale, 1 + BookMotion::kLiftScale, 1e-4f);
    // Its shadow stays on the shelf's back, larger and fainter.
    for (const Pose& p : rising) EXPECT_NEAR(p.shadowZ, rest.shadowZ, 1e-4f);
    EXPECT_NEAR(rising.back().shadowWidth, rest.shadowWidth * 1.5f, 1e-4f);
    EXPECT_NEAR(rising.back().shadowAlpha, rest.shadowAlpha * 0.5f, 1e-4f);
    EXPECT_GT(rising[1].shadowWidth, rising[0].shadowWidth);

    board.world.input().PushUp(finger);
    board.world.Tick(kDt);
    EXPECT_LT(PoseOf(held, motion, restWidth).modelZ, rest.modelZ - 1)
        << "the book itself is back in its slot; what shows comes down after it";
    float flattest = 1;
    for (int f = 0; f < 20; ++f) {
        board.world.Tick(kDt);
        flattest = std::min(flattest, held.bookModel->lossyScale().y / rest.scale);
    }
    EXPECT_LT(flattest / (held.bookModel->lossyScale().y / rest.scale), 0.99f) << "no bounce as it landed";
    const Pose home = PoseOf(held, motion, restWidth);
    EXPECT_FLOAT_EQ(home.modelZ, rest.modelZ);
    EXPECT_FLOAT_EQ(home.scale, 1);
    EXPECT_FLOAT_EQ(home.shadowZ, rest.shadowZ);
    EXPECT_FLOAT_EQ(home.shadowWidth, rest.shadowWidth);
    EXPECT_FLOAT_EQ(home.shadowAlpha, rest.shadowAlpha);
    EXPECT_EQ(board.world.tweens().ActiveCount(), 0u);
    EXPECT_TRUE(board.BooksInSlots());
}

// Held past the row's first book, the run goes to the front in one jump and the books it
// passed glide one slot right: easing in and out, and home 0.1 s later although the held
// row is redrawn every frame.
TEST(BookMotion, BooksMakingRoomGlideInAndOutAndArriveWhileTheRunIsHeld) {
    Board board(SixAndTwo());
    board.Play();
    board.SetRow(0, kNoneInOrder);
    const engine::Vec2 finger = board.ScreenOf(0, 5);
    board.world.input().PushDown(finger);
    board.world.Tick(kDt);
    const engine::Vec2 farLeft = board.ScreenOf(0, 0, -3 * board.w());
    board.world.input().PushMove(farLeft);
    board.world.Tick(kDt);
    ASSERT_EQ(board.Ids(0).front(), 1100) << "the run did not go to the front";
    const book& passed = *board.manager->BookInRow(0, 1105);
    const float target = board.manager->SlotPosition(0, 1).x;
    std::vector<float> xs{passed.object().position().x};
    const int frames = static_cast<int>(std::ceil(board.manager->moveSpeed / kDt));
    for (int f = 0; f <= frames; ++f) {
        board.world.input().PushMove(farLeft);
        board.world.Tick(kDt);
        xs.push_back(passed.object().position().x);
    }
    std::vector<float> steps;
    for (size_t i = 1; i < xs.size(); ++i) steps.push_back(xs[i] - xs[i - 1]);
    const float widest = *std::max_element(steps.begin(), steps.end());
    EXPECT_LT(steps[1], widest) << "no ease in";
    EXPECT_FLOAT_EQ(xs.back(), target) << "still gliding " << board.manager->moveSpeed << " s after the jump";
    const size_t arrived = static_cast<size_t>(std::find(xs.begin(), xs.end(), target) - xs.begin());
    EXPECT_LT(steps[arrived - 2], widest) << "no ease out";
}

TEST(BookMotion, ACompletedGroupFlashesOnceWithASparkleAndItsSound) {
    Board board(SixAndTwo());
    board.SetRow(0, {1105, 1104, 1103, 1102, 1101, 1100, 0, 1});
    board.SetLatch(board.manager->Board().won, {0, 0, 0});
    board.manager->CheckGroupOrder();
    EXPECT_EQ(board.sounds.Count("GroupComplete"), 1);
    for (int id : {0, 1, 1100}) {
        SCOPED_TRACE(id);
        const book& b = *board.manager->BookInRow(0, id);
        EXPECT_EQ(b.fxStar->isPlaying(), id < 100);
        EXPECT_EQ(b.outLineLight->object().activeSelf(), id < 100);
    }
    const engine::SpriteRenderer& sheet = *board.manager->BookInRow(0, 0)->outLineLight.get();
    float brightest = 0;
    for (int f = 0; f < 60; ++f) {
        board.world.Tick(kDt);
        brightest = std::max(brightest, sheet.color.a);
    }
    EXPECT_GT(brightest, 0.4f);
    EXPECT_FALSE(sheet.object().activeSelf()) << "the flash is put away once it has faded";
    // Judged again, the group is no news: no second flash, no second sound.
    board.manager->CheckGroupOrder();
    EXPECT_FALSE(board.manager->BookInRow(0, 0)->fxStar->isPlaying());
    EXPECT_EQ(board.sounds.Count("GroupComplete"), 1);
}

// The flash pales the spine down to just above the number and fades out on the way there
// (its picture is soft-edged), on books of every height, so the number reads throughout.
TEST(BookMotion, TheGroupFlashLeavesTheNumberAsItReads) {
    for (auto height : {EBOOK_TYPE::Down_10PERCENT, EBOOK_TYPE::NORMAL, EBOOK_TYPE::UP_5PERCENT}) {
        SCOPED_TRACE(static_cast<int>(height));
        BoardOptions options = SixAndTwo();
        options.edit = [height, first = options.edit](GameData& d) {
            first(d);
            for (BookData& g : d.bookData) g.bookType = height;
        };
        Board board(options);
        board.SetRow(0, {1105, 1104, 1103, 1102, 1101, 1100, 0, 1});
        board.SetLatch(board.manager->Board().won, {0, 0, 0});
        board.manager->CheckGroupOrder();
        for (int id : {0, 1}) {
            const book& b = *board.manager->BookInRow(0, id);
            const engine::SpriteRenderer& sheet = *b.outLineLight.get();
            const engine::TextMesh& number = *b.textMesh.get();
            ASSERT_TRUE(sheet.object().activeSelf());
            EXPECT_EQ(sheet.sprite, "Scene/flash");
            const float em = number.characterSize * static_cast<float>(number.fontSize) / 10;
            const float sheetBottom = sheet.object().TransformPoint({0, -sheet.size.y / 2, 0}).y;
            const float sheetTop = sheet.object().TransformPoint({0, sheet.size.y / 2, 0}).y;
            const float numberTop = number.object().TransformPoint({0, em / 2, 0}).y;
            EXPECT_GE(sheetBottom, numberTop) << "book " << id;
            EXPECT_GT(sheetTop - sheetBottom, 2.0f) << "book " << id << ": most of the spine still flashes";
        }
    }
}

TEST(BookMotion, NothingMovesWhilePausedAndNothingIsLeftMovingOnceItHasPlayed) {
    struct Case {
        const char* what;
        std::function<void(Board&)> start;
    };
    const Case cases[] = {
        {"a dropped run settling",
         [](Board& b) {
             b.SetRow(0, kNoneInOrder);
             const engine::Vec2 finger = b.ScreenOf(0, 3);
             b.world.input().PushDown(finger);
             b.world.Tick(kDt);
             for (int f = 0; f < 3; ++f) {
                 b.world.input().PushMove(finger);
                 b.world.Tick(kDt);
             }
             b.world.input().PushUp(finger);
         }},
        {"a completed group flashing",
         [](Board& b) {
             b.SetRow(0, {1105, 1104, 1103, 1102, 1101, 1100, 0, 1});
             b.SetLatch(b.manager->Board().won, {0, 0, 0});
             b.manager->CheckGroupOrder();
         }},
        {"the win's confetti",
         [](Board& b) {
             b.SetRow(0, {1100, 1101, 1102, 1103, 1104, 1105, 0, 1});
             b.SetLatch(false, b.manager->Board().groupsCounted);
             ASSERT_TRUE(b.manager->CheckGroupOrder());
             WinConfetti* confetti = b.world.FindObjectOfType<WinConfetti>();
             ASSERT_NE(confetti, nullptr);
             ASSERT_TRUE(confetti->burst() && confetti->burst()->isPlaying());
             // Over the board, from the top of the view.
             const engine::Vec3 at = b.camera().WorldToScreenPoint(confetti->burst()->object().position());
             EXPECT_NEAR(at.x, static_cast<float>(b.world.app().screenWidth) / 2, 2);
             EXPECT_GT(at.y, static_cast<float>(b.world.app().screenHeight) * 0.95f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board board(SixAndTwo());
        board.Play();
        c.start(board);
        board.world.Tick(kDt);
        std::vector<float> before = Picture(board.world);
        board.world.Tick(kDt);
        ASSERT_NE(Picture(board.world), before) << "nothing was moving";

        board.world.time().SetTimeScale(0);
        board.world.Tick(kDt);
        before = Picture(board.world);
        board.world.Run(60, kDt);
        EXPECT_EQ(Picture(board.world), before) << "moved while paused";

        board.world.time().SetTimeScale(1);
        board.world.Run(120, kDt);
        EXPECT_EQ(board.world.tweens().ActiveCount(), 0u);
        EXPECT_EQ(PlayingParticleSystems(board.world), 0);
        before = Picture(board.world);
        board.world.Tick(kDt);
        EXPECT_EQ(Picture(board.world), before) << "still moving after it played";
    }
}

namespace {

// Screen rectangle of a box of the book: its collider's, as the book stands or as drawn.
engine::Rect BookOnScreen(const engine::Camera& cam, const engine::Object& frame, const book& b) {
    const auto* box = b.object().GetComponent<engine::BoxCollider>();
    return board_fit::ProjectedBounds(cam, {board_fit::WorldBox(frame, box->center, box->size)});
}

void AddCaseBoxes(const engine::Object& o, std::vector<board_fit::Box>& out) {
    if (o.GetComponent<engine::MeshRenderer>()) out.push_back(board_fit::WorldBox(o, {0, 0, 0}, {1, 1, 1}));
    for (const engine::Object* child : o.children()) AddCaseBoxes(*child, out);
}

}  // namespace

// A held run is lifted out of its row: it rises a little from its shelf rather than hanging
// below it, grows only slightly, and stays within its own row's case, on one, two and three
// rows (stages 1, 11 and 17 as authored).
TEST(BookMotion, AHeldRunRisesFromItsRowAndStaysInItsRowsSpace) {
    for (int stage : {0, 10, 16}) {
        Board board(stage);
        board.Play();
        const engine::Camera& cam = board.camera();
        for (int line = 0; line < board.manager->Board().Lines(); ++line) {
            const std::string where = "stage " + std::to_string(stage + 1) + " row " + std::to_string(line);
            SCOPED_TRACE(where);
            const book& held = *board.manager->BookAt(line, 0);
            const engine::Rect rest = BookOnScreen(cam, held.object(), held);
            std::vector<board_fit::Box> pieces;
            for (const auto* side : {&board.map->caseLeft, &board.map->caseRight, &board.map->caseBody})
                if (const engine::Object* o = (*side)[static_cast<size_t>(line)].get())
                    AddCaseBoxes(*o, pieces);
            const engine::Rect shelf = board_fit::ProjectedBounds(cam, pieces);

            const engine::Vec2 finger = board.ScreenOf(line, 0);
            board.world.input().PushDown(finger);
            board.world.Tick(kDt);
            for (int f = 0; f < 20; ++f) {
                board.world.input().PushMove(finger);
                board.world.Tick(kDt);
            }
            const BookMotion& motion = *held.GetComponent<BookMotion>();
            ASSERT_FLOAT_EQ(motion.height(), 1.0f);
            const engine::Rect lifted = BookOnScreen(cam, *motion.liftPivot.get(), held);
            const std::string seen = "rest y " + std::to_string(rest.y) + " h " +
                                     std::to_string(rest.height) + ", lifted y " + std::to_string(lifted.y) +
                                     " h " + std::to_string(lifted.height) + ", case y " +
                                     std::to_string(shelf.y) + " h " + std::to_string(shelf.height);
            EXPECT_GT(lifted.y, rest.y + 0.01f * rest.height) << "hangs below its row: " << seen;
            EXPECT_LT(lifted.y, rest.y + 0.08f * rest.height) << "flies off its row: " << seen;
            EXPECT_LT(lifted.height, 1.1f * rest.height) << "grows too large: " << seen;
            EXPECT_LE(lifted.y + lifted.height, shelf.y + shelf.height) << "above its case: " << seen;
            board.world.input().PushUp(finger);
            board.world.Run(30, kDt);
        }
    }
}
