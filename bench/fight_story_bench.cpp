// A whole 60-second story fight, headless: the "Play_Game" screen at level 50 with the opponent
// of that level deciding, acting and casting its skills, and the mixed bot playing the hero
// (attacks, dashes, guards, charges). The opponent's numbers keep both sides standing for the
// minute. Goal: under 20 ms a fight (more than 3000 times real time).
#include <benchmark/benchmark.h>

#include <memory>

#include "game/boot.h"
#include "core/fight_names.h"
#include "core/save_keys.h"
#include "core/static_sinton.h"
#include "fight/fight_bot.h"
#include "fight/game_controller.h"
#include "fight/opponent/boss_controller.h"
#include "fight/player_controller.h"
#include "fight/solo_fight.h"
#include "modes/next_fight.h"
#include "modes/story_boss_controller.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/store.h"

namespace {

constexpr int kCountdownFrames = 378;
constexpr int kFightFrames = 3600;

void BM_StoryFight60s(benchmark::State& state) {
  ac::log().set_level(spdlog::level::warn);
  ac::install_store(ac::Store::in_memory());
  game::boot();
  uint64_t seed = 1;
  int actions = 0, fights = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game::reset_carry_over();
    const modes::StoryOpponent o = modes::story_opponent(50, 1.05f);
    Story_Boss_Controller::boss_Loca_Static = fight::story_opponent_names()[size_t(o.template_index)];
    Story_Boss_Controller::story_Boss_Attack = 40;
    Story_Boss_Controller::story_Boss_Hp = 100000000;
    Story_Boss_Controller::story_Boss_Mp = o.mp;
    Story_Boss_Controller::story_Boss_Crit = o.crit;
    Static_SinTon::game_Mode_Choose = game_mode::kStory;
    Static_SinTon::this_Level = 50;
    auto e = std::make_unique<ac::Engine>(seed);
    e->load_screen("Play_Game");
    auto bot = fight::make_bot("mixed", seed++);
    e->run_frames(kCountdownFrames);
    state.ResumeTiming();
    for (int f = 0; f < kFightFrames; ++f) {
      bot->act(*e);
      e->step();
    }
    state.PauseTiming();
    if (auto* g = e->find_with_tag("GameController")->get<GameController>(); g && g->boss) actions += g->boss->actions_Begun;
    ++fights;
    e.reset();
    state.ResumeTiming();
  }
  state.counters["opponent_actions_per_fight"] = fights ? double(actions) / fights : 0;
}
BENCHMARK(BM_StoryFight60s)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same minute with skills and effects on both sides: the fight set up as the story map does
// (modes::prepare_solo_fight) with the level's numbers then eased so that both stand the minute,
// a hero with skill 3 unlocked, and the good bot charging, guarding and casting skills 2 and 3
// off cool-down. The counters say what was fought: skills cast by each side, and fights that
// ended before the minute (0 when every frame was fighting).
void BM_StoryFight60sSkills(benchmark::State& state) {
  ac::log().set_level(spdlog::level::warn);
  ac::install_store(ac::Store::in_memory());
  game::boot();
  ac::store().SetInt(save_keys::nv_key(1, save_keys::UPGRADES_LEVEL), 20);
  uint64_t seed = 1;
  int fights = 0, ended = 0;
  double hero_skills = 0, opponent_skills = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game::reset_carry_over();
    auto e = std::make_unique<ac::Engine>(seed);
    modes::prepare_solo_fight(*e, {game_mode::kStory, 50, 0});
    Story_Boss_Controller::story_Boss_Attack = 40;
    Story_Boss_Controller::story_Boss_Hp = 100000000;
    e->load_screen("Play_Game");
    auto bot = fight::make_bot("good", seed++);
    e->run_frames(kCountdownFrames);
    fight::SoloFightRun run(*e, *bot, {kFightFrames, 0});
    state.ResumeTiming();
    run.run();
    state.PauseTiming();
    const GameController* g = e->find_with_tag("GameController")->get<GameController>();
    for (int k = 0; k < 3; ++k) {
      hero_skills += g->player->skills_used[size_t(k)];
      opponent_skills += g->boss->skills_used[size_t(k)];
    }
    ended += run.outcome().end != fight::FightEnd::FrameLimit;
    ++fights;
    e.reset();
    state.ResumeTiming();
  }
  state.counters["hero_skills_per_fight"] = fights ? hero_skills / fights : 0;
  state.counters["opponent_skills_per_fight"] = fights ? opponent_skills / fights : 0;
  state.counters["fights_ended_early"] = ended;
}
BENCHMARK(BM_StoryFight60sSkills)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
