// One frame of a training fight, headless: the "Play" screen with its two fighters, HUD, walls
// and physics, the player chaining attacks into the opponent or running about, and all 20
// pooled hit effects kept playing. Goal: under 20 µs a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/boot.h"
#include "fight/effects/hit_effects.h"
#include "fight/game_controller.h"
#include "fight/opponent/boss_controller.h"
#include "fight/player_controller.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/store.h"

namespace {

struct Fight {
  std::unique_ptr<ac::Engine> e;
  GameController* gc = nullptr;
  Hit_Effects_Controller* hits = nullptr;

  Fight() {
    ac::install_store(ac::Store::in_memory());
    game::boot();
    game::reset_carry_over();
    e = std::make_unique<ac::Engine>(9);
    e->load_screen("Play");
    gc = e->find_with_tag("GameController")->get<GameController>();
    hits = e->find_with_tag("Hit_Controller")->get<Hit_Effects_Controller>();
    e->run_frames(400);  // the countdown
  }

  // Keeps every pooled effect playing: an effect that has ended is started again.
  void refresh_effects() {
    ac::GameObject* place = gc->boss ? &gc->boss->object() : nullptr;
    for (size_t i = 0; i < hits->hit_Animator.size(); ++i)
      if (hits->hit_Animator[i]->current_state() == "Idle") {
        hits->hit_number = int(i);
        hits->Add_Hit_Effect(place, 0, 1.5f, 3, 5, 0);
      }
  }
  int live_effects() const {
    int live = 0;
    for (ac::Animator* a : hits->hit_Animator) live += a->current_state() != "Idle";
    return live;
  }

  // The player's side of the frame: a press of attack now and then, or a run about the arena.
  void play(uint64_t frame) {
    const uint64_t phase = frame % 600;
    if (phase == 0 && gc->player && gc->boss) {
      // Back within reach of the opponent, wherever the last finisher knocked it.
      ac::Vec3 o = gc->boss->object().position;
      gc->player->object().position = {o.x > 0 ? o.x - 3 : o.x + 3, o.y, 0};
    }
    if (phase < 300) {
      e->joystick().set(0, 0);
      if (frame % 12 == 0) gc->object().call("player_Attack_Combo");
    } else {
      e->joystick().set(phase < 450 ? 0.8f : -0.8f, phase % 100 < 50 ? 0.5f : -0.5f);
    }
  }
};

void BM_FightFrame(benchmark::State& state) {
  ac::log().set_level(spdlog::level::warn);
  Fight f;
  PlayerController* pc = f.gc->player;
  uint64_t frame = 0;
  double live_sum = 0;
  for (auto _ : state) {
    f.play(frame++);
    f.refresh_effects();
    f.e->step();
    live_sum += f.live_effects();
  }
  // An effect that ended is idle for one frame before it is started again.
  state.counters["live_effects"] = live_sum / double(frame);
  state.counters["frames"] = double(frame);
  state.counters["objects"] = double(f.e->object_count());
  state.counters["hits_landed"] = double(pc->hits_Landed);
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
