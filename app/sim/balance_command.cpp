// aura-clash-sim balance: every story level played with the progression a player would have
// there, from a fresh save: each won level pays its rewards as the result screen pays them, then
// a spending policy buys what it can through the menu's own rules, and the next level is played
// with what that bought. The challenge ladder and the 3Vs3 planets are played once they open.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <cairo.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/save_keys.h"
#include "economy/currencies.h"
#include "fight/fight_bot.h"
#include "fight/game_controller.h"
#include "fight/player_controller.h"
#include "fight/solo_fight.h"
#include "game/boot.h"
#include "menu/fusion.h"
#include "menu/hero_screen.h"
#include "menu/summon.h"
#include "menu/wish.h"
#include "modes/challenge_rules.h"
#include "modes/next_fight.h"
#include "modes/story_boss_controller.h"
#include "modes/team_ladder.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/store.h"
#include "sim/commands.h"
#include "sim/sim_args.h"

namespace sim {

// The ranges in these texts are only prose: balance_command checks the values itself, so a changed
// limit has to be edited in both places.
const CommandUsage kBalanceUsage{
    "balance",
    "--bot NAME --levels A-B --fights N [--policy NAME] [--json FILE] [--plot FILE.png]",
    "the story levels, the challenge ladder and the 3Vs3 planets played with the progression a player would have; a table per level",
    {},
    {
        {"--bot", "NAME", "the scripted player: beginner, good, chain, mixed or relay"},
        {"--levels", "A-B", "the story levels reported, 1 to 150 (the levels before A are still played, for the progression)"},
        {"--fights", "N", "fights per level reported, each with its own seed, 1 to 1000"},
        {"--policy", "NAME",
         "how the rewards are spent between levels: upgrades-first (the default: summons with the tickets held, fusions, "
         "the fighting hero's upgrades, then its awakening and the wish levels when affordable) or none"},
        {"--json", "FILE", "also write the rows as JSON to FILE (- for stdout, in place of the table)"},
        {"--plot", "FILE.png", "also draw win rate and median fight time by story level into a PNG"},
    },
};

namespace {

// A level no seed wins is tried this many more times for a win that pays the way on.
constexpr int kExtraTries = 20;
// Limit of the fight clock for each simulated fight, in seconds; play() derives its bound on
// frames from it too.
constexpr int kFightSeconds = 600;

// None makes spend() return at once, so the hero meets the next level with only what its wins gave
// it.
enum class Policy { UpgradesFirst, None };

// What play() reads off a finished fight. health_left stays 0 when no controller or player is
// found, so that case looks like a player with no health left.
struct FightResult {
  bool won = false;
  double fight_time = 0;
  double health_left = 0;  // the player's health at the end, a share of its maximum
};

// One line of the report, filled in steps: the caller sets the mode, the place and the power
// before the fights, then measure() adds the counts and medians. Fields a mode has no use for keep
// their defaults, and row_json() and row_name() choose by mode what is shown.
struct Row {
  std::string mode;  // "story", "challenge", "team"
  int level = 0;     // story level, challenge stage or the planet's level
  int planet = 0;    // team only
  int opened_at = 0; // challenge and team: the story progress they were played at
  int hero = 0;
  std::array<int, 3> team{};
  int combat_power = 0;
  int fights = 0, wins = 0;
  double median_time = 0, median_health = 0;
  bool paid = true;  // a win was found to carry the run on (story)
};

// Takes a copy because sorting reorders it. An even count averages the two middle values: 10, 20,
// 30, 50 gives (20 + 30) / 2 = 25. An empty list gives 0.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One fight of the installed store's progression; with `pay` a win's result is played to its
// end, so its rewards and the hero's level-ups stay in the store.
FightResult play(const modes::SoloFight& f, const std::string& bot_name, uint64_t seed, bool pay) {
  // One seed feeds both the bot and the engine, so a fight can be repeated from the same store,
  // and seeds 1, 2, 3 and on give a row its different fights.
  auto bot = fight::make_bot(bot_name, seed);
  ac::Engine engine(seed);
  modes::prepare_solo_fight(engine, f);
  engine.load_screen(fight::fight_screen_of(f.mode));
  fight::FightLimits limits;
  limits.max_seconds = kFightSeconds;
  // 60 frames a second with 120 seconds to spare: 60 * (600 + 120) = 43200 frames. This ends a
  // fight whose clock stands still and so never reaches max_seconds.
  limits.max_frames = 60LL * (kFightSeconds + 120);
  fight::SoloFightRun run(engine, *bot, limits);
  run.run();
  FightResult r;
  // Any other winner counts as not won, a fight stopped by a limit included.
  r.won = run.outcome().winner == "player";
  r.fight_time = run.outcome().fight_time;
  ac::GameObject* g = engine.find_with_tag("GameController");
  GameController* gc = g ? g->get<GameController>() : nullptr;
  // The test of start_Health keeps the division below from a zero divisor. Health under zero is
  // lifted to 0: 45 left of 180 gives 0.25, -12 gives 0.
  if (gc && gc->player && gc->player->start_Health > 0)
    r.health_left = std::max(0.0, double(gc->player->current_Player_Health) / gc->player->start_Health);
  // Comes after the figures above are read, so nothing the experience bar brings can alter them.
  if (pay && r.won) fight::play_experience_to_end(engine);
  return r;
}

// Heroes count from 0 here and from 1 in the save keys, hence hero + 1. A level of 0 means the
// hero is not owned, which squad_of() relies on.
int owned_level(int hero) { return ac::store().GetInt(save_keys::nv_key(hero + 1, save_keys::SHAIYAN_LEVEL)); }

// Reads the saved wallet anew on each call. Rows ask for it before their fights, so they show the
// power the fights were entered with.
int combat_power(int hero) { return menu::hero_screen_numbers(hero, economy::saved_wallet()).combat_power; }

// The policy's purchases, through the menu's rules, with the totals as saved.
void spend(Policy policy, int hero, ac::Random& draws) {
  if (policy == Policy::None) return;
  // One wallet goes through all the steps below, so their order is the priority: awakening and
  // wish levels come after summons, fusions and upgrades have taken their share.
  economy::Wallet w = economy::saved_wallet();
  for (;;) {
    const menu::SummonPrice p = menu::summon_price(menu::SummonKind::One, w);
    // Only tickets are spent on summons; as soon as the price would be paid in another way the
    // loop ends.
    if (!p.enabled || p.pay != menu::SummonPay::Tickets) break;
    // An empty result has to end the loop, or a summon that yields nothing would be tried again
    // without end.
    if (menu::summon(menu::SummonKind::One, w, draws).empty()) break;
  }
  // A single pass in index order, so each fusion is made at most once per call.
  for (int c = 0; c < menu::fusion_count(); ++c)
    if (menu::fusion_state(c, w).possible) menu::Active_Fusion(c, w);
  // The condition itself makes the purchase; the empty body repeats it until the call reports that
  // nothing was bought.
  while (menu::Upgrades_Status_level(hero, w)) {
  }
  for (;;) {
    // Worked out again each round, because the last awakening may have changed the button. An
    // enabled button need not offer an awakening, so its kind is tested as well.
    const menu::HeroScreenNumbers n = menu::hero_screen_numbers(hero, w);
    if (!n.awaken_enabled || n.awaken != menu::AwakenButton::Awaken) break;
    if (menu::Awaken_player(hero, w) != menu::AwakenResult::Awakened) break;
  }
  while (menu::Upgrades_Wish_Level(w)) {
  }
}

// The fighting hero first, then the two strongest other owned heroes.
std::array<int, 3> squad_of(int hero) {
  // The power is negated so that an ascending sort puts the strongest first: 900 for hero 2 and
  // 1200 for hero 5 become (-900, 2) and (-1200, 5), and hero 5 leads. Equal powers go by the
  // lower index, which keeps the squad the same from run to run.
  std::vector<std::pair<int, int>> others;  // (-power, hero)
  for (int h = 0; h < save_keys::kHeroCount; ++h)
    if (h != hero && owned_level(h) > 0) others.push_back({-combat_power(h), h});
  std::sort(others.begin(), others.end());
  // Places without an owned hero stay -1; they fill from the front, so the caller only has to test
  // the last one.
  std::array<int, 3> out{hero, -1, -1};
  for (size_t k = 0; k < 2 && k < others.size(); ++k) out[k + 1] = others[k].second;
  return out;
}

// The fights of one row from the store as it stands, which they leave as it was.
void measure(Row& row, const modes::SoloFight& f, const std::string& bot, int fights) {
  const Values before = ac::store().all();
  std::vector<double> times, health;
  for (int s = 1; s <= fights; ++s) {
    const FightResult r = play(f, bot, uint64_t(s), false);
    // Put back after each fight, not once at the end, so that seed 2 does not start from what seed
    // 1 wrote.
    put_back(ac::store(), before);
    row.wins += r.won;
    // Lost fights count too: the medians describe all the fights of the row, not just the wins.
    times.push_back(r.fight_time);
    health.push_back(r.health_left);
  }
  row.fights = fights;
  row.median_time = median(times);
  row.median_health = median(health);
}

// Reads "A-B", or a lone "A" as A-A. Only the shape is judged here; the bounds and the order of
// the two are left to the caller.
std::optional<std::pair<int, int>> parse_range(const std::string& text) {
  int a = 0, b = 0;
  char dash = 0, extra = 0;
  // The number of conversions tells the forms apart: "7" gives 1, "5-" gives 2, "5-12" gives 3,
  // and "5-12x" gives 4 because extra catches the tail.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &dash, &b, &extra) == 1) return std::pair{a, a};
  if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &dash, &b, &extra) != 3 || dash != '-') return std::nullopt;
  return std::pair{a, b};
}

// Rates and health are shares from 0 to 1 here, while table() prints them as percentages. A row
// without fights gets a win rate of 0 instead of a division by zero.
nlohmann::json row_json(const Row& r) {
  nlohmann::json j{{"mode", r.mode}, {"level", r.level}, {"fights", r.fights}, {"wins", r.wins},
                   {"win_rate", r.fights ? double(r.wins) / r.fights : 0.0}, {"median_fight_time", r.median_time},
                   {"median_health_left", r.median_health}, {"combat_power", r.combat_power}};
  // A team row carries a hero as well, the leader of the squad, but only the planet and the whole
  // team are written for it.
  if (r.mode == "team") {
    j["planet"] = r.planet;
    j["team"] = r.team;
  } else {
    j["hero"] = r.hero;
  }
  if (r.mode != "story") j["story_progress"] = r.opened_at;
  if (r.mode == "story") j["paid"] = r.paid;
  return j;
}

std::string row_name(const Row& r) {
  if (r.mode == "challenge") return fmt::format("challenge {:>2}", r.level);
  if (r.mode == "team") return fmt::format("3Vs3 {}-{:<2}  ", r.planet, r.level);
  return fmt::format("story {:>3}  ", r.level);
}

std::string table(const std::vector<Row>& rows) {
  std::string out = "row            win%  median s  health%    power  note\n";
  for (const Row& r : rows) {
    std::string note;
    if (r.mode != "story") note = fmt::format("opens at story progress {}", r.opened_at);
    // Only story rows ever have paid cleared, so this never replaces the note set above.
    if (!r.paid) note = "no win found: the run goes on without this level's rewards";
    out += fmt::format("{}  {:>5.1f}  {:>8.1f}  {:>7.1f}  {:>7}  {}\n", row_name(r), r.fights ? 100.0 * r.wins / r.fights : 0.0,
                       r.median_time, 100 * r.median_health, r.combat_power, note);
  }
  return out;
}

// Win rate (with the 60 % and 95 % lines) above, median fight time below, by story level.
bool plot(const std::vector<Row>& rows, const std::string& path, const std::string& title) {
  std::vector<const Row*> story;
  for (const Row& r : rows)
    if (r.mode == "story") story.push_back(&r);
  const int W = 1200, H = 820, left = 80, right = 30, top = 75, gap = 60;
  // Height of one panel, after the title area, the gap and 50 pixels for the lower labels: (820 -
  // 75 - 60 - 50) / 2 = 317 in whole pixels.
  const int ph = (H - top - gap - 50) / 2;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  // Story rows are added in rising level order, so the first and the last give the ends of the
  // axis.
  const int lo = story.empty() ? 1 : story.front()->level, hi = story.empty() ? 1 : story.back()->level;
  // Levels 1 to 150 spread over 1090 pixels, from x = 80 to x = 1170. A single level goes to the
  // middle, which also avoids dividing by hi - lo = 0.
  auto x_of = [&](int level) { return left + (W - left - right) * (hi > lo ? double(level - lo) / (hi - lo) : 0.5); };
  // Starting from 1 keeps the scale above zero when all medians are 0, since y_of divides by it.
  // The round-up to tens turns a longest median of 43.2 into 50.
  double max_time = 1;
  for (const Row* r : story) max_time = std::max(max_time, r->median_time);
  max_time = std::ceil(max_time / 10) * 10;
  auto text = [&](double x, double y, const std::string& s, double size) {
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
  };
  cairo_set_source_rgb(cr, 0, 0, 0);
  text(left, 30, title, 18);
  for (int panel = 0; panel < 2; ++panel) {
    // The upper panel spans y = 75 to 392, the lower one y = 452 to 769.
    const double y0 = top + panel * (ph + gap), y1 = y0 + ph;
    const double top_value = panel == 0 ? 100 : max_time;
    // Cairo's y grows downwards, so the value is taken off the bottom edge: 50 % in the upper
    // panel lies at 392 - 158.5 = 233.5.
    auto y_of = [&](double v) { return y1 - ph * v / top_value; };
    cairo_set_line_width(cr, 1);
    for (int k = 0; k <= 4; ++k) {
      const double v = top_value * k / 4;
      cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
      cairo_move_to(cr, left, y_of(v));
      cairo_line_to(cr, W - right, y_of(v));
      cairo_stroke(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      text(10, y_of(v) + 4, fmt::format("{:.0f}", v) + (panel == 0 ? " %" : " s"), 12);
    }
    if (panel == 0) {
      cairo_set_source_rgb(cr, 0.9, 0.5, 0.1);
      for (double band : {60.0, 95.0}) {
        cairo_move_to(cr, left, y_of(band));
        cairo_line_to(cr, W - right, y_of(band));
        cairo_stroke(cr);
      }
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    text(left, y0 - 8, panel == 0 ? "win rate by story level" : "median fight time by story level", 14);
    cairo_rectangle(cr, left, y0, W - left - right, ph);
    cairo_stroke(cr);
    // Labels both ends and the tens between them: levels 3 to 25 show 3, 10, 20 and 25.
    for (int level = lo; level <= hi; ++level)
      if (level == lo || level == hi || level % 10 == 0) text(x_of(level) - 8, y1 + 16, std::to_string(level), 11);
    cairo_set_source_rgb(cr, panel == 0 ? 0.1 : 0.2, panel == 0 ? 0.3 : 0.6, panel == 0 ? 0.8 : 0.3);
    cairo_set_line_width(cr, 2);
    // The first point only moves the pen and the others add segments, so the curve is one path,
    // stroked once after the loop.
    bool first = true;
    for (const Row* r : story) {
      const double v = panel == 0 ? (r->fights ? 100.0 * r->wins / r->fights : 0) : r->median_time;
      if (first)
        cairo_move_to(cr, x_of(r->level), y_of(v));
      else
        cairo_line_to(cr, x_of(r->level), y_of(v));
      first = false;
    }
    cairo_stroke(cr);
  }
  cairo_destroy(cr);
  // The surface must live until it is written. Cairo keeps an earlier failure in the surface's
  // status and the write returns it, so this one test covers creation too.
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

// Checks all arguments first, then carries one progression, in a store in memory, from level 1 up
// to B. Rows are collected on the way and written out at the end.
int balance_command(const std::vector<std::string>& args) {
  Args a(kBalanceUsage, args);
  if (a.help()) return print_usage(kBalanceUsage);
  a.require("--bot");
  a.require("--levels");
  auto fights = a.number("--fights", 1, 1000, true, "a number of fights");
  const std::string bot_name = a.value("--bot").value_or("");
  const std::string policy_name = a.value("--policy").value_or("upgrades-first");
  Policy policy = Policy::UpgradesFirst;
  if (policy_name == "none")
    policy = Policy::None;
  else if (policy_name != "upgrades-first")
    a.fail("--policy must be upgrades-first or none, got '" + policy_name + "'");
  std::pair<int, int> range{1, 1};
  if (auto text = a.value("--levels")) {
    auto r = parse_range(*text);
    if (!r || r->first < 1 || r->second > modes::kStoryLevels || r->first > r->second)
      a.fail("--levels must be A-B with 1 <= A <= B <= " + std::to_string(modes::kStoryLevels) + ", got '" + *text + "'");
    else
      range = *r;
  }
  // make_bot also knows idle, which is refused here. This bot only tests the name; play() makes a
  // new one for each fight.
  if (a.ok() && a.has("--bot") && (!fight::make_bot(bot_name) || bot_name == "idle"))
    a.fail("--bot must be beginner, good, chain, mixed or relay, got '" + bot_name + "'");
  if (!a.words().empty()) a.fail("unexpected word '" + a.words()[0] + "'");
  // The checks above record their failure and go on, so this is the one exit for bad usage, before
  // a store is installed.
  if (!a.ok()) return usage_error(kBalanceUsage, a.error());
  const auto json_path = a.value("--json");
  const auto plot_path = a.value("--plot");

  try {
    ac::install_store(ac::Store::in_memory());
    game::boot();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "aura-clash-sim balance: %s\n", e.what());
    return kFailed;
  }
  const int n = int(*fights);
  // Read once after boot: this hero fights the story and the ladder, leads the squads and gets the
  // upgrades for the whole run.
  const int hero = ac::store().GetInt(save_keys::SOLO_PLAYER_CHOOSE);
  // The summons draw from one generator with a fixed seed, apart from the fight seeds, so the same
  // arguments give the same summons.
  ac::Random draws(ac::Random::stream_seed(1, 0xba1a));
  std::vector<Row> rows;
  int challenge_next = 1;  // the next stage of the hero's ladder to report
  std::array<bool, modes::kTeamPlanets> planet_done{};

  // The challenge stages and planets that story progress `story` opens, each played once with
  // the progression as it stands (a challenge stage as the next one on a ladder beaten so far).
  auto opened = [&](int story) {
    // ladder_entry takes the number of stages beaten, hence challenge_next - 1. One step of story
    // progress may open several stages, so this goes on to the first closed one.
    while (challenge_next <= modes::kChallengers &&
           modes::ladder_entry(challenge_next - 1, story, owned_level(hero)).button_enabled) {
      Row row{.mode = "challenge", .level = challenge_next, .opened_at = story, .hero = hero, .combat_power = combat_power(hero)};
      modes::SoloFight f{.mode = game_mode::kChallenge, .hero = hero, .stage = challenge_next};
      measure(row, f, bot_name, n);
      rows.push_back(row);
      ++challenge_next;
    }
    for (int p = 1; p <= modes::kTeamPlanets; ++p) {
      // This runs again after each story level, so planet_done keeps a planet from being reported
      // twice.
      if (planet_done[size_t(p - 1)] || !modes::team_planet_open(p, story)) continue;
      planet_done[size_t(p - 1)] = true;
      Row row{.mode = "team", .level = 1, .planet = p, .opened_at = story, .hero = hero, .team = squad_of(hero)};
      row.combat_power = combat_power(hero);
      if (row.team[2] < 0) continue;  // fewer than three heroes owned: no squad to send
      modes::SoloFight f{.mode = game_mode::k3Vs3, .level = 1, .planet = p, .team = row.team};
      measure(row, f, bot_name, n);
      rows.push_back(row);
    }
  };

  // Progress 1 is the state before any story level is won; after level L the loop passes L + 1.
  opened(1);
  // With --levels 40-45 the levels 1 to 39 are played without a story row, but the challenge and
  // team rows they open are still added.
  for (int level = 1; level <= range.second; ++level) {
    const bool reported = level >= range.first;
    modes::SoloFight f{.mode = game_mode::kStory, .level = level, .hero = hero};
    Row row{.mode = "story", .level = level, .hero = hero, .combat_power = combat_power(hero)};
    // A reported level is measured over its fights; the way on is paid by the first seed that
    // wins, as a player replays a level until it is won.
    if (reported) measure(row, f, bot_name, n);
    const Values before = ac::store().all();
    row.paid = false;
    // Starts again from seed 1: with 50 fights, seeds 1 to 70 may be tried. The first win keeps
    // what it wrote and ends the search, while a loss is undone before the next seed.
    for (int s = 1; s <= n + kExtraTries; ++s) {
      if (play(f, bot_name, uint64_t(s), true).won) {
        row.paid = true;
        break;
      }
      put_back(ac::store(), before);
    }
    // Added only now, because paid is not known until the search above has ended.
    if (reported) rows.push_back(row);
    // Spending comes before opened(), so stages and planets that open now are fought with what
    // this level's rewards bought.
    spend(policy, hero, draws);
    opened(level + 1);
  }

  nlohmann::json out{{"bot", bot_name}, {"policy", policy_name}, {"fights", n}, {"rows", nlohmann::json::array()}};
  for (const Row& r : rows) out["rows"].push_back(row_json(r));
  if (json_path && *json_path == "-") {
    std::printf("%s\n", out.dump(1).c_str());
  } else {
    std::printf("bot %s, policy %s, %d fights a row\n%s", bot_name.c_str(), policy_name.c_str(), n, table(rows).c_str());
    if (json_path) {
      const std::string text = out.dump(1) + "\n";
      std::FILE* file = std::fopen(json_path->c_str(), "w");
      bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
      // Buffered data may fail to reach the disk until the file is closed, so fclose counts
      // towards success; it comes first in the test so that it also runs after a short write.
      if (file) written = std::fclose(file) == 0 && written;
      if (!written) {
        std::fprintf(stderr, "aura-clash-sim balance: cannot write %s\n", json_path->c_str());
        return kFailed;
      }
    }
  }
  if (plot_path &&
      !plot(rows, *plot_path, fmt::format("bot {}, policy {}, {} fights a level", bot_name, policy_name, n))) {
    std::fprintf(stderr, "aura-clash-sim balance: cannot write %s\n", plot_path->c_str());
    return kFailed;
  }
  return kOk;
}

}  // namespace sim
