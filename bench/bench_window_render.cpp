// Frame time of the windowed game on this machine's GL: a level of 2,000 meshes under a full
// interface, drawn with shadows, fog and instancing. Reports the median and the 99th percentile
// frame time and the draw calls per frame. Needs a display (run it under xvfb-run -a).
#include "app/window/GameWindow.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace vt;

// Fills the scene with the given number of meshes in all, plus a camera, a light and the
// interface.
void buildLevel(Scene& scene, int meshes) {
    Scene::BuildScope build(scene);
    GameObject& cam = scene.createObject("Camera");
    cam.transform().setPosition({0, 6, -10});
    cam.transform().lookAt({0, 1, 20});
    cam.add<Camera>();
    GameObject& sun = scene.createObject("Sun");
    sun.transform().setRotation(Quat::lookRotation({0.4f, -1, 0.7f}));
    sun.add<Light>();
    GameObject& road = scene.createObject("Road");
    road.transform().setLocalScale({12, 1, 400});
    road.add<Mesh>().shape = MeshShape::Plane;
    const MeshShape shapes[] = {MeshShape::Box, MeshShape::Sphere, MeshShape::Cylinder, MeshShape::Capsule,
                                MeshShape::Cone};
    // Starts at 1 because the road already counts as one mesh.
    for (int i = 1; i < meshes; ++i) {
        GameObject& o = scene.createObject("Thing");
        // Spreads the things over 23 columns, x from -11 to 11, and 400 rows, z from 0 to 359.1.
        // For i = 10, 70 % 23 is 1, so x is -10 and z is 9. The pattern repeats only after 9,200
        // things, so 2,000 meshes share no position.
        const float x = static_cast<float>((i * 7) % 23) - 11.0f, z = static_cast<float>(i % 400) * 0.9f;
        o.transform().setPosition({x, 0.5f, z});
        o.transform().setRotation(Quat::euler(0, static_cast<float>(i * 37 % 360), 0));
        Mesh& m = o.add<Mesh>();
        m.shape = shapes[i % 5];
        // Red takes three values (0.2, 0.5, 0.8) and blue seven (0.3 to 0.9), which gives 21
        // colours across the five shapes.
        m.color = {0.2f + 0.6f * static_cast<float>(i % 3) / 2, 0.5f, 0.3f + 0.1f * static_cast<float>(i % 7), 1};
        // Multiples of 50 are also multiples of 5, so the glowing things are all boxes: 39 of them
        // with 2,000 meshes.
        if (i % 50 == 0) m.glow = 1.5f;
    }
    // The run's interface: health bar, counters, steering and weapon buttons, labels.
    GameObject& canvasObject = scene.createObject("Canvas");
    canvasObject.add<Canvas>();
    // One point serves as both anchors and the pivot, so {1, 1} pins a widget's own corner to the
    // same corner of its parent. An empty text leaves the widget with an image alone.
    auto widget = [&](const std::string& name, Vec2 anchor, Vec2 size, Color color, const std::string& text) {
        GameObject& o = scene.createObject(name, &canvasObject);
        Widget& w = o.add<Widget>();
        w.anchorMin = w.anchorMax = w.pivot = anchor;
        w.sizeDelta = size;
        o.add<Image>().color = color;
        if (!text.empty()) {
            Text& t = o.add<Text>();
            t.text = text;
            t.fontSize = 40;
            t.color = Color::black();
            t.alignment = TextAlignment::MiddleCenter;
        }
    };
    widget("Health", {0, 1}, {600, 50}, {0.9f, 0.2f, 0.2f, 1}, "");
    widget("Flags", {1, 1}, {300, 80}, {1, 0.9f, 0.2f, 0.8f}, "125");
    widget("Level", {0.5f, 1}, {300, 80}, {1, 1, 1, 0.6f}, "Level 3");
    widget("Left", {0, 0}, {300, 300}, {1, 1, 1, 0.4f}, "<");
    widget("Right", {1, 0}, {300, 300}, {1, 1, 1, 0.4f}, ">");
    widget("Bullets", {0.5f, 0}, {200, 120}, {0.3f, 0.3f, 1, 0.6f}, "Fire");
    // Ten labels across the middle, anchored from x = 0 to 0.9.
    for (int i = 0; i < 10; ++i)
        widget("Label", {0.1f * static_cast<float>(i), 0.5f}, {150, 40}, {0, 0, 0, 0.3f}, "text " + std::to_string(i));
}

// Takes the mesh count and the shadow map size as arguments, and times each frame itself because
// the median and 99th percentile need the separate values.
void BM_WindowFrame(benchmark::State& state) {
    const int meshes = static_cast<int>(state.range(0));
    Engine engine;
    engine.provide(std::make_shared<Input>(engine));
    GameWindow window(engine);
    GameWindowOptions o;
    // With vsync on, a frame would wait for the display and the times would show its refresh rate
    // instead of the drawing cost.
    o.window.vsync = false;
    o.frameCap = 0;
    o.sound = false;
    // Halving the edge from 2048 to 1024 leaves a quarter of the texels to fill.
    o.shadowMapSize = static_cast<int>(state.range(1));
    std::string error;
    if (!window.open(o, error)) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    // The scene is filled while still owned here, and only then handed to the engine, which runs
    // it from the next frame.
    auto scene = engine.newScene("Bench");
    buildLevel(*scene, meshes);
    engine.adoptScene(std::move(scene));
    for (int i = 0; i < 5; ++i) window.runFrame(0.02f);  // warm up the driver's caches

    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        window.runFrame(0.02f);
        // GL may queue commands and return early; waiting here, before the clock is read, brings
        // the GPU's work into the frame time.
        glFinish();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // The ranks below are plain indices, so they need the times in ascending order.
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        // With 200 frames this is index 100, the upper of the two middle values.
        state.counters["median_ms"] = times[times.size() / 2];
        // Integer arithmetic: 200 * 99 / 100 is index 198, the second slowest frame.
        state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    }
    // The counters from here on describe the last frame drawn, not an average over the run.
    state.counters["draw_calls"] = window.frameStats().last().drawCalls;
    state.counters["scene_calls"] = window.renderer().stats().drawCalls;
    state.counters["meshes"] = static_cast<double>(window.renderer().stats().instances);
    state.counters["in_view"] = static_cast<double>(window.renderer().stats().drawnInstances);
}
// Meshes, shadow map size: the game's default map, and a smaller one for slow machines.
BENCHMARK(BM_WindowFrame)->Args({2000, 2048})->Args({2000, 1024})->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
