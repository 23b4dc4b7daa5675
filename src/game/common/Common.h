// The singleton rule: find any live instance of a manager component, or create one on a
// new object that survives scene changes.
//
//   class AdsManager : public engine::Component {
//   public:
//       static AdsManager* instance() { return common::Common::Instance<AdsManager>("(Singleton)AdsManager");
//       }
//   };
//
// Instance<T> plays the role of a class's static `_instance` cache, but the cache belongs
// to the current World, so every test (every World) starts clean.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace common {

class Common : public engine::Component {
  public:
    template <class T>
    static T* CreateSingleton(const std::string& name) {
        engine::World& world = engine::World::Current();
        if (T* found = world.FindObjectOfType<T>(/*includeInactive=*/true)) return found;
        engine::Object* o = world.CreateObject(name);
        T* created = o->AddComponent<T>();
        world.DontDestroyOnLoad(o);
        return created;
    }

    // The cached instance, found or created on first use and again once it is gone. The
    // name is a view: managers ask for themselves many times a frame, and only a creation
    // needs it as a string.
    template <class T>
    static T* Instance(std::string_view name) {
        engine::World& world = engine::World::Current();
        if (T* cached = world.Singleton<T>()) return cached;
        T* t = CreateSingleton<T>(std::string(name));
        world.SetSingleton(t);
        return t;
    }

    // The cached instance if one exists now, without creating it.
    template <class T>
    static T* Existing() {
        engine::World* world = engine::World::TryCurrent();
        if (!world) return nullptr;
        if (T* cached = world->Singleton<T>()) return cached;
        T* found = world->FindObjectOfType<T>(/*includeInactive=*/true);
        if (found) world->SetSingleton(found);
        return found;
    }
};

}  // namespace common
