// The fixed catalogue of daily missions: one table per slot (A 11 rows, B 12, C 4), each row with
// its number, the description shown on the missions screen, the completion key that the
// detecting controllers report, and the message of the completion pop-up. Plain constant data.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace missions {

struct MissionRow {
    int32_t number;
    std::string_view description;
    std::string_view key;
    std::string_view message;
};

// Shown for a mission number that has no row (never the case for a real date).
inline constexpr std::string_view kNoMission = "There is no mission for today.";

std::span<const MissionRow> SlotA();
std::span<const MissionRow> SlotB();
std::span<const MissionRow> SlotC();

// The description of mission `number` in `table`, or kNoMission.
std::string_view Description(std::span<const MissionRow> table, int32_t number);
// The row whose key equals `key` exactly and whose number is `number`, or nullptr.
const MissionRow* Match(std::span<const MissionRow> table, std::string_view key, int32_t number);

// The day's mission numbers from the date: s = day + month; A = s mod 11 + 1, B = s mod 12 + 1,
// C = s mod 4 + 1. The year plays no part.
struct DayRoster {
    int32_t a, b, c;
};
DayRoster RosterFor(int32_t dia, int32_t mes);

}  // namespace missions
