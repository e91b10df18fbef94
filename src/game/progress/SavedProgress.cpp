#include "game/progress/SavedProgress.h"

namespace progress {

std::vector<std::string_view> SavedProgress::AllKeyNames() {
    std::vector<std::string_view> names = {
        kContadorLanzamientosDiarios.name, kContadorLanzamientosEpicosDiarios.name,
        kContadorPuntosDiarios.name, kLocalHighscore.name, kTop1.name, kTop10.name,
        kMisionACompleta.name, kMisionBCompleta.name, kMisionCCompleta.name,
        kMisionDCompleta.name, kUltimoDia.name, kUltimoMes.name, kUltimoAno.name,
        kEstrellas.name, kUltimoTrail.name, kUltimoModeloBotella.name, kNickname.name,
        kVolumenMusica.name, kMinutosSesionTotal.name, kPrivacyPolicy.name};
    for (const IntKey& k : kColorDesbloqueado) names.push_back(k.name);
    for (const IntKey& k : kBotellaDesbloqueada) names.push_back(k.name);
    return names;
}

}  // namespace progress
