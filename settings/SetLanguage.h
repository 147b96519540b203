#pragma once
// The interface language: rewrites 21 text widgets from the chosen language's record and keeps
// the choice (its index in the table) under "lang"; every start of a scene that carries it applies
// the kept choice again. Language buttons call CurrentLanguage with their index.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"
#include "settings/Language.h"

#include <string>
#include <vector>

namespace vt {

class Text;

class SetLanguage : public Behaviour {
public:
    std::vector<vt::Language> language;
    // Widget fields this scene does not show (say "Retry" on the menu): left unset without a warning
    // and not asked for by the level check.
    std::vector<std::string> notShown;

    Ref<Text> Play, Options, Quit, RateUs, Get, DailyRewards, ComingSoon, Back, Language, Player, MasterVolume, Music,
        SoundEffects, Apply, Cancel, ChooseALanguage, _continue, Retry, MainMenu, OptionsBack, Claim;

    void onStart() override;
    // Applies the language at `index` and keeps the choice; an index outside the table changes nothing.
    void CurrentLanguage(int index);

    struct Widget {
        const char* field;
        Ref<Text> SetLanguage::*widget;
        std::string vt::Language::*text;
    };
    // The 21 widgets and the record texts they show, in the order they are written.
    static const Widget (&widgets())[21];
    bool shows(const std::string& field) const;

    static void describe(TypeBuilder<SetLanguage>& t);

private:
    MissingReferenceWarning missing_;
};

}  // namespace vt
