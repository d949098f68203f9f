// Cost of painting one character look into its part pictures, as the renderer asks for it at
// start-up (once per look and size, then cached), and of posing an opponent in its build's
// stance, which the drawing does every frame for every opponent on screen (goal: well under
// 50 µs, a fraction of a per cent of a 60 Hz frame).
#include <benchmark/benchmark.h>

#include <string>

#include "present/art/art.h"
#include "present/art/stance.h"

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

// The stance over a blow (the body's swing, the carriage, both legs reaching their feet) and over
// a breath at the build's own pace.
static void BM_StancePose(benchmark::State& state, fight::Build build, const std::string& name) {
  const ac::AnimatorController& c = ac::AnimatorController::load("boss");
  const ac::Clip& clip = *c.clip_of(*c.find_state(name));
  float t = 0;
  for (auto _ : state) {
    ac::Pose p = art::stance_pose(build, name, clip, t);
    benchmark::DoNotOptimize(p.size());
    t = t > clip.length ? 0 : t + 1 / 60.f;
  }
}
BENCHMARK_CAPTURE(BM_StancePose, heavy_attack, fight::Build::Heavy, std::string("Attack 3"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StancePose, quick_idle, fight::Build::Quick, std::string("Idle"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StancePose, standard_attack, fight::Build::Standard, std::string("Attack 3"))->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
