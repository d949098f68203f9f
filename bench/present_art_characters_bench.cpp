// Cost of painting one character look into its part pictures, as the renderer asks for it at
// start-up (once per look and size, then cached).
#include <benchmark/benchmark.h>

#include <string>

#include "present/art/art.h"

namespace art = ac::present::art;

static void BM_DrawCharacter(benchmark::State& state, const std::string& look) {
  int ppu = int(state.range(0));
  for (auto _ : state) {
    art::CharacterArt a = art::draw_character(look, ppu);
    benchmark::DoNotOptimize(a.parts.data());
  }
}
// A plain first form, a glowing top form, a caped and a tailed opponent.
BENCHMARK_CAPTURE(BM_DrawCharacter, hero_first_form, std::string("hero/1/1"))->Arg(100)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawCharacter, hero_top_form, std::string("hero/1/7"))->Arg(100)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawCharacter, knight, std::string("boss/7"))->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawCharacter, reptile, std::string("boss/3"))->Arg(200)->Unit(benchmark::kMillisecond);
// Story opponents: a giant, a winged boss and the last boss in its burning aura.
BENCHMARK_CAPTURE(BM_DrawCharacter, story_giant, std::string("boss/104"))->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawCharacter, story_winged_boss, std::string("boss/85"))->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawCharacter, story_last_boss, std::string("boss/110"))->Arg(200)->Unit(benchmark::kMillisecond);

static void BM_DrawCharacterGreyed(benchmark::State& state) {
  for (auto _ : state) {
    art::CharacterArt a = art::draw_character("hero/6/0", 200, true);
    benchmark::DoNotOptimize(a.parts.data());
  }
}
BENCHMARK(BM_DrawCharacterGreyed)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
