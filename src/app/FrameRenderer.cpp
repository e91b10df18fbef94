#include "app/FrameRenderer.h"

#include "app/BadgePainter.h"
#include "app/PictureCache.h"
#include "app/TextCache.h"

namespace app {
namespace {

const SDL_Color kBackground{32, 38, 52, 255};  // behind the world: the banner's strip

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, PictureCache& pictures, TextCache& texts)
    : renderer_(renderer),
      pictures_(pictures),
      texts_(texts),
      world_(renderer, pictures),
      ui_(renderer, pictures, texts) {
    if (!pictures_.Has("notlooped")) pictures_.Register("notlooped", BadgePainter::NotLooped(texts));
}

void FrameRenderer::Draw(const engine::Scene* scene, int width, int height, double now) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, 255);
    const SDL_Rect all{0, 0, width, height};
    SDL_RenderFillRect(renderer_, &all);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (scene) {
        world_.Draw(*scene, width, height, now);
        ui_.Draw(*scene, width, height, now);
    }
    pictures_.EndFrame();
    texts_.EndFrame();
}

}  // namespace app
