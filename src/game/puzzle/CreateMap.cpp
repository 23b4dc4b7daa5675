#include "game/puzzle/CreateMap.h"

#include "engine/core/application.h"

#include "engine/core/log.h"
#include "engine/core/resource_folder.h"
#include "engine/core/world.h"
#include "game/flow/StatusManager.h"
#include "game/puzzle/GameData.h"
#include "game/puzzle/GameDataLoader.h"
#include "game/puzzle/InGameManager.h"

namespace {

struct StartPosChangeSlot {
    std::vector<engine::Vec3> positions;
};

// Camera local position by the number of rows; other counts leave it where it is.
bool CameraPositionFor(size_t rows, engine::Vec3& out) {
    switch (rows) {
        case 1:
            out = {0, 0, 0};
            return true;
        case 2:
            out = {0, 1.5f, -0.2f};
            return true;
        case 3:
            out = {0, 5.4f, -0.8f};
            return true;
        default:
            return false;
    }
}

void ShowCase(const CreateMap& map, int row, bool on) {
    for (const auto* pieces : {&map.caseLeft, &map.caseRight, &map.caseBody})
        if (engine::Object* o = (*pieces)[static_cast<size_t>(row)].get()) o->SetActive(on);
}

}  // namespace

std::vector<engine::Vec3>& CreateMap::startPosChange() {
    return engine::World::Current().Service<StartPosChangeSlot>().positions;
}

namespace {
struct SeedCounter {
    std::uint64_t next = 0;
};
}  // namespace

std::uint64_t CreateMap::NextSeed() {
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t base =
        static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::uint64_t count = counter.fetch_add(1);
    if (engine::World* world = engine::World::TryCurrent(); world && world->app().fixedRandomSeed) {
        base = *world->app().fixedRandomSeed;
        count = world->Service<SeedCounter>().next++;
    }
    // splitmix64 finaliser: neighbouring inputs give unrelated seeds.
    std::uint64_t z = base + (count + 1) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void CreateMap::LoadSprites(std::vector<Picture>& out) {
    out.clear();
    for (const std::string& name : engine::ResourceFolder::Names("pictures/Tex", ".png"))
        out.push_back({name, GameDataLoader::PicturePath(name)});
}

void CreateMap::Start() {
    startPosChange().assign(3, engine::Vec3{});
    LoadSprites(sprites);
    MakeMap();
}

void CreateMap::MakeMap() {
    InGameManager* manager = InGameManager::instance();
    const StageData* stage = manager->CurrentStage();
    if (!stage) {
        engine::Log::Error("CreateMap: no stage " +
                           std::to_string(common::StatusManager::instance()->curStageNum) + " to build");
        return;
    }
    engine::Vec3 cameraPos;
    if (CameraPositionFor(stage->bookShelfStep.size(), cameraPos)) {
        if (engine::Camera* cam = manager->mainCamera.get()) cam->object().SetLocalPosition(cameraPos);
        const size_t rows = stage->bookShelfStep.size();
        ShowCase(*this, 1, rows >= 2);
        ShowCase(*this, 2, rows >= 3);
    }
    CreateBook();
    RandomGenerateBook();
    manager->nextWait = false;
    manager->checkLineGrop = {0, 0, 0};
}

void CreateMap::DestroyBook() {
    for (engine::Object* child : object().children()) world().Destroy(child);
    InGameManager* manager = InGameManager::instance();
    manager->books.clear();
    manager->matchBooks.clear();
}

void CreateMap::CreateBook() {
    DestroyBook();
    InGameManager* manager = InGameManager::instance();
    GameData* data = manager->gameData.get();
    const StageData* stage = manager->CurrentStage();
    if (!data || !stage) return;
    auto& starts = startPosChange();
    if (starts.size() < 3) starts.assign(3, engine::Vec3{});
    for (size_t j = 0; j < 3; ++j) starts[j] = startPos[j];

    const float w = bookWidth;
    int largest = 0;
    for (size_t j = 0; j < stage->bookShelfStep.size() && j < 3; ++j) {
        const BookShelfStep& row = stage->bookShelfStep[j];
        const int c = row.stepCount;
        std::vector<engine::Ref<book>> rowBooks;
        starts[j].x -= w * static_cast<float>(c) * 0.5f;
        if (engine::Object* left = caseLeft[j].get())
            left->SetLocalPosition({starts[j].x, kCaseHeights[j], 0});
        if (engine::Object* body = caseBody[j].get()) body->SetLocalScale({static_cast<float>(c), 1, 1});
        largest = std::max(largest, c);
        int running = 0;
        for (int groupId : row.stepGroupId) {
            BookData* group = data->FindGroup(groupId);
            if (!group) continue;
            for (int h = 0; h < group->groupCount; ++h)
                if (book* b = BuildBook(*group, h, static_cast<int>(j), running++)) rowBooks.emplace_back(b);
        }
        manager->books.push_back(std::move(rowBooks));
    }
    if (engine::Camera* cam = camera.get()) cam->fieldOfView = 0.93f * static_cast<float>(largest) + 2.06f;
}

void CreateMap::RandomGenerateBook() {
    InGameManager* manager = InGameManager::instance();
    auto& starts = startPosChange();
    const float w = bookWidth;
    for (size_t i = 0; i < manager->books.size(); ++i) {
        auto& row = manager->books[i];
        if (rowShuffle)
            rowShuffle(row);
        else
            ShuffleArray(row);
        std::vector<MatchBook> slots;
        std::string line;
        engine::Vec3& p = starts[i];
        int k = 0;
        for (const engine::Ref<book>& ref : row) {
            book* b = ref.get();
            if (!b) continue;
            slots.push_back(MatchBook{k, b->originIdx, p, false});
            b->object().SetPosition(p);
            b->idx = k;
            b->originPos = p;
            p.x += w;
            line += " [ " + std::to_string(k) + " / " + std::to_string(b->originIdx) + " ] ";
            ++k;
        }
        engine::Log::Info(line);
        if (i < 3)
            if (engine::Object* right = caseRight[i].get())
                right->SetLocalPosition({p.x, kCaseHeights[i], 0});
        p.x -= w * static_cast<float>(k);
        manager->matchBooks.push_back(std::move(slots));
    }
    manager->CheckGroupOrder();
}
