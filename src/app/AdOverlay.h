// Draws what the simulated ad network shows over the game, and takes the player's taps on it:
// the banner in the strip the cameras leave free at the top, and a full-screen "Advertisement"
// card with its countdown and close button. Owns nothing; the renderer and caches outlive it.
#pragma once

#include <SDL2/SDL.h>

namespace engine {
class Scene;
class SimulatedAdNetwork;
}  // namespace engine

namespace app {

class FrameSignature;
class PictureCache;
class TextCache;

class AdOverlay {
public:
    AdOverlay(SDL_Renderer* renderer, PictureCache& pictures, TextCache& texts);

    // Draws over a frame of width x height pixels (the banner strip's height comes from the
    // main camera's viewport).
    void Draw(const engine::SimulatedAdNetwork& ads, const engine::Scene* scene, int width,
              int height);
    // Feeds `signature` what Draw() would show now (the banner, the card, its countdown).
    static void Sign(const engine::SimulatedAdNetwork& ads, FrameSignature& signature);
    // While a full-screen ad is up, every press belongs to it: a press on the close button
    // closes it (an interstitial only once its countdown is over). Returns whether the press
    // was taken.
    static bool TakePress(engine::SimulatedAdNetwork& ads, int x, int y, int width, int height);

    // The close button of the full-screen card on a width x height frame.
    static SDL_Rect CloseButton(int width, int height);

    // Where the full-screen card puts its parts on a width x height frame: everything it
    // writes lies in the media area, under the card's "AD" strip and inside its sides.
    struct CardLayout {
        SDL_Rect card, media;
        SDL_Rect title;                            // the "Advertisement" heading as drawn
        int titleSize = 0, medium = 0, small = 0;  // text sizes in pixels
    };
    CardLayout Layout(int width, int height);

private:
    void DrawBanner(const engine::SimulatedAdNetwork& ads, int width, int stripHeight);
    void DrawCard(const engine::SimulatedAdNetwork& ads, int width, int height);
    // Centred on (centreX, centreY), shrunk if need be to fit maxWidth.
    void Text(const char* text, int pixelSize, bool bold, SDL_Color colour, int centreX,
              int centreY, int maxWidth);
    int FittedSize(const char* text, int pixelSize, bool bold, int maxWidth);
    void Fill(SDL_Rect rect, SDL_Color colour);

    SDL_Renderer* renderer_;
    PictureCache& pictures_;
    TextCache& texts_;
};

}  // namespace app
