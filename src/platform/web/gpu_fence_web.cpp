/*
 * Keeps WebGL sync objects in a JavaScript table while a move-only C++ object owns each by number.
 * Issue adds an entry, Pending polls it and drops it once it has signalled or the context is lost,
 * and the destructor drops whatever remains.
 */
#include <emscripten.h>

#include <utility>

#include "platform/web/gpu_fence.h"

namespace platform::web {

namespace {

// The page's fences by number (0 is none); a signalled or deleted one leaves the table.
// clang-format off
EM_JS(int, tidyshelf_gpu_fence_issue, (), {
    const gl = GLctx;
    if (!gl || typeof gl.fenceSync !== "function") return 0;
    const sync = gl.fenceSync(gl.SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!sync) return 0;
    gl.flush();
    const fences = Module["gpuFences"] = Module["gpuFences"] || {next: 1, syncs: new Map()};
    const id = fences.next++;
    fences.syncs.set(id, sync);
    return id;
});
// clang-format on

// clang-format off
EM_JS(int, tidyshelf_gpu_fence_pending, (int id), {
    const fences = Module["gpuFences"];
    const sync = fences && fences.syncs.get(id);
    if (!sync) return 0;
    const gl = GLctx;
    const done = gl.isContextLost() || gl.getSyncParameter(sync, gl.SYNC_STATUS) === gl.SIGNALED;
    if (!done) return 1;
    gl.deleteSync(sync);
    fences.syncs.delete(id);
    return 0;
});
// clang-format on

// clang-format off
EM_JS(void, tidyshelf_gpu_fence_delete, (int id), {
    const fences = Module["gpuFences"];
    const sync = fences && fences.syncs.get(id);
    if (!sync) return;
    if (GLctx && !GLctx.isContextLost()) GLctx.deleteSync(sync);
    fences.syncs.delete(id);
});
// clang-format on

}  // namespace

GpuFence GpuFence::Issue() {
    return GpuFence(tidyshelf_gpu_fence_issue());
}

// Zeroing the source leaves one owner per number; otherwise the moved-from object's destructor
// would delete a fence still in use.
GpuFence::GpuFence(GpuFence&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GpuFence& GpuFence::operator=(GpuFence&& other) noexcept {
    if (this != &other) {
        if (id_) tidyshelf_gpu_fence_delete(id_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

GpuFence::~GpuFence() {
    if (id_) tidyshelf_gpu_fence_delete(id_);
}

bool GpuFence::Pending() const {
    // Id 0 answers false without entering JavaScript. After the fence signals, id_ keeps its
    // number but the table entry is gone, so later calls also give false and the destructor's
    // delete finds nothing.
    return id_ && tidyshelf_gpu_fence_pending(id_);
}

}  // namespace platform::web
