#pragma once
// What became of the van in one headless run of a level, watched from the outside frame by frame:
// finished or not, when, the yellow flags taken, the health left and what ended it; the health
// lost along the way and to what (battery, drone, zombie), and the hazards the run had to pass
// (the security group's batteries and drones, the zombies, the deadly obstacles on the road).
#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace vt {

class Engine;

class RunSummary {
public:
    // Call after every frame.
    void watch(const Engine& engine);
    // True one second after the van left the road (finished or wrecked).
    bool over() const { return goneAt_ >= 0 && time_ > goneAt_ + 1; }
    nlohmann::json json() const;

private:
    bool started_ = false;
    int flagsPlaced_ = 0, flagsLeft_ = 0;
    double time_ = 0, goneAt_ = -1;
    float health_ = 0;
    float lastZ_ = 0;
    float healthLost_ = 0;
    std::map<std::string, float> lostTo_;  // health lost by what took it
    int batteries_ = 0, drones_ = 0, zombies_ = 0, obstacles_ = 0;
    std::string lastHitBy_;  // what last took health from the van
    std::string end_;        // "finish", a deadly tag, or what shot the health to nothing
    std::string scene_;
};

}  // namespace vt
