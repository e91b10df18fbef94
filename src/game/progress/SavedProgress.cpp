/*
 * Holds the store operations that do more than pass a key through: a clamped add built from Get,
 * SaturatingSum and Set, and the list of key names drawn from the constants in Keys.h. Nothing
 * here commits, so a caller that needs its change committed calls Commit itself after Add.
 */
#include "game/progress/SavedProgress.h"

#include <algorithm>
#include <cstdint>

namespace progress {

int32_t SavedProgress::SaturatingSum(int32_t a, int32_t b) {
    // One operand is widened first, so the addition runs in 64 bits: INT32_MAX + 1 gives
    // 2147483648, which the clamp brings back to 2147483647, where a 32-bit sum would be
    // undefined.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int32_t SavedProgress::Add(const IntKey& key, int32_t delta) {
    // An unset key counts from its own default: adding 5 to an unset kTop1 stores 105. There is no
    // floor at zero: -3 on a value of 2 stores -1.
    const int32_t value = SaturatingSum(Get(key), delta);
    Set(key, value);
    return value;
}

std::vector<std::string_view> SavedProgress::AllKeyNames() {
    // The 20 single keys are listed by hand, so a new one in Keys.h must be added here too; the
    // two arrays below bring the other 5 + 8 and follow their own size.
    std::vector<std::string_view> names = {kContadorLanzamientosDiarios.name,
                                           kContadorLanzamientosEpicosDiarios.name,
                                           kContadorPuntosDiarios.name,
                                           kLocalHighscore.name,
                                           kTop1.name,
                                           kTop10.name,
                                           kMisionACompleta.name,
                                           kMisionBCompleta.name,
                                           kMisionCCompleta.name,
                                           kMisionDCompleta.name,
                                           kUltimoDia.name,
                                           kUltimoMes.name,
                                           kUltimoAno.name,
                                           kEstrellas.name,
                                           kUltimoTrail.name,
                                           kUltimoModeloBotella.name,
                                           kNickname.name,
                                           kVolumenMusica.name,
                                           kMinutosSesionTotal.name,
                                           kPrivacyPolicy.name};
    for (const IntKey& k : kColorDesbloqueado) names.push_back(k.name);
    for (const IntKey& k : kBotellaDesbloqueada) names.push_back(k.name);
    return names;
}

}  // namespace progress
