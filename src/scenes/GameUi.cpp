// The menu canvas of "Juego". Layout rules kept on every screen: nothing above the banner strip
// (canvas height 1660), 60-unit side margins, touch targets at least 150 high, the Home button
// bottom left, and no button over the bottle's cap (canvas x 480..600, y 250..380), because a
// press there also grabs the bottle.
#include "scenes/GameUi.h"

#include <string>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiText.h"
#include "engine/UiTextField.h"
#include "game/CanvasScript.h"
#include "game/Collection.h"
#include "game/ControlBotella.h"
#include "game/ControlCentral.h"
#include "game/ManoTapon.h"
#include "game/Misiones.h"
#include "game/online/HighscoreManager.h"
#include "game/online/HighscoresDisplay.h"
#include "scenes/SoundCatalog.h"
#include "scenes/ui/UiBuilder.h"

namespace scenes {
namespace {

using engine::Object;
using engine::Vec2;
using ui::OnCanvas;
using ui::UiBuilder;

constexpr size_t kNickLength = 7;
constexpr int kScoreLines = 10;
// The run's score in its corner: smaller than the big score on other screens, still bold.
constexpr float kFontGameScore = 130;
constexpr float kCuadroFuera = 1040;  // the cleaning box's resting height, out of view

// The sheet behind the Missions, Scores and Options screens, over the world.
constexpr Vec2 kSheetCentre{0, 70};  // canvas 400 .. 1660
constexpr Vec2 kSheetSize{1000, 1260};

std::string Numbered(const char* stem, int i) { return stem + std::to_string(i); }

Object& ScreenRoot(UiBuilder& ui, const char* name, Object& canvas) {
    return ui.Element(name, &canvas, {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight});
}

void HomeButton(UiBuilder& ui, Object& screen, CanvasScript& script, const char* labelName) {
    auto& home = ui.Button("BotonHome", &screen, OnCanvas(270, ui::kBottomBarY),
                           {420, ui::kButtonHeight}, ui::kSlate, [&script] { script.BotonHome(); });
    ui.Label(home, labelName, "HOME");
}

void Sheet(UiBuilder& ui, Object& screen, const char* name, const char* title,
           const char* titleName) {
    ui.Image(name, &screen, kSheetCentre, kSheetSize, "panel", ui::kSheet);
    ui.Text(titleName, &screen, OnCanvas(540, 1580), {900, 110}, title, ui::kTitleStyle);
}

// Main: logo, best score, stars, nickname, the menu keys and the start hint.
void BuildMain(UiBuilder& ui, Object& screen, CanvasScript& script) {
    ui.Image("Logo", &screen, OnCanvas(540, 1480), {860, 336}, "logo");

    Object& best = ui.Element("PanelHighscore", &screen, OnCanvas(310, 1210), {420, 170});
    best.Add<engine::UiImage>("panel", ui::kPill);
    ui.Text("TituloHighscore", &best, {0, 48}, {380, 56}, "BEST", ui::kHeadingStyle);
    script.LocalHighscore =
        &ui.Text("LocalHighscore", &best, {0, -22}, {380, 90}, "0", ui::kValueStyle);

    Object& stars = ui.Element("PanelEstrellas", &screen, OnCanvas(770, 1210), {420, 170});
    stars.Add<engine::UiImage>("panel", ui::kPill);
    ui.Text("TituloEstrellas", &stars, {0, 48}, {380, 56}, "STARS", ui::kHeadingStyle);
    ui.Image("IconoEstrella", &stars, {-70, -22}, {80, 80}, "star");
    script.contadorEstrellas =
        &ui.Text("ContadorEstrellas", &stars, {40, -22}, {160, 90}, "0", ui::kValueStyle);

    script.avisoPonerNick = &ui.Element("AvisoPonerNick", &screen, OnCanvas(540, 1070), {760, 64});
    auto& request =
        script.avisoPonerNick->Add<engine::UiText>("Choose your nickname:", ui::kFontBody);
    request.color = ui::kWhite;
    request.bold = true;
    script.avisoPonerNick->SetActive(false);

    // The box is the entry itself: its label shows the stored nickname or the request, and
    // stands in (dimmed) for the typed text while the field is empty.
    Object& box = ui.Element("CajetinNick", &screen, OnCanvas(540, 975), {640, 140});
    box.Add<engine::UiImage>("panel", ui::kWhite);
    auto& entry = box.Add<engine::UiTextField>();
    entry.maxLength = kNickLength;
    entry.refusedCharacters = HighscoreManager::kReplySeparators;  // the name could not come back
    entry.onSubmit = [&script] { script.GuardarNick(); };
    auto& label = box.Add<engine::UiText>("Max. 7 letters...", ui::kFontHeading);
    label.color = ui::kInk;
    label.bold = true;
    script.Nick = &entry;
    script.cajetinNick = &box;

    const float row1 = 790, row2 = 610, key = 300;
    auto& missions = ui.Button("BotonMisions", &screen, OnCanvas(210, row1), {key, 160},
                               ui::kOrange, [&script] { script.BotonMisions(); });
    ui.Label(missions, "TextoBotonMisions", "MISSIONS");
    auto& scores = ui.Button("BotonScores", &screen, OnCanvas(540, row1), {key, 160}, ui::kBlue,
                             [&script] { script.BotonScores(); });
    ui.Label(scores, "TextoBotonScores", "SCORES");
    auto& options = ui.Button("BotonOptions", &screen, OnCanvas(870, row1), {key, 160}, ui::kPurple,
                              [&script] { script.BotonOptions(); });
    ui.Label(options, "TextoBotonOptions", "OPTIONS");

    // Second row: 300 + 150 + 150 + 300 wide with 20 between them fills the 960.
    auto& more =
        ui.Button("BotonJuegoTarvo", &screen, OnCanvas(210, row2), {key, ui::kButtonHeight},
                  ui::kGreen, [&script] { script.BotonJuegoTarvo(); });
    ui::TextStyle small = ui::kButtonStyle;
    small.fontSize = ui::kFontCaption;
    ui.Label(more, "TextoBotonJuegoTarvo", "MORE GAMES", small);
    auto& music = ui.Button("CambiarMusica", &screen, OnCanvas(455, row2),
                            {ui::kButtonHeight, ui::kButtonHeight}, ui::kSlate,
                            [&script] { script.CambiarMusica(); });
    script.iconoMusica = &ui.Image("IconoMusica", &music.object(), {0, 0}, {104, 104}, "music_on");
    script.musicaActiva = "music_on";
    script.musicaMuted = "music_off";
    auto& help = ui.Button("NoSabeEmpezar", &screen, OnCanvas(625, row2),
                           {ui::kButtonHeight, ui::kButtonHeight}, ui::kSlate,
                           [&script] { script.BotonAyuda(); });
    ui::TextStyle big = ui::kButtonStyle;
    big.fontSize = ui::kFontValue;
    ui.Label(help, "TextoNoSabeEmpezar", "?", big);
    auto& clean =
        ui.Button("MinimenuBorrar", &screen, OnCanvas(870, row2), {key, ui::kButtonHeight},
                  ui::kBlue, [&script] { script.MinimenuBorrar(); });
    ui.Label(clean, "TextoMinimenuBorrar", "CLEAN UP", small);

    Object& hint = ui.Element("AvisoComoEmpezar", &screen, OnCanvas(540, 470), {900, 100});
    hint.Add<engine::UiImage>("panel", ui::kPill);
    ui::TextStyle hintStyle = ui::kValueStyle;
    hintStyle.fontSize = ui::kFontBody;
    ui.Text("TextoComoEmpezar", &hint, {0, 0}, {860, 90}, "Touch the cap, swing and flick!",
            hintStyle);
    hint.SetActive(false);
    script.avisoComoEmpezar = &hint;
}

// The first-time player's hand at the cap: drawn over the Main screen, placed by ManoTapon.
void BuildCapHand(UiBuilder& ui, engine::Scene& scene, CanvasScript& script,
                  const GameWorld& world) {
    Object& hand = ui.Image("ManoTapon", script.menuMain, {0, 0}, {120, 120}, "hand").object();
    hand.SetActive(false);
    auto& guide = scene.CreateObject("GuiaTapon").Add<ManoTapon>();
    guide.mano = &hand;
    guide.tapon = world.bottleObject->FindChild("Tapon");
    guide.avisoPonerNick = script.avisoPonerNick;
    guide.controlBotella = world.controlBotella;
    script.manoTapon = &guide;
}

// Missions: the day's three missions and slot D, their ticks and the rewarded-video key.
void BuildMissions(UiBuilder& ui, Object& screen, CanvasScript& script, Misiones& misiones) {
    Sheet(ui, screen, "FondoMisiones", "DAILY MISSIONS", "TituloMisiones");
    const char* letters[] = {"A", "B", "C", "D"};
    engine::UiText** descriptions[] = {&misiones.descripcionMisionA, &misiones.descripcionMisionB,
                                       &misiones.descripcionMisionC, nullptr};
    Object** ticks[] = {&misiones.misionCheckA, &misiones.misionCheckB, &misiones.misionCheckC,
                        &misiones.misionCheckD};
    for (int i = 0; i < 4; ++i) {
        const std::string slot = letters[i];
        const float y = 1410 - 220 * static_cast<float>(i);
        // Letter, description and tick across the full content width; a long description is
        // fitted to its 720 units by the renderer.
        Object& card =
            ui.Element("TarjetaMision" + slot, &screen, OnCanvas(540, y), {ui::kContentWidth, 200});
        card.Add<engine::UiImage>("panel", ui::kCard);
        ui.Text("LetraMision" + slot, &card, {-415, 0}, {90, 100}, slot, ui::kValueStyle);
        const std::string text = descriptions[i] ? "" : "Complete A, B and C today: +3 stars";
        auto& description =
            ui.Text("DescripcionMision" + slot, &card, {-5, 0}, {720, 170}, text, ui::kBodyStyle);
        if (descriptions[i]) *descriptions[i] = &description;
        Object& tick = ui.Element("MisionCheck" + slot, &card, {415, 0}, {100, 100});
        tick.Add<engine::UiImage>("tick");
        tick.SetActive(false);
        *ticks[i] = &tick;
    }

    auto& video = ui.Button("anuncioMisionAd", &screen, OnCanvas(540, 545), {640, 160}, ui::kWhite,
                            [&misiones] { misiones.anuncioMisionAd(); });
    video.object().Get<engine::UiImage>()->picture = "ad_card";
    ui::TextStyle videoStyle = ui::kValueStyle;
    videoStyle.fontSize = ui::kFontBody;
    ui.Label(video, "TextoAnuncioMision", "Watch a video: +1 star", videoStyle);
    video.object().SetActive(false);
    misiones.misionAd = &video.object();

    HomeButton(ui, screen, script, "TextoHomeMisiones");
}

// Scores: the world ranking in ten lines under "Entradas", filled by HighscoresDisplay.
void BuildScores(UiBuilder& ui, Object& screen, CanvasScript& script) {
    Sheet(ui, screen, "FondoScores", "WORLD RANKING", "TituloScores");
    Object& list = ui.Element("ListaScores", &screen, OnCanvas(540, 1010), {920, 1000});
    for (int i = 0; i < kScoreLines; i += 2)
        ui.Image(Numbered("FranjaScores", i), &list, {0, 450 - 100 * static_cast<float>(i)},
                 {900, 96}, "", ui::kCard);
    ui::TextStyle rank = ui::kValueStyle;
    rank.fontSize = ui::kFontHeading;
    rank.color = ui::kInkSoft;
    for (int i = 0; i < kScoreLines; ++i)
        ui.Text(Numbered("PuestoScores", i), &list, {-390, 450 - 100 * static_cast<float>(i)},
                {100, 90}, std::to_string(i + 1) + ".", rank);
    Object& entries = ui.Element("Entradas", &list, {40, 0}, {800, 1000});
    ui::TextStyle line = ui::kBodyStyle;
    line.fontSize = ui::kFontHeading;
    for (int i = 0; i < kScoreLines; ++i)
        ui.Text(Numbered("Entrada", i), &entries, {0, 450 - 100 * static_cast<float>(i)}, {760, 90},
                "", line);
    list.Add<HighscoresDisplay>().padreEntradas = &entries;
    HomeButton(ui, screen, script, "TextoHomeScores");
}

// Options: the star count, the trail and bottle keys with previews and padlocks, the gift.
void BuildOptions(UiBuilder& ui, Object& screen, CanvasScript& script) {
    Sheet(ui, screen, "FondoOptions", "COLLECTION", "TituloOptions");
    Object& stars = ui.Element("PanelEstrellasOptions", &screen, OnCanvas(540, 1480), {300, 90});
    ui.Image("IconoEstrellaOptions", &stars, {-90, 0}, {80, 80}, "star");
    script.contadorEstrellasOptions =
        &ui.Text("ContadorEstrellasOptions", &stars, {40, 0}, {200, 90}, "0/3", ui::kValueStyle);

    ui.Text("TituloTrails", &screen, OnCanvas(540, 1390), {900, 64}, "TRAILS", ui::kHeadingStyle);
    const float trailKey = 145, trailStep = 161;  // six keys, 16 apart
    for (int i = 0; i < collection::kTrailCount; ++i) {
        const float x = 540 + trailStep * (static_cast<float>(i) - 2.5f);
        auto& key =
            ui.Button(Numbered("CambiarTrail", i), &screen, OnCanvas(x, 1290), {trailKey, trailKey},
                      ui::kDarkKey, [&script, i] { script.CambiarTrail(i); });
        script.botonTrail[static_cast<size_t>(i)] = &key;
        Object* preview = nullptr;
        if (i == 0) {
            // No trail: a word instead of a ribbon; always available.
            ui::TextStyle off = ui::kButtonStyle;
            off.fontSize = ui::kFontCaption;
            preview =
                &ui.Text(Numbered("MuestraTrail", i), &key.object(), {0, 0}, {130, 60}, "OFF", off)
                     .object();
        } else {
            preview = &ui.Image(Numbered("MuestraTrail", i), &key.object(), {0, 0}, {130, 56},
                                "trail", collection::TrailColour(i))
                           .object();
            preview->SetActive(false);
        }
        script.muestraBotonTrail[static_cast<size_t>(i)] = preview;
    }

    ui.Text("TituloBotellas", &screen, OnCanvas(540, 1140), {900, 64}, "BOTTLES",
            ui::kHeadingStyle);
    for (int i = 0; i < collection::kBottleCount; ++i) {
        const float x = 210 + 330 * static_cast<float>(i % 3);
        const float y = 1010 - 220 * static_cast<float>(i / 3);
        auto& key = ui.Button(Numbered("CambiarBotella", i), &screen, OnCanvas(x, y), {300, 200},
                              ui::kKey, [&script, i] { script.CambiarBotella(i); });
        script.botonModeloBotella[static_cast<size_t>(i)] = &key;
        script.spriteBotella[static_cast<size_t>(i)] = Numbered("bottle", i);
        // Bottle pictures are 300 x 540.
        auto& preview = ui.Image(Numbered("MuestraBotella", i), &key.object(), {0, 0}, {100, 180},
                                 Numbered("bottle", i));
        script.muestraBotonBotella[static_cast<size_t>(i)] = &preview.object();
        if (i == 0) continue;
        preview.object().SetActive(false);
        script.candadoBotella[static_cast<size_t>(i)] =
            &ui.Image(Numbered("CandadoBotella", i), &key.object(), {0, 0}, {110, 110}, "padlock")
                 .object();
    }

    auto& gift =
        ui.Button("ComprarRegalo", &screen, OnCanvas(810, ui::kBottomBarY),
                  {420, ui::kButtonHeight}, ui::kOrange, [&script] { script.ComprarRegalo(); });
    ui.Image("IconoRegalo", &gift.object(), {-150, 0}, {100, 100}, "gift_box");
    ui::TextStyle giftStyle = ui::kButtonStyle;
    giftStyle.fontSize = ui::kFontBody;
    ui.Text("TextoComprarRegalo", &gift.object(), {50, 0}, {300, ui::kButtonHeight},
            "Gift: 3 stars", giftStyle);
    HomeButton(ui, screen, script, "TextoHomeOptions");
}

// Game: the key that ends the game with the run's score under it, in the top-left corner clear
// of the middle of the screen where the bottle flies and the view follows it, and opposite
// them the key of the cleaning box: the marks live only as long as the run's scene, so they
// are swept here.
void BuildGame(UiBuilder& ui, Object& screen, CanvasScript& script, ControlBotella& bottle) {
    ui::TextStyle score = ui::kValueStyle;
    score.fontSize = kFontGameScore;
    score.color = ui::kWhite;
    bottle.puntuacionInGame =
        &ui.Text("PuntuacionInGame", &screen, OnCanvas(190, 1330), {340, 170}, "0", score);
    auto& end = ui.Button("AcabarJuego", &screen, OnCanvas(160, 1560), {200, ui::kButtonHeight},
                          ui::kSlate, [&script] { script.AcabarJuego(); });
    ui.Label(end, "TextoAcabarJuego", "MENU");
    auto& clean =
        ui.Button("MinimenuBorrar", &screen, OnCanvas(920, 1560), {200, ui::kButtonHeight},
                  ui::kBlue, [&script] { script.MinimenuBorrar(); });
    ui::TextStyle small = ui::kButtonStyle;
    small.fontSize = ui::kFontCaption;
    ui.Label(clean, "TextoMinimenuBorrarJuego", "CLEAN", small);
}

// The cleaning box: rests hidden at height 1040 in a parent at the canvas centre and slides to 507.
void BuildCleaningBox(UiBuilder& ui, Object& canvas, CanvasScript& script) {
    Object& parent = ui.Element("CuadroParent", &canvas, {0, 0}, {0, 0});
    Object& box = ui.Element("Cuadro", &parent, {0, kCuadroFuera}, {880, 520});
    box.Add<engine::UiImage>("panel", ui::kWhite);
    ui.Text("TituloCuadro", &box, {0, 190}, {820, 70}, "CLEAN THE FLOOR", ui::kTitleStyle)
        .fontSize = ui::kFontHeading;
    ui::TextStyle count = ui::kBodyStyle;
    count.fontSize = ui::kFontHeading;
    struct Row {
        const char* icon;
        const char* picture;
        const char* label;
        engine::UiText** field;
        float y;
    };
    const Row rows[] = {
        {"IconoManchaDorada", "mark_gold", "TextoContadorDorados", &script.textoContadorDorados,
         100},
        {"IconoManchaAzul", "mark_blue", "TextoContadorAzules", &script.textoContadorAzules, 25},
        {"IconoManchaRoja", "mark_red", "TextoContadorRojos", &script.textoContadorRojos, -50},
    };
    for (const Row& row : rows) {
        ui.Image(row.icon, &box, {-270, row.y}, {150, 56}, row.picture);
        *row.field = &ui.Text(row.label, &box, {90, row.y}, {480, 70}, "", count);
    }
    auto& sweep = ui.Button("BtnBorrar", &box, {-140, -170}, {440, ui::kButtonHeight}, ui::kGreen,
                            [&script] { script.BtnBorrar(); });
    ui.Label(sweep, "TextoBtnBorrar", "SWEEP");
    auto& close = ui.Button("MinimenuBorrar", &box, {260, -170}, {280, ui::kButtonHeight},
                            ui::kSlate, [&script] { script.MinimenuBorrar(); });
    ui.Label(close, "TextoCerrarCuadro", "CLOSE");
    box.SetActive(false);
    script.cuadroBorrar = &box;
}

// The mission pop-up: its object is the title bar; the body card hangs below it.
void BuildMissionPopUp(UiBuilder& ui, Object& canvas, Misiones& misiones) {
    Object& popUp = ui.Element("AvisoMisionCompletaParent", &canvas, OnCanvas(540, 1280),
                               {ui::kContentWidth, 170});
    popUp.Add<engine::UiImage>("panel", ui::kOrange);
    auto& title = popUp.Add<engine::UiText>("MISSION\nCOMPLETE", ui::kFontHeading);
    title.color = ui::kWhite;
    title.bold = true;
    Object& body = ui.Element("AvisoMisionCompleta", &popUp, {0, -200}, {ui::kContentWidth, 230});
    body.Add<engine::UiImage>("panel", ui::kWhite);
    auto& text = body.Add<engine::UiText>("", ui::kFontBody);
    text.color = ui::kInk;
    popUp.SetActive(false);
    misiones.avisoMisionCompletaParent = &title;
    misiones.avisoMisionCompleta = &text;
}

// The gift: a shade that swallows taps, a card, the truck bringing the box, the prize and its name.
void BuildGift(UiBuilder& ui, Object& canvas, CanvasScript& script) {
    Object& shade = ui.Element("BloqueoPantalla", &canvas, {0, 0},
                               {engine::kCanvasWidth, engine::kCanvasHeight});
    shade.Add<engine::UiImage>("", ui::kShade);
    shade.Add<engine::UiButton>();  // interactable and bound to nothing: the tap stops here
    script.bloqueoPantalla = &shade;

    Object& card = ui.Element("FondoRegalo", &canvas, OnCanvas(540, 960), {860, 1080});
    card.Add<engine::UiImage>("panel", ui::kWhite);
    ui.Text("TituloRegalo", &card, {0, 440}, {800, 110}, "NEW GIFT!", ui::kTitleStyle);
    script.fondoRegalo = &card;
    script.camionRegalo =
        &ui.Image("CamionRegalo", &canvas, OnCanvas(400, 1180), {440, 220}, "truck").object();
    script.cajaRegalo =
        &ui.Image("CajaRegalo", &canvas, OnCanvas(780, 1200), {220, 220}, "gift_box").object();
    script.objetoRegalo =
        &ui.Image("ObjetoRegalo", &canvas, OnCanvas(540, 830), {160, 288}, "bottle0");
    script.trailRegalo = &ui.Image("TrailRegalo", &canvas, OnCanvas(600, 830), {440, 110}, "trail");
    script.flechitaTrailRegalo =
        &ui.Image("FlechitaTrailRegalo", &canvas, OnCanvas(290, 830), {128, 96}, "arrow").object();
    ui::TextStyle prize = ui::kTitleStyle;
    prize.fontSize = ui::kFontValue;
    script.textoRegalo =
        &ui.Text("TextoRegalo", &canvas, OnCanvas(540, 560), {800, 120}, "", prize);
    for (Object* o :
         {&shade, &card, script.camionRegalo, script.cajaRegalo, &script.objetoRegalo->object(),
          &script.trailRegalo->object(), script.flechitaTrailRegalo, &script.textoRegalo->object()})
        o->SetActive(false);
}

}  // namespace

engine::Object& BuildGameUi(engine::Scene& scene, const GameWorld& world) {
    UiBuilder ui(scene);
    Object& canvas = scene.CreateObject("Canvas");
    canvas.SetPosition({engine::kCanvasWidth / 2, engine::kCanvasHeight / 2, 0});
    auto& script = canvas.Add<CanvasScript>();
    engine::AudioSystem& audio = scene.runtime().audio();
    script.clickSFX = &scene.CreateObject("ClickSFX", &canvas)
                           .Add<engine::AudioSource>(audio, "click", kEffectsVolume);
    script.barrerSFX = &scene.CreateObject("BarrerSFX", &canvas)
                            .Add<engine::AudioSource>(audio, "sweep", kEffectsVolume);

    // Creation order is drawing order: screens, then the box, the pop-up and the gift on top.
    script.menuMain = &ScreenRoot(ui, "MenuMain", canvas);
    script.menuMissions = &ScreenRoot(ui, "MenuMissions", canvas);
    script.menuScores = &ScreenRoot(ui, "MenuScores", canvas);
    script.menuOptions = &ScreenRoot(ui, "MenuOptions", canvas);
    script.menuGame = &ScreenRoot(ui, "MenuGame", canvas);
    BuildMain(ui, *script.menuMain, script);
    BuildCapHand(ui, scene, script, world);
    BuildMissions(ui, *script.menuMissions, script, *world.misiones);
    BuildScores(ui, *script.menuScores, script);
    BuildOptions(ui, *script.menuOptions, script);
    BuildGame(ui, *script.menuGame, script, *world.controlBotella);
    BuildCleaningBox(ui, canvas, script);
    BuildMissionPopUp(ui, canvas, *world.misiones);
    BuildGift(ui, canvas, script);
    // Only Main shows when the scene wakes (the scores list wakes when its screen is shown).
    for (Object* hidden :
         {script.menuMissions, script.menuScores, script.menuOptions, script.menuGame})
        hidden->SetActive(false);

    script.Botella = world.bottleObject->body();
    script.trailBotella = world.trail;
    script.musica = world.music;
    script.scriptMisiones = world.misiones;
    world.misiones->objetoCanvas = &canvas;
    world.controlBotella->canvasInicial = &canvas;
    world.controlCentral->canvasScript = &script;
    return canvas;
}

}  // namespace scenes
