/*
 * Translates a scene by walking one table that ties each widget field to a member of the language
 * record. CurrentLanguage copies the texts through the table's member pointers and stores the
 * index, onStart feeds a stored index back through it, and describe registers the widget fields
 * from the same rows.
 */
#include "settings/SetLanguage.h"

#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "storage/PreferenceKeys.h"

namespace vt {

// Built on the first call and shared by all instances, since it holds member pointers and not
// widgets. A new row needs the size 21 raised here and in the header.
const SetLanguage::Widget (&SetLanguage::widgets())[21] {
    using L = vt::Language;
    static const Widget list[21] = {
        {"Play", &SetLanguage::Play, &L::play},
        {"Options", &SetLanguage::Options, &L::options},
        {"Quit", &SetLanguage::Quit, &L::quit},
        {"RateUs", &SetLanguage::RateUs, &L::RateUs},
        {"Get", &SetLanguage::Get, &L::get},
        {"DailyRewards", &SetLanguage::DailyRewards, &L::DailyRewards},
        {"ComingSoon", &SetLanguage::ComingSoon, &L::ComingSoon},
        {"Back", &SetLanguage::Back, &L::back},
        {"Language", &SetLanguage::Language, &L::language},
        {"Player", &SetLanguage::Player, &L::player},
        {"MasterVolume", &SetLanguage::MasterVolume, &L::MasterVolume},
        {"Music", &SetLanguage::Music, &L::Music},
        {"SoundEffects", &SetLanguage::SoundEffects, &L::SoundEffects},
        {"Apply", &SetLanguage::Apply, &L::apply},
        {"Cancel", &SetLanguage::Cancel, &L::cancel},
        {"ChooseALanguage", &SetLanguage::ChooseALanguage, &L::ChooseALanguage},
        {"_continue", &SetLanguage::_continue, &L::_continue},
        {"Retry", &SetLanguage::Retry, &L::retry},
        {"MainMenu", &SetLanguage::MainMenu, &L::MainMenu},
        {"OptionsBack", &SetLanguage::OptionsBack, &L::OptionsBack},
        {"Claim", &SetLanguage::Claim, &L::claim},
    };
    return list;
}

bool SetLanguage::shows(const std::string& field) const {
    // The comparison is exact, so notShown must spell a name as the table does, "_continue" for
    // one.
    for (const std::string& n : notShown)
        if (n == field) return false;
    return true;
}

void SetLanguage::onStart() {
    const PreferenceStore* prefs = engine().service<PreferenceStore>();
    // With no stored choice the widgets keep the texts they have.
    if (prefs && prefs->hasKey(PreferenceKeys::Lang)) CurrentLanguage(prefs->getInt(PreferenceKeys::Lang));
}

void SetLanguage::CurrentLanguage(int index) {
    // A stored index may come from a longer table: 5 with three languages leaves texts and store
    // alone.
    if (index < 0 || index >= static_cast<int>(language.size())) return;
    const vt::Language& record = language[static_cast<std::size_t>(index)];
    for (const Widget& w : widgets()) {
        if (Text* text = (this->*w.widget).get()) text->text = record.*w.text;
        else if (shows(w.field)) missing_.warnOnce(*this, w.field);
    }
    if (PreferenceStore* prefs = engine().service<PreferenceStore>()) prefs->setInt(PreferenceKeys::Lang, index);
}

void SetLanguage::describe(TypeBuilder<SetLanguage>& t) {
    t.field("language", &SetLanguage::language).field("notShown", &SetLanguage::notShown);
    for (const Widget& w : widgets()) t.field(w.field, w.widget);
    t.op("CurrentLanguage", &SetLanguage::CurrentLanguage);
}

}  // namespace vt
