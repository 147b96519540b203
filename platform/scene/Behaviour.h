#pragma once
// Game logic attached to a scene object. The engine calls its hooks at fixed points of the frame.
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <string>

namespace vt {

class Collider;

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled(other.enabled) {}

    bool enabled = true;

    Behaviour* asBehaviour() override { return this; }

    // Creation: when the object is first active in a live scene (scene load, spawn, activation).
    virtual void onCreate() {}
    // Start: once, after every creation hook of the scene load, before the first frame or step.
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onStep() {}

    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onContactBegin(Collider& /*other*/) {}

    // Pointer pressed on / released from a widget of this object.
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}

    // Frame time in frame hooks, the fixed step in step hooks.
    float deltaTime() const;

    // Starts a timed routine owned by this behaviour; its body runs at once until its first wait.
    RoutineId startRoutine(RoutineBody body);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    bool created() const { return created_; }
    bool started() const { return started_; }
    // Whether hooks run: enabled, started, active in the scene and not awaiting destruction.
    bool live() const;

private:
    friend class Scene;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool hadRoutines_ = false;       // started a routine at some time: its removal looks for them
    std::size_t behaviourSlot_ = 0;  // its place in the scene's behaviour list
};

}  // namespace vt
