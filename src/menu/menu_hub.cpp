#include "menu/menu_hub.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/quit.h"
#include "platform/render.h"
#include "platform/screen_layout.h"
#include "platform/store.h"
#include "platform/widgets.h"

#include <algorithm>

#include "core/fight_names.h"
#include "core/save_game.h"
#include "core/save_keys.h"
#include "core/static_sinton.h"
#include "fight/player_load_character.h"
#include "fight/player_stats.h"
#include "modes/chalenger_controller.h"
#include "modes/mode_3vs3_controller.h"
#include "platform/audio.h"

namespace menu {

const ac::OpTable<Menu_Hub> Menu_Hub::operations{"Menu_Hub",
                                                 {
                                                     {"On_Go_Story_Mode", ac::member<&Menu_Hub::On_Go_Story_Mode>},
                                                     {"On_Go_Challenge_Mode", ac::member<&Menu_Hub::On_Go_Challenge_Mode>},
                                                     {"On_Go_3Vs3_Mode", ac::member<&Menu_Hub::On_Go_3Vs3_Mode>},
                                                     {"On_Training", ac::member<&Menu_Hub::On_Training>},
                                                     {"On_Gallery", ac::member<&Menu_Hub::On_Gallery>},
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

void Menu_Hub::On_Quit() {
  ac::log().info("menu: quit");
  ac::request_quit();
}

namespace {
void build(ac::Engine& e) {
  e.target_frame_rate = 60;
  e.time_scale = 1;
  ac::GameObject& root = e.create("Menu_Controller");
  root.tag = "Menu_Controller";
  root.add<Menu_Hub>();
  auto& music = root.add<ac::AudioSource>();
  music.clips = {"music_menu"};
  music.music = true;
  music.loop = true;
  music.volume = 0.6f;
  music.play();

  // The fight hero stands on the left, ready; an opponent waits on the right.
  ac::GameObject& cam = e.create("Menu_Camera");
  cam.add<ac::Camera>().size = 9;
  // The backdrop belongs to the world (behind the characters); the title and buttons are
  // widgets over it. The camera shows 18 units top to bottom, 18 x 2.0555556 across.
  ac::GameObject& backdrop = e.create("Background", &cam);
  auto& bg = backdrop.add<ac::SpriteRenderer>();
  bg.sprite = "bg/menu";
  bg.size = {18 * ac::kReferenceWidth / ac::kReferenceHeight, 18};
  bg.sorting_order = -100;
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
  ac::build_screen_layout(e, ac::load_screen_layout("menu"), &root);
}
}  // namespace

void check_menu_layout() { ac::load_screen_layout("menu"); }

void register_menu_hub() { ac::Screens::add("Menu_Game", build); }

}  // namespace menu
