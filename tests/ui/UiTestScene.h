/*
 * Gives widget tests an engine with one scene to fill through make, and lets field reads look
 * those objects up.
 */
#pragma once
// A running scene for widget tests, and a field context that resolves references by object name.
#include "platform/scene/Engine.h"
#include "platform/scene/FieldTraits.h"
#include "platform/scene/GameObject.h"

namespace vt::uitest {

struct TestScene {
    Engine engine;
    // Must stay below engine, because members are initialised in the order they are declared.
    Scene& scene = engine.adoptScene(engine.newScene("ui"));
    GameObject& make(const std::string& name, GameObject* parent = nullptr) { return scene.createObject(name, parent); }
};

class NameContext : public FieldContext {
public:
    explicit NameContext(Scene& s) : scene_(s) {}
    // Takes only a plain JSON string; anything else counts as not found and sets the error.
    GameObject* resolveObject(const nlohmann::json& ref, std::string& error) override {
        GameObject* o = ref.is_string() ? scene_.find(ref.get<std::string>()) : nullptr;
        if (!o) error = "no object " + ref.dump();
        return o;
    }
    std::shared_ptr<ObjectTemplate> resolveTemplate(const nlohmann::json&, std::string& error) override {
        error = "no templates here";
        return nullptr;
    }

private:
    // Not owned: the scene must outlive the context.
    Scene& scene_;
};

}  // namespace vt::uitest
