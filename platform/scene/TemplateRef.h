#pragma once
// A template: a prototype object tree used only as the source of spawned copies.
#include <memory>
#include <string>

namespace vt {

class GameObject;
class Scene;

class ObjectTemplate {
public:
    explicit ObjectTemplate(std::string name);
    ~ObjectTemplate();
    ObjectTemplate(const ObjectTemplate&) = delete;
    ObjectTemplate& operator=(const ObjectTemplate&) = delete;

    const std::string& name() const { return name_; }
    // The prototype's root object; build the template by adding children and components to it.
    GameObject& root() const { return *root_; }
    // The inert scene that holds the prototype (no hooks, no physics).
    Scene& holder() const { return *holder_; }

private:
    std::string name_;
    std::unique_ptr<Scene> holder_;
    GameObject* root_ = nullptr;
};

// A field value naming a template; empty when the scene gives none.
class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(std::shared_ptr<ObjectTemplate> t) : tpl_(std::move(t)) {}
    const ObjectTemplate* get() const { return tpl_.get(); }
    const ObjectTemplate* operator->() const { return tpl_.get(); }
    bool gone() const { return !tpl_; }
    explicit operator bool() const { return static_cast<bool>(tpl_); }
    const std::shared_ptr<ObjectTemplate>& shared() const { return tpl_; }

private:
    std::shared_ptr<ObjectTemplate> tpl_;
};

}  // namespace vt
