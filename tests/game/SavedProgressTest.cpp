// The key layout of saved progress: 33 distinct keys with their defaults.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/Store.h"
#include "game/progress/SavedProgress.h"

namespace {

TEST(SavedProgress, HoldsThirtyThreeDistinctKeys) {
    auto names = progress::SavedProgress::AllKeyNames();
    EXPECT_EQ(names.size(), 33u);
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), 33u);
}

TEST(SavedProgress, AnEmptyStoreReadsEveryDefault) {
    engine::Store store(":memory:");
    progress::SavedProgress saved(store);
    const std::pair<progress::IntKey, int32_t> ints[] = {
        {progress::kContadorLanzamientosDiarios, 0}, {progress::kLocalHighscore, 0},
        {progress::kTop1, 100}, {progress::kTop10, 30}, {progress::kMisionDCompleta, 0},
        {progress::kUltimoAno, 0}, {progress::kEstrellas, 0}, {progress::kUltimoTrail, 0},
        {progress::kVolumenMusica, 1}, {progress::kMinutosSesionTotal, 0},
        {progress::kPrivacyPolicy, 0}, {progress::kColorDesbloqueado[4], 0},
        {progress::kBotellaDesbloqueada[7], 0}};
    for (const auto& [key, expected] : ints) EXPECT_EQ(saved.Get(key), expected) << key.name;
    EXPECT_EQ(saved.Get(progress::kNickname), "Vorezid");
    EXPECT_EQ(progress::kColorDesbloqueado[4].name, "color5Desbloqueado");
    EXPECT_EQ(progress::kBotellaDesbloqueada[7].name, "botella8Desbloqueada");
}

}  // namespace

namespace {

TEST(SavedProgress, AdditionsStopAtTheIntegerLimits) {
    engine::Store store(":memory:");
    progress::SavedProgress saved(store);
    EXPECT_EQ(saved.Add(progress::kEstrellas, 3), 3);
    EXPECT_EQ(saved.Add(progress::kEstrellas, -3), 0);
    saved.Set(progress::kEstrellas, INT32_MAX - 1);
    EXPECT_EQ(saved.Add(progress::kEstrellas, 4), INT32_MAX);
    saved.Set(progress::kMinutosSesionTotal, INT32_MIN);
    EXPECT_EQ(saved.Add(progress::kMinutosSesionTotal, -1), INT32_MIN);
}

}  // namespace
