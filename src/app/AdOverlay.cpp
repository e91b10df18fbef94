/*
 * Paints the simulated network's banner and full-screen card with SDL, and takes presses while the
 * card is up. Draw() and Sign() both read the network's current state, so the signature can change
 * along with the picture. All geometry is worked out again from the frame size on every call, and
 * nothing is remembered between frames. TakePress() and DrawCard() must therefore be given the
 * same width and height, or the button that reacts is not the one on screen.
 */
#include "app/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/FrameSignature.h"
#include "app/PictureCache.h"
#include "app/TextCache.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/SimulatedAdNetwork.h"
#include "scenes/assets/UiArt.h"

namespace app {
namespace {

using Showing = engine::SimulatedAdNetwork::Showing;

const SDL_Color kShade{12, 16, 28, 215};
const SDL_Color kCard{255, 255, 255, 255};
const SDL_Color kInk{34, 40, 58, 255};
const SDL_Color kMuted{110, 118, 138, 255};
const SDL_Color kAccent{255, 179, 0, 255};
const SDL_Color kBannerBack{250, 250, 252, 255};
const SDL_Color kCloseReady{46, 125, 255, 255};
const SDL_Color kCloseWaiting{170, 176, 190, 255};

// Rounds to the nearest pixel but gives at least 1, so a tiny frame still yields a usable size.
// Height 960 with 0.026 is 24.96, giving 25.
int Scaled(int height, float fraction) {
    return std::max(1, static_cast<int>(std::lround(height * fraction)));
}

}  // namespace

AdOverlay::AdOverlay(SDL_Renderer* renderer, PictureCache& pictures, TextCache& texts)
    : renderer_(renderer), pictures_(pictures), texts_(texts) {}

// Shared by drawing and hit testing. A 540 x 960 frame gives a 324 x 72 button at (108, 672).
SDL_Rect AdOverlay::CloseButton(int width, int height) {
    const int w = width * 6 / 10, h = Scaled(height, 0.075f);
    return {(width - w) / 2, height * 7 / 10, w, h};
}

bool AdOverlay::TakePress(engine::SimulatedAdNetwork& ads, int x, int y, int width, int height) {
    // With no full-screen ad up the press is left to the game, even one that lands on the banner.
    if (ads.showing() == Showing::Nothing) return false;
    const SDL_Point p{x, y};
    const SDL_Rect close = CloseButton(width, height);
    // The countdown is not looked at here; the press is passed on to Close() either way.
    if (SDL_PointInRect(&p, &close)) ads.Close();
    return true;
}

void AdOverlay::Fill(SDL_Rect rect, SDL_Color c) {
    // SDL's renderer does not blend fills by default. Without this the translucent shade would
    // replace the game's picture instead of darkening it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &rect);
}

// Measures the text at the wanted size and, if it is too wide, shrinks the size in proportion,
// rounding down. Size 40 that measures 300 pixels becomes 32 for a limit of 240.
int AdOverlay::FittedSize(const char* text, int pixelSize, bool bold, int maxWidth) {
    const int wide = texts_.Measure(text, pixelSize, bold).x;
    if (wide <= maxWidth || wide <= 0) return pixelSize;
    return std::max(1, pixelSize * maxWidth / wide);
}

void AdOverlay::Text(const char* text, int pixelSize, bool bold, SDL_Color c, int cx, int cy,
                     int maxWidth) {
    TextCache::Rendered r = texts_.Get(text, FittedSize(text, pixelSize, bold, maxWidth), bold,
                                       TextCache::Align::Center);
    if (!r.texture) return;
    // Get() is not told the colour, so it is applied to the texture here. SDL keeps these settings
    // on the texture, so they are set before each copy lest an earlier colour show.
    SDL_SetTextureColorMod(r.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(r.texture, c.a);
    SDL_Rect dst{cx - r.width / 2, cy - r.height / 2, r.width, r.height};
    SDL_RenderCopy(renderer_, r.texture, nullptr, &dst);
}

void AdOverlay::Sign(const engine::SimulatedAdNetwork& ads, FrameSignature& signature) {
    signature.Add(ads.bannerVisible());
    signature.Add(static_cast<int>(ads.showing()));
    if (ads.showing() == Showing::Nothing) return;
    // The card shows whole seconds left.
    signature.Add(static_cast<int>(std::ceil(ads.SecondsLeft())));
    // Signed apart from the seconds because it decides the close button's colour and label.
    signature.Add(ads.CountdownOver());
}

void AdOverlay::Draw(const engine::SimulatedAdNetwork& ads, const engine::Scene* scene, int width,
                     int height) {
    if (ads.bannerVisible() && scene && scene->mainCamera()) {
        // The viewport height is a share of the frame, and the rest is the banner's. A viewport of
        // 0.9 on 960 pixels leaves a strip of 96; a full-height viewport leaves 0 and no banner.
        const float free = 1.0f - scene->mainCamera()->viewport.height;
        const int strip = static_cast<int>(std::lround(free * height));
        if (strip > 0) DrawBanner(ads, width, strip);
    }
    // Drawn after the banner, so that the card's shade covers it too.
    if (ads.showing() != Showing::Nothing) DrawCard(ads, width, height);
}

void AdOverlay::DrawBanner(const engine::SimulatedAdNetwork&, int width, int strip) {
    Fill({0, 0, width, strip}, kBannerBack);
    Fill({0, strip - 2, width, 2}, SDL_Color{220, 224, 232, 255});
    // The badge's height follows the strip within limits; its width is twice that. A strip of 96
    // on a width of 540 gives 38, between 10 and 45, so the badge is 76 x 38 with a margin of 19.
    const int badge = std::clamp(strip * 2 / 5, 10, width / 12);
    const int margin = badge / 2;
    Fill({margin, (strip - badge) / 2, badge * 2, badge}, kAccent);
    Text("Ad", badge * 2 / 3, true, kInk, margin + badge, strip / 2, badge * 2);
    const int textSize = std::max(9, std::min(strip / 4, width / 30));
    const int textLeft = margin + badge * 2;
    Text("Test banner - simulated ad network", textSize, false, kMuted,
         textLeft + (width - textLeft) / 2, strip / 2, width - textLeft - margin);
}

// Works from the outside in: the card from the frame, the media area from the card's scaled edges,
// then the heading inside the media area. At 540 x 960 the card is 450 x 640 at (45, 160).
AdOverlay::CardLayout AdOverlay::Layout(int width, int height) {
    CardLayout l;
    const int margin = width / 12;
    l.card = {margin, height / 6, width - 2 * margin, height * 2 / 3};
    // The card's edges scale as drawn; its media area starts within the top edge.
    const float k = pictures_.EdgeScale("ad_card", l.card.w, l.card.h, 0);
    // Insets round up, so a fraction of a pixel of the card's edge does not end up inside the
    // media area.
    const int top = static_cast<int>(std::ceil(scenes::assets::kAdCardMediaTop * k));
    const int side = static_cast<int>(std::ceil(40 * k));
    l.media = {l.card.x + side, l.card.y + top, l.card.w - 2 * side, l.card.h - top - side};
    l.medium = Scaled(height, 0.026f);
    l.small = Scaled(height, 0.02f);
    const int room = l.media.w * 9 / 10;
    l.titleSize = FittedSize("Advertisement", Scaled(height, 0.045f), true, room);
    // Measured at the fitted size, since DrawCard() places the line below the heading by the
    // heading's real height.
    const SDL_Point title = texts_.Measure("Advertisement", l.titleSize, true);
    l.title = {l.media.x + (l.media.w - title.x) / 2, l.media.y + l.titleSize / 2, title.x,
               title.y};
    return l;
}

void AdOverlay::DrawCard(const engine::SimulatedAdNetwork& ads, int width, int height) {
    Fill({0, 0, width, height}, kShade);
    const CardLayout l = Layout(width, height);
    // Without a picture a plain rectangle takes its place, and the text is laid out the same way.
    if (SDL_Texture* back = pictures_.Picture("ad_card", l.card.w, l.card.h)) {
        SDL_RenderCopy(renderer_, back, nullptr, &l.card);
    } else {
        Fill(l.card, kCard);
    }
    const bool rewarded = ads.showing() == Showing::Rewarded;
    const int room = l.media.w * 9 / 10, centre = l.media.x + l.media.w / 2;
    const int media = l.media.h;
    Text("Advertisement", l.titleSize, true, kInk, centre, l.title.y + l.title.h / 2, room);
    Text(rewarded ? "Rewarded video" : "Interstitial", l.medium, false, kMuted, centre,
         l.title.y + l.title.h + l.medium, room);
    const int body = l.media.y + media * 2 / 5;
    Text("This is our own simulated ad network:", l.small, false, kMuted, centre, body, room);
    Text("no real ad is shown on this build.", l.small, false, kMuted, centre,
         body + l.small * 3 / 2, room);

    // Rounded up as in Sign(), so text and signature change together: 0.3 s left still reads 1,
    // and 0 appears once no time is left.
    const int left = static_cast<int>(std::ceil(ads.SecondsLeft()));
    std::string countdown;
    if (rewarded)
        countdown = left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned!";
    else
        countdown = left > 0 ? "Close in " + std::to_string(left) + " s" : "You can close the ad";
    Text(countdown.c_str(), l.medium, true,
         rewarded && left == 0 ? SDL_Color{40, 167, 69, 255} : kInk, centre,
         l.media.y + media * 3 / 5, room);

    // A rewarded ad shows an active button from the start, its label warning that closing early
    // forfeits the reward. An interstitial's button stays grey until its countdown is over.
    const bool canClose = rewarded || ads.CountdownOver();
    const SDL_Rect close = CloseButton(width, height);
    Fill(close, canClose ? kCloseReady : kCloseWaiting);
    const char* label = !rewarded ? "Close" : (ads.CountdownOver() ? "Close" : "Close (no reward)");
    Text(label, l.medium, true, SDL_Color{255, 255, 255, 255}, close.x + close.w / 2,
         close.y + close.h / 2, close.w * 9 / 10);
}

}  // namespace app
