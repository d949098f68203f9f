#pragma once
// The 3Vs3 ladders as rules: four planets of 40 levels, which planets story progress opens,
// how strong each level's three opponents are and what a win pays, and which character
// templates they are (content/opponents/team.json). Pure functions, so the 3Vs3 screen and
// `aura-clash-sim inspect team` show the same figures.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace modes {

inline constexpr int kTeamPlanets = 4;
inline constexpr int kTeamLevels = 40;     // per planet
inline constexpr int kTeamGroupSize = 5;   // the last level of every five is special
inline constexpr int kTeamGroups = kTeamLevels / kTeamGroupSize;
inline constexpr int kTeamSquad = 3;       // heroes, and opponents, per side

// The story value a planet asks to be passed (`need_Level_Story_Pass`): 0, 20, 40, 60. Planets
// outside 1..4 ask more than the story has, so they never open.
int32_t team_planet_gate(int planet);
// Whether story progress `story` (the first story level not yet won) opens the planet.
bool team_planet_open(int planet, int32_t story);

// How one planet stands on the planet list.
struct TeamPlanetEntry {
  std::string progress_text;  // "<levels won>/40"
  bool open = false;          // its button can be pressed
  bool lock_shown = false;
  std::string lock_text;      // "Pass Lv <gate>" or "Coming Soon"
  bool finished = false;      // every level won: "Coming Soon", in red
};
TeamPlanetEntry team_planet_entry(int planet, int32_t progress, int32_t story);

// A planet's saved progress ("New_3VS3_Mode_Level_<p>"), held to 0..40: a damaged negative
// value shows as nothing won, one above 40 as everything won.
int32_t saved_team_progress(int planet);

struct TeamRewards {
  int32_t gold = 0;
  int32_t gems = 0;
  int32_t balls = 0;
};

// The three opponents' shared numbers on level `level` (0-based: the saved progress) of
// `planet`, with the health factor `health_factor` (the random draw, 1.0 to 1.1), and what a
// win pays. Each factor is applied in single precision and truncated toward zero, one at a
// time, the planet's first. Levels and planets outside the ladders are held to it (logged).
struct TeamOpponent {
  int planet = 1;
  int level = 0;     // 0..39; the screen shows level + 1
  int group = 0;     // level / 5
  bool special = false;
  int32_t attack = 0;
  int32_t hp = 0;
  int32_t mp = 0;    // maximum energy
  int32_t crit = 0;
  int64_t combat = 0;  // the combat power the fight takes
  TeamRewards rewards;
};
// The ladders' numbers (content/tuning/team_ladder.json).
struct TeamGroupPlanet {
  int32_t mp = 0, crit = 0;
  TeamRewards ordinary, special;
};
struct TeamGroup {  // five levels
  std::array<int32_t, kTeamGroupSize> base_attack{};
  float multiplier = 1;
  std::array<TeamGroupPlanet, kTeamPlanets> planets{};
};
struct TeamTable {
  std::array<int32_t, kTeamPlanets> gate{};  // need_Level_Story_Pass
  std::array<float, kTeamPlanets> planet_multiplier{};
  int32_t health_per_attack = 0;
  std::array<TeamGroup, kTeamGroups> groups{};
};
// Reads and checks the table; throws ac::ContentError naming the file and the field.
TeamTable parse_team_table(const nlohmann::json& j, const std::string& file);
TeamTable load_team_table();
// The table as read once for the process.
const TeamTable& team_table();

TeamOpponent team_opponent(int planet, int level, float health_factor);
TeamOpponent team_opponent(const TeamTable& table, int planet, int level, float health_factor);
// The combat power the screen shows: four times the stored one, taken in single precision.
int64_t team_combat_shown(int64_t combat);

// ---- the opponents' character templates ----

// Opponent k (0..2, the order they fight in) of every level of one planet.
using TeamPlanetNames = std::array<std::vector<std::string>, kTeamSquad>;

// Reads content/opponents/team.json and expands it into 4 x 3 x 40 names; `is_template` says
// whether a name is a character template. A ContentError names the file and the field.
std::vector<TeamPlanetNames> parse_team_opponents(const nlohmann::json& j, const std::string& file,
                                                  const std::function<bool(const std::string&)>& is_template);
// The same from the content folder, checked against the opponent templates (start-up checks).
std::vector<TeamPlanetNames> load_team_opponents();
// Loaded once: the names of planet `planet` (1..4).
const TeamPlanetNames& team_opponent_names(int planet);
// The three template names of one level (planet and level held to the ladders).
std::array<std::string, kTeamSquad> team_level_opponents(int planet, int level);

}  // namespace modes
