// The Missions screen and the mission pop-up.
#include <string>

#include "engine/Object.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "game/CanvasScript.h"
#include "game/Misiones.h"
#include "scenes/menus/MenuLayout.h"
#include "scenes/menus/MenuScreens.h"
#include "scenes/ui/RewardStar.h"
#include "scenes/ui/UiBuilder.h"

namespace scenes::menus {

using engine::Object;
using ui::OnCanvas;
using ui::UiBuilder;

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
        const std::string text =
            descriptions[i] ? "" : ui.Say("Complete A, B and C today: +3 stars");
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
    ui.Text("TextoAnuncioMision", &video.object(), {55, 7}, {440, 120},
            ui.Say("Watch a video: +1 star"), videoStyle);
    video.object().SetActive(false);
    misiones.misionAd = &video.object();

    HomeButton(ui, screen, script, "TextoHomeMisiones");

    // The stars, opposite the Home key; a star the video pays flies into them.
    Object& stars =
        ui.Element("PanelEstrellasMisiones", &screen, OnCanvas(840, ui::kBottomBarY), {300, 130});
    stars.Add<engine::UiImage>("panel", ui::kPill);
    auto& counterStar = ui.Image("IconoEstrellaMisiones", &stars, {-60, 0}, {80, 80}, "star");
    auto& reward = screen.Add<ui::RewardStar>();
    reward.from = &video.object();
    reward.to = &counterStar.object();
    reward.count =
        &ui.Text("ContadorEstrellasMisiones", &stars, {45, 0}, {150, 90}, "0", ui::kValueStyle);
    reward.star = &ui.Image("EstrellaVolando", &screen, {0, 0}, {90, 90}, "star");
    ui::TextStyle earned = ui::kSkyStyle;
    earned.fontSize = ui::kFontHeading;
    reward.words = &ui.Text("TextoEstrellaGanada", &screen, {0, 0}, {600, 80}, "", earned);
    reward.star->object().SetActive(false);
    reward.words->object().SetActive(false);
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
    Object& body =
        ui.Element("AvisoMisionCompleta", &popUp, {0, -200}, {ui::kContentWidth - 80, 210});
    auto& text = body.Add<engine::UiText>("", ui::kFontBody);
    text.color = ui::kInk;
    text.wrap = true;
    popUp.SetActive(false);
    misiones.avisoMisionCompletaParent = &title;
    misiones.avisoMisionCompleta = &text;
}

}  // namespace scenes::menus
