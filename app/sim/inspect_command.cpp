// aura-clash-sim inspect hero: the numbers a fight derives for one hero from the player's progress.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "core/boot.h"
#include "core/save_keys.h"
#include "fight/player_form.h"
#include "fight/player_load_character.h"
#include "fight/player_stats.h"
#include "platform/store.h"
#include "sim/commands.h"
#include "sim/sim_args.h"

namespace sim {

const CommandSpec kInspectSpec{
    "inspect",
    "hero --hero H [--form F] [--save-dir DIR]",
    "the fighter stats a hero gets from the saved progress, as one JSON line",
    {{"hero", "the fighter stats of hero H in awakening form F"}},
    {
        {"--hero", "H", hero_index_help()},
        {"--form", "F", "the awakening level to fight in, 1 to the hero's last (default 1)"},
        {"--save-dir", "DIR", "read the progress from this save instead of first-run values"},
    },
};

int inspect_command(const std::vector<std::string>& args) {
  Args a(kInspectSpec, args);
  if (a.help()) return print_usage(kInspectSpec);
  if (a.words().empty()) a.fail("missing what to inspect (hero)");
  else if (a.words()[0] != "hero") a.fail("cannot inspect '" + a.words()[0] + "'; only hero");
  else if (a.words().size() > 1) a.fail("unexpected word '" + a.words()[1] + "'");
  auto hero = a.number("--hero", 0, save_keys::kHeroCount - 1, true, "a hero index");
  // Its range depends on the hero content, checked once that is read.
  auto form = a.number("--form", INT32_MIN, INT32_MAX, false);
  auto save_dir = a.value("--save-dir");
  if (!a.ok()) return usage_error(kInspectSpec, a.error());
  // A fight opens in form 1 whatever awakening level is owned.
  const long long level = form.value_or(1);
  int max_level = 0;
  try {
    ac::install_store(read_only_save(save_dir));
    core::boot();
    max_level = fight::hero_max_level(static_cast<int>(*hero));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "aura-clash-sim inspect: %s\n", e.what());
    return kFailed;
  }
  if (level < 1 || level > max_level)
    return usage_error(kInspectSpec, "--form must be an awakening level from 1 to " + std::to_string(max_level) +
                                         " for hero " + std::to_string(*hero) + ", got " + std::to_string(level));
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
