// The menu controller: the music switch.
#include "engine/Runtime.h"
#include "game/CanvasScript.h"
#include "game/progress/SavedProgress.h"

namespace {

// The loudness while the music is on. It shares its name with progress::kVolumenMusica, the store
// key that holds 1 or 0, so the qualifier matters.
constexpr float kVolumenMusica = 0.1f;

}  // namespace

void CanvasScript::InicializarMusica() {
    if (progress::SavedProgress(runtime().store()).Get(progress::kVolumenMusica) == 1) {
        musica->SetVolume(kVolumenMusica);
        iconoMusica->picture = musicaActiva;
    } else {
        musica->SetVolume(0);
        iconoMusica->picture = musicaMuted;
    }
}

// The exact comparison relies on the volume having been set from the same constant; a volume other
// than 0.1 counts as off and is switched on.
void CanvasScript::CambiarMusica() {
    PlayClick();
    progress::SavedProgress saved(runtime().store());
    // Decided by the live volume, not by the stored choice.
    if (musica->volume() == kVolumenMusica) {
        musica->SetVolume(0);
        iconoMusica->picture = musicaMuted;
        saved.Set(progress::kVolumenMusica, 0);
    } else {
        musica->SetVolume(kVolumenMusica);
        iconoMusica->picture = musicaActiva;
        saved.Set(progress::kVolumenMusica, 1);
    }
}
