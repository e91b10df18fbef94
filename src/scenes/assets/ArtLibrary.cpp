#include "scenes/assets/ArtLibrary.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "engine/Threads.h"
#include "scenes/assets/BottleArt.h"
#include "scenes/assets/IconArt.h"
#include "scenes/assets/LogoArt.h"
#include "scenes/assets/PrizeArt.h"
#include "scenes/assets/UiArt.h"
#include "scenes/assets/WorldArt.h"

namespace scenes::assets {

std::string BottleArtName(int model) { return "bottle" + std::to_string(model); }

namespace {

// Threads that draw the pictures at once, the caller's included: past four the logo, the
// largest single picture, is the whole wait. The browser build has no threads: its caller
// draws them all.
constexpr unsigned kMaxArtThreads = engine::kHasThreads ? 4 : 1;

struct ArtJob {
    std::string name;
    std::function<engine::Image()> draw;
};

// Every picture, the slowest to draw first so that no thread is left with one at the end.
std::vector<ArtJob> ArtJobs() {
    std::vector<ArtJob> jobs = {
        {"logo", DrawLogo},        {"ad_card", DrawAdCard}, {"panel", DrawPanel},
        {"gift_box", DrawGiftBox}, {"truck", DrawTruck},    {"floor", DrawFloor},
        {"sky", DrawSky},          {"button", DrawButton},  {"cloud", DrawCloud},
    };
    for (int model = 0; model < kBottleModelCount; ++model)
        jobs.push_back({BottleArtName(model), [model] { return DrawBottle(model); }});
    for (auto [name, colour] : {std::pair{"mark_red", MarkColour::Red},
                                {"mark_blue", MarkColour::Blue},
                                {"mark_gold", MarkColour::Gold}})
        // Captured under a name of its own: the browser build's compiler cannot capture a
        // structured binding.
        jobs.push_back({name, [which = colour] { return DrawMark(which); }});
    const std::vector<ArtJob> small = {
        {"table_front", DrawTableFront},
        {"bar_frame", DrawBarFrame},
        {"bar_fill", DrawBarFill},
        {"star", DrawStar},
        {"music_off", DrawMusicOff},
        {"padlock", DrawPadlock},
        {"music_on", DrawMusicOn},
        {"tick", DrawTick},
        {"arrow", DrawArrow},
        {"hand", DrawPointingHand},
        {"ad_badge", DrawAdBadge},
        {"field", DrawField},
        {"trail_swatch", DrawTrailSwatch},
        {"trail", DrawTrail},
        {"sky_fill", DrawSkyFill},
    };
    jobs.insert(jobs.end(), small.begin(), small.end());
    return jobs;
}

}  // namespace

std::vector<std::pair<std::string, engine::Image>> GenerateAllArt() { return GenerateArt({}); }

std::vector<std::pair<std::string, engine::Image>> GenerateArt(
    const std::vector<std::string>& later) {
    std::vector<ArtJob> jobs = ArtJobs();
    std::erase_if(jobs, [&](const ArtJob& job) {
        return std::find(later.begin(), later.end(), job.name) != later.end();
    });
    std::vector<std::pair<std::string, engine::Image>> all(jobs.size());
    std::atomic<size_t> next{0};
    auto drawSome = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++)
            all[i] = {jobs[i].name, jobs[i].draw()};
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxArtThreads);
    // std::thread joined by hand: the browser build's C++ library has no std::jthread.
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(drawSome);
    drawSome();
    for (std::thread& helper : helpers) helper.join();
    return all;
}

ArtLibrary ArtLibrary::Generate() { return Generate({}); }

ArtLibrary ArtLibrary::Generate(const std::vector<std::string>& later) {
    ArtLibrary library;
    library.images_ = GenerateArt(later);
    for (ArtJob& job : ArtJobs())
        if (std::find(later.begin(), later.end(), job.name) != later.end())
            library.later_->drawers.emplace(job.name, std::move(job.draw));
    return library;
}

const engine::Image* ArtLibrary::Find(std::string_view name) const {
    for (const auto& [n, image] : images_) {
        if (n == name) return &image;
    }
    std::lock_guard lock(later_->guard);
    if (auto drawn = later_->drawn.find(name); drawn != later_->drawn.end()) return &drawn->second;
    auto drawer = later_->drawers.find(name);
    if (drawer == later_->drawers.end()) return nullptr;
    const engine::Image& image =
        later_->drawn.emplace(drawer->first, drawer->second()).first->second;
    later_->drawers.erase(drawer);
    return &image;
}

}  // namespace scenes::assets
