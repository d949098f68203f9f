/*
 * Works out the 3Vs3 ladders from constant tables and a file of character names. The numeric part
 * turns a planet and a 0-based level into attack, health, combat power and rewards, holding both
 * indexes to the ladder before they reach a table. The names part checks the file strictly,
 * throwing on the first error, and expands each planet's short lists into three names per level.
 * Those names are built on first use and kept, while the numbers are worked out afresh on each
 * call.
 */
#include "modes/team_ladder.h"

#include <algorithm>
#include <cstddef>
#include <set>

#include <nlohmann/json.hpp>

#include "core/save_keys.h"
#include "fight/opponent/opponent_content.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/store.h"

namespace modes {

namespace {

// Base attack by level, five levels a group; the fifth is the group's special level.
constexpr std::array<std::array<int32_t, kTeamGroupSize>, kTeamGroups> kBaseAttack{{
    {600, 1000, 1500, 2500, 4000},
    {3500, 4700, 6000, 7500, 12000},
    {9500, 12000, 14500, 17000, 28000},
    {21000, 25000, 30000, 36000, 52000},
    {43000, 50000, 58000, 68000, 95000},
    {80000, 95000, 110000, 125000, 170000},
    {140000, 160000, 185000, 215000, 330000},
    {245000, 280000, 315000, 350000, 500000},
}};
// Applied on each planet, after the planet's own factor: on planet 2, level index 0 goes from 600
// to 1080 (x 1.8), then to 1296 (x 1.2).
constexpr std::array<float, kTeamGroups> kGroupMultiplier{1.2f, 1.25f, 1.3f, 1.35f, 1.4f, 1.47f, 1.55f, 1.7f};
// Planet 1 keeps the base attack; the others multiply it first.
constexpr std::array<float, kTeamPlanets> kPlanetMultiplier{0.f, 1.8f, 2.8f, 4.f};
// Compared strictly with story progress: gate 20 opens at 21, once story level 20 has been won.
constexpr std::array<int32_t, kTeamPlanets> kGate{0, 20, 40, 60};

// One row serves the five levels of a group: they share mp and crit, and the fifth takes the
// special rewards.
struct GroupRow {
  int32_t mp;
  int32_t crit;
  TeamRewards ordinary;
  TeamRewards special;
};
// By group, then planet.
constexpr std::array<std::array<GroupRow, kTeamPlanets>, kTeamGroups> kRows{{
    {{{300, 5, {25000, 100, 75}, {50000, 150, 100}},
      {315, 5, {32500, 120, 90}, {60000, 170, 115}},
      {330, 10, {40000, 140, 100}, {75000, 195, 130}},
      {350, 10, {55000, 160, 120}, {100000, 225, 150}}}},
    {{{350, 10, {30000, 110, 80}, {60000, 165, 110}},
      {370, 10, {40000, 130, 95}, {75000, 175, 125}},
      {400, 15, {50000, 160, 110}, {95000, 220, 145}},
      {450, 15, {60000, 185, 125}, {120000, 260, 175}}}},
    {{{400, 15, {35000, 120, 85}, {70000, 180, 120}},
      {420, 15, {40000, 145, 105}, {85000, 210, 140}},
      {450, 20, {50000, 180, 125}, {100000, 250, 160}},
      {500, 25, {60000, 210, 145}, {120000, 280, 200}}}},
    {{{450, 20, {40000, 130, 90}, {80000, 195, 130}},
      {470, 20, {52000, 155, 115}, {95000, 225, 160}},
      {500, 25, {60000, 200, 130}, {110000, 250, 180}},
      {550, 30, {70000, 250, 160}, {130000, 280, 200}}}},
    {{{500, 20, {45000, 140, 95}, {90000, 210, 140}},
      {520, 25, {55000, 165, 125}, {105000, 250, 170}},
      {550, 25, {70000, 200, 150}, {130000, 290, 190}},
      {600, 35, {85000, 230, 170}, {160000, 330, 210}}}},
    {{{550, 25, {55000, 150, 100}, {100000, 225, 150}},
      {600, 30, {65000, 175, 130}, {120000, 270, 180}},
      {650, 30, {80000, 210, 155}, {140000, 310, 200}},
      {750, 35, {90000, 240, 180}, {180000, 350, 220}}}},
    {{{600, 25, {65000, 165, 110}, {115000, 250, 170}},
      {650, 30, {75000, 185, 140}, {130000, 270, 190}},
      {700, 30, {90000, 230, 170}, {150000, 330, 220}},
      {800, 35, {105000, 260, 200}, {200000, 400, 250}}}},
    {{{700, 30, {75000, 180, 120}, {135000, 270, 185}},
      {770, 35, {90000, 200, 150}, {150000, 300, 210}},
      {850, 40, {105000, 250, 180}, {170000, 350, 230}},
      {1000, 45, {120000, 300, 220}, {230000, 450, 270}}}},
}};

// A value taken in single precision and truncated toward zero, as the ladder stores them.
int32_t times(int32_t v, float factor) { return static_cast<int32_t>(static_cast<float>(v) * factor); }

// The result stays 1-based, so callers subtract 1 to index a table.
int held_planet(int planet, const char* what) {
  const int p = std::clamp(planet, 1, kTeamPlanets);
  if (p != planet) ac::log().warn("3Vs3: {}: planet {} is outside 1..{}; using {}", what, planet, kTeamPlanets, p);
  return p;
}

// A finished planet's progress of 40 is one past the last index, so it comes out as 39, with a
// warning.
int held_level(int level, const char* what) {
  const int l = std::clamp(level, 0, kTeamLevels - 1);
  if (l != level) ac::log().warn("3Vs3: {}: level index {} is outside 0..{}; using {}", what, level, kTeamLevels - 1, l);
  return l;
}

}  // namespace

// INT32_MAX makes the strict comparison in team_planet_open() false for any story value.
int32_t team_planet_gate(int planet) {
  if (planet < 1 || planet > kTeamPlanets) return INT32_MAX;
  return kGate[size_t(planet - 1)];
}

bool team_planet_open(int planet, int32_t story) { return team_planet_gate(planet) < story; }

TeamPlanetEntry team_planet_entry(int planet, int32_t progress, int32_t story) {
  TeamPlanetEntry e;
  e.progress_text = std::to_string(progress) + "/" + std::to_string(kTeamLevels);
  e.open = team_planet_open(planet, story);
  if (!e.open) {
    e.lock_shown = true;
    e.lock_text = "Pass Lv " + std::to_string(team_planet_gate(planet));
  }
  // Runs after the gate test so that it wins: a planet with all 40 levels won shows "Coming Soon"
  // and cannot be pressed, whatever the story progress.
  if (progress >= kTeamLevels) {
    e.open = false;
    e.lock_shown = true;
    e.lock_text = "Coming Soon";
    e.finished = true;
  }
  return e;
}

// Only the returned value is clamped; the store keeps what it had. 40 is allowed, although the
// last level index is 39, because it means every level is won.
int32_t saved_team_progress(int planet) {
  const int32_t saved = ac::store().GetInt(save_keys::team_planet_level_key(planet));
  const int32_t held = std::clamp(saved, 0, int32_t(kTeamLevels));
  if (held != saved)
    ac::log().warn("3Vs3: planet {} has the saved progress {}, outside 0..{}; shown as {}", planet, saved, kTeamLevels,
                   held);
  return held;
}

// Health comes from the final attack, and combat power from both. Planet 1, level index 0, health
// factor 1.0 gives attack 720, hp 22320 and combat 200880 + 68400 + 14400 + 530 = 284210.
TeamOpponent team_opponent(int planet, int level, float health_factor) {
  TeamOpponent o;
  o.planet = held_planet(planet, "opponent");
  o.level = held_level(level, "opponent");
  // Index 14 is group 2, position 4, so special; index 11 is group 2, position 1, so ordinary.
  o.group = o.level / kTeamGroupSize;
  o.special = o.level % kTeamGroupSize == kTeamGroupSize - 1;

  o.attack = kBaseAttack[size_t(o.group)][size_t(o.level % kTeamGroupSize)];
  // The 0 in planet 1's slot means no factor; multiplying by it would wipe out the attack.
  if (const float f = kPlanetMultiplier[size_t(o.planet - 1)]; f != 0.f) o.attack = times(o.attack, f);
  // Single precision on purpose: 1.3f lies just below 1.3, so level 12 lands one below the
  // decimal product (12000 x 1.3 gives 15599).
  o.attack = times(o.attack, kGroupMultiplier[size_t(o.group)]);

  const GroupRow& row = kRows[size_t(o.group)][size_t(o.planet - 1)];
  o.mp = row.mp;
  o.crit = row.crit;
  o.rewards = o.special ? row.special : row.ordinary;

  // The product by 31 is a 32-bit integer one, taken before the health factor; it peaks at 3400000
  // x 31 = 105400000, on level 40 of planet 4.
  o.hp = times(o.attack * 31, health_factor);
  // The sum stays below 2^31 on every level (the largest is level 40 of planet 4), as the
  // 32-bit sum it is; widened here so that a future table cannot overflow it silently.
  o.combat = int64_t(o.hp) * 9 + int64_t(o.attack) * 95 + int64_t(o.mp) * 48 + int64_t(o.crit) * 106;
  return o;
}

// A float holds 24 significant bits, so combat above 16777216 may be rounded on conversion;
// multiplying by 4 adds no further error.
int64_t team_combat_shown(int64_t combat) { return static_cast<int64_t>(static_cast<float>(combat) * 4.f); }

// ---------------------------------------------------------------- the templates

namespace {

constexpr const char* kFile = "opponents/team.json";

[[noreturn]] void fail(const std::string& file, const std::string& where, const std::string& what) {
  throw ac::ContentError(file + ": field '" + where + "' " + what);
}

// Returns the names in file order. A missing key is tested first, because at() would otherwise
// throw the JSON library's own exception, without the file name.
std::vector<std::string> names_of(const nlohmann::json& planet, const char* key, const std::string& file,
                                  const std::string& where, const std::function<bool(const std::string&)>& is_template) {
  const std::string at = where + "." + key;
  if (!planet.contains(key)) throw ac::ContentError(file + ": missing field '" + at + "'");
  const nlohmann::json& list = planet.at(key);
  if (!list.is_array()) fail(file, at, "must be a list of character-template names");
  std::vector<std::string> out;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string item = at + "[" + std::to_string(i) + "]";
    if (!list[i].is_string() || list[i].get<std::string>().empty()) fail(file, item, "must be a character-template name");
    const std::string name = list[i].get<std::string>();
    if (!is_template(name)) fail(file, item, "names '" + name + "', which is no opponent template (opponents/roster.json)");
    // Distinct names are what lets parse_team_opponents() treat neighbouring pool entries as
    // different opponents.
    if (std::find(out.begin(), out.end(), name) != out.end()) fail(file, item, "repeats '" + name + "'");
    out.push_back(name);
  }
  return out;
}

}  // namespace

std::vector<TeamPlanetNames> parse_team_opponents(const nlohmann::json& j, const std::string& file,
                                                  const std::function<bool(const std::string&)>& is_template) {
  if (!j.is_object()) throw ac::ContentError(file + ": the file must hold an object");
  // Unknown keys are errors, so a misspelled one is reported rather than ignored.
  for (auto& [key, value] : j.items())
    if (key != "planets") fail(file, key, "is not known here (only 'planets')");
  const auto planets = ac::field<std::vector<nlohmann::json>>(j, "planets", file);
  if (planets.size() != size_t(kTeamPlanets))
    fail(file, "planets", "has " + std::to_string(planets.size()) + " entries; the ladders need " +
                              std::to_string(kTeamPlanets));
  std::vector<TeamPlanetNames> out;
  for (size_t p = 0; p < planets.size(); ++p) {
    const std::string where = "planets[" + std::to_string(p) + "]";
    if (!planets[p].is_object()) fail(file, where, "must be an entry {\"pool\": [...], \"specials\": [...]}");
    for (auto& [key, value] : planets[p].items())
      if (key != "pool" && key != "specials") fail(file, where + "." + key, "is not known here (only 'pool' and 'specials')");
    const std::vector<std::string> pool = names_of(planets[p], "pool", file, where, is_template);
    const std::vector<std::string> specials = names_of(planets[p], "specials", file, where, is_template);
    // With distinct names, three is the smallest pool in which three entries in a row never
    // repeat, even when the count wraps.
    if (pool.size() < size_t(kTeamSquad))
      fail(file, where + ".pool", "has " + std::to_string(pool.size()) + " names; a level meets " +
                                      std::to_string(kTeamSquad) + " different opponents");
    if (specials.size() != size_t(kTeamGroups))
      fail(file, where + ".specials",
           "has " + std::to_string(specials.size()) + " names; there is one special level in each of the " +
               std::to_string(kTeamGroups) + " groups of five levels");
    // Level L meets three pool entries in a row, counted round the pool from 3L; a special
    // level's last opponent is its group's special instead.
    TeamPlanetNames names;
    // With a pool of 4, level index 1 starts at 3 and takes entries 3, 0 and 1. Each pass adds one
    // name per slot, so a name's position equals its level index.
    for (int level = 0; level < kTeamLevels; ++level) {
      for (int k = 0; k < kTeamSquad; ++k)
        names[size_t(k)].push_back(pool[size_t(kTeamSquad * level + k) % pool.size()]);
      if (level % kTeamGroupSize == kTeamGroupSize - 1) {
        const size_t g = size_t(level / kTeamGroupSize);
        // Only the first two slots are compared: the third is about to be replaced, so it may
        // equal the special.
        for (int k = 0; k + 1 < kTeamSquad; ++k)
          if (names[size_t(k)].back() == specials[g])
            fail(file, where + ".specials[" + std::to_string(g) + "]",
                 "'" + specials[g] + "' already stands in level " + std::to_string(level + 1) + "'s squad");
        // Overwrites the name just pushed instead of adding one, which keeps the lists at 40
        // entries.
        names[kTeamSquad - 1].back() = specials[g];
      }
    }
    out.push_back(std::move(names));
  }
  return out;
}

std::vector<TeamPlanetNames> load_team_opponents() {
  std::set<std::string> paths;
  // A name counts as a template when it equals the path of a roster entry.
  for (const fight::OpponentTemplate& t : fight::opponent_roster()) paths.insert(t.path);
  return parse_team_opponents(ac::load_json(kFile), kFile, [&](const std::string& n) { return paths.count(n) != 0; });
}

const TeamPlanetNames& team_opponent_names(int planet) {
  // The first call loads the file and may throw; a later call then tries again. After success the
  // returned references stay valid until the program ends, and edits to the file are not picked
  // up.
  static const std::vector<TeamPlanetNames> all = load_team_opponents();
  return all[size_t(held_planet(planet, "opponent names") - 1)];
}

std::array<std::string, kTeamSquad> team_level_opponents(int planet, int level) {
  // The planet is held inside this call, the level by the next line; the level is 0-based, as in
  // team_opponent().
  const TeamPlanetNames& names = team_opponent_names(planet);
  const size_t l = size_t(held_level(level, "opponent names"));
  return {names[0][l], names[1][l], names[2][l]};
}

}  // namespace modes
