#pragma once
// The one register of the game's preference keys. Behaviours use these names and nothing else.
namespace vt {

struct PreferenceKeys {
    // int, 0 when absent: build index of the level scene to continue at; 0 = none finished yet.
    static constexpr const char* SavedScene = "SavedScene";
    // int, 0 when absent: count of level-scene starts; 1 or less marks the very first run.
    static constexpr const char* GameLevel = "GameLevel";
    // int, 0 when absent: run counter cycling 1..4, picks the flag group and ramp.
    static constexpr const char* NextLevelLaunched = "NextLevelLaunched";
    // int, 0 when absent: run counter cycling 1..8, picks the turret group.
    static constexpr const char* NewLevelLaunched = "NewLevelLaunched";
    // text: local date and time of the last reward claim.
    static constexpr const char* RewardClaimDatetime = "Reward_Claim_Datetime";
    // int, read only when present: index of the chosen interface language.
    static constexpr const char* Lang = "lang";
    // float, read only when present: the audio profile's usual prefix; the key is this
    // prefix followed by the volume channel's name.
    static constexpr const char* SettingsPrefix = "Settings_";
};

// Keys of the game's own features beyond the progress and options above; none of them is read
// by the behaviours of the keys above.
struct GameFeatureKeys {
    // int, 1 when absent: 0 turns the first-run hints off.
    static constexpr const char* HintsEnabled = "Vantrek_HintsEnabled";
    // int per hint, 0 when absent: how often that hint has been shown; the key is this prefix
    // followed by the hint's name.
    static constexpr const char* HintShownPrefix = "Vantrek_HintShown_";
    // text, empty when absent: when the level gift was last paid, as the local clock's seconds
    // since 0001-01-01 in decimal digits.
    static constexpr const char* GiftClaimTime = "Vantrek_GiftClaimTime";
};

}  // namespace vt
