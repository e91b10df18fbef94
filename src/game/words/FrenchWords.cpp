// The game's texts in French (tutoiement, as games speak to their players).
#include <array>

#include "game/words/Tables.h"

namespace words {
namespace {

// The first column repeats the English keys and the second holds the French. Keys are unique but
// texts are not: "CLEAN UP" and "CLEAN" both give "NETTOYER", so a text cannot be traced back to
// one key. The colour words are feminine to agree with "traînée", so "RED" would not suit a
// masculine noun. Line breaks may differ from the key's: the privacy text has five lines in
// English and six here. Placeholders must stay, as in "+{0} étoiles". The size is fixed at 113: a
// 114th row does not compile, while a dropped row can leave an empty last entry without an error.
constexpr std::array<Entry, 113> kTable{{
    // The privacy panel
    {"Your privacy", "Votre vie privée"},
    {"Upend keeps your progress on this device\n"
     "only. We send your nickname and your\n"
     "scores to our world leaderboard, and the\n"
     "ad network may use device data to\n"
     "show you advertising.",
     "Upend garde votre progression sur cet\n"
     "appareil uniquement. Nous envoyons votre\n"
     "pseudo et vos scores à notre classement\n"
     "mondial, et le réseau publicitaire peut\n"
     "utiliser des données de l'appareil pour\n"
     "afficher des annonces."},
    {"Read the policy", "Lire la politique"},
    {"Accept", "Accepter"},
    {"Turn your phone upright to play", "Tiens ton téléphone droit pour jouer"},
    // Main
    {"BEST", "RECORD"},
    {"STARS", "ÉTOILES"},
    {"Choose your nickname:", "Choisis ton pseudo :"},
    {"Max. 7 letters...", "7 lettres max..."},
    {"Tap to change", "Touche pour le changer"},
    {"MISSIONS", "MISSIONS"},
    {"SCORES", "SCORES"},
    {"OPTIONS", "OPTIONS"},
    {"MORE GAMES", "PLUS DE JEUX"},
    {"CLEAN UP", "NETTOYER"},
    {"Touch the cap, swing and flick!", "Touche le bouchon, balance, lance !"},
    // Missions
    {"DAILY MISSIONS", "MISSIONS DU JOUR"},
    {"Complete A, B and C today: +3 stars", "Termine A, B et C aujourd'hui : +3 étoiles"},
    {"Watch a video: +1 star", "Regarde une vidéo : +1 étoile"},
    {"HOME", "ACCUEIL"},
    {"+1 star", "+1 étoile"},
    {"+{0} stars", "+{0} étoiles"},
    // Scores
    {"WORLD RANKING", "CLASSEMENT MONDIAL"},
    {"Loading...", "Chargement..."},
    {"No scores yet", "Pas encore de scores"},
    {"Offline - tap to retry", "Hors ligne - touche pour réessayer"},
    {"Your best: {0}", "Ton record : {0}"},
    // Collection
    {"COLLECTION", "COLLECTION"},
    {"TRAILS", "TRAÎNÉES"},
    {"OFF", "AUCUNE"},
    {"WHITE", "BLANCHE"},
    {"RED", "ROUGE"},
    {"GREEN", "VERTE"},
    {"BLUE", "BLEUE"},
    {"GRAY", "GRISE"},
    {"BOTTLES", "BOUTEILLES"},
    {"Gift: 3 stars", "Cadeau : 3 étoiles"},
    // The run and the cleaning box
    {"MENU", "MENU"},
    {"CLEAN", "NETTOYER"},
    {"CLEAN THE FLOOR", "NETTOIE LE SOL"},
    {"SWEEP", "BALAYER"},
    {"CLOSE", "FERMER"},
    {"Redspots: ", "Taches rouges : "},
    {"Bluespots: ", "Taches bleues : "},
    {"Goldenspots: ", "Taches dorées : "},
    {"Not looped!", "Pas de tour !"},
    {"NEW BEST!", "NOUVEAU RECORD !"},
    {"EPIC! +5", "ÉPIQUE ! +5"},
    // The pop-up
    {"MISSION\n"
     "COMPLETE",
     "MISSION\n"
     "ACCOMPLIE"},
    {" GOAL\n"
     "REACHED!",
     "OBJECTIF\n"
     "ATTEINT !"},
    {"You won 1 star for reaching the score of 10.",
     "Tu gagnes 1 étoile pour avoir atteint 10 points."},
    {"You won {0} stars for reaching the score of {1}.",
     "Tu gagnes {0} étoiles pour avoir atteint {1} points."},
    // The gift
    {"NEW GIFT!", "NOUVEAU CADEAU !"},
    {"Already yours", "Déjà à toi"},
    {"White trail!", "Traînée blanche !"},
    {"Red trail!", "Traînée rouge !"},
    {"Green trail!", "Traînée verte !"},
    {"Blue trail!", "Traînée bleue !"},
    {"Gray trail!", "Traînée grise !"},
    {"Coke!", "Soda au cola !"},
    {"Olive oil!", "Huile d'olive !"},
    {"Lemonade!", "Limonade !"},
    {"Strawberry soda!", "Soda à la fraise !"},
    {"Orange soda!", "Soda à l'orange !"},
    {"Milk bottle!", "Bouteille de lait !"},
    {"Energy drink!", "Boisson énergisante !"},
    {"Alien slime!", "Bave d'alien !"},
    // Mission descriptions and their messages
    {"There is no mission for today.", "Pas de mission aujourd'hui."},
    {"Get a total of 18pts among all the throws done today.",
     "Cumule 18 pts sur tous les lancers d'aujourd'hui."},
    {"18pts in one day.", "18 pts en un jour."},
    {"Get a total of 30pts among all the throws done today.",
     "Cumule 30 pts sur tous les lancers d'aujourd'hui."},
    {"30pts in one day.", "30 pts en un jour."},
    {"Reach a score of 9pts.", "Atteins un score de 9 pts."},
    {"9pts in a row.", "9 pts d'affilée."},
    {"Reach a score of 15pts.", "Atteins un score de 15 pts."},
    {"15pts in a row.", "15 pts d'affilée."},
    {"Do 2 epic flips today.", "Réussis 2 lancers épiques aujourd'hui."},
    {"2 epic landings in one day.", "2 atterrissages épiques en un jour."},
    {"Do 3 epic flips today.", "Réussis 3 lancers épiques aujourd'hui."},
    {"3 epic landings in one day.", "3 atterrissages épiques en un jour."},
    {"Do 2 epic flips in the same match.", "Réussis 2 lancers épiques dans la même partie."},
    {"2 epic landings in one session.", "2 atterrissages épiques en une session."},
    {"Do an epic flip after a normal flip.", "Réussis un lancer épique après un lancer normal."},
    {"An epic landing after a normal one.", "Un atterrissage épique après un normal."},
    {"Do 2 epic flips one after another.", "Réussis 2 lancers épiques d'affilée."},
    {"2 epic landings in a row.", "2 atterrissages épiques d'affilée."},
    {"Play a session of at least 5 minutes.", "Joue une session d'au moins 5 minutes."},
    {"Play at least 15 minutes in one day.", "Joue au moins 15 minutes en un jour."},
    {"Realize 60 launches today.", "Fais 60 lancers aujourd'hui."},
    {"60 throwings in one day.", "60 lancers en un jour."},
    {"Realize 100 launches today.", "Fais 100 lancers aujourd'hui."},
    {"100 throwings in one day.", "100 lancers en un jour."},
    {"Stay 6 seconds in the air.", "Reste 6 secondes en l'air."},
    {"Throw it for 6 seconds up in the air.", "Lance-la 6 secondes en l'air."},
    {"Stay 10 seconds in the air.", "Reste 10 secondes en l'air."},
    {"Throw it for 10 seconds up in the air.", "Lance-la 10 secondes en l'air."},
    {"Clean 30 redspots at the same time.", "Nettoie 30 taches rouges d'un coup."},
    {"Clean 50 redspots at the same time.", "Nettoie 50 taches rouges d'un coup."},
    {"Clean 12 bluespots at the same time.", "Nettoie 12 taches bleues d'un coup."},
    {"Clean 20 bluespots at the same time.", "Nettoie 20 taches bleues d'un coup."},
    {"Clean 2 goldenspots at the same time.", "Nettoie 2 taches dorées d'un coup."},
    {"Clean 3 goldenspots at the same time.", "Nettoie 3 taches dorées d'un coup."},
    {"Clean 45 spots at the same time.", "Nettoie 45 taches d'un coup."},
    {"Clean 45 landing marks at the same time.", "Nettoie 45 traces d'atterrissage d'un coup."},
    {"Clean 75 spots at the same time.", "Nettoie 75 taches d'un coup."},
    {"Clean 75 landing marks at the same time.", "Nettoie 75 traces d'atterrissage d'un coup."},
    {"Reach the 50% of your local score.", "Atteins 50 % de ton record local."},
    {"Beat the 50% of your local highscore.", "Dépasse 50 % de ton record local."},
    {"Reach your local highscore.", "Atteins ton record local."},
    {"Join the global ranking.", "Entre dans le classement mondial."},
    {"Match a decent highscore to join the world ranking.",
     "Fais un bon score pour entrer dans le classement mondial."},
    {"Reach the 33% of the world's Top1 player.", "Atteins 33 % du n° 1 mondial."},
    {"Beat the 33% of the best highcore in the world.", "Dépasse 33 % du meilleur score du monde."},
}};

}  // namespace

// Gives the French rows as a read-only view with the same lifetime as the English one: static
// storage, nothing to free. Both tables hold 113 rows with their keys in the same order, so index
// 22 is "WORLD RANKING" in each, with "CLASSEMENT MONDIAL" as its text here. Keeping that order
// when a row is added makes the two files easy to compare side by side, and lets a check walk both
// spans together and test that the keys match. Accented letters take more than one byte in UTF-8,
// so the byte length of a text here can exceed its number of characters.
std::span<const Entry> FrenchTable() { return kTable; }

}  // namespace words
