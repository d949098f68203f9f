// aura-clash-sim inspect hero: the numbers a fight derives for one hero from the player's progress.
#include <cstdio>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "core/boot.h"
#include "fight/player_form.h"
#include "fight/player_load_character.h"
#include "fight/player_stats.h"
#include "platform/store.h"
#include "sim/commands.h"
#include "sim/sim_args.h"

namespace sim {

int inspect_command(const std::vector<std::string>& args) {
  Args a(args);
  auto hero = a.take_int("--hero");
  auto form = a.take_int("--form");
  auto save_dir = a.take("--save-dir");
  if (!a.ok() || a.rest().size() != 1 || a.rest()[0] != "hero" || !hero) {
    std::fprintf(stderr, "usage: aura-clash-sim inspect hero --hero H [--form F] [--save-dir D]\n%s",
                 a.error().c_str());
    return kUsage;
  }
  if (*hero < 0 || *hero > 12) {
    std::fprintf(stderr, "hero index must be 0..12\n");
    return kUsage;
  }
  // A fight opens in form 1 whatever awakening level is owned.
  const long long level = form.value_or(1);
  int max_level = 0;
  try {
    ac::install_store(save_dir ? ac::Store::open(*save_dir) : ac::Store::in_memory());
    core::boot();
    max_level = fight::hero_max_level(static_cast<int>(*hero));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "aura-clash-sim inspect: %s\n", e.what());
    return kFailed;
  }
  if (level < 1 || level > max_level) {
    std::fprintf(stderr, "aura-clash-sim inspect: --form must be an awakening level from 1 to %d for hero %lld\n",
                 max_level, *hero);
    return kUsage;
  }
  const int h = static_cast<int>(*hero);
  fight::PlayerForm f = fight::load_player_form(h, static_cast<int>(level));
  fight::FighterStats s = fight::derive_stats(h, fight::saved_progress(h), f.numbers);
  nlohmann::json out;
  out["hero"] = h;
  out["form"] = level;
  out["attack"] = s.damage;
  out["health"] = s.start_health;
  out["energy"] = s.max_energy;
  out["crit"] = s.crit;
  out["speed"] = s.move_speed;
  out["raw_combat_power"] = s.raw_combat_power;
  out["combat_power"] = s.combat_power;
  out["skill_3_unlocked"] = s.skill_3_unlocked;
  std::printf("%s\n", out.dump().c_str());
  return kOk;
}

}  // namespace sim
