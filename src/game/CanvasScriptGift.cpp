// The menu controller: trails, bottle models and the star gift.
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/TrailRenderer.h"
#include "game/CanvasScript.h"
#include "game/Collection.h"
#include "game/progress/SavedProgress.h"

namespace {

// The star gift's show, in game seconds.
constexpr float kSegundosRegalo = 20.0f;

}  // namespace

// Ownership is judged by whether the preview on the key is active, not by the unlock flag, so a
// trail just won can't be chosen until MaterializarDesbloqueos has shown its preview. A refused
// choice changes neither the outline nor the stored value.
void CanvasScript::CambiarTrail(int32_t colorTrail) {
    PlayClick();
    // An index no button has (a damaged stored choice) is refused like a locked colour.
    if (colorTrail < 0 || colorTrail >= collection::kTrailCount) return;
    if (!muestraBotonTrail[static_cast<size_t>(colorTrail)]->activeSelf()) return;
    for (engine::UiButton* boton : botonTrail) boton->outline = false;
    botonTrail[static_cast<size_t>(colorTrail)]->outline = true;
    if (colorTrail == 0) {
        trailBotella->SetActive(false);
    } else {
        trailBotella->SetActive(true);
        engine::Color colour = collection::TrailColour(colorTrail);
        // TrailColour gives alpha 1, so the trail's own 0.75 has to be put in before the colour is
        // applied.
        colour.a = collection::kTrailAlpha;
        trailBotella->Get<engine::TrailRenderer>()->baseColor = colour;
    }
    progress::SavedProgress(runtime().store()).Set(progress::kUltimoTrail, colorTrail);
}

// Goes through the same steps as CambiarTrail. The range check has to come first, because the
// index is then used on the preview, button and picture arrays.
void CanvasScript::CambiarBotella(int32_t modeloBotella) {
    PlayClick();
    if (modeloBotella < 0 || modeloBotella >= collection::kBottleCount) return;
    const auto i = static_cast<size_t>(modeloBotella);
    if (!muestraBotonBotella[i]->activeSelf()) return;
    for (engine::UiButton* boton : botonModeloBotella) boton->outline = false;
    botonModeloBotella[i]->outline = true;
    Botella->object().Get<engine::Sprite>()->picture = spriteBotella[i];
    progress::SavedProgress(runtime().store()).Set(progress::kUltimoModeloBotella, modeloBotella);
}

void CanvasScript::LeerDesbloqueos() {
    progress::SavedProgress saved(runtime().store());
    // The key arrays start at colour 1, so colour 1 is read from index 0 and colour 5 from index
    // 4; entry 0, no trail, has no flag.
    for (int32_t i = 1; i < collection::kTrailCount; ++i)
        TrailFlag(i) = saved.Get(progress::kColorDesbloqueado[static_cast<size_t>(i - 1)]);
    for (int32_t i = 1; i < collection::kBottleCount; ++i)
        BottleFlag(i) = saved.Get(progress::kBotellaDesbloqueada[static_cast<size_t>(i - 1)]);
    MaterializarDesbloqueos();
}

void CanvasScript::MaterializarDesbloqueos() {
    // Only ever unlocks: a preview is never hidden again, a padlock never shown again.
    for (int32_t i = 1; i < collection::kTrailCount; ++i)
        if (TrailFlag(i) == 1) muestraBotonTrail[static_cast<size_t>(i)]->SetActive(true);
    for (int32_t i = 1; i < collection::kBottleCount; ++i) {
        if (BottleFlag(i) != 1) continue;
        candadoBotella[static_cast<size_t>(i)]->SetActive(false);
        muestraBotonBotella[static_cast<size_t>(i)]->SetActive(true);
    }
}

// Writes ones and skips the rest, so a flag that is 0 in memory can't wipe an unlock already in
// the store.
void CanvasScript::GuardarDesbloqueos() {
    progress::SavedProgress saved(runtime().store());
    for (int32_t i = 1; i < collection::kTrailCount; ++i)
        if (TrailFlag(i) == 1)
            saved.Set(progress::kColorDesbloqueado[static_cast<size_t>(i - 1)], 1);
    for (int32_t i = 1; i < collection::kBottleCount; ++i)
        if (BottleFlag(i) == 1)
            saved.Set(progress::kBotellaDesbloqueada[static_cast<size_t>(i - 1)], 1);
}

// With fewer than 3 stars nothing happens, not even the click. Otherwise the price is taken before
// the show starts: 4 stars leave 1, whatever the prize.
void CanvasScript::ComprarRegalo() {
    progress::SavedProgress saved(runtime().store());
    const int32_t estrellas = saved.Get(progress::kEstrellas);
    if (estrellas < collection::kGiftPrice) return;
    PlayClick();
    // Each of the thirteen prizes 1 in 13, owned or not.
    const int32_t premio = runtime().random().Range(1, collection::kPrizeCount + 1);
    saved.Add(progress::kEstrellas, -collection::kGiftPrice);
    MostrarEstrellas();
    AnimacionRegalo(premio);
}

void CanvasScript::AnimacionRegalo(int32_t premio) {
    if (premio < 1 || premio > collection::kPrizeCount) {
        engine::Log::Error("No gift numbered " + std::to_string(premio));
        return;
    }
    // While the shade takes the presses, ControlBotella::Update leaves them alone, so the bottle
    // can't be grabbed during the show.
    bloqueoPantalla->SetActive(true);
    camionRegalo->SetActive(true);
    cajaRegalo->SetActive(true);
    fondoRegalo->SetActive(true);
    textoRegalo->object().SetActive(true);
    Invoke(&CanvasScript::DesactivarAnimacionRegalo, "DesactivarAnimacionRegalo", kSegundosRegalo);
    // Prizes 6 to 13 become models 1 to 8, so prize 8 gives 8 - 6 + 1 = model 3; prizes 1 to 5 are
    // used directly as trail colours.
    if (premio >= collection::kFirstBottlePrize) {
        const int32_t modelo = premio - collection::kFirstBottlePrize + 1;
        objetoRegalo->picture = spriteBotella[static_cast<size_t>(modelo)];
        objetoRegalo->object().SetActive(true);
        BottleFlag(modelo) = 1;
        textoRegalo->text = Texto(collection::BottleGiftText(modelo));
    } else {
        trailRegalo->tint = collection::TrailColour(premio);
        trailRegalo->object().SetActive(true);
        flechitaTrailRegalo->SetActive(true);
        TrailFlag(premio) = 1;
        textoRegalo->text = Texto(collection::TrailGiftText(premio));
    }
    // Stored at once; the selection buttons learn of it when the animation ends.
    GuardarDesbloqueos();
    // Reads back the flags GuardarDesbloqueos has just written and turns on the won preview.
    // Without it CambiarTrail or CambiarBotella would go on refusing the prize until
    // LeerDesbloqueos ran for another reason.
    Invoke(&CanvasScript::LeerDesbloqueos, "LeerDesbloqueos", kSegundosRegalo);
}

// Hides the objects of both prize kinds, so it needn't know which one was won.
void CanvasScript::DesactivarAnimacionRegalo() {
    camionRegalo->SetActive(false);
    cajaRegalo->SetActive(false);
    fondoRegalo->SetActive(false);
    objetoRegalo->object().SetActive(false);
    trailRegalo->object().SetActive(false);
    flechitaTrailRegalo->SetActive(false);
    textoRegalo->object().SetActive(false);
    bloqueoPantalla->SetActive(false);
}
