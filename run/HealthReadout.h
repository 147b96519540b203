#pragma once
// The number beside the van's health bar and what its colours mean: the health as a whole
// number, and, while health stands above the maximum (blue flags, a shield), the part above it
// in the shield segment's blue ("+600 shield"). Once the van is wrecked the bar empties and the
// number gives way to `wreckedText`, whatever health the van had: an obstacle wrecks it at full
// health too.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>

namespace vt {

class GameObject;
class HealthBarScript;

class HealthReadout : public Behaviour {
public:
    Ref<GameObject> player;    // the van
    Ref<HealthBarScript> bar;  // its health bar
    Ref<GameObject> number;    // the health as a number
    Ref<GameObject> extra;     // the health above the maximum ("+600 shield"); hidden without
    std::string extraText = "+{0} shield";
    std::string wreckedText = "Wrecked";

    void onFrame() override;

    static void describe(TypeBuilder<HealthReadout>& t);

private:
    void write(const Ref<GameObject>& target, const std::string& text, const char* field);
    bool wrecked_ = false;
    MissingReferenceWarning missing_;
};

}  // namespace vt
