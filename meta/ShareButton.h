#pragma once
// The share button: at the end of the frame it saves the screen as "shared img.png" in the cache
// folder and opens the share sheet with the picture, a boast naming the levels completed, the
// subject "Vantrek" and the store-page link (when the build has one). The level is the one
// recorded when the button started.
#include "platform/scene/Behaviour.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>

namespace vt {

class ShareButton : public Behaviour {
public:
    static constexpr const char* kFileName = "shared img.png";
    static constexpr const char* kSubject = "Vantrek";

    int Level = 0;

    void ClickShareButton();

    void onStart() override;

    const std::string& message() const { return shareMessage; }
    // The levels finished, as the boast counts them: one fewer than the recorded level.
    int levelsCompleted() const;
    // Where the picture goes: the cache folder and kFileName.
    static std::string picturePath();

    static void describe(TypeBuilder<ShareButton>& t);

private:
    std::string shareMessage;

    void shareScreenshot();
};

}  // namespace vt
