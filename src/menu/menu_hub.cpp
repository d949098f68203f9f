#include "menu/menu_hub.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/quit.h"
#include "platform/render.h"
#include "platform/screen_layout.h"
#include "platform/screen_scaffold.h"
#include "platform/store.h"
#include "platform/widgets.h"

#include <algorithm>

#include "core/fight_names.h"
#include "core/save_game.h"
#include "core/save_keys.h"
#include "core/static_sinton.h"
#include "economy/time_controller.h"
#include "fight/player_load_character.h"
#include "fight/player_stats.h"
#include "modes/chalenger_controller.h"
#include "modes/mode_3vs3_controller.h"

namespace menu {

const ac::OpTable<Menu_Hub> Menu_Hub::operations{"Menu_Hub",
                                                 {
                                                     {"On_Go_Story_Mode", ac::member<&Menu_Hub::On_Go_Story_Mode>},
                                                     {"On_Go_Challenge_Mode", ac::member<&Menu_Hub::On_Go_Challenge_Mode>},
                                                     {"On_Go_3Vs3_Mode", ac::member<&Menu_Hub::On_Go_3Vs3_Mode>},
                                                     {"On_Training", ac::member<&Menu_Hub::On_Training>},
                                                     {"On_Gallery", ac::member<&Menu_Hub::On_Gallery>},
                                                     {"Ask_Quit", ac::member<&Menu_Hub::Ask_Quit>},
                                                     {"Cancel_Quit", ac::member<&Menu_Hub::Cancel_Quit>},
                                                     {"On_Quit", ac::member<&Menu_Hub::On_Quit>},
                                                 }};

void Menu_Hub::on_create() {
  Save_Game::First_Save_Game();
  register_ops(operations);
}

void Menu_Hub::On_Go_Story_Mode() { engine().load_screen("Level_Story_Mode"); }

void Menu_Hub::On_Go_Challenge_Mode() {
  // The challenge screen opens on its list of heroes.
  Chalenger_Controller::challenge_Boss_Mode_Choose = 0;
  engine().load_screen("Challenge_Mode");
}

void Menu_Hub::On_Go_3Vs3_Mode() {
  Mode3Vs3_Controller::boss_3Vs3_Mode_Choose_Planet = 0;
  engine().load_screen("3Vs3_Mode");
}

void Menu_Hub::On_Training() {
  int boss = engine().random().range(0, 10);
  Static_SinTon::game_Mode_Choose = game_mode::kTraining;
  Static_SinTon::boss_Choose = boss;
  ac::log().info("menu: training against opponent {}", boss);
  engine().load_screen("Play");
}

void Menu_Hub::On_Gallery() { engine().load_screen("Venus"); }

void Menu_Hub::Ask_Quit() {
  if (quit_confirm) quit_confirm->set_active(true);
}

void Menu_Hub::Cancel_Quit() {
  if (quit_confirm) quit_confirm->set_active(false);
}

void Menu_Hub::On_Quit() {
  ac::log().info("menu: quit");
  ac::request_quit();
}

namespace {
void build(ac::ScreenBuild& s) {
  ac::Engine& e = s.engine;
  // The hub first: its creation writes the first-run values the daily check then reads.
  Menu_Hub& hub = s.root.add<Menu_Hub>();
  s.root.add<economy::Time_Controller>();

  // The fight hero stands on the left, ready; an opponent waits on the right.
  const ac::AnimatorController* idle = &ac::AnimatorController::load("gallery_idle");
  const int hero_index = fight::safe_hero_index(ac::store().GetInt(save_keys::SOLO_PLAYER_CHOOSE), "menu hero");
  const int hero = hero_index + 1;
  int level = ac::store().GetInt(save_keys::nv_key(hero, save_keys::SHAIYAN_LEVEL));
  auto stand = [&](const char* name, const std::string& look, float x, bool flip, bool greyed) {
    ac::GameObject& o = e.create(name);
    o.position = {x, -2.2f, 0};
    if (flip) o.scale = {-1, 1, 1};
    auto& cl = o.add<ac::CharacterLook>();
    cl.look = look;
    cl.height = 9;
    cl.greyed = greyed;
    o.add<ac::Animator>(idle);
  };
  // The saved form, held to the forms the hero's content has; a hero not yet owned stands greyed.
  const int form = std::clamp(level, 1, fight::hero_max_level(hero_index));
  stand("Menu_Hero", fight::hero_look_name(hero_index, form), -12.5f, false, level <= 0);
  // (A fixed look: the game's random numbers are not spent on decoration.)
  stand("Menu_Opponent", "boss/3", 12.5f, true, false);

  // The title and the buttons draw over the world; the buttons run on the menu controller.
  s.build_layout();
  hub.quit_confirm = &s.ui.object("Quit_Confirm");
  if (!ac::quit_offered()) s.ui.object("Button_Quit").set_active(false);
}
}  // namespace

void check_menu_layout() { ac::load_screen_layout("menu"); }

void register_menu_hub() {
  // The backdrop belongs to the world, behind the characters; the title and buttons are widgets
  // over it.
  ac::add_screen("Menu_Game",
                 {.controller = "Menu_Controller",
                  .tag = "Menu_Controller",
                  .layout = "menu",
                  .music = "music_menu",
                  .camera = "Menu_Camera",
                  .backdrop = "bg/menu"},
                 build);
}

}  // namespace menu
