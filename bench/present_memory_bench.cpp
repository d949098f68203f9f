// Peak memory with the gallery open: every page of every tab is drawn for a while (so every
// hero form, opponent, effect and label has been drawn into textures and cached), with the
// sound device open and every sound cue played once.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

#include "game/boot.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "present/app.h"
#include "present/audio/player.h"
#include "present/audio/synth.h"
#include "present/gallery/gallery.h"
#include "present_bench_util.h"

namespace {

// The second number in statm is the resident size in pages, so it is multiplied by the page size
// to get megabytes. A file that cannot be opened or parsed yields 0 MB instead of stopping the
// run.
double resident_mb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the game itself holds (textures, sound, fonts) beside where the process's resident
// memory is.
void breakdown(const char* when, const bench_util::Stack& s, ac::present::audio::AudioPlayer& player) {
  // One reading supplies all the resident figures on the line, so they describe the same moment.
  bench_util::Resident r = bench_util::resident_by_kind();
  std::printf("%s: resident %.1f MB = GL driver code %.1f + heap and anonymous %.1f + other files %.1f; "
              "textures %.1f MB in %zu, sound clips %.1f MB, %zu font sizes open, %zu texts cached\n",
              when, r.total(), r.gl_code, r.heap, r.other_files, double(s.renderer.texture_bytes()) / 1048576.0,
              s.renderer.texture_count(), double(player.clip_bytes()) / 1048576.0, s.text->fonts_open(),
              s.text->cached());
}

void BM_GalleryPeakMemory(benchmark::State& state) {
  bench_util::choose_video_driver();
  // Read before SDL_Init(), so the last line can show how much of the peak was there without a
  // window.
  double before = bench_util::peak_rss_mb();
  for (auto _ : state) {
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    {
      // On the full path the inner block ends before SDL_Quit(), so the engine, the player and
      // then this stack are destroyed while SDL is still up.
      bench_util::Stack s;
      if (!s.open(1850, 900)) {
        state.SkipWithError("no window");
        break;
      }
      ac::present::audio::AudioPlayer player;
      // Printed before player.open(), which keeps the sound device out of this first figure.
      breakdown("window open", s, player);
      player.open();
      game::boot();
      ac::present::register_screens();
      ac::Engine engine(7);
      engine.load_screen("Venus");
      engine.step();
      auto* g = engine.find("Gallery")->get<ac::present::Gallery>();
      // The gallery as it opens: two seconds on its first page.
      for (int i = 0; i < 120; ++i) {
        s.frame(engine);
        player.update(engine.audio());
      }
      // Taken before the walk through the tabs, because the later peak also covers the other
      // pages.
      double open_peak = bench_util::peak_rss_mb();
      std::printf("gallery open for 2 s: peak %.1f MB\n", open_peak);
      breakdown("gallery open for 2 s", s, player);
      state.counters["open_peak_rss_mb"] = open_peak;
      int pages = 0;
      for (int tab = 0; tab < ac::present::Gallery::kTabs; ++tab) {
        // page_count() takes no tab, so the tab is shown first and the loop's limit is then read
        // from the gallery itself.
        g->show(tab, 0);
        for (int page = 0; page < g->page_count(); ++page, ++pages) {
          g->show(tab, page);
          // 30 frames are half a second at 60 steps a second.
          for (int i = 0; i < 30; ++i) {
            s.frame(engine);
            player.update(engine.audio());
          }
          {
            // uordblks is what the program has allocated and arena what the allocator took from
            // the system for it; the gap is freed memory still held. Large blocks mapped on their
            // own are counted apart, in hblkhd.
            struct mallinfo2 mi = mallinfo2();
            std::printf("tab %d page %d: resident %.1f MB (heap in use %.1f MB, held %.1f MB, mmapped %.1f MB)\n", tab,
                        page + 1, resident_mb(), double(mi.uordblks) / 1048576.0, double(mi.arena) / 1048576.0,
                        double(mi.hblkhd) / 1048576.0);
          }
        }
      }
      std::printf("before the cues: resident %.1f MB\n", resident_mb());
      for (const std::string& clip : ac::present::audio::clip_names()) {
        ac::PlayRequest r;
        r.clip = clip;
        engine.audio().play(r);
        // The player is updated after each request, with no game step or picture between two cues.
        player.update(engine.audio());
      }
      std::printf("every sound cue played: resident %.1f MB, peak so far %.1f MB\n", resident_mb(),
                  bench_util::peak_rss_mb());
      breakdown("every page seen, every cue played", s, player);
      state.counters["pages"] = pages;
      // Read here because the stack that owns these counts is gone after the block.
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

// One pass only: a second would start in a process that is already booted and warmed up.
BENCHMARK(BM_GalleryPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
