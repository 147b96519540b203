/*
 * Holds the working side of the audio profile: it is built from JSON, its levels are read from and
 * written to the preference store, and they are sent to the mixer. A channel carries two levels,
 * volume for the applied one and tempVolume for the one being edited. Loading copies the first
 * into the second, a preview changes only the second, and saving copies the second back. With
 * volume 0.8, a preview at 0.5 leaves volume at 0.8 until SaveAudioLevels makes it 0.5.
 */
#include "settings/Profiles.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "settings/Settings.h"

#include <cmath>

namespace vt {

namespace {
constexpr const char* kNoMixer = "There is no AudioMixer defined in the profiles file";
}

// std::log is the natural logarithm, so a level of 1 gives 0 and 0.5 gives about -13.9.
float Profiles::toDecibels(float level) { return 20.0f * std::log(level); }

void Profiles::SetProfile(const std::shared_ptr<Profiles>& profile) { Settings::profile = profile; }

// Gates the load, preview and save methods, so without a mixer the preference store is neither
// read nor written.
bool Profiles::hasMixer() const {
    if (AudioMixer) return true;
    Log::warning(kNoMixer);
    return false;
}

// The pointer goes into volumeControl, so adding or removing channels can invalidate it.
Volume* Profiles::channel(const std::string& name) {
    for (Volume& v : volumeControl)
        if (v.name == name) return &v;
    return nullptr;
}

void Profiles::drive(const Volume& channel, float level) { AudioMixer->SetFloat(channel.name, toDecibels(level)); }

// Without a mixer or a channel of that name the answer is 1, which a caller cannot tell from a
// real full level.
float Profiles::GetAudioLevels(const std::string& name) {
    if (!hasMixer()) return 1.0f;
    Volume* v = channel(name);
    if (!v) return 1.0f;
    // The store is held weakly; the locked pointer keeps it alive for this call and is null once
    // the store is gone.
    const auto store = store_.lock();
    const std::string key = prefPrefix + v->name;
    if (saveInPlayerPrefs && store && store->hasKey(key)) v->volume = store->getFloat(key);
    // Drops an unsaved preview, so editing starts again from the applied level.
    v->tempVolume = v->volume;
    drive(*v, v->volume);
    return v->volume;
}

void Profiles::GetAudioLevels() {
    if (!hasMixer()) return;
    const auto store = store_.lock();
    for (Volume& v : volumeControl) {
        const std::string key = prefPrefix + v.name;
        if (saveInPlayerPrefs && store && store->hasKey(key)) v.volume = store->getFloat(key);
        v.tempVolume = v.volume;
        drive(v, v.volume);
    }
}

void Profiles::SetAudioLevels(const std::string& name, float volume) {
    if (!hasMixer()) return;
    Volume* v = channel(name);
    if (!v) return;
    drive(*v, volume);
    v->tempVolume = volume;
}

void Profiles::SaveAudioLevels() {
    if (!hasMixer()) return;
    const auto store = store_.lock();
    for (Volume& v : volumeControl) {
        const float level = v.tempVolume;
        // Only the store write depends on the setting; the level is applied to the mixer and to
        // volume either way.
        if (saveInPlayerPrefs && store) store->setFloat(prefPrefix + v.name, level);
        drive(v, level);
        v.volume = level;
    }
}

std::shared_ptr<Profiles> Profiles::fromAsset(const nlohmann::json& doc, Engine& engine, std::string& error) {
    if (!doc.is_object()) {
        error = "expected an object with \"volumeControl\"";
        return nullptr;
    }
    // Built aside and returned only when the whole document has been accepted; an error returns
    // null instead.
    auto p = std::make_shared<Profiles>();
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& value = it.value();
        if (key == "saveInPlayerPrefs") {
            if (!value.is_boolean()) {
                error = "/saveInPlayerPrefs: expected true or false";
                return nullptr;
            }
            p->saveInPlayerPrefs = value.get<bool>();
        } else if (key == "prefPrefix") {
            if (!value.is_string()) {
                error = "/prefPrefix: expected a string";
                return nullptr;
            }
            p->prefPrefix = value.get<std::string>();
        } else if (key == "AudioMixer") {
            // An explicit null counts as no mixer, the same as leaving the key out.
            if (value.is_null()) continue;
            std::string path;
            if (!AssetCache::pathOf(value, path, error)) {
                error = "/AudioMixer: " + error;
                return nullptr;
            }
            // The vt:: is needed because the member named AudioMixer hides the class of that name
            // here.
            p->AudioMixer = AssetCache::of(engine).load<vt::AudioMixer>(engine, path, error);
            if (!p->AudioMixer) {
                error = "/AudioMixer: " + error;
                return nullptr;
            }
        } else if (key == "volumeControl") {
            if (!value.is_array()) {
                error = "/volumeControl: expected an array of {\"name\", \"volume\"}";
                return nullptr;
            }
            for (std::size_t i = 0; i < value.size(); ++i) {
                const auto& v = value[i];
                const std::string place = "/volumeControl/" + std::to_string(i);
                if (!v.is_object() || !v.contains("name") || !v["name"].is_string()) {
                    error = place + ": expected {\"name\": \"<channel>\", \"volume\": <0..1>}";
                    return nullptr;
                }
                Volume channel;
                channel.name = v["name"].get<std::string>();
                // A channel without a volume keeps the default level of 1.
                if (v.contains("volume")) {
                    if (!v["volume"].is_number() || !std::isfinite(v["volume"].get<double>())) {
                        error = place + "/volume: expected a number";
                        return nullptr;
                    }
                    channel.volume = v["volume"].get<float>();
                }
                channel.tempVolume = channel.volume;
                p->volumeControl.push_back(channel);
            }
        } else {
            error = "unknown key '" + key + "'";
            return nullptr;
        }
    }
    // Bound last, so stored levels play no part in parsing; they replace the asset's levels when
    // GetAudioLevels runs.
    p->useStore(engine.sharedService<PreferenceStore>());
    return p;
}

}  // namespace vt
