// Every key the game keeps in the persistent store, with its exact text, its type and the
// default a read names. Readers and writers use these and nothing else.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace progress {

struct IntKey {
    std::string_view name;
    int32_t defaultValue;
};

struct TextKey {
    std::string_view name;
    std::string_view defaultValue;
};

// Throws and points.
inline constexpr IntKey kContadorLanzamientosDiarios{"contadorLanzamientosDiarios", 0};
inline constexpr IntKey kContadorLanzamientosEpicosDiarios{"contadorLanzamientosEpicosDiarios", 0};
inline constexpr IntKey kContadorPuntosDiarios{"contadorPuntosDiarios", 0};
inline constexpr IntKey kLocalHighscore{"LocalHighscore", 0};
inline constexpr IntKey kTop1{"Top1", 100};
inline constexpr IntKey kTop10{"Top10", 30};

// Missions and days.
inline constexpr IntKey kMisionACompleta{"misionACompleta", 0};
inline constexpr IntKey kMisionBCompleta{"misionBCompleta", 0};
inline constexpr IntKey kMisionCCompleta{"misionCCompleta", 0};
inline constexpr IntKey kMisionDCompleta{"misionDCompleta", 0};
inline constexpr IntKey kUltimoDia{"ultimoDia", 0};
inline constexpr IntKey kUltimoMes{"ultimoMes", 0};
inline constexpr IntKey kUltimoAno{"ultimoAno", 0};

// Stars.
inline constexpr IntKey kEstrellas{"estrellas", 0};

// Unlocks: trail colours 1..5 and bottle models 1..8 (index 0 is colour or model 1).
inline constexpr std::array<IntKey, 5> kColorDesbloqueado{{
    {"color1Desbloqueado", 0},
    {"color2Desbloqueado", 0},
    {"color3Desbloqueado", 0},
    {"color4Desbloqueado", 0},
    {"color5Desbloqueado", 0},
}};
inline constexpr std::array<IntKey, 8> kBotellaDesbloqueada{{
    {"botella1Desbloqueada", 0},
    {"botella2Desbloqueada", 0},
    {"botella3Desbloqueada", 0},
    {"botella4Desbloqueada", 0},
    {"botella5Desbloqueada", 0},
    {"botella6Desbloqueada", 0},
    {"botella7Desbloqueada", 0},
    {"botella8Desbloqueada", 0},
}};
inline constexpr IntKey kUltimoTrail{"ultimoTrail", 0};
inline constexpr IntKey kUltimoModeloBotella{"ultimoModeloBotella", 0};

// Settings.
inline constexpr TextKey kNickname{"Nickname", "Vorezid"};
inline constexpr IntKey kVolumenMusica{"volumenMusica", 1};

// Play time.
inline constexpr IntKey kMinutosSesionTotal{"minutosSesionTotal", 0};

// Privacy.
inline constexpr IntKey kPrivacyPolicy{"PrivacyPolicy", 0};

// The caps of the daily counters: past them the count goes on in memory only.
inline constexpr int32_t kMaxStoredThrows = 100;
inline constexpr int32_t kMaxStoredEpics = 4;
inline constexpr int32_t kMaxStoredDailyPoints = 99;

}  // namespace progress
