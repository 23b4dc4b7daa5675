// Background delayed calls: wait off the main thread, then post the action to it.
// With a virtual clock (tests) the wait is measured in the world's unscaled time and the
// action runs at the start of the first frame after it came due.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class World;

class BackgroundWorker {
  public:
    BackgroundWorker(World& world, bool realThreads);
    ~BackgroundWorker();
    void Schedule(double seconds, std::function<void()> action);
    void AdvanceVirtual(std::int64_t nowMicros);

  private:
    struct Item {
        std::int64_t dueMicros;
        std::function<void()> action;
    };
    void Loop();

    World& world_;
    bool real_;
    std::int64_t virtualNow_ = 0;
    std::vector<Item> items_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
