#include "scenes/assets/ArtLibrary.h"

#include "scenes/assets/BottleArt.h"
#include "scenes/assets/IconArt.h"
#include "scenes/assets/LogoArt.h"
#include "scenes/assets/PrizeArt.h"
#include "scenes/assets/UiArt.h"
#include "scenes/assets/WorldArt.h"

namespace scenes::assets {

std::string BottleArtName(int model) { return "bottle" + std::to_string(model); }

std::vector<std::pair<std::string, engine::Image>> GenerateAllArt() {
    std::vector<std::pair<std::string, engine::Image>> all;
    all.reserve(kBottleModelCount + 25);
    for (int model = 0; model < kBottleModelCount; ++model) {
        all.emplace_back(BottleArtName(model), DrawBottle(model));
    }
    all.emplace_back("mark_red", DrawMark(MarkColour::Red));
    all.emplace_back("mark_blue", DrawMark(MarkColour::Blue));
    all.emplace_back("mark_gold", DrawMark(MarkColour::Gold));
    all.emplace_back("trail", DrawTrail());
    all.emplace_back("padlock", DrawPadlock());
    all.emplace_back("tick", DrawTick());
    all.emplace_back("star", DrawStar());
    all.emplace_back("music_on", DrawMusicOn());
    all.emplace_back("music_off", DrawMusicOff());
    all.emplace_back("logo", DrawLogo());
    all.emplace_back("button", DrawButton());
    all.emplace_back("panel", DrawPanel());
    all.emplace_back("gift_box", DrawGiftBox());
    all.emplace_back("truck", DrawTruck());
    all.emplace_back("arrow", DrawArrow());
    all.emplace_back("hand", DrawPointingHand());
    all.emplace_back("ad_card", DrawAdCard());
    all.emplace_back("ad_badge", DrawAdBadge());
    all.emplace_back("field", DrawField());
    all.emplace_back("trail_swatch", DrawTrailSwatch());
    all.emplace_back("bar_frame", DrawBarFrame());
    all.emplace_back("bar_fill", DrawBarFill());
    all.emplace_back("floor", DrawFloor());
    all.emplace_back("table_front", DrawTableFront());
    all.emplace_back("sky", DrawSky());
    return all;
}

ArtLibrary ArtLibrary::Generate() {
    ArtLibrary library;
    library.images_ = GenerateAllArt();
    return library;
}

const engine::Image* ArtLibrary::Find(std::string_view name) const {
    for (const auto& [n, image] : images_) {
        if (n == name) return &image;
    }
    return nullptr;
}

}  // namespace scenes::assets
