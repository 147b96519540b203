/*
 * Builds a small playable road in code and gives tests direct pointers to its parts. The
 * constructor registers the services, fills a scene that is not yet running and wires the Player
 * fields to the objects it has just made. start() then moves that scene into the engine, and
 * frames() advances it. scene_ points at the same scene before and after the move, so objects can
 * be added and looked up at either time. The van is reached through Ref handles, because a run can
 * destroy it.
 */
#include "run/VanRig.h"

#include "platform/audio/AudioSource.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/ValueBar.h"
#include "platform/ui/Widget.h"
#include "run/HealthBarScript.h"
#include "run/Joybutton.h"
#include "run/Joybutton2.h"
#include "run/Player.h"
#include "storage/SaveSystem.h"

#include <filesystem>

namespace vt {

namespace {
// The root gets a tag and no component, so a spawned copy does nothing itself and can be counted
// by tag: a copy of "Wreck" is found under kWreckTag.
std::shared_ptr<ObjectTemplate> taggedTemplate(Engine& engine, const std::string& name, const std::string& tag) {
    auto tpl = engine.createTemplate(name);
    tpl->root().setTag(tag);
    return tpl;
}

// With playOnAwake off, an effect found playing was started by something other than its own
// creation. T needs a playOnAwake member.
template <class T>
T& quietEffect(GameObject& o) {
    T& c = o.add<T>();
    c.playOnAwake = false;
    return c;
}
}  // namespace

VanRig::VanRig(VanRigOptions options) {
    prefs = &engine.provide(std::make_shared<PreferenceStore>(PreferenceStore::InMemory{}));
    input = &engine.provide(std::make_shared<Input>(engine));

    // building_ owns the scene until start(); scene_ is a second, non-owning pointer, needed
    // because building_ is empty after the move.
    building_ = engine.newScene("Road");
    Scene& s = *building_;
    scene_ = &s;
    Scene::BuildScope scope(s);

    // The ground is 1 high and centred at y = -0.5, so its top lies at y = 0. The van's collider
    // is 1 high and centred at y = 0.5, so it begins exactly on the surface.
    if (options.ground) addBox("Ground", "", {0, -0.5f, 0}, {40, 1, 400}, false);

    // The interface: the health bar, the flag count and the four buttons.
    GameObject& canvas = s.createObject("Canvas");
    canvas.add<Canvas>();
    GameObject& barObject = s.createObject("HealthBar", &canvas);
    barObject.add<Widget>();
    bar = &barObject.add<ValueBar>();
    GameObject& fillObject = s.createObject("Fill", &barObject);
    fillObject.add<Widget>();
    fill = &fillObject.add<Image>();
    healthBar = &barObject.add<HealthBarScript>();
    healthBar->slider = Ref<ValueBar>(bar);
    healthBar->fill = Ref<Image>(fill);
    healthBar->gradient = Gradient({{0, Color(1, 0, 0)}, {1, Color(0, 1, 0)}});

    GameObject& countObject = s.createObject("YellowFlagCount", &canvas);
    countObject.add<Widget>();
    flagCount = &countObject.add<Text>();

    // The steering buttons carry two different component types. Neither is assigned to a Player
    // field below, unlike blueButton and redButton.
    leftButton = &s.createObject("LeftButton", &canvas);
    leftButton->add<Widget>();
    left = &leftButton->add<Joybutton>();
    rightButton = &s.createObject("RightButton", &canvas);
    rightButton->add<Widget>();
    right = &rightButton->add<Joybutton2>();
    blueButton = &s.createObject("ShieldButton", &canvas);
    blueButton->add<Widget>();
    redButton = &s.createObject("BulletsButton", &canvas);
    redButton->add<Widget>();

    // The van and what it switches on and off.
    GameObject& van = s.createObject("Player");
    van.setTag("Van");
    van.transform().setPosition({0, 0.5f, 0});
    RigidBody& rb = van.add<RigidBody>();
    rb.mass = options.mass;
    rb.useGravity = options.gravity;
    van.add<BoxCollider>().size = {1, 1, 2};
    Player& p = van.add<Player>();

    // The shields are children of the van and leave the scene with it, so these pointers must not
    // be used once the van is gone. VanTag is a root object and does not depend on the van's
    // lifetime.
    blueShield = &s.createObject("BlueShield", &van);
    redShield = &s.createObject("RedShield", &van);
    vanTag = &s.createObject("VanTag");
    // These three begin inactive, so an active one later shows that the run switched it on.
    deathEffect = &flagObject("PlayerDeathEffect", false);
    gunSound = &flagObject("GunSound", false);
    victory = &flagObject("Victory", false);

    GameObject& effects = s.createObject("Effects");
    redPulse = &quietEffect<ParticleEffect>(s.createObject("RedPulse", &effects));
    bluePulse = &quietEffect<ParticleEffect>(s.createObject("BluePulse", &effects));
    yellowPulse = &quietEffect<ParticleEffect>(s.createObject("YellowPulse", &effects));
    redSound = &quietEffect<AudioSource>(s.createObject("RedSound", &effects));
    blueSound = &quietEffect<AudioSource>(s.createObject("BlueSound", &effects));
    yellowSound = &quietEffect<AudioSource>(s.createObject("YellowSound", &effects));

    p.currentYellowFlags = Ref<GameObject>(&countObject);
    p.healthBar = Ref<HealthBarScript>(healthBar);
    p.blueShield = Ref<GameObject>(blueShield);
    p.redShield = Ref<GameObject>(redShield);
    p.VanTag = Ref<GameObject>(vanTag);
    p.SpawnRedFlag = TemplateRef(taggedTemplate(engine, "RedFlagPickup", kRedFlagTag));
    // Slots 0 to 3 take the deadly tags in their declared order and slot 4 takes the finish tag.
    p.strTag[0] = kDeadlyTags[0];
    p.strTag[1] = kDeadlyTags[1];
    p.strTag[2] = kDeadlyTags[2];
    p.strTag[3] = kDeadlyTags[3];
    p.strTag[4] = kFinishTag;
    p.SpeedBooster = kBoosterTag;
    p.BlueFlag = kBlueTag;
    p.YellowFlag = kYellowTag;
    // This differs from kRedFlagTag on the spawned pickup, so counting spawned copies does not mix
    // them with red flags placed by a test.
    p.RedFlag = "RedFlag";
    p.AltiControl = kZoneTag;
    p.AltiControl2 = kZone2Tag;
    p.ragPlayer = TemplateRef(taggedTemplate(engine, "Wreck", kWreckTag));
    p.ragPlayerW = TemplateRef(taggedTemplate(engine, "WinnerVan", kWinnerTag));
    p.RedPulse = Ref<ParticleEffect>(redPulse);
    p.BluePulse = Ref<ParticleEffect>(bluePulse);
    p.YellowPulse = Ref<ParticleEffect>(yellowPulse);
    p.RedFlagEffect = Ref<AudioSource>(redSound);
    p.BlueFlagEffect = Ref<AudioSource>(blueSound);
    p.YellowFlagEffect = Ref<AudioSource>(yellowSound);
    p.PlayerDeathEffect = Ref<GameObject>(deathEffect);
    p.gunSoundfx = Ref<GameObject>(gunSound);
    p.Victoryfx = Ref<GameObject>(victory);
    p.BlueButton = Ref<GameObject>(blueButton);
    p.RedButton = Ref<GameObject>(redButton);

    van_ = Ref<GameObject>(&van);
    player_ = Ref<Player>(&p);
}

// Members go in reverse order of declaration: a scene still held in building_ is destroyed before
// the engine that made it, and the app folders outlast both.
VanRig::~VanRig() = default;

GameObject& VanRig::flagObject(const std::string& name, bool active) {
    GameObject& o = scene().createObject(name);
    o.setActive(active);
    return o;
}

// Adopting the scene empties building_, so a second call does nothing and a test may call start()
// before frames().
void VanRig::start() {
    if (building_) engine.adoptScene(std::move(building_));
}

void VanRig::frames(int count) {
    start();
    for (int i = 0; i < count; ++i) engine.frame(kFrame);
}

Scene& VanRig::scene() const { return *scene_; }
Player* VanRig::van() const { return player_.get(); }
GameObject* VanRig::vanObject() const { return van_.get(); }
// The body is looked up on each call, since a stored pointer would dangle after the van's removal.
RigidBody* VanRig::body() const {
    GameObject* o = van_.get();
    return o ? o->get<RigidBody>() : nullptr;
}

GameObject& VanRig::addBox(const std::string& name, const std::string& tag, Vec3 position, Vec3 size, bool trigger) {
    // Configured before the collider joins the simulation, also in a running scene.
    Scene::BuildScope scope(scene());
    GameObject& o = scene().createObject(name);
    o.setTag(tag);
    o.transform().setPosition(position);
    BoxCollider& box = o.add<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return o;
}

GameObject& VanRig::addTrigger(const std::string& name, const std::string& tag, Vec3 position, Vec3 size) {
    return addBox(name, tag, position, size, true);
}

GameObject& VanRig::addSolid(const std::string& name, const std::string& tag, Vec3 position, Vec3 size) {
    return addBox(name, tag, position, size, false);
}

int VanRig::countWithTag(const std::string& tag) const { return static_cast<int>(scene().findAllWithTag(tag).size()); }

// The scene's look-up skips inactive objects, so exists("Victory") is false until that object is
// switched on.
bool VanRig::exists(const std::string& name) const { return scene().find(name) != nullptr; }

void VanRig::writeProgress(int level, float flags) { SaveSystem::SavePlayer(PlayerData(level, flags)); }

std::optional<PlayerData> VanRig::readProgress() { return SaveSystem::LoadPlayer(); }

bool VanRig::progressExists() { return std::filesystem::exists(SaveSystem::progressPath()); }

}  // namespace vt
