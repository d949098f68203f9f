#pragma once
// The story opponent table: for each story level, which character the opponent is and how
// strong it is.
//
// The class-wide fields hold the opponent of the level last pressed on the story map; the
// fight screen reads them. They outlive the map screen and start at 0 / empty.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/carry_over.h"
#include "fight/opponent/story_opponents.h"
#include "platform/object.h"

namespace modes {

inline constexpr int kStoryLevels = 150;

// One level's opponent, before and after the health draw.
struct StoryOpponent {
  int template_index = 0;  // into boss_Loca_Name
  int32_t attack = 0;
  int32_t hp = 0;
  int32_t mp = 0;
  int32_t crit = 0;
  int64_t combat = 0;
};

// The story opponent table (content/tuning/story_opponents.json).
struct StoryBand {
  int first_level = 1;  // the band holds the levels from here to the next band's first
  int32_t mp = 0;       // maximum energy
  int32_t crit = 0;     // critical value
  float multiplier = 1;  // the base attack's factor
};
struct StoryTable {
  std::array<int32_t, kStoryLevels> base_attack{};  // by level - 1
  std::vector<StoryBand> bands;
  int32_t health_per_attack = 0;
  std::array<int, 10> opponent_in_ten{};  // which of a ten's five opponents each of its levels meets
};
// Reads and checks the table; throws ac::ContentError naming the file and the field.
StoryTable parse_story_table(const nlohmann::json& j, const std::string& file);
StoryTable load_story_table();
// The table as read once for the process.
const StoryTable& story_table();

// The opponent of story level `level` (1..150; others are clamped with a log line) with the
// health factor `health_factor` (the random draw, 1.0 to 1.1).
StoryOpponent story_opponent(int level, float health_factor);
StoryOpponent story_opponent(const StoryTable& table, int level, float health_factor);


}  // namespace modes

class Story_Boss_Controller : public ac::Component {
 public:
  // Template name of the current story opponent, loaded by the fight.
  static inline std::string boss_Loca_Static;
  CARRY_OVER(boss_Loca_Static);
  static inline int32_t story_Boss_Attack = 0;
  CARRY_OVER(story_Boss_Attack);
  // Starting and maximum health.
  static inline int32_t story_Boss_Hp = 0;
  CARRY_OVER(story_Boss_Hp);
  // Maximum energy.
  static inline int32_t story_Boss_Mp = 0;
  CARRY_OVER(story_Boss_Mp);
  static inline int32_t story_Boss_Crit = 0;
  CARRY_OVER(story_Boss_Crit);
  // Kept for the screen's own use; the fight takes the run speed from the character record.
  static inline int32_t story_Boss_Speed = 0;
  CARRY_OVER(story_Boss_Speed);
  // Combat power, a display figure.
  static inline int64_t story_Boss_Combat = 0;
  CARRY_OVER(story_Boss_Combat);

  // The names of the story opponents' character templates, index 0 to 74.
  std::vector<std::string> boss_Loca_Name = fight::story_opponent_names();

  // Sets every class-wide field for `story_Level`; the health factor is drawn anew each call
  // from the rules' random stream.
  void Add_Boss_Status(int32_t story_Level);
};
