// What the menu costs while nobody touches it: "Menu_Game" in the default 1480 x 720 window,
// run as the window runs in real time (60 game steps a second, each followed by a picture only
// when it differs from the one on screen), and measured as the processor time that one second
// of it takes: the game steps, measuring each picture, and drawing the ones that changed. The
// figure is a share of one core of this machine (a phone's is 5 to 10 times slower). Goal:
// below 5 %. The menu's music is left out (no sound device).
//
// Pick the renderer with SDL_RENDER_DRIVER (software, opengles2, opengl); without a display
// the offscreen video driver is used.
#include <benchmark/benchmark.h>

#include <ctime>
#include <cstdio>

#include "game/boot.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/store.h"
#include "present/app.h"
#include "present_bench_util.h"

namespace {

double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void BM_IdleMenuSecond(benchmark::State& state) {
  bench_util::choose_video_driver();
  ac::log().set_level(spdlog::level::warn);
  ac::install_store(ac::Store::in_memory());
  game::boot();
  ac::present::register_screens();
  SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  {
    bench_util::Stack s;
    if (!s.open(1480, 720)) {
      state.SkipWithError("no window");
      SDL_Quit();
      return;
    }
    ac::Engine engine(7);
    engine.load_screen("Menu_Game");
    // The menu's start (its panels, the delayed steps after a second) and the art drawn into
    // textures: the figures are of the menu at rest after.
    for (int i = 0; i < 180; ++i) s.paced_frame(engine);
    constexpr int kSteps = 60;
    long drawn = 0, steps = 0;
    double cpu = 0, wall = 0;
    for (auto _ : state) {
      const double c0 = cpu_ms(), w0 = bench_util::now_ms();
      for (int i = 0; i < kSteps; ++i) drawn += s.paced_frame(engine);
      cpu += cpu_ms() - c0;
      wall += bench_util::now_ms() - w0;
      steps += kSteps;
      state.SetIterationTime((cpu_ms() - c0) / 1000.0);
    }
    const double seconds = double(steps) / 60.0;
    const double per_second = cpu / seconds;
    state.counters["cpu_ms_per_second"] = per_second;
    state.counters["core_percent"] = per_second / 10.0;
    state.counters["pictures_per_second"] = double(drawn) / seconds;
    state.SetLabel(s.renderer.driver() + " on " + SDL_GetCurrentVideoDriver());
    std::printf("idle menu, 1480x720, %.0f s of frames: %.2f ms of processor time a second = %.2f %% of a core "
                "(%.1f ms wall); %.1f pictures drawn a second; %s on %s\n",
                seconds, per_second, per_second / 10.0, wall / seconds, double(drawn) / seconds,
                s.renderer.driver().c_str(), SDL_GetCurrentVideoDriver());
  }
  SDL_Quit();
}

}  // namespace

BENCHMARK(BM_IdleMenuSecond)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
