// The game's texts in Spanish (Spain and Latin America alike: tú, neutral words).
#include <array>

#include "game/words/Tables.h"

namespace words {
namespace {

// Line breaks are set by hand, because neither Say nor Fill wraps a text. A translation may break
// elsewhere than its key: the privacy text has five lines in English and six here, so a longer
// wording has to be checked against the space it is shown in. Exclamations need the opening mark
// as well, and in a text of two lines the pair spans both, as in "¡META\nALCANZADA!". The percent
// sign in "50 %" is ordinary text, since Fill reacts only to {0} and {1}. Colours are feminine to
// agree with "estela".
constexpr std::array<Entry, 113> kTable{{
    // The privacy panel
    {"Your privacy", "Tu privacidad"},
    {"Upend keeps your progress on this device\n"
     "only. We send your nickname and your\n"
     "scores to our world leaderboard, and the\n"
     "ad network may use device data to\n"
     "show you advertising.",
     "Upend guarda tu progreso solo en este\n"
     "dispositivo. Enviamos tu apodo y tus\n"
     "puntuaciones a nuestra clasificación\n"
     "mundial, y la red de anuncios puede usar\n"
     "datos del dispositivo para mostrar\n"
     "publicidad."},
    {"Read the policy", "Leer la política"},
    {"Accept", "Aceptar"},
    {"Turn your phone upright to play", "Pon el teléfono en vertical para jugar"},
    // Main
    {"BEST", "RÉCORD"},
    {"STARS", "ESTRELLAS"},
    {"Choose your nickname:", "Elige tu apodo:"},
    {"Max. 7 letters...", "Máx. 7 letras..."},
    {"Tap to change", "Toca para cambiarlo"},
    {"MISSIONS", "MISIONES"},
    {"SCORES", "RANKING"},
    {"OPTIONS", "OPCIONES"},
    {"MORE GAMES", "MÁS JUEGOS"},
    {"CLEAN UP", "LIMPIAR"},
    {"Touch the cap, swing and flick!", "¡Toca el tapón, balancea y lanza!"},
    // Missions
    {"DAILY MISSIONS", "MISIONES DIARIAS"},
    {"Complete A, B and C today: +3 stars", "Completa A, B y C hoy: +3 estrellas"},
    {"Watch a video: +1 star", "Mira un vídeo: +1 estrella"},
    {"HOME", "INICIO"},
    {"+1 star", "+1 estrella"},
    {"+{0} stars", "+{0} estrellas"},
    // Scores
    {"WORLD RANKING", "RANKING MUNDIAL"},
    {"Loading...", "Cargando..."},
    {"No scores yet", "Aún no hay puntuaciones"},
    {"Offline - tap to retry", "Sin conexión - toca para reintentar"},
    {"Your best: {0}", "Tu récord: {0}"},
    // Collection
    {"COLLECTION", "COLECCIÓN"},
    {"TRAILS", "ESTELAS"},
    {"OFF", "NINGUNA"},
    {"WHITE", "BLANCA"},
    {"RED", "ROJA"},
    {"GREEN", "VERDE"},
    {"BLUE", "AZUL"},
    {"GRAY", "GRIS"},
    {"BOTTLES", "BOTELLAS"},
    {"Gift: 3 stars", "Regalo: 3 estrellas"},
    // The run and the cleaning box
    {"MENU", "MENÚ"},
    {"CLEAN", "LIMPIAR"},
    {"CLEAN THE FLOOR", "LIMPIA EL SUELO"},
    {"SWEEP", "BARRER"},
    {"CLOSE", "CERRAR"},
    {"Redspots: ", "Manchas rojas: "},
    {"Bluespots: ", "Manchas azules: "},
    {"Goldenspots: ", "Manchas doradas: "},
    {"Not looped!", "¡Sin vuelta!"},
    {"NEW BEST!", "¡NUEVO RÉCORD!"},
    {"EPIC! +5", "¡ÉPICO! +5"},
    // The pop-up
    {"MISSION\n"
     "COMPLETE",
     "MISIÓN\n"
     "CUMPLIDA"},
    {" GOAL\n"
     "REACHED!",
     "¡META\n"
     "ALCANZADA!"},
    {"You won 1 star for reaching the score of 10.", "Ganaste 1 estrella por llegar a 10 puntos."},
    {"You won {0} stars for reaching the score of {1}.",
     "Ganaste {0} estrellas por llegar a {1} puntos."},
    // The gift
    {"NEW GIFT!", "¡NUEVO REGALO!"},
    {"Already yours", "Ya es tuyo"},
    {"White trail!", "¡Estela blanca!"},
    {"Red trail!", "¡Estela roja!"},
    {"Green trail!", "¡Estela verde!"},
    {"Blue trail!", "¡Estela azul!"},
    {"Gray trail!", "¡Estela gris!"},
    {"Coke!", "¡Refresco de cola!"},
    {"Olive oil!", "¡Aceite de oliva!"},
    {"Lemonade!", "¡Limonada!"},
    {"Strawberry soda!", "¡Refresco de fresa!"},
    {"Orange soda!", "¡Refresco de naranja!"},
    {"Milk bottle!", "¡Botella de leche!"},
    {"Energy drink!", "¡Bebida energética!"},
    {"Alien slime!", "¡Baba alienígena!"},
    // Mission descriptions and their messages
    {"There is no mission for today.", "Hoy no hay ninguna misión."},
    {"Get a total of 18pts among all the throws done today.",
     "Suma 18 pts entre todos los lanzamientos de hoy."},
    {"18pts in one day.", "18 pts en un día."},
    {"Get a total of 30pts among all the throws done today.",
     "Suma 30 pts entre todos los lanzamientos de hoy."},
    {"30pts in one day.", "30 pts en un día."},
    {"Reach a score of 9pts.", "Llega a 9 pts en una partida."},
    {"9pts in a row.", "9 pts seguidos."},
    {"Reach a score of 15pts.", "Llega a 15 pts en una partida."},
    {"15pts in a row.", "15 pts seguidos."},
    {"Do 2 epic flips today.", "Haz 2 lanzamientos épicos hoy."},
    {"2 epic landings in one day.", "2 aterrizajes épicos en un día."},
    {"Do 3 epic flips today.", "Haz 3 lanzamientos épicos hoy."},
    {"3 epic landings in one day.", "3 aterrizajes épicos en un día."},
    {"Do 2 epic flips in the same match.", "Haz 2 lanzamientos épicos en la misma partida."},
    {"2 epic landings in one session.", "2 aterrizajes épicos en una sesión."},
    {"Do an epic flip after a normal flip.", "Haz un lanzamiento épico tras uno normal."},
    {"An epic landing after a normal one.", "Un aterrizaje épico tras uno normal."},
    {"Do 2 epic flips one after another.", "Haz 2 lanzamientos épicos seguidos."},
    {"2 epic landings in a row.", "2 aterrizajes épicos seguidos."},
    {"Play a session of at least 5 minutes.", "Juega una sesión de al menos 5 minutos."},
    {"Play at least 15 minutes in one day.", "Juega al menos 15 minutos en un día."},
    {"Realize 60 launches today.", "Haz 60 lanzamientos hoy."},
    {"60 throwings in one day.", "60 lanzamientos en un día."},
    {"Realize 100 launches today.", "Haz 100 lanzamientos hoy."},
    {"100 throwings in one day.", "100 lanzamientos en un día."},
    {"Stay 6 seconds in the air.", "Mantente 6 segundos en el aire."},
    {"Throw it for 6 seconds up in the air.", "Lánzala 6 segundos por el aire."},
    {"Stay 10 seconds in the air.", "Mantente 10 segundos en el aire."},
    {"Throw it for 10 seconds up in the air.", "Lánzala 10 segundos por el aire."},
    {"Clean 30 redspots at the same time.", "Limpia 30 manchas rojas a la vez."},
    {"Clean 50 redspots at the same time.", "Limpia 50 manchas rojas a la vez."},
    {"Clean 12 bluespots at the same time.", "Limpia 12 manchas azules a la vez."},
    {"Clean 20 bluespots at the same time.", "Limpia 20 manchas azules a la vez."},
    {"Clean 2 goldenspots at the same time.", "Limpia 2 manchas doradas a la vez."},
    {"Clean 3 goldenspots at the same time.", "Limpia 3 manchas doradas a la vez."},
    {"Clean 45 spots at the same time.", "Limpia 45 manchas a la vez."},
    {"Clean 45 landing marks at the same time.", "Limpia 45 marcas de aterrizaje a la vez."},
    {"Clean 75 spots at the same time.", "Limpia 75 manchas a la vez."},
    {"Clean 75 landing marks at the same time.", "Limpia 75 marcas de aterrizaje a la vez."},
    {"Reach the 50% of your local score.", "Alcanza el 50 % de tu récord local."},
    {"Beat the 50% of your local highscore.", "Supera el 50 % de tu récord local."},
    {"Reach your local highscore.", "Alcanza tu récord local."},
    {"Join the global ranking.", "Entra en el ranking mundial."},
    {"Match a decent highscore to join the world ranking.",
     "Logra una buena puntuación para entrar en el ranking mundial."},
    {"Reach the 33% of the world's Top1 player.", "Alcanza el 33 % del n.º 1 mundial."},
    {"Beat the 33% of the best highcore in the world.",
     "Supera el 33 % del mejor récord del mundo."},
}};

}  // namespace

// This function is the only way to the table from outside, as kTable has internal linkage. A new
// row therefore needs no change here or in Tables.h: the span takes its length from the array, and
// the index picks the row up the next time the program starts. The rows are constant, so threads
// may read them at the same time without a lock.
std::span<const Entry> SpanishTable() { return kTable; }

}  // namespace words
