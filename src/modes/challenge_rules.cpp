/*
 * Turns the ladder tuning table and the list of challengers into checked data, and works out from
 * them a challenger's fight figures and rewards, the icon column's position and the state of a
 * hero's entry in the list. The two accessors read their content on first use and keep it for the
 * rest of the run, while the parse and load functions build a new result on each call. Hero
 * numbers count from 1 and challenger indexes from 0, so a hero is reduced by one before it picks
 * an array element. The lookups index the tables directly, relying on the counts and ranges that
 * parsing has enforced.
 */
#include "modes/challenge_rules.h"

#include <algorithm>
#include <set>

#include "core/save_keys.h"
#include "fight/opponent/opponent_content.h"
#include "modes/opponent_numbers.h"
#include "platform/content.h"
#include "platform/content_node.h"
#include "platform/log.h"

namespace modes {
namespace {

constexpr const char* kTableFile = "tuning/challenge_ladder.json";

// Pulls a hero number into 1..kHeroCount and logs the change, so that the callers can index with
// hero - 1. Hero 0, for example, is answered with hero 1's data; `what` only words the warning.
int32_t held_hero(int32_t hero, const char* what) {
  const int32_t h = std::clamp(hero, 1, save_keys::kHeroCount);
  if (h != hero) ac::log().warn("challenge: {} for hero {}, outside 1..{}; using hero {}", what, hero, save_keys::kHeroCount, h);
  return h;
}

constexpr const char* kFile = "opponents/challenge.json";
constexpr const char* kRosterFile = "opponents/roster.json";

// Reports a fault in the ladder list under kFile. It never returns, so the code after a failed
// check may rely on the checked condition.
[[noreturn]] void fail(const std::string& field, const std::string& what) {
  throw ac::field_error(kFile, field, what);
}

}  // namespace

// Builds the whole table from `j`; `file` is the name used in error messages. The challengers are
// read last because checking their figures needs the health ratio, the bands and every hero's
// tier.
ChallengeTable parse_challenge_table(const nlohmann::json& j, const std::string& file) {
  const ac::ContentNode root(j, file);
  root.only({"gates", "challengers", "bands", "health_per_attack", "tiers"});
  ChallengeTable t;

  const std::vector<ac::ContentNode> gates = root.at("gates").items();
  if (gates.empty()) root.at("gates").fail("must list at least one gate");
  for (size_t i = 0; i < gates.size(); ++i) {
    const ac::ContentNode& g = gates[i];
    const bool last = i + 1 == gates.size();
    g.only({"story_up_to", "max_Challenge_Choose", "need_Level_Story_Pass"});
    ChallengeGateRow row;
    if (last) {
      if (g.has("story_up_to")) g.at("story_up_to").fail("must be left out on the last gate, which holds any story beyond");
    } else {
      // Each limit must be at least one above the previous gate's, which keeps the gates in the
      // ascending order challenge_gate searches in. The upper bound of INT32_MAX - 1 leaves room
      // for that + 1 without overflow.
      row.story_up_to = g.at("story_up_to").whole32(t.gates.empty() ? 0 : t.gates.back().story_up_to + 1, INT32_MAX - 1);
    }
    row.gate.max_Challenge_Choose = g.at("max_Challenge_Choose").whole32(0, kChallengers);
    row.gate.need_Level_Story_Pass = g.at("need_Level_Story_Pass").whole32(1, INT32_MAX);
    t.gates.push_back(row);
  }

  t.health_per_attack = root.at("health_per_attack").whole32(1, 1000);
  const std::vector<ac::ContentNode> bands = root.at("bands").items(kChallengers / 5);
  for (size_t i = 0; i < bands.size(); ++i) {
    bands[i].only({"maximum_energy", "critical_value", "attack_multiplier"});
    t.bands[i] = {bands[i].at("maximum_energy").whole32(1, 100000), bands[i].at("critical_value").whole32(0, 100),
                  bands[i].at("attack_multiplier").number(1, 100)};
  }

  const std::vector<ac::ContentNode> tiers = root.at("tiers").items();
  // Marks the heroes that already have a tier. Together with the check after the loop it ensures
  // that each hero is in exactly one tier, so no element of tier_of_hero is left unfilled.
  std::array<bool, save_keys::kHeroCount> tiered{};
  for (const ac::ContentNode& n : tiers) {
    n.only({"heroes", "attack_and_health", "energy_and_critical", "gold", "gems_and_balls"});
    const ChallengeTier tier{n.at("attack_and_health").number(1, 10), n.at("energy_and_critical").number(1, 10),
                             n.at("gold").number(1, 10), n.at("gems_and_balls").number(1, 10)};
    for (const ac::ContentNode& h : n.at("heroes").items()) {
      const auto hero = size_t(h.whole(1, save_keys::kHeroCount));
      if (tiered[hero - 1]) h.fail("puts hero " + std::to_string(hero) + " in a second tier");
      tiered[hero - 1] = true;
      t.tier_of_hero[hero - 1] = tier;
    }
  }
  for (size_t h = 0; h < tiered.size(); ++h)
    if (!tiered[h]) root.at("tiers").fail("has no tier for hero " + std::to_string(h + 1));

  const std::vector<ac::ContentNode> rows = root.at("challengers").items(kChallengers);
  for (size_t i = 0; i < rows.size(); ++i) {
    const ac::ContentNode& r = rows[i];
    r.only({"attack", "gold", "gems", "balls", "fragments"});
    constexpr int32_t kMostPaid = 100000000;
    ChallengerRow row{r.at("attack").whole32(1, INT32_MAX), r.at("gold").whole32(0, kMostPaid),
                      r.at("gems").whole32(0, kMostPaid), r.at("balls").whole32(0, kMostPaid),
                      r.at("fragments").whole32(0, kMostPaid)};
    // A band covers five challengers in a row: indexes 0 to 4 use band 0, and index 7 uses band 1.
    const ChallengeBand& band = t.bands[i / 5];
    // Worked out in 64 bits so that a large product reaches check_fits whole. The fraction is
    // dropped here and again after the tier factor: an attack of 1001 with a multiplier of 1.5
    // gives 1501, and a tier of 1.5 then gives 2251.
    const int64_t banded = int64_t(double(row.attack) * double(band.multiplier));
    for (size_t h = 0; h < t.tier_of_hero.size(); ++h) {
      const ChallengeTier& tier = t.tier_of_hero[h];
      check_fits(r.at("attack"), int64_t(double(banded) * tier.attack_hp), t.health_per_attack,
                 int64_t(double(band.mp) * tier.mp_crit), int64_t(double(band.crit) * tier.mp_crit),
                 ("hero " + std::to_string(h + 1) + "'s challenger " + std::to_string(i + 1)).c_str());
    }
    t.rows[i] = row;
  }
  return t;
}

ChallengeTable load_challenge_table() { return parse_challenge_table(ac::load_json(kTableFile), kTableFile); }

// The table is parsed on the first call and later calls return the same object, so edits to the
// content are not picked up during a run. If parsing throws, the static stays unset and the next
// call tries again.
const ChallengeTable& challenge_table() {
  static const ChallengeTable t = load_challenge_table();
  return t;
}

// Returns the first gate whose limit is not below `s`. With limits 10 and 20 before the last gate,
// story 10 gets the first gate, 11 the second and 21 the last. Parsing refuses an empty list, so
// back() is valid.
ChallengeGate challenge_gate(int32_t s) {
  const std::vector<ChallengeGateRow>& gates = challenge_table().gates;
  for (const ChallengeGateRow& g : gates)
    if (s <= g.story_up_to) return g.gate;
  return gates.back().gate;
}

// True for the fifth challenger of each band: indexes 4, 9, 14, 19 and 24.
bool is_special_challenger(int32_t index) { return index % 5 == 4; }

Challenger challenger(int32_t hero, int32_t index, float health_factor) {
  return challenger(challenge_table(), hero, index, health_factor);
}

// Takes the base row, applies the band, then the hero's tier. Arguments out of range are replaced
// by the nearest allowed value with a warning, so a caller gets a usable challenger even from
// damaged progress.
Challenger challenger(const ChallengeTable& t, int32_t hero, int32_t index, float health_factor) {
  hero = held_hero(hero, "a challenger");
  if (index < 0 || index >= kChallengers) {
    const int32_t held = std::clamp(index, 0, kChallengers - 1);
    ac::log().warn("challenge: challenger {} of hero {} is outside 0..{}; using {}", index, hero, kChallengers - 1, held);
    index = held;
  }
  // Written as a negated range test so that NaN, which fails every comparison, also lands here.
  // NaN and anything below 1 become 1, and 1.3 becomes 1.1.
  if (!(health_factor >= 1.f && health_factor <= 1.1f)) {
    const float held = std::clamp(health_factor >= 1.f ? health_factor : 1.f, 1.f, 1.1f);
    ac::log().warn("challenge: health factor {} is outside 1.0..1.1; using {}", health_factor, held);
    health_factor = held;
  }
  const ChallengerRow& row = t.rows[size_t(index)];
  const ChallengeBand& band = t.bands[size_t(index / 5)];
  const ChallengeTier& tier = t.tier_of_hero[size_t(hero - 1)];

  Challenger c;
  c.special = is_special_challenger(index);
  c.attack = times(row.attack, band.multiplier);
  c.mp = band.mp;
  c.crit = band.crit;
  // Health is drawn from the attack before the tier is applied. The tier factor is given to health
  // separately below, so moving this after the attack's tier step would let it count twice.
  c.hp = drawn_health(c.attack, t.health_per_attack, health_factor);

  c.attack = times(c.attack, tier.attack_hp);
  c.hp = times(c.hp, tier.attack_hp);
  c.mp = times(c.mp, tier.mp_crit);
  c.crit = times(c.crit, tier.mp_crit);
  c.gold = times(row.gold, tier.gold);
  c.gems = times(row.gems, tier.gems_balls);
  c.balls = times(row.balls, tier.gems_balls);
  // Fragments are the one reward that no tier changes.
  c.fragments = row.fragments;

  // Must come after the tier steps, so that the power shown matches the final figures.
  c.combat = combat_power(c.hp, c.attack, c.mp, c.crit);
  return c;
}

// Index of the icon at the top of the column. The column stands still for challengers 0 to 3 and
// then moves on by one each time: index 4 starts at icon 1, index 24 at icon 21.
int32_t column_first_icon(int32_t index) { return index < 3 ? 0 : index - 3; }

// Place of the current challenger in the column, counted from 0. It equals index minus
// column_first_icon(index), so from index 3 on the challenger stays in the fourth place with one
// more icon after it.
int32_t column_position(int32_t index) { return std::clamp(index, 0, 3); }

// Builds the animation trigger from the place counted from 1 and the reveal state: index 7,
// already revealed, gives "Challenger_4_2".
std::string column_trigger(int32_t index, bool revealed) {
  return "Challenger_" + std::to_string(column_position(index) + 1) + (revealed ? "_2" : "_1");
}

// Unlike the ladder lookups, a hero out of range gets an empty title here and no clamping.
std::string challenge_title(int32_t hero) {
  static const std::array<const char*, save_keys::kHeroCount> kTitles = {
      "Challenge Gomu",  "Challenge Veta",  "Challenge Gonan", "Challenge Trun",   "Challenge Black",
      "Challenge Blolin", "Challenge Jron", "Challenge Truhan", "Challenge Veto",  "Challenge Gota",
      "Challenge Natto", "Challenge Sasako", "Challenge Shinigami"};
  if (hero < 1 || hero > save_keys::kHeroCount) return "";
  return kTitles[size_t(hero - 1)];
}

// Later cases override earlier ones: the story gate first, then a finished ladder, then a hero not
// yet awakened, which shuts the entry whatever its progress. With progress 5, a gate maximum of 5
// and a needed level of 20, the entry reads "5/25" and "Pass Lv 20", without the lock image.
LadderEntry ladder_entry(int32_t progress, int32_t story_progress, int32_t awakening_level) {
  const ChallengeGate gate = challenge_gate(story_progress);
  LadderEntry e;
  e.progress_text = std::to_string(progress) + "/" + std::to_string(kChallengers);
  if (progress < gate.max_Challenge_Choose) {
    e.button_enabled = true;
  } else {
    e.lock_shown = true;
    e.lock_text = "Pass Lv " + std::to_string(gate.need_Level_Story_Pass);
    e.locked_notice = e.lock_text + " in story mode to open the next challenger";
    // Nested under the shut case because parsing caps max_Challenge_Choose at kChallengers, so a
    // finished ladder always gets here.
    if (progress >= kChallengers) {
      e.lock_text = "Coming Soon";
      e.lock_text_red = true;
      e.lock_image_shown = true;
      e.locked_notice = "Coming Soon: every challenger of this ladder is beaten";
    }
  }
  if (awakening_level <= 0) {
    e.lock_shown = true;
    e.lock_text.clear();
    e.lock_text_red = false;
    e.button_enabled = false;
    e.lock_image_shown = true;
    e.locked_notice = "Unlock this hero to open its ladder";
  }
  return e;
}

ChallengeLadders load_challenge_ladders() {
  const nlohmann::json j = ac::load_json(kFile);
  if (!j.is_object()) throw ac::ContentError(std::string(kFile) + ": the file must hold an object");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "challengers" && it.key() != "ladder_start" && it.key() != "last_icon")
      fail(it.key(), "is not a field of the challenge ladders (challengers, ladder_start, last_icon)");

  ChallengeLadders out;
  const auto list = ac::field<nlohmann::json>(j, "challengers", kFile);
  if (!list.is_array() || list.size() < size_t(kChallengers))
    fail("challengers", "must list at least " + std::to_string(kChallengers) + " challenger templates, one ladder's worth");
  // Every challenger is a character template of the opponent roster; its portrait is the
  // record's own icon.
  // (Read afresh, so that a check of an edited content folder sees its own roster.)
  const std::vector<fight::OpponentTemplate> roster =
      fight::parse_opponent_roster(ac::load_json(kRosterFile), kRosterFile);
  // A template may appear once in the shared list. Heroes can still meet the same challengers,
  // since their ladders are windows that may overlap.
  std::set<std::string> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = "challengers[" + std::to_string(i) + "]";
    if (!list[i].is_string() || list[i].get<std::string>().empty()) fail(where, "must be a template name");
    const std::string name = list[i].get<std::string>();
    if (!seen.insert(name).second) fail(where, "repeats " + ac::quoted_text(name));
    auto t = std::find_if(roster.begin(), roster.end(), [&](const fight::OpponentTemplate& o) { return o.path == name; });
    if (t == roster.end()) fail(where, "names " + ac::quoted_text(name) + ", which opponents/roster.json has no template for");
    if (t->record.char_Icon.empty()) fail(where, "names " + ac::quoted_text(name) + ", whose record has no icon (char_Icon)");
    // Names and icons are added in pairs, so one index, and one ladder start, serves both lists.
    out.challengers.push_back(name);
    out.icons.push_back(t->record.char_Icon);
  }

  const auto starts = ac::field<nlohmann::json>(j, "ladder_start", kFile);
  if (!starts.is_array() || starts.size() != size_t(save_keys::kHeroCount))
    fail("ladder_start", "must give " + std::to_string(save_keys::kHeroCount) + " starts, one for each hero");
  // The last start that still leaves a full ladder: 37 templates allow starts 0 to 12. The size
  // check above keeps this from going negative.
  const int64_t last_start = int64_t(out.challengers.size()) - kChallengers;
  for (size_t i = 0; i < starts.size(); ++i) {
    const std::string where = "ladder_start[" + std::to_string(i) + "]";
    if (!starts[i].is_number_integer() || starts[i].get<int64_t>() < 0 || starts[i].get<int64_t>() > last_start)
      fail(where, "must be a whole number from 0 to " + std::to_string(last_start) + " (hero " + std::to_string(i + 1) +
                      "'s 25 challengers must all be in the list), got " + starts[i].dump());
    out.ladder_start[i] = starts[i].get<int32_t>();
  }

  out.last_icon = ac::field<std::string>(j, "last_icon", kFile);
  if (out.last_icon.empty()) fail("last_icon", "must name a picture");
  return out;
}

const ChallengeLadders& challenge_ladders() {
  static const ChallengeLadders ladders = load_challenge_ladders();
  return ladders;
}

// Copies the hero's window of kChallengers names from the shared list; a start of 3 gives entries
// 3 to 27.
std::vector<std::string> challenger_names(int32_t hero) {
  hero = held_hero(hero, "the ladder");
  const ChallengeLadders& l = challenge_ladders();
  const auto first = l.challengers.begin() + l.ladder_start[size_t(hero - 1)];
  return {first, first + kChallengers};
}

std::vector<std::string> challenger_icons(int32_t hero) {
  hero = held_hero(hero, "the ladder's icons");
  const ChallengeLadders& l = challenge_ladders();
  const auto first = l.icons.begin() + l.ladder_start[size_t(hero - 1)];
  std::vector<std::string> out(first, first + kChallengers);
  // The extra icon fills the column's last place when the final challenger is current: the column
  // then starts at 21 and its fifth icon is number 25.
  out.push_back(l.last_icon);
  return out;
}

}  // namespace modes
