// What generating the game's pictures and sounds costs at load time (targets: the whole art
// set, drawn on up to four threads, under about 40 ms, and the whole sound set under about
// 200 ms on one core), and the largest single pictures and sounds.
#include <benchmark/benchmark.h>

#include "scenes/assets/ArtLibrary.h"
#include "scenes/assets/BottleArt.h"
#include "scenes/assets/LogoArt.h"
#include "scenes/assets/MusicLoop.h"
#include "scenes/assets/SoundLibrary.h"

namespace {

void AllArt(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(scenes::assets::ArtLibrary::Generate());
}
BENCHMARK(AllArt)->Unit(benchmark::kMillisecond);

void AllSounds(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(scenes::assets::SoundLibrary::Generate());
}
BENCHMARK(AllSounds)->Unit(benchmark::kMillisecond);

void OneBottle(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(scenes::assets::DrawBottle(8));
}
BENCHMARK(OneBottle)->Unit(benchmark::kMillisecond);

void Logo(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(scenes::assets::DrawLogo());
}
BENCHMARK(Logo)->Unit(benchmark::kMillisecond);

void Music(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(scenes::assets::MakeMusicLoop());
}
BENCHMARK(Music)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
