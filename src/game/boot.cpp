#include "game/boot.h"

#include <string>

#include "game/content_checks.h"
#include "core/carry_over.h"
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
#include "economy/menu_hub.h"
#include "menu/menu_panels.h"
#include "menu/upgrades_shop.h"
#include "menu/menu_tables.h"
#include "modes/chalenger_controller.h"
#include "modes/challenge_rules.h"
#include "modes/mode_3vs3_controller.h"
#include "modes/next_fight.h"
#include "modes/story_boss_controller.h"
#include "modes/story_level_controller.h"
#include "modes/team_ladder.h"
#include "services/menu_panels.h"
#include "services/ui_button.h"
#include "services/video_ads_play_game.h"

namespace game {

void register_menu_panels() {
  menu::register_menu_panels();
  economy::register_menu_panels();
  services::register_menu_panels();
}

void register_game_screens() {
  register_menu_panels();
  menu::register_menu_screen();
  modes::register_story_map();
  modes::register_challenge_screen();
  modes::register_team_mode();
  fight::register_fight_screens(&modes::next_fight_setup, &services::add_fight_services);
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
  top(save_keys::Total_Wish_Level, menu::wish_table().max_level);
  // A hero's awakening goes no further than its last form, its upgrades no further than that
  // form's cap.
  using save_keys::nv_key;
  auto per_hero = [](const char* suffix, int32_t (*most)(int hero_index)) {
    if (const save_keys::CatalogueEntry* e = save_keys::find_in_catalogue(nv_key(1, suffix)))
      save_keys::set_most(*e, [most](int n) { return most(n - 1); });
  };
  per_hero(save_keys::SHAIYAN_LEVEL, [](int h) -> int32_t { return fight::hero_max_level(h); });
  per_hero(save_keys::UPGRADES_LEVEL, [](int h) -> int32_t {
    return fight::hero_content(h).forms.back().char_Upgrades_MaxLevel_Per_Shaiya_Value;
  });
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

void reset_carry_over() { carry_over::reset_all(); }

}  // namespace game
