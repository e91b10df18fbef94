// The menu controller: the landing-mark cleaning box.
#include <algorithm>

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/CanvasScript.h"
#include "game/CleaningBox.h"
#include "game/ControlBotella.h"

namespace {

// The height in its parent (canvas units) under which the box counts as shown; the slide's
// length in game seconds.
constexpr float kCuadroUmbral = 700.0f;
constexpr float kSegundosSlide = 1.0f;
constexpr const char* kTagRoja = "ManchaSueloRoja";
constexpr const char* kTagAzul = "ManchaSueloAzul";
constexpr const char* kTagDorada = "ManchaSueloDorada";

}  // namespace

// Toggles the box by where it stands now: at 1040, above the 700 limit, it slides in; at 507 it
// slides out. ControlBotella also calls this when the bottle is grabbed and the scene has an
// object called Cuadro.
void CanvasScript::MinimenuBorrar() {
    // A slide already under way goes on; a second one may run alongside it.
    if (cuadroBorrar->localPosition().y > kCuadroUmbral)
        TransicionBorrar();
    else
        TransicionOcultarBorrar();
}

void CanvasScript::TransicionBorrar() { StartRoutine(SlideIn()); }

void CanvasScript::TransicionOcultarBorrar() { StartRoutine(SlideOut()); }

// Moves the box in a straight line over one game second; halfway, at t = 0.5, it stands at 1040 +
// 0.5 * (507 - 1040) = 773.5. The marks are counted once at the start, so the labels don't follow
// marks made during the slide.
engine::Routine CanvasScript::SlideIn() {
    float currentLerpTime = 0;
    const float totalLerpTime = kSegundosSlide;
    const float borrarOrigen = cleaning::kHiddenHeight;
    const float borrarDestino = cleaning::kShownHeight;
    cuadroBorrar->SetActive(true);
    CargarTextosManchas(true);
    while (currentLerpTime < totalLerpTime) {
        currentLerpTime += runtime().time().deltaTime();
        // The last step usually overshoots the second, so t is held at 1 and the box ends on its
        // target height.
        const float t = std::clamp(currentLerpTime / totalLerpTime, 0.0f, 1.0f);
        cuadroBorrar->SetLocalPosition({0, borrarOrigen + t * (borrarDestino - borrarOrigen), 0});
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
}

engine::Routine CanvasScript::SlideOut() {
    float currentLerpTime = 0;
    const float totalLerpTime = kSegundosSlide;
    const float borrarOrigen = cleaning::kShownHeight;
    const float borrarDestino = cleaning::kHiddenHeight;
    // The captures by reference stay valid across the waits, because the locals and this lambda
    // live in the coroutine's frame.
    auto step = [&] {
        currentLerpTime += runtime().time().deltaTime();
        const float t = std::clamp(currentLerpTime / totalLerpTime, 0.0f, 1.0f);
        cuadroBorrar->SetLocalPosition({0, borrarOrigen + t * (borrarDestino - borrarOrigen), 0});
    };
    step();
    co_await engine::NextFrame{};
    while (currentLerpTime < totalLerpTime) {
        step();
        co_await engine::NextFrame{};
    }
    // Switched off after the slide has run its course, or the box would vanish midway; SlideIn
    // switches it on again.
    cuadroBorrar->SetActive(false);
    co_await engine::NextFrame{};
}

// With contar false the labels go to zero without a search, which is what BtnBorrar needs right
// after removing the marks.
void CanvasScript::CargarTextosManchas(bool contar) {
    int32_t rojas = 0, azules = 0, doradas = 0;
    if (contar) {
        doradas = CountMarks(kTagDorada, false);
        azules = CountMarks(kTagAzul, false);
        rojas = CountMarks(kTagRoja, false);
    }
    textoContadorRojos->text = Texto("Redspots: ") + std::to_string(rojas);
    textoContadorAzules->text = Texto("Bluespots: ") + std::to_string(azules);
    textoContadorDorados->text = Texto("Goldenspots: ") + std::to_string(doradas);
}

void CanvasScript::BtnBorrar() {
    barrerSFX->Play();
    const int32_t doradas = CountMarks(kTagDorada, true);
    const int32_t azules = CountMarks(kTagAzul, true);
    const int32_t rojas = CountMarks(kTagRoja, true);
    CargarTextosManchas(false);
    // At most one key of each pair; the higher threshold wins.
    const int32_t total = doradas + azules + rojas;
    // With 3 gold, 20 blue and 52 red marks removed the total is 75, and four keys are reported:
    // Borrar75Totales, Borrar3Doradas, Borrar20Azules and Borrar50Rojas.
    if (total >= 75)
        Report("Borrar75Totales");
    else if (total >= 45)
        Report("Borrar45Totales");
    if (doradas >= 3)
        Report("Borrar3Doradas");
    else if (doradas == 2)
        Report("Borrar2Doradas");
    if (azules >= 20)
        Report("Borrar20Azules");
    else if (azules >= 12)
        Report("Borrar12Azules");
    if (rojas >= 50)
        Report("Borrar50Rojas");
    else if (rojas >= 30)
        Report("Borrar30Rojas");
}
int32_t CanvasScript::CountMarks(const char* tag, bool remove) {
    // The next mark goes back to the floor's height before any count or removal.
    BottleControl().PosicionMancha("Reiniciar");
    // The list is a local copy, so destroying marks doesn't disturb the loop, and its size still
    // gives the number found afterwards.
    const std::vector<engine::Object*> marks = scene().FindAllWithTag(tag);
    if (remove)
        for (engine::Object* mark : marks) scene().Destroy(*mark);
    return static_cast<int32_t>(marks.size());
}
