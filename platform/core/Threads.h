#pragma once
// Whether this build can start threads. A browser build without shared memory cannot: there the
// writers do their work on the main thread at once (a write to the page's in-memory folder takes
// microseconds; the page brings the browser's storage up to date between frames).
namespace vt {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace vt
