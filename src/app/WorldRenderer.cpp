#include "app/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/FrameSignature.h"
#include "app/PictureCache.h"
#include "engine/Camera.h"
#include "engine/Liquid.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TrailRenderer.h"

namespace app {
namespace {

constexpr float kNearDepth = 0.1f;            // world units in front of the camera
constexpr int kMaxTextureSide = 2048;         // pictures drawn larger are stretched from this size
constexpr float kTrailSoftEdgeSpread = 1.7f;  // the trail picture is solid over its middle 60 %
constexpr int kStillFramesToBake = 2;   // frames a lying picture keeps its place before it is baked
constexpr float kLayerPictureMost = 8;  // world units: larger lying pictures (the table) stay out
constexpr float kSurfaceBand = 0.07f;   // world units: the lit band under a liquid's surface
const SDL_Color kSkyFallback{140, 204, 250, 255};
constexpr float kUprightDegrees = 0.01f;  // a picture turned less than this is copied upright

SDL_Color ToSdl(engine::Color c) {
    auto channel = [](float v) {
        return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

float Distance(SDL_FPoint a, SDL_FPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

engine::Vec3 RotateZ(engine::Vec3 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

int TextureSide(float pixels) {
    return std::clamp(static_cast<int>(std::lround(pixels)), 1, kMaxTextureSide);
}

// Where the texels [first, last) of one axis of a copy land, in whole pixels [from, to).
struct CopySpan {
    int first = 0, last = 0, from = 0, to = 0;
};

// Along one axis: the texels of a run of `texels` texels from texel `firstTexel` (the whole
// picture, or a part of it) drawn over [start, start + length) that show within
// [clipFrom, clipTo), and the pixels they cover there. False when none show.
bool VisibleSpan(float start, float length, float texels, float firstTexel, int clipFrom,
                 int clipTo, CopySpan& span) {
    if (length <= 0 || texels <= 0) return false;
    const float perTexel = length / texels;
    const float from = std::max(start, static_cast<float>(clipFrom));
    const float to = std::min(start + length, static_cast<float>(clipTo));
    if (to <= from) return false;
    const int lowest = static_cast<int>(std::floor(firstTexel));
    const int highest = std::max(lowest + 1, static_cast<int>(std::ceil(firstTexel + texels)));
    span.first = std::clamp(static_cast<int>(std::floor(firstTexel + (from - start) / perTexel)),
                            lowest, highest - 1);
    span.last = std::clamp(static_cast<int>(std::ceil(firstTexel + (to - start) / perTexel)),
                           span.first + 1, highest);
    auto pixelOf = [&](int texel) {
        return static_cast<int>(
            std::lround(start + (static_cast<float>(texel) - firstTexel) * perTexel));
    };
    span.from = std::max(clipFrom, pixelOf(span.first));
    span.to = std::min(clipTo, pixelOf(span.last));
    return span.to > span.from;
}

// Where drawing shows: the renderer's clip rectangle, or its whole output without one.
SDL_Rect DrawArea(SDL_Renderer* renderer) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer, &clip);
    if (SDL_RectEmpty(&clip)) {
        clip = {0, 0, 0, 0};
        SDL_GetRendererOutputSize(renderer, &clip.w, &clip.h);
    }
    return clip;
}

// Copies `texture` stretched onto `dst`, only the texels that show inside the draw area: the
// software renderer stretches a picture that reaches past the screen's edge into a scratch
// surface of its whole size first, which for the table's front is most of a frame's time.
void CopyClipped(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& dst) {
    int texW = 0, texH = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH) != 0) return;
    const SDL_Rect clip = DrawArea(renderer);
    CopySpan across, down;
    if (!VisibleSpan(dst.x, dst.w, static_cast<float>(texW), 0, clip.x, clip.x + clip.w, across) ||
        !VisibleSpan(dst.y, dst.h, static_cast<float>(texH), 0, clip.y, clip.y + clip.h, down))
        return;
    const SDL_Rect src{across.first, down.first, across.last - across.first,
                       down.last - down.first};
    const SDL_Rect onScreen{across.from, down.from, across.to - across.from, down.to - down.from};
    SDL_RenderCopy(renderer, texture, &src, &onScreen);
}

}  // namespace

// World points to pixels of the game's screen through the main camera, seen from where the
// frame holds it (SteadyPoses): its position, pitch and field of view, within its viewport.
struct WorldRenderer::Projector {
    const engine::Camera& camera;
    float width, height;
    SteadyPoses::View view;
    engine::Vec3 up{0, 1, 0}, forward{0, 0, 1};
    float tanHalf = 1, aspect = 1;

    Projector(const engine::Camera& camera, float width, float height, SteadyPoses::View view)
        : camera(camera), width(width), height(height), view(view) {
        const float r = view.pitch * std::numbers::pi_v<float> / 180.0f;
        up = {0, std::cos(r), std::sin(r)};
        forward = {0, -std::sin(r), std::cos(r)};
        tanHalf = std::tan(view.fov * std::numbers::pi_v<float> / 360.0f);
        aspect = camera.Aspect(width, height);
    }

    engine::Vec3 Screen(engine::Vec3 world) const {
        const engine::Vec3 rel = world - view.eye;
        const float depth = rel.Dot(forward);
        if (depth <= 0) return {0, 0, depth};
        const engine::ViewportRect& v = camera.viewport;
        const float vx = (rel.x / (depth * tanHalf * aspect) + 1) * 0.5f;
        const float vy = (rel.Dot(up) / (depth * tanHalf) - view.lensShift + 1) * 0.5f;
        return {(v.x + vx * v.width) * width, (1.0f - (v.y + vy * v.height)) * height, depth};
    }
    // Distance in front of the camera along its view direction.
    float Depth(engine::Vec3 p) const { return Screen(p).z; }
    SDL_FPoint operator()(engine::Vec3 p) const {
        const engine::Vec3 s = Screen(p);
        return {s.x, s.y};
    }
    // A point of a picture standing at `origin`, turned to face the camera.
    SDL_FPoint Facing(engine::Vec3 origin, engine::Vec3 offset) const {
        return (*this)(origin + engine::Vec3{offset.x, 0, 0} + up * offset.y);
    }
    // The ray from the eye through a screen pixel.
    engine::Ray Ray(engine::Vec2 pixel) const {
        const engine::ViewportRect& v = camera.viewport;
        const float vx = (pixel.x / width - v.x) / v.width;
        const float vy = (1.0f - pixel.y / height - v.y) / v.height;
        const float right = (2 * vx - 1) * tanHalf * aspect,
                    upward = (2 * vy - 1 + view.lensShift) * tanHalf;
        return {view.eye, (engine::Vec3{right, 0, 0} + up * upward + forward).Normalized()};
    }
};

WorldRenderer::WorldRenderer(SDL_Renderer* renderer, PictureCache& pictures)
    : renderer_(renderer),
      pictures_(pictures),
      sky_(renderer, pictures),
      layer_(renderer, pictures) {}

SDL_Rect WorldRenderer::ViewportPixels(const engine::Camera& camera, int width, int height) {
    const engine::ViewportRect& v = camera.viewport;
    const int x0 = static_cast<int>(std::lround(v.x * width));
    const int x1 = static_cast<int>(std::lround((v.x + v.width) * width));
    // Viewports count from the bottom; pixels from the top.
    const int top = static_cast<int>(std::lround((1.0f - v.y - v.height) * height));
    const int bottom = static_cast<int>(std::lround((1.0f - v.y) * height));
    return {x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
}

WorldRenderer::~WorldRenderer() {
    if (backdrop_) SDL_DestroyTexture(backdrop_);
}

bool WorldRenderer::Placement::SameAs(const Placement& o) const {
    // Far below a pixel: the bottle at rest jitters the camera by that much.
    constexpr float kTolerance = 1e-3f;
    const Footprint& a = where;
    const Footprint& b = o.where;
    return a.sprite == b.sprite && version == o.version && a.picture == b.picture &&
           a.tint == b.tint && std::abs(a.left - b.left) < kTolerance &&
           std::abs(a.right - b.right) < kTolerance && std::abs(a.nearZ - b.nearZ) < kTolerance &&
           std::abs(a.farZ - b.farZ) < kTolerance && std::abs(a.y - b.y) < kTolerance;
}

void WorldRenderer::Prepare(const engine::Scene& scene, const engine::Camera& camera, int height,
                            double now) {
    if (&scene == preparedFor_ && now == preparedAt_) return;
    trails_.Sample(scene, now);
    if (&scene != heldScene_) {
        poses_.Forget();
        heldScene_ = &scene;
    }
    poses_.Prepare(scene, camera, static_cast<float>(height));
    preparedFor_ = &scene;
    preparedAt_ = now;
}

void WorldRenderer::Sign(const engine::Scene& scene, int width, int height, double now,
                         FrameSignature& signature) {
    const engine::Camera* camera = scene.mainCamera();
    signature.Add(camera != nullptr);
    if (!camera || width <= 0 || height <= 0) return;
    Prepare(scene, *camera, height, now);
    const engine::ViewportRect& v = camera->viewport;
    for (float f : {v.x, v.y, v.width, v.height}) signature.Add(f);
    signature.Add(scene.recentredBy());
    const SteadyPoses::View& view = poses_.view();
    signature.Add(view.eye);
    signature.Add(view.pitch);
    signature.Add(view.fov);
    signature.Add(view.lensShift);
    const auto& sprites = scene.ComponentsOfType<engine::Sprite>();
    for (size_t i = 0; i < sprites.size(); ++i) {
        const auto& sprite = static_cast<const engine::Sprite&>(*sprites[i]);
        const engine::Object& object = sprite.object();
        if (object.destroyed() || !object.activeInHierarchy()) continue;
        signature.Add(sprite.sceneOrder());
        SignSprite(sprite, poses_.PoseOf(i), signature);
    }
    const Projector project{*camera, static_cast<float>(width), static_cast<float>(height), view};
    std::vector<SDL_FPoint> points;
    std::vector<float> ages;
    for (const engine::TrailRenderer* trail : trails_.shown()) {
        Ribbon(*trail, project, now, points, ages);
        if (points.size() < 2) continue;  // draws nothing
        signature.Add(trail->baseColor);
        signature.Add(trail->width);
        signature.Add(static_cast<uint64_t>(points.size()));
        signature.Add(trails_.PathOf(trail).back().position);  // sets its width
        for (size_t i = 0; i < points.size(); ++i) {
            signature.Add(points[i].x);
            signature.Add(points[i].y);
            signature.Add(ages[i]);
        }
    }
}

void WorldRenderer::SignSprite(const engine::Sprite& sprite, const SteadyPoses::Pose& pose,
                               FrameSignature& signature) {
    const engine::Object& object = sprite.object();
    signature.Add(pose.position);
    signature.Add(pose.roll);
    signature.Add(object.scale());
    signature.Add(sprite.picture);
    signature.Add(sprite.size);
    signature.Add(sprite.offset);
    signature.Add(sprite.tint);
    signature.Add(sprite.lying);
    signature.Add(sprite.opaque);
    signature.Add(sprite.fixedInWorld);
    const auto* liquid = object.Get<engine::Liquid>();
    if (!liquid || sprite.lying) return;
    for (engine::Vec2 p : liquid->vessel) signature.Add(p);
    for (const engine::Liquid::Look& look : liquid->looks) {
        signature.Add(look.picture);
        signature.Add(look.under);
        signature.Add(look.over);
        signature.Add(look.colour);
        signature.Add(look.fraction);
    }
}

void WorldRenderer::Draw(const engine::Scene& scene, int width, int height, double now) {
    const engine::Camera* camera = scene.mainCamera();
    if (!camera || width <= 0 || height <= 0) return;
    Prepare(scene, *camera, height, now);
    // The next frame samples and prepares afresh, even at the same moment.
    preparedFor_ = nullptr;
    const SDL_Rect viewport = ViewportPixels(*camera, width, height);
    if (viewport.w <= 0 || viewport.h <= 0) return;
    SDL_RenderSetClipRect(renderer_, &viewport);
    FollowWorldMoves(scene);

    const Projector project{*camera, static_cast<float>(width), static_cast<float>(height),
                            poses_.view()};
    const engine::Vec3 eye = project.view.eye;
    std::vector<Standing> standing;
    Gather(scene, standing);
    const std::vector<LyingEntry> entries = LyingEntries(project, viewport);
    std::vector<Placement> placements;
    placements.reserve(entries.size());
    for (LyingEntry entry : entries) placements.push_back(PlacementOf(entry, eye));

    // The pictures lying on the floor that keep their place in view (the floor follows the
    // camera; the marks stay put while the bottle rests) are drawn once into the backdrop with
    // the sky; a frame then copies it instead of drawing them again.
    std::vector<int> stillFor(placements.size(), 0);
    const ViewAngles view{project.view.fov, project.view.pitch};
    const bool sameView = view == lastView_;
    lastView_ = view;
    for (size_t i = 0; sameView && i < placements.size(); ++i) {
        if (i >= lastPlacements_.size() || !placements[i].SameAs(lastPlacements_[i])) break;
        stillFor[i] = lastStillFor_[i] + 1;
    }
    lastPlacements_ = placements;
    lastStillFor_ = stillFor;
    // The backdrop holds while its pictures are where it drew them.
    size_t valid = 0;
    while (valid < backdropPlacements_.size() && valid < placements.size() &&
           placements[valid].SameAs(backdropPlacements_[valid]))
        ++valid;
    const bool holds = backdrop_ && !backdropPlacements_.empty() &&
                       valid == backdropPlacements_.size() &&
                       SDL_RectEquals(&viewport, &backdropViewport_) && view == backdropView_;
    // Pictures join it once still for a while, so a picture that keeps stopping and starting
    // does not make it be drawn again every frame.
    size_t wanted = 0;
    while (wanted < placements.size() && stillFor[wanted] >= kStillFramesToBake) ++wanted;
    if ((!holds && wanted > 0) || (holds && wanted > backdropPlacements_.size()))
        BakeBackdrop(std::vector<LyingEntry>(entries.begin(), entries.begin() + wanted),
                     std::vector<Placement>(placements.begin(), placements.begin() + wanted),
                     viewport, width, height, project);
    else if (!holds)
        backdropPlacements_.clear();
    size_t fromBackdrop = 0;
    if (backdrop_ && !backdropPlacements_.empty()) {
        SDL_RenderCopy(renderer_, backdrop_, &viewport, &viewport);
        fromBackdrop = backdropPlacements_.size();
    }
    if (fromBackdrop == 0) DrawSky(viewport, project);
    for (size_t i = fromBackdrop; i < entries.size(); ++i) DrawEntry(entries[i], project);
    DrawTrails(project, now);
    for (const Standing& s : standing) DrawStanding(*s.sprite, s.pose, project);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // What this frame drew is held until the world moves on screen.
    poses_.Keep();
}

void WorldRenderer::FollowWorldMoves(const engine::Scene& scene) {
    if (&scene != scene_) {
        scene_ = &scene;
        recentredBy_ = scene.recentredBy();
        lastLying_.clear();
        layer_.Forget();
        return;
    }
    const engine::Vec3 moved = recentredBy_ - scene.recentredBy();
    if (moved == engine::Vec3{}) return;
    recentredBy_ = scene.recentredBy();
    for (Footprint& f : lastLying_) f.Move(moved);
    layer_.Move(moved);
}

void WorldRenderer::Gather(const engine::Scene& scene, std::vector<Standing>& standing) {
    lying_.clear();
    const auto& sprites = scene.ComponentsOfType<engine::Sprite>();
    for (size_t i = 0; i < sprites.size(); ++i) {
        const auto& sprite = static_cast<const engine::Sprite&>(*sprites[i]);
        const engine::Object& object = sprite.object();
        if (object.destroyed() || !object.activeInHierarchy()) continue;
        const SteadyPoses::Pose& pose = poses_.PoseOf(i);
        if (!sprite.lying) {
            standing.push_back({&sprite, pose});
            continue;
        }
        lying_.push_back(Footprint::Of(sprite, pose.position));  // where the frame holds it
    }
    stillInWorld_.assign(lying_.size(), 0);
    for (size_t i = 0; i < lying_.size() && i < lastLying_.size(); ++i)
        if (lying_[i].SameAs(lastLying_[i])) stillInWorld_[i] = lastStillInWorld_[i] + 1;
    std::swap(lying_, lastLying_);  // this frame's now in lastLying_, read below
    std::swap(stillInWorld_, lastStillInWorld_);
}

std::vector<WorldRenderer::LyingEntry> WorldRenderer::LyingEntries(const Projector& project,
                                                                   const SDL_Rect& viewport) {
    const std::vector<Footprint>& lying = lastLying_;
    const std::vector<int>& still = lastStillInWorld_;
    auto joins = [&](size_t i) {
        const Footprint& f = lying[i];
        return still[i] >= kStillFramesToBake && f.right - f.left <= kLayerPictureMost &&
               f.farZ - f.nearZ <= kLayerPictureMost;
    };
    std::vector<LyingEntry> entries;
    size_t i = 0;
    for (; i < lying.size() && !joins(i); ++i)
        if (InView(lying[i], project, viewport)) entries.push_back(&lying[i]);
    // The layer: a run of still pictures in drawing order. A picture out of view does not
    // break it (it draws nothing); one in view that may not join ends it.
    std::vector<const Footprint*> run;
    float nearest = 0, farthest = 0;
    for (; i < lying.size(); ++i) {
        if (joins(i)) {
            const Footprint& f = lying[i];
            nearest = run.empty() ? f.nearZ : std::min(nearest, f.nearZ);
            farthest = run.empty() ? f.farZ : std::max(farthest, f.farZ);
            run.push_back(&f);
        } else if (InView(lying[i], project, viewport)) {
            break;
        }
    }
    // The stretch of floor in view at the depths the layer's pictures lie at.
    // A turned camera reaches farther sideways along some rows than others: the widest of the
    // top, middle and bottom rows.
    auto slope = [&](float pixelX, bool leftmost) {
        float widest = 0;
        for (float row : {0.0f, 0.5f, 1.0f}) {
            const float y = static_cast<float>(viewport.y) + static_cast<float>(viewport.h) * row;
            const engine::Vec3 d = project.Ray({pixelX, y}).direction;
            const float s = d.x / std::max(d.z, 1e-3f);
            widest = row == 0.0f ? s : (leftmost ? std::min(widest, s) : std::max(widest, s));
        }
        return widest;
    };
    const float leftSlope = slope(static_cast<float>(viewport.x), true);
    const float rightSlope = slope(static_cast<float>(viewport.x + viewport.w), false);
    const engine::Vec3 eye = project.view.eye;
    const float nearDepth = std::max(kNearDepth, nearest - eye.z);
    const float farDepth = std::max(nearDepth, farthest - eye.z);
    viewLeft_ = eye.x + std::min(leftSlope * nearDepth, leftSlope * farDepth);
    viewRight_ = eye.x + std::max(rightSlope * nearDepth, rightSlope * farDepth);
    layer_.Update(run, viewLeft_, viewRight_);
    if (layer_.texture()) entries.push_back(nullptr);
    for (; i < lying.size(); ++i)
        if (InView(lying[i], project, viewport)) entries.push_back(&lying[i]);
    return entries;
}

bool WorldRenderer::InView(const Footprint& where, const Projector& project,
                           const SDL_Rect& viewport) const {
    const float cameraZ = project.view.eye.z;
    if (where.farZ - cameraZ < kNearDepth) return false;  // wholly behind the camera
    if (where.nearZ - cameraZ < kNearDepth) return true;  // reaches past it: drawn cut
    float left = 1e30f, right = -1e30f, top = 1e30f, bottom = -1e30f;
    for (float x : {where.left, where.right})
        for (float z : {where.nearZ, where.farZ}) {
            const SDL_FPoint p = project({x, where.y, z});
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    return right >= static_cast<float>(viewport.x) &&
           left <= static_cast<float>(viewport.x + viewport.w) &&
           bottom >= static_cast<float>(viewport.y) &&
           top <= static_cast<float>(viewport.y + viewport.h);
}

WorldRenderer::Placement WorldRenderer::PlacementOf(LyingEntry entry, engine::Vec3 eye) const {
    Placement placement;
    placement.where = entry ? *entry : layer_.stretch();
    placement.where.Move({-eye.x, -eye.y, -eye.z});
    if (!entry) placement.version = layer_.version();
    return placement;
}

void WorldRenderer::DrawEntry(LyingEntry entry, const Projector& project) {
    if (entry) {
        DrawLying(*entry, nullptr, project);
        return;
    }
    // Only the painted part of the layer that is in view: the rest would be drawn clear.
    const Footprint& all = layer_.stretch();
    const Footprint part = layer_.Drawn(viewLeft_, viewRight_);
    if (part.right <= part.left || part.farZ <= part.nearZ) return;
    const float width = all.right - all.left, depth = all.farZ - all.nearZ;
    const SDL_FRect uv{(part.left - all.left) / width, (all.farZ - part.farZ) / depth,
                       (part.right - part.left) / width, (part.farZ - part.nearZ) / depth};
    DrawLying(part, layer_.texture(), project, uv);
}

void WorldRenderer::BakeBackdrop(const std::vector<LyingEntry>& entries,
                                 std::vector<Placement> placements, const SDL_Rect& viewport,
                                 int width, int height, const Projector& project) {
    backdropPlacements_.clear();
    if (backdrop_ && (backdropW_ != width || backdropH_ != height)) {
        SDL_DestroyTexture(backdrop_);
        backdrop_ = nullptr;
    }
    if (!backdrop_) {
        // The window's own format, so the copy each frame is a plain one.
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        const Uint32 format = window ? SDL_GetWindowPixelFormat(window)
                                     : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
        backdrop_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!backdrop_) return;  // drawn directly every frame instead
        SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
        backdropW_ = width;
        backdropH_ = height;
    }
    if (SDL_SetRenderTarget(renderer_, backdrop_) != 0) return;
    SDL_RenderSetClipRect(renderer_, &viewport);
    DrawSky(viewport, project);
    for (LyingEntry entry : entries) DrawEntry(entry, project);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, &viewport);
    backdropPlacements_ = std::move(placements);
    backdropViewport_ = viewport;
    backdropView_ = {project.view.fov, project.view.pitch};
}

void WorldRenderer::DrawSky(const SDL_Rect& viewport, const Projector& project) {
    if (sky_.Paint(project.camera, viewport, static_cast<int>(project.width),
                   static_cast<int>(project.height)))
        return;
    SDL_SetRenderDrawColor(renderer_, kSkyFallback.r, kSkyFallback.g, kSkyFallback.b, 255);
    SDL_RenderFillRect(renderer_, &viewport);
}

bool WorldRenderer::StandingCorners(const engine::Sprite& sprite, const SteadyPoses::Pose& pose,
                                    const Projector& project, SDL_FPoint (&corners)[4]) const {
    const engine::Vec3 origin = pose.position;
    if (project.Depth(origin) < kNearDepth) return false;
    const engine::Vec3 scale = sprite.object().scale();
    const float roll = pose.roll;
    const float hw = sprite.size.x * scale.x / 2, hh = sprite.size.y * scale.y / 2;
    const float ox = sprite.offset.x * scale.x, oy = sprite.offset.y * scale.y;
    // Top-left, top-right, bottom-right, bottom-left of the picture in the object's frame.
    const engine::Vec3 local[4] = {
        {ox - hw, oy + hh, 0}, {ox + hw, oy + hh, 0}, {ox + hw, oy - hh, 0}, {ox - hw, oy - hh, 0}};
    for (int i = 0; i < 4; ++i) {
        const engine::Vec3 offset = RotateZ(local[i], roll);
        corners[i] =
            sprite.fixedInWorld ? project(origin + offset) : project.Facing(origin, offset);
    }
    return true;
}

void WorldRenderer::DrawStanding(const engine::Sprite& sprite, const SteadyPoses::Pose& pose,
                                 const Projector& project) {
    SDL_FPoint corners[4];
    if (!StandingCorners(sprite, pose, project, corners)) return;
    const engine::Object& object = sprite.object();
    const float roll = pose.roll;

    const auto* liquid = object.Get<engine::Liquid>();
    const engine::Liquid::Look* look = liquid ? liquid->LookFor(sprite.picture) : nullptr;
    if (!look) {
        DrawPicture(sprite.picture, corners, sprite.tint, roll, sprite.opaque);
        return;
    }
    // The liquid between the picture's two layers, level whatever the roll.
    DrawPicture(look->under, corners, sprite.tint, roll, false);
    DrawLiquid(*liquid, *look, pose, project);
    DrawPicture(look->over, corners, sprite.tint, roll, false);
}

void WorldRenderer::DrawPicture(const std::string& picture, const SDL_FPoint (&corners)[4],
                                engine::Color tintColour, float roll, bool opaque) {
    const int texW = TextureSide(Distance(corners[0], corners[1]));
    const int texH = TextureSide(Distance(corners[0], corners[3]));
    SDL_Texture* texture = pictures_.PictureNear(picture, texW, texH);
    const float wrapped = std::remainder(roll, 360.0f);
    const SDL_Color tint = ToSdl(tintColour);
    if (texture && std::abs(wrapped) < kUprightDegrees) {
        // Upright: a plain copy, the fast path of every renderer (without blending when the
        // picture has nothing to blend).
        const bool plain = opaque && tint.a == 255;
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        if (plain) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        const SDL_FRect dst{corners[0].x, corners[0].y, corners[1].x - corners[0].x,
                            corners[3].y - corners[0].y};
        CopyClipped(renderer_, texture, dst);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        if (plain) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return;
    }
    const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
    vertices_.clear();
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], tint, {u[i], v[i]}});
    indices_.assign({0, 1, 2, 0, 2, 3});
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void WorldRenderer::DrawLiquid(const engine::Liquid& liquid, const engine::Liquid::Look& look,
                               const SteadyPoses::Pose& pose, const Projector& project) {
    const engine::Object& object = liquid.object();
    const float roll = pose.roll;
    const std::vector<engine::Vec2> outline =
        engine::LiquidOutline(liquid.vessel, roll, look.fraction);
    if (outline.size() < 3) return;
    float left = 1e30f, right = -1e30f;
    for (engine::Vec2 p : liquid.vessel) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    const engine::Vec3 origin = pose.position, scale = object.scale();
    auto toScreen = [&](engine::Vec2 p) {
        return project.Facing(origin, RotateZ({p.x * scale.x, p.y * scale.y, 0}, roll));
    };
    // Lit like the bottle's round body: darker at the walls, a bright band left of the middle.
    auto shaded = [&](engine::Vec2 p) {
        const float across = std::clamp((p.x - left) / std::max(right - left, 1e-3f), 0.f, 1.f);
        const float amount =
            across < 0.3f ? -0.35f + 0.57f * across / 0.3f : 0.22f - 0.64f * (across - 0.3f) / 0.7f;
        engine::Color c = look.colour;
        const float target = amount >= 0 ? 1.f : 0.f, t = std::abs(amount);
        c.r += (target - c.r) * t;
        c.g += (target - c.g) * t;
        c.b += (target - c.b) * t;
        return ToSdl(c);
    };
    vertices_.clear();
    indices_.clear();
    for (engine::Vec2 p : outline) vertices_.push_back({toScreen(p), shaded(p), {0, 0}});
    for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i)
        indices_.insert(indices_.end(), {0, i, i + 1});
    // The surface, from the last point to the first, catches the light: a thin band under it.
    const engine::Vec2 a = outline.back(), b = outline.front();
    const float r = roll * std::numbers::pi_v<float> / 180;
    const engine::Vec2 down{-std::sin(r) * kSurfaceBand, -std::cos(r) * kSurfaceBand};
    engine::Color light = look.colour;
    light.r += (1 - light.r) * 0.45f;
    light.g += (1 - light.g) * 0.45f;
    light.b += (1 - light.b) * 0.45f;
    light.a *= 0.85f;
    const SDL_Color surface = ToSdl(light);
    const int base = static_cast<int>(vertices_.size());
    for (engine::Vec2 p :
         {a, b, engine::Vec2{b.x + down.x, b.y + down.y}, engine::Vec2{a.x + down.x, a.y + down.y}})
        vertices_.push_back({toScreen(p), surface, {0, 0}});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void WorldRenderer::DrawLying(const Footprint& where, SDL_Texture* texture,
                              const Projector& project, SDL_FRect uv) {
    const float width = where.right - where.left, depth = where.farZ - where.nearZ;
    if (width <= 0 || depth <= 0) return;
    const float cx = where.left + width / 2;
    // The picture's top edge is the far edge (larger z); v runs from far (0) to near (1).
    const float farDepth = project.Depth({cx, where.y, where.farZ});
    if (farDepth < kNearDepth) return;  // wholly behind the camera
    // The part in front of the camera.
    float nearZ = where.nearZ;
    const float nearDepth = project.Depth({cx, where.y, nearZ});
    if (nearDepth < kNearDepth) nearZ += depth * (kNearDepth - nearDepth) / (farDepth - nearDepth);
    const SDL_FPoint farLeft = project({where.left, where.y, where.farZ});
    const SDL_FPoint nearLeft = project({where.left, where.y, nearZ});
    if (!texture) {
        const SDL_FPoint farRight = project({where.right, where.y, where.farZ});
        const SDL_FPoint nearRight = project({where.right, where.y, nearZ});
        const float widest = std::max(Distance(farLeft, farRight), Distance(nearLeft, nearRight));
        const float tall = std::abs(nearLeft.y - farLeft.y) * depth / (where.farZ - nearZ);
        texture = pictures_.PictureNear(where.picture, TextureSide(widest), TextureSide(tall));
    }
    // Without its picture, a plain patch of its tint.
    int texW = 1, texH = 1;
    if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH) != 0) return;
    const SDL_Rect clip = DrawArea(renderer_);

    // The camera only pitches: a row of pixels sees the floor at one depth, along which the
    // picture runs straight. So the picture is drawn a row at a time, each row one stretched
    // copy of a row of texels: true perspective, and on the software renderer far cheaper than
    // triangles.
    const int top = std::max(clip.y, static_cast<int>(std::floor(std::min(farLeft.y, nearLeft.y))));
    const int bottom =
        std::min(clip.y + clip.h, static_cast<int>(std::ceil(std::max(farLeft.y, nearLeft.y))));
    const float firstTexel = uv.x * static_cast<float>(texW);
    const float texelsAcross = uv.w * static_cast<float>(texW);
    const SDL_Color tint = ToSdl(where.tint);
    if (texture) {
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
    } else {
        SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
    }
    for (int row = top; row < bottom; ++row) {
        const engine::Ray ray = project.Ray({project.width / 2, static_cast<float>(row) + 0.5f});
        if (std::abs(ray.direction.y) < 1e-6f) continue;
        const float along = (where.y - ray.origin.y) / ray.direction.y;
        const float z = ray.origin.z + ray.direction.z * along;
        if (along <= 0 || z < nearZ || z > where.farZ) continue;
        const float left = project({where.left, where.y, z}).x;
        const float right = project({where.right, where.y, z}).x;
        CopySpan across;
        if (!VisibleSpan(left, right - left, texelsAcross, firstTexel, clip.x, clip.x + clip.w,
                         across))
            continue;
        const float v = uv.y + uv.h * (where.farZ - z) / depth;
        const int texelRow =
            std::clamp(static_cast<int>(v * static_cast<float>(texH)), 0, texH - 1);
        const SDL_Rect src{across.first, texelRow, across.last - across.first, 1};
        const SDL_Rect dst{across.from, row, across.to - across.from, 1};
        if (texture)
            SDL_RenderCopy(renderer_, texture, &src, &dst);
        else
            SDL_RenderFillRect(renderer_, &dst);
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
}

void WorldRenderer::Ribbon(const engine::TrailRenderer& trail, const Projector& project, double now,
                           std::vector<SDL_FPoint>& points, std::vector<float>& ages) const {
    points.clear();
    ages.clear();
    const auto& path = trails_.PathOf(&trail);
    if (path.size() < 2 || trail.lifetime <= 0) return;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (project.Depth(it->position) < kNearDepth) break;
        const SDL_FPoint p = project(it->position);
        if (!points.empty() && Distance(points.back(), p) < 0.5f) continue;
        points.push_back(p);
        ages.push_back(static_cast<float>(std::clamp((now - it->time) / trail.lifetime, 0.0, 1.0)));
    }
}

void WorldRenderer::DrawTrails(const Projector& project, double now) {
    std::vector<SDL_FPoint> points;
    std::vector<float> ages;
    for (const engine::TrailRenderer* trail : trails_.shown()) {
        Ribbon(*trail, project, now, points, ages);
        if (points.size() < 2) continue;
        const auto& path = trails_.PathOf(trail);
        const engine::Vec3 head = path.back().position;
        const float pixelsPerUnit = Distance(project(head), project(head + engine::Vec3{1, 0, 0}));
        SDL_Texture* texture = pictures_.Picture("trail", pictures_.NativeSize("trail").x,
                                                 pictures_.NativeSize("trail").y);
        engine::Color base = trail->baseColor;
        vertices_.clear();
        indices_.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const SDL_FPoint prev = points[i == 0 ? 0 : i - 1];
            const SDL_FPoint next = points[i + 1 < points.size() ? i + 1 : i];
            float dx = next.x - prev.x, dy = next.y - prev.y;
            const float len = std::max(std::hypot(dx, dy), 1e-4f);
            dx /= len;
            dy /= len;
            const float fade = 1.0f - ages[i];
            // The picture's edges are soft: it is drawn wider so that its solid part has the
            // trail's width at the head, narrowing to half of it at the tail.
            const float spread = texture ? kTrailSoftEdgeSpread : 1.0f;
            const float half = trail->width * spread * pixelsPerUnit * (0.5f + 0.5f * fade) / 2;
            engine::Color c = base;
            // The picture fades along the ribbon by itself; without it the vertices do.
            if (!texture) c.a *= fade;
            const SDL_Color color = ToSdl(c);
            vertices_.push_back(
                {{points[i].x - dy * half, points[i].y + dx * half}, color, {ages[i], 0}});
            vertices_.push_back(
                {{points[i].x + dy * half, points[i].y - dx * half}, color, {ages[i], 1}});
            if (i == 0) continue;
            const int a = static_cast<int>(2 * (i - 1)), b = a + 1, c2 = a + 2, d = a + 3;
            indices_.insert(indices_.end(), {a, b, d, a, d, c2});
        }
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    }
}

}  // namespace app
