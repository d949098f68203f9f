// Peak memory with the gallery open: every page of every tab is drawn for a while (so every
// hero form, opponent, effect and label has been drawn into textures and cached), with the
// sound device open and every sound cue played once.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/engine.h"
#include "platform/widgets.h"
#include "present/app.h"
#include "present/audio/player.h"
#include "present/audio/synth.h"
#include "present/gallery/gallery.h"
#include "present_bench_util.h"

namespace {

void BM_GalleryPeakMemory(benchmark::State& state) {
  bench_util::choose_video_driver();
  double before = bench_util::peak_rss_mb();
  for (auto _ : state) {
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    {
      bench_util::Stack s;
      if (!s.open(1850, 900)) {
        state.SkipWithError("no window");
        break;
      }
      ac::present::audio::AudioPlayer player;
      player.open();
      ac::present::register_screens();
      ac::Engine engine(7);
      engine.load_screen("Venus");
      engine.step();
      auto* g = engine.find("Gallery")->get<ac::present::Gallery>();
      int pages = 0;
      for (int tab = 0; tab < ac::present::Gallery::kTabs; ++tab) {
        g->show(tab, 0);
        for (int page = 0; page < g->page_count(); ++page, ++pages) {
          g->show(tab, page);
          for (int i = 0; i < 30; ++i) {
            s.frame(engine);
            player.update(engine.audio());
          }
        }
      }
      for (const std::string& clip : ac::present::audio::clip_names()) {
        ac::PlayRequest r;
        r.clip = clip;
        engine.audio().play(r);
        player.update(engine.audio());
      }
      state.counters["pages"] = pages;
      state.counters["sprites_cached"] = double(s.textures->sprite_count());
      state.counters["characters_cached"] = double(s.textures->character_count());
      player.close();
    }
    SDL_Quit();
  }
  double peak = bench_util::peak_rss_mb();
  state.counters["peak_rss_mb"] = peak;
  std::printf("peak resident memory with the whole gallery seen: %.1f MB (%.1f MB before the window)\n", peak, before);
}

}  // namespace

BENCHMARK(BM_GalleryPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
