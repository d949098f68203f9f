// aura-clash-sim fight: a training fight played headless at full speed by a scripted player.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/boot.h"
#include "core/save_keys.h"
#include "core/static_sinton.h"
#include "fight/fight_bot.h"
#include "fight/game_controller.h"
#include "fight/opponent/boss_controller.h"
#include "fight/player_controller.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "sim/commands.h"
#include "sim/sim_args.h"

namespace sim {

// One hour of fight time: far beyond any fight, and a bound on how long a run can take.
constexpr long long kMaxFightFrames = 60LL * 60 * 60;

const CommandSpec kFightSpec{
    "fight",
    "--hero H --frames N [options]",
    "a training fight played headless by a scripted player; the outcome as one JSON line",
    {},
    {
        {"--mode", "MODE", "the kind of fight; only training is played headless (the default)"},
        {"--hero", "H", hero_index_help()},
        {"--frames", "N", "frames to play at 60 a second, 0 to 216000 (one hour)"},
        {"--seed", "S", "the random seed (default 1); the same seed gives the same fight"},
        {"--bot", "NAME", "the scripted player: idle, chain (the default) or mixed"},
        {"--save-dir", "DIR", "read the progress from this save instead of first-run values; nothing is saved"},
    },
};

int fight_command(const std::vector<std::string>& args) {
  Args a(kFightSpec, args);
  if (a.help()) return print_usage(kFightSpec);
  const std::string mode = a.value("--mode").value_or("training");
  auto hero = a.number("--hero", 0, save_keys::kHeroCount - 1, true, "a hero index");
  auto frames = a.number("--frames", 0, kMaxFightFrames, true, "a frame count");
  auto seed = a.number("--seed", 0, INT64_MAX, false);
  const std::string bot_name = a.value("--bot").value_or("chain");
  auto save_dir = a.value("--save-dir");
  if (!a.words().empty()) a.fail("unexpected word '" + a.words()[0] + "'");
  if (a.ok() && mode != "training") a.fail("--mode " + mode + " cannot be played headless; only training");
  auto bot = fight::make_bot(bot_name, static_cast<uint64_t>(seed.value_or(1)));
  if (a.ok() && !bot) a.fail("--bot must be idle, chain or mixed, got '" + bot_name + "'");
  if (!a.ok()) return usage_error(kFightSpec, a.error());
  try {
    ac::install_store(save_dir ? ac::Store::open(*save_dir) : ac::Store::in_memory());
    core::boot();
    // The chosen hero for this run only; nothing is saved.
    ac::store().SetInt(save_keys::SOLO_PLAYER_CHOOSE, *hero);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "aura-clash-sim fight: %s\n", e.what());
    return kFailed;
  }
  Static_SinTon::game_Mode_Choose = 0;

  ac::Engine engine(static_cast<uint64_t>(seed.value_or(1)));
  engine.load_screen("Play");
  for (int i = 0; i < *frames; ++i) {
    bot->act(engine);
    engine.step();
  }

  nlohmann::json out;
  out["frames"] = *frames;
  GameController* gc = nullptr;
  if (ac::GameObject* g = engine.find_with_tag("GameController")) gc = g->get<GameController>();
  PlayerController* pc = gc ? gc->player : nullptr;
  Boss_Controller* bc = gc ? gc->boss : nullptr;
  out["player_health"] = pc ? pc->current_Player_Health : 0;
  out["player_max_health"] = pc ? pc->start_Health : 0;
  out["player_energy"] = pc ? pc->p_Current_Power_Enegi : 0;
  out["opponent_health"] = bc ? bc->current_Heath_Boss : 0;
  out["opponent_energy"] = bc ? bc->current_Power_Enegi : 0;
  out["hits_landed"] = pc ? pc->hits_Landed : 0;
  out["opponent_hits_taken"] = bc ? bc->hits_Taken : 0;
  out["effects_requested"] = gc ? gc->hit_Effects_Requested : 0;
  out["fight_started"] = gc ? gc->is_Player_Begin_Play_Game : false;
  out["fight_time"] = gc ? gc->time_Play_Game : 0.f;
  std::string state;
  if (pc)
    if (auto* an = pc->object().get<ac::Animator>()) state = an->current_state();
  out["state"] = state;
  out["player_x"] = pc ? pc->object().position.x : 0.f;
  out["player_y"] = pc ? pc->object().position.y : 0.f;
  std::printf("%s\n", out.dump().c_str());
  return kOk;
}

}  // namespace sim
