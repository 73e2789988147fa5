#include "engine/core/platform.h"

#include <memory>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace eng {

#if defined(__EMSCRIPTEN__)

namespace {
struct Frames {
    std::function<bool()> frame;
    std::function<int()> done;
};

void onFrame(void* data) {
    auto* frames = static_cast<Frames*>(data);
    if (frames->frame()) return;
    emscripten_cancel_main_loop();
    frames->done();
}
}  // namespace

int runFrames(std::function<bool()> frame, std::function<int()> done) {
    // Lives as long as the page; 0 frames a second: the browser's own pace.
    auto* frames = new Frames{std::move(frame), std::move(done)};
    emscripten_set_main_loop_arg(onFrame, frames, 0, true);
    return 0;  // not reached: the line above hands the thread to the page
}

void keepWrittenFiles() {
    EM_ASM(FS.syncfs(false, function(error) {
        if (error) console.error("files not kept in the browser's storage: " + error);
    }););
}

#else

int runFrames(std::function<bool()> frame, std::function<int()> done) {
    while (frame()) {
    }
    return done();
}

void keepWrittenFiles() {}

#endif

}  // namespace eng
