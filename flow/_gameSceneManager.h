#pragma once
// Shows `canvasOne` `CTimeOut` seconds after the van (`player`) is gone, at its death or its
// finish, and keeps it shown every frame from then on. Once started the countdown goes on,
// whatever `player` refers to afterwards.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class GameObject;

class _gameSceneManager : public Behaviour {
public:
    Ref<GameObject> canvasOne;
    Ref<GameObject> player;
    float CTimeOut = 2;

    void onFrame() override;

    bool counting() const { return CanvasTimer; }

    static void describe(TypeBuilder<_gameSceneManager>& t);

private:
    bool CanvasTimer = false;
    float C_timer = 0;  // seconds since the van was found gone
    MissingReferenceWarning missing_;
};

}  // namespace vt
