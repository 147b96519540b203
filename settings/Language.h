#pragma once
// One interface language: its name and the 21 texts of the translated widgets. Scene files write it
// as an object with every one of the 22 keys (a missing or unknown key is a load error, so that a
// translation cannot silently lack a text).
#include "platform/scene/FieldTraits.h"

#include <string>

namespace vt {

struct Language {
    std::string lang;
    std::string play;
    std::string options;
    std::string quit;
    std::string DailyRewards;
    std::string ComingSoon;
    std::string back;
    std::string language;
    std::string player;
    std::string MasterVolume;
    std::string Music;
    std::string SoundEffects;
    std::string ChooseALanguage;
    std::string RateUs;
    std::string _continue;
    std::string retry;
    std::string apply;
    std::string cancel;
    std::string get;
    std::string MainMenu;
    std::string OptionsBack;
    std::string claim;

    struct Text {
        const char* key;
        std::string Language::*member;
    };
    // Every text of the record under its key, in the record's order.
    static const Text (&texts())[22];
};

template <>
struct FieldTraits<Language> {
    static constexpr bool isReference = false;
    static const char* typeName() { return "language"; }
    static bool read(const nlohmann::json& j, Language& v, FieldContext&, std::string& err);
    static nlohmann::json write(const Language& v);
};

}  // namespace vt
