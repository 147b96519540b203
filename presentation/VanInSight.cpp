#include "presentation/VanInSight.h"

#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawPoses.h"
#include "platform/render/FadesInWay.h"
#include "platform/render/Mesh.h"
#include "platform/render/SightLine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "presentation/CamFollow.h"

#include <algorithm>
#include <unordered_map>

namespace vt {

namespace {

// Whether the van could drive into the object.
bool solid(const GameObject& object) {
    const auto colliders = object.getAll<Collider>();
    return std::any_of(colliders.begin(), colliders.end(), [](const Collider* c) { return !c->isTrigger; });
}

// The meshes of an object and of its active descendants, but those the van could drive into.
void collectMeshes(const GameObject& object, std::vector<Ref<Mesh>>& into) {
    if (!solid(object))
        for (Mesh* mesh : object.getAll<Mesh>()) into.emplace_back(mesh);
    for (const GameObject* child : object.children())
        if (child->activeSelf()) collectMeshes(*child, into);
}

}  // namespace

GameObject* VanInSight::target() const {
    if (GameObject* van = player.get()) return van;
    return scene().findWithTag(CamFollow::kWreckTag);
}

float VanInSight::fadeOf(const FadesInWay& mark) const {
    for (const Group& g : groups_)
        if (g.mark.get() == &mark) return g.fade;
    return 0;
}

void VanInSight::findGroups() {
    std::unordered_map<const FadesInWay*, float> before;
    for (const Group& g : groups_)
        if (const FadesInWay* mark = g.mark.get()) before[mark] = g.fade;
    groups_.clear();
    for (FadesInWay* mark : scene().findAllOfType<FadesInWay>()) {
        const GameObject* parent = mark->object().parent();
        if (parent && parent->getInParent<FadesInWay>()) continue;  // part of the mark above it
        Group g;
        g.mark = Ref<FadesInWay>(mark);
        collectMeshes(mark->object(), g.meshes);
        if (const auto it = before.find(mark); it != before.end()) g.fade = it->second;
        if (!g.meshes.empty()) groups_.push_back(std::move(g));
    }
    sinceLook_ = 0;
    looked_ = true;
}

bool VanInSight::sightOf(GameObject& kept, const DrawPoses& poses, Sight& sight) {
    if (!scene().findOfType<Camera>()) return false;
    // From the eye the picture is drawn from to the van where it is drawn, between steps.
    sight.eye = CameraView::forScene(scene(), 1).position;
    const DrawPose pose = poses.pose(kept);
    const auto place = [&pose](Vec3 local) { return pose.position + pose.rotation * local; };
    sight.center = place(sightCenter);
    sight.points[0] = sight.center;
    std::size_t n = 1;
    for (const float x : {-0.5f, 0.5f})
        for (const float y : {-0.5f, 0.5f})
            for (const float z : {-0.5f, 0.5f}) {
                sight.points[n] = place(sightCenter + Vec3(x * sightSize.x, y * sightSize.y, z * sightSize.z));
                sight.radius = std::max(sight.radius, (sight.points[n] - sight.center).length());
                ++n;
            }
    // Its pace from frame to frame; the camera keeps its offset to it, so both go as far.
    if (lastKept_.get() != &kept) velocity_ = Vec3::zero();
    else if (deltaTime() > 0) velocity_ = (pose.position - lastPosition_) / deltaTime();
    lastKept_ = Ref<GameObject>(&kept);
    lastPosition_ = pose.position;
    sight.ahead = velocity_ * std::max(lookAhead, 0.0f);
    return true;
}

void VanInSight::onFrame() {
    // A scene that nobody draws (a headless run) has nothing to see through.
    const DrawPoses* poses = DrawPoses::of(scene());
    if (!poses || !poses->keeping()) return;
    sinceLook_ += deltaTime();
    if (!looked_ || sinceLook_ >= kLookAgainSeconds) findGroups();

    GameObject* kept = target();
    Sight sight;
    const bool seeing = kept && sightOf(*kept, *poses, sight);
    if (!kept) lastKept_ = Ref<GameObject>();
    // Every mark moves towards its look at the same pace, whichever way it goes.
    const float low = std::clamp(seeThrough, 0.0f, 1.0f);
    const float step = fadeTime > 0 ? deltaTime() / fadeTime : 1.0f;
    for (Group& g : groups_) {
        const bool inWay = seeing && inTheWay(g, sight);
        g.fade = std::clamp(g.fade + (inWay ? step : -step), 0.0f, 1.0f);
        const float opacity = 1 - g.fade * (1 - low);
        for (const Ref<Mesh>& ref : g.meshes)
            if (Mesh* mesh = ref.get()) mesh->opacity = opacity;
    }
}

bool VanInSight::inTheWay(const Group& group, const Sight& sight) {
    // The lines of sight now, half way to lookAhead and at it.
    constexpr float kAhead[] = {0, 0.5f, 1};
    for (const Ref<Mesh>& ref : group.meshes) {
        const Mesh* mesh = ref.get();
        if (!mesh || !mesh->visible || !mesh->object().activeInScene()) continue;
        Vec3 centre;
        const float radius = SightLine::bounds(*mesh, centre);
        for (const float k : kAhead) {
            const Vec3 shift = sight.ahead * k;
            // Far from every line of sight, the shape cannot cross one.
            if (SightLine::distanceToSegment(centre - shift, sight.eye, sight.center) > radius + sight.radius) continue;
            for (const Vec3& p : sight.points)
                if (SightLine::crosses(*mesh, sight.eye + shift, p + shift)) return true;
        }
    }
    return false;
}

void VanInSight::describe(TypeBuilder<VanInSight>& t) {
    t.field("player", &VanInSight::player, FieldMeta::required("the van that is kept in sight"))
        .field("fadeTime", &VanInSight::fadeTime)
        .field("lookAhead", &VanInSight::lookAhead)
        .field("seeThrough", &VanInSight::seeThrough)
        .field("sightSize", &VanInSight::sightSize)
        .field("sightCenter", &VanInSight::sightCenter)
        .looksUpTag(CamFollow::kWreckTag, "the wreck that is kept in sight once the van is gone");
}

}  // namespace vt
