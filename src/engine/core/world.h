// World: everything of one run of the game — scenes, objects, services, clocks.
//
// One frame is one Tick(dt), and Tick tells the frame in order, each step where it is
// for the reason after the dash:
//   1. the clock advances by dt (scaled by the time scale for scaled time) and background
//      delayed calls that came due are posted — first, so all of the frame sees one time
//   2. the HTTP client is polled and posted main-thread work runs (HTTP completions, SDK
//      and native callbacks, the background calls), in posting order — before Update, so
//      an answer is seen in a later frame than the ask, never inside the asking code
//   3. pointer input is sampled (one queued transition per frame), the UI first —
//      before Update, so gameplay reads this frame's press and a press on a control
//      never reaches the board beneath
//   4. Start of new components, then Update of active components, in creation order —
//      Start right before a component's first Update, so it sees its siblings awake
//   5. suspended tasks are checked and resumed, in start order — after Update, so a
//      sequence sees the state Update left, as a frame's coroutines do
//   6. LateUpdate, then tweens advance — after every mover, so followers and eased
//      values settle on this frame's positions
//   7. the audio mixer ends voices whose clip or scheduled end has passed — after the
//      frame's Play and Stop calls, so what the next frame finds playing still sounds
//   8. destruction requested this frame happens (OnDisable, OnDestroy, tasks ended,
//      handles emptied), then a pending scene change — late, so an object destroyed
//      earlier in the frame never dangles for code that still holds it, and the old
//      scene is gone before the new one is built
//   9. the frame observers run (a renderer draws here) — last, so the picture shows the
//      frame's finished state
// Tests make a fresh World per test and step it with a virtual clock. One World is
// "current" per thread: the latest constructed, and the one running its components while
// it does (World::Scope); static helpers such as Log::Info use it.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/phase_list.h"
#include "engine/core/ports.h"
#include "engine/core/task.h"
#include "engine/core/time.h"

namespace engine {

// A key per C++ type that no two types share. std::type_index is not one: clang with
// libstdc++ compares the type_info of types in anonymous namespaces by mangled name, so
// two files' own `Holder` types would share a key and one would be used as the other.
using TypeKey = const void*;
namespace detail {
template <class T>
struct TypeKeyAnchor {
    static inline char anchor = 0;  // writable, so no linker folds two of them into one
};
}  // namespace detail
template <class T>
TypeKey TypeKeyOf() {
    return &detail::TypeKeyAnchor<T>::anchor;
}

// A small number per C++ type, for per-world tables read many times a frame (the
// singletons): an index where a key would need a hash lookup. Numbered on first use; the
// anchor is a constant-initialised atomic, so a use costs a load and no guard.
namespace detail {
template <class T>
struct TypeSlotAnchor {
    static inline std::atomic<std::size_t> slotPlusOne{0};
};
std::size_t AssignTypeSlot(std::atomic<std::size_t>& slotPlusOne);
}  // namespace detail
template <class T>
std::size_t TypeSlotOf() {
    auto& anchor = detail::TypeSlotAnchor<T>::slotPlusOne;
    const std::size_t s = anchor.load(std::memory_order_acquire);
    return s ? s - 1 : detail::AssignTypeSlot(anchor);
}

class EventBus;
class TweenManager;
class Application;
class Input;
class Audio;
class Haptics;
class BackgroundWorker;
namespace ui {
class UiSystem;
}

struct WorldOptions {
    // Background delayed calls wait on a real worker thread (desktop, web) instead of the
    // virtual clock (tests, autoplay).
    bool realBackgroundThreads = false;
    int screenWidth = 1080;
    int screenHeight = 1920;
};

// Progress of a scene load started with LoadSceneAsync.
struct AsyncOperation {
    float progress = 0;  // reaches 0.9 when loaded, 1 when activated
    bool isDone = false;
    bool allowSceneActivation = true;  // false holds the new scene back at 0.9
    std::string sceneName;
};

class World {
  public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* TryCurrent();

    // Makes `world` the current one while it lives, as Tick does for its frame. Every entry
    // point that runs a World's components (Tick, notifications, Awake and OnEnable of a
    // component added or activated from outside, a prefab build, a task's first step)
    // holds one, so code that finds its state through the current World (the kit's
    // instance() calls, the configuration statics) finds its own World's, whichever World
    // was made last. A test that calls into one of two Worlds holds one too.
    class Scope {
      public:
        explicit Scope(World& world);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        World* saved_;
    };

    void Tick(double dt);
    // Ticks `frames` frames of `dt` each.
    void Run(int frames, double dt);

    // Objects.
    Object* CreateObject(const std::string& name, Object* parent = nullptr);
    void Destroy(Object* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(Object* object);
    Object* Find(const std::string& name) const;  // first active object with this name
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (Findable(c, includeInactive))
                if (T* t = ComponentAs<T>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (Findable(c, includeInactive))
                if (T* t = ComponentAs<T>(c)) out.push_back(t);
        return out;
    }

    // Scenes. Registered builders make the scene's objects; a load replaces every object
    // that is not persistent at the end of the current frame.
    using SceneBuilder = std::function<void(World&)>;
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool HasScene(const std::string& name);
    bool LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    const std::string& activeSceneName() const { return activeSceneName_; }
    int activeSceneId() const { return activeSceneId_; }
    static constexpr int kPersistentSceneId = 0;

    // Prefabs: named builder functions that make a fresh object tree under `parent`.
    using PrefabBuilder = std::function<Object*(World&, Object* parent)>;
    static void RegisterPrefab(const std::string& path, PrefabBuilder builder);
    static bool HasPrefab(const std::string& path);
    Object* Instantiate(const std::string& prefabPath, Object* parent = nullptr);

    // Main-thread work: safe to call from any thread; runs at the start of the next frame.
    void Post(std::function<void()> work);
    // Waits `seconds` of real time off the main thread, then posts `action`.
    void DelayCall(double seconds, std::function<void()> action);

    // Task scheduling (used by Component::StartCoroutine).
    Coroutine StartTask(Component* owner, Task task, const char* name);
    void StopTask(Coroutine c);
    void StopTasksOf(Component* owner);
    size_t RunningTaskCount() const { return tasks_.size(); }

    // Application notifications, delivered to every live component.
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void NotifyQuit();

    // Frame observers run at the end of every Tick (renderers, test probes), each the same
    // object every frame, so one may keep its own state. One added during a pass first runs
    // on the next frame; one removed during a pass is not called again.
    int AddFrameObserver(std::function<void()> fn);
    void RemoveFrameObserver(int id);

    // Services.
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Log& log() { return log_; }
    EventBus& events() { return *events_; }
    TweenManager& tweens() { return *tweens_; }
    Application& app() { return *app_; }
    Input& input() { return *input_; }
    Audio& audio() { return *audio_; }
    Haptics& haptics() { return *haptics_; }
    ui::UiSystem& ui() { return *ui_; }
    // A bare World keeps preferences and save files in memory and is offline
    // (engine/core/memory_ports.h); the platform replaces them (see platform/headless for
    // tests). Setting none puts the bare World's one back.
    PrefStore& prefs() { return *prefs_; }
    SaveFileStore& saveFiles() { return *saveFiles_; }
    HttpClient& http() { return *http_; }
    void SetPrefs(std::unique_ptr<PrefStore> p);
    void SetSaveFiles(std::unique_ptr<SaveFileStore> s);
    void SetHttp(std::unique_ptr<HttpClient> h);

    // The world's one instance of a manager component T, registered with SetSingleton:
    // null until then and once that component is destroyed.
    template <class T>
    T* Singleton() {
        const std::size_t slot = TypeSlotOf<T>();
        if (slot >= singletons_.size()) return nullptr;
        auto* c = static_cast<Component*>(handles_.Get(singletons_[slot]));
        return c && !c->destroyed() ? static_cast<T*>(c) : nullptr;
    }
    template <class T>
    void SetSingleton(T* component) {
        const std::size_t slot = TypeSlotOf<T>();
        if (slot >= singletons_.size()) singletons_.resize(slot + 1);
        singletons_[slot] = component ? component->handle() : Handle{};
    }
    // World-scoped state of type T (caches, registries, SDK holders), made on first use
    // and destroyed with the world, newest first, so a later service may use an earlier
    // one in its destructor.
    template <class T>
    T& Service() {
        if (void* found = services_.Find(TypeKeyOf<T>())) return *static_cast<T*>(found);
        return *static_cast<T*>(services_.Add(TypeKeyOf<T>(), std::make_shared<T>()));
    }

    HandleTable& handles() { return handles_; }
    const HandleTable& handles() const { return handles_; }
    const std::vector<Component*>& allComponents() const { return components_; }
    // Whether every active component has run its Start: a frame drawn then shows each
    // object as its Start set it up, not as it was built.
    bool AllActiveComponentsStarted() const;

  private:
    friend class Object;
    friend class Component;
    struct RunningTask;
    struct PendingScene {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        int framesLoading = 0;
    };

    static bool Findable(const Component* c, bool includeInactive);

    // Instances in creation order, dropped newest first.
    class ServiceTable {
      public:
        ServiceTable() = default;
        ServiceTable(const ServiceTable&) = delete;
        ServiceTable& operator=(const ServiceTable&) = delete;
        ~ServiceTable();
        void* Find(TypeKey key) const;
        void* Add(TypeKey key, std::shared_ptr<void> instance);

      private:
        std::vector<std::pair<TypeKey, std::shared_ptr<void>>> inOrder_;
        std::unordered_map<TypeKey, void*> byKey_;
    };
    void RegisterComponent(Component* c);
    // Brings c's isActiveAndEnabled and its place in the phase lists up to date after its
    // enabled flag, its destruction or its object's activity changed.
    void RefreshActivity(Component* c);
    void ReleaseComponent(Component* c);
    void FreeReleased();
    void RunPosted();
    void UpdateComponents();
    void LateUpdateComponents();
    void ResumeTasks();
    void ResumeTask(RunningTask& t);
    void FlushDestroyed();
    void DestroyNow(Object* o);
    void DestroyComponentNow(Component* c);
    void AdvanceSceneLoad();
    void SwitchScene(const std::string& name);
    void ActivateComponents(Object* o, bool nowActive);

    WorldOptions options_;
    World* previousCurrent_ = nullptr;
    HandleTable handles_;
    Time time_;
    Log log_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Object*> roots_;
    std::vector<Component*> components_;
    std::uint64_t nextComponentOrder_ = 1;
    PhaseList starting_;  // active and enabled, not yet started
    PhaseList updating_;  // active and enabled, with an Update of their own
    PhaseList lateUpdating_;
    // Destroyed this flush and out of every list and the hierarchy, but kept in memory
    // until the flush ends: the callbacks it runs may still walk components_ and objects_,
    // and removing each one from those as it goes cost a pass over them per destruction.
    std::vector<std::unique_ptr<Component>> releasedComponents_;
    bool releasedAny_ = false;
    std::vector<Object*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<std::unique_ptr<RunningTask>> tasks_;
    std::uint64_t nextTaskId_ = 1;
    std::string activeSceneName_;
    int activeSceneId_ = 1;
    int nextSceneId_ = 2;
    std::unique_ptr<PendingScene> pendingScene_;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    void RunFrameObservers();
    // Id 0 marks an observer removed during the pass that is calling it: it is erased
    // after the pass, never while it may be running.
    std::vector<std::pair<int, std::function<void()>>> frameObservers_;
    std::vector<std::pair<int, std::function<void()>>> addedDuringPass_;
    bool observersRunning_ = false;
    int nextObserverId_ = 1;
    std::vector<Handle> singletons_;  // by TypeSlotOf<T>()
    ServiceTable services_;

    std::unique_ptr<EventBus> events_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Haptics> haptics_;
    std::unique_ptr<ui::UiSystem> ui_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<SaveFileStore> saveFiles_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<BackgroundWorker> background_;
};

}  // namespace engine
