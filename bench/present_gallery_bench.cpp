// Frame time of the gallery screen "Venus" at 1850 x 900 on the GL renderer: a page of posed
// heroes, pages of opponents, and the effects page with every effect the game has playing at once.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "game/boot.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "present/app.h"
#include "present/gallery/gallery.h"
#include "present_bench_util.h"

namespace {

// Lays every effect of the game over the screen, 12 by 6, each fitted to its cell and looping:
// a denser scene than any page of the effects tab.
void add_every_effect(ac::Engine& e) {
  auto items = ac::present::gallery_effects();
  ac::GameObject& root = e.create("Every_Effect");
  const float cw = 1850.f / 12, ch = 700.f / 6;
  for (size_t i = 0; i < items.size(); ++i) {
    ac::Vec2 centre{cw * (float(i % 12) + 0.5f), 790 - ch * (float(i / 12) + 0.5f)};
    ac::present::place_effect(e, &root, items[i].first, items[i].second, centre, {cw - 10, ch - 10});
  }
  std::printf("every effect: %zu playing\n", items.size());
}

void run(benchmark::State& state, int tab, int page, bool every_effect) {
  bench_util::choose_video_driver();
  SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  {
    bench_util::Stack s;
    if (!s.open(1850, 900)) {
      state.SkipWithError("no window");
      SDL_Quit();
      return;
    }
    game::boot();
    ac::present::register_screens();
    ac::Engine engine(7);
    engine.load_screen("Venus");
    engine.step();
    if (ac::GameObject* g = engine.find("Gallery")) g->get<ac::present::Gallery>()->show(tab, page);
    if (every_effect) add_every_effect(engine);
    // The first frames draw the art into textures; the figures are of the frames after.
    for (int i = 0; i < 90; ++i) s.frame(engine);
    std::vector<double> ms;
    s.step_ms = s.draw_ms = s.finish_ms = 0;
    s.frames = 0;
    for (auto _ : state) {
      double t0 = bench_util::now_ms();
      s.frame(engine);
      double t = bench_util::now_ms() - t0;
      ms.push_back(t);
      state.SetIterationTime(t / 1000.0);
    }
    bench_util::Figures f = bench_util::figures(ms);
    state.counters["mean_ms"] = f.mean;
    state.counters["p99_ms"] = f.p99;
    state.counters["max_ms"] = f.max;
    state.counters["quads"] = s.drawer->quads_drawn();
    state.counters["draw_calls"] = s.renderer.draw_calls();
    state.counters["world_mpx"] = s.drawer->world_pixels() / 1e6;
    double n = double(std::max(1L, s.frames));
    state.counters["step_ms"] = s.step_ms / n;
    state.counters["submit_ms"] = s.draw_ms / n;
    state.counters["gpu_finish_ms"] = s.finish_ms / n;
    state.SetLabel(s.renderer.driver() + " on " + SDL_GetCurrentVideoDriver());
    std::printf("%s%s: mean %.2f ms, p99 %.2f ms, max %.2f ms over %zu frames, %d quads (%s, %s); "
                "per frame: step %.2f, submit %.2f, GL finish %.2f ms\n",
                tab == 0 ? "heroes" : tab == 1 ? "opponents" : tab == 2 ? "effects" : "gallery", every_effect ? " + every effect" : (" page " + std::to_string(page + 1)).c_str(), f.mean, f.p99, f.max,
                ms.size(), s.drawer->quads_drawn(), s.renderer.driver().c_str(), SDL_GetCurrentVideoDriver(),
                s.step_ms / n, s.draw_ms / n, s.finish_ms / n);
  }
  SDL_Quit();
}

void BM_GalleryHeroes(benchmark::State& state) { run(state, ac::present::Gallery::Heroes, 0, false); }
// A page of opponents: the first (the training roster) and the last (the strongest story bosses).
void BM_GalleryOpponents(benchmark::State& state) {
  run(state, ac::present::Gallery::Opponents, int(state.range(0)), false);
}
// One page of the effects tab as the player sees it (32 effects, each looping).
void BM_GalleryEffectsPage(benchmark::State& state) {
  run(state, ac::present::Gallery::Effects, int(state.range(0)), false);
}
// Every effect of the game playing at once.
// (Over the sounds tab, whose page is widgets only, so the effects are the whole world.)
void BM_GalleryEveryEffect(benchmark::State& state) { run(state, ac::present::Gallery::Sounds, 0, true); }

}  // namespace

BENCHMARK(BM_GalleryHeroes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_GalleryOpponents)->Arg(0)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_GalleryEffectsPage)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_GalleryEveryEffect)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

BENCHMARK_MAIN();
