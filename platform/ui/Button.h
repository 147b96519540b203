#pragma once
// A button: a click (a pointer pressed and then released over it) runs the scene's bindings in
// order, then the listeners that code added.
#include "platform/scene/Component.h"
#include "platform/scene/TypeBuilderFwd.h"
#include "platform/ui/UiBinding.h"

#include <functional>
#include <vector>

namespace vt {

class Button : public Component {
public:
    using Listener = std::function<void()>;

    std::vector<UiBinding> onClick;
    // The button that Escape (or a game-pad's B) presses while its canvas has the focus: back, close.
    bool cancel = false;

    void click();
    int addClickListener(Listener listener);
    void removeClickListener(int id);
    int clickCount() const { return live_.clicks; }

    // Pointers holding the button down, for the renderer's pressed look; kept by the input.
    void pointerPressed() { ++live_.held; }
    void pointerReleased() { live_.held = live_.held > 0 ? live_.held - 1 : 0; }
    bool isPressed() const { return live_.held > 0; }
    // Whether the keyboard and game-pad focus is on it, for the renderer's focus ring.
    bool hasFocus() const { return live_.focused; }
    void setFocus(bool focused) { live_.focused = focused; }

    static void describe(TypeBuilder<Button>& t);

private:
    // Runtime state of the running object; a copy starts without it.
    struct Live {
        Live() = default;
        Live(const Live&) {}
        Live& operator=(const Live&) = delete;
        std::vector<std::pair<int, Listener>> listeners;
        int nextId = 1;
        int clicks = 0;
        int held = 0;
        bool focused = false;
    };
    Live live_;
};

}  // namespace vt
