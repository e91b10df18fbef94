// The key layout of saved progress: 33 distinct keys with their defaults.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <string_view>

#include "engine/Store.h"
#include "game/progress/SavedProgress.h"

namespace {

// The whole layout, letter for letter: every key's text, its type and the default a read names.
TEST(SavedProgress, TheThirtyThreeKeysHaveTheirExactTextsTypesAndDefaults) {
    using namespace progress;
    // The text and the default are written out again here instead of being taken from the key, so
    // a change to either in the layout makes a row fail.
    struct IntRow {
        IntKey key;
        std::string_view text;
        int32_t defaultValue;
    };
    // Array indexes start at 0 while the numbers in the texts start at 1: kColorDesbloqueado[0] is
    // "color1Desbloqueado" and kBotellaDesbloqueada[7] is "botella8Desbloqueada". The table has 32
    // rows; the nickname, a text value, is checked separately after the loop.
    const IntRow ints[] = {
        {kContadorLanzamientosDiarios, "contadorLanzamientosDiarios", 0},
        {kContadorLanzamientosEpicosDiarios, "contadorLanzamientosEpicosDiarios", 0},
        {kContadorPuntosDiarios, "contadorPuntosDiarios", 0},
        {kLocalHighscore, "LocalHighscore", 0},
        {kTop1, "Top1", 100},
        {kTop10, "Top10", 30},
        {kMisionACompleta, "misionACompleta", 0},
        {kMisionBCompleta, "misionBCompleta", 0},
        {kMisionCCompleta, "misionCCompleta", 0},
        {kMisionDCompleta, "misionDCompleta", 0},
        {kUltimoDia, "ultimoDia", 0},
        {kUltimoMes, "ultimoMes", 0},
        {kUltimoAno, "ultimoAno", 0},
        {kEstrellas, "estrellas", 0},
        {kColorDesbloqueado[0], "color1Desbloqueado", 0},
        {kColorDesbloqueado[1], "color2Desbloqueado", 0},
        {kColorDesbloqueado[2], "color3Desbloqueado", 0},
        {kColorDesbloqueado[3], "color4Desbloqueado", 0},
        {kColorDesbloqueado[4], "color5Desbloqueado", 0},
        {kBotellaDesbloqueada[0], "botella1Desbloqueada", 0},
        {kBotellaDesbloqueada[1], "botella2Desbloqueada", 0},
        {kBotellaDesbloqueada[2], "botella3Desbloqueada", 0},
        {kBotellaDesbloqueada[3], "botella4Desbloqueada", 0},
        {kBotellaDesbloqueada[4], "botella5Desbloqueada", 0},
        {kBotellaDesbloqueada[5], "botella6Desbloqueada", 0},
        {kBotellaDesbloqueada[6], "botella7Desbloqueada", 0},
        {kBotellaDesbloqueada[7], "botella8Desbloqueada", 0},
        {kUltimoTrail, "ultimoTrail", 0},
        {kUltimoModeloBotella, "ultimoModeloBotella", 0},
        {kVolumenMusica, "volumenMusica", 1},
        {kMinutosSesionTotal, "minutosSesionTotal", 0},
        {kPrivacyPolicy, "PrivacyPolicy", 0},
    };
    engine::Store store(":memory:");
    SavedProgress saved(store);
    // Collects each text once, so two keys sharing a text would leave it short of 33. The views
    // point at string literals, which outlive the set.
    std::set<std::string_view> texts;
    for (const IntRow& row : ints) {
        EXPECT_EQ(row.key.name, row.text);
        EXPECT_EQ(row.key.defaultValue, row.defaultValue) << row.text;
        // Has to come before the Set below. It also catches a shared text: an earlier row would
        // have left 7 under it, and 7 is nobody's default.
        EXPECT_EQ(saved.Get(row.key), row.defaultValue) << row.text << " on an empty store";
        saved.Set(row.key, 7);  // kept as an integer under exactly that text
        // Reads the store directly, past SavedProgress, by the text in the table. A value saved
        // under another text would come back as the fallback -1.
        EXPECT_EQ(store.GetInt(std::string(row.text), -1), 7) << row.text;
        texts.insert(row.text);
    }
    EXPECT_EQ(kNickname.name, "Nickname");  // the one text key
    EXPECT_EQ(kNickname.defaultValue, "Vorezid");
    EXPECT_EQ(saved.Get(kNickname), "Vorezid");
    // Differs from the default, so the direct read below can only match if the new name was really
    // stored.
    saved.Set(kNickname, "Tarvo");
    EXPECT_EQ(store.GetString("Nickname", ""), "Tarvo");
    texts.insert("Nickname");

    // 32 integer keys and the nickname.
    EXPECT_EQ(texts.size(), 33u);
    const auto layout = SavedProgress::AllKeyNames();
    // Comparing as sets ignores order, but it would also hide a name listed twice; the size check
    // on the list itself covers that.
    EXPECT_EQ(std::set<std::string_view>(layout.begin(), layout.end()), texts)
        << "the layout holds exactly these keys";
    EXPECT_EQ(layout.size(), 33u);
}

// Nothing is written in this test, so each read has to fall back to the default its key carries.
// The rows are a sample of the integer keys, with the ones whose default is not 0 (Top1, Top10 and
// volumenMusica) among them.
TEST(SavedProgress, AnEmptyStoreReadsEveryDefault) {
    engine::Store store(":memory:");
    progress::SavedProgress saved(store);
    const std::pair<progress::IntKey, int32_t> ints[] = {
        {progress::kContadorLanzamientosDiarios, 0},
        {progress::kLocalHighscore, 0},
        {progress::kTop1, 100},
        {progress::kTop10, 30},
        {progress::kMisionDCompleta, 0},
        {progress::kUltimoAno, 0},
        {progress::kEstrellas, 0},
        {progress::kUltimoTrail, 0},
        {progress::kVolumenMusica, 1},
        {progress::kMinutosSesionTotal, 0},
        {progress::kPrivacyPolicy, 0},
        {progress::kColorDesbloqueado[4], 0},
        {progress::kBotellaDesbloqueada[7], 0}};
    for (const auto& [key, expected] : ints) EXPECT_EQ(saved.Get(key), expected) << key.name;
    EXPECT_EQ(saved.Get(progress::kNickname), "Vorezid");
    // The last element of each array is the one to show a shifted numbering: index 4 must give 5
    // and index 7 must give 8.
    EXPECT_EQ(progress::kColorDesbloqueado[4].name, "color5Desbloqueado");
    EXPECT_EQ(progress::kBotellaDesbloqueada[7].name, "botella8Desbloqueada");
}

}  // namespace

namespace {

// Add returns the new total, and a sum that does not fit in 32 bits stops at the nearer limit
// instead of wrapping round to the other sign.
TEST(SavedProgress, AdditionsStopAtTheIntegerLimits) {
    engine::Store store(":memory:");
    progress::SavedProgress saved(store);
    // The key has no value yet, so the sum starts from its default: 0 + 3 = 3, and then 3 - 3 = 0.
    EXPECT_EQ(saved.Add(progress::kEstrellas, 3), 3);
    EXPECT_EQ(saved.Add(progress::kEstrellas, -3), 0);
    saved.Set(progress::kEstrellas, INT32_MAX - 1);
    // INT32_MAX - 1 + 4 would be 3 past the limit.
    EXPECT_EQ(saved.Add(progress::kEstrellas, 4), INT32_MAX);
    saved.Set(progress::kMinutosSesionTotal, INT32_MIN);
    // The lower limit holds in the same way: one below INT32_MIN stays INT32_MIN.
    EXPECT_EQ(saved.Add(progress::kMinutosSesionTotal, -1), INT32_MIN);
}

}  // namespace
