#include "platform/input/MenuNavigation.h"

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SpatialFocus.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetTree.h"

#include <algorithm>

namespace vt {

namespace {
constexpr float kAxisPress = 0.5f;  // how far the stick goes before it counts as a step

int direction(float axis) { return axis > kAxisPress ? 1 : axis < -kAxisPress ? -1 : 0; }

// A widget stretched over its whole canvas that takes pointers: what lies under it is out of reach.
bool blocksBelow(const Widget& w) {
    return w.interactable && w.anchorMin == Vec2{0, 0} && w.anchorMax == Vec2{1, 1} && w.sizeDelta == Vec2{0, 0} &&
           !w.object().get<Button>() && !w.object().get<Canvas>();
}
}  // namespace

// The one drawn last, as the widget tree orders canvases.
Canvas* MenuNavigation::focusCanvas(const Scene& scene) {
    std::vector<Canvas*> canvases = scene.findAllOfType<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    Canvas* top = nullptr;
    for (Canvas* c : canvases)
        if (c->navigable && !c->object().pendingDestroy()) top = c;
    return top;
}

std::vector<Button*> MenuNavigation::reachableButtons(const Scene& scene) {
    std::vector<Button*> out;
    const Canvas* canvas = focusCanvas(scene);
    if (!canvas) return out;
    for (Widget* w : WidgetTree::drawOrder(scene)) {
        if (w->canvas() != canvas) continue;
        if (blocksBelow(*w)) out.clear();
        else if (Button* b = w->object().get<Button>(); b && w->interactable) out.push_back(b);
    }
    return out;
}

Button* MenuNavigation::backButton(const Scene& scene) {
    for (Button* b : reachableButtons(scene))
        if (b->cancel) return b;
    return nullptr;
}

void MenuNavigation::moveFocus(const std::vector<Button*>& buttons, Vec2 screen, FocusDirection direction) {
    auto at = std::find(buttons.begin(), buttons.end(), focused_.get());
    if (at == buttons.end()) return;
    std::vector<Rect> rects;
    rects.reserve(buttons.size());
    for (const Button* b : buttons) {
        const Widget* w = b->object().get<Widget>();
        rects.push_back(w ? w->screenRect(screen) : Rect{});
    }
    const int next = SpatialFocus::next(rects, static_cast<int>(at - buttons.begin()), direction);
    focused_ = Ref<Button>(buttons[static_cast<std::size_t>(next)]);
}

void MenuNavigation::update(Scene& scene, Input& input) {
    const std::vector<Button*> buttons = reachableButtons(scene);
    Button* before = focused_.get();
    if (buttons.empty()) {
        focused_ = Ref<Button>();
    } else if (std::find(buttons.begin(), buttons.end(), focused_.get()) == buttons.end()) {
        focused_ = Ref<Button>(buttons.front());  // a new menu or panel starts at its first button
    }

    // Each press is one step: a held key or stick moves the focus once. Keys count when they went
    // down since the last frame, so that a tap shorter than a frame still moves it.
    struct Way {
        FocusDirection direction;
        const char* key;
        const char* altKey;
    };
    static constexpr Way kWays[] = {{FocusDirection::Up, "up", "w"},
                                    {FocusDirection::Down, "down", "s"},
                                    {FocusDirection::Left, "left", "a"},
                                    {FocusDirection::Right, "right", "d"}};
    const int stickY = direction(input.stick().y);
    const int stickX = direction(input.stick().x);
    const bool press = input.keyPressed("return") || input.keyPressed("enter") || input.keyPressed("space");
    const bool back = input.keyPressed("escape");
    if (!buttons.empty()) {
        for (const Way& w : kWays)
            if (input.keyPressed(w.key) || input.keyPressed(w.altKey))
                moveFocus(buttons, input.screenSize(), w.direction);
        if (stickY != 0 && stickY != lastStickY_)
            moveFocus(buttons, input.screenSize(), stickY > 0 ? FocusDirection::Up : FocusDirection::Down);
        if (stickX != 0 && stickX != lastStickX_)
            moveFocus(buttons, input.screenSize(), stickX > 0 ? FocusDirection::Right : FocusDirection::Left);
    }
    if (before && before != focused_.get()) before->setFocus(false);
    for (Button* b : buttons) b->setFocus(b == focused_.get());

    // Presses come last: a click may load another scene or close this panel.
    Button* target = press ? focused_.get() : nullptr;
    Button* cancel = back ? backButton(scene) : nullptr;
    lastStickY_ = stickY;
    lastStickX_ = stickX;
    if (target) target->click();
    else if (cancel) cancel->click();
}

namespace {
class MenuNavigationSystem : public SceneSystem {
public:
    explicit MenuNavigationSystem(Scene& scene) : scene_(scene) {}
    void beforeFrameHooks(float) override {
        Engine& engine = scene_.engine();
        if (engine.activeScene() != &scene_) return;
        if (Input* input = engine.service<Input>()) navigation_.update(scene_, *input);
    }

private:
    Scene& scene_;
    MenuNavigation navigation_;
};

// After the input has taken this frame's keys and axes.
[[maybe_unused]] const bool menuNavigationRegistered =
    registerSceneSystem(-90, [](Scene& scene) { return std::make_unique<MenuNavigationSystem>(scene); });
}  // namespace

}  // namespace vt
