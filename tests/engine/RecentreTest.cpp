// The world moved back toward the origin: as seen from the camera nothing changes. Bodies keep
// their velocities and contacts, joints to the world and between bodies hold, a kinematic glide
// reaches its target, objects without bodies move along and the UI canvas stays.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/PhysicsWorld.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiRect.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kBodies[] = {"Slider", "Pendulum", "WeldedA", "WeldedB", "Anchor", "Hanging"};

BodyDef Box(float half, float mass) {
    BodyDef def;
    def.shape.halfExtents = {half, half, half};
    def.mass = mass;
    def.neverSleeps = true;
    def.planar = mass > 0;  // as the game's bodies: no tumbling out of the plane
    return def;
}

// A small world around x = `x0`: a box sliding on the floor, a pendulum hinged to the world, two
// welded boxes spinning as they fall, a body hinged to a kinematic anchor, a mark-like object, a
// camera and a canvas with one element.
void BuildWorld(Scene& scene, float x0) {
    auto make = [&](const std::string& name, Vec3 at) -> Object& {
        Object& o = scene.CreateObject(name);
        o.SetPosition(at);
        return o;
    };
    PhysicsWorld& world = scene.physics();
    Object& camera = make("Camera", {x0, 10, -30});
    scene.SetMainCamera(&camera.Add<Camera>());
    BodyDef floor = Box(1, 0);
    floor.shape.halfExtents = {60, 2, 10};
    world.AddBody(make("Floor", {x0, -8, 0}), floor);

    world.AddBody(make("Slider", {x0 - 3, -5.5f, 0}), Box(0.5f, 1)).SetVelocity({-6, 0, 0});
    RigidBody& pendulum = world.AddBody(make("Pendulum", {x0 + 8, 6, 0}), Box(0.5f, 1));
    world.CreateHinge(pendulum, {{0, 3, 0}, {0, 0, 1}, nullptr});
    pendulum.SetVelocity({5, 0, 0});
    BodyDef falling = Box(0.5f, 1);
    falling.collides = false;  // spins as it falls, past the floor
    RigidBody& a = world.AddBody(make("WeldedA", {x0 - 8, 4, 0}), falling);
    RigidBody& b = world.AddBody(make("WeldedB", {x0 - 7, 4.5f, 0}), falling);
    world.CreateFixedJoint(a, b);
    a.SetAngularVelocity({0, 0, 2});

    BodyDef anchorDef = Box(0.2f, 0);
    anchorDef.kinematic = true;
    anchorDef.collides = false;
    RigidBody& anchor = world.AddBody(make("Anchor", {x0 + 3, 8, 0}), anchorDef);
    RigidBody& hanging = world.AddBody(make("Hanging", {x0 + 3, 8, 0}), Box(0.5f, 1));
    world.CreateHinge(hanging, {{0, 0, 0}, {0, 0, 1}, &anchor});

    make("Mark", {x0 + 1, -6, 0.25f});
    Object& canvas = make("Canvas", {540, 960, 0});
    Object& element = scene.CreateObject("Button", &canvas);
    element.SetLocalPosition({100, 50, 0});
    element.Add<UiRect>(Vec2{200, 80});
}

std::unique_ptr<Runtime> WorldAt(float x0) {
    auto runtime = std::make_unique<Runtime>();
    runtime->RegisterScene("World", [x0](Scene& scene) { BuildWorld(scene, x0); });
    runtime->LoadSceneNow("World");
    return runtime;
}

void Frames(Runtime& runtime, int n) {
    for (int i = 0; i < n; ++i) runtime.Step(kFrame);
}

Object& Named(Runtime& runtime, const char* name) {
    return *runtime.scene()->FindIncludingInactive(name);
}

TEST(RecentreTest, EverythingMovesTogetherAndPlaysOnAsIfNothingHadMoved) {
    auto still = WorldAt(1500);
    auto moved = WorldAt(1500);
    for (Runtime* rt : {still.get(), moved.get()}) {
        Frames(*rt, 20);
        // A glide asked for in one frame runs in the next, after the move.
        Named(*rt, "Anchor")
            .body()
            ->MoveKinematic(Named(*rt, "Anchor").position() + Vec3{2, -1, 0});
    }
    const Vec3 origin{1024, 0, 0};
    moved->scene()->Recentre(origin);
    EXPECT_EQ(moved->scene()->recentredBy(), origin);
    EXPECT_EQ(Named(*moved, "Mark").position(), (Vec3{476 + 1, -6, 0.25f}));
    EXPECT_EQ(Named(*moved, "Camera").position(), (Vec3{476, 10, -30}));
    EXPECT_EQ(Named(*moved, "Button").position(), Named(*still, "Button").position())
        << "the canvas keeps its own units";

    for (int frame = 0; frame < 90; ++frame) {
        Frames(*still, 1);
        Frames(*moved, 1);
        for (const char* name : kBodies) {
            SCOPED_TRACE(std::string(name) + " at frame " + std::to_string(frame));
            const Object& a = Named(*still, name);
            const Object& b = Named(*moved, name);
            const Vec3 gap = a.position() - origin - b.position();
            EXPECT_LT(gap.Length(), 2e-3f);
            EXPECT_NEAR(a.eulerAngles().z, b.eulerAngles().z, 0.05f);
            EXPECT_LT((a.body()->velocity() - b.body()->velocity()).Length(), 2e-2f);
        }
    }
    // The pendulum still hangs from where it was hinged, the welded pair is still one piece.
    const Vec3 pivot = Vec3{1500 + 8, 9, 0} - origin;
    EXPECT_NEAR((Named(*moved, "Pendulum").position() - pivot).Length(), 3, 1e-2);
    EXPECT_NEAR(
        (Named(*moved, "WeldedA").position() - Named(*moved, "WeldedB").position()).Length(),
        std::sqrt(1.25f), 1e-3);
    EXPECT_NEAR(Named(*moved, "Anchor").position().x, 476 + 3 + 2, 1e-3) << "the glide arrived";
}

// Keeps a world point of its own, as a behaviour that remembers where something happened.
class Remembers : public Behaviour {
public:
    void OnWorldMoved(Vec3 by) override { point += by; }
    Vec3 point{};
};

TEST(RecentreTest, TheFrameMovesTheWorldBackOnceTheCameraIsFarFromTheOrigin) {
    auto nearby = WorldAt(2000);
    Frames(*nearby, 1);
    EXPECT_EQ(nearby->scene()->recentredBy(), (Vec3{}));

    auto far = WorldAt(-2100.5f);
    auto& memory = Named(*far, "Mark").Add<Remembers>();
    memory.point = Named(*far, "Mark").position();
    Frames(*far, 1);
    EXPECT_EQ(memory.point, Named(*far, "Mark").position()) << "told of the move";
    EXPECT_EQ(far->scene()->recentredBy(), (Vec3{-2048, 0, 0}));
    EXPECT_EQ(Named(*far, "Camera").position(), (Vec3{-52.5f, 10, -30}));
    EXPECT_EQ(Named(*far, "Mark").position(), (Vec3{-51.5f, -6, 0.25f})) << "moved exactly";
}

}  // namespace
}  // namespace engine
