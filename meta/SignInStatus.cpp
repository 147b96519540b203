/*
 * Keeps a label showing one of two sentences, chosen afresh each frame from the game services'
 * sign-in state.
 */
#include "meta/SignInStatus.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Text.h"

namespace vt {

void SignInStatus::onFrame() {
    Text* text = label.get();
    if (!text) return missing_.warnOnce(*this, "label");
    const GameServices* services = GameServices::active();
    // Without an active service the player counts as signed out.
    const std::string& now = services && services->isSignedIn() ? signedInText : signedOutText;
    // Assigned only on a difference, so a steady state never rewrites the label.
    if (text->text != now) text->text = now;
}

void SignInStatus::describe(TypeBuilder<SignInStatus>& t) {
    t.field("label", &SignInStatus::label, FieldMeta::required("the line that tells the sign-in"))
        .field("signedInText", &SignInStatus::signedInText)
        .field("signedOutText", &SignInStatus::signedOutText);
}

}  // namespace vt
