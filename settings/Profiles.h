#pragma once
// The audio profile: a content asset naming the volume channels, holding their levels and pointing
// at the mixer whose exposed parameters the channels drive. Scenes name it as
// {"asset": "settings/AudioProfile.json"} and share the one object:
//   {"saveInPlayerPrefs": true, "prefPrefix": "Settings_", "AudioMixer": {"asset": "audio/GameMixer.json"},
//    "volumeControl": [{"name": "master", "volume": 1}, {"name": "music", "volume": 0.8}, ...]}
//
// A channel's level drives its mixer parameter as 20 × ln(level) dB (a level of 0 gives minus
// infinity: silence). Applied levels are kept in the preference store under prefPrefix + name.
// A channel is looked up by exact name; the first of a name wins.
#include "platform/scene/AssetCache.h"
#include "settings/Volume.h"
#include "storage/PreferenceKeys.h"

#include <memory>
#include <string>
#include <vector>

namespace vt {

class AudioMixer;
class PreferenceStore;

class Profiles {
public:
    bool saveInPlayerPrefs = true;
    std::string prefPrefix = PreferenceKeys::SettingsPrefix;
    std::shared_ptr<vt::AudioMixer> AudioMixer;
    std::vector<Volume> volumeControl;
    std::string assetPath;

    // Makes `profile` the active one; the profile it is called on plays no part.
    void SetProfile(const std::shared_ptr<Profiles>& profile);
    // Loads one channel (the stored level where there is one) and returns its level.
    float GetAudioLevels(const std::string& name);
    // Loads every channel.
    void GetAudioLevels();
    // Previews one channel at `volume`: the mixer and tempVolume follow, the applied level does not.
    void SetAudioLevels(const std::string& name, float volume);
    // Applies and stores every channel's tempVolume.
    void SaveAudioLevels();

    // The first channel of that name; null when there is none.
    Volume* channel(const std::string& name);
    // The preference store the levels live in (the engine's, bound when the profile is loaded and
    // when a screen makes it active). Without one nothing is stored or read.
    void useStore(std::weak_ptr<PreferenceStore> store) { store_ = std::move(store); }

    static float toDecibels(float level);

    static std::shared_ptr<Profiles> fromAsset(const nlohmann::json& doc, Engine& engine, std::string& error);
    static const char* assetKind() { return "audio profile"; }

private:
    bool hasMixer() const;
    void drive(const Volume& channel, float level);

    std::weak_ptr<PreferenceStore> store_;
};

template <>
struct FieldTraits<std::shared_ptr<Profiles>> : AssetField<Profiles> {
    static const char* typeName() { return "audio profile"; }
};

}  // namespace vt
