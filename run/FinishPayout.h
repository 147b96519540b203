#pragma once
// Shows what the finish paid: once the van has gone, the progress record holds more yellow flags
// than the van last had only when it reached the finish (flags taken on the road are saved at
// once). Then a label beside the flag count shows the payment ("+10"), activated; the count
// itself stays as the van left it.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class Text;

class FinishPayout : public Behaviour {
public:
    Ref<GameObject> player;  // the van
    Ref<Text> paidLabel;     // shown with "+<paid>" after the finish; kept hidden until then

    static void describe(TypeBuilder<FinishPayout>& t);

protected:
    void onStart() override;
    void onFrame() override;

private:
    float lastFlags_ = 0;
    bool sawVan_ = false, settled_ = false;
    MissingReferenceWarning missing_;
};

}  // namespace vt
