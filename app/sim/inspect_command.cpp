// aura-clash-sim inspect: what the game computes for one hero or one opponent, from the same code
// the fight and the mode screens call, as one JSON line.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/boot.h"
#include "core/save_keys.h"
#include "fight/player_form.h"
#include "fight/player_load_character.h"
#include "fight/player_stats.h"
#include "menu/hero_screen.h"
#include "menu/summon.h"
#include "menu/wish.h"
#include "economy/market.h"
#include "economy/quests.h"
#include "economy/time_controller.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "modes/challenge_rules.h"
#include "modes/story_boss_controller.h"
#include "modes/story_level_controller.h"
#include "modes/team_ladder.h"
#include "platform/store.h"
#include "sim/commands.h"
#include "sim/sim_args.h"

namespace sim {

const CommandUsage kInspectUsage{
    "inspect",
    "hero|hero-screen|wish|summon|spin|market|quests|story|challenge|team [options]",
    "what the game computes for a hero, a menu panel or an opponent, as one JSON line",
    {{"hero --hero H [--form F]", "the fighter stats of hero H in awakening form F"},
     {"hero-screen --hero H", "what the hero screen shows for hero H: stats, upgrade and awaken button"},
     {"wish", "the wish panel: level, balls, bonuses and the price of the next level"},
     {"summon", "the two summon buttons: enabled, paid in tickets or gems, and the price"},
     {"spin [--now T]", "the lucky spin's timer: whether the free spin is there, and the time left"},
     {"market [--now T]", "the market as it opens: each slot's good, amount, price, label and whether it was bought; the redraws"},
     {"quests [--now T]", "the daily and feat quests as the panel opens: each one's text, progress, target and state"},
     {"story --level L", "the opponent of story level L and what a win pays"},
     {"challenge --hero H --progress P", "challenger P + 1 of hero H's challenge ladder and what a win pays"},
     {"team --planet N --progress P", "the three opponents of the next 3Vs3 level and what a win pays"}},
    {
        {"--hero", "H", hero_index_help()},
        {"--form", "F", "the awakening level to fight in, 1 to the hero's last (default 1)"},
        {"--level", "L", "the story level, 1 to 150"},
        {"--planet", "N", "the 3Vs3 planet, 1 to 4"},
        {"--progress", "P",
         "challenge: the hero's challengers beaten, 0 to 24; 3Vs3: the levels won on the planet, 0 to 39 "
         "(the next is P + 1)"},
        {"--now", "T", "the local time to look at, YYYY-MM-DDTHH:MM:SS in the zone of TZ (default: now)"},
        {"--save-dir", "DIR", "read the progress from this save instead of first-run values"},
    },
};

namespace {

// Reads the save (or a fresh one in memory) and the content; false after printing why not.
bool boot_for(const std::optional<std::string>& save_dir) {
  try {
    ac::install_store(read_only_save(save_dir));
    game::boot();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "aura-clash-sim inspect: %s\n", e.what());
    return false;
  }
  return true;
}

int print(const nlohmann::json& out) {
  std::printf("%s\n", out.dump().c_str());
  return kOk;
}

int inspect_hero(Args& a) {
  auto hero = a.number("--hero", 0, save_keys::kHeroCount - 1, true, "a hero index");
  // Its range depends on the hero content, checked once that is read.
  auto form = a.number("--form", INT32_MIN, INT32_MAX, false);
  auto save_dir = a.value("--save-dir");
  if (!a.ok()) return usage_error(kInspectUsage, a.error());
  // A fight opens in form 1 whatever awakening level is owned.
  const long long level = form.value_or(1);
  if (!boot_for(save_dir)) return kFailed;
  int max_level = 0;
  try {
    max_level = fight::hero_max_level(static_cast<int>(*hero));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "aura-clash-sim inspect: %s\n", e.what());
    return kFailed;
  }
  if (level < 1 || level > max_level)
    return usage_error(kInspectUsage, "--form must be an awakening level from 1 to " + std::to_string(max_level) +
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
  return print(out);
}

// The hero screen's figures for hero H from the save, with the totals the menu starts from.
int inspect_hero_screen(Args& a) {
  auto hero = a.number("--hero", 0, save_keys::kHeroCount - 1, true, "a hero index");
  auto save_dir = a.value("--save-dir");
  if (!a.ok()) return usage_error(kInspectUsage, a.error());
  if (!boot_for(save_dir)) return kFailed;
  const menu::HeroScreenNumbers n = menu::hero_screen_numbers(static_cast<int>(*hero), economy::saved_wallet());
  nlohmann::json out;
  out["base"] = n.base;
  out["bonus"] = n.bonus;
  out["combat_power"] = n.combat_power;
  out["milestones_lit"] = n.milestones_lit;
  out["upgrade_gold"] = n.upgrade.gold;
  out["upgrade_fragments"] = n.upgrade.fragments;
  out["upgrade_cap"] = n.upgrade_cap;
  out["upgrade_enabled"] = n.upgrade_enabled;
  out["awaken_text"] = menu::awaken_text(n.awaken);
  out["awaken_gems"] = n.awaken_gems;
  out["awaken_balls"] = n.awaken_balls;
  out["awaken_fragments"] = n.awaken_fragments;
  out["awaken_enabled"] = n.awaken_enabled;
  return print(out);
}

int inspect_wish(Args& a) {
  auto save_dir = a.value("--save-dir");
  if (!a.ok()) return usage_error(kInspectUsage, a.error());
  if (!boot_for(save_dir)) return kFailed;
  const menu::WishState s = menu::wish_state(economy::saved_wallet());
  nlohmann::json out;
  out["level"] = s.level;
  out["main_level"] = s.main_level;
  out["balls"] = s.balls;
  out["bonuses"] = s.bonuses;
  out["price"] = s.price ? nlohmann::json(*s.price) : nlohmann::json("Max");
  out["next_ball"] = s.next_ball;
  return print(out);
}

int inspect_summon(Args& a) {
  auto save_dir = a.value("--save-dir");
  if (!a.ok()) return usage_error(kInspectUsage, a.error());
  if (!boot_for(save_dir)) return kFailed;
  const economy::Wallet w = economy::saved_wallet();
  auto button = [&](menu::SummonKind kind) {
    const menu::SummonPrice p = menu::summon_price(kind, w);
    nlohmann::json b;
    b["enabled"] = p.enabled;
    b["pay"] = p.enabled ? nlohmann::json(menu::pay_name(p.pay)) : nlohmann::json();
    b["price"] = p.enabled ? nlohmann::json(p.price) : nlohmann::json();
    return b;
  };
  nlohmann::json out;
  out["one"] = button(menu::SummonKind::One);
  out["ten"] = button(menu::SummonKind::Ten);
  return print(out);
}

// An opponent's numbers at the low and high ends of its health factor: every mode's opponent
// carries attack, mp, crit, hp and combat under the same names.
template <class Opponent>
void put_opponent(nlohmann::json& out, const Opponent& low, const Opponent& high) {
  out["attack"] = low.attack;
  out["energy"] = low.mp;
  out["crit"] = low.crit;
  out["health_min"] = low.hp;
  out["health_max"] = high.hp;
  out["combat_power_min"] = low.combat;
  out["combat_power_max"] = high.combat;
}

// The 3Vs3 screen's figures for the level after P won: the health at both ends of its random
// factor, and the combat power the fight takes with each (the screen shows four times it).
int inspect_team(Args& a) {
  auto planet = a.number("--planet", 1, modes::kTeamPlanets, true, "a planet");
  auto progress = a.number("--progress", 0, modes::kTeamLevels - 1, true, "a count of levels won");
  auto save_dir = a.value("--save-dir");
  if (!a.ok()) return usage_error(kInspectUsage, a.error());
  if (!boot_for(save_dir)) return kFailed;
  const int p = static_cast<int>(*planet), level = static_cast<int>(*progress);
  const modes::TeamOpponent low = modes::team_opponent(p, level, 1.0f);
  const modes::TeamOpponent high = modes::team_opponent(p, level, 1.1f);
  nlohmann::json out;
  out["planet"] = p;
  out["level"] = level + 1;
  const auto names = modes::team_level_opponents(p, level);
  out["template"] = nlohmann::json(std::vector<std::string>(names.begin(), names.end()));
  put_opponent(out, low, high);
  out["gold"] = low.rewards.gold;
  out["gems"] = low.rewards.gems;
  out["balls"] = low.rewards.balls;
  out["fragments"] = nullptr;  // a 3Vs3 win pays no hero fragments
  out["special"] = low.special;
  return print(out);
}

// Challenger P + 1 of hero H's ladder as the challenge screen sets it up, at both ends of its
// health factor. A currency the fight does not pay is null: gold after a special challenger,
// balls after any other.
int inspect_challenge(Args& a) {
  auto hero = a.number("--hero", 0, save_keys::kHeroCount - 1, true, "a hero index");
  auto progress = a.number("--progress", 0, modes::kChallengers - 1, true, "a count of challengers beaten");
  auto save_dir = a.value("--save-dir");
  if (!a.ok()) return usage_error(kInspectUsage, a.error());
  if (!boot_for(save_dir)) return kFailed;
  const int32_t n = static_cast<int32_t>(*hero) + 1, p = static_cast<int32_t>(*progress);
  std::string name;
  try {
    name = modes::challenger_names(n)[size_t(p)];
  } catch (const std::exception& e) {
    std::fprintf(stderr, "aura-clash-sim inspect: %s\n", e.what());
    return kFailed;
  }
  const modes::Challenger low = modes::challenger(n, p, 1.0f);
  const modes::Challenger high = modes::challenger(n, p, 1.1f);
  nlohmann::json out;
  out["template"] = name;
  put_opponent(out, low, high);
  out["gold"] = low.special ? nlohmann::json() : nlohmann::json(low.gold);
  out["gems"] = low.gems;
  out["balls"] = low.special ? nlohmann::json(low.balls) : nlohmann::json();
  out["fragments"] = low.fragments;
  out["special"] = low.special;
  return print(out);
}

// Story level L's opponent as the story map prepares it, at both ends of its health factor, and
// the base amounts a win pays before the first-clear doubling: gold on an ordinary level, balls
// on a boss level (the other is null).
int inspect_story(Args& a) {
  auto level = a.number("--level", 1, modes::kStoryLevels, true, "a story level");
  auto save_dir = a.value("--save-dir");
  if (!a.ok()) return usage_error(kInspectUsage, a.error());
  if (!boot_for(save_dir)) return kFailed;
  const int l = static_cast<int>(*level);
  const modes::StoryOpponent low = modes::story_opponent(l, 1.0f);
  const modes::StoryOpponent high = modes::story_opponent(l, 1.1f);
  const modes::StoryLevelRewards pay = modes::story_level_rewards(l);
  nlohmann::json out;
  out["level"] = l;
  out["template"] = fight::story_opponent_names()[size_t(low.template_index)];
  out["template_index"] = low.template_index;
  put_opponent(out, low, high);
  out["gold"] = pay.boss ? nlohmann::json() : nlohmann::json(pay.gold);
  out["gems"] = pay.gems;
  out["balls"] = pay.boss ? nlohmann::json(pay.balls) : nlohmann::json();
  out["fragments"] = pay.fragments;
  out["boss"] = pay.boss;
  return print(out);
}

// --now: the moment to look at (none: now). A look at one moment: the clock stands there.
std::optional<ac::DateTime> now_option(Args& a) {
  std::optional<ac::DateTime> now;
  if (auto t = a.value("--now"); t && !t->empty()) {
    now = ac::parse_wall_time(*t);
    if (!now) a.fail(ac::wall_time_refused("--now", *t));
  }
  return now;
}
void stand_clock_at(const std::optional<ac::DateTime>& now) {
  if (now) ac::install_clock(std::make_unique<ac::SetClock>(*now, false));
}

// The save as a menu started at --now finds it before its daily check: the first-run dates
// written. Only in memory: the save on disk stays as it is. kOk, or the exit code of the
// failure it printed.
int start_menu_at(Args& a, const std::optional<ac::DateTime>& now, const std::optional<std::string>& save_dir) {
  if (!a.ok()) return usage_error(kInspectUsage, a.error());
  stand_clock_at(now);
  if (!boot_for(save_dir)) return kFailed;
  economy::first_run_dates(ac::store());
  return kOk;
}

// The menu's daily check, which runs before any panel opens: a new day clears the dailies and
// the market's day. On the copy in memory, and without its log line: it reports a reset the
// look only foresees.
bool daily_check_in_memory() {
  spdlog::logger& log = ac::log();
  const auto level = log.level();
  log.set_level(spdlog::level::warn);
  const bool new_day = economy::daily_check(ac::store(), ac::clock().now());
  log.set_level(level);
  return new_day;
}

// The spin timer as the menu would show it at --now (or now), from the saved last spin.
int inspect_spin(Args& a) {
  const std::optional<ac::DateTime> now = now_option(a);
  auto save_dir = a.value("--save-dir");
  if (int rc = start_menu_at(a, now, save_dir); rc != kOk) return rc;
  const ac::DateTime last = ac::read_saved_date(ac::store(), save_keys::DATE_SPIN_PER_DAY);
  const ac::DateTime at = ac::clock().now();
  const economy::SpinTimer t = economy::spin_timer(last, at);
  nlohmann::json out;
  out["free_spin"] = t.free;
  out["time_left"] = t.free ? "0:0:0" : t.text;
  out["last_spin"] = ac::describe(last);
  out["now"] = ac::describe(at);
  return print(out);
}

// The market tab as it opens at --now: each slot's good, amount, price, sale label and whether
// it was bought; the redraws. When the save holds no goods for the day (a new day, a redraw, a
// new game) the opening draws nine new ones, and nothing can be said of them yet.
int inspect_market(Args& a) {
  const std::optional<ac::DateTime> now = now_option(a);
  auto save_dir = a.value("--save-dir");
  if (int rc = start_menu_at(a, now, save_dir); rc != kOk) return rc;
  const bool new_day = daily_check_in_memory();
  const economy::MarketState m = economy::saved_market(ac::store());
  nlohmann::json out;
  out["now"] = ac::describe(ac::clock().now());
  out["new_day"] = new_day;
  out["new_draw"] = !m.drawn;
  nlohmann::json slots = nlohmann::json::array();
  for (int i = 0; m.drawn && i < economy::kMarketSlots; ++i) {
    const economy::MarketSlot& s = m.slots[size_t(i)];
    nlohmann::json j;
    j["slot"] = i + 1;
    j["kind"] = s.kind;
    j["good"] = economy::market_good_name(s.kind);
    j["amount"] = s.amount;
    j["price"] = s.price;
    j["label"] = s.label;
    j["bought"] = s.bought;
    slots.push_back(j);
  }
  out["slots"] = slots;
  out["redraws"] = m.counter_text;
  out["redraw_price"] = m.redraw_text;
  return print(out);
}

// The quest panel as it opens at --now: each quest's text, progress, target and state.
int inspect_quests(Args& a) {
  const std::optional<ac::DateTime> now = now_option(a);
  auto save_dir = a.value("--save-dir");
  if (int rc = start_menu_at(a, now, save_dir); rc != kOk) return rc;
  const bool new_day = daily_check_in_memory();
  const economy::QuestBoard b = economy::quest_board(ac::store());
  auto list = [](const std::array<economy::QuestRow, economy::kQuests>& rows, bool feat) {
    nlohmann::json l = nlohmann::json::array();
    for (size_t i = 0; i < rows.size(); ++i) {
      const economy::QuestRow& r = rows[i];
      nlohmann::json j;
      j["quest"] = i + 1;
      j["text"] = r.text;
      j["progress"] = r.progress;
      j["target"] = r.target;
      if (feat) j["step"] = r.step;
      j["state"] = economy::quest_state_name(r.state);
      l.push_back(j);
    }
    return l;
  };
  nlohmann::json out;
  out["now"] = ac::describe(ac::clock().now());
  out["new_day"] = new_day;
  out["daily"] = list(b.daily, false);
  out["feat"] = list(b.feat, true);
  out["menu_mark"] = b.menu_mark();
  return print(out);
}

// What can be inspected, and the options each one takes besides --save-dir.
struct Subject {
  std::string_view name;
  std::vector<std::string_view> options;
  int (*run)(Args&);
};
const Subject kSubjects[] = {
    {"hero", {"--hero", "--form"}, inspect_hero},
    {"hero-screen", {"--hero"}, inspect_hero_screen},
    {"wish", {}, inspect_wish},
    {"summon", {}, inspect_summon},
    {"spin", {"--now"}, inspect_spin},
    {"market", {"--now"}, inspect_market},
    {"quests", {"--now"}, inspect_quests},
    {"story", {"--level"}, inspect_story},
    {"challenge", {"--hero", "--progress"}, inspect_challenge},
    {"team", {"--planet", "--progress"}, inspect_team},
};

std::string subject_names(std::string_view last_joint) {
  std::string out;
  const size_t n = std::size(kSubjects);
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) out += i + 1 == n ? std::string(last_joint) : ", ";
    out += kSubjects[i].name;
  }
  return out;
}

}  // namespace

int inspect_command(const std::vector<std::string>& args) {
  Args a(kInspectUsage, args);
  if (a.help()) return print_usage(kInspectUsage);
  const Subject* subject = nullptr;
  if (a.words().empty()) {
    a.fail("missing what to inspect (" + subject_names(" or ") + ")");
  } else {
    for (const Subject& s : kSubjects)
      if (s.name == a.words()[0]) subject = &s;
    if (!subject) a.fail("cannot inspect '" + a.words()[0] + "'; only " + subject_names(" or "));
    else if (a.words().size() > 1) a.fail("unexpected word '" + a.words()[1] + "'");
  }
  if (subject)
    for (const Option& o : kInspectUsage.options)
      if (o.name != "--save-dir" && a.has(o.name) &&
          std::find(subject->options.begin(), subject->options.end(), o.name) == subject->options.end())
        a.fail(std::string(o.name) + " is not an option of inspect " + std::string(subject->name));
  if (!a.ok()) return usage_error(kInspectUsage, a.error());
  return subject->run(a);
}

}  // namespace sim
