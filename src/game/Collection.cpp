/*
 * Looks up trail colours and gift texts in constant tables by a 1-based number: a lookup checks
 * the range first and only then subtracts 1, so trail 5 reads kTrails[4], while 0 or 6 gets a
 * default result.
 */
#include "game/Collection.h"

#include <array>

namespace collection {
namespace {

struct Trail {
    engine::Color colour;
    std::string_view giftText;
    std::string_view name;
};

// Row order is the numbering, row n - 1 being colour n, so moving a row changes what the numbers
// mean. The limit 5 in the lookups has to follow the size.
constexpr std::array<Trail, 5> kTrails{{
    {{0.9f, 0.9f, 0.9f, 1}, "White trail!", "WHITE"},
    {{1.0f, 0.64f, 0.64f, 1}, "Red trail!", "RED"},
    {{0.64f, 1.0f, 0.7f, 1}, "Green trail!", "GREEN"},
    {{0.64f, 0.73f, 1.0f, 1}, "Blue trail!", "BLUE"},
    {{0.65f, 0.65f, 0.65f, 1}, "Gray trail!", "GRAY"},
}};

// Numbered like the trails: model 8 is element 7.
constexpr std::array<std::string_view, 8> kBottles{
    "Coke!",        "Olive oil!",   "Lemonade!",     "Strawberry soda!",
    "Orange soda!", "Milk bottle!", "Energy drink!", "Alien slime!",
};

}  // namespace

engine::Color TrailColour(int32_t colorTrail) {
    if (colorTrail < 1 || colorTrail > 5) return {};
    return kTrails[static_cast<size_t>(colorTrail - 1)].colour;
}

std::string_view TrailGiftText(int32_t colorTrail) {
    if (colorTrail < 1 || colorTrail > 5) return {};
    return kTrails[static_cast<size_t>(colorTrail - 1)].giftText;
}

std::string_view TrailName(int32_t colorTrail) {
    if (colorTrail < 1 || colorTrail > 5) return {};
    return kTrails[static_cast<size_t>(colorTrail - 1)].name;
}

std::string_view BottleGiftText(int32_t modeloBotella) {
    if (modeloBotella < 1 || modeloBotella > 8) return {};
    return kBottles[static_cast<size_t>(modeloBotella - 1)];
}

}  // namespace collection
