#include "game/boot.h"

#include <functional>
#include <string>
#include <vector>

#include "game/content_checks.h"
#include "core/save_game.h"
#include "core/save_keys.h"
#include "core/static_sinton.h"
#include "fight/effects/skill_object_templates.h"
#include "fight/fight_camera.h"
#include "fight/fight_screens.h"
#include "fight/game_controller.h"
#include "fight/opponent/boss_controller.h"
#include "fight/opponent/opponent_content.h"
#include "fight/player_controller.h"
#include "fight/player_load_character.h"
#include "menu/menu_hub.h"
#include "modes/chalenger_controller.h"
#include "modes/challenge_rules.h"
#include "modes/mode_3vs3_controller.h"
#include "modes/next_fight.h"
#include "modes/story_boss_controller.h"
#include "modes/story_level_controller.h"
#include "modes/team_ladder.h"
#include "services/ui_button.h"
#include "services/video_ads_play_game.h"

namespace game {
namespace {

// A field and the value it held when the process started.
template <class T>
std::function<void()> keep(T& field) {
  return [&field, start = field] { field = start; };
}
// Text fields start empty; they are not read before main, where their construction order
// among files is not fixed.
std::function<void()> keep(std::string& field) {
  return [&field] { field.clear(); };
}

// Every carry-over field. The list is built before main runs, while every field still holds
// its start value (they are all constant-initialised), so the values are never typed twice.
// A new class-wide field that crosses screens joins with one line here.
const std::vector<std::function<void()>> kCarryOver = {
    keep(Static_SinTon::game_Mode_Choose),
    keep(Static_SinTon::this_Level),
    keep(Static_SinTon::earn_Story_Gold),
    keep(Static_SinTon::earn_Story_Gem),
    keep(Static_SinTon::earn_Story_Ball),
    keep(Static_SinTon::earn_Story_Random_ManhHero),
    keep(Static_SinTon::earn_Challenger_Gold),
    keep(Static_SinTon::earn_Challenger_Gem),
    keep(Static_SinTon::earn_Challenger_Ball),
    keep(Static_SinTon::earn_Challenger_Random_ManhHero),
    keep(Static_SinTon::earn_3Vs3_Mode_Gold),
    keep(Static_SinTon::earn_3Vs3_Mode_Gem),
    keep(Static_SinTon::earn_3Vs3_Mode_Ball),
    keep(Static_SinTon::boss_Choose),

    keep(Chalenger_Controller::challenge_Boss_Mode_Choose),
    keep(Chalenger_Controller::choose_Challenger_Boss_Local),
    keep(Chalenger_Controller::challenger_Boss_Attack),
    keep(Chalenger_Controller::challenger_Boss_Hp),
    keep(Chalenger_Controller::challenger_Boss_Mp),
    keep(Chalenger_Controller::challenger_Boss_Crit),
    keep(Chalenger_Controller::challenger_Boss_Speed),
    keep(Chalenger_Controller::challenger_Boss_Combat),

    keep(Story_Boss_Controller::boss_Loca_Static),
    keep(Story_Boss_Controller::story_Boss_Attack),
    keep(Story_Boss_Controller::story_Boss_Hp),
    keep(Story_Boss_Controller::story_Boss_Mp),
    keep(Story_Boss_Controller::story_Boss_Crit),
    keep(Story_Boss_Controller::story_Boss_Speed),
    keep(Story_Boss_Controller::story_Boss_Combat),

    keep(Mode3Vs3_Controller::boss_3Vs3_Mode_Choose_Planet),
    keep(Mode3Vs3_Controller::choose_3Vs3_Player_Sprite_Icon_1),
    keep(Mode3Vs3_Controller::choose_3Vs3_Player_Sprite_Icon_2),
    keep(Mode3Vs3_Controller::choose_3Vs3_Player_Sprite_Icon_3),
    keep(Mode3Vs3_Controller::choose_3Vs3_Boss_Local_1),
    keep(Mode3Vs3_Controller::choose_3Vs3_Boss_Local_2),
    keep(Mode3Vs3_Controller::choose_3Vs3_Boss_Local_3),
    keep(Mode3Vs3_Controller::choose_3Vs3_Boss_Sprite_Icon_1),
    keep(Mode3Vs3_Controller::choose_3Vs3_Boss_Sprite_Icon_2),
    keep(Mode3Vs3_Controller::choose_3Vs3_Boss_Sprite_Icon_3),
    keep(Mode3Vs3_Controller::mode_3Vs3_Boss_Attack),
    keep(Mode3Vs3_Controller::mode_3Vs3_Boss_Hp),
    keep(Mode3Vs3_Controller::mode_3Vs3_Boss_Mp),
    keep(Mode3Vs3_Controller::mode_3Vs3_Boss_Crit),
    keep(Mode3Vs3_Controller::mode_3Vs3_Boss_Speed),
    keep(Mode3Vs3_Controller::mode_3Vs3_Boss_Combat),

    keep(GameController::check_Level_Challenge_Level_Boss_1),
    keep(GameController::check_Level_Challenge_level_Story_2),

    keep(PlayerController::player_Choose),
    keep(PlayerController::current_Dame_Player),
    keep(PlayerController::total_Crit_Value),
    keep(PlayerController::total_Dmg_Crit_Value),
    keep(PlayerController::p_Skill_1_Dame),
    keep(PlayerController::p_Skill_2_Dame),
    keep(PlayerController::p_Skill_3_Dame),

    keep(Boss_Controller::boss_Dame),
    keep(Boss_Controller::total_Crit_Value),
    keep(Boss_Controller::total_Dmg_Crit_Value),
    keep(Boss_Controller::b_Skill_1_Dame),
    keep(Boss_Controller::b_Skill_2_Dame),
    keep(Boss_Controller::b_Skill_3_Dame),

    keep(Camera_ConTrol::is_Skill_Camera_Setup),
};

}  // namespace

void register_game_screens() {
  menu::register_menu_hub();
  modes::register_story_map();
  modes::register_challenge_screen();
  modes::register_team_mode();
  fight::register_fight_screens(&modes::next_fight_setup);
  // Last: only the mode screens nobody has registered get the stand-in.
  services::register_missing_mode_screens();
}

// The tops of saved values that the modes know (a ladder's length, a planet's levels), given to
// the save catalogue before the save is read and put right.
void limit_saved_values() {
  auto top = [](const std::string& key, int32_t most) {
    if (const save_keys::CatalogueEntry* e = save_keys::find_in_catalogue(key))
      save_keys::set_most(*e, [most](int) { return most; });
  };
  top(save_keys::challenge_progress_key(1), modes::kChallengers);
  top(save_keys::team_planet_level_key(1), modes::kTeamLevels);
}

void boot() {
  require_valid_content();
  limit_saved_values();
  Save_Game::First_Save_Game();
  services::apply_ads_settings();
  fight::register_skill_object_templates();
  fight::register_hero_templates();
  fight::register_opponent_templates();
  register_game_screens();
}

void reset_carry_over() {
  for (const auto& reset : kCarryOver) reset();
}

}  // namespace game
