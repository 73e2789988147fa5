// What the platform the program was built for offers, for the few places where that matters.
// The browser build (WebAssembly) runs on the page's one thread and keeps files in memory.
#pragma once
#include <functional>

namespace eng {

#if defined(__EMSCRIPTEN__)
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

// Calls frame() once per displayed frame until it returns false, then returns done()'s exit
// code. In the browser the page calls frame() from its own frame callback: runFrames returns
// nothing to its caller, whose state must therefore live on the heap.
int runFrames(std::function<bool()> frame, std::function<int()> done);

// Makes the files written so far outlast the page (the browser keeps them in memory and copies
// them to the page's storage here, in the background). Nothing to do elsewhere.
void keepWrittenFiles();

}  // namespace eng
