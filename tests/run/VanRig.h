#pragma once
// A tiny road on real physics for the van's tests: an engine with an in-memory preference store
// and an input service, fresh app folders for the progress file, an optional ground, the van
// ("Player": rigid body, box collider, Player) with every reference set (health bar, flag count,
// steering buttons, shields, effects, sounds, templates), and frames of 0.02 s (one physics step
// each). Tests change fields or the progress file between construction and start().
#include "platform/core/Vec3.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/store/ScopedAppFolders.h"
#include "storage/PlayerData.h"

#include <memory>
#include <optional>
#include <string>

namespace vt {

class AudioSource;
class GameObject;
class HealthBarScript;
class Image;
class Input;
class Joybutton;
class Joybutton2;
class ParticleEffect;
class Player;
class PreferenceStore;
class RigidBody;
class Text;
class ValueBar;

struct VanRigOptions {
    bool ground = true;   // a wide static box under the van
    bool gravity = true;  // the van's gravity (off: it floats where it is)
    float mass = 1;
};

class VanRig {
public:
    static constexpr float kFrame = 0.02f;
    // The tags the rig gives the van's tag fields.
    static constexpr const char* kFinishTag = "Finish";
    static constexpr const char* kBoosterTag = "Booster";
    static constexpr const char* kBlueTag = "BlueFlag";
    static constexpr const char* kYellowTag = "YellowFlag";
    static constexpr const char* kZoneTag = "Zone";
    static constexpr const char* kZone2Tag = "Zone2";
    static constexpr const char* kDeadlyTags[4] = {"Rock", "Tree", "Wall", "Zombie"};
    // The tags of the objects the templates spawn.
    static constexpr const char* kWreckTag = "RagVan";
    static constexpr const char* kWinnerTag = "RagVanW";
    static constexpr const char* kRedFlagTag = "SpawnedRedFlag";

    explicit VanRig(VanRigOptions options = {});
    ~VanRig();

    // Begins the scene: the van's start-up runs.
    void start();
    // Frames of 0.02 s, each with one physics step.
    void frames(int count = 1);

    Scene& scene() const;
    // The van's behaviour and body; null once the van has been removed.
    Player* van() const;
    RigidBody* body() const;
    GameObject* vanObject() const;

    // Objects placed into the road (before or after start).
    GameObject& addTrigger(const std::string& name, const std::string& tag, Vec3 position, Vec3 size = {2, 2, 2});
    GameObject& addSolid(const std::string& name, const std::string& tag, Vec3 position, Vec3 size = {2, 2, 2});
    int countWithTag(const std::string& tag) const;
    bool exists(const std::string& name) const;

    // The progress file.
    static void writeProgress(int level, float flags);
    static std::optional<PlayerData> readProgress();
    static bool progressExists();

    ScopedAppFolders folders;
    Engine engine;
    PreferenceStore* prefs = nullptr;
    Input* input = nullptr;

    // The pieces the van refers to.
    HealthBarScript* healthBar = nullptr;
    ValueBar* bar = nullptr;
    Image* fill = nullptr;
    Text* flagCount = nullptr;
    Joybutton* left = nullptr;
    Joybutton2* right = nullptr;
    GameObject* leftButton = nullptr;
    GameObject* rightButton = nullptr;
    GameObject* blueShield = nullptr;
    GameObject* redShield = nullptr;
    GameObject* vanTag = nullptr;
    GameObject* deathEffect = nullptr;
    GameObject* gunSound = nullptr;
    GameObject* victory = nullptr;
    GameObject* blueButton = nullptr;
    GameObject* redButton = nullptr;
    ParticleEffect* redPulse = nullptr;
    ParticleEffect* bluePulse = nullptr;
    ParticleEffect* yellowPulse = nullptr;
    AudioSource* redSound = nullptr;
    AudioSource* blueSound = nullptr;
    AudioSource* yellowSound = nullptr;

private:
    GameObject& addBox(const std::string& name, const std::string& tag, Vec3 position, Vec3 size, bool trigger);
    GameObject& flagObject(const std::string& name, bool active);

    std::unique_ptr<Scene> building_;
    Scene* scene_ = nullptr;
    Ref<GameObject> van_;
    Ref<Player> player_;
};

}  // namespace vt
