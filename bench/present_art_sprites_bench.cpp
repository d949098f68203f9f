// Cost of drawing the named pictures the game makes at start-up: a background layer at the
// reference resolution, the ground strip, icons, fight buttons and portraits.
#include <benchmark/benchmark.h>

#include <string>

#include "present/art/art.h"

namespace art = ac::present::art;

// Each pass makes the picture again from its name and lets the Image go at the closing brace, so
// creating and destroying it are both in the measured time.
static void draw(benchmark::State& state, const std::string& name, int w, int h) {
  for (auto _ : state) {
    ac::present::Image img = art::draw_sprite(name, w, h);
    // Makes the pixels count as used, so the optimizer cannot drop the drawing.
    benchmark::DoNotOptimize(img.pixels.data());
  }
}

static void BM_BackgroundFar(benchmark::State& s) { draw(s, "bg/" + std::to_string(s.range(0)) + "/far", 1850, 900); }
// The same picture as BM_BackgroundFar in an upright shape: 643 x 1286 is about 827,000 pixels
// against 1,665,000, roughly half the area.
static void BM_BackgroundTile(benchmark::State& s) { draw(s, "bg/" + std::to_string(s.range(0)) + "/far", 643, 1286); }
static void BM_BackgroundMid(benchmark::State& s) { draw(s, "bg/" + std::to_string(s.range(0)) + "/mid", 1850, 900); }
static void BM_Ground(benchmark::State& s) { draw(s, "bg/" + std::to_string(s.range(0)) + "/ground", 4096, 234); }
static void BM_MenuBackground(benchmark::State& s) { draw(s, "bg/menu", 1850, 900); }
static void BM_Icon(benchmark::State& s) {
  // The benchmark's argument indexes this table unchecked, so a new name also needs a wider
  // DenseRange below.
  static const char* kIcons[] = {"icon/gold", "icon/gem", "icon/ball", "icon/ticket", "icon/fragment/7"};
  draw(s, kIcons[s.range(0)], 96, 96);
}
static void BM_FightButton(benchmark::State& s) {
  static const char* kButtons[] = {"ui/btn_attack", "ui/btn_power", "ui/joystick_base", "ui/bar_health"};
  // Index 3, the bar, is drawn 190 x 34; the other three are 190 square.
  draw(s, kButtons[s.range(0)], 190, s.range(0) == 3 ? 34 : 190);
}
static void BM_Portrait(benchmark::State& s) { draw(s, "portrait/hero/1/" + std::to_string(s.range(0)), 110, 110); }

// DenseRange includes both ends: bg/1/far to bg/5/far.
BENCHMARK(BM_BackgroundFar)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackgroundTile)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackgroundMid)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ground)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuBackground)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Icon)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FightButton)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Portrait)->Arg(1)->Arg(7)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
