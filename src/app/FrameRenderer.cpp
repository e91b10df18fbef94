#include "app/FrameRenderer.h"

#include "app/BadgePainter.h"
#include "app/FrameSignature.h"
#include "app/PictureCache.h"
#include "app/TextCache.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "game/words/Words.h"
#include "scenes/BottleLiquid.h"
#include "scenes/GameScene.h"
#include "scenes/assets/BottleArt.h"

namespace app {
namespace {

const SDL_Color kBackground{32, 38, 52, 255};  // without a sky picture

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, PictureCache& pictures, TextCache& texts)
    : renderer_(renderer),
      pictures_(pictures),
      texts_(texts),
      world_(renderer, pictures),
      ui_(renderer, pictures, texts) {
    // Drawn when a pop-up first needs it, not at start-up.
    for (words::Language language : words::kLanguages) {
        const std::string name = scenes::NotLoopedPicture(language);
        if (!pictures_.Has(name))
            pictures_.RegisterLazy(name, [&texts, language] {
                return BadgePainter::NotLooped(texts, words::Say(language, "Not looped!"));
            });
    }
    // The bottles' layers around their liquid, drawn for the models the player shows.
    for (int model = 0; model < scenes::assets::kBottleModelCount; ++model) {
        using scenes::assets::BottleLayer;
        for (auto [name, layer] :
             {std::pair{scenes::BottleUnderLiquidName(model), BottleLayer::UnderLiquid},
              std::pair{scenes::BottleOverLiquidName(model), BottleLayer::OverLiquid}})
            if (!pictures_.Has(name))
                // Captured by copy under a name of its own: the browser build's compiler does
                // not capture structured bindings yet.
                pictures_.RegisterLazy(name, [model, which = layer] {
                    return scenes::assets::DrawBottleLayer(model, which);
                });
    }
    // The stretchable backgrounds of the UI keep their rounded corners at any size: the
    // edges are the corner radius plus the soft shadow, in the pictures' own pixels; the
    // radius is the shape's own, which an outline follows.
    pictures_.SetBorders("panel", {72, 72, 72, 72, 40});
    pictures_.SetBorders("button", {70, 66, 70, 70, 56});
    // The ad card's top edge holds its badge and the top of its media area.
    pictures_.SetBorders("ad_card", {180, 120, 60, 60, 30});
    pictures_.SetBorders("field", {40, 40, 40, 40, 30});
    pictures_.SetBorders("bar_frame", {40, 0, 40, 0, 36});
    pictures_.SetBorders("bar_fill", {40, 0, 40, 0, 29});
}

void FrameRenderer::ForgetTextures(bool everything) {
    world_.ForgetBackdrop();
    if (!everything) return;
    pictures_.ForgetTextures();
    texts_.ForgetTextures();
}

SDL_Color FrameRenderer::StripColour() {
    if (!stripColour_) {
        stripColour_ = kBackground;
        if (const engine::Image* sky = pictures_.Find("sky")) {
            const uint8_t* top = sky->At(sky->width / 2, 0);
            stripColour_ = SDL_Color{top[0], top[1], top[2], 255};
        }
    }
    return *stripColour_;
}

void FrameRenderer::Sign(const engine::Scene* scene, int width, int height, double now,
                         FrameSignature& signature) {
    signature.Add(scene);
    signature.Add(width);
    signature.Add(height);
    if (!scene) return;
    world_.Sign(*scene, width, height, now, signature);
    UiRenderer::Sign(*scene, width, height, now, signature);
}

void FrameRenderer::Draw(const engine::Scene* scene, int width, int height, double now) {
    // The strip the cameras leave free at the top (where the banner sits) continues the sky.
    const SDL_Color strip = StripColour();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, strip.r, strip.g, strip.b, 255);
    SDL_Rect uncovered{0, 0, width, height};
    const engine::Camera* camera = scene ? scene->mainCamera() : nullptr;
    if (camera) {
        // Only what the world leaves uncovered: usually the strip above its viewport.
        const SDL_Rect v = WorldRenderer::ViewportPixels(*camera, width, height);
        if (v.x == 0 && v.w == width && v.y + v.h == height && v.w > 0) uncovered.h = v.y;
    }
    if (uncovered.h > 0) SDL_RenderFillRect(renderer_, &uncovered);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (scene) {
        world_.Draw(*scene, width, height, now);
        ui_.Draw(*scene, width, height, now);
    }
    // A new scene rarely draws what the old one did: let the old pictures go at once.
    if (scene != lastScene_) pictures_.ForgetUnused();
    lastScene_ = scene;
    pictures_.EndFrame();
    texts_.EndFrame();
}

}  // namespace app
