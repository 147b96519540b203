/*
 * Converts a language record to and from JSON through one table that pairs a key with a pointer to
 * the string member it fills. Reading and writing both walk that table, so a text added to the
 * struct reaches the JSON only once it has a row there.
 */
#include "settings/Language.h"

namespace vt {

const Language::Text (&Language::texts())[22] {
    // Fewer than 22 rows would still compile and leave entries with a null key, which read would
    // then compare against.
    static const Text list[22] = {
        {"lang", &Language::lang},
        {"play", &Language::play},
        {"options", &Language::options},
        {"quit", &Language::quit},
        {"DailyRewards", &Language::DailyRewards},
        {"ComingSoon", &Language::ComingSoon},
        {"back", &Language::back},
        {"language", &Language::language},
        {"player", &Language::player},
        {"MasterVolume", &Language::MasterVolume},
        {"Music", &Language::Music},
        {"SoundEffects", &Language::SoundEffects},
        {"ChooseALanguage", &Language::ChooseALanguage},
        {"RateUs", &Language::RateUs},
        {"_continue", &Language::_continue},
        {"retry", &Language::retry},
        {"apply", &Language::apply},
        {"cancel", &Language::cancel},
        {"get", &Language::get},
        {"MainMenu", &Language::MainMenu},
        {"OptionsBack", &Language::OptionsBack},
        {"claim", &Language::claim},
    };
    return list;
}

bool FieldTraits<Language>::read(const nlohmann::json& j, Language& v, FieldContext&, std::string& err) {
    if (!j.is_object()) {
        err = "expected an object with the language's 22 texts";
        return false;
    }
    // Unknown keys are refused first, so a misspelled key is reported under its own name, not as a
    // missing text.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const auto& t : Language::texts()) known = known || it.key() == t.key;
        if (!known) {
            err = "unknown text '" + it.key() + "'";
            return false;
        }
    }
    // Filled apart from v, so a failure halfway leaves the caller's record as it was.
    Language out;
    for (const auto& t : Language::texts()) {
        // contains has to come first, because operator[] on a const object requires the key to
        // exist.
        if (!j.contains(t.key) || !j[t.key].is_string()) {
            err = std::string("the text '") + t.key + "' is missing (every language gives all 22)";
            return false;
        }
        out.*t.member = j[t.key].get<std::string>();
    }
    v = std::move(out);
    return true;
}

nlohmann::json FieldTraits<Language>::write(const Language& v) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& t : Language::texts()) j[t.key] = v.*t.member;
    return j;
}

}  // namespace vt
