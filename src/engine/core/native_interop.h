// Native interop: the game's door to code outside the engine — a phone's Java layer, a
// browser's JavaScript, or the stand-ins under src/sdk on desktop and in tests.
//
//   std::shared_ptr<engine::NativeClass> cls = engine::NativeInterop::FindClass(world, "com.example.Plugin");
//   if (cls) {
//       std::string field = cls->CallStatic("createInstance");
//       std::shared_ptr<engine::NativeObject> obj = cls->GetStatic(field);   // null when unknown
//       if (obj) obj->Call("sendMessageToNative", {requestJson});
//   }
//
// Classes are registered once per process with a factory (a static registrar in the
// stand-in's .cpp); each World makes its own instance on first use, so tests start clean.
// A test replaces a class for one world with SetClass.
//
// The native side talks back with a scene message, which must be delivered on the main
// thread (post it):
//   world.Post([&world, text] { engine::NativeMessages::Send(world, "Handler", "OnResponse", text); });
// Send calls OnNativeMessage on every MessageReceiver component of the first active object
// with that name; it returns false (and logs a warning) when there is none.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

class NativeObject {
  public:
    virtual ~NativeObject() = default;
    virtual std::string Call(const std::string& method, const std::vector<std::string>& args) = 0;
};

class NativeClass {
  public:
    virtual ~NativeClass() = default;
    virtual std::string CallStatic(const std::string& method, const std::vector<std::string>& args = {}) = 0;
    // The object held in a static field, or null when the class has no such field.
    virtual std::shared_ptr<NativeObject> GetStatic(const std::string& field) = 0;
};

class NativeInterop {
  public:
    using Factory = std::function<std::shared_ptr<NativeClass>(World&)>;
    static void RegisterClass(const std::string& name, Factory factory);
    // Replaces (or, with null, hides) the class for this world only.
    static void SetClass(World& world, const std::string& name, std::shared_ptr<NativeClass> cls);
    // This world's instance of the class, made on first use; null when none is registered.
    static std::shared_ptr<NativeClass> FindClass(World& world, const std::string& name);
};

// Implemented by components that take native-to-scene messages.
class MessageReceiver {
  public:
    virtual ~MessageReceiver() = default;
    virtual void OnNativeMessage(const std::string& method, const std::string& argument) = 0;
};

class NativeMessages {
  public:
    static bool Send(World& world, const std::string& objectName, const std::string& method,
                     const std::string& argument);
};

}  // namespace engine
