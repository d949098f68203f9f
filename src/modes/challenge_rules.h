#pragma once
// The challenge ladders' rules: how far story progress opens them, what each challenger of a
// hero's ladder is and pays, and how the hero list shows a ladder. Pure functions, so the
// screen, the simulator and the tests agree on every figure.
//
// The ladders' challengers and icons are content (content/opponents/challenge.json): a list of
// challenger templates and, for each hero, where its 25 start in that list.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/save_keys.h"

namespace modes {

inline constexpr int32_t kChallengers = 25;                  // per hero's ladder
inline constexpr int32_t kChallengeIcons = kChallengers + 1;  // the last one shows after the 25th
inline constexpr int32_t kColumnIcons = 5;                   // the ladder view's column

// How far every ladder may be climbed at a story progress ("New_LEVELS_STORY_CLASSIC_MODE"):
// challengers open per ladder, and the story level to pass for more.
struct ChallengeGate {
  int32_t max_Challenge_Choose = 0;
  int32_t need_Level_Story_Pass = 10;
};
ChallengeGate challenge_gate(int32_t story_progress);

// The ladders' numbers (content/tuning/challenge_ladder.json).
struct ChallengeGateRow {
  int32_t story_up_to = INT32_MAX;  // the last gate holds every story beyond the one before
  ChallengeGate gate;
};
struct ChallengerRow {
  int32_t attack = 0, gold = 0, gems = 0, balls = 0, fragments = 0;
};
struct ChallengeBand {  // five challengers each
  int32_t mp = 0, crit = 0;
  float multiplier = 1;
};
struct ChallengeTier {  // heroes of a higher strength factor meet stronger challengers and earn more
  float attack_hp = 1, mp_crit = 1, gold = 1, gems_balls = 1;
};
struct ChallengeTable {
  std::vector<ChallengeGateRow> gates;
  std::array<ChallengerRow, kChallengers> rows{};
  std::array<ChallengeBand, kChallengers / 5> bands{};
  int32_t health_per_attack = 0;
  std::array<ChallengeTier, save_keys::kHeroCount> tier_of_hero{};
};
// Reads and checks the table; throws ac::ContentError naming the file and the field.
ChallengeTable parse_challenge_table(const nlohmann::json& j, const std::string& file);
ChallengeTable load_challenge_table();
// The table as read once for the process.
const ChallengeTable& challenge_table();

// Every fifth challenger (index 4, 9, ..., 24) is special: it pays balls instead of gold.
bool is_special_challenger(int32_t index);

// One challenger as a fight meets it, and what beating it pays (before anything else the
// result adds). `gold` is 0 for a special challenger and `balls` 0 for an ordinary one.
struct Challenger {
  int32_t attack = 0;
  int32_t hp = 0;
  int32_t mp = 0;    // maximum energy
  int32_t crit = 0;  // critical value
  int64_t combat = 0;
  int32_t gold = 0, gems = 0, balls = 0, fragments = 0;
  bool special = false;
};
// Challenger `index` (0..24, the saved count of challengers beaten) of hero `hero` (1..13),
// with the health factor `health_factor` (the random draw, 1.0 to 1.1). Values outside those
// ranges are held to them, with a log line. Products with a fractional factor are formed in
// single precision and truncated toward zero one step at a time.
Challenger challenger(int32_t hero, int32_t index, float health_factor);
Challenger challenger(const ChallengeTable& table, int32_t hero, int32_t index, float health_factor);

// The ladder view's column of five icons: the first icon it shows, and where in it (0-based)
// the current challenger stands.
int32_t column_first_icon(int32_t index);
int32_t column_position(int32_t index);
// The column's animation trigger: "Challenger_<k>_1" to reveal the challenger, "..._2" when it
// has been revealed before (k = column position + 1).
std::string column_trigger(int32_t index, bool revealed);

// "Challenge Gomu" ... "Challenge Shinigami" for hero 1..13; "" outside.
std::string challenge_title(int32_t hero);

// How the hero list shows one hero's ladder.
struct LadderEntry {
  std::string progress_text;  // "p/25"
  bool lock_shown = false;
  std::string lock_text;
  bool lock_text_red = false;  // "Coming Soon"
  bool lock_image_shown = false;
  bool button_enabled = false;
  // What a tap on a shut ladder says: what opens it; empty while it is open.
  std::string locked_notice;
};
// From the hero's saved progress, the story progress and the hero's awakening level (0 or
// less: not owned).
LadderEntry ladder_entry(int32_t progress, int32_t story_progress, int32_t awakening_level);

// The ladders as content/opponents/challenge.json gives them.
struct ChallengeLadders {
  std::vector<std::string> challengers;  // character template names, every one in the roster
  std::vector<std::string> icons;        // each challenger's portrait, same order
  std::array<int32_t, save_keys::kHeroCount> ladder_start{};  // hero n's ladder: challengers from entry n - 1 on
  std::string last_icon;
};
// Reads and checks the file (every template one the opponent roster has); throws
// ac::ContentError naming the file and the field.
ChallengeLadders load_challenge_ladders();
// The file as read once for the process.
const ChallengeLadders& challenge_ladders();
// Hero `hero`'s (1..13, held to it) 25 challenger template names in order, and its 26 icons.
std::vector<std::string> challenger_names(int32_t hero);
std::vector<std::string> challenger_icons(int32_t hero);

}  // namespace modes
