#pragma once
// The 3-2-1 before a run: the van stands held on the road while the label counts down, then
// `goText` shows for a moment and the van sets off (the run's record starts its clock then).
// Holding the van freezes its body's position, so that steering or the drive force cannot move it
// early; its own freeze settings come back at the go.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>

namespace vt {

class AudioSource;
class GameObject;
class RunStats;

class StartCountdown : public Behaviour {
public:
    Ref<GameObject> player;  // the van
    Ref<GameObject> label;   // the big number in the middle of the screen
    Ref<RunStats> runStats;  // told when the van sets off
    float seconds = 3;
    float goSeconds = 0.7f;  // how long goText stays
    std::string goText = "GO!";
    Ref<AudioSource> tickSound;  // each number
    Ref<AudioSource> goSound;

    bool holding() const { return holding_; }

    void onStart() override;
    void onFrame() override;

    static void describe(TypeBuilder<StartCountdown>& t);

private:
    void hold(bool on);
    void update();
    void show(const std::string& text);

    float elapsed_ = 0;
    int shownNumber_ = -1;
    bool holding_ = false, done_ = false;
    bool frozen_[3] = {};
    MissingReferenceWarning missing_;
};

}  // namespace vt
