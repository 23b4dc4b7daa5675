// The progress controls of the in-game screen: undo and hint on the play face, restart in
// the pause panel, the stage map on the title face, the first-stage tutorial, and the hand
// drawn over the board (at the finger while a run is held, or dragging the hinted run:
// `GuideDemo`).
//
// Every reference is set by its template (content/prefabs/ui/ProgressPrefab.cpp).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "game/progress/GuideDemo.h"
#include "game/puzzle/PuzzleSolver.h"

namespace progress {

class ProgressControls : public engine::Component {
  public:
    using Ref = engine::Ref<engine::Object>;

    struct MapCell {
        Ref cell;
        engine::Ref<engine::ui::Image> back;
        engine::Ref<engine::ui::Text> number;
        engine::Ref<engine::ui::Image> lock;
        std::array<engine::Ref<engine::ui::Image>, 3> stars;
    };

    Ref undoBtn, hintBtn, restartBtn, mapBtn;
    engine::Ref<engine::ui::Toggle> highContrastToggle;
    engine::Ref<engine::ui::Text> hintPriceText;
    Ref coinBalance;  // beside the controls that spend coins
    engine::Ref<engine::ui::Text> coinText;
    // The balance's sizes: the smallest still fits ten digits in its box.
    static constexpr int kCoinFontSize = 40;
    static constexpr int kCoinMinFontSize = 15;
    Ref hintPrompt;  // "watch a video for a hint?" with yes and no
    Ref hand;        // the hand picture; its top-left finger tip is the hand's point
    engine::Ref<engine::ui::Image> handImage;
    Ref tutorialPanel;
    Ref mapPanel;
    engine::Ref<engine::ui::Text> mapTotalText, mapPageText;
    std::vector<MapCell> mapCells;
    int mapPage = 0;

    // The hand's picture while it presses a book, against its size at rest.
    static constexpr float kPressedHandScale = 0.85f;
    static constexpr const char* kHintPromptLine = "Watch a video for a hint?";
    static constexpr const char* kTutorialLine = "Sort each colour 1, 2, 3 from the left";

    void Start() override;
    void Update() override;

    void Click_Undo();
    // With the price in coins: the hint, at once or, on a row whose plan takes longer than a
    // frame's share, a few frames later. Without: a prompt offering a video, when one is
    // loaded; no video ever starts unasked.
    void Click_Hint();
    // The prompt's answer. A watched video's hint shows once play resumes after it.
    void Click_HintVideo(bool watch);
    bool hintPromptShowing() const;
    // A hint paid for (or watched for) whose hand is not shown yet.
    bool hintPending() const { return hintPending_; }
    // From the pause panel, once it has resumed play: a new deal of the stage, full time.
    void Click_Restart();
    void Click_Map(bool open);
    void Click_MapPage(int delta);
    void Click_MapCell(int cellIndex);
    // Stored at once; the board is dealt again in the chosen colours.
    void Click_HighContrast(bool on);

    // A run was lifted: any guide ends, and the tutorial is over for good.
    void OnPickedUp();
    // A run was dropped: the clock the tutorial held runs from now on.
    void OnDropped();
    // Shows `plan` with the hand, dragging the run on the board as it stands, until the
    // next lift; planned again whenever the board changes under it (an undo).
    void ShowGuide(const PuzzleSolver::DragPlan& plan);
    bool guiding() const { return guide_.has_value(); }
    const std::optional<PuzzleSolver::DragPlan>& guide() const { return guide_; }
    bool tutorialShowing() const { return tutorialShowing_; }
    // The picture of the equipped hand (the first catalogue hand when none is equipped).
    static std::string EquippedHandSprite();

    void RefreshMap();

  private:
    void UpdateTutorial();
    void UpdateHand();
    void PlaceHand(engine::Vec2 screenPoint, bool pressed);
    void EndGuide();
    void FollowBoard();
    void CloseHintPrompt();
    void ShowPendingHint();
    std::optional<PuzzleSolver::DragPlan> guide_;
    GuideDemo demo_;
    bool hintPending_ = false;
    bool holdingClock_ = false;  // from the tutorial's start to the first drop
    bool tutorialShowing_ = false;
};

}  // namespace progress
