// The physics world as the game uses it: resting contacts and their begin / stay / end steps,
// ray picks (with a cap-like ray target over a body), hinges to a kinematic anchor that glides
// across the steps of a frame, planar bodies, bodies that collide with nothing, continuous
// collision, removal of bodies, and run-to-run determinism.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/PhysicsWorld.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace engine {

void PrintTo(const Vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

namespace {

constexpr float kStep = 0.015f;
constexpr float kNoLimit = std::numeric_limits<float>::infinity();

BodyDef BoxDef(Vec3 half, float mass) {
    BodyDef def;
    def.shape.kind = BodyShape::Kind::Box;
    def.shape.halfExtents = half;
    def.mass = mass;
    return def;
}

// A bottle-like column hanging below its origin: 2 wide, 4 tall, 2 deep, origin at the top.
std::vector<Vec3> ColumnBelowOrigin() {
    std::vector<Vec3> points;
    for (float x : {-1.f, 1.f})
        for (float y : {-4.f, 0.f})
            for (float z : {-1.f, 1.f}) points.push_back({x, y, z});
    return points;
}

// That column as a planar body of the given mass, its centre of mass `comDepth` below the top.
BodyDef ColumnBody(float mass, float comDepth, bool planar = true) {
    BodyDef def;
    def.shape.kind = BodyShape::Kind::ConvexHull;
    def.shape.hullPoints = ColumnBelowOrigin();
    def.mass = mass;
    def.hasCenterOfMass = true;
    def.centerOfMass = {0, -comDepth, 0};
    def.planar = planar;
    return def;
}

class PhysicsTest : public ::testing::Test {
protected:
    Object& Make(const std::string& name, Vec3 position, Vec3 euler = {}) {
        Object& o = scene->CreateObject(name);
        o.SetPosition(position);
        o.SetEulerAngles(euler);
        return o;
    }
    // A thick static floor with its top at y = -6, as in the game.
    RigidBody& Floor(float halfHeight = 2) {
        return world().AddBody(Make("Suelo", {0, -6 - halfHeight, 0}),
                               BoxDef({50, halfHeight, 10}, 0));
    }
    RigidBody& Box(const std::string& name, Vec3 position, float mass = 1) {
        return world().AddBody(Make(name, position), BoxDef({0.5f, 0.5f, 0.5f}, mass));
    }
    void Steps(int n, float fraction = 1) {
        for (int i = 0; i < n; ++i) world().Step(kStep, fraction);
    }
    // Events of this step for `body`, as "Begin:Suelo" and the like.
    std::vector<std::string> EventsOf(const RigidBody& body) const {
        static const char* names[] = {"Begin", "Stay", "End"};
        std::vector<std::string> out;
        for (const ContactEvent& e : scene->physics().contacts())
            if (e.body == &body)
                out.push_back(names[static_cast<int>(e.phase)] + (":" + e.other->name()));
        return out;
    }
    PhysicsWorld& world() { return scene->physics(); }

    Runtime runtime;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>(runtime, "Physics");
};

TEST_F(PhysicsTest, DroppedBoxRestsOnTheFloorWithOneBeginThenStaysUntilLiftedThenEnds) {
    RigidBody& floor = Floor();
    RigidBody& box = Box("Box", {0, -3, 0});

    int begins = 0, stepsBeforeBegin = 0;
    std::vector<std::string> afterBegin;
    for (int i = 0; i < 400; ++i) {  // 6 s: long enough for the box to fall asleep
        Steps(1);
        std::vector<std::string> events = EventsOf(box);
        if (begins == 0 && events.empty()) ++stepsBeforeBegin;
        for (const std::string& e : events) {
            if (e == "Begin:Suelo")
                ++begins;
            else
                afterBegin.push_back(e);
        }
    }
    EXPECT_EQ(begins, 1);
    EXPECT_GT(stepsBeforeBegin, 10);  // it fell first
    // Every step after the begin is a stay, also while the box sleeps.
    EXPECT_EQ(afterBegin, std::vector<std::string>(400 - stepsBeforeBegin - 1, "Stay:Suelo"));
    EXPECT_NEAR(box.object().position().y, -5.5f, 0.03f);
    EXPECT_EQ(EventsOf(floor), std::vector<std::string>{"Stay:Box"});
    // The floor was created first, so its events come first.
    EXPECT_EQ(world().contacts().front().body, &floor);

    box.object().SetPosition({0, 5, 0});
    Steps(1);
    EXPECT_EQ(EventsOf(box), std::vector<std::string>{"End:Suelo"});
    EXPECT_EQ(EventsOf(floor), std::vector<std::string>{"End:Box"});
    Steps(1);
    EXPECT_TRUE(world().contacts().empty());
    EXPECT_LT(box.object().position().y, 5);  // awake again and falling
}

TEST_F(PhysicsTest, ContactStepsReachTheBehavioursOfBothObjectsThroughTheFrame) {
    struct Journal : Behaviour {
        std::vector<std::string> lines;
        void OnContactBegin(const Contact& c) override {
            lines.push_back("Begin:" + c.other->name());
        }
        void OnContactStay(const Contact& c) override {
            lines.push_back("Stay:" + c.other->name());
        }
        void OnContactEnd(const Contact& c) override { lines.push_back("End:" + c.other->name()); }
    };
    Journal* onBox = nullptr;
    Journal* onFloor = nullptr;
    runtime.RegisterScene("Drop", [&](Scene& s) {
        Object& floor = s.CreateObject("Suelo");
        floor.SetPosition({0, -8, 0});
        s.physics().AddBody(floor, BoxDef({50, 2, 10}, 0));
        onFloor = &floor.Add<Journal>();
        Object& box = s.CreateObject("Box");
        box.SetPosition({0, -5.4f, 0});
        s.physics().AddBody(box, BoxDef({0.5f, 0.5f, 0.5f}, 1));
        onBox = &box.Add<Journal>();
    });
    runtime.LoadSceneNow("Drop");
    for (int i = 0; i < 30; ++i) runtime.Step(1.0f / 60.0f);

    ASSERT_GE(onBox->lines.size(), 10u);
    EXPECT_EQ(onBox->lines.front(), "Begin:Suelo");
    EXPECT_EQ(std::vector<std::string>(onBox->lines.begin() + 1, onBox->lines.end()),
              std::vector<std::string>(onBox->lines.size() - 1, "Stay:Suelo"));
    ASSERT_FALSE(onFloor->lines.empty());
    EXPECT_EQ(onFloor->lines.front(), "Begin:Box");
}

TEST_F(PhysicsTest, RayFindsTheNearestColliderThatRaysMaySee) {
    Box("Near", {0, 0, 0}, 0);
    Box("Far", {0, 0, 5}, 0);
    BodyDef hidden = BoxDef({0.5f, 0.5f, 0.5f}, 0);
    hidden.rayTarget = false;
    world().AddBody(Make("Hidden", {0, 0, -5}), hidden);
    const Ray ray{{0, 0, -30}, {0, 0, 1}};

    std::optional<RayHit> hit = world().Raycast(ray, kNoLimit);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Near");
    EXPECT_NEAR(hit->distance, 29.5f, 0.02f);
    EXPECT_NEAR(hit->point.z, -0.5f, 0.02f);

    EXPECT_FALSE(world().Raycast(ray, 29.0f));                          // stops short
    EXPECT_FALSE(world().Raycast({{3, 0, -30}, {0, 0, 1}}, kNoLimit));  // misses everything
}

TEST_F(PhysicsTest, RayTargetProudOfItsBodyWinsAndFollowsTheBody) {
    BodyDef def = ColumnBody(1, 2);
    RigidBody& bottle = world().AddBody(Make("Botella", {0, 10, 0}), def);
    // The cap: the top of the column, standing only 0.01 out of the hull's faces.
    Object& cap = scene->CreateObject("Tapon", &bottle.object());
    cap.SetLocalPosition({0, -0.5f, 0});
    BodyShape capShape;
    capShape.halfExtents = {1.01f, 0.5f, 1.01f};
    world().AddRayTarget(cap, bottle, capShape);

    auto nameHitAt = [&](float x, float y) {
        std::optional<RayHit> hit = world().Raycast({{x, y, -30}, {0, 0, 1}}, kNoLimit);
        return hit ? hit->object->name() : std::string("nothing");
    };
    EXPECT_EQ(nameHitAt(0, 9.8f), "Tapon");
    EXPECT_EQ(nameHitAt(0.9f, 9.6f), "Tapon");
    EXPECT_EQ(nameHitAt(0, 8), "Botella");
    EXPECT_EQ(nameHitAt(0, 10.5f), "nothing");

    bottle.object().SetPosition({4, 2, 0});
    bottle.object().SetEulerAngles({0, 0, 180});  // upside down: the cap is now at the bottom
    EXPECT_EQ(nameHitAt(4, 2.2f), "Tapon");
    EXPECT_EQ(nameHitAt(4, 4.5f), "Botella");
    Steps(10);  // falling: the target moves with the body
    ASSERT_LT(bottle.object().position().y, 1.8f);
    const float capY = bottle.object().position().y + 0.5f;
    EXPECT_EQ(nameHitAt(4, capY), "Tapon");
}

TEST_F(PhysicsTest, KinematicBodyGlidesAcrossTheStepsOfAFrameAndStopsAtItsTarget) {
    BodyDef def = BoxDef({0.2f, 0.2f, 0.2f}, 0);
    def.kinematic = true;
    def.collides = false;
    RigidBody& anchor = world().AddBody(Make("Anchor", {0, 0, 0}), def);

    anchor.MoveKinematic({4, 2, 0});
    Steps(1, 0.5f);
    EXPECT_EQ(anchor.object().position(), (Vec3{2, 1, 0}));
    EXPECT_NEAR(anchor.velocity().x, 2 / kStep, 1);  // Bullet moves it with a smooth velocity
    Steps(1, 1.0f);
    EXPECT_EQ(anchor.object().position(), (Vec3{4, 2, 0}));
    Steps(1, 0.5f);  // a later frame without a new target: it stays
    EXPECT_EQ(anchor.object().position(), (Vec3{4, 2, 0}));
    EXPECT_EQ(anchor.velocity(), (Vec3{}));

    // A new target glides from where the body is when the frame's first step runs.
    anchor.MoveKinematic({0, 2, 0});
    Steps(1, 0.25f);
    EXPECT_EQ(anchor.object().position(), (Vec3{3, 2, 0}));
    // Moving it by hand ends the glide there.
    anchor.object().SetPosition({-1, 0, 0});
    Steps(1, 1.0f);
    EXPECT_EQ(anchor.object().position(), (Vec3{-1, 0, 0}));
    EXPECT_EQ(anchor.velocity(), (Vec3{}));
}

TEST_F(PhysicsTest, BodyHingedToKinematicAnchorHangsBelowItAndFollowsIt) {
    BodyDef anchorDef = BoxDef({0.2f, 0.2f, 0.2f}, 0);
    anchorDef.kinematic = true;
    anchorDef.collides = false;
    anchorDef.rayTarget = false;
    RigidBody& anchor = world().AddBody(Make("Anchor", {0, 5, 0}), anchorDef);
    // Held to the world: nothing to solve for a kinematic body, but a valid handle.
    Joint* anchorHold = world().CreateHinge(anchor, {{0, 0, 0}, {0, 1, 0}, nullptr});
    EXPECT_NE(anchorHold, nullptr);

    BodyDef def = ColumnBody(1, 2);
    def.linearDamping = 0.9f;
    def.angularDamping = 0.9f;
    def.neverSleeps = true;
    // Lying sideways with its origin at the anchor: it swings down.
    RigidBody& body = world().AddBody(Make("Body", {0, 5, 0}, {0, 0, 90}), def);
    Joint* hinge = world().CreateHinge(body, {{0, 0, 0}, {0, 0, -1}, &anchor});
    ASSERT_NE(hinge, nullptr);

    Object& o = body.object();
    Steps(400);
    EXPECT_NEAR(o.position().x, 0, 0.05f);
    EXPECT_NEAR(o.position().y, 5, 0.05f);
    const float angle = o.eulerAngles().z;
    EXPECT_TRUE(angle < 3 || angle > 357) << angle;  // hanging straight down

    for (int frame = 1; frame <= 30; ++frame) {  // two steps a frame, 0.1 to the right each
        anchor.MoveKinematic({0.1f * static_cast<float>(frame), 5, 0});
        Steps(1, 0.5f);
        Steps(1, 1.0f);
    }
    Steps(400);
    EXPECT_NEAR(o.position().x, 3, 0.05f);
    EXPECT_NEAR(o.position().y, 5, 0.05f);

    world().DestroyJoint(hinge);
    world().DestroyJoint(anchorHold);
    world().DestroyJoint(hinge);  // a stale handle is ignored
    Steps(20);
    EXPECT_LT(o.position().y, 4);  // released: it falls
}

TEST_F(PhysicsTest, PlanarBodiesStayInThePlaneAndTurnAboutZOnly) {
    Floor();
    BodyDef def = BoxDef({0.5f, 1, 0.5f}, 1);
    def.planar = true;
    RigidBody& body = world().AddBody(Make("Body", {0, 0, 0}), def);
    body.SetVelocity({3, 5, 4});
    body.SetAngularVelocity({2, 3, 7});
    EXPECT_EQ(body.velocity().z, 0);
    EXPECT_EQ(body.angularVelocity().x, 0);
    EXPECT_EQ(body.angularVelocity().y, 0);

    bool turned = false;
    for (int i = 0; i < 300; ++i) {  // flies, tumbles onto the floor and settles
        Steps(1);
        const Vec3 p = body.object().position();
        const Vec3 e = body.object().eulerAngles();
        ASSERT_EQ(p.z, 0) << "step " << i;
        ASSERT_EQ(e.x, 0) << "step " << i;
        ASSERT_EQ(e.y, 0) << "step " << i;
        ASSERT_GE(e.z, 0);
        ASSERT_LT(e.z, 360);
        turned = turned || (e.z > 90 && e.z < 270);
    }
    EXPECT_TRUE(turned);
    EXPECT_LT(body.object().position().y, -4.4f);  // on the floor
}

TEST_F(PhysicsTest, BodiesReportTheEulerAnglesTheyWereGiven) {
    BodyDef def = BoxDef({0.5f, 0.5f, 0.5f}, 0);
    def.kinematic = true;
    RigidBody& body = world().AddBody(Make("Body", {}), def);
    const Vec3 cases[] = {{0, 0, 250}, {30, 40, 50}, {300, 10, 120}, {10, 200, 0}};
    for (Vec3 euler : cases) {
        body.object().SetEulerAngles(euler);
        Steps(1);
        const Vec3 e = body.object().eulerAngles();
        EXPECT_NEAR(e.x, euler.x, 1e-3f);
        EXPECT_NEAR(e.y, euler.y, 1e-3f);
        EXPECT_NEAR(e.z, euler.z, 1e-3f);
    }
}

TEST_F(PhysicsTest, BodyThatCollidesWithNothingFallsThroughTheFloorButStaysJointed) {
    Floor();
    BodyDef ghost = BoxDef({0.5f, 0.5f, 0.5f}, 5);
    ghost.collides = false;
    RigidBody& loose = world().AddBody(Make("Loose", {5, -5, 0}), ghost);
    // A box resting on the floor with a heavy ghost held inside the floor below it.
    RigidBody& box = Box("Box", {0, -5.5f, 0});
    RigidBody& water = world().AddBody(Make("Water", {0, -7, 0}), ghost);
    ASSERT_NE(world().CreateFixedJoint(box, water), nullptr);

    for (int i = 0; i < 200; ++i) {
        Steps(1);
        for (const ContactEvent& e : world().contacts()) {
            ASSERT_NE(e.body, &loose);
            ASSERT_NE(e.body, &water);
        }
    }
    EXPECT_LT(loose.object().position().y, -20);
    EXPECT_NEAR(box.object().position().y, -5.5f, 0.05f);
    EXPECT_NEAR(water.object().position().y, -7, 0.05f);
    EXPECT_NEAR(water.object().position().x, 0, 0.05f);
}

TEST_F(PhysicsTest, MovingABodyByHandCarriesTheBodiesWeldedToIt) {
    RigidBody& bottle = Box("Bottle", {0, 0, 0});
    BodyDef ghost = BoxDef({0.3f, 0.3f, 0.3f}, 5);
    ghost.collides = false;
    RigidBody& water = world().AddBody(Make("Water", {0, -1, 0}), ghost);
    world().CreateFixedJoint(bottle, water);

    bottle.object().SetEulerAngles({0, 0, 180});  // turned about its origin: the water goes above
    bottle.object().SetPosition({5, 10, 0});
    const Vec3 w = water.object().position();
    EXPECT_NEAR(w.x, 5, 1e-4f);
    EXPECT_NEAR(w.y, 11, 1e-4f);
    EXPECT_NEAR(water.object().eulerAngles().z, 180, 1e-3f);
    Steps(20);  // they fall as one piece
    EXPECT_NEAR(water.object().position().y - bottle.object().position().y, 1, 0.01f);
    EXPECT_NEAR(bottle.object().eulerAngles().z, 180, 0.5f);
}

// Water in a part-filled bottle: a heavy ghost sliding along the column's axis settles at
// whichever end is down, never leaves its limits, and is carried when the column is moved.
TEST_F(PhysicsTest, SliderLetsTheWaterSettleAtTheLowerEndOfTheColumnWithinItsLimits) {
    struct Case {
        float roll;
        float waterAboveFloor;  // where the water ends up
    };
    for (const Case& c : {Case{0, 0.5f}, Case{180, 1.0f}}) {
        SCOPED_TRACE(c.roll);
        scene = std::make_unique<Scene>(runtime, "Physics");
        Floor();
        // The column stands on its base (origin 4 above the floor) with the water 0.5 above the
        // base, free to slide up to 3 above it.
        RigidBody& column = world().AddBody(Make("Column", {0, -2, 0}), ColumnBody(0.5f, 2));
        BodyDef ghost = BoxDef({0.3f, 0.3f, 0.3f}, 5);
        ghost.collides = false;
        ghost.planar = true;
        RigidBody& water = world().AddBody(Make("Water", {0, -5.5f, 0}), ghost);
        SliderDef slide;
        slide.axis = {0, 1, 0};
        slide.upper = 2.5f;
        slide.damping = 3;
        ASSERT_NE(world().CreateSlider(column, water, slide), nullptr);
        // Turned on the spot by hand: the water turns with the column, at the same place in it.
        column.object().SetEulerAngles({0, 0, c.roll});
        column.object().SetPosition({0, c.roll == 0 ? -2.0f : -6.0f, 0});
        float lowest = 1e9f, highest = -1e9f;
        for (int i = 0; i < 300; ++i) {
            Steps(1);
            // The water's place on the column's axis, from its origin (the top).
            const float along = (water.object().position() - column.object().position()).y *
                                (c.roll == 0 ? 1.0f : -1.0f);
            lowest = std::min(lowest, along);
            highest = std::max(highest, along);
        }
        EXPECT_NEAR(water.object().position().y + 6, c.waterAboveFloor, 0.05f);
        EXPECT_NEAR(water.object().position().x, 0, 0.01f);
        // The limits give a little as the heavy water runs into them, and push it back.
        EXPECT_GE(lowest, -3.5f - 0.2f) << "the water never slides past the base";
        EXPECT_LE(highest, -1.0f + 0.2f) << "nor past the neck";
    }
}

TEST_F(PhysicsTest, FastSmallBodyWithContinuousCollisionStopsOnAThinFloor) {
    struct Case {
        bool continuous;
        bool stops;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        scene = std::make_unique<Scene>(runtime, "Physics");
        Floor(0.05f);
        BodyDef def;
        def.shape.kind = BodyShape::Kind::Sphere;
        def.shape.radius = 0.1f;
        def.continuousCollision = c.continuous;
        RigidBody& pellet = world().AddBody(Make("Pellet", {0, 0, 0}), def);
        pellet.SetVelocity({0, -150, 0});  // 2.25 a step, far more than the floor is thick
        Steps(60);
        EXPECT_EQ(pellet.object().position().y > -6.5f, c.stops) << "continuous " << c.continuous;
    }
}

TEST_F(PhysicsTest, RemovedBodyLeavesItsContactsWithoutEndAndTakesItsJointsAlong) {
    RigidBody& floor = Floor();
    RigidBody& box = Box("Box", {0, -5.5f, 0});
    BodyDef anchorDef = BoxDef({0.2f, 0.2f, 0.2f}, 0);
    anchorDef.kinematic = true;
    anchorDef.collides = false;
    RigidBody& anchor = world().AddBody(Make("Anchor", {0, 5, 0}), anchorDef);
    RigidBody& hanging = Box("Hanging", {0, 4.5f, 0});
    world().CreateHinge(hanging, {{0, 0.5f, 0}, {0, 0, 1}, &anchor});
    Steps(5);
    ASSERT_EQ(EventsOf(floor), std::vector<std::string>{"Stay:Box"});

    scene->Destroy(box.object());
    scene->Destroy(anchor.object());
    scene->RemoveDestroyed();
    Steps(1);
    EXPECT_TRUE(world().contacts().empty());
    Steps(30);
    EXPECT_LT(hanging.object().position().y, 3);  // its hinge went with the anchor
}

// The same scenario twice, from scratch: every pose must match to the bit.
std::vector<float> RunScenario() {
    Runtime runtime;
    Scene scene(runtime, "Determinism");
    PhysicsWorld& world = scene.physics();
    Object& floor = scene.CreateObject("Suelo");
    floor.SetPosition({0, -8, 0});
    world.AddBody(floor, BoxDef({50, 2, 10}, 0));

    BodyDef anchorDef = BoxDef({0.2f, 0.2f, 0.2f}, 0);
    anchorDef.kinematic = true;
    anchorDef.collides = false;
    Object& anchorObject = scene.CreateObject("Anchor");
    anchorObject.SetPosition({0, 2, 0});
    RigidBody& anchor = world.AddBody(anchorObject, anchorDef);

    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 6; ++i) {
        BodyDef def = ColumnBody(0.5f + 0.1f * static_cast<float>(i), 2.5f, i % 2 == 0);
        def.continuousCollision = true;
        def.friction = 0.87f;
        Object& o = scene.CreateObject("Body" + std::to_string(i));
        o.SetPosition({-6.0f + 2.5f * static_cast<float>(i), 4.0f + static_cast<float>(i), 0});
        o.SetEulerAngles({0, 0, 17.0f * static_cast<float>(i)});
        bodies.push_back(&world.AddBody(o, def));
        bodies.back()->SetAngularVelocity({0, 0, 3.0f - static_cast<float>(i)});
    }
    Joint* hinge = world.CreateHinge(*bodies[0], {{0, 0, 0}, {0, 0, -1}, &anchor});
    for (int frame = 0; frame < 200; ++frame) {
        if (frame < 40) anchor.MoveKinematic({0.2f * static_cast<float>(frame), 2, 0});
        if (frame == 40) world.DestroyJoint(hinge);
        world.Step(kStep, 0.5f);
        world.Step(kStep, 1.0f);
    }
    std::vector<float> state;
    for (RigidBody* b : bodies) {
        for (Vec3 v : {b->object().position(), b->object().eulerAngles(), b->velocity(),
                       b->angularVelocity()}) {
            state.insert(state.end(), {v.x, v.y, v.z});
        }
    }
    return state;
}

TEST(PhysicsDeterminismTest, TheSameScenarioGivesBitIdenticalPoses) {
    const std::vector<float> first = RunScenario();
    const std::vector<float> second = RunScenario();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(first[i]), std::bit_cast<uint32_t>(second[i])) << i;
}

}  // namespace
}  // namespace engine
