/*
 * Keeps one overlay as the world's singleton: the first Show creates it and marks it to outlive
 * scene changes, later ones reuse it, and Hide only deactivates it. Before that first Show, Hide
 * and SetLoading do nothing and isLoading is false.
 */
#include "game/ui/LoadingShort.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace common {

LoadingShort* LoadingShort::singletone() {
    return engine::World::Current().Singleton<LoadingShort>();
}

void LoadingShort::Show(bool isShowDimmed, bool loadingAnim) {
    engine::World& world = engine::World::Current();
    LoadingShort* ls = singletone();
    if (!ls) {
        engine::Object* o = world.Instantiate(kPrefab, nullptr);
        // Leaving before SetSingleton means a failed creation is tried again by the next Show.
        if (!o || !(ls = o->GetComponent<LoadingShort>())) return;
        world.DontDestroyOnLoad(o);
        world.SetSingleton(ls);
    }
    engine::Object& obj = ls->object();
    obj.SetActive(true);
    if (!loadingAnim)
        for (engine::Object* child : obj.children()) child->SetActive(false);
    if (auto* img = ls->dimmed.get()) img->color = isShowDimmed ? SHOW_DIMMED_COLOR : HIDE_DIMMED_COLOR;
    ls->loading_ = true;
    obj.SetAsLastSibling();
}

void LoadingShort::Hide() {
    LoadingShort* ls = singletone();
    if (!ls) return;
    ls->loading_ = false;
    ls->object().SetActive(false);
}

bool LoadingShort::isLoading() {
    LoadingShort* ls = singletone();
    return ls && ls->loading_;
}

void LoadingShort::SetLoading(bool loading) {
    // Changes only the flag; the overlay's visibility stays as it was.
    if (LoadingShort* ls = singletone()) ls->loading_ = loading;
}

}  // namespace common
