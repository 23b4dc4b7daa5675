// CreateMap: the board builder. MakeMap() builds the current stage: shows the shelf
// cases the stage needs, creates every book of every group from the book template,
// shuffles each row, hands the rows to the puzzle manager (which lines the books up in
// their slots) and judges the new board once.
//
//   CreateMap* map = ...;          // authored in the game scene ("Prefabs/InGameManager")
//   map->MakeMap();                // retry and next stage rebuild the same way
//
// Geometry: slot k of a row with start S and stepCount c stands at
// S + (bookWidth x (k - c / 2), 0, 0); startPosChange()[j] holds slot 0 of row j.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/tween.h"
#include "game/puzzle/BoardFit.h"
#include "game/puzzle/book.h"

struct BookData;

class CreateMap : public engine::Component {
  public:
    // A slot's width: three rows of twelve fill a 360 px phone's width with books of 24
    // CSS px and more (at 0.7 the board's height held them to 18).
    static constexpr float kDefaultBookWidth = 1.0f;
    static constexpr int kMaxDeals = 64;
    static constexpr std::array<float, 3> kCaseHeights{0.0f, 5.998f, 11.997f};
    // A book of normal height, and the case around it (in the row's frame): the top board's
    // middle, the walls' and back's middle and height. A row with taller books grows its
    // case upwards by what they add.
    static constexpr float kBookHeight = 4.2f;
    static constexpr float kCaseTopY = 2.9f;
    static constexpr float kCaseWallY = 0.55f;
    static constexpr float kCaseWallHeight = 4.9f;
    // A series cover (one picture per book) fills the spine's width.
    static constexpr float kSeriesPictureWidth = 1.025f;
    static constexpr float kSeriesPictureHeight = 1.06f;

    // A picture of the cover folder: its name ("12", "21_0") and resource path.
    struct Picture {
        std::string name;
        std::string path;
    };

    std::string bookObj = "Prefabs/Book";  // the book template
    std::array<engine::Vec3, 3> startPos{};
    float bookWidth = kDefaultBookWidth;
    std::array<engine::Ref<engine::Object>, 3> caseLeft;
    std::array<engine::Ref<engine::Object>, 3> caseRight;
    std::array<engine::Ref<engine::Object>, 3> caseBody;
    engine::Ref<engine::Camera> camera;
    std::vector<Picture> sprites;

    // Replaces the row shuffle when set (tests that need a known order).
    std::function<void(std::vector<engine::Ref<book>>&)> rowShuffle;

    // Working copy of startPos, shared by every user in this world.
    static std::vector<engine::Vec3>& startPosChange();

    // Opens row `row`'s case for books `tallest` times the normal height (at least normal).
    void FitCaseHeight(size_t row, float tallest);

    void Start() override;
    void MakeMap();
    void CreateBook();
    void RandomGenerateBook();
    void DestroyBook();
    // Whether the board as dealt leaves every group complete.
    bool DealtInOrder() const;
    // Camera by row count and widest row, then fitted to the part of the screen the face
    // shown leaves free (titles shown or not by the play face's fit); run again whenever the
    // screen or its safe area changes.
    void FitCamera();
    // Frames the board for the screen's face: at once, or gliding there over
    // kFaceGlideSeconds (the shelf comes forward as the title face goes, and back).
    void ShowFace(board_fit::Face face, bool glide);
    board_fit::Face face() const { return face_; }
    static constexpr float kFaceGlideSeconds = 0.6f;
    float RuleFieldOfView(int largestRow) const;
    bool ScreenChanged() const;

    // Fisher-Yates with a new generator per call. The seed mixes a high-resolution clock
    // with a counter, so rows shuffled within one clock tick still differ.
    template <class T>
    static void ShuffleArray(std::vector<T>& list) {
        std::mt19937_64 rng(NextSeed());
        size_t n = list.size();
        while (n > 1) {
            std::uniform_int_distribution<size_t> pick(0, n - 1);
            size_t k = pick(rng);
            --n;
            std::swap(list[k], list[n]);
        }
    }
    static std::uint64_t NextSeed();

    static void LoadSprites(std::vector<Picture>& out);

  private:
    // Camera by row count and widest row, fitted to the face's free area.
    void FitTo(board_fit::Face face);
    struct Screen {
        int width = 0, height = 0;
        float left = 0, right = 0, top = 0, bottom = 0;
        bool operator==(const Screen&) const = default;
    };
    Screen ScreenKey() const;
    // False when every row has an authored deal (dealing again changes nothing).
    bool ShuffleRows();
    bool InOrder(const std::vector<std::vector<int>>& rows) const;
    int largestStepCount_ = 0;
    // Each row's new books between their making and the deal's hand-over to the board.
    std::vector<std::vector<engine::Ref<book>>> dealt_;
    Screen fittedScreen_;
    // A board with no screen in front of it (a tool, a puzzle test) is framed for play.
    board_fit::Face face_ = board_fit::Face::Play;
    engine::TweenHandle glide_;
    book* BuildBook(BookData& group, int h, int row, int runningIndex);
};
