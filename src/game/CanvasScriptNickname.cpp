// The menu controller: the nickname and the start hint.
#include "engine/Runtime.h"
#include "game/CanvasScript.h"
#include "game/ManoTapon.h"
#include "game/progress/SavedProgress.h"

namespace {

constexpr const char* kPidoNick = "Max. 7 letters...";
constexpr float kSegundosPistaInicio = 30.0f;

}  // namespace

void CanvasScript::DetectarSiYaPusoNick() {
    const std::string nick = progress::SavedProgress(runtime().store()).Get(progress::kNickname);
    engine::UiText* caja = cajetinNick->Get<engine::UiText>();
    // The leaderboard's stand-in name counts as no nickname at all.
    if (nick == progress::kNickname.defaultValue || nick.empty()) {
        avisoPonerNick->SetActive(true);
        avisoComoEmpezar->SetActive(false);
        caja->text = Texto(kPidoNick);
        Nick->text.clear();  // the request shows (dimmed) in the empty entry
    } else {
        avisoPonerNick->SetActive(false);
        Invoke(&CanvasScript::NoSabeEmpezar, "NoSabeEmpezar", kSegundosPistaInicio);
        caja->text = nick;
        // The stored nickname is the entry's own text: drawn as the player's name, not as a
        // hint, and edited from there.
        Nick->text = nick;
    }
}

void CanvasScript::NoSabeEmpezar() {
    avisoComoEmpezar->SetActive(currentCanvasMenu != CanvasMenu::Game);
}

void CanvasScript::BotonAyuda() {
    PlayClick();
    if (avisoPonerNick->activeSelf())
        manoTapon->Mostrar();
    else
        NoSabeEmpezar();
}

void CanvasScript::GuardarNick() {
    cajetinNick->Get<engine::UiText>()->text = Nick->text;
    progress::SavedProgress(runtime().store()).Set(progress::kNickname, Nick->text);
    DetectarSiYaPusoNick();
}
