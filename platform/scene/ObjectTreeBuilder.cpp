/*
 * Turns JSON nodes into objects of the target scene in two phases. The build calls create the
 * objects, attach components and collect ids, while field values are only queued; readFields then
 * reads them, so that a reference can name an object that comes later in the file. A template
 * placement becomes a copy of the template's tree, and its overrides join the same queue. Most
 * errors are recorded with their place and the work goes on, so one load can report many. The
 * queue points into the JSON, so the document must stay alive and unchanged until readFields is
 * done.
 */
#include "platform/scene/ObjectTreeBuilder.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/JsonPlace.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/TypeRegistry.h"

#include <exception>

namespace vt {

namespace {
using json = nlohmann::json;

// Deeper trees are surely a mistake, and would make the loader recurse without bound.
constexpr int kMaxDepth = 64;

const char* const kObjectKeys[] = {"name",     "id",    "tag",        "active",  "position",
                                   "rotation", "scale", "components", "children"};
// A placement has "use" and "set" in place of "components", as its components come with the copy.
const char* const kPlacementKeys[] = {"use",      "name",     "id",    "tag", "active",
                                      "position", "rotation", "scale", "set", "children"};

// N is deduced from the table, so a key added there is checked with no count to update.
template <std::size_t N>
bool oneOf(const std::string& key, const char* const (&keys)[N]) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

// State fields are left out because readComponentFields refuses them, and the list should offer
// only what a file may set.
std::string fieldList(const TypeInfo& type) {
    std::string out;
    for (const FieldInfo& f : type.fields)
        if (!f.meta.isState) out += (out.empty() ? "" : ", ") + f.name;
    return out.empty() ? "it has no fields" : "its fields: " + out;
}

// Keeps empty parts: "a//b" gives "a", "" and "b", and an empty path gives one empty part. The
// result therefore has at least one element, which byPath relies on when it reads parts[0].
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) return parts;
        start = slash + 1;
    }
}
}  // namespace

ObjectTreeBuilder::ObjectTreeBuilder(Scene& target, std::string file, TemplateLibrary& templates,
                                     bool seeLocalTemplates, std::vector<LoadError>& errors)
    : target_(target),
      file_(std::move(file)),
      templates_(templates),
      seeLocalTemplates_(seeLocalTemplates),
      errors_(errors) {}

void ObjectTreeBuilder::error(const std::string& place, std::string reason) {
    errors_.push_back({file_, place, std::move(reason)});
}

void ObjectTreeBuilder::build(const json& node, const std::string& place, GameObject* parent) {
    buildNode(node, place, parent, nullptr, 0);
}

// Fills an object that the caller already has. A placement makes its own object by copying, which
// could not land in the given one, hence the refusal. A node that is not a JSON object goes on to
// buildNode, which reports it.
void ObjectTreeBuilder::buildOnto(GameObject& object, const json& node, const std::string& place) {
    if (node.is_object() && node.contains("use")) {
        error(jsonPlace(place, "use"),
              "the object of a template cannot itself be a template placement; "
              "place the other template among its children");
        return;
    }
    buildNode(node, place, nullptr, &object, 0);
}

// Builds one node and, through addChildren, everything below it. `given` is the object to fill, or
// null to make one under `parent`. The order of the steps matters: the active flag is set before
// components are attached, and overrides are queued before the extra children join the copy.
void ObjectTreeBuilder::buildNode(const json& node, const std::string& place, GameObject* parent, GameObject* given,
                                  int depth) {
    if (!node.is_object()) {
        error(place, "expected an object");
        return;
    }
    // The top node has depth 0, so depth 64 is still built and 65 is refused. Only that branch
    // ends here; its siblings go on.
    if (depth > kMaxDepth) {
        error(place, "objects are nested more than " + std::to_string(kMaxDepth) + " levels deep");
        return;
    }
    // The mere presence of "use" decides, whatever its type; placeTemplate reports a value that is
    // not a string.
    const bool placement = node.contains("use");
    // A key that does not belong is reported but does not stop the node from being built, so
    // errors further down are found too.
    for (const auto& [key, value] : node.items()) {
        const bool known = placement ? oneOf(key, kPlacementKeys) : oneOf(key, kObjectKeys);
        if (known) continue;
        if (placement && key == "components")
            error(jsonPlace(place, key), "a template placement takes no components; change the template instead");
        else error(jsonPlace(place, key), "unknown key \"" + key + "\"");
    }

    GameObject* object = given;
    if (placement) {
        object = &placeTemplate(node, place, parent);
    } else if (!object) {
        // A missing name is reported here and one of the wrong type later by applyCommon, so
        // neither is reported twice. In both cases the object is made with an empty name, which
        // gives the children a parent.
        std::string name;
        if (!node.contains("name")) error(place, "an object needs a \"name\"");
        else if (node["name"].is_string()) name = node["name"].get<std::string>();
        object = &target_.createObject(name, parent);
    }
    // Before any component is attached, so that none hears of it.
    if (!placement && node.contains("active") && node["active"].is_boolean())
        object->setActive(node["active"].get<bool>());

    applyCommon(*object, node, place, placement);
    if (!placement && node.contains("components"))
        addComponents(*object, node["components"], jsonPlace(place, "components"));
    // At this point the copy holds the template's objects only, so a "path" in the overrides
    // cannot reach the extra children added on the next line.
    if (placement && node.contains("set")) addOverrides(*object, node["set"], jsonPlace(place, "set"));
    if (node.contains("children")) addChildren(*object, node["children"], jsonPlace(place, "children"), depth);
}

GameObject& ObjectTreeBuilder::placeTemplate(const json& node, const std::string& place, GameObject* parent) {
    const json& use = node["use"];
    const std::string usePlace = jsonPlace(place, "use");
    std::shared_ptr<ObjectTemplate> tpl;
    if (!use.is_string()) {
        error(usePlace, "expected the name of a template");
    } else {
        std::string reason;
        tpl = templates_.find(use.get<std::string>(), seeLocalTemplates_, reason);
        if (!tpl) error(usePlace, reason);
    }
    // Without its template the placement still becomes an (empty) object, so that the errors of its
    // extra children are found as well.
    const std::size_t limit = templates_.settings().maxFileObjects;
    // Checked before copying, so a refused template costs no objects. With a limit of 1000 and 990
    // objects built, a template of 10 still fits and one of 11 is refused.
    if (tpl && target_.objectCount() + tpl->holder().objectCount() > limit) {
        error(usePlace, "placing the template '" + tpl->name() + "' (" + std::to_string(tpl->holder().objectCount()) +
                            " objects) would make this file build more than " + std::to_string(limit) + " objects");
        tpl = nullptr;
    }
    if (!tpl) return target_.createObject(use.is_string() ? use.get<std::string>() : std::string(), parent);
    return target_.copyTree(tpl->root(), parent);
}

// Applies the keys that plain objects and placements share. Each is checked by itself, and a bad
// value is reported and leaves the object as it was, which for a copy means as the template made
// it. `copied` is true for a placement.
void ObjectTreeBuilder::applyCommon(GameObject& object, const json& node, const std::string& place, bool copied) {
    std::string reason;
    if (node.contains("name")) {
        if (!node["name"].is_string()) error(jsonPlace(place, "name"), "expected a string");
        else object.setName(node["name"].get<std::string>());
    }
    if (node.contains("id")) {
        const json& id = node["id"];
        const std::string idPlace = jsonPlace(place, "id");
        if (!id.is_string() || id.get<std::string>().empty()) {
            error(idPlace, "expected a non-empty string");
        } else {
            const std::string text = id.get<std::string>();
            // The first object keeps a repeated id. If /objects/0/id and /objects/4/id are equal,
            // references go to object 0 and the error stands at the second place, naming the
            // first.
            auto [it, fresh] = ids_.emplace(text, &object);
            if (fresh) idPlaces_[text] = idPlace;
            else error(idPlace, "the id '" + text + "' is already used at " + idPlaces_[text]);
        }
    }
    if (node.contains("tag")) {
        if (!node["tag"].is_string()) error(jsonPlace(place, "tag"), "expected a string");
        else object.setTag(node["tag"].get<std::string>());
    }
    // A plain object had its flag set in buildNode, so only the type is checked for it here. A
    // copy already has its components and takes the flag now.
    if (node.contains("active")) {
        if (!node["active"].is_boolean()) error(jsonPlace(place, "active"), "expected true or false");
        else if (copied) object.setActive(node["active"].get<bool>());
    }
    // The three values are local, relative to the parent. Each is read into a temporary, so a
    // failed read does not touch the transform.
    Transform& t = object.transform();
    if (node.contains("position")) {
        Vec3 v;
        if (FieldTraits<Vec3>::read(node["position"], v, *this, reason)) t.setLocalPosition(v);
        else error(jsonPlace(place, "position"), reason);
    }
    if (node.contains("rotation")) {
        Quat q;
        if (FieldTraits<Quat>::read(node["rotation"], q, *this, reason)) t.setLocalRotation(q);
        else error(jsonPlace(place, "rotation"), reason);
    }
    if (node.contains("scale")) {
        Vec3 v;
        if (FieldTraits<Vec3>::read(node["scale"], v, *this, reason)) t.setLocalScale(v);
        else error(jsonPlace(place, "scale"), reason);
    }
}

// Attaches each component at once but queues its fields, since these may refer to objects not
// built yet. A bad entry is skipped alone, and the places of later ones keep their index in the
// file.
void ObjectTreeBuilder::addComponents(GameObject& object, const json& list, const std::string& place) {
    if (!list.is_array()) {
        error(place, "expected an array of components");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        const std::string cPlace = jsonPlace(place, i);
        if (!c.is_object()) {
            error(cPlace, "expected an object");
            continue;
        }
        if (!c.contains("type")) {
            error(cPlace, "a component needs a \"type\"");
            continue;
        }
        if (!c["type"].is_string()) {
            error(jsonPlace(cPlace, "type"), "expected the name of a component type");
            continue;
        }
        const std::string typeName = c["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::instance().find(typeName);
        if (!type) {
            error(jsonPlace(cPlace, "type"), "unknown component type '" + typeName + "'");
            continue;
        }
        // A type can be registered without a way to create it; calling the empty function would
        // throw.
        if (!type->create) {
            error(jsonPlace(cPlace, "type"), "the type '" + typeName + "' cannot be created from a file");
            continue;
        }
        std::shared_ptr<Component> component = type->create();
        // Taken before the move below, which leaves the shared pointer empty. The queue does not
        // own the component: the object must keep it until readFields has run.
        Component* raw = component.get();
        object.attach(std::move(component));
        pending_.push_back({raw, type, &c, cPlace});
    }
}

// A placement's field values for components of the copy:
//   "set": [{"type": "ZChasePlayer", "objectToFollow": {"ref": "Player"}},
//           {"path": "AttackVolume", "type": "ZombieAttackTrigger", "Player": "Van"}]
// "path" names a descendant of the placed object by child names; without it the placed object itself.
void ObjectTreeBuilder::addOverrides(GameObject& placed, const json& list, const std::string& place) {
    if (!list.is_array()) {
        error(place, "expected an array of field values by component type");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        const std::string ePlace = jsonPlace(place, i);
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            error(ePlace, "expected an object with the \"type\" of a component of the template");
            continue;
        }
        GameObject* at = &placed;
        if (entry.contains("path")) {
            if (!entry["path"].is_string()) {
                error(jsonPlace(ePlace, "path"), "expected a path of child names");
                continue;
            }
            // Once a part is not found, `at` stays null for the remaining parts: for "A/B" without
            // an A, B is not looked up and the error names the whole path. Of children with equal
            // names, findChild takes the first.
            for (const std::string& part : splitPath(entry["path"].get<std::string>())) {
                at = at ? at->findChild(part) : nullptr;
            }
            if (!at) {
                error(jsonPlace(ePlace, "path"),
                      "the placed template has no object at '" + entry["path"].get<std::string>() + "'");
                continue;
            }
        }
        const std::string typeName = entry["type"].get<std::string>();
        Component* target = nullptr;
        // Matches the exact registered name and stops at the first hit, so "set" addresses the
        // first component of that type on the object. Components without type information are
        // passed over.
        for (const auto& c : at->components())
            if (c->typeInfo() && c->typeInfo()->name == typeName) {
                target = c.get();
                break;
            }
        if (!target) {
            error(jsonPlace(ePlace, "type"), "the object '" + at->name() + "' of the template has no " + typeName);
            continue;
        }
        // The final true marks an override, which makes readComponentFields skip "path" as well as
        // "type". In a plain component "path" is looked up like any other field.
        pending_.push_back({target, target->typeInfo(), &entry, ePlace, true});
    }
}

void ObjectTreeBuilder::addChildren(GameObject& object, const json& list, const std::string& place, int depth) {
    if (!list.is_array()) {
        error(place, "expected an array of objects");
        return;
    }
    // The index goes into the place, giving for instance /objects/3/children/0. Depth grows by one
    // per level of "children" in the file; levels inside a copied template are not counted.
    for (std::size_t i = 0; i < list.size(); ++i) buildNode(list[i], jsonPlace(place, i), &object, nullptr, depth + 1);
}

// Call this after the last build call: the names are indexed once, and objects made later would
// not be found by name. Entries are read in the order they were queued, so overrides for the same
// component apply in file order.
void ObjectTreeBuilder::readFields() {
    indexNames();
    for (const PendingFields& p : pending_) readComponentFields(p);
}

void ObjectTreeBuilder::readComponentFields(const PendingFields& p) {
    for (const auto& [key, value] : p.node->items()) {
        // These keys chose the component when the entry was queued and are not field values.
        if (key == "type" || (p.override && key == "path")) continue;
        const std::string place = jsonPlace(p.place, key);
        const FieldInfo* field = p.type->field(key);
        if (!field) {
            error(place, "unknown field '" + key + "' of " + p.type->name + " (" + fieldList(*p.type) + ")");
            continue;
        }
        if (field->meta.isState) {
            error(place, "the field '" + key + "' of " + p.type->name + " is runtime state, not set from a scene file");
            continue;
        }
        std::string reason;
        bool ok = false;
        // An exception from one reader becomes a load error for that field, and the remaining
        // fields are still read.
        try {
            ok = field->read(*p.component, value, *this, reason);
        } catch (const std::exception& e) {
            reason = e.what();
        }
        if (!ok) error(place, "wrong value for '" + key + "' (" + field->typeName() + "): " + reason);
    }
}

// Takes a snapshot of the names on the first call; later calls return at once. Equal names are all
// kept, which lets resolveObject notice an ambiguous one.
void ObjectTreeBuilder::indexNames() {
    if (namesIndexed_) return;
    namesIndexed_ = true;
    for (GameObject* o : target_.allObjects()) names_.emplace(o->name(), o);
}

// Follows a path such as "Van/Door/Lock" from a root down through child names. Each step counts
// all the matches instead of stopping at the first, because exactly one is required; otherwise the
// result is null and `error` says which part was missing or ambiguous.
GameObject* ObjectTreeBuilder::byPath(const std::string& path, std::string& error) const {
    const std::vector<std::string> parts = splitPath(path);
    GameObject* at = nullptr;
    int matches = 0;
    for (GameObject* root : target_.roots())
        if (root->name() == parts[0]) {
            at = root;
            ++matches;
        }
    if (matches != 1) {
        error = matches == 0 ? "no object with the id, name or path '" + path + "'"
                             : "the path '" + path + "' is ambiguous: more than one root is named '" + parts[0] + "'";
        return nullptr;
    }
    for (std::size_t i = 1; i < parts.size(); ++i) {
        GameObject* next = nullptr;
        matches = 0;
        for (GameObject* child : at->children())
            if (child->name() == parts[i]) {
                next = child;
                ++matches;
            }
        if (matches != 1) {
            error = matches == 0
                        ? "no object at the path '" + path + "': '" + at->name() + "' has no child '" + parts[i] + "'"
                        : "the path '" + path + "' is ambiguous: '" + at->name() + "' has more than one child '" +
                              parts[i] + "'";
            return nullptr;
        }
        at = next;
    }
    return at;
}

// Finds the object a {"ref": ...} means, or returns null with `error` set. A JSON null is refused
// here too, so a caller that accepts it must handle it first.
GameObject* ObjectTreeBuilder::resolveObject(const json& ref, std::string& error) {
    if (!ref.is_object() || ref.size() != 1 || !ref.contains("ref") || !ref["ref"].is_string()) {
        error = "expected {\"ref\": \"<id, name or path>\"} or null";
        return nullptr;
    }
    indexNames();
    const std::string key = ref["ref"].get<std::string>();
    // Ids come first, so an id wins over an equal name and may itself contain a slash. After that
    // a slash means a path, so an object with a slash in its name is not found by that name and
    // needs an id.
    if (auto it = ids_.find(key); it != ids_.end()) return it->second;
    if (key.find('/') != std::string::npos) return byPath(key, error);
    const auto [first, last] = names_.equal_range(key);
    if (first == last) {
        error = "no object with the id, name or path '" + key + "'";
        return nullptr;
    }
    // The range is not empty here, so the element after the first is the end exactly when the name
    // is unique.
    if (std::next(first) != last) {
        error = "more than one object is named '" + key + "'; give the one meant an id or use its path";
        return nullptr;
    }
    return first->second;
}

// Uses the same view of local templates as placements do. The size check refuses extra keys next
// to "template", and on a failed look-up the library gets `error` to fill in.
std::shared_ptr<ObjectTemplate> ObjectTreeBuilder::resolveTemplate(const json& ref, std::string& error) {
    if (!ref.is_object() || ref.size() != 1 || !ref.contains("template") || !ref["template"].is_string()) {
        error = "expected {\"template\": \"<name>\"} or null";
        return nullptr;
    }
    return templates_.find(ref["template"].get<std::string>(), seeLocalTemplates_, error);
}

Engine* ObjectTreeBuilder::engine() { return &templates_.engine(); }

}  // namespace vt
