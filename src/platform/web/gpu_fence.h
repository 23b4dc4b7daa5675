// A mark in the page's GL command stream that can be asked about without waiting: whether
// the GPU has finished everything issued before it. The game draws its first picture behind
// the splash, issues a fence and shows the picture once the GPU is past it, so the GPU's
// first-time work (building what each drawing state needs, taking in the textures) never
// stalls a frame the player sees.
//
//   drawFirstPicture();
//   platform::web::GpuFence fence = platform::web::GpuFence::Issue();
//   each later frame: if (!fence.Pending()) show it;
//
// Fences need WebGL 2; on a WebGL 1 context (or a lost one) no fence is issued and Pending()
// is false at once, so a caller never waits on one.
#pragma once

namespace platform::web {

class GpuFence {
  public:
    GpuFence() = default;
    // Issues the fence on the current context and flushes, so the GPU starts now.
    static GpuFence Issue();
    GpuFence(GpuFence&& other) noexcept;
    GpuFence& operator=(GpuFence&& other) noexcept;
    GpuFence(const GpuFence&) = delete;
    GpuFence& operator=(const GpuFence&) = delete;
    ~GpuFence();

    // True while the GPU has not finished the work issued before the fence.
    bool Pending() const;

  private:
    explicit GpuFence(int id) : id_(id) {}
    int id_ = 0;  // 0: no fence
};

}  // namespace platform::web
