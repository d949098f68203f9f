// The 3Vs3 ladders as rules: planet gates, each level's opponents and rewards, the template
// names of content/opponents/team.json, and `aura-clash-sim inspect team` printing the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim_process.h"

#include "game/boot.h"
#include "core/save_keys.h"
#include "fight/opponent/opponent_content.h"
#include "modes/team_ladder.h"
#include "platform/content.h"
#include "platform/store.h"
#include "expect_log.h"

namespace {

using nlohmann::json;

// One row is one level, checked at both ends of the health factor. Attack, mp and crit stand once
// because the factor moves only the health; rewards are in the order gold, gems, balls.
struct OpponentCase {
  const char* what;
  int planet;
  int level;  // 0-based, the saved progress
  bool special;
  int32_t attack, mp, crit;
  int32_t hp_low, hp_high;  // at the health factor's ends, 1.0 and 1.1
  modes::TeamRewards rewards;
};

// Health is 31 times the truncated attack, then times the factor, and the fraction is dropped
// again. Planet 1 level 1 gives 720 x 31 = 22320 and x 1.1 = 24552; level 12 gives 15599 x 31 =
// 483569, and 531925.9 becomes 531925. A change to one attack figure therefore moves both health
// figures of its row.
const OpponentCase kOpponents[] = {
    {"planet 1 level 1", 1, 0, false, 720, 300, 5, 22320, 24552, {25000, 100, 75}},
    // 600 x 4, then x 1.2.
    {"planet 4 level 1", 4, 0, false, 2880, 350, 10, 89280, 98208, {55000, 160, 120}},
    {"planet 1 level 5 (special)", 1, 4, true, 4800, 300, 5, 148800, 163680, {50000, 150, 100}},
    // 12000 x 1.3 in single precision: 1.3f lies below 1.3, so one less than 15600.
    {"planet 1 level 12", 1, 11, false, 15599, 400, 15, 483569, 531925, {35000, 120, 85}},
    // 500000 x 4 x 1.7.
    {"planet 4 level 40 (special)", 4, 39, true, 3400000, 1000, 45, 105400000, 115940000, {230000, 450, 270}},
    // The planet factor is truncated before the group's: 1500 x 2.8 = 4200 (4199.99... in
    // single precision rounds to 4200), then x 1.2 = 5040.
    {"planet 3 level 3", 3, 2, false, 5040, 330, 10, 156240, 171864, {40000, 140, 100}},
    {"planet 2 level 36", 2, 35, false, 749700, 770, 35, 23240700, 25564770, {90000, 200, 150}},
};

TEST(TeamLadder, EachLevelsOpponentsAndRewardsFollowTheTables) {
  for (const OpponentCase& c : kOpponents) {
    SCOPED_TRACE(c.what);
    const modes::TeamOpponent low = modes::team_opponent(c.planet, c.level, 1.0f);
    // The second call differs only in the health factor, so the attack must come out the same
    // while the health reaches its upper end.
    const modes::TeamOpponent high = modes::team_opponent(c.planet, c.level, 1.1f);
    EXPECT_EQ(low.special, c.special);
    // Integer division puts five levels in a group: levels 0 to 4 are group 0, and level 39, the
    // last, is group 7. The special level is the last of its five, as with 4 and 39 in the table.
    EXPECT_EQ(low.group, c.level / 5);
    EXPECT_EQ(low.attack, c.attack);
    EXPECT_EQ(high.attack, c.attack);
    EXPECT_EQ(low.mp, c.mp);
    EXPECT_EQ(low.crit, c.crit);
    EXPECT_EQ(low.hp, c.hp_low);
    EXPECT_EQ(high.hp, c.hp_high);
    EXPECT_EQ(low.rewards.gold, c.rewards.gold);
    EXPECT_EQ(low.rewards.gems, c.rewards.gems);
    EXPECT_EQ(low.rewards.balls, c.rewards.balls);
    // Combat power is rebuilt from the row rather than from the returned fields. The first row
    // gives 22320 x 9 + 720 x 95 + 300 x 48 + 5 x 106 = 284210, the figure used again in the next
    // test.
    EXPECT_EQ(low.combat, int64_t(c.hp_low) * 9 + int64_t(c.attack) * 95 + c.mp * 48 + c.crit * 106);
  }
}

TEST(TeamLadder, TheStrongestLevelStaysBelowTwoToTheThirtyOneAndIsShownFourTimes) {
  int64_t strongest = 0;
  // Every level is tried at the top health factor, since a retuned table could make some other
  // level the strongest. The check below then ties the maximum to the last level of planet 4.
  for (int p = 1; p <= modes::kTeamPlanets; ++p)
    for (int l = 0; l < modes::kTeamLevels; ++l) strongest = std::max(strongest, modes::team_opponent(p, l, 1.1f).combat);
  EXPECT_EQ(strongest, modes::team_opponent(4, 39, 1.1f).combat);
  EXPECT_EQ(strongest, 1366512770);  // 115940000 x 9 + 3400000 x 95 + 1000 x 48 + 45 x 106
  // The unmultiplied power has to fit a signed 32-bit integer. The shown figure does not: four
  // times the strongest is above 5.4 billion, so it needs a 64-bit type.
  EXPECT_LT(strongest, int64_t(1) << 31);
  // Taken in single precision first: 1366512770 becomes 1366512768, then times four.
  EXPECT_EQ(modes::team_combat_shown(strongest), 5466051072);
  // A small power comes through exactly, because single precision holds whole numbers up to 2^24
  // without loss: 284210 x 4 = 1136840.
  EXPECT_EQ(modes::team_combat_shown(modes::team_opponent(1, 0, 1.0f).combat), 4 * 284210);
}

TEST(TeamLadder, LevelsAndPlanetsOutsideTheLaddersAreHeldToThem) {
  const ac::test::ExpectLog warned("3Vs3: opponent:");
  // Levels count from 0, so 40 is already one past the end and is held to 39. Below, -3 is held to
  // level 0, whose attack on planet 1 is 720.
  EXPECT_EQ(modes::team_opponent(1, 40, 1.0f).level, 39);
  EXPECT_EQ(modes::team_opponent(1, -3, 1.0f).attack, 720);
  EXPECT_EQ(modes::team_opponent(9, 0, 1.0f).attack, 2880);  // planet 4
  EXPECT_EQ(modes::team_opponent(0, 0, 1.0f).planet, 1);
}

// The planet counts from 1. Progress is the number of levels won there, 0 to 40, and story is the
// saved story value, which is one above the last story level passed.
struct GateCase {
  int planet, progress, story;
  bool open;
  const char* lock_text;  // "" when the lock is hidden
  bool finished;
};

// Planets 2, 3 and 4 wait for story levels 20, 40 and 60. The story value must be above the gate,
// not equal to it: 20 still shows the lock of planet 2, and 21 opens it. A progress of 40 closes a
// planet again, whatever the story value is, and its text replaces the gate's.
TEST(TeamLadder, StoryProgressOpensThePlanetsAndAFinishedOneIsComingSoon) {
  const GateCase cases[] = {
      // First run: story value 1.
      {1, 0, 1, true, "", false},
      {2, 0, 1, false, "Pass Lv 20", false},
      {3, 0, 1, false, "Pass Lv 40", false},
      {4, 0, 1, false, "Pass Lv 60", false},
      {2, 0, 20, false, "Pass Lv 20", false},
      {2, 0, 21, true, "", false},
      {4, 12, 61, true, "", false},
      {1, 39, 1, true, "", false},
      {1, 40, 151, false, "Coming Soon", true},
      // A finished planet says so even when the story has not opened it.
      {3, 40, 1, false, "Coming Soon", true},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE("planet " + std::to_string(c.planet) + " progress " + std::to_string(c.progress) + " story " +
                 std::to_string(c.story));
    const modes::TeamPlanetEntry e = modes::team_planet_entry(c.planet, c.progress, c.story);
    EXPECT_EQ(e.progress_text, std::to_string(c.progress) + "/40");
    EXPECT_EQ(e.open, c.open);
    EXPECT_EQ(e.lock_shown, std::string(c.lock_text) != "");
    // The text is compared only while the lock is shown; for an open planet the test leaves it
    // free.
    if (e.lock_shown) {
      EXPECT_EQ(e.lock_text, c.lock_text);
    }
    EXPECT_EQ(e.finished, c.finished);
  }
  // Planet numbers outside 1 to 4 stay shut even with a story value far above the last gate.
  // Unlike team_opponent, this rule does not move them to the nearest planet.
  EXPECT_FALSE(modes::team_planet_open(5, 1000));
  EXPECT_FALSE(modes::team_planet_open(0, 1000));
}

TEST(TeamLadder, ADamagedSavedProgressIsHeldToTheLadder) {
  const ac::test::ExpectLog warned("has the saved progress");
  ac::install_store(ac::Store::in_memory());
  ac::store().SetInt(save_keys::team_planet_level_key(1), -4);
  ac::store().SetInt(save_keys::team_planet_level_key(2), 99);
  ac::store().SetInt(save_keys::team_planet_level_key(3), 17);
  EXPECT_EQ(modes::saved_team_progress(1), 0);
  // The upper bound is 40, not 39: a saved progress counts won levels, so 40 is a valid value and
  // means the ladder is finished.
  EXPECT_EQ(modes::saved_team_progress(2), 40);
  EXPECT_EQ(modes::saved_team_progress(3), 17);
  // Nothing was saved for planet 4 in this fresh store, and a missing value reads as no progress.
  EXPECT_EQ(modes::saved_team_progress(4), 0);
  EXPECT_EQ(ac::store().GetInt(save_keys::team_planet_level_key(1)), -4);  // only read
}

// ---------------------------------------------------------------- the template names

json small_file() {
  // The first pool has four names, so walking it in threes shifts the squad from level to level.
  // The others have three, the fewest the parser accepts, and repeat the same squad. Each planet
  // has eight specials, one for each group of five levels.
  return json::parse(R"({"planets": [
    {"pool": ["a", "b", "c", "d"], "specials": ["s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8"]},
    {"pool": ["a", "b", "c"], "specials": ["s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8"]},
    {"pool": ["a", "b", "c"], "specials": ["s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8"]},
    {"pool": ["a", "b", "c"], "specials": ["s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8"]}]})");
}
// Accepts every name, so the walking order can be tested with short made-up names that are no
// opponent templates.
bool any_name(const std::string&) { return true; }

TEST(TeamOpponentNames, APoolIsWalkedThreeAtATimeAndSpecialLevelsEndWithTheirGroupsSpecial) {
  const auto planets = modes::parse_team_opponents(small_file(), "opponents/team.json", any_name);
  ASSERT_EQ(planets.size(), 4u);
  const modes::TeamPlanetNames& p1 = planets[0];
  for (const auto& list : p1) ASSERT_EQ(list.size(), 40u);
  // The lists are indexed by place in the squad first and by level second, so one level's squad is
  // gathered across the three lists.
  auto level = [&](int l) { return std::vector<std::string>{p1[0][size_t(l)], p1[1][size_t(l)], p1[2][size_t(l)]}; };
  EXPECT_EQ(level(0), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(level(1), (std::vector<std::string>{"d", "a", "b"}));  // round the pool
  EXPECT_EQ(level(2), (std::vector<std::string>{"c", "d", "a"}));
  EXPECT_EQ(level(4), (std::vector<std::string>{"a", "b", "s1"}));  // level 5: special
  // A special level still uses up three steps of the pool, although its third name is replaced.
  // Level index 9 starts at step 27, and 27 mod 4 = 3 is "d"; if the special took only two steps,
  // it would start at "c".
  EXPECT_EQ(level(9), (std::vector<std::string>{"d", "a", "s2"}));
  EXPECT_EQ(level(39), (std::vector<std::string>{"b", "c", "s8"}));
}

TEST(TeamOpponentNames, BadContentIsNamedByFileAndField) {
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
    const char* message;
  };
  const Case cases[] = {
      {"three planets", [](json& j) { j["planets"].erase(3); }, "field 'planets' has 3 entries; the ladders need 4"},
      {"a short pool", [](json& j) { j["planets"][1]["pool"] = {"a", "b"}; },
       "field 'planets[1].pool' has 2 names; a level meets 3 different opponents"},
      {"a repeat", [](json& j) { j["planets"][0]["pool"][2] = "a"; }, "field 'planets[0].pool[2]' repeats 'a'"},
      {"seven specials", [](json& j) { j["planets"][2]["specials"].erase(7); },
       "field 'planets[2].specials' has 7 names; there is one special level in each of the 8 groups"},
      // Level 5 of a three-name pool meets "a" and "b" before its special.
      {"a special in its squad", [](json& j) { j["planets"][3]["specials"][0] = "b"; },
       "field 'planets[3].specials[0]' 'b' already stands in level 5's squad"},
      {"not a template", [](json& j) { j["planets"][0]["specials"][6] = "nobody"; },
       "field 'planets[0].specials[6]' names 'nobody', which is no opponent template"},
      {"an empty name", [](json& j) { j["planets"][0]["pool"][0] = ""; },
       "field 'planets[0].pool[0]' must be a character-template name"},
      {"a number", [](json& j) { j["planets"][0]["pool"][1] = 7; },
       "field 'planets[0].pool[1]' must be a character-template name"},
      {"a missing list", [](json& j) { j["planets"][1].erase("specials"); }, "missing field 'planets[1].specials'"},
      {"an unknown field", [](json& j) { j["planets"][0]["pools"] = json::array(); },
       "field 'planets[0].pools' is not known here"},
      {"an unknown top field", [](json& j) { j["planet"] = 1; }, "field 'planet' is not known here"},
  };
  // Only "nobody" is unknown, so the other edits are refused for their own fault and not for an
  // unknown name.
  const auto known = [](const std::string& n) { return n != "nobody"; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case edits a new copy; otherwise the damage of one case would carry into the next and
    // could be reported in its place.
    json j = small_file();
    c.edit(j);
    try {
      modes::parse_team_opponents(j, "opponents/team.json", known);
      ADD_FAILURE() << "accepted";
    } catch (const ac::ContentError& e) {
      const std::string m = e.what();
      // Searching backwards from position 0 can match only at the very start, so this checks that
      // the message begins with the file name.
      EXPECT_EQ(m.rfind("opponents/team.json: ", 0), 0u) << m;
      EXPECT_NE(m.find(c.message), std::string::npos) << m;
    }
  }
}

TEST(TeamOpponentNames, TheShippedLaddersNameOpponentTemplatesWithThreeFacesALevel) {
  ac::install_store(ac::Store::in_memory());
  game::boot();
  std::set<std::string> paths;
  for (const fight::OpponentTemplate& t : fight::opponent_roster()) paths.insert(t.path);
  for (int p = 1; p <= modes::kTeamPlanets; ++p)
    for (int l = 0; l < modes::kTeamLevels; ++l) {
      // This gives one level's three names, while team_opponent_names gives a whole planet's
      // lists. The last check in the loop ties the two views together for the first place.
      const auto names = modes::team_level_opponents(p, l);
      const std::set<std::string> distinct(names.begin(), names.end());
      EXPECT_EQ(distinct.size(), 3u) << "planet " << p << " level " << l + 1;
      for (const std::string& n : names) EXPECT_TRUE(paths.count(n)) << n;
      EXPECT_EQ(names[0], modes::team_opponent_names(p)[0][size_t(l)]);
    }
  // Each planet has faces of its own on its ordinary levels.
  EXPECT_NE(modes::team_level_opponents(1, 0)[0], modes::team_level_opponents(4, 0)[0]);
}

// ---------------------------------------------------------------- inspect team

TEST(TeamInspect, PrintsTheLevelAfterTheSavedCountFromTheSameRules) {
  sim_process::TempDir scratch{"aura-teaminspect"};
  struct Case {
    int planet, progress;
  };
  // The number of levels won is also the 0-based index of the next level, so progress goes to
  // team_opponent unchanged, and the tool prints it plus one. Progress 4 and 39 lead to special
  // levels.
  for (const Case c : {Case{1, 0}, Case{4, 0}, Case{1, 4}, Case{1, 11}, Case{4, 39}}) {
    SCOPED_TRACE("planet " + std::to_string(c.planet) + " progress " + std::to_string(c.progress));
    const auto r = sim_process::run(
        {"inspect", "team", "--planet", std::to_string(c.planet), "--progress", std::to_string(c.progress)},
        scratch.path);
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_FALSE(r.out.empty());
    // The output must be a single line ended by its only newline. The emptiness check has to come
    // first: for an empty string both sides would be npos and this would pass.
    ASSERT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
    const json j = json::parse(r.out);
    const modes::TeamOpponent low = modes::team_opponent(c.planet, c.progress, 1.0f);
    const modes::TeamOpponent high = modes::team_opponent(c.planet, c.progress, 1.1f);
    for (const char* key : {"template", "attack", "energy", "crit", "health_min", "health_max", "combat_power_min",
                            "combat_power_max", "gold", "gems", "balls", "fragments", "special"})
      EXPECT_TRUE(j.contains(key)) << key;
    ASSERT_TRUE(j["template"].is_array());
    ASSERT_EQ(j["template"].size(), 3u);
    EXPECT_EQ(j["level"], c.progress + 1);
    EXPECT_EQ(j["attack"], low.attack);
    EXPECT_EQ(j["energy"], low.mp);
    EXPECT_EQ(j["crit"], low.crit);
    EXPECT_EQ(j["health_min"], low.hp);
    EXPECT_EQ(j["health_max"], high.hp);
    EXPECT_EQ(j["combat_power_min"], low.combat);
    EXPECT_EQ(j["combat_power_max"], high.combat);
    EXPECT_EQ(j["gold"], low.rewards.gold);
    EXPECT_EQ(j["gems"], low.rewards.gems);
    EXPECT_EQ(j["balls"], low.rewards.balls);
    // The key must be present, as checked above, but holds null: this ladder's rewards are gold,
    // gems and balls.
    EXPECT_TRUE(j["fragments"].is_null());
    EXPECT_EQ(j["special"], low.special);
  }
  // The worked figures, as the tool prints them.
  const auto r = sim_process::run({"inspect", "team", "--planet", "4", "--progress", "39"}, scratch.path);
  const json j = json::parse(r.out);
  // Fixed figures catch a change that the comparisons above would miss, where the rules and the
  // tool move together. The health is 3400000 x 31 x 1.1.
  EXPECT_EQ(j["attack"], 3400000);
  EXPECT_EQ(j["health_max"], 115940000);
  EXPECT_EQ(j["special"], true);
  EXPECT_EQ(j["gold"], 230000);
}

}  // namespace

// The numbers come from content/tuning/team_ladder.json: an edit there moves the ladder.
TEST(TeamLadder, TheContentTableDecides) {
  json j = ac::load_json("tuning/team_ladder.json");
  // The arrays count from 0, so index 1 is planet 2, the planet asked for below. The edits touch
  // only this copy in memory, and the parsed table is handed to team_opponent directly.
  j["planets"][1]["attack_multiplier"] = 2;
  j["groups"][0]["base_attack"][0] = 1000;
  j["groups"][0]["planets"][1]["ordinary"]["gems"] = 999;
  j["health_per_attack"] = 10;
  const modes::TeamTable t = modes::parse_team_table(j, "edited");
  const modes::TeamOpponent o = modes::team_opponent(t, 2, 0, 1.0f);
  EXPECT_EQ(o.attack, 2400);  // 1000 x 2 x 1.2
  // The edited ratio of 10 takes the place of 31: 2400 x 10 at health factor 1.0.
  EXPECT_EQ(o.hp, 24000);
  EXPECT_EQ(o.rewards.gems, 999);
}
