/*
 * Decides which hints a run still needs and shows them one after another. A hint passes from
 * `offer`, which asks `due`, into `queue_`, and `onFrame` hands the front one to `present` when
 * the panel is free. Offers come from the first driving frame, from `look` scanning the road by
 * tag, and from `ShieldBought`. `seen_` carries the counts over from earlier runs, while
 * `offered_` stops a hint from coming twice in one run.
 */
#include "flow/RunHints.h"

#include "flow/FlowSteps.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/store/PreferenceStore.h"
#include "run/Player.h"
#include "run/RunStats.h"
#include "storage/PreferenceKeys.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {
// Each look searches the scene by tag, so it is not done every frame.
constexpr float kLookInterval = 0.1f;  // seconds between two looks down the road
constexpr float kRoadHalfWidth = 7.5f;

std::string shownKey(const std::string& hint) { return std::string(GameFeatureKeys::HintShownPrefix) + hint; }
}  // namespace

// Without a preference store hints count as on, the same as when the setting was never stored.
bool RunHints::enabled(const PreferenceStore* prefs) {
    return !prefs || prefs->getInt(GameFeatureKeys::HintsEnabled, 1) != 0;
}

void RunHints::onStart() {
    const PreferenceStore* prefs = engine().service<PreferenceStore>();
    on_ = enabled(prefs);
    if (prefs)
        for (const char* hint : {"steer", "yellow", "red", "blue", "deadly", "shield"})
            seen_[hint] = prefs->getInt(shownKey(hint), 0);
    // Hides the panel before the early return below, so it starts hidden even when the van is not
    // set up.
    present("");
    const GameObject* van = player.get();
    const Player* p = van ? van->get<Player>() : nullptr;
    if (!p) {
        missing_.warnOnce(*this, "player", "is unset or has no Player");
        return;
    }
    // The tags are copied from the van here, so later changes to its fields are not noticed.
    // Without a `Player` the list stays empty and `look` finds nothing.
    sights_ = {{"yellow", {p->YellowFlag}},
               {"red", {p->RedFlag}},
               {"blue", {p->BlueFlag}},
               {"deadly", {p->strTag[0], p->strTag[1], p->strTag[2], p->strTag[3]}}};
}

// True while hints are on, this run has not offered the hint yet, and its count is below
// `timesShown`. A hint with no count is due, whatever `timesShown` is.
bool RunHints::due(const std::string& hint) const {
    if (!on_ || std::find(offered_.begin(), offered_.end(), hint) != offered_.end()) return false;
    auto seen = seen_.find(hint);
    return seen == seen_.end() || seen->second < timesShown;
}

void RunHints::offer(const std::string& hint) {
    if (!due(hint)) return;
    // The entry stays after the hint leaves the queue; that is what limits it to once a run.
    offered_.push_back(hint);
    queue_.push_back(hint);
}

void RunHints::ShieldBought() { offer("shield"); }

// The steering text follows the device last used at the moment the hint is shown, with the
// keyboard assumed when there is no input service. Any name not matched here gets the shield text.
const std::string& RunHints::textOf(const std::string& hint) const {
    if (hint == "steer") {
        const Input* input = engine().service<Input>();
        const InputDevice device = input ? input->lastDevice() : InputDevice::Keyboard;
        if (device == InputDevice::Touch) return steerTouchText;
        if (device == InputDevice::GamePad) return steerPadText;
        return steerKeysText;
    }
    if (hint == "yellow") return yellowText;
    if (hint == "red") return redText;
    if (hint == "blue") return blueText;
    if (hint == "deadly") return deadlyText;
    return shieldText;
}

// An empty hint clears the screen: it hides the panel and returns before any time or count is
// touched.
void RunHints::present(const std::string& hint) {
    showing_ = hint;
    if (GameObject* p = panel.get()) p->setActive(!hint.empty());
    else if (!hint.empty()) missing_.warnOnce(*this, "panel");
    if (hint.empty()) return;
    flow::setLabel(label, textOf(hint), missing_, *this, "label");
    left_ = seconds;
    int& seen = seen_[hint];
    // Counted when shown, not when queued, so a hint dropped from the queue costs nothing. With
    // `timesShown` 3, a count of 2 becomes 3 and `due` refuses the hint from then on; the min
    // keeps the count at most one above `timesShown`.
    seen = std::min(seen, timesShown) + 1;
    if (PreferenceStore* prefs = engine().service<PreferenceStore>()) prefs->setInt(shownKey(hint), seen);
}

// The first thing of each kind ahead of the van on the road, within sight.
void RunHints::look(const Player& van) {
    const Vec3 at = van.object().transform().position();
    for (const Sight& s : sights_) {
        // Checked before the tag search, so a kind already offered or seen often enough costs no
        // scan.
        if (!due(s.hint)) continue;
        for (const std::string& tag : s.tags) {
            if (tag.empty()) continue;
            bool seen = false;
            for (const GameObject* o : scene().findAllWithTag(tag)) {
                if (!o->activeInScene() || o->pendingDestroy()) continue;
                const Vec3 p = o->transform().position();
                // With the van at z 100 and `lookAhead` 45, a thing at z 130 counts and one at z
                // 145 does not. The sideways limit is measured from x = 0, not from the van.
                if (p.z > at.z && p.z - at.z < lookAhead && std::fabs(p.x) < kRoadHalfWidth) {
                    seen = true;
                    break;
                }
            }
            if (seen) {
                offer(s.hint);
                break;
            }
        }
    }
}

void RunHints::onFrame() {
    if (!on_) return;
    const GameObject* van = player.get();
    const Player* p = van && !van->pendingDestroy() ? van->get<Player>() : nullptr;
    if (!p) {
        // Hints are for driving: none over the result screens.
        queue_.clear();
        if (!showing_.empty()) present("");
        return;
    }
    // How to steer, from the first frame (over the countdown); the road's things once it drives.
    if (!steerOffered_) {
        // Set even if `offer` refuses the hint, so it is tried only once.
        steerOffered_ = true;
        offer("steer");
    }
    const RunStats* stats = runStats.get();
    // Stays true once set; with no run record the road hints begin at once.
    if (!begun_) begun_ = !stats || stats->begun();
    sinceLook_ += deltaTime();
    if (begun_ && sinceLook_ >= kLookInterval) {
        // The time also adds up before the go, so after a wait of at least one interval the first
        // look falls on the very frame the run begins.
        sinceLook_ = 0;
        look(*p);
    }
    if (!showing_.empty()) {
        // The steering hint stays up over the countdown and goes its own time after the go.
        if (showing_ != "steer" || begun_) left_ -= deltaTime();
        // The hint on screen keeps its turn, and the others wait in the queue.
        if (left_ > 0) return;
        // Clearing falls through to the queue, so the next hint can replace this one in the same
        // frame.
        present("");
    }
    if (!queue_.empty()) {
        const std::string next = queue_.front();
        queue_.pop_front();
        present(next);
    }
}

void RunHints::describe(TypeBuilder<RunHints>& t) {
    t.field("player", &RunHints::player, FieldMeta::required("the van whose road the hints are about"))
        .field("panel", &RunHints::panel, FieldMeta::required("the panel that shows a hint"))
        .field("label", &RunHints::label, FieldMeta::required("the label of the hint's text"))
        .field("runStats", &RunHints::runStats)
        .field("timesShown", &RunHints::timesShown)
        .field("seconds", &RunHints::seconds)
        .field("lookAhead", &RunHints::lookAhead)
        .field("steerKeysText", &RunHints::steerKeysText)
        .field("steerTouchText", &RunHints::steerTouchText)
        .field("steerPadText", &RunHints::steerPadText)
        .field("yellowText", &RunHints::yellowText)
        .field("redText", &RunHints::redText)
        .field("blueText", &RunHints::blueText)
        .field("deadlyText", &RunHints::deadlyText)
        .field("shieldText", &RunHints::shieldText)
        .op("ShieldBought", &RunHints::ShieldBought);
}

}  // namespace vt
