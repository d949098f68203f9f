/*
 * Turns a story level into an opponent. The tuning table is parsed and checked once, on first use,
 * and a lookup then joins the level's base attack with the settings of its band. Health is derived
 * from the attack and combat power from both, so they are computed in that order. Add_Boss_Status
 * draws the health factor and leaves the result in class-wide fields, where the fight finds it.
 */
#include "modes/story_boss_controller.h"

#include <algorithm>
#include <cstddef>

#include "fight/opponent/opponent_look.h"
#include "modes/opponent_numbers.h"
#include "platform/content.h"
#include "platform/content_node.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace modes {
namespace {

constexpr const char* kTableFile = "tuning/story_opponents.json";

// The last band starting at or below the level wins: with bands from 1 and 31, level 30 gets the
// first and level 31 the second. This needs a non-empty list in ascending order, which
// parse_story_table enforces.
const StoryBand& band_of(const StoryTable& t, int level) {
  const StoryBand* b = &t.bands.front();
  for (const StoryBand& x : t.bands)
    if (level >= x.first_level) b = &x;
  return *b;
}

}  // namespace

StoryTable parse_story_table(const nlohmann::json& j, const std::string& file) {
  const ac::ContentNode root(j, file);
  root.only({"base_attack", "bands", "health_per_attack", "opponent_in_ten"});
  StoryTable t;
  t.health_per_attack = root.at("health_per_attack").whole32(1, 1000);

  const std::vector<ac::ContentNode> bands = root.at("bands").items();
  if (bands.empty()) root.at("bands").fail("must list at least one band");
  for (const ac::ContentNode& b : bands) {
    b.only({"first_level", "maximum_energy", "critical_value", "attack_multiplier"});
    StoryBand band;
    band.first_level = int(b.at("first_level").whole(1, kStoryLevels));
    if (t.bands.empty() && band.first_level != 1) b.at("first_level").fail("must be 1: the first band starts the story");
    if (!t.bands.empty() && band.first_level <= t.bands.back().first_level)
      b.at("first_level").fail("must be above the band before's (" + std::to_string(t.bands.back().first_level) + ")");
    band.mp = b.at("maximum_energy").whole32(1, 100000);
    band.crit = b.at("critical_value").whole32(0, 100);
    band.multiplier = b.at("attack_multiplier").number(1, 100);
    t.bands.push_back(band);
  }

  // Read after the bands, because each attack is checked with its band's multiplier. Levels run
  // along the rows: r = 2, c = 3 is level 24, stored at index 23.
  const std::vector<ac::ContentNode> rows = root.at("base_attack").items(kStoryLevels / 10);
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::vector<ac::ContentNode> row = rows[r].items(10);
    for (size_t c = 0; c < row.size(); ++c) {
      const int level = int(r * 10 + c + 1);
      const int32_t base = row[c].whole32(1, INT32_MAX);
      const StoryBand& band = band_of(t, level);
      // Held in 64 bits so that an oversized product reaches check_fits intact: 2,000,000,000 x 2
      // would not fit in an int32_t.
      const int64_t attack = int64_t(double(base) * double(band.multiplier));
      check_fits(row[c], attack, t.health_per_attack, band.mp, band.crit, ("level " + std::to_string(level) + "'s opponent").c_str());
      t.base_attack[size_t(level - 1)] = base;
    }
  }

  const std::vector<ac::ContentNode> in_ten = root.at("opponent_in_ten").items(10);
  for (size_t i = 0; i < in_ten.size(); ++i)
    t.opponent_in_ten[i] = int(in_ten[i].whole(0, fight::kStoryOpponents / (kStoryLevels / 10) - 1));
  return t;
}

StoryTable load_story_table() { return parse_story_table(ac::load_json(kTableFile), kTableFile); }

const StoryTable& story_table() {
  // Initialised by the first call. If loading throws, the static stays uninitialised and the next
  // call tries again.
  static const StoryTable t = load_story_table();
  return t;
}

StoryOpponent story_opponent(int level, float health_factor) { return story_opponent(story_table(), level, health_factor); }

StoryOpponent story_opponent(const StoryTable& t, int level, float health_factor) {
  if (level < 1 || level > kStoryLevels) {
    const int clamped = std::clamp(level, 1, kStoryLevels);
    ac::log().warn("story opponent: level {} is outside 1..{}; using {}", level, kStoryLevels, clamped);
    level = clamped;
  }
  StoryOpponent o;
  // Subtracting 1 first keeps a multiple of ten in its own group: level 40 gives q = 3, r = 9, so
  // its template is 15 plus opponent_in_ten[9].
  const int q = (level - 1) / 10, r = (level - 1) % 10;
  o.template_index = 5 * q + t.opponent_in_ten[size_t(r)];

  const StoryBand& band = band_of(t, level);
  o.attack = times(t.base_attack[size_t(level - 1)], band.multiplier);
  o.mp = band.mp;
  o.crit = band.crit;
  o.hp = drawn_health(o.attack, t.health_per_attack, health_factor);
  o.combat = combat_power(o.hp, o.attack, o.mp, o.crit);
  return o;
}

}  // namespace modes

void Story_Boss_Controller::Add_Boss_Status(int32_t story_Level) {
  const float health_factor = engine().random().range(1.0f, 1.1f);
  const modes::StoryOpponent o = modes::story_opponent(story_Level, health_factor);
  // An index without a name is logged and leaves the previous name standing; the numbers below are
  // set either way.
  if (o.template_index >= 0 && size_t(o.template_index) < boss_Loca_Name.size())
    boss_Loca_Static = boss_Loca_Name[size_t(o.template_index)];
  else
    ac::log().error("story opponent: no template name at index {} ({} names)", o.template_index,
                    boss_Loca_Name.size());
  story_Boss_Attack = o.attack;
  story_Boss_Mp = o.mp;
  story_Boss_Crit = o.crit;
  story_Boss_Hp = o.hp;
  story_Boss_Combat = o.combat;
}
