#pragma once
// Turns the collider pairs found touching or overlapping in each step into events: entries,
// stays and exits for pairs with a trigger, contact begins for solid pairs. Pairs are keyed by
// the colliders' ids, so a pair is reported once however many contact points it has. Internal
// to platform/physics.
#include <cstdint>
#include <functional>
#include <vector>

namespace vt {

struct ColliderPair {
    std::uint64_t a = 0, b = 0;  // a < b
    bool trigger = false;

    static ColliderPair of(std::uint64_t x, std::uint64_t y, bool trigger) {
        return x < y ? ColliderPair{x, y, trigger} : ColliderPair{y, x, trigger};
    }
    bool operator<(const ColliderPair& o) const {
        if (a != o.a) return a < o.a;
        if (b != o.b) return b < o.b;
        return trigger < o.trigger;
    }
    bool operator==(const ColliderPair& o) const { return a == o.a && b == o.b && trigger == o.trigger; }
};

enum class PhysicsEventKind { TriggerExit, TriggerEnter, TriggerStay, ContactBegin };

struct PhysicsEvent {
    PhysicsEventKind kind;
    std::uint64_t a, b;
};

class PairTracker {
public:
    // The pairs found in this step, in any order and with repeats; appends the step's events:
    // every exit, then every entry, every stay and every contact begin, each in pair order.
    void update(std::vector<ColliderPair>& found, std::vector<PhysicsEvent>& events);
    // Ends at once every pair with a collider that `leaving` names; trigger pairs give exits.
    void endPairs(const std::function<bool(std::uint64_t)>& leaving, std::vector<PhysicsEvent>& exits);
    // Drops a collider's pairs without events.
    void forget(std::uint64_t id);

    const std::vector<ColliderPair>& current() const { return current_; }

private:
    std::vector<ColliderPair> current_;  // sorted, unique
    std::vector<ColliderPair> scratch_;
};

}  // namespace vt
