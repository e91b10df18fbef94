// The menu canvas of "Juego". Layout rules kept on every screen: nothing above the banner strip
// (canvas height 1660), 60-unit side margins, keys drawn at least 48 dp on a 360 x 640 dp phone
// (kButtonHeight high, kMinKeyWidth wide), the Home button bottom left, no button over the
// bottle's cap and its 48 dp grab square (canvas x 465..615, y 265..415), because a key takes
// every press on it and the bottle could not be grabbed there, and a selection ring (16 units around its key) clear of the sheet's
// edge and of every heading.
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
#include "scenes/ui/CollectionLocks.h"
#include "scenes/ui/GrabCue.h"
#include "scenes/ui/NicknameHints.h"
#include "scenes/ui/RewardStar.h"
#include "scenes/ui/SweepShow.h"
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
// The box slides in its parent from 1040 down to 507. Its parent sits so that, in view, the box
// covers the logo and the BEST / STARS panels whole and ends under the tallest banner (canvas
// 1660); at rest it lies above the canvas's top, under the banner.
constexpr float kCuadroParentY = 893;
constexpr Vec2 kCuadroSize{1000, 520};

// The sheet behind the Missions, Scores and Options screens, over the world.
constexpr Vec2 kSheetCentre{0, 70};  // canvas 400 .. 1660
constexpr Vec2 kSheetSize{1000, 1260};

std::string Numbered(const char* stem, int i) { return stem + std::to_string(i); }

Object& ScreenRoot(UiBuilder& ui, const char* name, Object& canvas) {
    return ui.Element(name, &canvas, {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight});
}

void HomeButton(UiBuilder& ui, Object& screen, CanvasScript& script, const char* labelName) {
    auto& home = ui.Button("BotonHome", &screen, OnCanvas(260, ui::kBottomBarY),
                           {400, ui::kButtonHeight}, ui::kSlate, [&script] { script.BotonHome(); });
    ui.Label(home, labelName, ui.Say("HOME"));
}

// The title is centred across the sheet unless a narrower room on its left is given.
void Sheet(UiBuilder& ui, Object& screen, const char* name, const std::string& title,
           const char* titleName, float titleWidth = 900) {
    ui.Image(name, &screen, kSheetCentre, kSheetSize, "panel", ui::kSheet);
    ui.Text(titleName, &screen, OnCanvas(90 + titleWidth / 2, 1580), {titleWidth, 110}, title,
            ui::kTitleStyle);
}

// Main: logo, best score, stars, nickname, the menu keys and the start hint.
void BuildMain(UiBuilder& ui, Object& screen, CanvasScript& script) {
    // Logo and panels sit where the open cleaning box covers them whole.
    ui.Image("Logo", &screen, ui::kLogoCentre, ui::kLogoSize, "logo");

    // Heading and value each keep about 20 units from the panel's edges.
    Object& best = ui.Element("PanelHighscore", &screen, OnCanvas(310, 1235), {420, 180});
    best.Add<engine::UiImage>("panel", ui::kPill);
    ui.Text("TituloHighscore", &best, {0, 36}, {380, 66}, ui.Say("BEST"), ui::kHeadingStyle);
    script.LocalHighscore =
        &ui.Text("LocalHighscore", &best, {0, -30}, {380, 84}, "0", ui::kValueStyle);

    Object& stars = ui.Element("PanelEstrellas", &screen, OnCanvas(770, 1235), {420, 180});
    stars.Add<engine::UiImage>("panel", ui::kPill);
    ui.Text("TituloEstrellas", &stars, {0, 36}, {380, 66}, ui.Say("STARS"), ui::kHeadingStyle);
    ui.Image("IconoEstrella", &stars, {-70, -30}, {72, 72}, "star");
    script.contadorEstrellas =
        &ui.Text("ContadorEstrellas", &stars, {40, -30}, {160, 84}, "0", ui::kValueStyle);

    script.avisoPonerNick = &ui.Text("AvisoPonerNick", &screen, OnCanvas(540, 1080), {760, 64},
                                     ui.Say("Choose your nickname:"), ui::kSkyStyle)
                                 .object();
    script.avisoPonerNick->SetActive(false);

    // The box is the entry itself: its label shows the stored nickname or the request, and
    // stands in (dimmed) for the typed text while the field is empty.
    Object& box = ui.Element("CajetinNick", &screen, OnCanvas(540, 965), {640, 152});
    box.Add<engine::UiImage>("field", ui::kWhite);
    auto& entry = box.Add<engine::UiTextField>();
    entry.maxLength = kNickLength;
    entry.refusedCharacters = HighscoreManager::kReplySeparators;  // the name could not come back
    entry.onSubmit = [&script] { script.GuardarNick(); };
    auto& label = box.Add<engine::UiText>(ui.Say("Max. 7 letters..."), ui::kFontHeading);
    label.color = ui::kInk;
    label.bold = true;
    script.Nick = &entry;
    script.cajetinNick = &box;
    // The letters used while typing, and, once a name is saved, that it can be changed.
    auto& hints = box.Add<ui::NicknameHints>();
    hints.entry = &entry;
    hints.request = script.avisoPonerNick;
    ui::TextStyle used = ui::kHeadingStyle;
    used.fontSize = ui::kFontCaption;
    hints.count = &ui.Text("LetrasNick", &box, {240, 0}, {90, 60}, "", used);
    hints.count->object().SetActive(false);
    ui::TextStyle change = ui::kSkyStyle;
    change.fontSize = ui::kFontCaption;
    hints.change = &ui.Text("CambiarNick", &screen, OnCanvas(540, 1080), {760, 64},
                            ui.Say("Tap to change"), change);
    hints.change->object().SetActive(false);

    const float row1 = 775, row2 = 590, key = 300, wideKey = 290;
    const Vec2 keySize{key, ui::kButtonHeight};
    auto& missions = ui.Button("BotonMisions", &screen, OnCanvas(210, row1), keySize, ui::kOrange,
                               [&script] { script.BotonMisions(); });
    ui.Label(missions, "TextoBotonMisions", ui.Say("MISSIONS"));
    auto& scores = ui.Button("BotonScores", &screen, OnCanvas(540, row1), keySize, ui::kBlue,
                             [&script] { script.BotonScores(); });
    ui.Label(scores, "TextoBotonScores", ui.Say("SCORES"));
    auto& options = ui.Button("BotonOptions", &screen, OnCanvas(870, row1), keySize, ui::kPurple,
                              [&script] { script.BotonOptions(); });
    ui.Label(options, "TextoBotonOptions", ui.Say("OPTIONS"));

    // Second row: 290 + 170 + 170 + 290 wide, 15, 10 and 15 between them, fills the 960.
    const Vec2 squareKey{ui::kMinKeyWidth, ui::kButtonHeight};
    auto& more =
        ui.Button("BotonJuegoTarvo", &screen, OnCanvas(205, row2), {wideKey, ui::kButtonHeight},
                  ui::kGreen, [&script] { script.BotonJuegoTarvo(); });
    ui.Label(more, "TextoBotonJuegoTarvo", ui.Say("MORE GAMES"));
    auto& music = ui.Button("CambiarMusica", &screen, OnCanvas(450, row2), squareKey, ui::kSlate,
                            [&script] { script.CambiarMusica(); });
    script.iconoMusica = &ui.Image("IconoMusica", &music.object(), {0, 6}, {110, 110}, "music_on");
    script.musicaActiva = "music_on";
    script.musicaMuted = "music_off";
    auto& help = ui.Button("NoSabeEmpezar", &screen, OnCanvas(630, row2), squareKey, ui::kSlate,
                           [&script] { script.BotonAyuda(); });
    ui::TextStyle big = ui::kButtonStyle;
    big.fontSize = ui::kFontValue;
    ui.Label(help, "TextoNoSabeEmpezar", "?", big);
    auto& clean =
        ui.Button("MinimenuBorrar", &screen, OnCanvas(875, row2), {wideKey, ui::kButtonHeight},
                  ui::kBlue, [&script] { script.MinimenuBorrar(); });
    ui.Label(clean, "TextoMinimenuBorrar", ui.Say("CLEAN UP"));

    Object& hint = ui.Element("AvisoComoEmpezar", &screen, OnCanvas(540, 450), {900, 100});
    hint.Add<engine::UiImage>("panel", ui::kPill);
    ui::TextStyle hintStyle = ui::kValueStyle;
    hintStyle.fontSize = ui::kFontCaption;
    hintStyle.wrap = true;
    ui.Text("TextoComoEmpezar", &hint, {0, 0}, {850, 90}, ui.Say("Touch the cap, swing and flick!"),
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
    Sheet(ui, screen, "FondoMisiones", ui.Say("DAILY MISSIONS"), "TituloMisiones");
    const char* letters[] = {"A", "B", "C", "D"};
    engine::UiText** descriptions[] = {&misiones.descripcionMisionA, &misiones.descripcionMisionB,
                                       &misiones.descripcionMisionC, nullptr};
    Object** ticks[] = {&misiones.misionCheckA, &misiones.misionCheckB, &misiones.misionCheckC,
                        &misiones.misionCheckD};
    for (int i = 0; i < 4; ++i) {
        const std::string slot = letters[i];
        const float y = 1410 - 220 * static_cast<float>(i);
        // Letter, description and tick across the full content width, each clear of the card's
        // edges; a long description wraps in its 680 units.
        Object& card =
            ui.Element("TarjetaMision" + slot, &screen, OnCanvas(540, y), {ui::kContentWidth, 200});
        card.Add<engine::UiImage>("panel", ui::kCard);
        ui.Text("LetraMision" + slot, &card, {-395, 0}, {90, 100}, slot, ui::kValueStyle);
        const std::string text = descriptions[i] ? "" : ui.Say("Complete A, B and C today: +3 stars");
        ui::TextStyle wrapped = ui::kBodyStyle;
        wrapped.wrap = true;
        auto& description =
            ui.Text("DescripcionMision" + slot, &card, {0, 0}, {680, 170}, text, wrapped);
        if (descriptions[i]) *descriptions[i] = &description;
        Object& tick = ui.Element("MisionCheck" + slot, &card, {400, 0}, {90, 90});
        tick.Add<engine::UiImage>("tick");
        tick.SetActive(false);
        *ticks[i] = &tick;
    }

    // The "AD" badge on the key's left end, the words in the room right of it.
    auto& video =
        ui.Button("anuncioMisionAd", &screen, OnCanvas(540, 545), {680, ui::kButtonHeight},
                  ui::kVideoKey, [&misiones] { misiones.anuncioMisionAd(); });
    ui.Image("IconoAnuncioMision", &video.object(), {-255, 7}, {110, 60}, "ad_badge");
    ui::TextStyle videoStyle = ui::kValueStyle;
    videoStyle.fontSize = ui::kFontBody;
    videoStyle.wrap = true;
    ui.Text("TextoAnuncioMision", &video.object(), {55, 7}, {440, 120}, ui.Say("Watch a video: +1 star"),
            videoStyle);
    video.object().SetActive(false);
    misiones.misionAd = &video.object();

    HomeButton(ui, screen, script, "TextoHomeMisiones");

    // The stars, opposite the Home key; a star the video pays flies into them.
    Object& stars = ui.Element("PanelEstrellasMisiones", &screen, OnCanvas(840, ui::kBottomBarY),
                               {300, 130});
    stars.Add<engine::UiImage>("panel", ui::kPill);
    auto& counterStar = ui.Image("IconoEstrellaMisiones", &stars, {-60, 0}, {80, 80}, "star");
    auto& reward = screen.Add<ui::RewardStar>();
    reward.from = &video.object();
    reward.to = &counterStar.object();
    reward.count = &ui.Text("ContadorEstrellasMisiones", &stars, {45, 0}, {150, 90}, "0",
                            ui::kValueStyle);
    reward.star = &ui.Image("EstrellaVolando", &screen, {0, 0}, {90, 90}, "star");
    ui::TextStyle earned = ui::kSkyStyle;
    earned.fontSize = ui::kFontHeading;
    reward.words = &ui.Text("TextoEstrellaGanada", &screen, {0, 0}, {600, 80}, "", earned);
    reward.star->object().SetActive(false);
    reward.words->object().SetActive(false);
}

// Scores: the world ranking in ten lines under "Entradas", filled by HighscoresDisplay.
void BuildScores(UiBuilder& ui, Object& screen, CanvasScript& script) {
    Sheet(ui, screen, "FondoScores", ui.Say("WORLD RANKING"), "TituloScores");
    Object& list = ui.Element("ListaScores", &screen, OnCanvas(540, 1010), {920, 1000});
    for (int i = 0; i < kScoreLines; i += 2)
        ui.Image(Numbered("FranjaScores", i), &list, {0, 450 - 100 * static_cast<float>(i)},
                 {900, 96}, "", ui::kCard);
    ui::TextStyle rank = ui::kValueStyle;
    rank.fontSize = ui::kFontHeading;
    rank.color = ui::kInkSoft;
    // Ranks right-aligned in their column, 20 units clear of the entries: "10." fits too.
    rank.align = engine::UiText::Align::Right;
    for (int i = 0; i < kScoreLines; ++i)
        ui.Text(Numbered("PuestoScores", i), &list, {-365, 450 - 100 * static_cast<float>(i)},
                {130, 90}, std::to_string(i + 1) + ".", rank);
    Object& entries = ui.Element("Entradas", &list, {80, 0}, {780, 1000});
    ui::TextStyle line = ui::kBodyStyle;
    line.fontSize = ui::kFontHeading;
    for (int i = 0; i < kScoreLines; ++i)
        ui.Text(Numbered("Entrada", i), &entries, {0, 450 - 100 * static_cast<float>(i)}, {720, 90},
                "", line);
    list.Add<HighscoresDisplay>().padreEntradas = &entries;
    HomeButton(ui, screen, script, "TextoHomeScores");
}

// Options: the star count, the trail and bottle keys with previews and padlocks, the gift.
// Trails and bottles share one grid of three columns; every selection ring keeps 15 units from
// the headings and lies on the sheet.
void BuildOptions(UiBuilder& ui, Object& screen, CanvasScript& script) {
    Sheet(ui, screen, "FondoOptions", ui.Say("COLLECTION"), "TituloOptions", 640);
    Object& stars = ui.Element("PanelEstrellasOptions", &screen, OnCanvas(870, 1580), {260, 90});
    ui.Image("IconoEstrellaOptions", &stars, {-80, 0}, {80, 80}, "star");
    script.contadorEstrellasOptions =
        &ui.Text("ContadorEstrellasOptions", &stars, {45, 0}, {170, 90}, "0/3", ui::kValueStyle);

    auto& locks = screen.Add<ui::CollectionLocks>();
    const Vec2 key{270, ui::kButtonHeight};
    auto column = [](int i) { return 225 + 315 * static_cast<float>(i % 3); };
    ui.Text("TituloTrails", &screen, OnCanvas(540, 1500), {900, 64}, ui.Say("TRAILS"), ui::kHeadingStyle);
    ui::TextStyle caption = ui::kButtonStyle;
    caption.fontSize = ui::kFontCaption;
    for (int i = 0; i < collection::kTrailCount; ++i) {
        const float y = 1365 - 180 * static_cast<float>(i / 3);
        auto& button = ui.Button(Numbered("CambiarTrail", i), &screen, OnCanvas(column(i), y), key,
                                 ui::kDarkKey, [&script, i] { script.CambiarTrail(i); });
        script.botonTrail[static_cast<size_t>(i)] = &button;
        Object* preview = nullptr;
        if (i == 0) {
            // No trail: a word instead of a ribbon; always available.
            preview = &ui.Text(Numbered("MuestraTrail", i), &button.object(), {0, 7}, {200, 60},
                               ui.Say("OFF"), caption)
                           .object();
        } else {
            // Locked, the key shows a padlock, as a locked bottle's does.
            locks.trailPadlocks[static_cast<size_t>(i)] =
                &ui.Image(Numbered("CandadoTrail", i), &button.object(), {0, 6}, {100, 100},
                          "padlock")
                     .object();
            // A crisp ribbon in the colour with its name under it: pale colours that look
            // alike (white, gray) are told apart by the word.
            preview = &ui.Image(Numbered("MuestraTrail", i), &button.object(), {0, 28}, {210, 64},
                                "trail_swatch", collection::TrailColour(i))
                           .object();
            ui.Text(Numbered("NombreTrail", i), preview, {0, -64}, {230, 46},
                    ui.Say(collection::TrailName(i)), caption);
            preview->SetActive(false);
        }
        script.muestraBotonTrail[static_cast<size_t>(i)] = preview;
        locks.trailPreviews[static_cast<size_t>(i)] = preview;
    }

    ui.Text("TituloBotellas", &screen, OnCanvas(540, 1040), {900, 64}, ui.Say("BOTTLES"),
            ui::kHeadingStyle);
    for (int i = 0; i < collection::kBottleCount; ++i) {
        const float y = 905 - 180 * static_cast<float>(i / 3);
        auto& button = ui.Button(Numbered("CambiarBotella", i), &screen, OnCanvas(column(i), y),
                                 key, ui::kKey, [&script, i] { script.CambiarBotella(i); });
        script.botonModeloBotella[static_cast<size_t>(i)] = &button;
        script.spriteBotella[static_cast<size_t>(i)] = Numbered("bottle", i);
        // Bottle pictures are 300 x 540; the key's face is a little above its middle.
        auto& preview = ui.Image(Numbered("MuestraBotella", i), &button.object(), {0, 6}, {72, 130},
                                 Numbered("bottle", i));
        script.muestraBotonBotella[static_cast<size_t>(i)] = &preview.object();
        if (i == 0) continue;
        preview.object().SetActive(false);
        script.candadoBotella[static_cast<size_t>(i)] =
            &ui.Image(Numbered("CandadoBotella", i), &button.object(), {0, 6}, {100, 100},
                      "padlock")
                 .object();
    }

    // The box on the key's left end, the price in the room right of it, clear of the key's end.
    auto& gift =
        ui.Button("ComprarRegalo", &screen, OnCanvas(780, ui::kBottomBarY),
                  {480, ui::kButtonHeight}, ui::kOrange, [&script] { script.ComprarRegalo(); });
    locks.giftKey = gift.object().Get<engine::UiImage>();
    locks.giftBox = &ui.Image("IconoRegalo", &gift.object(), {-155, 6}, {100, 100}, "gift_box");
    locks.giftWords = &ui.Text("TextoComprarRegalo", &gift.object(), {45, 0}, {300, 150},
                               ui.Say("Gift: 3 stars"), ui::kButtonStyle);
    HomeButton(ui, screen, script, "TextoHomeOptions");
}

// Game: the key that ends the game with the run's score under it, in the top-left corner clear
// of the middle of the screen where the bottle flies and the view follows it, and opposite
// them the key of the cleaning box: the marks live only as long as the run's scene, so they
// are swept here.
void BuildGame(UiBuilder& ui, Object& screen, CanvasScript& script, ControlBotella& bottle) {
    ui::TextStyle score = ui::kSkyStyle;
    score.fontSize = kFontGameScore;
    score.outlineWidth = 8;
    bottle.puntuacionInGame =
        &ui.Text("PuntuacionInGame", &screen, OnCanvas(190, 1330), {340, 170}, "0", score);
    // Low enough for the open cleaning box to cover it whole.
    auto& end = ui.Button("AcabarJuego", &screen, OnCanvas(205, 1550), {290, ui::kButtonHeight},
                          ui::kSlate, [&script] { script.AcabarJuego(); });
    ui.Label(end, "TextoAcabarJuego", ui.Say("MENU"));
    auto& clean =
        ui.Button("MinimenuBorrar", &screen, OnCanvas(875, 1550), {290, ui::kButtonHeight},
                  ui::kBlue, [&script] { script.MinimenuBorrar(); });
    ui.Label(clean, "TextoMinimenuBorrarJuego", ui.Say("CLEAN"));
}

// The cleaning box: rests hidden at height 1040 in its parent and slides to 507. Its face takes
// every press, so nothing under it is reached through it.
void BuildCleaningBox(UiBuilder& ui, Object& canvas, CanvasScript& script) {
    Object& parent = ui.Element("CuadroParent", &canvas, OnCanvas(540, kCuadroParentY), {0, 0});
    Object& box = ui.Element("Cuadro", &parent, {0, kCuadroFuera}, kCuadroSize);
    box.Add<engine::UiImage>("panel", ui::kWhite);
    box.Add<engine::UiButton>();  // bound to nothing: the tap stops here
    // The title well under the box's top edge, the counts and keys a little lower for it.
    ui.Text("TituloCuadro", &box, {0, 188}, {900, 70}, ui.Say("CLEAN THE FLOOR"), ui::kTitleStyle)
        .fontSize = ui::kFontHeading;
    ui::TextStyle count = ui::kBodyStyle;
    count.fontSize = ui::kFontValue * 0.65f;
    struct Row {
        const char* icon;
        const char* picture;
        const char* label;
        engine::UiText** field;
        float y;
    };
    const Row rows[] = {
        {"IconoManchaDorada", "mark_gold", "TextoContadorDorados", &script.textoContadorDorados,
         116},
        {"IconoManchaAzul", "mark_blue", "TextoContadorAzules", &script.textoContadorAzules, 46},
        {"IconoManchaRoja", "mark_red", "TextoContadorRojos", &script.textoContadorRojos, -24},
    };
    for (const Row& row : rows) {
        ui.Image(row.icon, &box, {-290, row.y}, {150, 56}, row.picture);
        *row.field = &ui.Text(row.label, &box, {120, row.y}, {620, 70}, "", count);
    }
    auto& sweep = ui.Button("BtnBorrar", &box, {-150, -155}, {440, ui::kButtonHeight}, ui::kGreen,
                            [&script] { script.BtnBorrar(); });
    ui.Label(sweep, "TextoBtnBorrar", ui.Say("SWEEP"));
    auto& close = ui.Button("MinimenuBorrar", &box, {270, -155}, {300, ui::kButtonHeight},
                            ui::kSlate, [&script] { script.MinimenuBorrar(); });
    ui.Label(close, "TextoCerrarCuadro", ui.Say("CLOSE"));
    box.SetActive(false);
    script.cuadroBorrar = &box;
}

// The mission pop-up: its object is the title bar; the body card hangs below it.
void BuildMissionPopUp(UiBuilder& ui, Object& canvas, Misiones& misiones) {
    Object& popUp = ui.Element("AvisoMisionCompletaParent", &canvas, OnCanvas(540, 1280),
                               {ui::kContentWidth, 170});
    popUp.Add<engine::UiImage>("panel", ui::kOrange);
    auto& title = popUp.Add<engine::UiText>(ui.Say("MISSION\nCOMPLETE"), ui::kFontHeading);
    title.color = ui::kWhite;
    title.bold = true;
    ui.Image("FondoAvisoMisionCompleta", &popUp, {0, -200}, {ui::kContentWidth, 230}, "panel");
    Object& body = ui.Element("AvisoMisionCompleta", &popUp, {0, -200}, {ui::kContentWidth - 80, 210});
    auto& text = body.Add<engine::UiText>("", ui::kFontBody);
    text.color = ui::kInk;
    text.wrap = true;
    popUp.SetActive(false);
    misiones.avisoMisionCompletaParent = &title;
    misiones.avisoMisionCompleta = &text;
}

// The gift: a shade that swallows taps, a card, the truck bringing the box, the prize and its name.
void BuildGift(UiBuilder& ui, Object& canvas, CanvasScript& script) {
    // Far wider and taller than the canvas: it dims the whole window whatever its shape.
    Object& shade = ui.Element("BloqueoPantalla", &canvas, {0, 0},
                               {engine::kCanvasWidth * 8, engine::kCanvasHeight * 4});
    shade.Add<engine::UiImage>("", ui::kShade);
    shade.Add<engine::UiButton>();  // interactable and bound to nothing: the tap stops here
    script.bloqueoPantalla = &shade;

    Object& card = ui.Element("FondoRegalo", &canvas, OnCanvas(540, 960), {860, 1080});
    card.Add<engine::UiImage>("panel", ui::kWhite);
    ui.Text("TituloRegalo", &card, {0, 440}, {800, 110}, ui.Say("NEW GIFT!"), ui::kTitleStyle);
    script.fondoRegalo = &card;
    script.camionRegalo =
        &ui.Image("CamionRegalo", &canvas, OnCanvas(400, 1180), {440, 220}, "truck").object();
    script.cajaRegalo =
        &ui.Image("CajaRegalo", &canvas, OnCanvas(780, 1200), {220, 220}, "gift_box").object();
    script.objetoRegalo =
        &ui.Image("ObjetoRegalo", &canvas, OnCanvas(540, 830), {160, 288}, "bottle0");
    script.trailRegalo =
        &ui.Image("TrailRegalo", &canvas, OnCanvas(600, 830), {440, 134}, "trail_swatch");
    script.flechitaTrailRegalo =
        &ui.Image("FlechitaTrailRegalo", &canvas, OnCanvas(290, 830), {128, 96}, "arrow").object();
    ui::TextStyle prize = ui::kTitleStyle;
    prize.fontSize = 60;
    prize.wrap = true;
    script.textoRegalo =
        &ui.Text("TextoRegalo", &canvas, OnCanvas(540, 560), {800, 170}, "", prize);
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
    Object& grab = scene.CreateObject("AgarrarSFX", &canvas);
    auto& grabCue = grab.Add<ui::GrabCue>();
    grabCue.bottle = world.controlBotella;
    grabCue.sound = &grab.Add<engine::AudioSource>(audio, "grab", kEffectsVolume);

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
    auto& sweep = canvas.Add<ui::SweepShow>();
    sweep.box = script.cuadroBorrar;
    sweep.sweepSound = script.barrerSFX;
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
