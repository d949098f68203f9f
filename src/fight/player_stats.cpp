/*
 * Turns a hero's saved levels into the numbers a fight runs on. stat_sheet raises bad levels to
 * their minimum, gathers the wish and upgrade bonuses, and builds base, bonus, total and raw
 * combat power in that order. derive_stats takes that sheet with the fight's reading of the wishes
 * and applies the form's multipliers and additions on top. The functions share nothing but
 * constant tables, so equal inputs give equal figures; the one side effect is a logged warning.
 */
#include "fight/player_stats.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "fight/match_result.h"
#include "platform/log.h"

namespace fight {

namespace {
constexpr HeroConstants kHeroes[kHeroCount] = {
    {1.0f, 300, 50},  {1.0f, 300, 50},  {1.0f, 300, 50},  {1.0f, 300, 50},   // heroes 1 to 4
    {1.2f, 350, 70},  {1.4f, 350, 70},  {1.5f, 350, 100},                    // heroes 5 to 7
    {1.8f, 400, 100}, {1.8f, 400, 100}, {1.8f, 400, 100},                    // heroes 8 to 10
    {1.0f, 300, 50},  {1.0f, 300, 50},  {1.0f, 300, 50},                     // heroes 11 to 13
};

// Saved levels are brought into the game's reach when the save is read, but a save edited
// past it (or the content's multipliers on top of a high level) must give the largest
// figures, never ones wrapped round to zero or below: sums and products are held to an int.
using match_result::add_saturating;
using match_result::clamp32;

// The whole part of a float figure, held to an int the same way.
int whole(float v) {
  // The limits are plus and minus 2^31 because a float holds those exactly, while the largest int
  // would round up to 2^31. Casting a float outside int is undefined, so both ends are caught
  // before the cast.
  if (!(v < 2147483648.f)) return std::numeric_limits<int>::max();  // also NaN
  if (v <= -2147483648.f) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

int at_least(int v, int low, const char* what) {
  if (v >= low) return v;
  ac::log().warn("{} {} is out of range; using {}", what, v, low);
  return low;
}
}  // namespace

int safe_hero_index(int hero_index, const char* where) {
  if (hero_index >= 0 && hero_index < kHeroCount) return hero_index;
  int c = std::clamp(hero_index, 0, kHeroCount - 1);
  ac::log().warn("{}: hero index {} is out of range 0..{}; using {}", where, hero_index, kHeroCount - 1, c);
  return c;
}

// The reference points into the constant table, so it stays valid for the whole run.
const HeroConstants& hero_constants(int hero_index) {
  return kHeroes[safe_hero_index(hero_index, "hero table")];
}

WishBonuses wish_bonuses(int w, WishReader reader) {
  WishBonuses r;
  w = at_least(w, 0, "wish level");
  // Whole rounds of seven; the remainder goes to the lowest balls. Wish level 10 gives main level
  // 1, balls 0 to 2 at level 2 and balls 3 to 6 at level 1, which add up to 10 again. The sum
  // below is 64-bit because w + 6 could overflow an int.
  r.main_level = w / 7;
  // The seven balls rise one after the other: ball 0 first, ball 6 last.
  for (int i = 0; i < 7; ++i) r.ball_levels[i] = static_cast<int>((int64_t{w} + 6 - i) / 7);
  const auto& b = r.ball_levels;
  // Ball 6 adds to both attack and health beside their own balls. At wish level 10 this is 1 * 11
  // + 2 * 20 = 51.
  r.ability[0] = whole(static_cast<float>(b[6]) * 10.f * 1.1f + static_cast<float>(b[0]) * 20.f);
  r.ability[1] = whole(static_cast<float>(b[6]) * 600.f * 1.1f + static_cast<float>(b[1]) * 900.f);
  r.ability[2] = clamp32(int64_t{b[2]} * 5);
  r.ability[3] = clamp32(int64_t{b[3]} * (reader == WishReader::Fight ? 10 : 5));
  r.ability[4] = clamp32(int64_t{b[4]} * 5);
  r.ability[5] = clamp32(int64_t{b[5]} * 5);
  return r;
}

const std::array<UpgradeMilestone, kUpgradeMilestones>& upgrade_milestones() {
  static constexpr std::array<UpgradeMilestone, kUpgradeMilestones> kMilestones = {{
      {20, {0, 0, 0}},
      {50, {15, 0, 0}},
      {100, {15, 30, 0}},
      {150, {15, 30, 150}},
      {200, {65, 30, 150}},
  }};
  return kMilestones;
}

// The table rises by level, so the count is also the index just past the last milestone reached.
int milestones_reached(int g) {
  int n = 0;
  for (const UpgradeMilestone& m : upgrade_milestones())
    if (g >= m.level) ++n;
  return n;
}

// A row holds the full bonus at that point, not an addition to the rows before it: level 120
// reaches three milestones and gets {15, 30, 0}. Below level 20 there is no row, and n - 1 would
// wrap round.
std::array<int, 3> upgrade_bonuses(int g) {
  const int n = milestones_reached(g);
  return n == 0 ? std::array<int, 3>{0, 0, 0} : upgrade_milestones()[size_t(n - 1)].bonus;
}

// The fraction is dropped: 15 per cent gives 34.5, so 34.
float move_speed_for(int phantram_speed) {
  return static_cast<float>(static_cast<int>(static_cast<float>(phantram_speed) * 0.01f * 30.f + 30.f));
}

StatSheet stat_sheet(int hero_index, HeroProgress p, WishReader reader) {
  const HeroConstants& h = hero_constants(hero_index);
  p.character_level = at_least(p.character_level, 1, "hero level");
  p.total_stats_level = at_least(p.total_stats_level, 0, "stats level");
  p.upgrades_level = at_least(p.upgrades_level, 0, "upgrade level");

  StatSheet s;
  s.wish = wish_bonuses(p.wish_level, reader);
  s.upgrade_bonus = upgrade_bonuses(p.upgrades_level);
  const auto& A = s.wish.ability;
  const auto& U = s.upgrade_bonus;
  const float f = h.strength;
  const float L = static_cast<float>(p.character_level);
  const float S = static_cast<float>(p.total_stats_level);
  const float G = static_cast<float>(p.upgrades_level);

  // For hero index 0 at level 1 with stats level 50 and no upgrades, the bases are 140, 4090, 302
  // and 52.
  s.base[0] = whole(f * (L * 40.f + S * 2.f));
  s.base[1] = whole(f * (S * 58.f + L * 1190.f));
  s.base[2] = whole(f * G + static_cast<float>(h.base_mp) + L * 2.f);
  s.base[3] = whole(f * G + static_cast<float>(h.base_crit) + L * 2.f);

  auto pc = [](int v) { return static_cast<float>(v) / 100.f; };
  // The percentages apply to base plus flat bonus, and the flat bonus is then added once more by
  // itself. With base 140, flat 51 and 5 per cent this is 9.55 + 51, cut to 60.
  s.bonus[0] = whole((pc(A[4]) + pc(U[0])) * static_cast<float>(add_saturating(s.base[0], A[0])) + static_cast<float>(A[0]));
  s.bonus[1] = whole((pc(U[1]) + pc(A[5])) * static_cast<float>(add_saturating(s.base[1], A[1])) + static_cast<float>(A[1]));
  s.bonus[2] = A[2];
  s.bonus[3] = add_saturating(A[3], U[2]);
  for (int i = 0; i < 4; ++i) s.total[i] = add_saturating(s.base[i], s.bonus[i]);

  s.raw_combat_power = clamp32(int64_t{s.total[0]} * 86 + int64_t{s.total[1]} * 9 + int64_t{s.total[2]} * 46 +
                                int64_t{s.total[3]} * 75);
  return s;
}

FighterStats derive_stats(int hero_index, HeroProgress p, const FormNumbers& form) {
  const StatSheet sheet = stat_sheet(hero_index, p, WishReader::Fight);
  FighterStats s;
  s.wish = sheet.wish;
  s.upgrade_bonus = sheet.upgrade_bonus;
  s.base = sheet.base;
  s.bonus = sheet.bonus;
  s.total = sheet.total;
  s.raw_combat_power = sheet.raw_combat_power;
  // Negative factors become 0 first, as the unsigned cast would turn them into huge values. Two
  // non-negative ints multiply to less than 2^62, so the product fits.
  s.combat_power = static_cast<uint64_t>(std::max(0, form.x_hp)) * static_cast<uint64_t>(std::max(0, s.raw_combat_power));
  // This p is the unclamped copy, since stat_sheet corrects its own; a negative level reaches no
  // milestone either way.
  s.skill_3_unlocked = milestones_reached(p.upgrades_level) >= 1;
  s.move_speed = move_speed_for(form.phantram_speed);
  s.start_health = clamp32(int64_t{s.total[1]} * form.x_hp);
  s.max_energy = add_saturating(s.total[2], form.cong_mp);
  s.damage = clamp32(int64_t{s.total[0]} * form.x_attack);
  s.crit = s.total[3];
  s.incre_energy = static_cast<float>(s.max_energy) * 0.2f;
  return s;
}

}  // namespace fight
