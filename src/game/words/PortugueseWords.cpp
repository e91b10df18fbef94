// The game's texts in Portuguese (você, words shared by Brazil and Portugal where they exist).
#include <array>

#include "game/words/Tables.h"

namespace words {
namespace {

// The translations must keep the {0} and {1} marks, since Fill looks for them after the lookup:
// with "3" and "20", "Você ganhou {0} estrelas por chegar a {1} pontos." becomes "Você ganhou 3
// estrelas por chegar a 20 pontos." Fill does not choose between singular and plural, so "+1 star"
// and "+{0} stars" are separate rows and the caller picks the key. The colour names are masculine
// to agree with "rastro"; a key has one translation, so using "WHITE" for something feminine would
// need a key of its own. Two keys may share a translation, as "CLEAN UP" and "CLEAN" do.
constexpr std::array<Entry, 113> kTable{{
    // The privacy panel
    {"Your privacy", "A sua privacidade"},
    {"Upend keeps your progress on this device\n"
     "only. We send your nickname and your\n"
     "scores to our world leaderboard, and the\n"
     "ad network may use device data to\n"
     "show you advertising.",
     "O Upend guarda o seu progresso apenas\n"
     "neste dispositivo. Enviamos o seu apelido\n"
     "e as suas pontuações para a nossa\n"
     "classificação mundial, e a rede de\n"
     "anúncios pode usar dados do dispositivo\n"
     "para mostrar publicidade."},
    {"Read the policy", "Ler a política"},
    {"Accept", "Aceitar"},
    {"Turn your phone upright to play", "Coloque o telefone na vertical para jogar"},
    // Main
    {"BEST", "RECORDE"},
    {"STARS", "ESTRELAS"},
    {"Choose your nickname:", "Escolha o seu apelido:"},
    {"Max. 7 letters...", "Máx. 7 letras..."},
    {"Tap to change", "Toque para mudar"},
    {"MISSIONS", "MISSÕES"},
    {"SCORES", "RANKING"},
    {"OPTIONS", "OPÇÕES"},
    {"MORE GAMES", "MAIS JOGOS"},
    {"CLEAN UP", "LIMPAR"},
    {"Touch the cap, swing and flick!", "Toque na tampa, balance e lance!"},
    // Missions
    {"DAILY MISSIONS", "MISSÕES DIÁRIAS"},
    {"Complete A, B and C today: +3 stars", "Complete A, B e C hoje: +3 estrelas"},
    {"Watch a video: +1 star", "Veja um vídeo: +1 estrela"},
    {"HOME", "INÍCIO"},
    {"+1 star", "+1 estrela"},
    {"+{0} stars", "+{0} estrelas"},
    // Scores
    {"WORLD RANKING", "RANKING MUNDIAL"},
    {"Loading...", "Carregando..."},
    {"No scores yet", "Ainda sem pontuações"},
    {"Offline - tap to retry", "Sem conexão - toque para tentar de novo"},
    {"Your best: {0}", "O seu recorde: {0}"},
    // Collection
    {"COLLECTION", "COLEÇÃO"},
    {"TRAILS", "RASTROS"},
    {"OFF", "NENHUM"},
    {"WHITE", "BRANCO"},
    {"RED", "VERMELHO"},
    {"GREEN", "VERDE"},
    {"BLUE", "AZUL"},
    {"GRAY", "CINZA"},
    {"BOTTLES", "GARRAFAS"},
    {"Gift: 3 stars", "Presente: 3 estrelas"},
    // The run and the cleaning box
    {"MENU", "MENU"},
    {"CLEAN", "LIMPAR"},
    {"CLEAN THE FLOOR", "LIMPE O CHÃO"},
    {"SWEEP", "VARRER"},
    {"CLOSE", "FECHAR"},
    {"Redspots: ", "Manchas vermelhas: "},
    {"Bluespots: ", "Manchas azuis: "},
    {"Goldenspots: ", "Manchas douradas: "},
    {"Not looped!", "Sem volta!"},
    {"NEW BEST!", "NOVO RECORDE!"},
    {"EPIC! +5", "ÉPICO! +5"},
    // The pop-up
    {"MISSION\n"
     "COMPLETE",
     "MISSÃO\n"
     "CUMPRIDA"},
    {" GOAL\n"
     "REACHED!",
     "META\n"
     "ALCANÇADA!"},
    {"You won 1 star for reaching the score of 10.",
     "Você ganhou 1 estrela por chegar a 10 pontos."},
    {"You won {0} stars for reaching the score of {1}.",
     "Você ganhou {0} estrelas por chegar a {1} pontos."},
    // The gift
    {"NEW GIFT!", "NOVO PRESENTE!"},
    {"Already yours", "Já é seu"},
    {"White trail!", "Rastro branco!"},
    {"Red trail!", "Rastro vermelho!"},
    {"Green trail!", "Rastro verde!"},
    {"Blue trail!", "Rastro azul!"},
    {"Gray trail!", "Rastro cinza!"},
    {"Coke!", "Refrigerante de cola!"},
    {"Olive oil!", "Azeite!"},
    {"Lemonade!", "Limonada!"},
    {"Strawberry soda!", "Refrigerante de morango!"},
    {"Orange soda!", "Refrigerante de laranja!"},
    {"Milk bottle!", "Garrafa de leite!"},
    {"Energy drink!", "Bebida energética!"},
    {"Alien slime!", "Gosma alienígena!"},
    // Mission descriptions and their messages
    {"There is no mission for today.", "Não há missão para hoje."},
    {"Get a total of 18pts among all the throws done today.",
     "Some 18 pts com todos os lançamentos de hoje."},
    {"18pts in one day.", "18 pts em um dia."},
    {"Get a total of 30pts among all the throws done today.",
     "Some 30 pts com todos os lançamentos de hoje."},
    {"30pts in one day.", "30 pts em um dia."},
    {"Reach a score of 9pts.", "Alcance uma pontuação de 9 pts."},
    {"9pts in a row.", "9 pts seguidos."},
    {"Reach a score of 15pts.", "Alcance uma pontuação de 15 pts."},
    {"15pts in a row.", "15 pts seguidos."},
    {"Do 2 epic flips today.", "Faça 2 lançamentos épicos hoje."},
    {"2 epic landings in one day.", "2 aterrissagens épicas em um dia."},
    {"Do 3 epic flips today.", "Faça 3 lançamentos épicos hoje."},
    {"3 epic landings in one day.", "3 aterrissagens épicas em um dia."},
    {"Do 2 epic flips in the same match.", "Faça 2 lançamentos épicos na mesma partida."},
    {"2 epic landings in one session.", "2 aterrissagens épicas em uma sessão."},
    {"Do an epic flip after a normal flip.", "Faça um lançamento épico depois de um normal."},
    {"An epic landing after a normal one.", "Uma aterrissagem épica depois de uma normal."},
    {"Do 2 epic flips one after another.", "Faça 2 lançamentos épicos seguidos."},
    {"2 epic landings in a row.", "2 aterrissagens épicas seguidas."},
    {"Play a session of at least 5 minutes.", "Jogue uma sessão de pelo menos 5 minutos."},
    {"Play at least 15 minutes in one day.", "Jogue pelo menos 15 minutos em um dia."},
    {"Realize 60 launches today.", "Faça 60 lançamentos hoje."},
    {"60 throwings in one day.", "60 lançamentos em um dia."},
    {"Realize 100 launches today.", "Faça 100 lançamentos hoje."},
    {"100 throwings in one day.", "100 lançamentos em um dia."},
    {"Stay 6 seconds in the air.", "Fique 6 segundos no ar."},
    {"Throw it for 6 seconds up in the air.", "Lance-a por 6 segundos no ar."},
    {"Stay 10 seconds in the air.", "Fique 10 segundos no ar."},
    {"Throw it for 10 seconds up in the air.", "Lance-a por 10 segundos no ar."},
    {"Clean 30 redspots at the same time.", "Limpe 30 manchas vermelhas de uma vez."},
    {"Clean 50 redspots at the same time.", "Limpe 50 manchas vermelhas de uma vez."},
    {"Clean 12 bluespots at the same time.", "Limpe 12 manchas azuis de uma vez."},
    {"Clean 20 bluespots at the same time.", "Limpe 20 manchas azuis de uma vez."},
    {"Clean 2 goldenspots at the same time.", "Limpe 2 manchas douradas de uma vez."},
    {"Clean 3 goldenspots at the same time.", "Limpe 3 manchas douradas de uma vez."},
    {"Clean 45 spots at the same time.", "Limpe 45 manchas de uma vez."},
    {"Clean 45 landing marks at the same time.", "Limpe 45 marcas de aterrissagem de uma vez."},
    {"Clean 75 spots at the same time.", "Limpe 75 manchas de uma vez."},
    {"Clean 75 landing marks at the same time.", "Limpe 75 marcas de aterrissagem de uma vez."},
    {"Reach the 50% of your local score.", "Alcance 50% do seu recorde local."},
    {"Beat the 50% of your local highscore.", "Supere 50% do seu recorde local."},
    {"Reach your local highscore.", "Alcance o seu recorde local."},
    {"Join the global ranking.", "Entre no ranking mundial."},
    {"Match a decent highscore to join the world ranking.",
     "Faça uma boa pontuação para entrar no ranking mundial."},
    {"Reach the 33% of the world's Top1 player.", "Alcance 33% do n.º 1 do mundo."},
    {"Beat the 33% of the best highcore in the world.", "Supere 33% do melhor recorde do mundo."},
}};

}  // namespace

// The caller gets a read-only view whose length is the array's declared size, not a count of the
// filled rows. Table returns it for Language::Portuguese, and IndexOf walks it once to build the
// lookup, so the order of the rows does not matter to Say. It would matter only if two rows had
// the same English key: the earlier one would win and the later one would never be shown.
std::span<const Entry> PortugueseTable() { return kTable; }

}  // namespace words
