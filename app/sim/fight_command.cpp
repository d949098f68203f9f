// aura-clash-sim fight: a training fight played headless at full speed by a scripted player.
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/boot.h"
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

int fight_command(const std::vector<std::string>& args) {
  Args a(args);
  std::string mode = a.take("--mode").value_or("training");
  auto hero = a.take_int("--hero");
  auto frames = a.take_int("--frames");
  auto seed = a.take_int("--seed");
  std::string bot_name = a.take("--bot").value_or("chain");
  auto save_dir = a.take("--save-dir");
  if (!a.ok() || !a.rest_empty() || !hero || !frames) {
    std::fprintf(stderr, "usage: aura-clash-sim fight --mode training --hero H --frames N [--seed S] "
                         "[--bot idle|chain|mixed] [--save-dir D]\n%s", a.error().c_str());
    return kUsage;
  }
  if (mode != "training") {
    std::fprintf(stderr, "aura-clash-sim fight: only --mode training can be played headless\n");
    return kUsage;
  }
  if (*hero < 0 || *hero > 12) {
    std::fprintf(stderr, "hero index must be 0..12\n");
    return kUsage;
  }
  if (*frames < 0) {
    std::fprintf(stderr, "aura-clash-sim fight: --frames must not be negative\n");
    return kUsage;
  }
  auto bot = fight::make_bot(bot_name);
  if (!bot) {
    std::fprintf(stderr, "aura-clash-sim fight: unknown bot '%s' (idle, chain, mixed)\n", bot_name.c_str());
    return kUsage;
  }
  try {
    ac::install_store(save_dir ? ac::Store::open(*save_dir) : ac::Store::in_memory());
    core::boot();
    // The chosen hero for this run only; nothing is saved.
    ac::store().SetInt("SOLO_PLAYER_CHOOSE", *hero);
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
