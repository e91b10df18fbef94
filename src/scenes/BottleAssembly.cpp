#include "scenes/BottleAssembly.h"

#include "engine/Object.h"
#include "engine/PhysicsWorld.h"
#include "engine/RigidBody.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TrailRenderer.h"
#include "scenes/BottleLiquid.h"
#include "scenes/BottleShape.h"
#include "scenes/assets/BottleLayout.h"

namespace scenes {
namespace {

using engine::Object;
using engine::Scene;
using engine::Vec3;

Object& BuildBody(Scene& scene, Vec3 base) {
    Object& bottleObject = scene.CreateObject("Botella");
    bottleObject.SetPosition({base.x, base.y + bottle::kBodyHeight, 0});
    scene.physics().AddBody(bottleObject, bottle::BottleBodyDef());
    // The pictures carry a thin clear margin around the bottle's outline.
    bottleObject.Add<engine::Sprite>(
        "bottle0",
        engine::Vec2{assets::BottleLayout::kImageWorldWidth,
                     assets::BottleLayout::kImageWorldHeight},
        engine::Vec2{0, (bottle::kCapHeight - bottle::kBodyHeight) / 2});
    AddBottleLiquid(bottleObject);
    return bottleObject;
}

void BuildCap(Scene& scene, Object& bottleObject, engine::RigidBody& bottleBody) {
    Object& cap = scene.CreateObject("Tapon", &bottleObject);
    cap.SetLocalPosition({0, bottle::kCapHeight / 2, 0});
    engine::BodyShape capShape;
    capShape.halfExtents = {bottle::kCapHalfWidth + 0.25f, bottle::kCapHeight / 2 + 0.2f,
                            bottle::kHalfDepth + 0.5f};
    scene.physics().AddRayTarget(cap, bottleBody, capShape);
    // Round it, a finger-sized margin: 3 x 3 world units are 48 dp on a 360 x 640 dp phone under
    // its banner, the least a touch target should be. It lies a little behind the cap's own
    // target, so a press on the cap still anchors where it always did, and in front of the body.
    constexpr float kCapGrabHalfSide = 1.5f;
    engine::BodyShape margin;
    margin.halfExtents = {kCapGrabHalfSide, kCapGrabHalfSide, bottle::kHalfDepth + 0.45f};
    scene.physics().AddRayTarget(cap, bottleBody, margin);
}

Object& BuildTrail(Scene& scene, Object& bottleObject) {
    Object& trail = scene.CreateObject("Trail", &bottleObject);
    trail.SetLocalPosition(bottle::EmptyCentreOfMass());
    trail.Add<engine::TrailRenderer>();
    trail.SetActive(false);
    return trail;
}

// The water: heavy, sliding along the bottle's axis between the base and the neck, so it settles
// at whichever end is down. It starts at the base of the standing bottle. Its ball touches the
// floor only when the bottle sinks into it on a hard landing, and then holds it up.
Object& BuildWater(Scene& scene, Vec3 basePosition) {
    Object& water = scene.CreateObject("botella2");
    water.SetPosition({basePosition.x, basePosition.y + bottle::kWaterLowest, 0});
    engine::BodyDef def;
    def.shape.kind = engine::BodyShape::Kind::Sphere;
    def.shape.radius = bottle::kWaterRadius;
    def.mass = bottle::kWaterMass;
    def.continuousCollision = true;
    def.friction = bottle::kFriction;
    def.restitution = bottle::kRestitution;
    def.rayTarget = false;
    def.planar = true;
    def.neverSleeps = true;
    def.linearDamping = bottle::kWaterLinearDamping;
    def.angularDamping = bottle::kWaterAngularDamping;
    scene.physics().AddBody(water, def);
    return water;
}

void LinkWater(Scene& scene, engine::RigidBody& bottleBody, engine::RigidBody& water) {
    engine::SliderDef slide;
    slide.axis = {0, 1, 0};
    slide.lower = 0;
    slide.upper = bottle::kWaterHighest - bottle::kWaterLowest;
    slide.damping = bottle::kWaterDrag;
    scene.physics().CreateSlider(bottleBody, water, slide);
}

Object& BuildAnchor(Scene& scene, Vec3 position) {
    Object& anchor = scene.CreateObject("PosicionAnclaje");
    anchor.SetPosition(position);
    engine::BodyDef def;
    def.shape.kind = engine::BodyShape::Kind::Sphere;
    def.shape.radius = 0.2f;
    def.kinematic = true;
    def.collides = false;
    def.rayTarget = false;
    def.neverSleeps = true;
    scene.physics().AddBody(anchor, def);
    return anchor;
}

}  // namespace

AssembledBottle BuildBottle(Scene& scene, Vec3 base) {
    Object& bottleObject = BuildBody(scene, base);
    engine::RigidBody& bottleBody = *bottleObject.body();
    BuildCap(scene, bottleObject, bottleBody);
    Object& trail = BuildTrail(scene, bottleObject);
    Object& water = BuildWater(scene, base);
    LinkWater(scene, bottleBody, *water.body());
    Object& anchor = BuildAnchor(scene, bottleObject.position() + Vec3{0, bottle::kCapHeight, 0});
    return {bottleObject, bottleBody, water, trail, anchor};
}

}  // namespace scenes
