#pragma once
// The rules of a fight's result, free of screens and of the store: the star grading of a story
// level, the experience a hero needs per level and the experience bar's frame-by-frame run,
// the story fragment hero, what each mode pays, and what a watched video adds. The match
// controller reads the store, calls these and writes what they say.
#include <cstdint>
#include <string>

namespace match_result {

// ---- stars of a story level ----

// Star codes as the save holds them (Stars_Classic_Mode_Level_<L>).
inline constexpr int kNotWon = 0;
inline constexpr int kWinStar = 1;      // the win star only
inline constexpr int kWinAndTime = 2;   // win and time stars
inline constexpr int kWinAndHealth = 3; // win and health stars
inline constexpr int kAllStars = 4;

// The time star: at most this many seconds of fighting.
inline constexpr float kTimeStarSeconds = 60;

struct StarSet {
  bool win = false, time = false, health = false;
  int count() const { return int(win) + int(time) + int(health); }
};

// This fight's stars: the win star always, the time star for at most 60 s of fighting, the
// health star for ending with at least half of the maximum health.
StarSet stars_earned(float fight_seconds, int health, int start_health);
// The code of a set (a set without the win star is "not won") and the set of a code. A code
// outside 0..4, as a damaged save may hold, reads as not won.
int star_code(const StarSet& s);
StarSet star_set(int code);

// A level's grading: the kept code is the union of the old and the new star sets, and the
// total grows by the stars of the kept set that the old one lacked.
struct Grade {
  int kept_code = kNotWon;
  int stars_added = 0;
};
Grade grade(int old_code, int new_code);

// ---- experience ----

// Experience a hero of `level` needs for the next level. Levels below 1 (a damaged save) read
// as level 1; above level 100 the threshold is out of reach.
int exp_next_level(int level);

// Frames the experience bar takes to show what a fight paid.
inline constexpr int kExpFrames = 130;

// The experience bar's run: the paid experience goes in over 130 frames in equal steps; the
// step that reaches the threshold raises the level and starts the bar again from 0, and the
// rest of that step is lost.
struct ExpRun {
  int exp_Earn_level = 0;          // experience paid
  float exp_Incre_per_Sec = 0;     // added every frame
  float raw_Exp = 0;               // shown so far
  float raw_Character_Exp = 0;     // the hero's experience, unrounded
  int exp_Next_level = 500;        // what the hero's level needs
  int level = 1, exp = 0;          // the hero's level and experience as they run
  int frames = 0;                  // frames run so far
  bool is_Level_Up = false;        // the run is under way

  // Starts a run from the hero's level and experience.
  static ExpRun start(int level, int exp, int paid);
  // One frame. True when this frame raised the level.
  bool step();
  bool finished() const { return !is_Level_Up; }

 private:
  // The experience the bar started from since the last level-up, and that frame.
  double segment_start_ = 0;
  int segment_frame_ = 0;
};

// Where a run ends: the level and experience the hero holds after it.
struct ExpOutcome {
  int level = 1, exp = 0, level_ups = 0;
};
ExpOutcome run_to_end(int level, int exp, int paid);

// Experience paid by a fight of each mode.
int story_experience(int level);
int challenge_experience(int stage_count);
inline constexpr int kTeamExperience = 100;

// ---- the story fragment hero ----

// The heroes a draw r from 1 to 100 picks among: indices first .. first + count - 1.
struct HeroGroup {
  int first = 0, count = 1;
};
HeroGroup fragment_group(int r);

// ---- what a won fight pays ----

struct Earned {
  int gold = 0, gem = 0, ball = 0, fragments = 0;
  int experience = 0;
  bool boss_stage = false;  // a level or stage that is a multiple of 5: balls, not gold
  bool operator==(const Earned&) const = default;
};

// A story win of `level`, the carried-over base amounts and the fragment number drawn from
// base .. 2 x base. A first win doubles gold (or balls), gems and fragments.
Earned story_rewards(int level, bool first_win, int gold, int gem, int ball, int fragments_drawn);
// A challenge win that brought the hero's stage count to `stage_count`.
Earned challenge_rewards(int stage_count, int gold, int gem, int ball, int fragments);
// A 3Vs3 win: the level's amounts as they are, no fragments.
Earned team_rewards(int gold, int gem, int ball);

// ---- the video offer ----

// Videos a day that triple the reward; later ones double it.
inline constexpr int kTripleVideosPerDay = 5;

// How many times the reward a watched video adds: 2 (the reward shown "x3") while fewer than
// five videos were watched today, 1 ("x2") after.
int video_multiplier(int videos_today);

struct VideoOffer {
  std::string counter;     // "2/5", or "Free"
  std::string multiplier;  // "x3" or "x2"
  bool golden = true;      // the multiplier text is drawn gold; white once the day's five are used
};
VideoOffer video_offer(int videos_today);

// What a watched video adds to the wallet after a win of `mode` (fight_names.h game_mode):
// k x the gold and gems (or balls and gems on a boss level) of a story win, k x all three of a
// 3Vs3 win, nothing for other modes. Fragments are never multiplied.
Earned video_bonus(int mode, const Earned& paid, int k);
// The bonus text beside each amount: "300%" with k = 2, "200%" with k = 1.
std::string bonus_text(int k);

// v held within the 32-bit range: the nearest end when it lies outside.
int32_t clamp32(int64_t v);
// a + b, held within the 32-bit range the store keeps (a damaged save must not overflow).
int32_t add_saturating(int32_t a, int64_t b);

}  // namespace match_result
