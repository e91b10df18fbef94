// The motions of the animation states the game plays by name (engine::Animator): the model only
// says which state plays and since when; the front end knows what each state looks like.
//   "AnimIntroLogo"  the loading screen's logo, carried over into the game scene, glides and
//                    shrinks onto the menu's own logo (the shown UI element "Logo") in 0.5 s of
//                    game time, easing in and out; with no menu logo it rises and fades out.
//                    Until it has landed it stands in for the menu logo, which is not drawn.
// Unknown states and objects without an Animator are drawn where they are.
#pragma once

#include <SDL2/SDL.h>

namespace engine {
class Object;
}

namespace app {

class AnimationMotion {
public:
    static constexpr double kIntroLogoSeconds = 0.5;  // game time

    // Moves the screen rectangle of a UI object (and its opacity, 0..1) to where its animation
    // puts it now, on a screen of width x height pixels.
    static void Apply(const engine::Object& object, int width, int height, SDL_FRect& rect,
                      float& opacity);
    // Whether an object is not drawn this frame because an animation stands in for it.
    static bool StoodInFor(const engine::Object& object);
};

}  // namespace app
