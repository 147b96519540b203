#pragma once
// Keyboard, mouse, touch and game-pads (SDL's game controller layer) feeding the input service:
// keys by name, the left stick (or the d-pad), and pointers pressing widgets. The mouse is
// pointer 0; each finger gets a pointer of its own from 1 up, so that two fingers can hold the
// two steering buttons at once.
#include <SDL.h>

#include <map>
#include <string>

namespace vt {

class Input;

class InputDevices {
public:
    static constexpr int kMousePointer = 0;

    InputDevices();
    ~InputDevices();
    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;

    // Pointer positions arrive in window points and go on in drawable pixels.
    void setScales(float xScale, float yScale) {
        xScale_ = xScale;
        yScale_ = yScale;
    }
    // Sends one event to the input service; true when it was an input event.
    bool handle(const SDL_Event& event, Input& input);
    // Lets go of every key and of the sticks (focus lost, pause), so nothing stays held.
    // Pointers stay down: letting one go here would click the button under it; their own
    // release still arrives and reaches the game.
    void releaseKeys(Input& input);

    // The input name of an SDL key ("left shift", "a", "f3"); empty when the input has none.
    static std::string keyName(SDL_Keycode key);

private:
    void updateStick(Input& input);
    int fingerPointer(SDL_FingerID finger);

    float xScale_ = 1, yScale_ = 1;
    std::map<SDL_FingerID, int> fingers_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    float stickX_ = 0, stickY_ = 0;
    int padX_ = 0, padY_ = 0;  // d-pad directions held
};

}  // namespace vt
