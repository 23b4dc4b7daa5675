/*
 * Keeps one process-wide table of factories behind a mutex, and a separate map of instances in
 * each world's services. FindClass looks in the world's map first, then runs the factory and
 * stores the result, so later calls share one instance. Send works in the other direction, handing
 * a message to the receivers on a named object.
 */
#include "engine/core/native_interop.h"

#include <map>
#include <mutex>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, NativeInterop::Factory> factories;
};

// Built on first call, so registrars in other files can use it during static initialization.
Registry& registry() {
    static Registry r;
    return r;
}

// One world's classes: made from the factories on first use, or set by a test.
struct WorldClasses {
    std::map<std::string, std::shared_ptr<NativeClass>> classes;
};

}  // namespace

void NativeInterop::RegisterClass(const std::string& name, Factory factory) {
    std::lock_guard lock(registry().mutex);
    registry().factories[name] = std::move(factory);
}

void NativeInterop::SetClass(World& world, const std::string& name, std::shared_ptr<NativeClass> cls) {
    world.Service<WorldClasses>().classes[name] = std::move(cls);
}

std::shared_ptr<NativeClass> NativeInterop::FindClass(World& world, const std::string& name) {
    auto& classes = world.Service<WorldClasses>().classes;
    // A stored null also counts as found, which is how SetClass hides a registered class.
    if (auto it = classes.find(name); it != classes.end()) return it->second;
    Factory factory;
    {
        // The factory is copied out and run after unlocking, since one that calls back into
        // NativeInterop would otherwise lock this non-recursive mutex twice.
        std::lock_guard lock(registry().mutex);
        auto it = registry().factories.find(name);
        if (it == registry().factories.end()) return nullptr;
        factory = it->second;
    }
    std::shared_ptr<NativeClass> made = factory(world);
    classes[name] = made;
    return made;
}

bool NativeMessages::Send(World& world, const std::string& objectName, const std::string& method,
                          const std::string& argument) {
    Object* target = world.Find(objectName);
    if (!target) {
        world.log().Write(LogType::Warning, "Native message dropped: no object named " + objectName);
        return false;
    }
    for (MessageReceiver* receiver : target->GetComponents<MessageReceiver>())
        receiver->OnNativeMessage(method, argument);
    return true;
}

}  // namespace engine
