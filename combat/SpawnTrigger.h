#pragma once
// Activates a spawner object when its collider first touches an object tagged `Ground`, `Rock` or
// `Tree`. Each touch logs "Triggered"; each matching tag, tested independently in that order, logs
// "Triggered by Ground", "Triggered by Rock" or "Triggered by Tree" and activates the spawner.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>

namespace vt {

class Collider;
class GameObject;

class SpawnTrigger : public Behaviour {
public:
    std::string Ground;
    std::string Rock;
    std::string Tree;
    Ref<GameObject> spawner;

    void onContactBegin(Collider& other) override;

    static void describe(TypeBuilder<SpawnTrigger>& t);

private:
    void activateSpawner();

    MissingReferenceWarning missing_;
};

}  // namespace vt
