// Cached waits shared by every multi-frame sequence.
//
//   co_await common::CoroutineStarter::WaitFor100ms;   // 0.1 s of scaled time
//   co_await common::CoroutineStarter::WaitFor0ms;     // until the next frame
//
// Each entry is a constant awaitable of its name's milliseconds / 1000 seconds; they are
// created once, shared by every sequence and never freed.
#pragma once

#include <array>

#include "engine/core/task.h"

// The table in one place: the declarations and the list of durations come from it.
// Kept by hand: clang-format does not settle on one layout for this macro.
// clang-format off
#define TIDYSHELF_CACHED_WAITS(X)                                                                          \
    X(0)                                                                                                   \
    X(10)                                                                                                  \
    X(27) X(50) X(100) X(150) X(200) X(230) X(250) X(300) X(400) X(450) X(500) X(550) X(600) X(630) X(660) \
        X(700) X(750) X(800) X(900) X(930) X(1000) X(1050) X(1200) X(1230) X(1300) X(1450) X(1500) X(1600) \
            X(1700) X(1800) X(2000) X(2400) X(2500) X(3000) X(3600) X(4000) X(5000) X(20000)
// clang-format on

namespace common {

class CoroutineStarter {
  public:
#define TIDYSHELF_DECLARE_WAIT(n) static constexpr engine::WaitSeconds WaitFor##n##ms{(n) / 1000.0};
    TIDYSHELF_CACHED_WAITS(TIDYSHELF_DECLARE_WAIT)
#undef TIDYSHELF_DECLARE_WAIT

#define TIDYSHELF_LIST_WAIT(n) &WaitFor##n##ms,
    static constexpr std::array<const engine::WaitSeconds*, 40> kAll{
        TIDYSHELF_CACHED_WAITS(TIDYSHELF_LIST_WAIT)};
#undef TIDYSHELF_LIST_WAIT
};

}  // namespace common
