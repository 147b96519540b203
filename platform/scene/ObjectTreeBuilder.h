#pragma once
// Builds the object trees of one file (a scene, or one template) into a scene, in two passes:
// first every object and component, then every field value, so that references may point forward.
// References resolve among the objects this builder's scene holds: by id, by path from a root
// ("Canvas/Health/Fill") or by unique name.
#include "platform/scene/FieldTraits.h"
#include "platform/scene/LoadError.h"

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vt {

class GameObject;
class Scene;
class TemplateLibrary;
struct TypeInfo;

class ObjectTreeBuilder : public FieldContext {
public:
    ObjectTreeBuilder(Scene& target, std::string file, TemplateLibrary& templates, bool seeLocalTemplates,
                      std::vector<LoadError>& errors);

    // Pass one: the object described at `place`, with its subtree, under `parent`. The JSON must
    // live until readFields.
    void build(const nlohmann::json& node, const std::string& place, GameObject* parent);
    // Pass one for a template: the node describes an object that already exists (its root).
    void buildOnto(GameObject& object, const nlohmann::json& node, const std::string& place);
    // Pass two: every field of every component built.
    void readFields();

    GameObject* resolveObject(const nlohmann::json& ref, std::string& error) override;
    std::shared_ptr<ObjectTemplate> resolveTemplate(const nlohmann::json& ref, std::string& error) override;
    Engine* engine() override;

private:
    struct PendingFields {
        Component* component;
        const TypeInfo* type;
        const nlohmann::json* node;
        std::string place;
        bool override = false;  // a placement's "set" entry: its "path" key names the object
    };

    void buildNode(const nlohmann::json& node, const std::string& place, GameObject* parent, GameObject* given,
                   int depth);
    GameObject& placeTemplate(const nlohmann::json& node, const std::string& place, GameObject* parent);
    void applyCommon(GameObject& object, const nlohmann::json& node, const std::string& place, bool copied);
    void addComponents(GameObject& object, const nlohmann::json& list, const std::string& place);
    void addOverrides(GameObject& placed, const nlohmann::json& list, const std::string& place);
    void addChildren(GameObject& object, const nlohmann::json& list, const std::string& place, int depth);
    void readComponentFields(const PendingFields& pending);
    void indexNames();
    GameObject* byPath(const std::string& path, std::string& error) const;
    void error(const std::string& place, std::string reason);

    Scene& target_;
    std::string file_;
    TemplateLibrary& templates_;
    bool seeLocalTemplates_;
    std::vector<LoadError>& errors_;
    std::vector<PendingFields> pending_;
    std::map<std::string, GameObject*> ids_;
    std::map<std::string, std::string> idPlaces_;
    std::multimap<std::string, GameObject*> names_;
    bool namesIndexed_ = false;
};

}  // namespace vt
