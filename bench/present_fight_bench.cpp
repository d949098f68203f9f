// Frame time of a fight as the window draws it, at 1850 x 900: the training screen with a bot
// playing the player's side (walking in, chaining attacks into finishers, dashing, defending,
// charging), and a story fight against an opponent that fights back (skills, knock-backs, a
// zooming camera), frames 420 to 3600. The figures are of the whole frame: the
// game step, building the draw calls, the driver drawing them and the present.
//
// Pick the renderer with SDL_RENDER_DRIVER (software, opengles2, opengl); without a display
// the offscreen video driver is used. With AURA_BENCH_SHOTS=PREFIX the frames 100, 500 and 900
// are also written as PREFIX-<bot>-<frame>.png (those frames are left out of the figures). Goal on the software renderer: under 4 ms mean and 8 ms
// at the 99th percentile.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/boot.h"
#include "core/save_keys.h"
#include "fight/fight_bot.h"
#include "fight/game_controller.h"
#include "fight/player_controller.h"
#include "fight/solo_fight.h"
#include "modes/next_fight.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/store.h"
#include "present/app.h"
#include "present_bench_util.h"

namespace {

constexpr int kFirstMeasured = 420, kLastFrame = 3600;

void BM_FightFrameDrawn(benchmark::State& state, const char* bot_name, int mode, int level) {
  bench_util::choose_video_driver();
  ac::log().set_level(spdlog::level::warn);
  const int hero = int(state.range(0));
  ac::install_store(ac::Store::in_memory());
  game::boot();
  game::reset_carry_over();
  ac::store().SetInt(save_keys::SOLO_PLAYER_CHOOSE, hero);
  ac::present::register_screens();
  SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  {
    bench_util::Stack s;
    if (!s.open(1850, 900)) {
      state.SkipWithError("no window");
      SDL_Quit();
      return;
    }
    const char* shots = std::getenv("AURA_BENCH_SHOTS");
    std::vector<double> ms;
    double slowest_at = 0, slowest = 0;
    int hits = 0;
    for (auto _ : state) {
      ac::Engine engine(7);
      modes::SoloFight solo;
      solo.mode = mode;
      solo.level = level;
      solo.hero = hero;
      modes::prepare_solo_fight(engine, solo);
      engine.load_screen(fight::fight_screen_of(mode));
      auto bot = fight::make_bot(bot_name, 7);
      for (int f = 0; f < kLastFrame; ++f) {
        if (f == kFirstMeasured) {
          s.step_ms = s.draw_ms = s.finish_ms = 0;
          s.frames = 0;
        }
        const bool shoot = shots && (f == 100 || f == 500 || f == 900);
        ac::present::Image img;
        double t0 = bench_util::now_ms();
        s.frame(engine, [&](ac::Engine& e) { bot->act(e); }, shoot ? &img : nullptr);
        double t = bench_util::now_ms() - t0;
        if (shoot) {
          ac::present::write_png(img, std::string(shots) + "-" + bot_name + "-" + std::to_string(f) + ".png");
          continue;
        }
        if (f < kFirstMeasured) continue;
        ms.push_back(t);
        if (t > slowest) {
          slowest = t;
          slowest_at = f;
        }
      }
      if (ac::GameObject* g = engine.find_with_tag("GameController"))
        if (auto* gc = g->get<GameController>(); gc && gc->player) hits = gc->player->hits_Landed;
      state.SetIterationTime(bench_util::figures(ms).mean / 1000.0);
    }
    bench_util::Figures f = bench_util::figures(ms);
    double n = double(std::max(1L, s.frames));
    state.counters["mean_ms"] = f.mean;
    state.counters["p99_ms"] = f.p99;
    state.counters["max_ms"] = f.max;
    state.counters["hits_landed"] = hits;
    state.counters["peak_rss_mb"] = bench_util::peak_rss_mb();
    state.SetLabel(s.renderer.driver() + " on " + SDL_GetCurrentVideoDriver());
    std::printf("%s fight (hero %d, %s bot), frames %d-%d: mean %.2f ms, p99 %.2f ms, max %.2f ms (frame %.0f); "
                "per frame: step %.2f, submit %.2f, finish+present %.2f ms; %d hits landed; %s on %s; "
                "peak %.1f MB (textures %.1f MB in %zu at the end)\n",
                mode == game_mode::kStory ? ("story level " + std::to_string(level)).c_str() : "training", hero,
                bot_name, kFirstMeasured, kLastFrame, f.mean, f.p99, f.max, slowest_at, s.step_ms / n,
                s.draw_ms / n, s.finish_ms / n, hits, s.renderer.driver().c_str(), SDL_GetCurrentVideoDriver(),
                bench_util::peak_rss_mb(), double(s.renderer.texture_bytes()) / 1048576.0, s.renderer.texture_count());
  }
  SDL_Quit();
}

}  // namespace

BENCHMARK_CAPTURE(BM_FightFrameDrawn, mixed, "mixed", game_mode::kTraining, 1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_FightFrameDrawn, chain, "chain", game_mode::kTraining, 1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_FightFrameDrawn, story_good, "good", game_mode::kStory, 40)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
