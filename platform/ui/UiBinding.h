#pragma once
// What a button click or a slider change does, as the scene sets it: call a public operation on
// an object (on the first of its components that has it, or on the named component type), with
// a fixed argument or with the slider's new value; or activate or deactivate an object.
//
// Scene files write one as
//   {"target": <object>, "call": "CurrentLanguage", "arg": 2}
//   {"target": <object>, "call": "UpdateValueOnChange", "passValue": true}   (sliders)
//   {"target": <object>, "call": "SetHealth", "component": "HealthBarScript", "arg": 10.5}
//   {"target": <object>, "setActive": false}
#include "platform/scene/FieldTraits.h"
#include "platform/scene/OpArg.h"
#include "platform/scene/Ref.h"

#include <string>

namespace vt {

class GameObject;

struct UiBinding {
    enum class Action { Call, Activate, Deactivate };

    Action action = Action::Call;
    Ref<GameObject> target;
    std::string component;  // optional: the registered type whose operation is called
    std::string operation;
    OpArg argument;
    bool passValue = false;  // the value of the event is the argument

    static UiBinding call(Ref<GameObject> target, std::string operation, OpArg argument = {});
    static UiBinding setActive(Ref<GameObject> target, bool active);

    // Runs the binding. A gone target, a missing operation or a wrong argument is logged (naming
    // `source`, the widget that fired) and returns false.
    bool invoke(const std::string& source, const OpArg* eventValue = nullptr) const;
};

template <>
struct FieldTraits<UiBinding> {
    static constexpr bool isReference = true;
    static const char* typeName() { return "binding"; }
    static bool read(const nlohmann::json& j, UiBinding& v, FieldContext& ctx, std::string& err);
    static nlohmann::json write(const UiBinding& v);
    static void remap(UiBinding& v, const CloneMap& map);
};

}  // namespace vt
