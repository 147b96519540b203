/*
 * Turns the browser's millisecond clock into bounded frame lengths in seconds.
 */
#include "app/web/WebFrameClock.h"

#include <emscripten/emscripten.h>

#include <algorithm>

namespace vt {

float WebFrameClock::frameTime(bool /*paused*/) {
    const double now = emscripten_get_now() / 1000.0;
    // A gap of 0.4 s counts as 0.25; the first frame gets 1/60.
    double dt = last_ < 0 || plainNext_ ? kPlain : std::min(now - last_, kLongest);
    if (dt <= 0) dt = kPlain;
    last_ = now;
    plainNext_ = false;
    return static_cast<float>(dt);
}

void WebFrameClock::frameDone(bool pauseChanged) {
    if (pauseChanged) plainNext_ = true;
}

}  // namespace vt
