/*
 * Translates SDL events into calls on the input service. handle() takes one event at a time and
 * passes on keys, pointers and stick positions, noting which kind of device was used last. Fingers
 * and opened pads are remembered between events, as are the stick and direction pad, which
 * updateStick() merges into one position. All pads write to that same state. releaseKeys() clears
 * the held keys and the stick.
 */
#include "app/window/InputDevices.h"

#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vt {

InputDevices::InputDevices() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

InputDevices::~InputDevices() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

// Gives an empty string for a key the input does not know, which handle() then ignores.
std::string InputDevices::keyName(SDL_Keycode key) {
    std::string name;
    switch (key) {
        // SDL's names for these differ from the input's.
        case SDLK_RETURN: name = "return"; break;
        case SDLK_KP_ENTER: name = "enter"; break;
        case SDLK_LCTRL: name = "left ctrl"; break;
        case SDLK_RCTRL: name = "right ctrl"; break;
        case SDLK_LALT: name = "left alt"; break;
        case SDLK_RALT: name = "right alt"; break;
        case SDLK_BACKSPACE: name = "backspace"; break;
        default: name = KeyNames::normalize(SDL_GetKeyName(key)); break;
    }
    return KeyNames::known(name) ? name : std::string();
}

// Returns the finger's pointer number, giving a new finger the lowest free one from 1 up: with 1
// and 3 in use, the next gets 2.
int InputDevices::fingerPointer(SDL_FingerID finger) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    int id = 1;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (const auto& [f, p] : fingers_) taken = taken || p == id;
        if (!taken) break;
    }
    fingers_[finger] = id;
    return id;
}

// The direction pad wins over the stick on each axis separately: with padX_ at -1 and padY_ at 0,
// x is -1 while y still follows the stick.
void InputDevices::updateStick(Input& input) {
    const float x = padX_ != 0 ? static_cast<float>(padX_) : stickX_;
    const float y = padY_ != 0 ? static_cast<float>(padY_) : stickY_;
    input.setStick(x, y);
}

// True means the event's type belongs here, even when the event itself is ignored; false is left
// for the other types.
bool InputDevices::handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The key is already down, so automatic repeats change nothing.
            if (e.key.repeat) return true;
            const std::string name = keyName(e.key.keysym.sym);
            if (!name.empty()) input.setKey(name, e.type == SDL_KEYDOWN);
            if (!name.empty() && e.type == SDL_KEYDOWN) input.noteDevice(InputDevice::Keyboard);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events made from touches are dropped, because the finger events report the
            // same press.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            input.noteDevice(InputDevice::Mouse);
            input.pointerDown(kMousePointer, static_cast<float>(e.button.x) * xScale_,
                              static_cast<float>(e.button.y) * yScale_);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            input.pointerUp(kMousePointer);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            // Movement counts only as a drag; hovering is not reported.
            if (input.isPointerDown(kMousePointer))
                input.pointerMove(kMousePointer, static_cast<float>(e.motion.x) * xScale_,
                                  static_cast<float>(e.motion.y) * yScale_);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window: 0.5 on a screen 1280 wide
            // becomes 640.
            const Vec2 screen = input.screenSize();
            const float x = e.tfinger.x * screen.x, y = e.tfinger.y * screen.y;
            const int id = fingerPointer(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) input.noteDevice(InputDevice::Touch);
            if (e.type == SDL_FINGERDOWN) input.pointerDown(id, x, y);
            else if (e.type == SDL_FINGERMOTION) input.pointerMove(id, x, y);
            else {
                input.pointerUp(id);
                // Frees the number for the next finger, after the release has used it.
                fingers_.erase(e.tfinger.fingerId);
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here the event carries a device index, but on removal an instance id, so the pad is
            // stored under its instance id.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(e.cdevice.which);
            if (it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            // A pad unplugged with its stick pushed sends no event to centre it, so the position
            // would otherwise stay held.
            stickX_ = stickY_ = 0;
            padX_ = padY_ = 0;
            updateStick(input);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // SDL's range is uneven: -32768 gives slightly less than -1 and is clamped.
            const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            // Past halfway only, so a resting stick's drift does not make the pad the current
            // device; smaller values still move the stick.
            if (std::fabs(v) > 0.5f) input.noteDevice(InputDevice::GamePad);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = v;
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = -v;  // SDL's y points down
            else return true;
            updateStick(input);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const int d = e.type == SDL_CONTROLLERBUTTONDOWN ? 1 : 0;
            if (d) input.noteDevice(InputDevice::GamePad);
            switch (e.cbutton.button) {
                // A release clears the axis only while its own direction is in force: hold left,
                // press right, let go of left, and padX_ stays 1.
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: padX_ = d ? -1 : (padX_ < 0 ? 0 : padX_); break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: padX_ = d ? 1 : (padX_ > 0 ? 0 : padX_); break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP: padY_ = d ? 1 : (padY_ > 0 ? 0 : padY_); break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: padY_ = d ? -1 : (padY_ < 0 ? 0 : padY_); break;
                // A presses and B backs out in menus, as Enter and Escape do.
                case SDL_CONTROLLER_BUTTON_A: input.setKey("return", d != 0); return true;
                // Returns at once, as a button sent as a key leaves the stick unchanged.
                case SDL_CONTROLLER_BUTTON_B: input.setKey("escape", d != 0); return true;
                default: return true;
            }
            updateStick(input);
            return true;
        }
        default: return false;
    }
}

// The remembered positions are cleared too, or the next updateStick() would bring an old direction
// back.
void InputDevices::releaseKeys(Input& input) {
    input.releaseAllKeys();
    stickX_ = stickY_ = 0;
    padX_ = padY_ = 0;
    input.setStick(0, 0);
}

}  // namespace vt
