#pragma once
// One call that fed the input service from outside the game (a device, a script, a test), as an
// observer hears of it and as Input::apply() makes it again: what a replay of the input is made of.
#include "platform/ui/Vec2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vt {

class GameObject;

// What the player last used, for texts that name the controls ("hold the arrows" on a phone).
enum class InputDevice : std::uint8_t { Keyboard, Mouse, Touch, GamePad };

struct InputEvent {
    enum class Kind : std::uint8_t {
        Key,             // key, down
        ReleaseAllKeys,  //
        Stick,           // position (x, y)
        Device,          // device
        ScreenSize,      // position (width, height)
        PointerDown,     // pointer, position
        PointerMove,     // pointer, position
        PointerUp,       // pointer
        PressWidget,     // pointer, widget
    };
    Kind kind = Kind::Key;
    std::string key;  // a known key's normalised name
    bool down = false;
    int pointer = 0;
    Vec2 position;
    InputDevice device = InputDevice::Keyboard;
    GameObject* widget = nullptr;  // valid during the call only
};

// Told of each call from outside before it takes effect; calls that the game's own hooks make
// while another call runs (a press whose hook presses again) are not told, since the same hooks
// make them again.
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void inputEvent(const InputEvent& event) = 0;
};

}  // namespace vt
