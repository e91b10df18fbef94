#include "scenes/GameScene.h"

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/PhysicsWorld.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "game/AdsManager.h"
#include "game/CanvasScript.h"
#include "game/ControlBotella.h"
#include "game/ControlCentral.h"
#include "game/Misiones.h"
#include "game/NotLoopedPopUp.h"
#include "game/SFXManager.h"
#include "game/intro/CargarJuego.h"
#include "game/online/HighscoreManager.h"
#include "scenes/BottleAssembly.h"
#include "scenes/BottleShape.h"
#include "scenes/CapSettle.h"
#include "scenes/FlightFraming.h"
#include "scenes/GameUi.h"
#include "scenes/IntroScene.h"
#include "scenes/SceneWiring.h"
#include "scenes/SoundCatalog.h"
#include "scenes/feedback/BadgeMotion.h"
#include "scenes/feedback/FeedbackUi.h"
#include "scenes/ui/TurnPhoneNotice.h"
#include "scenes/ui/UiBuilder.h"
#include "scenes/ui/UiStyle.h"

namespace scenes {
namespace {

using engine::Object;
using engine::Scene;
using engine::Vec3;

constexpr float kFloorTop = -6.0f;
// The table as drawn, in world units: the bottle stands at z = 0, the near edge a little in
// front of it so the landing marks around its base lie on the top. Top and face reach past every
// edge of the widest view the flight framing turns to, on every screen from a 21:9 phone upright
// to a 21:9 window: the top's far edge runs across the whole screen (its back corners stay out of
// view) and the face reaches below the bottom edge of a tall phone's view, so no sky shows under
// or beside the table. The face is kept narrower than the top, and their pictures are drawn as
// wide as they are, so the wood is shown at its size, not stretched.
constexpr float kTableWidth = 240;
constexpr float kTableNearZ = -1.8f;
constexpr float kTableFarZ = 10;
constexpr float kTableFrontHeight = 36;
constexpr float kTableFrontWidth = 180;
// A landing mark lies flat on the top: round, about as wide as the bottle.
constexpr float kMarkSize = 2.8f;
// Low gravity: a strong flick flies for several seconds, long enough to watch a flip or two.
constexpr float kGravity = 11.007f;
// Four steps per frame at 60 fps and time scale 1.8: a bottle landing fast sinks into the floor
// by little more than a tenth of a unit in a step, never below the height of the fall reset.
constexpr float kPhysicsStep = 0.0075f;

void ConfigurePhysics(Scene& scene) {
    engine::PhysicsSettings settings;
    settings.gravity = {0, -kGravity, 0};
    settings.solverIterations = 20;
    scene.physics().Configure(settings);
    scene.runtime().time().SetFixedDeltaTime(kPhysicsStep);
}

// A thick static slab whose top face is the object's origin (a plane copes badly with the
// deep penetrations of a fast bottle).
Object& BuildFloor(Scene& scene) {
    Object& floor = scene.CreateObject("Suelo");
    floor.SetPosition({0, kFloorTop, 0});
    engine::BodyDef def;
    def.shape.kind = engine::BodyShape::Kind::ConvexHull;
    for (float x : {-60.f, 60.f})
        for (float y : {-10.f, 0.f})
            for (float z : {-8.f, 8.f}) def.shape.hullPoints.push_back({x, y, z});
    def.mass = 0;
    def.friction = bottle::kFriction;
    def.restitution = bottle::kRestitution;
    scene.physics().AddBody(floor, def);
    // What the player sees: the table's top, from its near edge just in front of the bottle
    // back to the far edge against the sky, and its front face below the near edge.
    floor
        .Add<engine::Sprite>("floor", engine::Vec2{kTableWidth, kTableFarZ - kTableNearZ},
                             engine::Vec2{0, (kTableFarZ + kTableNearZ) / 2})
        .lying = true;
    Object& front = scene.CreateObject("FrenteMesa", &floor);
    front.SetLocalPosition({0, -kTableFrontHeight / 2, kTableNearZ});
    auto& face =
        front.Add<engine::Sprite>("table_front", engine::Vec2{kTableFrontWidth, kTableFrontHeight});
    face.opaque = true;
    face.fixedInWorld = true;  // meets the top's near edge whichever way the camera turns
    return floor;
}

void BuildFlightFraming(Scene& scene, Object& bottle, engine::RigidBody& water) {
    auto& framing = scene.CreateObject("FlightFraming").Add<FlightFraming>();
    framing.camera = scene.mainCamera();
    framing.bottle = &bottle;
    framing.controller = bottle.Get<ControlBotella>();
    framing.water = &water;
    framing.restingFovDegrees = framing.camera->verticalFovDegrees;
}

engine::ObjectTemplate MarkTemplate(const char* tag, const char* picture) {
    return {[tag, picture](Scene& scene) -> Object& {
        Object& mark = scene.CreateObject(tag);
        mark.SetTag(tag);
        mark.Add<engine::Sprite>(picture, engine::Vec2{kMarkSize, kMarkSize}).lying = true;
        return mark;
    }};
}

engine::ObjectTemplate PopUpTemplate() {
    return {[](Scene& scene) -> Object& {
        const words::Language language = words::LanguageFor(scene.runtime().device().language);
        Object& popUp = scene.CreateObject("NotLoopedPopUp");
        engine::BodyDef def;
        def.shape.kind = engine::BodyShape::Kind::Sphere;
        def.shape.radius = 0.3f;
        def.mass = 0.1f;
        def.collides = false;
        def.rayTarget = false;
        def.planar = true;
        engine::RigidBody& body = scene.physics().AddBody(popUp, def);
        popUp.Add<engine::Sprite>(NotLoopedPicture(language), engine::Vec2{7.5f, 2.4f});
        popUp.Add<NotLoopedPopUp>().rb = &body;
        popUp.Add<feedback::BadgeMotion>();
        return popUp;
    }};
}

Object& BuildSoundPlayer(Scene& scene) {
    Object& player = scene.CreateObject("SFXManager");
    auto& sfx = player.Add<SFXManager>();
    engine::AudioSystem& audio = scene.runtime().audio();
    for (const char* clip : {"hit0", "hit1", "hit2", "hit3", "hit4", "hit5", "hit6"})
        sfx.BottleHit.push_back(&player.Add<engine::AudioSource>(audio, clip, kTapVolume));
    sfx.BottleHit.push_back(&player.Add<engine::AudioSource>(audio, "throw", kEffectsVolume));
    sfx.BottleHit.push_back(&player.Add<engine::AudioSource>(audio, "shake", kEffectsVolume, true));
    sfx.BottleHit.push_back(&player.Add<engine::AudioSource>(audio, "epic", kEpicVolume));
    sfx.BottleHit.push_back(&player.Add<engine::AudioSource>(audio, "normal", kNormalVolume));
    return player;
}

void BuildCameras(Scene& scene) {
    Object& main = scene.CreateObject("Main Camera");
    main.SetPosition({0, 10, -30});
    auto& camera = main.Add<engine::Camera>();
    camera.verticalFovDegrees = 62;
    scene.SetMainCamera(&camera);
    Object& bottleCam = scene.CreateObject("BotellaCam", &main);
    bottleCam.Add<engine::Camera>().verticalFovDegrees = 62;
}

// The bottle controller on the bottle, with the sound player and the flight's framing it drives.
ControlBotella& AddBottleControl(Scene& scene, const AssembledBottle& assembled, Object& floor) {
    Object& sound = BuildSoundPlayer(scene);
    auto& bottle = assembled.bottle.Add<ControlBotella>();
    bottle.posicionAnclaje = &assembled.anchor;
    bottle.rbBotella = &assembled.body;
    bottle.botella = &assembled.bottle;
    bottle.botella2 = &assembled.water;
    bottle.Suelo = &floor;
    bottle.prefabSueloWin = MarkTemplate("ManchaSueloAzul", "mark_blue");
    bottle.prefabSueloEpic = MarkTemplate("ManchaSueloDorada", "mark_gold");
    bottle.prefabSueloFail = MarkTemplate("ManchaSueloRoja", "mark_red");
    bottle.notLoopedPrefab = PopUpTemplate();
    bottle.SFXManager = &sound;
    BuildFlightFraming(scene, assembled.bottle, *assembled.water.body());
    auto& settle = assembled.bottle.Add<CapSettle>();
    settle.bottle = &bottle;
    settle.water = assembled.water.body();
    return bottle;
}

// The logo that greets the player as the game scene opens, then leaves.
void BuildIntroLogo(Scene& scene, Object& canvas) {
    Object& logo = scene.CreateObject("AnimIntroLogo", &canvas);
    logo.SetLocalPosition({ui::kLogoCentre.x, ui::kLogoCentre.y, 0});  // as the intro's
    logo.Add<engine::UiRect>(ui::kLogoSize);
    logo.Add<engine::UiImage>("logo");
    logo.Add<engine::Animator>();
    logo.Add<CargarJuego>();
}

}  // namespace

std::string NotLoopedPicture(words::Language language) {
    constexpr const char* kSuffix[] = {"", "_es", "_fr", "_it", "_pt"};
    return std::string("notlooped") + kSuffix[static_cast<int>(language)];
}

void BuildGameScene(Scene& scene) {
    ConfigurePhysics(scene);
    RegisterSoundLengths(scene.runtime().audio());
    BuildCameras(scene);
    Object& floor = BuildFloor(scene);

    // The bottle stands on the floor: its base at the floor's top.
    const AssembledBottle assembled = BuildBottle(scene, {0, kFloorTop, 0});
    ControlBotella& bottle = AddBottleControl(scene, assembled, floor);

    Object& hubObject = scene.CreateObject("ControlCentral");
    auto& hub = hubObject.Add<ControlCentral>();
    Object& missionsObject = scene.CreateObject("Misiones");
    auto& misiones = missionsObject.Add<Misiones>();
    misiones.botella = &assembled.bottle;
    bottle.scriptMisiones = &misiones;
    hub.misiones = &misiones;
    hub.controlBotella = &bottle;

    scene.CreateObject("HighscoreManager").Add<HighscoreManager>();
    scene.CreateObject("AdsManager").Add<AdsManager>();

    Object& musicObject = scene.CreateObject("Musica");
    auto& music =
        musicObject.Add<engine::AudioSource>(scene.runtime().audio(), "music", 0.1f, true);
    music.Play();

    GameWorld world;
    world.controlCentral = &hub;
    world.bottleObject = &assembled.bottle;
    world.controlBotella = &bottle;
    world.misiones = &misiones;
    world.trail = &assembled.trail;
    world.music = &music;
    engine::Object& canvas = BuildGameUi(scene, world);
    scene.Find("FlightFraming")->Get<FlightFraming>()->gameScreen =
        canvas.Get<CanvasScript>()->menuGame;
    feedback::BuildLandingFeedback(scene, canvas, bottle, misiones);
    feedback::BuildScoresStatus(scene);
    feedback::BuildGiftShow(scene, canvas, *canvas.Get<CanvasScript>());
    feedback::BuildScreenTransition(scene, *canvas.Get<CanvasScript>());
    ui::UiBuilder builder(scene);
    ui::BuildTurnPhoneNotice(builder, canvas);  // over everything
    BuildIntroLogo(scene, canvas);
    RequireWired(scene);
}

void RegisterGame(engine::Runtime& runtime) {
    runtime.RegisterStartupHook(&AdsManager::OnInitialize);
    runtime.RegisterScene(kIntroSceneName, &BuildIntroScene);
    runtime.RegisterScene(kGameSceneName, &BuildGameScene);
}

}  // namespace scenes
