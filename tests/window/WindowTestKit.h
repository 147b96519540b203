#pragma once
// A window on a tiny scene for the window tests: a red box in front of the camera on a green
// ground under a blue sky, and a canvas with a blue square in its bottom-left corner and two
// buttons at the bottom.
#include "app/window/GameWindow.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vt::testing {

// Records pointer presses and releases, and counts its steps.
class PressRecorder : public Behaviour {
public:
    int downs = 0, ups = 0, steps = 0;
    void onPointerDown() override { ++downs; }
    void onPointerUp() override { ++ups; }
    void onStep() override { ++steps; }
};

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 240;

struct WindowScene {
    Engine engine;
    std::unique_ptr<GameWindow> window;
    GameObject* box = nullptr;
    GameObject* leftButton = nullptr;
    GameObject* rightButton = nullptr;
    PressRecorder* left = nullptr;
    PressRecorder* right = nullptr;
    bool pauseOnFocusLoss = false;
    float resumeCountdown = 0;

    // Opens the window (kWidth x kHeight unless told); the scene is built and started.
    bool open(int width = kWidth, int height = kHeight) {
        engine.provide(std::make_shared<Input>(engine));
        window = std::make_unique<GameWindow>(engine);
        GameWindowOptions o = test::testWindowOptions(width, height);
        o.shadowMapSize = 512;
        // Test programs run side by side on one display, taking the focus from each other.
        o.pauseOnFocusLoss = pauseOnFocusLoss;
        o.resumeCountdownSeconds = resumeCountdown;
        std::string error;
        if (!window->open(o, error)) {
            ADD_FAILURE() << "cannot open the window: " << error;
            return false;
        }
        auto scene = engine.newScene("WindowTest");
        {
            Scene::BuildScope build(*scene);
            GameObject& cam = scene->createObject("Camera");
            cam.transform().setPosition({0, 2, -6});
            cam.transform().lookAt({0, 1, 0});
            cam.add<Camera>();

            GameObject& sun = scene->createObject("Sun");
            sun.transform().setRotation(Quat::lookRotation({0.3f, -1, 0.6f}));
            Light& light = sun.add<Light>();
            light.skyTop = {0.1f, 0.3f, 0.9f, 1};
            light.skyHorizon = {0.3f, 0.5f, 0.95f, 1};
            light.fogStart = light.fogEnd = 0;

            GameObject& ground = scene->createObject("Ground");
            ground.transform().setLocalScale({40, 1, 40});
            Mesh& g = ground.add<Mesh>();
            g.shape = MeshShape::Plane;
            g.color = {0.1f, 0.8f, 0.1f, 1};

            box = &scene->createObject("Box");
            box->transform().setPosition({0, 1, 0});
            box->transform().setLocalScale({2, 2, 2});
            Mesh& b = box->add<Mesh>();
            b.color = {0.9f, 0.1f, 0.1f, 1};

            GameObject& canvasObject = scene->createObject("Canvas");
            Canvas& canvas = canvasObject.add<Canvas>();
            canvas.referenceResolution = {float(kWidth), float(kHeight)};
            GameObject& badge = scene->createObject("Badge", &canvasObject);
            Widget& w = badge.add<Widget>();
            w.anchorMin = w.anchorMax = w.pivot = {0, 0};
            w.sizeDelta = {40, 40};
            badge.add<Image>().color = {0, 0, 1, 1};
            w.interactable = false;

            leftButton = &button(*scene, canvasObject, "LeftButton", {0, 1});
            rightButton = &button(*scene, canvasObject, "RightButton", {1, 1});
            left = leftButton->get<PressRecorder>();
            right = rightButton->get<PressRecorder>();
        }
        engine.adoptScene(std::move(scene));
        return true;
    }

    // A 60 x 40 button at the top-left or top-right corner.
    static GameObject& button(Scene& scene, GameObject& canvas, const std::string& name, Vec2 corner) {
        GameObject& o = scene.createObject(name, &canvas);
        Widget& w = o.add<Widget>();
        w.anchorMin = w.anchorMax = w.pivot = corner;
        w.sizeDelta = {60, 40};
        o.add<Image>().color = {1, 1, 0, 1};
        Text& t = o.add<Text>();
        t.text = corner.x < 0.5f ? "<" : ">";
        t.fontSize = 20;
        t.color = {0, 0, 0, 1};
        t.alignment = TextAlignment::MiddleCenter;
        o.add<PressRecorder>();
        return o;
    }

    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) window->runFrame(dt);
    }
};

}  // namespace vt::testing
