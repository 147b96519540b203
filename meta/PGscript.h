#pragma once
// A leaderboard button that goes through the menu's PlayGames: post the level, then show.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class PlayGames;

class PGscript : public Behaviour {
public:
    Ref<PlayGames> playGames;

    void ShowLeaderboard();

    static void describe(TypeBuilder<PGscript>& t);

private:
    MissingReferenceWarning missing_;
};

}  // namespace vt
