// aura-clash-sim fight: a training, story, challenge or 3Vs3 fight played headless at full speed by a scripted player,
// its result paid into a save with --apply.
#include <algorithm>
#include <charconv>
#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>
#include <variant>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/boot.h"
#include "core/save_keys.h"
#include "core/static_sinton.h"
#include "fight/fight_bot.h"
#include "fight/game_controller.h"
#include "fight/opponent/boss_controller.h"
#include "fight/player_controller.h"
#include "fight/solo_fight.h"
#include "modes/next_fight.h"
#include "modes/challenge_rules.h"
#include "modes/story_boss_controller.h"
#include "modes/team_ladder.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "sim/commands.h"
#include "sim/sim_args.h"

namespace sim {

// One hour of fight time: far beyond any fight, and a bound on how long a run can take.
constexpr long long kMaxFightFrames = 60LL * 60 * 60;
// The same hour on the fight clock: 216000 frames at 60 a second are 3600 seconds.
constexpr long long kMaxFightSeconds = 60LL * 60;
// Used when neither --max-seconds nor --frames is given.
constexpr long long kDefaultFightSeconds = 600;

// Which options go with which mode is decided in fight_command, not by this table. The limits in
// the texts are written out by hand, except the one for --hero, which is built from the hero
// count.
const CommandUsage kFightUsage{
    "fight",
    "--hero H [--mode training|story|challenge] [--level L | --stage P] [options], or --mode team --planet N --level L --team H1,H2,H3 [options]",
    "one fight played headless by a scripted player; the outcome as one JSON line",
    {},
    {
        {"--mode", "MODE", "training (the default), story, challenge or team (3Vs3)"},
        {"--level", "L", "story: the level, 1 to 150; team: the planet's level, 1 to 40 (needed by both)"},
        {"--stage", "P", "challenge: the challenger fought on hero H's ladder, 1 to 25 (needed there)"},
        {"--planet", "N", "team: the planet, 1 to 4 (needed there)"},
        {"--team", "H1,H2,H3", "team: the squad, three different hero indices in fighting order (needed there)"},
        {"--hero", "H", hero_index_help()},
        {"--seed", "S", "the random seed (default 1); the same seed gives the same fight"},
        {"--bot", "NAME", "the scripted player: idle, chain (the default), mixed, beginner, good or relay"},
        {"--max-seconds", "T",
         "stop when the fight clock reaches T seconds, 1 to 3600 (default 600; none with --frames); the winner is then \"none\""},
        {"--frames", "N", "stop after N frames at 60 a second, 0 to 216000 (one hour), even before the fight ends"},
        {"--save-dir", "DIR", "read the progress from this save instead of first-run values; nothing is saved without --apply"},
        {"--apply", "",
         "pay the result into the save of --save-dir as the result screen saves it (a loss saves nothing); the line adds changed_keys. "
         "The ladder or planet must stand where the save has it"},
    },
};

namespace {

// Null when the tag is not found or the object has no GameController, so callers have to test the
// result.
GameController* game_of(ac::Engine& engine) {
  ac::GameObject* g = engine.find_with_tag("GameController");
  return g ? g->get<GameController>() : nullptr;
}

// Integers and strings stay different JSON types, so a stored 5 and a stored "5" can be told apart
// in changed_keys.
nlohmann::json value_json(const ac::Store::Value& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) return *i;
  return std::get<std::string>(v);
}

// Key -> new value for every key that differs between two states of a save; null for a key
// that is gone.
nlohmann::json changed_keys(const Values& before, const Values& after) {
  // Made an object from the start, because a default json value would print as null when nothing
  // changed. Before {a: 1, b: 2} and after {a: 3, c: 4} give {a: 3, b: null, c: 4}.
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : after) {
    auto it = before.find(key);
    if (it == before.end() || it->second != value) out[key] = value_json(value);
  }
  for (const auto& [key, value] : before)
    if (!after.count(key)) out[key] = nullptr;
  return out;
}

// Puts back what the save on disk holds for every key written in memory and never saved: the
// set-up's own writes (the first-run values, the hero chosen) reach the folder only with a
// Save() the result makes, as in the game, and never through the store's save at exit.
void drop_unsaved(ac::Store& st, const Values& on_disk) {
  put_back(st, on_disk);
  // Memory now matches the folder, so this save brings in none of the dropped values.
  st.Save();
}

// "H1,H2,H3": three different hero indices.
std::optional<std::array<int, 3>> parse_team(const std::string& text) {
  std::array<int, 3> out{};
  size_t at = 0;
  for (size_t k = 0; k < out.size(); ++k) {
    // The last word runs to the end of the text, so a surplus entry stays inside it: "1,2,3,4"
    // fails on the word "3,4". "1,2" fails earlier, for want of a second comma.
    const size_t comma = k + 1 < out.size() ? text.find(',', at) : text.size();
    if (comma == std::string::npos) return std::nullopt;
    const std::string word = text.substr(at, comma - at);
    int v = -1;
    // from_chars skips no leading space and reports where it stopped; comparing that with the end
    // of the word refuses a tail, as in "3x".
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (word.empty() || ec != std::errc() || ptr != word.data() + word.size() || v < 0 || v >= save_keys::kHeroCount)
      return std::nullopt;
    // Compares with the heroes already taken, so "4,4,1" is refused at its second word.
    for (size_t j = 0; j < k; ++j)
      if (out[j] == v) return std::nullopt;
    out[k] = v;
    at = comma + 1;
  }
  return out;
}

// Why the save cannot take this fight's result: its ladder or planet stands elsewhere, or the
// mode screen would not let this fight be played (a ladder or planet locked, a hero not owned).
std::string progress_mismatch(const ac::Store& st, const modes::SoloFight& f) {
  // The progress is the next level to play, so kStoryLevels + 1 stands for a finished story. A
  // value outside that range, such as 0, is pulled to its nearer end.
  const int32_t story = std::clamp(st.GetInt(save_keys::New_LEVELS_STORY_CLASSIC_MODE), 1, modes::kStoryLevels + 1);
  auto owned = [&](int hero) { return st.GetInt(save_keys::nv_key(hero + 1, save_keys::SHAIYAN_LEVEL)) > 0; };
  if (f.mode == game_mode::kChallenge) {
    const int beaten = st.GetInt(save_keys::challenge_progress_key(f.hero + 1));
    // The save counts the challengers beaten, so with 4 beaten only --stage 5 can be paid.
    if (beaten != f.stage - 1)
      return "--stage " + std::to_string(f.stage) + ": hero " + std::to_string(f.hero) + "'s ladder in the save stands at challenger " +
             std::to_string(beaten + 1) + " (" + std::to_string(beaten) + " beaten)";
    if (!owned(f.hero)) return "--hero " + std::to_string(f.hero) + ": the save does not own this hero";
    // Ownership has its own message above, so the hero's level is passed as a plain 1 here and the
    // answer turns on the ladder and the story progress.
    if (!modes::ladder_entry(beaten, story, 1).button_enabled)
      return "--stage " + std::to_string(f.stage) + ": the save's story progress " + std::to_string(story) +
             " does not open this challenger (\"" + modes::ladder_entry(beaten, story, 1).lock_text + "\")";
  } else if (f.mode == game_mode::k3Vs3) {
    const int won = st.GetInt(save_keys::team_planet_level_key(f.planet));
    // Counted like the ladder: with no level won on the planet only --level 1 fits.
    if (won != f.level - 1)
      return "--level " + std::to_string(f.level) + ": planet " + std::to_string(f.planet) + " in the save stands at level " +
             std::to_string(won + 1) + " (" + std::to_string(won) + " won)";
    if (!modes::team_planet_open(f.planet, story))
      return "--planet " + std::to_string(f.planet) + ": the save's story progress " + std::to_string(story) +
             " does not open this planet";
    for (int h : f.team)
      if (!owned(h)) return "--team: the save does not own hero " + std::to_string(h);
  }
  // An empty string means no objection; training and story fights always end up here.
  return {};
}

}  // namespace

// Checks the arguments, installs a store, plays one fight and prints one JSON line. Without
// --apply the store is a copy in memory. With it the save itself is open, the result is saved into
// it as the fight ends, and the folder is then read back to report what changed.
int fight_command(const std::vector<std::string>& args) {
  Args a(kFightUsage, args);
  if (a.help()) return print_usage(kFightUsage);
  const std::string mode_name = a.value("--mode").value_or("training");
  int mode = game_mode::kTraining;
  if (mode_name == "story")
    mode = game_mode::kStory;
  else if (mode_name == "challenge")
    mode = game_mode::kChallenge;
  else if (mode_name == "team")
    mode = game_mode::k3Vs3;
  else if (mode_name != "training")
    a.fail("--mode must be training, story, challenge or team, got '" + mode_name + "'");
  const bool team = mode == game_mode::k3Vs3;
  // Required in all modes but team, where giving it at all is refused further down.
  auto hero = a.number("--hero", 0, save_keys::kHeroCount - 1, !team, "a hero index");
  // One option with two ranges: in team mode it is a level of the planet, otherwise a story level.
  auto level = team ? a.number("--level", 1, modes::kTeamLevels, false, "a 3Vs3 level")
                    : a.number("--level", 1, modes::kStoryLevels, false, "a story level");
  auto stage = a.number("--stage", 1, modes::kChallengers, false, "a challenger of the ladder");
  auto planet = a.number("--planet", 1, modes::kTeamPlanets, false, "a planet");
  auto frames = a.number("--frames", 0, kMaxFightFrames, false, "a frame count");
  auto max_seconds = a.number("--max-seconds", 1, kMaxFightSeconds, false, "a number of seconds");
  auto seed = a.number("--seed", 0, INT64_MAX, false);
  const std::string bot_name = a.value("--bot").value_or("chain");
  auto save_dir = a.value("--save-dir");
  const bool apply = a.has("--apply");
  if (!a.words().empty()) a.fail("unexpected word '" + a.words()[0] + "'");
  std::array<int, 3> squad{};
  if (auto t = a.value("--team"); t && !t->empty()) {
    if (auto parsed = parse_team(*t))
      squad = *parsed;
    else
      a.fail("--team must be three different hero indices from 0 to " + std::to_string(save_keys::kHeroCount - 1) +
             " as H1,H2,H3, got '" + *t + "'");
  }
  // Options that are needed but absent, or that belong to another mode, are refused instead of
  // ignored, so a slip cannot play a different fight from the one meant.
  if (mode == game_mode::kStory && !a.has("--level")) a.fail("--mode story needs --level L (1 to 150)");
  if (mode == game_mode::kChallenge && !a.has("--stage")) a.fail("--mode challenge needs --stage P (1 to 25)");
  if (team) {
    if (!a.has("--planet")) a.fail("--mode team needs --planet N (1 to 4)");
    if (!a.has("--level")) a.fail("--mode team needs --level L (1 to 40)");
    if (!a.has("--team")) a.fail("--mode team needs --team H1,H2,H3");
    if (a.has("--hero")) a.fail("--hero does not go with --mode team: the squad is --team H1,H2,H3");
  }
  if (a.has("--level") && mode != game_mode::kStory && !team) a.fail("--level goes with --mode story or team");
  if (a.has("--stage") && mode != game_mode::kChallenge) a.fail("--stage goes with --mode challenge");
  if (!team && (a.has("--planet") || a.has("--team"))) a.fail("--planet and --team go with --mode team");
  const uint64_t run_seed = static_cast<uint64_t>(seed.value_or(1));
  // Made before the final check because a null bot is how an unknown name shows. It shares its
  // seed with the engine, so one number settles the whole fight.
  auto bot = fight::make_bot(bot_name, run_seed);
  if (a.ok() && !bot) a.fail("--bot must be idle, chain, mixed, beginner, good or relay, got '" + bot_name + "'");
  if (apply && !save_dir) a.fail("--apply needs --save-dir DIR, the save the result is paid into");
  if (!a.ok()) return usage_error(kFightUsage, a.error());

  // Fields the mode does not use get plain fallbacks: hero 0, and 1 for level, stage and planet.
  modes::SoloFight f;
  f.mode = mode;
  f.level = static_cast<int>(level.value_or(1));
  f.hero = static_cast<int>(hero.value_or(0));
  f.stage = static_cast<int>(stage.value_or(1));
  f.planet = static_cast<int>(planet.value_or(1));
  f.team = squad;
  Values before;
  try {
    if (apply) {
      std::string notice;
      auto st = ac::Store::open(*save_dir, &notice);
      if (!notice.empty()) std::fprintf(stderr, "aura-clash-sim fight: %s\n", notice.c_str());
      // Taken before boot and the fight can write anything, since changed_keys is measured against
      // it.
      before = st->all();
      // Paying a fight the save's ladder or planet is not at would write progress over it.
      if (std::string why = progress_mismatch(*st, f); !why.empty()) return usage_error(kFightUsage, why);
      ac::install_store(std::move(st));
    } else {
      // Nothing done to this store reaches the folder, so no check of the save's progress is
      // needed on this path.
      ac::install_store(read_only_save(save_dir));
    }
    // Comes after both branches because it works on the store just installed.
    game::boot();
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
  // The set-up comes before the fight screen is loaded, the same order as in the balance command.
  modes::prepare_solo_fight(engine, f);
  engine.load_screen(fight::fight_screen_of(mode));
  fight::SoloFightRun run(engine, *bot, limits);
  run.run();
  // The result screen plays the experience bar to its end before anything else happens.
  const long long experience_frames =
      apply && run.outcome().end == fight::FightEnd::Result ? fight::play_experience_to_end(engine) : 0;

  nlohmann::json out = fight::outcome_line(engine, run.outcome());
  out["seed"] = run_seed;
  out["mode"] = mode_name;
  if (mode == game_mode::kStory || team) out["level"] = f.level;
  if (mode == game_mode::kChallenge) out["stage"] = f.stage;
  if (team) {
    out["planet"] = f.planet;
    out["team"] = f.team;
  } else {
    out["hero"] = f.hero;
  }
  out["bot"] = bot_name;
  if (mode == game_mode::kStory) {
    const GameController* gc = game_of(engine);
    // Falls back to 0 when the screen has no controller.
    out["star_code"] = gc ? gc->stars_Code_Earned : 0;
  }
  if (apply) {
    try {
      // A save the disk refused (full, an I/O error at commit) is a failure, not a result.
      const std::string refused = ac::store().last_error();
      // Read from the folder, not from memory, so changed_keys lists only what was really saved.
      // The error text is fetched before this point because drop_unsaved() saves again, which may
      // change it.
      const Values on_disk = ac::Store::open_read_only(*save_dir)->all();
      drop_unsaved(ac::store(), on_disk);
      // Tested only after drop_unsaved(), so that a refused save also leaves no unsaved values for
      // the store to write at exit.
      if (!refused.empty()) {
        std::fprintf(stderr, "aura-clash-sim fight: the result could not be saved to %s (%s)\n",
                     ac::store().path().c_str(), refused.c_str());
        return kFailed;
      }
      // How many frames the experience bar took; 0 when the fight did not end in a result.
      out["experience_frames"] = experience_frames;
      out["changed_keys"] = changed_keys(before, on_disk);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "aura-clash-sim fight: %s\n", e.what());
      return kFailed;
    }
  }
  // Every failure has returned by now, so a result line on stdout goes with exit code 0.
  std::printf("%s\n", out.dump().c_str());
  return kOk;
}

}  // namespace sim
