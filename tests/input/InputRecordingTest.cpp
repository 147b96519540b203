// What a replay takes from the input: every call from outside, once, in order and only when it
// changes something a frame reads; the whole state between frames; and the same calls made again.
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <memory>

namespace vt {
namespace {

struct Heard : InputObserver {
    std::vector<InputEvent> events;
    void inputEvent(const InputEvent& e) override { events.push_back(e); }
};

std::string describe(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Key: return "key " + e.key + (e.down ? " down" : " up");
        case InputEvent::Kind::ReleaseAllKeys: return "release all";
        case InputEvent::Kind::Stick: return "stick " + std::to_string(e.position.x);
        case InputEvent::Kind::Device: return "device " + std::to_string(static_cast<int>(e.device));
        case InputEvent::Kind::ScreenSize: return "screen " + std::to_string(static_cast<int>(e.position.x));
        case InputEvent::Kind::PointerDown: return "down " + std::to_string(e.pointer);
        case InputEvent::Kind::PointerMove: return "move " + std::to_string(e.pointer);
        case InputEvent::Kind::PointerUp: return "up " + std::to_string(e.pointer);
        case InputEvent::Kind::PressWidget: return "press " + std::to_string(e.pointer);
    }
    return "?";
}

TEST(InputRecording, HearsEachOutsideCallOnceAndOnlyWhatChangesSomething) {
    Input input;
    auto heard = std::make_shared<Heard>();
    input.setObserver(heard);
    input.setKey("Left Shift", true);
    input.setKey("no such key", true);  // ignored: nothing to replay
    input.setStick(0.5f, 0);
    input.setStick(0.5f, 0);
    input.noteDevice(InputDevice::Touch);
    input.noteDevice(InputDevice::Touch);
    input.setScreenSize({1920, 1080});  // as it was
    input.setScreenSize({1280, 720});
    input.pointerMove(3, 1, 1);  // no such pointer held
    input.pointerDown(3, 10, 10);
    input.pointerDown(3, 20, 20);  // lets go of the first press inside: one call
    input.pointerMove(3, 25, 20);
    input.releasePointer(3);
    input.releaseAllKeys();
    const std::vector<std::string> want = {
        "key left shift down", "stick 0.500000", "device 2", "screen 1280", "down 3", "down 3", "move 3", "up 3",
        "release all"};
    std::vector<std::string> got;
    for (const auto& e : heard->events) got.push_back(describe(e));
    EXPECT_EQ(got, want);

    heard.reset();  // gone: no longer told, and nothing breaks
    input.setKey("a", true);
}

// Two inputs in the same state read the same through the same frames.
void expectSameReadings(Input& a, Input& b) {
    for (int i = 0; i < 5; ++i) {
        a.update(0.05f);
        b.update(0.05f);
        EXPECT_EQ(a.axis("Horizontal"), b.axis("Horizontal"));
        EXPECT_EQ(a.axis("Vertical"), b.axis("Vertical"));
        EXPECT_EQ(a.keyPressed("d"), b.keyPressed("d"));
        EXPECT_EQ(a.key("left shift"), b.key("left shift"));
    }
    EXPECT_EQ(a.pointersDown(), b.pointersDown());
    EXPECT_EQ(a.lastDevice(), b.lastDevice());
}

TEST(InputRecording, AStateTakenBetweenFramesReadsTheSameWhereverItIsRestored) {
    Input live;
    AxisTuning slow;
    slow.keyRampPerSecond = 2;
    slow.keyStrength = 1.5f;
    live.tuneAxis("Horizontal", slow);
    live.setKey("d", true);
    live.update(0.1f);  // half-way up its ramp
    live.setKey("left shift", true);
    live.setStick(0, -0.7f);
    live.noteDevice(InputDevice::GamePad);
    live.pointerDown(5, 100, 200);

    Input restored;
    restored.restore(live.state());
    expectSameReadings(live, restored);
}

TEST(InputRecording, TheCallsHeardMadeAgainGiveTheSameState) {
    Input live;
    auto heard = std::make_shared<Heard>();
    live.setObserver(heard);
    Input again;
    again.restore(live.state());
    live.setKey("a", true);
    live.setStick(0.3f, 0.9f);
    live.pointerDown(1, 5, 5);
    live.pointerMove(1, 6, 5);
    live.setKey("a", false);
    live.setKey("d", true);
    for (const InputEvent& e : heard->events) again.apply(e);
    expectSameReadings(live, again);
}

}  // namespace
}  // namespace vt
