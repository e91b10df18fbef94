// Every text the player reads, in English as the game has always shown it: the keys of every
// other language's table.
#include <array>

#include "game/words/Tables.h"

namespace words {
namespace {

// Each row is a key and the English text shown for it, and here the two are the same string. A
// wording change in the second column alone leaves the other languages in step; a change to a key
// must be repeated exactly in their tables, down to the leading space of " GOAL", the trailing
// space of "Redspots: ", the "\n" breaks and the spelling "highcore". Adjacent literals join into
// one string, so the five lines of the privacy text form a single key, and a comma between them
// would split it. {0} and {1} mark places for values and must survive rewording.
constexpr std::array<Entry, 113> kTable{{
    // The privacy panel
    {"Your privacy", "Your privacy"},
    {"Upend keeps your progress on this device\n"
     "only. We send your nickname and your\n"
     "scores to our world leaderboard, and the\n"
     "ad network may use device data to\n"
     "show you advertising.",
     "Upend keeps your progress on this device\n"
     "only. We send your nickname and your\n"
     "scores to our world leaderboard, and the\n"
     "ad network may use device data to\n"
     "show you advertising."},
    {"Read the policy", "Read the policy"},
    {"Accept", "Accept"},
    {"Turn your phone upright to play", "Turn your phone upright to play"},
    // Main
    {"BEST", "BEST"},
    {"STARS", "STARS"},
    {"Choose your nickname:", "Choose your nickname:"},
    {"Max. 7 letters...", "Max. 7 letters..."},
    {"Tap to change", "Tap to change"},
    {"MISSIONS", "MISSIONS"},
    {"SCORES", "SCORES"},
    {"OPTIONS", "OPTIONS"},
    {"MORE GAMES", "MORE GAMES"},
    {"CLEAN UP", "CLEAN UP"},
    {"Touch the cap, swing and flick!", "Touch the cap, swing and flick!"},
    // Missions
    {"DAILY MISSIONS", "DAILY MISSIONS"},
    {"Complete A, B and C today: +3 stars", "Complete A, B and C today: +3 stars"},
    {"Watch a video: +1 star", "Watch a video: +1 star"},
    {"HOME", "HOME"},
    {"+1 star", "+1 star"},
    {"+{0} stars", "+{0} stars"},
    // Scores
    {"WORLD RANKING", "WORLD RANKING"},
    {"Loading...", "Loading..."},
    {"No scores yet", "No scores yet"},
    {"Offline - tap to retry", "Offline - tap to retry"},
    {"Your best: {0}", "Your best: {0}"},
    // Collection
    {"COLLECTION", "COLLECTION"},
    {"TRAILS", "TRAILS"},
    {"OFF", "OFF"},
    {"WHITE", "WHITE"},
    {"RED", "RED"},
    {"GREEN", "GREEN"},
    {"BLUE", "BLUE"},
    {"GRAY", "GRAY"},
    {"BOTTLES", "BOTTLES"},
    {"Gift: 3 stars", "Gift: 3 stars"},
    // The run and the cleaning box
    {"MENU", "MENU"},
    {"CLEAN", "CLEAN"},
    {"CLEAN THE FLOOR", "CLEAN THE FLOOR"},
    {"SWEEP", "SWEEP"},
    {"CLOSE", "CLOSE"},
    {"Redspots: ", "Redspots: "},
    {"Bluespots: ", "Bluespots: "},
    {"Goldenspots: ", "Goldenspots: "},
    {"Not looped!", "Not looped!"},
    {"NEW BEST!", "NEW BEST!"},
    {"EPIC! +5", "EPIC! +5"},
    // The pop-up
    {"MISSION\n"
     "COMPLETE",
     "MISSION\n"
     "COMPLETE"},
    {" GOAL\n"
     "REACHED!",
     " GOAL\n"
     "REACHED!"},
    {"You won 1 star for reaching the score of 10.",
     "You won 1 star for reaching the score of 10."},
    {"You won {0} stars for reaching the score of {1}.",
     "You won {0} stars for reaching the score of {1}."},
    // The gift
    {"NEW GIFT!", "NEW GIFT!"},
    {"Already yours", "Already yours"},
    {"White trail!", "White trail!"},
    {"Red trail!", "Red trail!"},
    {"Green trail!", "Green trail!"},
    {"Blue trail!", "Blue trail!"},
    {"Gray trail!", "Gray trail!"},
    {"Coke!", "Coke!"},
    {"Olive oil!", "Olive oil!"},
    {"Lemonade!", "Lemonade!"},
    {"Strawberry soda!", "Strawberry soda!"},
    {"Orange soda!", "Orange soda!"},
    {"Milk bottle!", "Milk bottle!"},
    {"Energy drink!", "Energy drink!"},
    {"Alien slime!", "Alien slime!"},
    // Mission descriptions and their messages
    {"There is no mission for today.", "There is no mission for today."},
    {"Get a total of 18pts among all the throws done today.",
     "Get a total of 18pts among all the throws done today."},
    {"18pts in one day.", "18pts in one day."},
    {"Get a total of 30pts among all the throws done today.",
     "Get a total of 30pts among all the throws done today."},
    {"30pts in one day.", "30pts in one day."},
    {"Reach a score of 9pts.", "Reach a score of 9pts."},
    {"9pts in a row.", "9pts in a row."},
    {"Reach a score of 15pts.", "Reach a score of 15pts."},
    {"15pts in a row.", "15pts in a row."},
    {"Do 2 epic flips today.", "Do 2 epic flips today."},
    {"2 epic landings in one day.", "2 epic landings in one day."},
    {"Do 3 epic flips today.", "Do 3 epic flips today."},
    {"3 epic landings in one day.", "3 epic landings in one day."},
    {"Do 2 epic flips in the same match.", "Do 2 epic flips in the same match."},
    {"2 epic landings in one session.", "2 epic landings in one session."},
    {"Do an epic flip after a normal flip.", "Do an epic flip after a normal flip."},
    {"An epic landing after a normal one.", "An epic landing after a normal one."},
    {"Do 2 epic flips one after another.", "Do 2 epic flips one after another."},
    {"2 epic landings in a row.", "2 epic landings in a row."},
    {"Play a session of at least 5 minutes.", "Play a session of at least 5 minutes."},
    {"Play at least 15 minutes in one day.", "Play at least 15 minutes in one day."},
    {"Realize 60 launches today.", "Realize 60 launches today."},
    {"60 throwings in one day.", "60 throwings in one day."},
    {"Realize 100 launches today.", "Realize 100 launches today."},
    {"100 throwings in one day.", "100 throwings in one day."},
    {"Stay 6 seconds in the air.", "Stay 6 seconds in the air."},
    {"Throw it for 6 seconds up in the air.", "Throw it for 6 seconds up in the air."},
    {"Stay 10 seconds in the air.", "Stay 10 seconds in the air."},
    {"Throw it for 10 seconds up in the air.", "Throw it for 10 seconds up in the air."},
    {"Clean 30 redspots at the same time.", "Clean 30 redspots at the same time."},
    {"Clean 50 redspots at the same time.", "Clean 50 redspots at the same time."},
    {"Clean 12 bluespots at the same time.", "Clean 12 bluespots at the same time."},
    {"Clean 20 bluespots at the same time.", "Clean 20 bluespots at the same time."},
    {"Clean 2 goldenspots at the same time.", "Clean 2 goldenspots at the same time."},
    {"Clean 3 goldenspots at the same time.", "Clean 3 goldenspots at the same time."},
    {"Clean 45 spots at the same time.", "Clean 45 spots at the same time."},
    {"Clean 45 landing marks at the same time.", "Clean 45 landing marks at the same time."},
    {"Clean 75 spots at the same time.", "Clean 75 spots at the same time."},
    {"Clean 75 landing marks at the same time.", "Clean 75 landing marks at the same time."},
    {"Reach the 50% of your local score.", "Reach the 50% of your local score."},
    {"Beat the 50% of your local highscore.", "Beat the 50% of your local highscore."},
    {"Reach your local highscore.", "Reach your local highscore."},
    {"Join the global ranking.", "Join the global ranking."},
    {"Match a decent highscore to join the world ranking.",
     "Match a decent highscore to join the world ranking."},
    {"Reach the 33% of the world's Top1 player.", "Reach the 33% of the world's Top1 player."},
    {"Beat the 33% of the best highcore in the world.",
     "Beat the 33% of the best highcore in the world."},
}};

}  // namespace

// Hands out a view of the table, not a copy: the span carries the address of kTable and its
// length, 113. The array has static storage, so the view stays valid for the whole run and the
// caller owns and frees nothing. Being constexpr, the table is ready before any dynamic
// initialisation, so this may be called from another file's static initialiser. kTable has
// internal linkage, which lets each language file use the same name, and makes this function the
// way to reach the rows from outside. They come in the order written: index 0 is "Your privacy",
// index 5 is "BEST".
std::span<const Entry> EnglishTable() { return kTable; }

}  // namespace words
