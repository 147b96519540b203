#pragma once
// Short hints on a player's first runs, each at the moment it matters: how to steer while the van
// waits for the go (in words for the device the player uses), what yellow, red and blue flags do as the
// first of each kind comes into view, that a deadly obstacle wrecks the van as the first comes up
// on the road, and what the shield does not do once one is bought. One hint shows at a time for
// `seconds`; each is given on the first `timesShown` runs that meet it (counted in the preference
// store under keys of the game's own), and none once the player turns hints off in the options.
// The kinds of things are known by the van's own tag fields, as a player learns them by their looks.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace vt {

class GameObject;
class Player;
class PreferenceStore;
class RunStats;

class RunHints : public Behaviour {
public:
    Ref<GameObject> player;  // the van
    Ref<GameObject> panel;   // shown while a hint is up
    Ref<GameObject> label;   // the hint's text
    Ref<RunStats> runStats;  // the hints begin when the van sets off
    int timesShown = 3;
    float seconds = 4;
    float lookAhead = 45;  // metres ahead of the van a thing is seen in time
    std::string steerKeysText = "← → or A/D steer";
    std::string steerTouchText = "Hold the arrows to steer";
    std::string steerPadText = "The left stick steers";
    std::string yellowText = "Yellow flags buy things";
    std::string redText = "Red flags arm the guns";
    std::string blueText = "Blue flags heal";
    std::string deadlyText = "Red rings wreck the van: steer round them";
    std::string shieldText = "The shield stops shots, not crashes";

    // The hint on screen ("steer", "yellow", "red", "blue", "deadly", "shield"); empty for none.
    const std::string& showing() const { return showing_; }
    // Queues the shield's hint (the shield button calls it).
    void ShieldBought();

    // Whether hints are on, as the options keep it (on when never set).
    static bool enabled(const PreferenceStore* prefs);

    void onStart() override;
    void onFrame() override;

    static void describe(TypeBuilder<RunHints>& t);

private:
    struct Sight {
        std::string hint;
        std::vector<std::string> tags;
    };
    void look(const Player& van);
    void offer(const std::string& hint);
    void present(const std::string& hint);
    const std::string& textOf(const std::string& hint) const;
    bool due(const std::string& hint) const;

    bool on_ = true;
    bool begun_ = false;
    bool steerOffered_ = false;
    std::map<std::string, int> seen_;  // how often each hint was given before, as stored
    std::vector<Sight> sights_;
    std::vector<std::string> offered_;  // this run's hints, given or queued
    std::deque<std::string> queue_;
    std::string showing_;
    float left_ = 0, sinceLook_ = 0;
    MissingReferenceWarning missing_;
};

}  // namespace vt
