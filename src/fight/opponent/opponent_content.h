#pragma once
// Opponent content.
//
// content/opponents/fighters.json: the opponent objects of the fight screens ("Boss/0" ..
// "Boss/9"), each with the values that belong to the object whatever form it shows: its four
// distances, how its skills 2 and 3 open, whether its skill 3 is a grab, and its reference
// points (skill spawn points, the entrance point, the camera's grab follow point, the point
// it holds the player on).
//
// content/opponents/roster.json: the opponents' character templates, one per path a mode may
// name ("Boss_Menu/2_Cool_Boss" for training, the story table's 75 names, ...): a look, a
// character record (numbers, skill-object names, effect records) built from shared defaults
// and named kits. Every story opponent name must have a template here.
//
// Both throw ac::ContentError naming the file and the field on bad content.
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "fight/player_load_character.h"
#include "platform/types.h"

namespace fight {

inline constexpr int kOpponentObjects = 10;  // the training button draws boss_Choose from 0 to 9

struct OpponentObjectValues {
  std::array<float, 4> distan_Atk_Move_RunSkill_Dash{3.5f, 3.f, 4.f, 3.f};
  int skill_2_Phase_Run_Or_Tele_Or_Nomar = 0, skill_2_Range_Limit = 0;
  int skill_3_Phase_Run_Or_Tele_Or_Nomar = 0, skill_3_Range_Limit = 0;
  int boss_Number_Skill = 1;
  std::vector<ac::Vec2> skill_Pos{{1.8f, 0.6f}};
  ac::Vec2 target_Body_Pos;
  ac::Vec2 pos_Enemy_Skill_3{3.2f, 0};
  // The grab's camera point: x, y, and the camera size while it is followed (the camera takes
  // the point's horizontal scale as its size).
  ac::Vec3 pos_Cam_Skill_Follow{1.6f, 0.5f, 10};
};

std::vector<OpponentObjectValues> parse_opponent_objects(const nlohmann::json& j, const std::string& file);
const std::vector<OpponentObjectValues>& opponent_objects();

struct OpponentTemplate {
  std::string path;  // resource path, e.g. "Boss_Story/01_Brute"
  std::string look;  // the art's look name, "boss/<k>"
  Player_Load_Character record;
};

std::vector<OpponentTemplate> parse_opponent_roster(const nlohmann::json& j, const std::string& file);
// Reads and checks both files again (start-up checks).
void check_opponent_content();
const std::vector<OpponentTemplate>& opponent_roster();
// Registers every roster entry as a template (a CharacterLook and a Character_Record), once.
void register_opponent_templates();

}  // namespace fight
