#pragma once
// Small steps the level-flow behaviours share: each skips an unset reference with one warning
// per field, so a scene that leaves a designer value empty keeps working.
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "storage/SaveSystem.h"

#include <limits>
#include <string>

namespace vt::flow {

// The stored run counter after `stored` for a counter cycling through 1..last; a value outside
// that range (only from a tampered store, up to the int limit) starts the cycle again.
inline int nextInCycle(int stored, int last) { return stored >= 0 && stored < last ? stored + 1 : 1; }

// One more start on a count of starts; a count at the int limit stays there.
inline int countOneMore(int stored) { return stored < std::numeric_limits<int>::max() ? stored + 1 : stored; }

inline void setLabel(const Ref<GameObject>& target, const std::string& text, MissingReferenceWarning& missing,
                     const Component& owner, const char* field) {
    GameObject* o = target.get();
    if (!o) {
        missing.warnOnce(owner, field);
        return;
    }
    if (Text* label = o->get<Text>()) label->text = text;
    else missing.warnOnce(owner, field, "has no Text widget");
}

inline PreferenceStore* preferences(const Component& owner, MissingReferenceWarning& missing) {
    PreferenceStore* prefs = owner.engine().service<PreferenceStore>();
    if (!prefs) missing.warnOnce(owner, "the preference store", "is not available");
    return prefs;
}

// Copies the stored progress record into the behaviour's Level and yellowFlag. Without a record
// both keep their values and the result is false.
template <class B>
bool loadProgressInto(B& behaviour) {
    const auto record = SaveSystem::LoadPlayer();
    if (!record) return false;
    behaviour.Level = record->Level;
    behaviour.yellowFlag = record->yellowFlag;
    return true;
}

}  // namespace vt::flow
