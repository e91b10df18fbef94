// The Options screen (the collection) and the gift's show.
#include "engine/Object.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiText.h"
#include "game/CanvasScript.h"
#include "game/Collection.h"
#include "scenes/menus/MenuLayout.h"
#include "scenes/menus/MenuScreens.h"
#include "scenes/ui/CollectionLocks.h"
#include "scenes/ui/UiBuilder.h"

namespace scenes::menus {

using engine::Object;
using engine::Vec2;
using ui::OnCanvas;
using ui::UiBuilder;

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
    ui.Text("TituloTrails", &screen, OnCanvas(540, 1500), {900, 64}, ui.Say("TRAILS"),
            ui::kHeadingStyle);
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

}  // namespace scenes::menus
