#pragma once
// A trigger volume that alerts the scene's zombies while the van is inside it: on every physics
// step that a van collider stays in the volume, one boolean parameter goes true on the animators
// of the objects tagged "Zombie1" to "Zombie4" and a message is logged; when a van collider
// leaves, the parameter goes false on all of them. Every alert volume of a scene drives the same
// (up to) four zombies, found once at start. ZombieTrigger and ZombieTrigger2 differ only in the
// parameter and the message.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace vt {

class Animator;
class Collider;

class ZombieAlertVolume : public Behaviour {
public:
    // Tag of the van's colliders; unset matches nothing.
    std::string Player;

    void onStart() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

protected:
    ZombieAlertVolume(const char* parameter, const char* message);
    ZombieAlertVolume(const ZombieAlertVolume&) = default;

private:
    bool isVan(const Collider& other) const;
    void setOnEveryZombie(bool value);

    // The animators of the tagged zombies, in tag order; a tag no active object carries is skipped.
    std::vector<Ref<Animator>> animator;
    int parameterId_;
    const char* message_;
};

}  // namespace vt
