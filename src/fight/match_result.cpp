/*
 * Turns a fight's outcome into stars, experience, rewards and the extra a watched video adds,
 * working on values passed in and returned; only an ExpRun keeps state between calls. Star codes
 * are unpacked into sets, merged and packed again, so stars from different wins of a level add up.
 * ExpRun advances one frame per step() until finished(), and run_to_end drives the same steps in a
 * loop, so both reach the same level and experience. Multiplied rewards pass through clamp32,
 * which holds them within 32 bits.
 */
#include "fight/match_result.h"

#include <algorithm>
#include <limits>

#include "core/fight_names.h"

namespace match_result {

int32_t clamp32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

namespace {
// A carried-over amount doubled on a first win, never past what the save can hold.
int32_t times(int32_t amount, int k) { return clamp32(int64_t{amount} * k); }
}  // namespace

int32_t add_saturating(int32_t a, int64_t b) { return clamp32(int64_t{a} + b); }

StarSet stars_earned(float fight_seconds, int health, int start_health) {
  StarSet s;
  s.win = true;
  s.time = fight_seconds <= kTimeStarSeconds;
  // Doubling in 64 bits avoids both overflow and the rounding of a halved maximum: of 101 health,
  // 50 gives 100 and misses the star, 51 gives 102 and earns it.
  s.health = int64_t{health} * 2 >= int64_t{start_health};
  return s;
}

int star_code(const StarSet& s) {
  if (!s.win) return kNotWon;
  if (s.time && s.health) return kAllStars;
  if (s.health) return kWinAndHealth;
  if (s.time) return kWinAndTime;
  return kWinStar;
}

StarSet star_set(int code) {
  switch (code) {
    case kWinStar:
      return {true, false, false};
    case kWinAndTime:
      return {true, true, false};
    case kWinAndHealth:
      return {true, false, true};
    case kAllStars:
      return {true, true, true};
    default:
      return {};
  }
}

// Old code 2 (win, time) and new code 3 (win, health) keep code 4 and add 1 star; a poorer replay
// adds 0, since the union never loses a star.
Grade grade(int old_code, int new_code) {
  const StarSet old_set = star_set(old_code), new_set = star_set(new_code);
  const StarSet kept{old_set.win || new_set.win, old_set.time || new_set.time, old_set.health || new_set.health};
  return {star_code(kept), kept.count() - old_set.count()};
}

int exp_next_level(int level) {
  if (level <= 2) return 500;
  if (level <= 4) return 600;
  if (level <= 7) return 700;
  if (level <= 10) return 800;
  if (level <= 13) return 900;
  if (level <= 16) return 1000;
  // The division drops the remainder, so levels go in pairs: 17 and 18 need 1100, 19 and 20 need
  // 1200, 54 needs 2900.
  if (level <= 54) return 1100 + (level - 17) / 2 * 100;
  if (level <= 100) return 3000 + (level - 55) * 100;
  return 40000500;
}

// A paid amount of 0 or less leaves is_Level_Up false, so the run is finished before its first
// step and no level is gained, whatever exp holds.
ExpRun ExpRun::start(int level, int exp, int paid) {
  ExpRun r;
  r.exp_Earn_level = std::max(0, paid);
  r.exp_Incre_per_Sec = static_cast<float>(r.exp_Earn_level) / static_cast<float>(kExpFrames);
  r.raw_Exp = 0;
  r.level = level;
  r.exp = std::max(0, exp);
  r.raw_Character_Exp = static_cast<float>(r.exp);
  r.segment_start_ = r.exp;
  r.exp_Next_level = exp_next_level(level);
  r.is_Level_Up = r.exp_Earn_level > 0;
  return r;
}

bool ExpRun::step() {
  if (!is_Level_Up) return false;
  // Each frame adds a 130th of the amount. The sums are taken from the frame count rather
  // than added up step by step in floats, whose rounding would leave 494 paid as 493 gained.
  ++frames;
  const double paid = exp_Earn_level;
  raw_Exp = static_cast<float>(paid * frames / kExpFrames);
  raw_Character_Exp = static_cast<float>(segment_start_ + paid * (frames - segment_frame_) / kExpFrames);
  // The cap is applied in double: a float near the top of int can round up past it, and the cast
  // would then be undefined.
  exp = static_cast<int>(std::min<double>(raw_Character_Exp, std::numeric_limits<int>::max()));
  bool levelled = false;
  // With level 1, 400 experience and 260 paid, frame 50 reaches 400 + 100 = 500: level 2 begins at
  // 0, and the remaining 80 frames bring it to 160.
  if (exp >= exp_Next_level) {
    exp = 0;
    raw_Character_Exp = 0;
    segment_start_ = 0;
    segment_frame_ = frames;
    if (level < std::numeric_limits<int>::max()) level += 1;
    exp_Next_level = exp_next_level(level);
    levelled = true;
  }
  if (frames >= kExpFrames) is_Level_Up = false;
  return levelled;
}

ExpOutcome run_to_end(int level, int exp, int paid) {
  ExpRun r = ExpRun::start(level, exp, paid);
  ExpOutcome out;
  while (!r.finished()) out.level_ups += r.step() ? 1 : 0;
  out.level = r.level;
  out.exp = r.exp;
  return out;
}

int story_experience(int level) { return static_cast<int>(int64_t{level} * 12 + 350); }
int challenge_experience(int stage_count) { return static_cast<int>(int64_t{stage_count} * 35 + 800); }

HeroGroup fragment_group(int r) {
  if (r <= 34) return {0, 4};    // heroes 1 to 4
  if (r <= 69) return {10, 3};   // heroes 11 to 13
  if (r <= 91) return {4, 3};    // heroes 5 to 7
  return {7, 3};                 // heroes 8 to 10
}

Earned story_rewards(int level, bool first_win, int gold, int gem, int ball, int fragments_drawn) {
  const int k = first_win ? 2 : 1;
  Earned e;
  e.boss_stage = level % 5 == 0;
  e.gem = times(gem, k);
  e.fragments = times(fragments_drawn, k);
  if (e.boss_stage)
    e.ball = times(ball, k);
  else
    e.gold = times(gold, k);
  e.experience = story_experience(level);
  return e;
}

Earned challenge_rewards(int stage_count, int gold, int gem, int ball, int fragments) {
  Earned e;
  e.boss_stage = stage_count % 5 == 0;
  e.gem = gem;
  e.fragments = fragments;
  if (e.boss_stage)
    e.ball = ball;
  else
    e.gold = gold;
  e.experience = challenge_experience(stage_count);
  return e;
}

Earned team_rewards(int gold, int gem, int ball) {
  Earned e;
  e.gold = gold;
  e.gem = gem;
  e.ball = ball;
  e.experience = kTeamExperience;
  return e;
}

int video_multiplier(int videos_today) { return videos_today < kTripleVideosPerDay ? 2 : 1; }

VideoOffer video_offer(int videos_today) {
  if (videos_today < kTripleVideosPerDay) return {std::to_string(videos_today) + "/5", "x3", true};
  return {"Free", "x2", false};
}

// k comes on top of what was already paid: 100 gold with k = 2 adds 200, which makes 300 in all.
// Experience stays 0 in the result.
Earned video_bonus(int mode, const Earned& paid, int k) {
  Earned add;
  add.boss_stage = paid.boss_stage;
  if (mode == game_mode::k3Vs3) {
    add.gold = times(paid.gold, k);
    add.gem = times(paid.gem, k);
    add.ball = times(paid.ball, k);
  } else if (mode == game_mode::kStory) {
    add.gem = times(paid.gem, k);
    if (paid.boss_stage)
      add.ball = times(paid.ball, k);
    else
      add.gold = times(paid.gold, k);
  }
  return add;
}

std::string bonus_text(int k) { return k >= 2 ? "300%" : "200%"; }

}  // namespace match_result
