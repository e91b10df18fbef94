/*
 * Turns a date into three mission numbers and looks those numbers up in fixed tables. RosterFor
 * supplies one number per slot; Description then finds the text to show, and Match decides whether
 * a reported key belongs to the mission of that number. The tables are constants with static
 * storage, so the spans, string views and row pointers handed out stay valid for the whole run.
 */
#include "game/MissionCatalogue.h"

#include <array>

namespace missions {
namespace {

// Numbers run from 1 to 11 without a gap because RosterFor yields s % 11 + 1. A row added here is
// not picked until that modulus grows with the table.
constexpr std::array<MissionRow, 11> kSlotA{{
    {1, "Get a total of 18pts among all the throws done today.", "PuntosDiarios18",
     "18pts in one day."},
    {2, "Get a total of 30pts among all the throws done today.", "PuntosDiarios30",
     "30pts in one day."},
    {3, "Reach a score of 9pts.", "Solo9Puntos", "9pts in a row."},
    {4, "Reach a score of 15pts.", "Solo15Puntos", "15pts in a row."},
    {5, "Do 2 epic flips today.", "2LanzamientosEpicosDiarios", "2 epic landings in one day."},
    {6, "Do 3 epic flips today.", "3LanzamientosEpicosDiarios", "3 epic landings in one day."},
    {7, "Do 2 epic flips in the same match.", "2LanzamientosEpicos",
     "2 epic landings in one session."},
    {8, "Do an epic flip after a normal flip.", "EpicTrasNormal",
     "An epic landing after a normal one."},
    {9, "Do 2 epic flips one after another.", "EpicTrasEpic", "2 epic landings in a row."},
    {10, "Play a session of at least 5 minutes.", "Sesion5Minutos",
     "Play a session of at least 5 minutes."},
    {11, "Play at least 15 minutes in one day.", "Jugar15Minutos",
     "Play at least 15 minutes in one day."},
}};

constexpr std::array<MissionRow, 12> kSlotB{{
    {1, "Realize 60 launches today.", "Lanzamientos60", "60 throwings in one day."},
    {2, "Realize 100 launches today.", "Lanzamientos100", "100 throwings in one day."},
    {3, "Stay 6 seconds in the air.", "Aereo6s", "Throw it for 6 seconds up in the air."},
    {4, "Stay 10 seconds in the air.", "Aereo10s", "Throw it for 10 seconds up in the air."},
    {5, "Clean 30 redspots at the same time.", "Borrar30Rojas",
     "Clean 30 redspots at the same time."},
    {6, "Clean 50 redspots at the same time.", "Borrar50Rojas",
     "Clean 50 redspots at the same time."},
    {7, "Clean 12 bluespots at the same time.", "Borrar12Azules",
     "Clean 12 bluespots at the same time."},
    {8, "Clean 20 bluespots at the same time.", "Borrar20Azules",
     "Clean 20 bluespots at the same time."},
    {9, "Clean 2 goldenspots at the same time.", "Borrar2Doradas",
     "Clean 2 goldenspots at the same time."},
    {10, "Clean 3 goldenspots at the same time.", "Borrar3Doradas",
     "Clean 3 goldenspots at the same time."},
    {11, "Clean 45 spots at the same time.", "Borrar45Totales",
     "Clean 45 landing marks at the same time."},
    {12, "Clean 75 spots at the same time.", "Borrar75Totales",
     "Clean 75 landing marks at the same time."},
}};

// Four divides twelve, so the slot B number fixes this one: whenever B is 6, C is 2.
constexpr std::array<MissionRow, 4> kSlotC{{
    {1, "Reach the 50% of your local score.", "50LocalScore",
     "Beat the 50% of your local highscore."},
    {2, "Reach your local highscore.", "BeatLocalScore", "Reach your local highscore."},
    {3, "Join the global ranking.", "EntraRanking",
     "Match a decent highscore to join the world ranking."},
    {4, "Reach the 33% of the world's Top1 player.", "33TopRanking",
     "Beat the 33% of the best highcore in the world."},
}};

}  // namespace

std::span<const MissionRow> SlotA() { return kSlotA; }
std::span<const MissionRow> SlotB() { return kSlotB; }
std::span<const MissionRow> SlotC() { return kSlotC; }

std::string_view Description(std::span<const MissionRow> table, int32_t number) {
    for (const MissionRow& row : table)
        if (row.number == number) return row.description;
    // Reached for number 0 too, since rows start at 1.
    return kNoMission;
}

// Both conditions matter: "Solo9Puntos" with number 3 finds its row, but with number 4 it gives
// nullptr, so a key from another day's mission does not count.
const MissionRow* Match(std::span<const MissionRow> table, std::string_view key, int32_t number) {
    for (const MissionRow& row : table)
        if (row.number == number && row.key == key) return &row;
    return nullptr;
}

// Each modulus equals its table's row count, and the + 1 moves the remainder onto the row numbers.
// For 14 March s is 17, giving A 7, B 6 and C 2; 13 April has the same sum and so the same
// missions.
DayRoster RosterFor(int32_t dia, int32_t mes) {
    const int32_t s = dia + mes;
    return {s % 11 + 1, s % 12 + 1, s % 4 + 1};
}

}  // namespace missions
