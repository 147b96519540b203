#pragma once
// A line that says whether the player is signed in to the game services, so that a panel's
// leaderboard buttons (which do nothing while signed out) are explained. It follows the sign-in
// as it completes.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>

namespace vt {

class Text;

class SignInStatus : public Behaviour {
public:
    Ref<Text> label;
    std::string signedInText = "Signed in: your level goes to the leaderboard.";
    std::string signedOutText = "Not signed in: the game asks again at its next start.";

    void onStart() override { onFrame(); }
    void onFrame() override;

    static void describe(TypeBuilder<SignInStatus>& t);

private:
    MissingReferenceWarning missing_;
};

}  // namespace vt
