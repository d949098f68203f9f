/*
 * Turns two JSON files into the numbers and character names of the 3Vs3 ladders. The parse
 * functions check a whole file and throw on the first bad field, while team_table() and
 * team_opponent_names() each keep one parsed copy for the process. Lookups by planet and level
 * read those copies: team_opponent() works out a level's strength and rewards, and
 * team_level_opponents() gives its names. Planets count from 1 and levels from 0, so a planet is
 * lowered by one before it indexes an array.
 */
#include "modes/team_ladder.h"

#include <algorithm>
#include <cstddef>
#include <set>

#include <nlohmann/json.hpp>

#include "core/save_keys.h"
#include "fight/opponent/opponent_content.h"
#include "modes/opponent_numbers.h"
#include "platform/content.h"
#include "platform/content_node.h"
#include "platform/log.h"
#include "platform/store.h"

namespace modes {

namespace {

constexpr const char* kTableFile = "tuning/team_ladder.json";

// An out-of-range planet is logged and moved to the nearest end, so 0 becomes 1 and 9 becomes 4.
// `what` only tells the log which lookup asked.
int held_planet(int planet, const char* what) {
  const int p = std::clamp(planet, 1, kTeamPlanets);
  if (p != planet) ac::log().warn("3Vs3: {}: planet {} is outside 1..{}; using {}", what, planet, kTeamPlanets, p);
  return p;
}

// The highest index is 39, so the progress of a finished ladder, 40, is logged and held to the
// last level.
int held_level(int level, const char* what) {
  const int l = std::clamp(level, 0, kTeamLevels - 1);
  if (l != level) ac::log().warn("3Vs3: {}: level index {} is outside 0..{}; using {}", what, level, kTeamLevels - 1, l);
  return l;
}

}  // namespace

// The planets and health_per_attack are read before the groups, because the check inside the group
// loop multiplies by them. Position in each list is the index, so the first entry under "planets"
// is planet 1.
TeamTable parse_team_table(const nlohmann::json& j, const std::string& file) {
  const ac::ContentNode root(j, file);
  root.only({"planets", "health_per_attack", "groups"});
  TeamTable t;
  const std::vector<ac::ContentNode> planets = root.at("planets").items(kTeamPlanets);
  for (size_t p = 0; p < planets.size(); ++p) {
    planets[p].only({"need_Level_Story_Pass", "attack_multiplier"});
    // The top value stops one short of INT32_MAX, which team_planet_gate() returns for planets
    // that do not exist.
    t.gate[p] = planets[p].at("need_Level_Story_Pass").whole32(0, INT32_MAX - 1);
    t.planet_multiplier[p] = planets[p].at("attack_multiplier").number(1, 100);
  }
  t.health_per_attack = root.at("health_per_attack").whole32(1, 1000);

  constexpr int32_t kMostPaid = 100000000;
  auto rewards = [&](const ac::ContentNode& n) {
    n.only({"gold", "gems", "balls"});
    return TeamRewards{n.at("gold").whole32(0, kMostPaid), n.at("gems").whole32(0, kMostPaid),
                       n.at("balls").whole32(0, kMostPaid)};
  };
  const std::vector<ac::ContentNode> groups = root.at("groups").items(kTeamGroups);
  for (size_t g = 0; g < groups.size(); ++g) {
    groups[g].only({"base_attack", "group_multiplier", "planets"});
    TeamGroup& group = t.groups[g];
    group.multiplier = groups[g].at("group_multiplier").number(1, 100);
    const std::vector<ac::ContentNode> rows = groups[g].at("planets").items(kTeamPlanets);
    for (size_t p = 0; p < rows.size(); ++p) {
      rows[p].only({"maximum_energy", "critical_value", "ordinary", "special"});
      group.planets[p] = {rows[p].at("maximum_energy").whole32(1, 100000), rows[p].at("critical_value").whole32(0, 100),
                          rewards(rows[p].at("ordinary")), rewards(rows[p].at("special"))};
    }
    const std::vector<ac::ContentNode> attacks = groups[g].at("base_attack").items(kTeamGroupSize);
    for (size_t l = 0; l < attacks.size(); ++l) {
      group.base_attack[l] = attacks[l].whole32(1, INT32_MAX);
      for (size_t p = 0; p < size_t(kTeamPlanets); ++p) {
        // Worked out in double and passed on as int64_t so that an oversized attack reaches
        // check_fits() without overflowing on the way: the largest inputs, INT32_MAX x 100 x 100,
        // come to about 2.1e13.
        const double attack = double(group.base_attack[l]) * t.planet_multiplier[p] * group.multiplier;
        // The message counts levels as the screen does, from 1: group index 2 and attack index 1
        // give 2 x 5 + 1 + 1, level 12.
        check_fits(attacks[l], int64_t(attack), t.health_per_attack, group.planets[p].mp, group.planets[p].crit,
                   ("planet " + std::to_string(p + 1) + "'s level " + std::to_string(g * kTeamGroupSize + l + 1)).c_str());
      }
    }
  }
  return t;
}

TeamTable load_team_table() { return parse_team_table(ac::load_json(kTableFile), kTableFile); }

// The file is read on the first call. If that load throws, the static stays uninitialised and the
// next call tries again.
const TeamTable& team_table() {
  static const TeamTable t = load_team_table();
  return t;
}

// No int32_t is greater than INT32_MAX, so the strict comparison in team_planet_open() keeps such
// a planet closed whatever the story value.
int32_t team_planet_gate(int planet) {
  if (planet < 1 || planet > kTeamPlanets) return INT32_MAX;
  return team_table().gate[size_t(planet - 1)];
}

// The comparison is strict because `story` is the first level not yet won: a gate of 20 stays shut
// at story 20 and opens at 21.
bool team_planet_open(int planet, int32_t story) { return team_planet_gate(planet) < story; }

TeamPlanetEntry team_planet_entry(int planet, int32_t progress, int32_t story) {
  TeamPlanetEntry e;
  e.progress_text = std::to_string(progress) + "/" + std::to_string(kTeamLevels);
  e.open = team_planet_open(planet, story);
  if (!e.open) {
    e.lock_shown = true;
    e.lock_text = "Pass Lv " + std::to_string(team_planet_gate(planet));
  }
  // Tested last so that it overrides the gate's result: at progress 40 the entry is closed and
  // reads "Coming Soon", even if the story has not passed the gate.
  if (progress >= kTeamLevels) {
    e.open = false;
    e.lock_shown = true;
    e.lock_text = "Coming Soon";
    e.finished = true;
  }
  return e;
}

int32_t saved_team_progress(int planet) {
  const int32_t saved = ac::store().GetInt(save_keys::team_planet_level_key(planet));
  // The upper end is 40, not 39 as in held_level(), since 40 means that every level is won. Only
  // the returned value is held; the store is not written.
  const int32_t held = std::clamp(saved, 0, int32_t(kTeamLevels));
  if (held != saved)
    ac::log().warn("3Vs3: planet {} has the saved progress {}, outside 0..{}; shown as {}", planet, saved, kTeamLevels,
                   held);
  return held;
}

TeamOpponent team_opponent(int planet, int level, float health_factor) {
  return team_opponent(team_table(), planet, level, health_factor);
}

// The steps build on each other: attack needs the group and planet, health needs the final attack,
// and combat power needs the health. The health factor therefore changes hp and combat but leaves
// attack alone.
TeamOpponent team_opponent(const TeamTable& t, int planet, int level, float health_factor) {
  TeamOpponent o;
  o.planet = held_planet(planet, "opponent");
  o.level = held_level(level, "opponent");
  // Both values come from the held level, which keeps the indexes below in range. Index 14, shown
  // as level 15, gives group 14 / 5 = 2 and is special because 14 % 5 = 4.
  o.group = o.level / kTeamGroupSize;
  o.special = o.level % kTeamGroupSize == kTeamGroupSize - 1;

  const TeamGroup& group = t.groups[size_t(o.group)];
  o.attack = times(group.base_attack[size_t(o.level % kTeamGroupSize)], t.planet_multiplier[size_t(o.planet - 1)]);
  // Single precision on purpose: 1.3f lies just below 1.3, so level 12 lands one below the
  // decimal product (12000 x 1.3 gives 15599).
  o.attack = times(o.attack, group.multiplier);

  const TeamGroupPlanet& row = group.planets[size_t(o.planet - 1)];
  o.mp = row.mp;
  o.crit = row.crit;
  o.rewards = o.special ? row.special : row.ordinary;

  o.hp = drawn_health(o.attack, t.health_per_attack, health_factor);
  o.combat = combat_power(o.hp, o.attack, o.mp, o.crit);
  return o;
}

// A float holds whole numbers exactly only up to 2^24, so larger values may be rounded before the
// multiplication: 16777217 becomes 16777216 and shows as 67108864, not 67108868.
int64_t team_combat_shown(int64_t combat) { return static_cast<int64_t>(static_cast<float>(combat) * 4.f); }

// ---------------------------------------------------------------- the templates

namespace {

constexpr const char* kFile = "opponents/team.json";

[[noreturn]] void fail(const std::string& file, const std::string& where, const std::string& what) {
  throw ac::field_error(file, where, what);
}

// Returns the names in file order, and an empty list passes, since the caller checks the lengths.
// Duplicates are looked for within this one list only; a clash between pool and specials is found
// while the levels are expanded.
std::vector<std::string> names_of(const nlohmann::json& planet, const char* key, const std::string& file,
                                  const std::string& where, const std::function<bool(const std::string&)>& is_template) {
  const std::string at = where + "." + key;
  if (!planet.contains(key)) throw ac::ContentError(file + ": missing field " + ac::quoted_text(at));
  const nlohmann::json& list = planet.at(key);
  if (!list.is_array()) fail(file, at, "must be a list of character-template names");
  std::vector<std::string> out;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string item = at + "[" + std::to_string(i) + "]";
    // The type is tested first because get<std::string>() throws the JSON library's own error on
    // another type, which would not name the file and field.
    if (!list[i].is_string() || list[i].get<std::string>().empty()) fail(file, item, "must be a character-template name");
    const std::string name = list[i].get<std::string>();
    if (!is_template(name)) fail(file, item, "names " + ac::quoted_text(name) + ", which is no opponent template (opponents/roster.json)");
    if (std::find(out.begin(), out.end(), name) != out.end()) fail(file, item, "repeats " + ac::quoted_text(name));
    out.push_back(name);
  }
  return out;
}

}  // namespace

// Each planet's short pool and special lists are expanded into one name per level for each squad
// position. Every level appends exactly one name to each of the three lists, so a level's index is
// also its index in them.
std::vector<TeamPlanetNames> parse_team_opponents(const nlohmann::json& j, const std::string& file,
                                                  const std::function<bool(const std::string&)>& is_template) {
  if (!j.is_object()) throw ac::ContentError(file + ": the file must hold an object");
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
    // With at least three names and no repeats, any three entries in a row round the pool are
    // different, even where the count wraps.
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
    for (int level = 0; level < kTeamLevels; ++level) {
      for (int k = 0; k < kTeamSquad; ++k)
        names[size_t(k)].push_back(pool[size_t(kTeamSquad * level + k) % pool.size()]);
      // For a pool of seven, level index 4 starts at 12 and takes entries 5, 6 and 0; as the last
      // of its five it then has entry 0 replaced by specials[0].
      if (level % kTeamGroupSize == kTeamGroupSize - 1) {
        const size_t g = size_t(level / kTeamGroupSize);
        // Only the first two positions are compared. The third is about to be overwritten, so a
        // special equal to the pool name there is accepted.
        for (int k = 0; k + 1 < kTeamSquad; ++k)
          if (names[size_t(k)].back() == specials[g])
            fail(file, where + ".specials[" + std::to_string(g) + "]",
                 ac::quoted_text(specials[g]) + " already stands in level " + std::to_string(level + 1) + "'s squad");
        names[kTeamSquad - 1].back() = specials[g];
      }
    }
    out.push_back(std::move(names));
  }
  return out;
}

std::vector<TeamPlanetNames> load_team_opponents() {
  std::set<std::string> paths;
  // A name in the opponents file must equal a roster template's `path`; the set makes each of
  // those checks a quick lookup.
  for (const fight::OpponentTemplate& t : fight::opponent_roster()) paths.insert(t.path);
  return parse_team_opponents(ac::load_json(kFile), kFile, [&](const std::string& n) { return paths.count(n) != 0; });
}

const TeamPlanetNames& team_opponent_names(int planet) {
  static const std::vector<TeamPlanetNames> all = load_team_opponents();
  return all[size_t(held_planet(planet, "opponent names") - 1)];
}

// The planet is held inside team_opponent_names() and the level here, so each bad argument is
// logged once and the three names come from the same level.
std::array<std::string, kTeamSquad> team_level_opponents(int planet, int level) {
  const TeamPlanetNames& names = team_opponent_names(planet);
  const size_t l = size_t(held_level(level, "opponent names"));
  return {names[0][l], names[1][l], names[2][l]};
}

}  // namespace modes
