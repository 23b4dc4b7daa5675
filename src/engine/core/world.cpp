// The World's code, in this order:
//   construction     the registries, the World's birth and teardown, services
//   frame            Tick's steps (their order and reasons are in world.h), posted work
//   objects          creation, activation, lookup, deferred destruction
//   tasks            coroutine scheduling and the waits a sequence can arm
//   scenes/prefabs   registration, loads (plain and async), instantiation
//   notifications    pause, focus and quit; frame observers
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/background_worker.h"
#include "engine/core/events.h"
#include "engine/core/haptics.h"
#include "engine/core/memory_ports.h"
#include "engine/core/tween.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace engine {

// ---- construction ----

namespace {
// Each thread has its own pointer. A World takes it when built and hands it back when destroyed,
// and Scope swaps it for a while, so code that runs on another thread finds null here until it
// opens a Scope or builds a World there.
thread_local World* tlCurrent = nullptr;

// A function-local static is built on first use, so a scene can be registered during static
// initialization of any source file. The map is shared by all Worlds of the process.
std::map<std::string, World::SceneBuilder>& SceneRegistry() {
    static std::map<std::string, World::SceneBuilder> registry;
    return registry;
}
std::map<std::string, World::PrefabBuilder>& PrefabRegistry() {
    static std::map<std::string, World::PrefabBuilder> registry;
    return registry;
}
// Frames a background scene load takes before it reports 0.9 (loaded, held).
constexpr int kAsyncLoadFrames = 3;
}  // namespace

// Owns the root coroutine's frame. Destroying it also destroys the Task values held inside, and
// with them the frames of awaited sub-sequences. `wait.resume` may point at such an inner frame
// and is never destroyed through that handle.
struct World::RunningTask {
    std::uint64_t id;
    Handle owner;
    Task::Handle root;
    WaitState wait;
    std::string name;
    bool stopRequested = false;
    ~RunningTask() {
        if (root) root.destroy();
    }
};

// Stored numbers start at 1 because 0 means "none yet"; the slot returned is one less. If two
// threads draw 1 and 2 and the first stores its 1, both return slot 0 and the 2 goes unused, so
// slots can have gaps.
std::size_t detail::AssignTypeSlot(std::atomic<std::size_t>& slotPlusOne) {
    static std::atomic<std::size_t> next{0};
    std::size_t unassigned = 0;
    // Two threads asking first both draw a number; the first to store it wins.
    slotPlusOne.compare_exchange_strong(unassigned, ++next, std::memory_order_acq_rel);
    return slotPlusOne.load(std::memory_order_acquire) - 1;
}

// A stale handle gives null, but the world pointer is followed as it is: a Ref must not be asked
// once its World is gone.
void* detail::Resolve(World* world, Handle h) {
    return world ? world->handles().Get(h) : nullptr;
}

World::World(WorldOptions options)
    : options_(options),
      events_(std::make_unique<EventBus>()),
      tweens_(std::make_unique<TweenManager>(*this)),
      app_(std::make_unique<Application>()),
      input_(std::make_unique<Input>()),
      audio_(std::make_unique<Audio>(*this)),
      haptics_(std::make_unique<Haptics>()),
      ui_(std::make_unique<ui::UiSystem>(*this)),
      prefs_(std::make_unique<MemoryPrefStore>()),
      saveFiles_(std::make_unique<MemorySaveFileStore>()),
      http_(std::make_unique<NullHttpClient>()),
      background_(std::make_unique<BackgroundWorker>(*this, options.realBackgroundThreads)) {
    // The services above were built while the thread still pointed at the previous World, which is
    // why those that need this one get `*this` passed in. Worlds nested on one thread should end
    // in reverse order, so that the pointer saved here is still alive when it is restored.
    previousCurrent_ = tlCurrent;
    tlCurrent = this;
    app_->screenWidth = options.screenWidth;
    app_->screenHeight = options.screenHeight;
}

World::~World() {
    background_.reset();
    // Destroys the coroutine frames while the objects exist, since locals in a sequence may still
    // refer to them when their destructors run.
    tasks_.clear();
    // Tear down without callbacks into half-destroyed services: objects go in reverse.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        // All handles go before the first object is freed, so a Ref followed from a destructor
        // further down gives null instead of a half-destroyed target.
        for (auto& c : (*it)->components_) handles_.Remove(c->handle_);
        handles_.Remove((*it)->handle_);
    }
    // These lists hold plain pointers; `objects_` owns the objects and, through them, their
    // components, so it is emptied last.
    starting_.clear();
    updating_.clear();
    lateUpdating_.clear();
    components_.clear();
    roots_.clear();
    objects_.clear();
    if (tlCurrent == this) tlCurrent = previousCurrent_;
}

World::ServiceTable::~ServiceTable() {
    // One at a time, off the table first: a destructor may still look up older services.
    while (!inOrder_.empty()) {
        // Moved out so that pop_back does not run the destructor while the table still lists the
        // service. With A added before B, B's destructor can find A but no longer finds itself.
        auto newest = std::move(inOrder_.back());
        inOrder_.pop_back();
        byKey_.erase(newest.first);
        newest.second.reset();
    }
}

void* World::ServiceTable::Find(TypeKey key) const {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : it->second;
}

// Adding a key a second time makes Find answer with the newer instance; the older one stays owned
// by `inOrder_` until the table is destroyed, so pointers already handed out remain good.
void* World::ServiceTable::Add(TypeKey key, std::shared_ptr<void> instance) {
    void* p = instance.get();
    inOrder_.emplace_back(key, std::move(instance));
    byKey_[key] = p;
    return p;
}

// Aborts instead of returning something unusable; code that may run without a World asks
// TryCurrent.
World& World::Current() {
    if (!tlCurrent) {
        std::fprintf(stderr, "engine: no World exists on this thread\n");
        std::abort();
    }
    return *tlCurrent;
}

World* World::TryCurrent() {
    return tlCurrent;
}

// Scopes nest like the call stack: each puts back what it found, so a World ticked from inside
// another's callback leaves the outer one current again.
World::Scope::Scope(World& world) : saved_(tlCurrent) {
    tlCurrent = &world;
}

World::Scope::~Scope() {
    tlCurrent = saved_;
}

void World::SetPrefs(std::unique_ptr<PrefStore> p) {
    // Null brings back the in-memory default, so `prefs_` is never null and users need no check.
    // The two setters below keep the same rule.
    prefs_ = p ? std::move(p) : std::make_unique<MemoryPrefStore>();
}

void World::SetSaveFiles(std::unique_ptr<SaveFileStore> s) {
    saveFiles_ = s ? std::move(s) : std::make_unique<MemorySaveFileStore>();
}

void World::SetHttp(std::unique_ptr<HttpClient> h) {
    http_ = h ? std::move(h) : std::make_unique<NullHttpClient>();
}

// ---- frame ----

// The numbers are the steps of world.h's list.
void World::Tick(double dt) {
    // Callbacks reached from here may use Current() even when several Worlds share the thread.
    Scope current(*this);
    time_.Advance(dt);  // 1
    background_->AdvanceVirtual(time_.unscaledMicros());
    http_->Poll();  // 2
    RunPosted();
    input_->BeginFrame(*this);  // 3
    ui_->ProcessPointer();
    UpdateComponents();      // 4
    ResumeTasks();           // 5
    LateUpdateComponents();  // 6
    tweens_->Advance();
    audio_->Advance();  // 7
    // Objects destroyed during the frame go before a scene can switch, and observers run last.
    // They can therefore see a new scene whose components are awake but have not had Start, which
    // comes with the next tick.
    FlushDestroyed();   // 8
    AdvanceSceneLoad();
    RunFrameObservers();  // 9
}

void World::Run(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Tick(dt);
}

void World::RunPosted() {
    std::vector<std::function<void()>> work;
    {
        // The lock covers only the swap. Work that runs below may call Post without deadlock, and
        // what it posts waits for the next frame, so a function that keeps reposting itself cannot
        // stall this one.
        std::lock_guard lock(postMutex_);
        work.swap(posted_);
    }
    for (auto& fn : work) fn();
}

void World::Post(std::function<void()> work) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(work));
}

void World::DelayCall(double seconds, std::function<void()> action) {
    background_->Schedule(seconds, std::move(action));
}

void World::UpdateComponents() {
    // What a Start adds waits for the next frame, in both passes.
    const std::uint64_t madeBefore = nextComponentOrder_;
    starting_.Walk(madeBefore, [this](Component* c) {
        // Both changes come before Start. RefreshActivity leaves `starting_` alone once `started_`
        // is set, so a Start that disables or destroys its own component relies on the entry being
        // gone already.
        starting_.Remove(c);
        c->started_ = true;
        c->Start();
    });
    updating_.Walk(madeBefore, [](Component* c) {
        // An Update or Start may activate a component that has not started yet and so put it on
        // this list; the flag keeps Update from ever running before Start.
        if (c->started_) c->Update();
    });
}

void World::LateUpdateComponents() {
    // The limit is read afresh here, so components made during this frame are within it; the
    // `started_` check is what holds them back until their Start has run.
    lateUpdating_.Walk(nextComponentOrder_, [](Component* c) {
        if (c->started_) c->LateUpdate();
    });
}

bool World::AllActiveComponentsStarted() const {
    // `starting_` holds only active, enabled components, so one that sits on an inactive object
    // does not count as waiting.
    return starting_.empty();
}

// ---- objects ----

Object* World::CreateObject(const std::string& name, Object* parent) {
    auto object = std::unique_ptr<Object>(new Object(*this, name));
    Object* o = object.get();
    o->handle_ = handles_.Add(o);
    // Only a root's scene id is looked at when scenes switch; a child stays or goes with its root
    // whatever its own id says.
    o->sceneId_ = activeSceneId_;
    objects_.push_back(std::move(object));
    o->parent_ = parent;
    o->Siblings().push_back(o);
    o->RefreshActiveInHierarchy();
    return o;
}

// Awake runs inside this call when the object is active, even for a disabled component; otherwise
// it waits for ActivateComponents. The order number only grows, which lets the update passes tell
// new components from old.
void World::RegisterComponent(Component* c) {
    Scope current(*this);
    c->handle_ = handles_.Add(c);
    c->order_ = nextComponentOrder_++;
    components_.push_back(c);
    RefreshActivity(c);
    if (c->object_->activeInHierarchy()) {
        c->awoken_ = true;
        c->Awake();
        // Checked after Awake because Awake may disable or destroy the component, or toggle its
        // object so that ActivateComponents has already called OnEnable.
        if (c->enabled_ && !c->destroyPending_ && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            c->OnEnable();
        }
    }
}

// Keeps the three walk lists in step with the flags, so call it after each change to one of them.
// The early return prevents double inserts. A component marked for destruction leaves the lists at
// once, though its memory stays until the flush.
void World::RefreshActivity(Component* c) {
    const bool now = c->enabled_ && !c->destroyPending_ && c->object_->activeInHierarchy_;
    if (now == c->activeAndEnabled_) return;
    c->activeAndEnabled_ = now;
    if (now) {
        if (!c->started_) starting_.Insert(c);
        if (c->updates_) updating_.Insert(c);
        if (c->lateUpdates_) lateUpdating_.Insert(c);
    } else {
        if (!c->started_) starting_.Remove(c);
        if (c->updates_) updating_.Remove(c);
        if (c->lateUpdates_) lateUpdating_.Remove(c);
    }
}

void World::ActivateComponents(Object* o, bool nowActive) {
    Scope current(*this);
    // Children whose own flag is off stay inactive whatever the parent does.
    auto visit = [&](auto& self, Object* node) -> void {
        // The starting node is exempt because its own flag may be the one just switched off, and
        // its components still need OnDisable.
        if (node != o && !node->activeSelf_) return;
        // Indexed, with the size read each round, because Awake or OnEnable may add a component
        // and reallocate the vector. One added that way is visited too, but its flags prevent a
        // second Awake or OnEnable.
        for (size_t i = 0; i < node->components_.size(); ++i) {
            Component* c = node->components_[i].get();
            if (c->destroyPending_) continue;
            if (nowActive) {
                if (!c->awoken_) {
                    c->awoken_ = true;
                    c->Awake();
                }
                if (c->enabled_ && !c->enabledCalled_) {
                    c->enabledCalled_ = true;
                    c->OnEnable();
                }
            } else if (c->enabledCalled_) {
                // Cleared before the callback so that OnDisable runs once per OnEnable, even if
                // the callback changes activity again.
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
        // Walks a copy, since callbacks may change the child list. The pointers stay valid because
        // destruction is deferred.
        for (Object* child : std::vector<Object*>(node->children_)) self(self, child);
    };
    visit(visit, o);
}

bool World::Findable(const Component* c, bool includeInactive) {
    if (c->destroyPending_ || c->object_->destroyPending_) return false;
    return includeInactive || c->isActiveAndEnabled();
}

// Goes through the objects in creation order, so of several active ones with the same name the
// oldest is returned.
Object* World::Find(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->destroyPending_ && o->name_ == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

void World::Destroy(Object* object) {
    // Only the top object is queued; its descendants are marked and later go with it. A second
    // Destroy of any of them does nothing.
    if (!object || object->destroyPending_) return;
    auto mark = [&](auto& self, Object* node) -> void {
        node->destroyPending_ = true;
        for (auto& c : node->components_) {
            c->destroyPending_ = true;
            RefreshActivity(c.get());
        }
        for (Object* child : node->children_) self(self, child);
    };
    // Components see OnDisable/OnDestroy at the end of the frame, before they go.
    destroyQueue_.push_back(object);
    mark(mark, object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    componentDestroyQueue_.push_back(component);
    component->destroyPending_ = true;
    RefreshActivity(component);
}

void World::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    // The mark goes on the root, so keeping one child keeps the whole tree it belongs to.
    Object* root = object;
    while (root->parent_) root = root->parent_;
    root->sceneId_ = kPersistentSceneId;
}

void World::FlushDestroyed() {
    // A callback may ask for one that an earlier step of this flush already took with
    // its object or parent: released, it is skipped.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Taken out of the member first, so callbacks can queue more while this loop runs. The
        // outer loop repeats until both queues are empty, so chained destruction finishes in the
        // same flush.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : components)
            if (!c->released_) DestroyComponentNow(c);
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (Object* o : objects)
            if (!o->released_) DestroyNow(o);
    }
    // Memory is freed only now because the queues may hold pointers to things already released,
    // and their `released_` flag is read above.
    FreeReleased();
}

void World::FreeReleased() {
    if (!releasedAny_) return;
    releasedAny_ = false;
    std::erase_if(components_, [](const Component* c) { return c->released_; });
    // Objects leave `objects_` before their destructors run, so code called from those does not
    // meet the list half-edited. The moved-out entries are null, which is what the erase below
    // removes.
    std::vector<std::unique_ptr<Object>> objects;
    for (auto& o : objects_)
        if (o->released_) objects.push_back(std::move(o));
    std::erase(objects_, nullptr);
    // Components before their objects, which their destructors may still name.
    auto components = std::move(releasedComponents_);
    releasedComponents_.clear();
    components.clear();
    objects.clear();
}

// Off every list and index at once; the memory goes when the flush ends.
void World::ReleaseComponent(Component* c) {
    c->destroyPending_ = true;
    // A component added by a callback during the flush was never marked, so it leaves the walk
    // lists here; for one marked earlier this returns at once.
    RefreshActivity(c);
    c->released_ = true;
    releasedAny_ = true;
    auto& owned = c->object_->components_;
    auto it = std::find_if(owned.begin(), owned.end(), [c](auto& p) { return p.get() == c; });
    releasedComponents_.push_back(std::move(*it));
    owned.erase(it);
}

void World::DestroyComponentNow(Component* c) {
    // The handle is removed only after both callbacks, so Refs to the component still resolve
    // inside them. A component that never awoke gets neither callback.
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    StopTasksOf(c);
    events_->RemoveOwner(c->handle_);
    handles_.Remove(c->handle_);
    ReleaseComponent(c);
}

void World::DestroyNow(Object* o) {
    // Copied because each child erases itself from this list in its own DestroyNow. Children go
    // first, so their OnDestroy can still reach the parent.
    for (Object* child : std::vector<Object*>(o->children_)) DestroyNow(child);
    // Each call removes the component from the object, in the order they were added.
    while (!o->components_.empty()) DestroyComponentNow(o->components_.front().get());
    tweens_->KillTarget(o->handle_);
    std::erase(o->Siblings(), o);
    handles_.Remove(o->handle_);
    o->destroyPending_ = true;
    o->released_ = true;
    releasedAny_ = true;
}

// ---- tasks ----

Coroutine World::StartTask(Component* owner, Task task, const char* name) {
    // The empty result has id 0 and tests false, so callers can tell that nothing was started.
    if (!task.valid() || task.done()) return {};
    Scope current(*this);
    auto t = std::make_unique<RunningTask>();
    t->id = nextTaskId_++;
    t->owner = owner ? owner->handle_ : Handle{};
    t->root = task.Release();
    t->name = name ? name : "";
    // The first step may start more tasks and reallocate `tasks_`. That moves the unique_ptrs but
    // not the RunningTask, so this reference holds.
    RunningTask& ref = *t;
    tasks_.push_back(std::move(t));
    ref.wait.resume = ref.root;
    ResumeTask(ref);
    return {ref.id};
}

void World::ResumeTask(RunningTask& t) {
    // Saved because a step may start another task, which resumes inside this call; the outer task
    // must get its own wait state back before it arms its next wait.
    WaitState* saved = detail::CurrentWait();
    detail::CurrentWait() = &t.wait;
    // Copied before the wait is cleared, because the resumed code writes its next wait into
    // `t.wait`. This is the innermost coroutine: if A awaits B and B waits, B is resumed here, and
    // when B ends it resumes A within the same call.
    auto h = t.wait.resume;
    t.wait = {};
    h.resume();
    detail::CurrentWait() = saved;
    if (t.root.done()) {
        // An awaited task's exception is rethrown into its awaiter, so only one that nobody in the
        // chain caught arrives here.
        if (auto error = t.root.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                log_.Write(LogType::Exception,
                           std::string("Exception in sequence ") + t.name + ": " + e.what());
            } catch (...) {
                log_.Write(LogType::Exception, "Exception in sequence " + t.name);
            }
        }
        t.stopRequested = true;
    }
}

void World::StopTask(Coroutine c) {
    // Only marks the task, since it may be stopping itself and a running frame must not be
    // destroyed. ResumeTasks skips it and frees the frame at the end of its pass.
    for (auto& t : tasks_)
        if (t->id == c.id) t->stopRequested = true;
}

void World::StopTasksOf(Component* owner) {
    for (auto& t : tasks_)
        if (t->owner == owner->handle_) t->stopRequested = true;
}

void World::ResumeTasks() {
    const std::int64_t frame = time_.frameCount();
    // Tasks started during this pass have already run their first step, so they are first checked
    // on the next frame.
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count && i < tasks_.size(); ++i) {
        RunningTask& t = *tasks_[i];
        if (t.stopRequested) continue;
        // Generation 0 marks a task started without an owner, which no object's end can stop.
        if (t.owner.generation != 0 && !handles_.Get(t.owner)) {
            t.stopRequested = true;
            continue;
        }
        const WaitState& w = t.wait;
        bool ready = false;
        switch (w.kind) {
            case WaitState::Kind::Scaled:
                // Armed on frame 10 at 2,000,000 with 0.5 s, a wait is due at 2,500,000; with
                // frames of 0.1 s it resumes on frame 15. The frame test makes even a wait of 0
                // last until the next frame.
                ready = frame > w.afterFrame && time_.scaledMicros() >= w.untilMicros;
                break;
            case WaitState::Kind::Realtime:
                ready = frame > w.afterFrame && time_.unscaledMicros() >= w.untilMicros;
                break;
            case WaitState::Kind::NextFrame:
                ready = frame > w.afterFrame;
                break;
            case WaitState::Kind::Until:
                // The frame test comes first, so the predicate is not asked again on the frame
                // where WaitUntilTrue already found it false.
                ready = frame > w.afterFrame && w.predicate();
                break;
            // The coroutine suspended on something that armed none of the waits above, so the
            // scheduler leaves it alone.
            case WaitState::Kind::None:
                ready = false;
                break;
        }
        if (ready) ResumeTask(t);
    }
    std::erase_if(tasks_, [](auto& t) { return t->stopRequested; });
}

WaitState*& detail::CurrentWait() {
    thread_local WaitState* current = nullptr;
    return current;
}

// Records who to resume and on which frame the wait began; the caller then fills in the kind. Null
// means no task is being resumed on this thread.
static WaitState* ArmCommon(co::coroutine_handle<> h) {
    WaitState* w = detail::CurrentWait();
    if (!w) {
        Log::Error("engine: a sequence waited outside a started task; it will never resume");
        return nullptr;
    }
    w->resume = h;
    w->afterFrame = World::Current().time().frameCount();
    return w;
}

void detail::ArmScaled(double seconds, co::coroutine_handle<> h) {
    if (WaitState* w = ArmCommon(h)) {
        w->kind = WaitState::Kind::Scaled;
        w->untilMicros = World::Current().time().scaledMicros() + Time::ToMicros(seconds);
    }
}

void detail::ArmRealtime(double seconds, co::coroutine_handle<> h) {
    if (WaitState* w = ArmCommon(h)) {
        w->kind = WaitState::Kind::Realtime;
        w->untilMicros = World::Current().time().unscaledMicros() + Time::ToMicros(seconds);
    }
}

void detail::ArmNextFrame(co::coroutine_handle<> h) {
    if (WaitState* w = ArmCommon(h)) w->kind = WaitState::Kind::NextFrame;
}

void detail::ArmUntil(std::function<bool()> pred, co::coroutine_handle<> h) {
    if (WaitState* w = ArmCommon(h)) {
        w->kind = WaitState::Kind::Until;
        w->predicate = std::move(pred);
    }
}

// ---- scenes and prefabs ----

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    SceneRegistry()[name] = std::move(builder);
}
bool World::HasScene(const std::string& name) {
    return SceneRegistry().count(name) > 0;
}

bool World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        log_.Write(LogType::Error, "Scene '" + name + "' is not registered");
        return false;
    }
    // The switch happens at AdvanceSceneLoad, not inside this call, so the calling component
    // survives to finish its work. A later request replaces one still pending.
    pendingScene_ = std::make_unique<PendingScene>();
    pendingScene_->name = name;
    pendingScene_->framesLoading = kAsyncLoadFrames;  // a plain load switches this frame
    return true;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!HasScene(name)) {
        log_.Write(LogType::Error, "Scene '" + name + "' is not registered");
        // Marked done so that a sequence waiting on `isDone` does not hang on a scene that cannot
        // load.
        op->isDone = true;
        return op;
    }
    pendingScene_ = std::make_unique<PendingScene>();
    pendingScene_->name = name;
    pendingScene_->op = op;
    return op;
}

void World::AdvanceSceneLoad() {
    if (!pendingScene_) return;
    PendingScene& p = *pendingScene_;
    if (p.framesLoading < kAsyncLoadFrames) {
        ++p.framesLoading;
        // With the count starting at 0, progress reads 0.3, 0.6 and 0.9 over three frames, and the
        // switch comes on the fourth at the earliest.
        if (p.op) p.op->progress = 0.9f * static_cast<float>(p.framesLoading) / kAsyncLoadFrames;
        return;
    }
    if (p.op && !p.op->allowSceneActivation) return;
    // Taken out first because the scene's builder may request another load, which would replace
    // `pendingScene_` and free the name and operation still in use here. `p` must not be used past
    // this line.
    auto pending = std::move(pendingScene_);
    SwitchScene(pending->name);
    if (pending->op) {
        pending->op->progress = 1.0f;
        pending->op->isDone = true;
    }
}

void World::SwitchScene(const std::string& name) {
    for (Object* root : std::vector<Object*>(roots_))
        if (root->sceneId_ != kPersistentSceneId) Destroy(root);
    // Flushed at once so the old scene's OnDestroy callbacks are over before the builder creates
    // anything.
    FlushDestroyed();
    activeSceneId_ = nextSceneId_++;
    activeSceneName_ = name;
    // The name must be registered, which both load functions check; for an unknown one, operator[]
    // would add an empty builder and calling it would throw.
    SceneRegistry()[name](*this);
}

void World::RegisterPrefab(const std::string& path, PrefabBuilder builder) {
    PrefabRegistry()[path] = std::move(builder);
}
bool World::HasPrefab(const std::string& path) {
    return PrefabRegistry().count(path) > 0;
}

Object* World::Instantiate(const std::string& prefabPath, Object* parent) {
    Scope current(*this);
    auto it = PrefabRegistry().find(prefabPath);
    if (it == PrefabRegistry().end()) {
        log_.Write(LogType::Error, "Prefab '" + prefabPath + "' is not registered");
        return nullptr;
    }
    return it->second(*this, parent);
}

// ---- application notifications and observers ----

void World::NotifyPause(bool paused) {
    Scope current(*this);
    app_->isPaused = paused;
    // A copy, since a callback may add components; those are not notified. The flag is read just
    // before each call, so a component destroyed by an earlier callback is skipped. Inactive
    // components are told too.
    for (Component* c : std::vector<Component*>(components_))
        if (!c->destroyPending_) c->OnApplicationPause(paused);
}

void World::NotifyFocus(bool focused) {
    Scope current(*this);
    app_->isFocused = focused;
    for (Component* c : std::vector<Component*>(components_))
        if (!c->destroyPending_) c->OnApplicationFocus(focused);
}

void World::NotifyQuit() {
    Scope current(*this);
    for (Component* c : std::vector<Component*>(components_))
        if (!c->destroyPending_) c->OnApplicationQuit();
}

void World::RunFrameObservers() {
    // While this is set the list is neither grown nor shrunk, so the loop and the function it is
    // running stay valid. Additions wait aside and first run next frame; removals only set the id
    // to 0.
    observersRunning_ = true;
    for (auto& [id, fn] : frameObservers_)
        if (id != 0) fn();
    observersRunning_ = false;
    std::erase_if(frameObservers_, [](const auto& p) { return p.first == 0; });
    for (auto& added : addedDuringPass_) frameObservers_.push_back(std::move(added));
    addedDuringPass_.clear();
}

int World::AddFrameObserver(std::function<void()> fn) {
    (observersRunning_ ? addedDuringPass_ : frameObservers_).emplace_back(nextObserverId_, std::move(fn));
    return nextObserverId_++;
}

void World::RemoveFrameObserver(int id) {
    std::erase_if(addedDuringPass_, [id](const auto& p) { return p.first == id; });
    if (!observersRunning_) {
        std::erase_if(frameObservers_, [id](const auto& p) { return p.first == id; });
        return;
    }
    // The observer being removed may be the one now running, so its function is kept until the
    // pass ends. One further down the list is skipped in this same pass.
    for (auto& entry : frameObservers_)
        if (entry.first == id) entry.first = 0;
}

}  // namespace engine
