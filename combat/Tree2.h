#pragma once
// A destructible obstacle with health. Shooters take health away through GetDamage; every call
// that leaves it at 0 or below spawns one more copy of the debris template at the obstacle's
// position (identity rotation) and requests the obstacle's removal, which takes effect at the end
// of the frame, so the obstacle can still be hit until then.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/TemplateRef.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class Tree2 : public Behaviour {
public:
    float health = 2;
    TemplateRef TreeExplo;

    void GetDamage(float amount);

    static void describe(TypeBuilder<Tree2>& t);

private:
    MissingReferenceWarning missing_;
};

}  // namespace vt
