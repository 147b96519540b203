#include "app/sim/Autopilot.h"

#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "run/Joybutton.h"
#include "run/Joybutton2.h"
#include "run/Player.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vt {

namespace {

constexpr const char* kZombieTags[] = {"Zombie1", "Zombie2", "Zombie3", "Zombie4"};
// Objects whose origin lies this far outside the view may still reach into it (long barricades).
constexpr float kNearBehind = 25;

// World bounds of a set of points.
struct Bounds {
    Vec3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
             -std::numeric_limits<float>::max()};
    bool empty() const { return min.x > max.x; }
    void add(Vec3 p, float grow = 0) {
        min = {std::min(min.x, p.x - grow), std::min(min.y, p.y - grow), std::min(min.z, p.z - grow)};
        max = {std::max(max.x, p.x + grow), std::max(max.y, p.y + grow), std::max(max.z, p.z + grow)};
    }
    void add(const Bounds& b) {
        if (b.empty()) return;
        add(b.min);
        add(b.max);
    }
};

float largestScale(const Transform& t) {
    const Vec3 s = t.lossyScale();
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

// What a collider looks like from outside: its shape's extent in world axes.
Bounds colliderBounds(const Collider& c) {
    Bounds b;
    const Transform& t = c.transform();
    const ColliderGeometry g = c.geometry();
    switch (g.kind) {
        case ColliderGeometry::Kind::Box: {
            const Vec3 h = g.size * 0.5f;
            for (int i = 0; i < 8; ++i)
                b.add(t.transformPoint(c.center + Vec3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z}));
            break;
        }
        case ColliderGeometry::Kind::Sphere: b.add(t.transformPoint(c.center), g.radius * largestScale(t)); break;
        case ColliderGeometry::Kind::Capsule: {
            Vec3 axis{0, 0, 0};
            const float half = std::max(0.0f, g.height * 0.5f - g.radius);
            (g.direction == 0 ? axis.x : g.direction == 2 ? axis.z : axis.y) = half;
            const float radius = g.radius * largestScale(t);
            b.add(t.transformPoint(c.center + axis), radius);
            b.add(t.transformPoint(c.center - axis), radius);
            break;
        }
    }
    return b;
}

// The extent of an object as seen: its active colliders and those of its children (solid ones
// only when `solidOnly`); a point at its position when it has none.
Bounds objectBounds(const GameObject& o, bool solidOnly) {
    Bounds b;
    for (const auto& c : o.components())
        if (auto* col = dynamic_cast<const Collider*>(c.get()); col && !(solidOnly && col->isTrigger))
            b.add(colliderBounds(*col));
    for (const GameObject* child : o.children())
        if (child->activeSelf()) b.add(objectBounds(*child, solidOnly));
    return b;
}

float pickupWeight(Autopilot::Sighting::Kind k) {
    switch (k) {
        case Autopilot::Sighting::Kind::Yellow: return 1.0f;
        case Autopilot::Sighting::Kind::Blue: return 0.6f;
        case Autopilot::Sighting::Kind::Red: return 0.5f;
        case Autopilot::Sighting::Kind::Booster: return 0.3f;
        default: return 0.0f;
    }
}

bool isObstacle(Autopilot::Sighting::Kind k) {
    return k == Autopilot::Sighting::Kind::Deadly || k == Autopilot::Sighting::Kind::Blocking;
}

}  // namespace

Autopilot::Autopilot(AutopilotSettings settings) : settings_(settings) {}

void Autopilot::meetScene(Scene& scene, GameObject& van) {
    scene_ = &scene;
    vanId_ = van.id();
    haveLast_ = false;
    velocity_ = {0, 0, 0};
    roadMin_ = -1e9f;
    roadMax_ = 1e9f;
    legend_ = {};
    if (const Player* p = van.get<Player>()) {
        for (const std::string* tag : {&p->strTag[0], &p->strTag[1], &p->strTag[2], &p->strTag[3]})
            if (!tag->empty()) legend_.deadly.push_back(*tag);
        legend_.yellow = p->YellowFlag;
        legend_.blue = p->BlueFlag;
        legend_.red = p->RedFlag;
        legend_.booster = p->SpeedBooster;
    }
    const Bounds own = objectBounds(van, true);
    vanHalfWidth_ = own.empty() ? 0.5f : (own.max.x - own.min.x) * 0.5f;
    vanHalfLength_ = own.empty() ? 1.0f : (own.max.z - own.min.z) * 0.5f;
    vanTopAbove_ = own.empty() ? 0.5f : own.max.y - van.transform().position().y;
    target_ = van.transform().position().x;
    planned_ = false;
    leftButton_.reset();
    rightButton_.reset();
}

// The solid right under the van, found among the scene's colliders rather than by a ray: a ray
// cast between frames brings the physics world up to date on its own schedule, which would make a
// run with the autopilot differ from the same run played back without it.
void Autopilot::findRoad(Scene& scene, Vec3 at) {
    const Collider* below = nullptr;
    float top = -std::numeric_limits<float>::max();
    for (const Collider* c : scene.findAllOfType<Collider>()) {
        if (c->isTrigger || c->object().getInParent<RigidBody>()) continue;
        const Bounds b = colliderBounds(*c);
        if (b.empty() || at.x < b.min.x || at.x > b.max.x || at.z < b.min.z || at.z > b.max.z) continue;
        if (b.max.y > at.y || b.max.y < at.y - 50 || b.max.y <= top) continue;
        below = c;
        top = b.max.y;
    }
    if (!below) return;
    // The road is the long strip under the van; ramps and other short things on it are not.
    const Bounds b = colliderBounds(*below);
    if (b.max.z - b.min.z < 2 * settings_.viewDistance || b.max.x - b.min.x < 4 * vanHalfWidth_) return;
    roadMin_ = b.min.x;
    roadMax_ = b.max.x;
}

void Autopilot::look(Scene& scene, Vec3 van, float vanTop) {
    seen_.clear();
    auto sight = [&](const std::string& tag, Sighting::Kind kind) {
        if (tag.empty()) return;
        for (GameObject* o : scene.findAllWithTag(tag)) {
            if (o->pendingDestroy()) continue;  // taken or broken: gone as far as the eye goes
            const float z = o->transform().position().z;
            if (z < van.z - kNearBehind || z > van.z + settings_.viewDistance + kNearBehind) continue;
            const bool obstacle = isObstacle(kind);
            Bounds b = objectBounds(*o, obstacle);
            if (b.empty()) b.add(o->transform().position(), 0.5f);
            if (b.max.z < van.z - 2 * vanHalfLength_ || b.min.z > van.z + settings_.viewDistance) continue;
            if (obstacle && b.min.y > vanTop + 0.3f) continue;  // overhead
            seen_.push_back({kind, b.min.x, b.max.x, b.min.z, b.max.z});
        }
    };
    for (const std::string& tag : legend_.deadly) sight(tag, Sighting::Kind::Deadly);
    for (const char* tag : kZombieTags) sight(tag, Sighting::Kind::Blocking);
    sight(legend_.yellow, Sighting::Kind::Yellow);
    sight(legend_.blue, Sighting::Kind::Blue);
    sight(legend_.red, Sighting::Kind::Red);
    sight(legend_.booster, Sighting::Kind::Booster);
}

float Autopilot::chooseLane(Vec3 van, float speed) const {
    const float lo = std::max(roadMin_, van.x - 15) + vanHalfWidth_ + settings_.clearance;
    const float hi = std::min(roadMax_, van.x + 15) - vanHalfWidth_ - settings_.clearance;
    if (lo > hi) return van.x;

    // The road ahead as a grid: lanes across, stretches of `stageLength` along. The van crosses
    // one stretch in stageLength / speed seconds and can shift only so far sideways meanwhile.
    std::vector<float>& lanes = tables_.lanes;
    lanes.clear();
    for (float x = lo; x <= hi + 1e-4f; x += settings_.laneStep) lanes.push_back(x);
    const std::size_t n = lanes.size();
    const float stage = settings_.stageLength;
    const int stages = std::max(2, static_cast<int>(settings_.viewDistance / stage));
    const float shift = settings_.plannedSideSpeed * stage / speed;
    const int reach = std::max(1, static_cast<int>(shift / settings_.laneStep));
    const float front = van.z + vanHalfLength_;

    std::vector<float>& cell = tables_.cell;
    cell.assign(static_cast<std::size_t>(stages) * n, 0.0f);
    auto at = [&](int k, std::size_t i) -> float& { return cell[static_cast<std::size_t>(k) * n + i]; };
    for (const Sighting& s : seen_) {
        const bool obstacle = isObstacle(s.kind);
        // Zombies move: give them a wider berth.
        const float berth =
            obstacle ? vanHalfWidth_ + settings_.clearance + (s.kind == Sighting::Kind::Blocking ? 0.6f : 0.0f)
                     : vanHalfWidth_ + (s.maxX - s.minX) * 0.5f - 0.15f;
        const float centre = (s.minX + s.maxX) * 0.5f;
        // The stretches in which the van's body overlaps it along the road (the body runs from
        // front + stage * k - its length to front + stage * (k + 1)), and the lanes it covers.
        const int k0 = std::max(0, static_cast<int>(std::ceil((s.minZ - front) / stage - 1)));
        const int k1 =
            std::min(stages - 1, static_cast<int>(std::floor((s.maxZ - front + 2 * vanHalfLength_) / stage)));
        const float x0 = obstacle ? s.minX - berth : centre - berth;
        const float x1 = obstacle ? s.maxX + berth : centre + berth;
        const long i0 = std::max(0L, static_cast<long>(std::floor((x0 - lo) / settings_.laneStep)));
        const long i1 =
            std::min(static_cast<long>(n) - 1, static_cast<long>(std::ceil((x1 - lo) / settings_.laneStep)));
        for (int k = k0; k <= k1; ++k) {
            // Sooner is better than later for a pickup: the later one may still be had afterwards.
            const float soon = 1 - 0.3f * static_cast<float>(k) / static_cast<float>(stages);
            for (long li = i0; li <= i1; ++li) {
                const std::size_t i = static_cast<std::size_t>(li);
                if (obstacle) {
                    if (lanes[i] > s.minX - berth && lanes[i] < s.maxX + berth)
                        at(k, i) += s.kind == Sighting::Kind::Deadly ? 10000.0f : 2000.0f;
                } else if (std::fabs(lanes[i] - centre) < berth) {
                    at(k, i) -= 100 * pickupWeight(s.kind) * soon * (std::fabs(lanes[i] - centre) < 0.4f ? 1.0f : 0.6f);
                }
            }
        }
    }

    // The van enters the first stretch from its own lane.
    std::size_t here = 0;
    for (std::size_t i = 1; i < n; ++i)
        if (std::fabs(lanes[i] - van.x) < std::fabs(lanes[here] - van.x)) here = i;

    // Cheapest way through, from the far end back to the van: each stretch's cost plus a small
    // price for moving sideways. A way from the van's lane reaches at most `reach` lanes further
    // with each stretch, so each stretch is worked out only for the lanes the van can reach by it.
    std::vector<float>& best = tables_.best;
    std::vector<float>& next = tables_.next;
    std::vector<int>& choice = tables_.choice;
    best.assign(n, 0.0f);
    next.assign(n, 0.0f);
    choice.assign(static_cast<std::size_t>(stages) * n, 0);
    // The price of each move from lane i to the lanes within reach, the same for every stretch:
    // worked out once instead of once a stretch.
    const std::size_t width = 2 * static_cast<std::size_t>(reach) + 1;
    std::vector<float>& moveCost = tables_.moveCost;
    moveCost.assign(n * width, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const long from = std::max(0L, static_cast<long>(i) - reach);
        const long to = std::min(static_cast<long>(n) - 1, static_cast<long>(i) + reach);
        float* row = &moveCost[i * width];
        for (long j = from; j <= to; ++j)
            row[j - from] = settings_.sideCost * std::fabs(lanes[static_cast<std::size_t>(j)] - lanes[i]);
    }
    for (int k = stages - 1; k >= 0; --k) {
        const long cone = static_cast<long>(reach) * (k + 1);
        const std::size_t first = static_cast<std::size_t>(std::max(0L, static_cast<long>(here) - cone));
        const std::size_t last =
            static_cast<std::size_t>(std::min(static_cast<long>(n) - 1, static_cast<long>(here) + cone));
        for (std::size_t i = first; i <= last; ++i) {
            float bestNext = 0;
            int pick = static_cast<int>(i);
            if (k + 1 < stages) {
                bestNext = std::numeric_limits<float>::max();
                const long from = std::max(0L, static_cast<long>(i) - reach);
                const long to = std::min(static_cast<long>(n) - 1, static_cast<long>(i) + reach);
                const float* row = &moveCost[i * width];
                for (long j = from; j <= to; ++j) {
                    const float c = next[static_cast<std::size_t>(j)] + row[j - from];
                    if (c < bestNext) {
                        bestNext = c;
                        pick = static_cast<int>(j);
                    }
                }
            }
            best[i] = at(k, i) + bestNext;
            choice[static_cast<std::size_t>(k) * n + i] = pick;
        }
        std::swap(best, next);
    }
    // `next` now holds the cost from the first stretch on.
    std::size_t lane = here;
    float bestStart = std::numeric_limits<float>::max();
    const long from = std::max(0L, static_cast<long>(here) - reach);
    const long to = std::min(static_cast<long>(n) - 1, static_cast<long>(here) + reach);
    for (long j = from; j <= to; ++j) {
        const float c = next[static_cast<std::size_t>(j)] +
                        settings_.sideCost * std::fabs(lanes[static_cast<std::size_t>(j)] - van.x);
        if (c < bestStart) {
            bestStart = c;
            lane = static_cast<std::size_t>(j);
        }
    }
    // Steer for where the best way is a moment ahead.
    const int ahead = std::clamp(static_cast<int>(std::ceil(settings_.aimTime * speed / stage)), 1, stages - 1);
    for (int k = 0; k < ahead; ++k) lane = static_cast<std::size_t>(choice[static_cast<std::size_t>(k) * n + lane]);
    return lanes[lane];
}

void Autopilot::hold(Engine& engine, GameObject* button, int pointer, bool& down, bool want) {
    Input* input = engine.service<Input>();
    if (!input) return;
    down = down && input->isPointerDown(pointer);
    if (want && !down && button) down = input->pressWidget(*button, pointer);
    if (!want && down) {
        input->releasePointer(pointer);
        down = false;
    }
}

void Autopilot::releaseAll(Engine& engine) {
    hold(engine, nullptr, settings_.leftPointer, leftDown_, false);
    hold(engine, nullptr, settings_.rightPointer, rightDown_, false);
}

void Autopilot::drive(Engine& engine) {
    Scene* scene = engine.activeScene();
    GameObject* van = scene ? scene->find("Player") : nullptr;
    if (!van || van->pendingDestroy()) {
        releaseAll(engine);
        haveLast_ = false;
        return;
    }
    if (scene != scene_ || van->id() != vanId_ || scene->time() < lastTime_) meetScene(*scene, *van);

    // The van's motion as seen over the physics steps since the last look (a frame may have none).
    const Vec3 p = van->transform().position();
    const std::uint64_t steps = scene->stepCount();
    if (haveLast_ && steps > lastSteps_) {
        const float elapsed = static_cast<float>(steps - lastSteps_) * engine.settings().fixedStep;
        velocity_ = (p - lastPosition_) * (1.0f / elapsed);
    }
    const bool measured = haveLast_ && steps > firstSteps_;
    if (!haveLast_) firstSteps_ = steps;
    if (!haveLast_ || steps > lastSteps_) {
        lastPosition_ = p;
        lastSteps_ = steps;
    }
    haveLast_ = true;
    lastTime_ = scene->time();
    const Vec3 velocity = velocity_;

    // A plan holds for a few steps: the road changes little in that time, and a player's eyes
    // do not take it in anew every frame either.
    const float fixedStep = engine.settings().fixedStep;
    const auto planSteps =
        static_cast<std::uint64_t>(std::max(1.0f, std::round(settings_.planInterval / std::max(fixedStep, 1e-4f))));
    if (!planned_ || steps < planSteps_ || steps - planSteps_ >= planSteps) {
        findRoad(*scene, p);
        look(*scene, p, p.y + vanTopAbove_);
        const float speed = std::max(velocity.z, 6.0f);
        target_ = chooseLane(p, speed);
        planned_ = true;
        planSteps_ = steps;
    }

    // Sideways: push towards the speed that brings the van into its lane.
    const float wanted =
        std::clamp(settings_.steerGain * (target_ - p.x), -settings_.maxSideSpeed, settings_.maxSideSpeed);
    const float error = measured ? wanted - velocity.x : 0.0f;
    const bool right = error > settings_.deadband;
    const bool left = error < -settings_.deadband;

    // The buttons, found again only when one is gone.
    if (!leftButton_ || !rightButton_) {
        auto* l = scene->findOfType<Joybutton>();
        auto* r = scene->findOfType<Joybutton2>();
        leftButton_ = l ? Ref<GameObject>(l->object()) : Ref<GameObject>();
        rightButton_ = r ? Ref<GameObject>(r->object()) : Ref<GameObject>();
    }
    // Let go before pressing, so that both are never held at once.
    if (!left) hold(engine, leftButton_.get(), settings_.leftPointer, leftDown_, false);
    if (!right) hold(engine, rightButton_.get(), settings_.rightPointer, rightDown_, false);
    if (left) hold(engine, leftButton_.get(), settings_.leftPointer, leftDown_, true);
    if (right) hold(engine, rightButton_.get(), settings_.rightPointer, rightDown_, true);
    if (leftDown_ || rightDown_) ++pushFrames_;
}

}  // namespace vt
