#include "game/ui/PopupManager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

PopupManager* PopupManager::Instance() {
    engine::World* world = engine::World::TryCurrent();
    return world ? world->Singleton<PopupManager>() : nullptr;
}

void PopupManager::Awake() {
    PopupManager* existing = Instance();
    if (existing && existing != this) {
        world().Destroy(&object());
        return;
    }
    world().SetSingleton(this);
    registered_ = true;
    OpenPopups.clear();
    openOrder_.clear();
}

void PopupManager::OnDestroy() {
    if (registered_ && Instance() == this) world().SetSingleton<PopupManager>(nullptr);
}

bool PopupManager::IsOpen(const std::string& name) const {
    auto it = OpenPopups.find(name);
    return it != OpenPopups.end() && it->second;
}

int PopupManager::OpenCount() const {
    return static_cast<int>(openOrder_.size());
}

engine::Object* PopupManager::OpenByName(const std::string& name) {
    // A second request for an open popup gets the open one: two copies under one name
    // would leave the first unreachable and never destroyed.
    if (IsOpen(name)) return OpenPopups[name].get();
    auto match = std::find_if(Popup_Templates.begin(), Popup_Templates.end(),
                              [&](const Template& t) { return t.name == name; });
    engine::Object* root = PopupRootPos.get();
    if (match == Popup_Templates.end() || !root || !engine::World::HasPrefab(match->prefabPath)) {
        engine::Log::Error("Popup template not found: " + name);
        return nullptr;
    }
    MatchedTemplate = &*match;
    engine::Object* copy = world().Instantiate(match->prefabPath, root);
    if (!copy) {
        engine::Log::Error("Popup template not found: " + name);
        return nullptr;
    }
    copy->SetName(name);
    copy->SetAsLastSibling();
    OpenPopups[name] = copy;
    std::erase(openOrder_, name);
    openOrder_.push_back(name);
    PlaceDimmer();
    return copy;
}

void PopupManager::PopupDestroy(const std::string& _popup) {
    auto it = OpenPopups.find(_popup);
    if (it == OpenPopups.end()) {
        engine::Log::Info("Popup Not Exist");
        return;
    }
    if (engine::Object* o = it->second.get()) world().Destroy(o);
    OpenPopups.erase(it);
    std::erase(openOrder_, _popup);
    PlaceDimmer();
}

// Keeps the dimmer directly beneath the newest open popup. Positions are taken from the
// popup itself rather than from a count, because a popup destroyed this frame still
// stands among the children until the frame ends.
void PopupManager::PlaceDimmer() {
    engine::Object* dimmer = Dimmed.get();
    if (!dimmer) return;
    engine::Object* newest = nullptr;
    while (!openOrder_.empty() && !(newest = OpenPopups[openOrder_.back()].get())) {
        OpenPopups.erase(openOrder_.back());
        openOrder_.pop_back();
    }
    if (!newest) {
        dimmer->SetActive(false);
        return;
    }
    dimmer->SetActive(true);
    if (dimmer->parent() != newest->parent()) return;
    int target = newest->GetSiblingIndex();
    if (dimmer->GetSiblingIndex() < target) --target;
    dimmer->SetSiblingIndex(target);
}
