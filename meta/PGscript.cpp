#include "meta/PGscript.h"

#include "meta/PlayGames.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void PGscript::ShowLeaderboard() {
    if (!playGames) return missing_.warnOnce(*this, "playGames");
    // Without a progress record the screen stays shut, as with the menu's own leaderboard button.
    if (playGames->postScore()) playGames->ShowLeaderboard();
}

void PGscript::describe(TypeBuilder<PGscript>& t) {
    t.field("playGames", &PGscript::playGames, FieldMeta::required("the menu's game services the button goes through"))
        .op("ShowLeaderboard", &PGscript::ShowLeaderboard);
}

}  // namespace vt
