#pragma once
// Small component types with a field of every kind, for the scene file tests.
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TemplateRef.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>
#include <vector>

namespace vt::test {

class LoadMarker : public Component {
public:
    int value = 0;
    static void describe(TypeBuilder<LoadMarker>& t);
};

class LoadProbe : public Behaviour {
public:
    bool flag = false;
    int count = 0;
    float speed = 1;
    std::string label = "unset";
    Vec3 offset;
    Quat turn;
    Ref<GameObject> target;
    Ref<LoadMarker> marker;
    TemplateRef spawn;
    std::vector<float> steps;
    std::vector<Ref<GameObject>> targets;

    // What the component saw when it heard it was added to a live scene.
    float speedWhenAdded = -1;
    bool targetWhenAdded = false;
    int addedCount = 0;

    static void describe(TypeBuilder<LoadProbe>& t);

protected:
    void onAdded() override;
};

}  // namespace vt::test
