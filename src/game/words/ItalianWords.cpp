// The game's texts in Italian.
#include <array>

#include "game/words/Tables.h"

namespace words {
namespace {

// Each row pairs an English key with its Italian text. Say finds a row only when the key matches
// byte for byte, so letter case, the \n breaks, the trailing space of "Redspots: " and the leading
// space of " GOAL\nREACHED!" all belong to the key; change one here alone and the player gets the
// English text and an error is logged. The size 113 has to follow the rows: one row too many does
// not compile, while one too few compiles and leaves a pair of empty texts at the end.
// Neighbouring literals without a comma between them join into a single text.
constexpr std::array<Entry, 113> kTable{{
    // The privacy panel
    {"Your privacy", "La tua privacy"},
    {"Upend keeps your progress on this device\n"
     "only. We send your nickname and your\n"
     "scores to our world leaderboard, and the\n"
     "ad network may use device data to\n"
     "show you advertising.",
     "Upend salva i tuoi progressi solo su\n"
     "questo dispositivo. Inviamo il tuo\n"
     "soprannome e i tuoi punteggi alla nostra\n"
     "classifica mondiale, e la rete\n"
     "pubblicitaria può usare dati del\n"
     "dispositivo per mostrare annunci."},
    {"Read the policy", "Leggi l'informativa"},
    {"Accept", "Accetta"},
    {"Turn your phone upright to play", "Metti il telefono in verticale per giocare"},
    // Main
    {"BEST", "RECORD"},
    {"STARS", "STELLE"},
    {"Choose your nickname:", "Scegli il tuo soprannome:"},
    {"Max. 7 letters...", "Max. 7 lettere..."},
    {"Tap to change", "Tocca per cambiarlo"},
    {"MISSIONS", "MISSIONI"},
    {"SCORES", "PUNTEGGI"},
    {"OPTIONS", "OPZIONI"},
    {"MORE GAMES", "ALTRI GIOCHI"},
    {"CLEAN UP", "PULIRE"},
    {"Touch the cap, swing and flick!", "Tocca il tappo, oscilla e lancia!"},
    // Missions
    {"DAILY MISSIONS", "MISSIONI DEL GIORNO"},
    {"Complete A, B and C today: +3 stars", "Completa A, B e C oggi: +3 stelle"},
    {"Watch a video: +1 star", "Guarda un video: +1 stella"},
    {"HOME", "HOME"},
    {"+1 star", "+1 stella"},
    {"+{0} stars", "+{0} stelle"},
    // Scores
    {"WORLD RANKING", "CLASSIFICA MONDIALE"},
    {"Loading...", "Caricamento..."},
    {"No scores yet", "Ancora nessun punteggio"},
    {"Offline - tap to retry", "Offline - tocca per riprovare"},
    {"Your best: {0}", "Il tuo record: {0}"},
    // Collection
    {"COLLECTION", "COLLEZIONE"},
    {"TRAILS", "SCIE"},
    {"OFF", "NESSUNA"},
    {"WHITE", "BIANCA"},
    {"RED", "ROSSA"},
    {"GREEN", "VERDE"},
    {"BLUE", "BLU"},
    {"GRAY", "GRIGIA"},
    {"BOTTLES", "BOTTIGLIE"},
    {"Gift: 3 stars", "Regalo: 3 stelle"},
    // The run and the cleaning box
    {"MENU", "MENU"},
    {"CLEAN", "PULIRE"},
    {"CLEAN THE FLOOR", "PULISCI IL PAVIMENTO"},
    {"SWEEP", "SPAZZA"},
    {"CLOSE", "CHIUDI"},
    {"Redspots: ", "Macchie rosse: "},
    {"Bluespots: ", "Macchie blu: "},
    {"Goldenspots: ", "Macchie dorate: "},
    {"Not looped!", "Nessun giro!"},
    {"NEW BEST!", "NUOVO RECORD!"},
    {"EPIC! +5", "EPICO! +5"},
    // The pop-up
    {"MISSION\n"
     "COMPLETE",
     "MISSIONE\n"
     "COMPIUTA"},
    {" GOAL\n"
     "REACHED!",
     "OBIETTIVO\n"
     "RAGGIUNTO!"},
    {"You won 1 star for reaching the score of 10.",
     "Hai vinto 1 stella per aver raggiunto 10 punti."},
    {"You won {0} stars for reaching the score of {1}.",
     "Hai vinto {0} stelle per aver raggiunto {1} punti."},
    // The gift
    {"NEW GIFT!", "NUOVO REGALO!"},
    {"Already yours", "Già tuo"},
    {"White trail!", "Scia bianca!"},
    {"Red trail!", "Scia rossa!"},
    {"Green trail!", "Scia verde!"},
    {"Blue trail!", "Scia blu!"},
    {"Gray trail!", "Scia grigia!"},
    {"Coke!", "Cola!"},
    {"Olive oil!", "Olio d'oliva!"},
    {"Lemonade!", "Limonata!"},
    {"Strawberry soda!", "Bibita alla fragola!"},
    {"Orange soda!", "Aranciata!"},
    {"Milk bottle!", "Bottiglia di latte!"},
    {"Energy drink!", "Bevanda energetica!"},
    {"Alien slime!", "Bava aliena!"},
    // Mission descriptions and their messages
    {"There is no mission for today.", "Oggi non c'è nessuna missione."},
    {"Get a total of 18pts among all the throws done today.",
     "Totalizza 18 punti con tutti i lanci di oggi."},
    {"18pts in one day.", "18 punti in un giorno."},
    {"Get a total of 30pts among all the throws done today.",
     "Totalizza 30 punti con tutti i lanci di oggi."},
    {"30pts in one day.", "30 punti in un giorno."},
    {"Reach a score of 9pts.", "Raggiungi un punteggio di 9 punti."},
    {"9pts in a row.", "9 punti di fila."},
    {"Reach a score of 15pts.", "Raggiungi un punteggio di 15 punti."},
    {"15pts in a row.", "15 punti di fila."},
    {"Do 2 epic flips today.", "Fai 2 lanci epici oggi."},
    {"2 epic landings in one day.", "2 atterraggi epici in un giorno."},
    {"Do 3 epic flips today.", "Fai 3 lanci epici oggi."},
    {"3 epic landings in one day.", "3 atterraggi epici in un giorno."},
    {"Do 2 epic flips in the same match.", "Fai 2 lanci epici nella stessa partita."},
    {"2 epic landings in one session.", "2 atterraggi epici in una sessione."},
    {"Do an epic flip after a normal flip.", "Fai un lancio epico dopo uno normale."},
    {"An epic landing after a normal one.", "Un atterraggio epico dopo uno normale."},
    {"Do 2 epic flips one after another.", "Fai 2 lanci epici di fila."},
    {"2 epic landings in a row.", "2 atterraggi epici di fila."},
    {"Play a session of at least 5 minutes.", "Gioca una sessione di almeno 5 minuti."},
    {"Play at least 15 minutes in one day.", "Gioca almeno 15 minuti in un giorno."},
    {"Realize 60 launches today.", "Fai 60 lanci oggi."},
    {"60 throwings in one day.", "60 lanci in un giorno."},
    {"Realize 100 launches today.", "Fai 100 lanci oggi."},
    {"100 throwings in one day.", "100 lanci in un giorno."},
    {"Stay 6 seconds in the air.", "Resta 6 secondi in aria."},
    {"Throw it for 6 seconds up in the air.", "Lanciala per 6 secondi in aria."},
    {"Stay 10 seconds in the air.", "Resta 10 secondi in aria."},
    {"Throw it for 10 seconds up in the air.", "Lanciala per 10 secondi in aria."},
    {"Clean 30 redspots at the same time.", "Pulisci 30 macchie rosse in una volta."},
    {"Clean 50 redspots at the same time.", "Pulisci 50 macchie rosse in una volta."},
    {"Clean 12 bluespots at the same time.", "Pulisci 12 macchie blu in una volta."},
    {"Clean 20 bluespots at the same time.", "Pulisci 20 macchie blu in una volta."},
    {"Clean 2 goldenspots at the same time.", "Pulisci 2 macchie dorate in una volta."},
    {"Clean 3 goldenspots at the same time.", "Pulisci 3 macchie dorate in una volta."},
    {"Clean 45 spots at the same time.", "Pulisci 45 macchie in una volta."},
    {"Clean 45 landing marks at the same time.", "Pulisci 45 segni di atterraggio in una volta."},
    {"Clean 75 spots at the same time.", "Pulisci 75 macchie in una volta."},
    {"Clean 75 landing marks at the same time.", "Pulisci 75 segni di atterraggio in una volta."},
    {"Reach the 50% of your local score.", "Raggiungi il 50% del tuo record locale."},
    {"Beat the 50% of your local highscore.", "Supera il 50% del tuo record locale."},
    {"Reach your local highscore.", "Raggiungi il tuo record locale."},
    {"Join the global ranking.", "Entra nella classifica mondiale."},
    {"Match a decent highscore to join the world ranking.",
     "Fai un buon punteggio per entrare nella classifica mondiale."},
    {"Reach the 33% of the world's Top1 player.", "Raggiungi il 33% del n. 1 al mondo."},
    {"Beat the 33% of the best highcore in the world.",
     "Supera il 33% del miglior punteggio al mondo."},
}};

}  // namespace

// Hands out a view of kTable without copying it. The array and the literals its rows point to last
// as long as the program, so the span and the string_views taken from it stay valid wherever they
// are kept, which the index in Words.cpp relies on. As the table is constexpr it is ready before
// any code runs, even for a caller that is itself a static initializer. The unnamed namespace lets
// every language file call its array kTable without a clash at link time.
std::span<const Entry> ItalianTable() { return kTable; }

}  // namespace words
