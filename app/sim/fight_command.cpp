// aura-clash-sim fight: a training or story fight played headless at full speed by a scripted player.
#include <algorithm>
#include <array>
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
#include "fight/solo_fight.h"
#include "modes/story_boss_controller.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "sim/commands.h"
#include "sim/sim_args.h"

namespace sim {

// One hour of fight time: far beyond any fight, and a bound on how long a run can take.
constexpr long long kMaxFightFrames = 60LL * 60 * 60;
constexpr long long kMaxFightSeconds = 60LL * 60;
constexpr long long kDefaultFightSeconds = 600;

const CommandSpec kFightSpec{
    "fight",
    "--hero H [--mode training|story] [--level L] [options]",
    "one fight played headless by a scripted player; the outcome as one JSON line",
    {},
    {
        {"--mode", "MODE", "training (the default) or story"},
        {"--level", "L", "the story level, 1 to 150 (story only, and needed there)"},
        {"--hero", "H", hero_index_help()},
        {"--seed", "S", "the random seed (default 1); the same seed gives the same fight"},
        {"--bot", "NAME", "the scripted player: idle, chain (the default), mixed, beginner or good"},
        {"--max-seconds", "T",
         "stop when the fight clock reaches T seconds, 1 to 3600 (default 600; none with --frames); the winner is then \"none\""},
        {"--frames", "N", "stop after N frames at 60 a second, 0 to 216000 (one hour), even before the fight ends"},
        {"--save-dir", "DIR", "read the progress from this save instead of first-run values; nothing is saved"},
    },
};

namespace {

nlohmann::json outcome_line(ac::Engine& engine, const fight::FightOutcome& o) {
  nlohmann::json out;
  out["winner"] = o.winner;
  out["end"] = fight::end_name(o.end);
  out["frames"] = o.frames;
  GameController* gc = nullptr;
  if (ac::GameObject* g = engine.find_with_tag("GameController")) gc = g->get<GameController>();
  PlayerController* pc = gc ? gc->player : nullptr;
  Boss_Controller* bc = gc ? gc->boss : nullptr;
  out["player_health"] = pc ? pc->current_Player_Health : 0;
  out["player_max_health"] = pc ? pc->start_Health : 0;
  out["player_energy"] = pc ? pc->p_Current_Power_Enegi : 0;
  out["opponent_health"] = bc ? bc->current_Heath_Boss : 0;
  out["opponent_max_health"] = bc ? bc->start_heath_Boss : 0;
  out["opponent_energy"] = bc ? bc->current_Power_Enegi : 0;
  out["skills_used"] = pc ? pc->skills_used : std::array<int, 3>{};
  out["opponent_skills_used"] = bc ? bc->skills_used : std::array<int, 3>{};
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
  // What would show a hang: the longest stay in one action, the longest cinematic skill.
  auto longest = [](const fight::FighterTrack& t) {
    return nlohmann::json{{"state", t.longest_action_state}, {"seconds", t.longest_action}};
  };
  out["longest_action"] = {{"player", longest(o.player)}, {"opponent", longest(o.opponent)}};
  out["longest_skill_hold"] = {{"player", o.player.longest_skill_hold}, {"opponent", o.opponent.longest_skill_hold}};
  return out;
}

}  // namespace

int fight_command(const std::vector<std::string>& args) {
  Args a(kFightSpec, args);
  if (a.help()) return print_usage(kFightSpec);
  const std::string mode_name = a.value("--mode").value_or("training");
  auto hero = a.number("--hero", 0, save_keys::kHeroCount - 1, true, "a hero index");
  auto level = a.number("--level", 1, modes::kStoryLevels, false, "a story level");
  auto frames = a.number("--frames", 0, kMaxFightFrames, false, "a frame count");
  auto max_seconds = a.number("--max-seconds", 1, kMaxFightSeconds, false, "a number of seconds");
  auto seed = a.number("--seed", 0, INT64_MAX, false);
  const std::string bot_name = a.value("--bot").value_or("chain");
  auto save_dir = a.value("--save-dir");
  if (!a.words().empty()) a.fail("unexpected word '" + a.words()[0] + "'");
  int mode = game_mode::kTraining;
  if (mode_name == "story")
    mode = game_mode::kStory;
  else if (mode_name != "training")
    a.fail("--mode must be training or story, got '" + mode_name + "'");
  if (mode == game_mode::kStory && !a.has("--level")) a.fail("--mode story needs --level L (1 to 150)");
  if (mode == game_mode::kTraining && a.has("--level")) a.fail("--level goes with --mode story");
  const uint64_t run_seed = static_cast<uint64_t>(seed.value_or(1));
  auto bot = fight::make_bot(bot_name, run_seed);
  if (a.ok() && !bot) a.fail("--bot must be idle, chain, mixed, beginner or good, got '" + bot_name + "'");
  if (!a.ok()) return usage_error(kFightSpec, a.error());
  try {
    ac::install_store(read_only_save(save_dir));
    core::boot();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "aura-clash-sim fight: %s\n", e.what());
    return kFailed;
  }

  fight::FightLimits limits;
  // --frames alone plays exactly that many frames, whatever the clock says.
  limits.max_seconds = max_seconds ? double(*max_seconds) : frames ? 0.0 : double(kDefaultFightSeconds);
  // Without --frames the clock is the limit; the frames only bound a clock that stopped.
  limits.max_frames = frames ? *frames : std::min(kMaxFightFrames, 60LL * (static_cast<long long>(limits.max_seconds) + 120));

  ac::Engine engine(run_seed);
  fight::SoloFight f;
  f.mode = mode;
  f.level = static_cast<int>(level.value_or(1));
  f.hero = static_cast<int>(*hero);
  fight::prepare_solo_fight(engine, f);
  engine.load_screen(fight::fight_screen_of(mode));
  fight::SoloFightRun run(engine, *bot, limits);
  run.run();

  nlohmann::json out = outcome_line(engine, run.outcome());
  out["seed"] = run_seed;
  out["mode"] = mode_name;
  if (mode == game_mode::kStory) out["level"] = f.level;
  out["hero"] = f.hero;
  out["bot"] = bot_name;
  std::printf("%s\n", out.dump().c_str());
  return kOk;
}

}  // namespace sim
