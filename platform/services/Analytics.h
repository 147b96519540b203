// platform/services/Analytics.h
#pragma once

#include <string>

namespace vt {

// The publisher analytics service. Reports are fire-and-forget and never block a frame.
class Analytics {
public:
    virtual ~Analytics() = default;
    // A run started; the level number as text.
    virtual void gameStarted(const std::string& level) = 0;
    // A run left a result screen for the menu: level complete or not, and the score (no extra properties).
    virtual void gameFinished(bool levelComplete, float score) = 0;
};

}  // namespace vt
