// InGameManager: the puzzle manager. Once per frame it reads the pointer (in PLAY only):
// a press picks up the run of the book under it, holding drags the run along its row
// while the row makes room (one insertion jump per frame at most), a release drops the
// run and judges the whole board. A board with every group complete wins the stage.
//
//   InGameManager* m = InGameManager::instance();
//   auto run = m->CheckGroupOrderMatch(identity, row, true, true);   // slots of its run
//
// Rows hold slots (`matchBooks`, leftmost first) and books (`books`, in build order);
// a slot names its book by identity. Moves rewrite only the slots' identities.
// Split by concern: _input (pointer, drag, redraw), _rules (judging, stage clear, ad
// gate), _reorder (the jumps).
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/physics/physics.h"
#include "game/puzzle/MatchBook.h"
#include "game/puzzle/book.h"

class GameData;
class CreateMap;
struct StageData;

class InGameManager : public engine::Component {
  public:
    using Run = std::optional<std::vector<int>>;

    static InGameManager* instance();

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<GameData> gameData;
    engine::Ref<CreateMap> createMap;
    bool isMove = false;
    float moveSpeed = 0.1f;
    float selectBookMoveSpeed = 0.3f;
    float bookTakeOffZ = -3.5f;
    float bookTakeOffRise = 0.1f;  // how far a held run shows above its shelf
    std::vector<std::vector<engine::Ref<book>>> books;
    std::vector<std::vector<MatchBook>> matchBooks;
    float checkWidth = 0.05f;
    int originIdxTest = 0;
    engine::RaycastHit hit;
    int layerMask = 0;
    engine::Ref<book> selectBook;
    std::vector<int> checkGroup;
    Run checkGroupTmp;
    bool nextWait = false;
    std::array<int, 3> checkLineGrop{0, 0, 0};
    float selectPosX = 0;
    float selectPosXLeft = 0;
    float selectPosXRight = 0;
    float beforeX = 0, afterX = 0, beforeXLeft = 0, beforeXRight = 0, afterXLeft = 0, afterXRight = 0;
    int beforeIdx = 0, afterIdx = 0;
    float posBetweenLay = 0;

    void Update() override;

    // Pointer handling (_input).
    void MouseInput();
    Run CheckGroupOrderMatch(int selectNum, int LineNum, bool isSelect, bool isFirstSelect) const;
    void SelectBookMoveFirst();
    // Where a held book shows, from its slot: out to the take-off depth, and up along the
    // camera's line of sight through its front lower edge so that the nearer book does not
    // sink below its shelf on screen, then a little higher, so the run reads as lifted out
    // of its row.
    engine::Vec3 LiftOffset(const book& b) const;
    void SelectBookMove();
    void MoveBookDraw(bool lastSet);
    static void Vibrate();

    // Judging (_rules). A deal is judged quietly: runs and groups the shuffle happened to
    // leave in order are marked, but only what the player puts in order is celebrated.
    enum class Judging { Announced, Quiet };
    bool CheckGroupOrder(Judging judging = Judging::Announced);
    engine::Task SuccessTest();
    bool Check_EnableAD();

    // Reordering (_reorder).
    void GameLogic();

    // Lookups shared by the parts and by tools that read the board.
    const StageData* CurrentStage() const;
    book* BookInRow(int line, int identity) const;
    float BookWidth() const;

  private:
    // Run marks on the shelf edge the held run took up with it; back where it went back.
    std::vector<engine::Ref<engine::Object>> liftedMarks_;
    book* HeldBook() const;
    bool CastPointer();
    bool CastOnHeldPlane();
    std::vector<book*> DraggedBooks() const;
    void PlaceDropped();
    void DropHeldRun();
    void LiftRunMarks();
    void Jump(int kind, int g0, int g1, int b1, int a0);
};
