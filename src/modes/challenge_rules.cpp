#include "modes/challenge_rules.h"

#include <algorithm>
#include <set>

#include "core/save_keys.h"
#include "fight/opponent/opponent_content.h"
#include "platform/content.h"
#include "platform/log.h"

namespace modes {
namespace {


// Base attack and rewards by challenger index.
struct Row {
  int32_t attack, gold, gems, balls, fragments;
};
constexpr std::array<Row, kChallengers> kRows{{
    {1000, 20000, 150, 0, 10},   {1500, 22000, 160, 0, 10},   {2200, 25000, 175, 0, 10},
    {3000, 28000, 190, 0, 10},   {4000, 0, 150, 100, 30},     {5000, 30000, 200, 0, 15},
    {7000, 32500, 215, 0, 15},   {10000, 35000, 230, 0, 15},  {14000, 37500, 250, 0, 15},
    {20000, 0, 200, 150, 40},    {30000, 40000, 270, 0, 20},  {37000, 43000, 285, 0, 20},
    {45000, 46000, 300, 0, 20},  {55000, 50000, 330, 0, 20},  {70000, 0, 250, 170, 50},
    {90000, 55000, 350, 0, 25},  {105000, 60000, 370, 0, 25}, {130000, 65000, 390, 0, 25},
    {150000, 70000, 410, 0, 25}, {200000, 0, 300, 200, 80},   {300000, 75000, 430, 0, 30},
    {350000, 80000, 450, 0, 30}, {400000, 85000, 475, 0, 30}, {470000, 90000, 500, 0, 30},
    {600000, 0, 400, 250, 100},
}};

// Energy, crit and attack multiplier by band of five challengers.
struct Band {
  int32_t mp, crit;
  float multiplier;
};
constexpr std::array<Band, 5> kBands{{
    {300, 5, 1.2f},
    {350, 10, 1.25f},
    {400, 15, 1.3f},
    {500, 20, 1.4f},
    {600, 25, 1.5f},
}};

// Heroes with a higher strength factor meet stronger challengers and earn more. Fragments are
// never multiplied.
struct Tier {
  float attack_hp, mp_crit, gold, gems_balls;
};
constexpr Tier kTierPlain{1.3f, 1.f, 2.f, 1.f};    // heroes 1-4 and 11-13
constexpr Tier kTierStrong{2.f, 1.2f, 2.5f, 1.2f};  // heroes 5-7
constexpr Tier kTierTop{3.f, 1.5f, 3.f, 1.5f};      // heroes 8-10

const Tier& tier_of(int32_t hero) {
  if (hero >= 5 && hero <= 7) return kTierStrong;
  if (hero >= 8 && hero <= 10) return kTierTop;
  return kTierPlain;
}

// A value times a factor: a whole factor multiplies exactly, any other converts to single
// precision and truncates toward zero. 1.3f lies just below 1.3, so some products land one
// below the decimal figure (12500 x 1.3 gives 16249).
int32_t times(int32_t v, float factor) {
  const auto whole = static_cast<int32_t>(factor);
  if (static_cast<float>(whole) == factor) return v * whole;
  return static_cast<int32_t>(static_cast<float>(v) * factor);
}

int32_t held_hero(int32_t hero, const char* what) {
  const int32_t h = std::clamp(hero, 1, save_keys::kHeroCount);
  if (h != hero) ac::log().warn("challenge: {} for hero {}, outside 1..{}; using hero {}", what, hero, save_keys::kHeroCount, h);
  return h;
}

constexpr const char* kFile = "opponents/challenge.json";
constexpr const char* kRosterFile = "opponents/roster.json";

[[noreturn]] void fail(const std::string& field, const std::string& what) {
  throw ac::ContentError(std::string(kFile) + ": field '" + field + "' " + what);
}

}  // namespace

ChallengeGate challenge_gate(int32_t s) {
  if (s <= 10) return {0, 10};
  if (s <= 30) return {5, 30};
  if (s <= 60) return {10, 60};
  if (s <= 90) return {15, 90};
  if (s <= 120) return {20, 120};
  return {25, 160};
}

bool is_special_challenger(int32_t index) { return index % 5 == 4; }

Challenger challenger(int32_t hero, int32_t index, float health_factor) {
  hero = held_hero(hero, "a challenger");
  if (index < 0 || index >= kChallengers) {
    const int32_t held = std::clamp(index, 0, kChallengers - 1);
    ac::log().warn("challenge: challenger {} of hero {} is outside 0..{}; using {}", index, hero, kChallengers - 1, held);
    index = held;
  }
  if (!(health_factor >= 1.f && health_factor <= 1.1f)) {
    const float held = std::clamp(health_factor >= 1.f ? health_factor : 1.f, 1.f, 1.1f);
    ac::log().warn("challenge: health factor {} is outside 1.0..1.1; using {}", health_factor, held);
    health_factor = held;
  }
  const Row& row = kRows[size_t(index)];
  const Band& band = kBands[size_t(index / 5)];
  const Tier& tier = tier_of(hero);

  Challenger c;
  c.special = is_special_challenger(index);
  c.attack = times(row.attack, band.multiplier);
  c.mp = band.mp;
  c.crit = band.crit;
  c.hp = static_cast<int32_t>(static_cast<float>(c.attack * 25) * health_factor);

  c.attack = times(c.attack, tier.attack_hp);
  c.hp = times(c.hp, tier.attack_hp);
  c.mp = times(c.mp, tier.mp_crit);
  c.crit = times(c.crit, tier.mp_crit);
  c.gold = times(row.gold, tier.gold);
  c.gems = times(row.gems, tier.gems_balls);
  c.balls = times(row.balls, tier.gems_balls);
  c.fragments = row.fragments;

  // Formed in 32 bits (the strongest, hero 10's last challenger at the highest health, stays
  // below 2^31), kept widened.
  const int32_t combat = c.hp * 9 + c.attack * 95 + c.mp * 48 + c.crit * 106;
  c.combat = combat;
  return c;
}

int32_t column_first_icon(int32_t index) { return index < 3 ? 0 : index - 3; }

int32_t column_position(int32_t index) { return std::clamp(index, 0, 3); }

std::string column_trigger(int32_t index, bool revealed) {
  return "Challenger_" + std::to_string(column_position(index) + 1) + (revealed ? "_2" : "_1");
}

std::string challenge_title(int32_t hero) {
  static const std::array<const char*, save_keys::kHeroCount> kTitles = {
      "Challenge Gomu",  "Challenge Veta",  "Challenge Gonan", "Challenge Trun",   "Challenge Black",
      "Challenge Blolin", "Challenge Jron", "Challenge Truhan", "Challenge Veto",  "Challenge Gota",
      "Challenge Natto", "Challenge Sasako", "Challenge Shinigami"};
  if (hero < 1 || hero > save_keys::kHeroCount) return "";
  return kTitles[size_t(hero - 1)];
}

LadderEntry ladder_entry(int32_t progress, int32_t story_progress, int32_t awakening_level) {
  const ChallengeGate gate = challenge_gate(story_progress);
  LadderEntry e;
  e.progress_text = std::to_string(progress) + "/" + std::to_string(kChallengers);
  if (progress < gate.max_Challenge_Choose) {
    e.button_enabled = true;
  } else {
    e.lock_shown = true;
    e.lock_text = "Pass Lv " + std::to_string(gate.need_Level_Story_Pass);
    if (progress >= kChallengers) {
      e.lock_text = "Coming Soon";
      e.lock_text_red = true;
      e.lock_image_shown = true;
    }
  }
  if (awakening_level <= 0) {
    e.lock_shown = true;
    e.lock_text.clear();
    e.lock_text_red = false;
    e.button_enabled = false;
    e.lock_image_shown = true;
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
  std::set<std::string> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = "challengers[" + std::to_string(i) + "]";
    if (!list[i].is_string() || list[i].get<std::string>().empty()) fail(where, "must be a template name");
    const std::string name = list[i].get<std::string>();
    if (!seen.insert(name).second) fail(where, "repeats '" + name + "'");
    auto t = std::find_if(roster.begin(), roster.end(), [&](const fight::OpponentTemplate& o) { return o.path == name; });
    if (t == roster.end()) fail(where, "names '" + name + "', which opponents/roster.json has no template for");
    if (t->record.char_Icon.empty()) fail(where, "names '" + name + "', whose record has no icon (char_Icon)");
    out.challengers.push_back(name);
    out.icons.push_back(t->record.char_Icon);
  }

  const auto starts = ac::field<nlohmann::json>(j, "ladder_start", kFile);
  if (!starts.is_array() || starts.size() != size_t(save_keys::kHeroCount))
    fail("ladder_start", "must give " + std::to_string(save_keys::kHeroCount) + " starts, one for each hero");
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
  out.push_back(l.last_icon);
  return out;
}

}  // namespace modes
