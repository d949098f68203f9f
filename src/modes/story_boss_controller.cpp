#include "modes/story_boss_controller.h"

#include <algorithm>
#include <cstddef>

#include "fight/opponent/opponent_look.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace modes {
namespace {

// Base attack per level, ten levels a row.
constexpr std::array<int32_t, kStoryLevels> kBaseAttack = {
    80,      120,     150,     200,     350,     300,     400,     520,     600,     900,
    780,     950,     1150,    1350,    1800,    1600,    1850,    2150,    2600,    3500,
    3000,    3500,    4100,    4700,    6200,    5400,    6250,    7000,    7800,    10000,
    8700,    9600,    10600,   11800,   15000,   13000,   15000,   17000,   19000,   25000,
    21000,   23500,   26000,   28500,   35000,   31000,   33500,   36000,   39000,   48000,
    42000,   45000,   48000,   51000,   65000,   54000,   57500,   61000,   65000,   85000,
    69000,   73000,   77000,   81000,   100000,  86000,   91000,   97000,   103000,  135000,
    110000,  117000,  124000,  131000,  155000,  138000,  146000,  153000,  160000,  200000,
    168000,  176000,  184000,  192000,  240000,  200000,  209000,  218000,  227000,  280000,
    240000,  250000,  260000,  270000,  340000,  282000,  294000,  306000,  318000,  390000,
    330000,  345000,  360000,  375000,  450000,  390000,  405000,  420000,  435000,  530000,
    450000,  470000,  490000,  510000,  620000,  530000,  550000,  570000,  590000,  720000,
    615000,  640000,  665000,  690000,  820000,  715000,  740000,  765000,  790000,  960000,
    820000,  850000,  880000,  920000,  1150000, 950000,  980000,  1010000, 1040000, 1300000,
    1070000, 1100000, 1130000, 1160000, 1420000, 1200000, 1240000, 1280000, 1320000, 1600000,
};

// Energy, crit and attack multiplier by level band. The bands do not follow the ten-level
// rows: level 20 is already in the second band.
struct Band {
  int first_level;
  int32_t mp;
  int32_t crit;
  float multiplier;  // 0: the base attack is kept as it is
};
constexpr std::array<Band, 6> kBands{{
    {1, 300, 10, 0.f},
    {20, 370, 15, 1.02f},
    {40, 450, 20, 1.04f},
    {70, 550, 25, 1.07f},
    {100, 675, 30, 1.1f},
    {130, 800, 35, 1.13f},
}};

// Which of the ten's five opponents a level meets, by its place in the ten: both boss levels
// (the 5th and the 10th) meet the fifth.
constexpr std::array<int, 10> kOpponentInTen = {0, 0, 1, 1, 4, 2, 2, 3, 3, 4};

const Band& band_of(int level) {
  const Band* b = &kBands[0];
  for (const Band& x : kBands)
    if (level >= x.first_level) b = &x;
  return *b;
}

constexpr const char* kFile = "opponents/story.json";

}  // namespace

StoryOpponent story_opponent(int level, float health_factor) {
  if (level < 1 || level > kStoryLevels) {
    const int clamped = std::clamp(level, 1, kStoryLevels);
    ac::log().warn("story opponent: level {} is outside 1..{}; using {}", level, kStoryLevels, clamped);
    level = clamped;
  }
  StoryOpponent o;
  const int q = (level - 1) / 10, r = (level - 1) % 10;
  o.template_index = 5 * q + kOpponentInTen[size_t(r)];

  const Band& band = band_of(level);
  o.attack = kBaseAttack[size_t(level - 1)];
  o.mp = band.mp;
  o.crit = band.crit;
  // Single precision on purpose: 1.02f, 1.04f and 1.13f lie just below their decimal values,
  // so some attacks land one below the decimal product (level 43, level 69).
  if (band.multiplier != 0.f) o.attack = static_cast<int32_t>(static_cast<float>(o.attack) * band.multiplier);

  const int32_t hp_base = o.attack * 25;
  o.hp = static_cast<int32_t>(static_cast<float>(hp_base) * health_factor);
  // Formed in 32 bits (the largest, at level 150, stays below 2^31), kept widened.
  const int32_t combat = o.hp * 9 + o.attack * 95 + o.mp * 48 + o.crit * 106;
  o.combat = combat;
  return o;
}

std::vector<StoryOpponentEntry> load_story_opponents() {
  const nlohmann::json j = ac::load_json(kFile);
  auto entries = ac::field<std::vector<nlohmann::json>>(j, "boss_Loca_Name", kFile);
  if (entries.size() != size_t(kStoryOpponents))
    throw ac::ContentError(std::string(kFile) + ": field 'boss_Loca_Name' has " + std::to_string(entries.size()) +
                           " entries; the story needs " + std::to_string(kStoryOpponents));
  std::vector<StoryOpponentEntry> out;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string where = "boss_Loca_Name[" + std::to_string(i) + "]";
    if (!entries[i].is_object())
      throw ac::ContentError(std::string(kFile) + ": field '" + where +
                             "' must be an entry {\"name\": template name, \"look\": \"boss/<k>\"}");
    StoryOpponentEntry e;
    e.name = ac::field<std::string>(entries[i], "name", kFile, where);
    e.look = ac::field<std::string>(entries[i], "look", kFile, where);
    if (e.name.empty()) throw ac::ContentError(std::string(kFile) + ": field '" + where + ".name' must be a template name");
    if (!fight::is_opponent_look(e.look))
      throw ac::ContentError(std::string(kFile) + ": field '" + where + ".look' must be an opponent look \"boss/<k>\" (k from 1), got '" +
                             e.look + "'");
    if (const std::string why = fight::undefined_look(e.look); !why.empty())
      throw ac::ContentError(std::string(kFile) + ": field '" + where + ".look' " + why);
    for (const StoryOpponentEntry& before : out)
      if (before.name == e.name)
        throw ac::ContentError(std::string(kFile) + ": field '" + where + ".name' repeats '" + e.name + "'");
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<std::string> load_story_opponent_names() {
  std::vector<std::string> out;
  for (StoryOpponentEntry& e : load_story_opponents()) out.push_back(std::move(e.name));
  return out;
}

namespace {
const std::vector<StoryOpponentEntry>& story_opponents() {
  static const std::vector<StoryOpponentEntry> entries = load_story_opponents();
  return entries;
}
}  // namespace

const std::vector<std::string>& story_opponent_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const StoryOpponentEntry& e : story_opponents()) out.push_back(e.name);
    return out;
  }();
  return names;
}

const std::vector<std::string>& story_opponent_looks() {
  static const std::vector<std::string> looks = [] {
    std::vector<std::string> out;
    for (const StoryOpponentEntry& e : story_opponents()) out.push_back(e.look);
    return out;
  }();
  return looks;
}

std::string story_opponent_look(const std::string& template_name) {
  for (const StoryOpponentEntry& e : story_opponents())
    if (e.name == template_name) return e.look;
  return "";
}

}  // namespace modes

void Story_Boss_Controller::Add_Boss_Status(int32_t story_Level) {
  const float health_factor = engine().random().range(1.0f, 1.1f);
  const modes::StoryOpponent o = modes::story_opponent(story_Level, health_factor);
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
