// Loading a scene file of a few hundred objects: reading and checking the JSON, building the
// objects and components, reading every field and resolving the references, then discarding it.
#include <benchmark/benchmark.h>

#include "bench/support/BenchTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace vt {

// Covers the different kinds of field a loader must read: a float, an integer, a string, a vector
// and a reference to an object. The names in describe must match the keys that sceneText writes.
class BenchMover : public Behaviour {
public:
    float speed = 1;
    int lane = 0;
    std::string label;
    Vec3 direction;
    Ref<GameObject> next;
    static void describe(TypeBuilder<BenchMover>& t) {
        t.field("speed", &BenchMover::speed)
            .field("lane", &BenchMover::lane)
            .field("label", &BenchMover::label)
            .field("direction", &BenchMover::direction)
            .field("next", &BenchMover::next);
    }
};

class BenchMarker : public Component {
public:
    int value = 0;
    // Refers to a component, while the file names only the object that carries it, so loading also
    // has to find the BenchMover on that object.
    Ref<BenchMover> mover;
    static void describe(TypeBuilder<BenchMarker>& t) {
        t.field("value", &BenchMarker::value).field("mover", &BenchMarker::mover);
    }
};

}  // namespace vt

namespace {

// Objects with two components each, every fifth with a child, every tenth a placed template copy.
std::string sceneText(int objects) {
    std::string out = R"({"scene": "Bench", "templates": {"Flag": {"name": "Flag", "tag": "Flag", "components": [
        {"type": "BenchMover", "speed": 2}, {"type": "BenchMarker", "value": 1, "mover": {"ref": "Flag"}}]}},
    "objects": [)";
    for (int i = 0; i < objects; ++i) {
        const std::string n = std::to_string(i);
        // The comma goes before every entry but the first, so none trails at the end, which JSON
        // forbids.
        if (i) out += ",\n";
        // Entries 9, 19, 29 and so on are template copies. They get no id, so nothing may refer to
        // "o9" or "o19".
        if (i % 10 == 9) {
            out += R"({"use": "Flag", "name": "Flag )" + n + R"(", "position": [0, 0, )" + n + "]}";
            continue;
        }
        // Each mover's next is the following entry, wrapping at the end, except that a copy is
        // replaced by entry 0 because it has no id. Entry 7 refers to "o8", but entry 8 refers to
        // "o0", since 9 % 10 is 9.
        out += R"({"name": "Obstacle )" + n + R"(", "id": "o)" + n + R"(", "tag": "Obstacle", "position": [)" +
               std::to_string(i % 3) + ", 0, " + n + R"(], "rotation": {"euler": [0, 90, 0]}, "components": [
            {"type": "BenchMover", "speed": 6.5, "lane": )" +
               std::to_string(i % 3) + R"(, "label": "obstacle", "direction": [0, 0, 1],
             "next": {"ref": "o)" +
               std::to_string((i + 1) % objects % 10 == 9 ? 0 : (i + 1) % objects) + R"("}},
            {"type": "BenchMarker", "value": )" +
               n + R"(, "mover": {"ref": "o)" + n + R"("}}])";
        // Falls on entries 0, 5, 10 and so on, never on a copy, so 300 entries give 60 children.
        if (i % 5 == 0) out += R"(, "children": [{"name": "Light", "position": [0, 2, 0]}])";
        out += "}";
    }
    return out + "]}";
}

// Keeps a generated scene on disk for as long as the object lives. The object count is part of the
// file name, so different sizes do not overwrite each other, but two instances of one size would
// share a file.
class SceneFile {
public:
    explicit SceneFile(int objects)
        : path_((std::filesystem::temp_directory_path() / ("vantrek-bench-scene-" + std::to_string(objects) + ".json"))
                    .string()) {
        // The temporary stream closes at the end of this statement, so the whole text is written
        // before a loader opens the path.
        std::ofstream(path_, std::ios::binary) << sceneText(objects);
    }
    ~SceneFile() { std::remove(path_.c_str()); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The file is written once, outside the timing. The scene is a local of the loop body, so its
// destruction is part of each measured iteration.
void BM_LoadScene(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    SceneFile file(objects);
    vt::Engine engine;
    std::size_t built = 0;
    for (auto _ : state) {
        std::vector<vt::LoadError> errors;
        auto scene = vt::SceneLoader(engine).loadScene(file.path(), 1, errors);
        if (!scene) {
            // A failed load may leave the error list empty, so the first entry is read only when
            // there is one.
            state.SkipWithError(errors.empty() ? "no scene" : errors[0].text().c_str());
            break;
        }
        built = scene->objectCount();
        benchmark::DoNotOptimize(scene);
    }
    state.counters["objects"] = static_cast<double>(built);
}
BENCHMARK(BM_LoadScene)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// Reading and checking the JSON of one long array of small objects (kilobytes of text as the
// argument): the cost of the text alone, which must grow in step with its length.
void BM_ParseLongArray(benchmark::State& state) {
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) * 1024;
    std::string text = R"({"scene": "Long", "objects": [)";
    // Stops at the first entry that reaches the target, so the text exceeds it by less than one
    // entry plus the closing brackets. For 50 the target is 51,200 bytes.
    for (int i = 0; text.size() < bytes; ++i)
        text +=
            (i ? ", " : "") + std::string(R"({"name": "Cone )") + std::to_string(i) + R"(", "position": [0, 0, 1]})";
    text += "]}";
    for (auto _ : state) {
        std::vector<vt::LoadError> errors;
        auto doc = vt::parseJsonText(text, "long.json", errors);
        if (!doc) {
            state.SkipWithError("not parsed");
            break;
        }
        benchmark::DoNotOptimize(doc);
    }
    // Gives a rate in bytes per second; it should stay about level from 50 to 600 KB if the cost
    // is proportional to the length.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLongArray)->Arg(50)->Arg(200)->Arg(600)->Unit(benchmark::kMillisecond);

}  // namespace

// Stands outside the unnamed namespace because the main program calls it from another translation
// unit. The strings must equal the "type" values in sceneText, and registration has to come before
// the first load.
void vt::bench::registerBenchTypes(vt::TypeRegistry& registry) {
    registry.add<BenchMover>("BenchMover");
    registry.add<BenchMarker>("BenchMarker");
}
