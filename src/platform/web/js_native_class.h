// A native class served by a JavaScript object of the page: the browser's side of the
// engine's native interop (a phone would have its Java layer here).
//
//   platform::web::InstallJsNativeClass(world, "com.example.Plugin", "examplePlugin");
//
// The class's static calls go to globalThis.examplePlugin[method](...args); a static field
// that holds an object becomes a NativeObject whose calls go to that object's methods.
// Every call takes and returns texts ("" when the method is missing or throws).
// The page talks back through globalThis.tidyshelfNative.send(objectName, method, text),
// which delivers a scene message (engine::NativeMessages::Send) at the start of the
// world's next frame, never inside the call that asked.
#pragma once

#include <string>

#include "engine/core/world.h"

namespace platform::web {

void InstallJsNativeClass(engine::World& world, const std::string& className, const std::string& jsObject);

}  // namespace platform::web
