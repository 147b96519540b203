#pragma once
// Keeps the van in the player's sight. Scenery marked FadesInWay (a pine's crown, the pines and
// rocks out in the fields, a battery's overhead beams) turns see-through, all of one mark
// together, while any part of it stands between the drawing camera and the van (or the wreck the
// camera follows once the van is gone), or is about to at the pace they go, and solid again once
// it is out of the way; each change takes fadeTime seconds at an even pace, so nothing pops or
// flashes. What the van can run into (a mesh on an object with a solid collider: a trunk, a
// boulder, a barricade) never fades, whatever the marks say. Only the meshes' opacity changes:
// nothing the game plays by, and nothing at all in a scene that nobody draws.
#include "platform/core/Vec3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <array>
#include <vector>

namespace vt {

class DrawPoses;
class FadesInWay;
class GameObject;
class Mesh;

class VanInSight : public Behaviour {
public:
    Ref<GameObject> player;
    // Seconds from solid to see-through, and back.
    float fadeTime = 0.2f;
    // The lines of sight are also drawn from where the camera and the van will be this many
    // seconds on at their pace, so that scenery has faded by the time it comes in the way.
    float lookAhead = 0.3f;
    // The opacity of scenery in the way.
    float seeThrough = 0.3f;
    // The box round the van's (or the wreck's) object, in its own axes, that is to stay in sight:
    // the lines of sight run to its middle and its corners. A little wider than the van, so that
    // what it steers under has faded before it hides it.
    Vec3 sightSize{2.6f, 1.6f, 2.4f};
    Vec3 sightCenter{0, 0.2f, 0};

    void onFrame() override;

    // What is kept in sight now: the van, else the wreck; null when neither is there.
    GameObject* target() const;
    // How far the scenery of a mark has faded, from 0 (solid) to 1 (as see-through as it goes);
    // 0 for a mark it has not seen.
    float fadeOf(const FadesInWay& mark) const;

    static void describe(TypeBuilder<VanInSight>& t);

private:
    // The scene is looked over for marks at the first frame and then every so often, so that
    // scenery switched on or spawned later is found too.
    static constexpr float kLookAgainSeconds = 0.5f;
    struct Sight {
        Vec3 eye;
        Vec3 center;
        float radius = 0;            // round every point below, from the centre
        std::array<Vec3, 9> points;  // the box's middle and corners
        Vec3 ahead;                  // how far the camera and the van move in lookAhead seconds
    };
    struct Group {
        Ref<FadesInWay> mark;
        std::vector<Ref<Mesh>> meshes;
        float fade = 0;
    };
    void findGroups();
    bool sightOf(GameObject& kept, const DrawPoses& poses, Sight& sight);
    static bool inTheWay(const Group& group, const Sight& sight);

    std::vector<Group> groups_;
    float sinceLook_ = 0;
    bool looked_ = false;
    // Where the kept object was drawn at the last frame, for its pace.
    Ref<GameObject> lastKept_;
    Vec3 lastPosition_;
    Vec3 velocity_;
};

}  // namespace vt
