// A one-shot signal a sequence can wait on.
//
//   common::WaitForSignal done;
//   StartCoroutine(Flow(done));                 // inside: co_await done.Wait();
//   native.Request(..., [&] { done.Signal(); });
//
// Every finished wait leaves `signal` false, so each wait needs its own Signal(). A
// signal raised before the wait begins ends it on its first check. The object must
// outlive the sequences waiting on it (they read it every frame).
#pragma once

#include <functional>

#include "engine/core/task.h"

namespace common {

class WaitForSignal {
  public:
    bool signal = false;

    void Signal() { signal = true; }
    engine::Task Wait();
    // Ends on the signal, or once the frames' scaled time, summed in a float and cut to
    // whole seconds, reaches `timeout`; only the latter calls `onTimeOut`.
    engine::Task Wait_TimeOut(int timeout, std::function<void()> onTimeOut = nullptr);
};

}  // namespace common
