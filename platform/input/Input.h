#pragma once
// The input service, one per engine (engine.provide<Input>(...)): virtual axes, keys held by
// name, and pointers pressing widgets.
//
// Feeding it: the window (or the headless runner's script) calls setKey, setStick and the
// pointer calls as events arrive. The ramps of the axes advance once per frame on their own,
// before the frame's physics steps (so a key pressed before a frame pushes in its first step),
// while the engine runs a scene; without a running scene call update(dt) yourself. update() is
// also what starts a frame for keyPressed().
//
// Pointers: several at once, each by an id. A press hits the topmost active, interactable
// widget of the active scene's canvases and goes to the object that handles it (the hit widget's
// object or the nearest ancestor with a button, a slider or a behaviour): its behaviours get
// onPointerDown, a slider follows the pointer while it is held, and the release sends
// onPointerUp to that same object; a release over the same button clicks it. Several pointers on
// one object are one hold: it hears of the first press and of the last release only.
#include "platform/input/InputEvent.h"
#include "platform/input/VirtualAxis.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Vec2.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vt {

class Engine;
class GameObject;
class Slider;

// Everything the input holds between frames, so that a run can start from it again. A held
// pointer keeps its place; what it pressed belongs to a scene and is not kept.
struct InputState {
    struct Axis {
        std::string name;
        AxisTuning tuning;
        VirtualAxis::State state;
    };
    struct HeldPointer {
        int id = 0;
        Vec2 position;
        bool hasPosition = false;
    };
    std::vector<std::string> held, pressedSinceFrame, pressedThisFrame;
    Vec2 stick;
    Vec2 screenSize;
    InputDevice lastDevice = InputDevice::Keyboard;
    std::vector<Axis> axes;
    std::vector<HeldPointer> pointers;
};

class Input {
public:
    Input();
    explicit Input(Engine& engine);

    // The engine whose active scene pointers hit; a running scene attaches its engine itself.
    void attach(Engine& engine) { engine_ = &engine; }
    Engine* engine() const { return engine_; }

    // ---- keys ----
    // By name ("w", "left shift", "space"...); an unknown name is ignored with one warning.
    void setKey(const std::string& name, bool down);
    bool key(const std::string& name) const;
    // Whether the key went down since the frame before this one, also when it was let go again
    // before this frame came: a quick tap is never lost between two frames.
    bool keyPressed(const std::string& name) const;
    void releaseAllKeys();

    // ---- game-pad: the left stick, x to the right and y up, each -1..1 ----
    void setStick(float x, float y);
    Vec2 stick() const { return stick_; }

    // ---- virtual axes "Horizontal" and "Vertical" ----
    // -1..1 times the axis' strength; an unknown name reads 0 with one warning.
    float axis(const std::string& name) const;
    float axisRaw(const std::string& name) const;
    // What the axis reads with its keys held or its stick pushed all the way (1 untuned).
    float axisFullScale(const std::string& name) const;
    // The game's feel of an axis; false for an unknown name.
    bool tuneAxis(const std::string& name, const AxisTuning& tuning);
    bool tuningOf(const std::string& name, AxisTuning& out) const;
    void update(float dt);

    // ---- the device in use: told by whoever feeds the input (the keyboard until then) ----
    void noteDevice(InputDevice device);
    InputDevice lastDevice() const { return lastDevice_; }

    // ---- pointers ----
    // The screen in pixels that pointer positions refer to (origin top-left, y down).
    void setScreenSize(Vec2 size);
    Vec2 screenSize() const { return screenSize_; }

    // True when the press reached a widget.
    bool pointerDown(int id, float screenX, float screenY);
    void pointerMove(int id, float screenX, float screenY);
    void pointerUp(int id);
    // Presses a widget's object directly (scripts, tests); ignored (false) for an object that is
    // inactive, awaiting destruction or not interactable. Its release counts as over it.
    bool pressWidget(GameObject& widgetObject, int id = 0);
    void releasePointer(int id) { pointerUp(id); }

    bool isPointerDown(int id) const { return pointers_.count(id) > 0; }
    // The object that the pointer pressed; null when it pressed none or the object is gone.
    GameObject* pressedObject(int id) const;
    std::vector<int> pointersDown() const;

    // ---- replays ----
    // Hears of every call from outside (held weakly: once it is gone it is not told).
    void setObserver(std::weak_ptr<InputObserver> observer) { observer_ = std::move(observer); }
    // Makes the call an event stands for; a PressWidget event needs its widget.
    void apply(const InputEvent& event);
    InputState state() const;
    // Takes on a state (axes it does not have are left out); pointers press nothing.
    void restore(const InputState& state);

private:
    // Counts the calls in progress, so that only the outermost one is told.
    class Call {
    public:
        explicit Call(Input& input) : input_(input) { ++input_.depth_; }
        ~Call() { --input_.depth_; }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
        bool outermost() const { return input_.depth_ == 1; }

    private:
        Input& input_;
    };
    void tell(const Call& call, const InputEvent& event);
    struct Pointer {
        Ref<GameObject> pressed;
        Ref<Slider> dragging;
        Vec2 position;
        bool hasPosition = false;
    };

    VirtualAxis* findAxis(const std::string& name);
    const VirtualAxis* findAxis(const std::string& name) const;
    void warnOnce(const std::string& what) const;
    // Whether the key of that name is among these; an unknown name is warned about once.
    bool inKeys(const std::set<std::string>& keys, const std::string& name) const;
    void press(int id, GameObject& target, const Pointer& state);
    bool releaseIsOver(const Pointer& p, GameObject& target) const;
    bool heldByOthers(const GameObject& target, int id) const;

    Engine* engine_ = nullptr;
    InputDevice lastDevice_ = InputDevice::Keyboard;
    std::set<std::string> held_;
    std::set<std::string> pressedSinceFrame_;  // gone down since the last update()
    std::set<std::string> pressedThisFrame_;   // gone down between the last two updates
    Vec2 stick_;
    std::vector<VirtualAxis> axes_;
    Vec2 screenSize_{1920, 1080};
    std::map<int, Pointer> pointers_;
    mutable std::set<std::string> warned_;
    std::weak_ptr<InputObserver> observer_;
    int depth_ = 0;
};

}  // namespace vt
