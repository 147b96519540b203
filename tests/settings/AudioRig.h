#pragma once
// A tiny options screen: an engine with a preference store, the game's mixer layout and a profile
// of three channels, an AudioController and sliders with labels built in code.
#include "platform/audio/AudioMixer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "settings/AudioController.h"
#include "settings/Profiles.h"
#include "settings/Settings.h"
#include "settings/SoundSliders.h"

#include <memory>
#include <string>

namespace vt {

inline std::shared_ptr<AudioMixer> gameMixer() {
    auto m = std::make_shared<AudioMixer>("Master");
    m->addGroup("Music", "Master");
    m->addGroup("Effects", "Master");
    m->expose("master", "Master");
    m->expose("music", "Music");
    m->expose("effects", "Effects");
    return m;
}

inline std::shared_ptr<Profiles> threeChannels(std::shared_ptr<AudioMixer> mixer) {
    auto p = std::make_shared<Profiles>();
    p->AudioMixer = std::move(mixer);
    p->volumeControl = {{"master", 1, 1}, {"music", 0.8f, 0.8f}, {"effects", 1, 1}};
    return p;
}

class AudioRig {
public:
    explicit AudioRig(
        std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>(PreferenceStore::InMemory{}))
        : store(std::move(prefs)), scene(engine.adoptScene(engine.newScene("options"))) {
        engine.provide(store);
    }

    // The controller, created (as a scene load would) once its profile is set: its object is
    // switched on at once with the field in place.
    AudioController& controller(std::shared_ptr<Profiles> p) {
        GameObject& o = scene.createObject("Options");
        o.setActive(false);
        AudioController& c = o.add<AudioController>();
        c.m_profiles = std::move(p);
        o.setActive(true);
        controllerObject = &o;
        return c;
    }

    SoundSliders& slider(const std::string& channel, float sceneValue = 0.3f) {
        GameObject& o = scene.createObject(channel + "Slider");
        Slider& s = o.add<Slider>();
        s.setValueWithoutNotify(sceneValue);
        GameObject& label = scene.createObject(channel + "Label");
        Text& t = label.add<Text>();
        t.text = "label";
        SoundSliders& ss = o.add<SoundSliders>();
        ss.volumeName = channel;
        ss.volumeLabel = Ref<Text>(t);
        return ss;
    }

    void frame() { engine.frame(0.02f); }

    static Slider& sliderOf(SoundSliders& s) { return *s.object().get<Slider>(); }
    static const std::string& labelOf(SoundSliders& s) { return s.volumeLabel->text; }
    float decibels(const std::string& parameter) const {
        float db = 12345;
        Settings::profile->AudioMixer->GetFloat(parameter, db);
        return db;
    }

    std::shared_ptr<PreferenceStore> store;
    Engine engine;
    Scene& scene;
    GameObject* controllerObject = nullptr;
};

}  // namespace vt
