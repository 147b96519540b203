/*
 * Compares each step's pairs with those of the step before to find what began, lasted or ended.
 * The merge in update() needs current_ sorted and unique; endPairs() and forget() drop pairs
 * between steps without disturbing that order.
 */
#include "platform/physics/PairTracker.h"

#include <algorithm>

namespace vt {

void PairTracker::update(std::vector<ColliderPair>& found, std::vector<PhysicsEvent>& events) {
    std::sort(found.begin(), found.end());
    // unique drops only neighbouring repeats, hence the sort first.
    found.erase(std::unique(found.begin(), found.end()), found.end());

    // One merge walk over the sorted lists; exits are listed at once, new pairs gathered.
    scratch_.clear();
    std::size_t i = 0, j = 0;
    while (i < current_.size() || j < found.size()) {
        // From current (1,2), (3,4) and found (3,4), (5,6), the walk ends (1,2), keeps (3,4) and
        // gathers (5,6).
        if (j == found.size() || (i < current_.size() && current_[i] < found[j])) {
            const ColliderPair& gone = current_[i++];
            if (gone.trigger) events.push_back({PhysicsEventKind::TriggerExit, gone.a, gone.b});
        } else if (i == current_.size() || found[j] < current_[i]) {
            scratch_.push_back(found[j++]);  // new this step
        } else {
            ++i;
            ++j;
        }
    }
    // Exits first, then entries, stays and contact begins, each in pair order.
    for (const ColliderPair& p : scratch_)
        if (p.trigger) events.push_back({PhysicsEventKind::TriggerEnter, p.a, p.b});
    // This runs over all found pairs, so a new trigger pair gets its entry and a stay in the same
    // step.
    for (const ColliderPair& p : found)
        if (p.trigger) events.push_back({PhysicsEventKind::TriggerStay, p.a, p.b});
    for (const ColliderPair& p : scratch_)
        if (!p.trigger) events.push_back({PhysicsEventKind::ContactBegin, p.a, p.b});
    // The caller's vector comes back holding the previous step's pairs.
    current_.swap(found);
}

void PairTracker::endPairs(const std::function<bool(std::uint64_t)>& leaving, std::vector<PhysicsEvent>& exits) {
    // Both passes below ask this, so `leaving` must answer the same each time.
    auto ends = [&](const ColliderPair& p) { return leaving(p.a) || leaving(p.b); };
    for (const ColliderPair& p : current_)
        if (p.trigger && ends(p)) exits.push_back({PhysicsEventKind::TriggerExit, p.a, p.b});
    current_.erase(std::remove_if(current_.begin(), current_.end(), ends), current_.end());
}

void PairTracker::forget(std::uint64_t id) {
    current_.erase(std::remove_if(current_.begin(), current_.end(),
                                  [id](const ColliderPair& p) { return p.a == id || p.b == id; }),
                   current_.end());
}

}  // namespace vt
