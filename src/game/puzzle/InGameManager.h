// InGameManager: the puzzle manager. It owns the board (a `BoardState`: every row's book
// identities, the run in the hand, the judging's latch) and shows it: the books, their
// motion and the run marks. Once per frame it reads the pointer (in PLAY only): a press
// picks up the run of the book under it, holding drags the run along its row while the row
// makes room (one insertion jump per frame at most), a release drops the run and judges
// the whole board. A board with every group complete wins the stage.
//
//   InGameManager* m = InGameManager::instance();
//   const BoardState& board = m->Board();          // read the rows, the hand, the latch
//   m->SetBoard(saved);                            // books stand where the rows say
//   m->PickUp(line, slot, x);  m->DragTo(x2);  m->Drop();   // what the pointer does
//
// Split by concern: _input (pointer, drag, redraw), _rules (judging, stage clear, ad
// gate), _reorder (the jumps).
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/physics/physics.h"
#include "game/puzzle/BoardState.h"
#include "game/puzzle/book.h"

class GameData;
class CreateMap;
struct StageData;

class InGameManager : public engine::Component {
  public:
    static InGameManager* instance();

    // Parts, set by the template.
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<GameData> gameData;
    engine::Ref<CreateMap> createMap;

    static constexpr float moveSpeed = 0.1f;        // seconds a book takes to glide to its slot
    static constexpr float bookTakeOffZ = -3.5f;    // depth of the plane a held run moves in
    static constexpr float bookTakeOffRise = 0.1f;  // how far a held run shows above its shelf

    void Update() override;
    // One frame of the pointer: a press picks up, a hold drags, a release drops.
    void MouseInput();

    // The board.
    const BoardState& Board() const { return board_; }
    // Replaces the rows and the latch; a run in the hand goes back into its slots first, and
    // every book stands (or glides, in moveSpeed) to the slot the rows give it. Rows that do
    // not hold the same books as the board built are refused (false).
    enum class Arrival { Stand, Glide };
    bool SetBoard(const BoardState& board, Arrival arrival = Arrival::Stand);
    // The builder hands over a new deal: each row's books in slot order and where its slot 0
    // stands. The latch is kept: a build is judged against the stage before it.
    void TakeBuild(std::vector<std::vector<engine::Ref<book>>> rows, std::vector<engine::Vec3> rowStarts);
    void ClearBoard();
    // A new stage's judging starts afresh: nothing counted, nothing declared.
    void ResetJudging();
    // The win may be declared again (a stage cleared and then offered again).
    void RearmWin() { board_.won = false; }

    // Reads.
    book* BookInRow(int line, int identity) const;
    book* BookAt(int line, int slot) const;
    engine::Vec3 SlotPosition(int line, int slot) const;
    // Every book of the board, row by row, in build order.
    const std::vector<std::vector<engine::Ref<book>>>& RowBooks() const { return rowBooks_; }
    book* HeldBook() const;
    // How far right of its run's first slot the finger held the run when it was picked up.
    float GrabOffset() const { return grabOffset_; }
    // The side stage while one is set (the daily shelf), else the table's current stage.
    const StageData* CurrentStage() const;
    float BookWidth() const;

    // The world x where the ray through a screen point crosses the plane a held run moves
    // in: what the drag reads from the pointer.
    std::optional<float> ScreenToHeldPlane(engine::Vec2 screen) const;
    // Stands a held run (left to right) where the finger would put its left edge at `x`:
    // at the take-off depth, inside its row, never past either end.
    void StandHeldRun(const std::vector<book*>& run, int line, float x) const;
    // What the pointer does, in world x of the plane the run moves in.
    bool PickUp(int line, int slot, float pointerX);
    void DragTo(float pointerX);  // one held frame: the run follows, the row may jump once
    void Drop();
    // Where a held book shows, from its slot: out to the take-off depth, and up along the
    // camera's line of sight through its front lower edge so that the nearer book does not
    // sink below its shelf on screen, then a little higher, so the run reads as lifted out
    // of its row.
    engine::Vec3 LiftOffset(const book& b) const;
    static void Vibrate();

    // Judging (_rules). A deal is judged quietly: runs and groups the shuffle happened to
    // leave in order are marked, but only what the player puts in order is celebrated.
    enum class Judging { Announced, Quiet };
    bool CheckGroupOrder(Judging judging = Judging::Announced);
    engine::Task SuccessTest();
    bool Check_EnableAD();

  private:
    BoardState board_;
    std::vector<std::vector<engine::Ref<book>>> rowBooks_;
    std::vector<std::unordered_map<int, engine::Ref<book>>> byIdentity_;
    std::vector<engine::Vec3> rowStarts_;
    float grabOffset_ = 0;
    float heldLeftCentre_ = 0, heldRightCentre_ = 0;  // of the held run's outer books, this frame
    engine::RaycastHit hit_;
    // Run marks on the shelf edge the held run took up with it; back where it went back.
    std::vector<engine::Ref<engine::Object>> liftedMarks_;

    bool CastPointer();
    std::optional<float> PointerOnHeldPlane() const;
    std::vector<book*> DraggedBooks() const;
    void PlaceDropped();
    void DropHeldRun();
    void LiftRunMarks();
    void StandInSlots(bool stopMotion);
    void GlideToSlots();
    void FollowPointer(float pointerX);
    void Reorder();
    void MoveBookDraw();
};
