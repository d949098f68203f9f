#pragma once
// The hero screen, a panel of the menu ("Heroes_Canvas", content/screens/menu_heroes.json), and
// the hero model the menu shows. One component on the menu's controller object answers the
// screen's buttons and the hub's calls by the design's names:
//   Load_Hero, Sellect_Heroes(k) (the 13 hero buttons), Loadd_All_Character_On_Choose_Button,
//   Check_Per_Player_Shaiyan_level(k), Load_Player_Upgrades_Status, check_Upgrades_Awaken_Button,
//   Upgrades_Status_level (upgrade button), Awaken_player (awaken button),
//   Active_Awaken_Shaiyan_level and End_Awaken_Shaiyan_level (the awakening show's two moments),
//   Place_Menu_Model (the model moved to where the model state puts it).
// Every figure it shows comes from hero_screen_numbers(); the purchases are the rules'
// Upgrades_Status_level and Awaken_player, which save before the screen moves on.
#include <array>
#include <string>

#include "core/carry_over.h"
#include "fight/player_load_character.h"
#include "menu/hero_screen.h"
#include "platform/object.h"
#include "platform/types.h"

namespace ac {
class Animator;
class LayoutWidgets;
class Widget;
}  // namespace ac
namespace economy {
class MenuHub;
struct Wallet;
}  // namespace economy
class Shaiya_Ui_Effect_Controller;

namespace menu {

class Hero_Screen : public ac::Component {
 public:
  static const ac::OpTable<Hero_Screen> operations;
  static constexpr int kHeroes = 13;

  // The combat power of the hero shown, for whoever asks (the design keeps it process-wide).
  static inline int32_t character_CombatPower_Value = 0;
  CARRY_OVER(character_CombatPower_Value);

  int solo_Player_Choose = 0;  // the fight hero
  int player_Sellect = 0;      // the hero shown
  std::array<int, kHeroes> char_Awaken_Level_Shaiyan{};
  int char_Choose_Level_Shaiyan = 0;
  bool check_Awaken_Shaiyan = false;  // an awakening show is playing
  HeroScreenNumbers shown;            // what the screen shows now

  // The model: the template path in use (kept when the hero's level has none), its instance,
  // and the hero and level its record is read from.
  std::string model_Path;
  int model_Hero = 0, model_Level = 1;
  ac::ObjectRef model;
  ac::Animator* model_Ani = nullptr;
  Shaiya_Ui_Effect_Controller* aura = nullptr;

  void on_create() override;

  void Load_Hero();
  void Sellect_Heroes(int button_Sellect_Char);
  void Loadd_All_Character_On_Choose_Button();
  void Check_Per_Player_Shaiyan_level(int button_Sellect_Char);
  void Load_Player_Upgrades_Status();
  void check_Upgrades_Awaken_Button();
  void Upgrades_Status_level();
  void Awaken_player();
  void Active_Awaken_Shaiyan_level();
  void End_Awaken_Shaiyan_level();
  void Place_Menu_Model();

  // Binds the panel's widgets by name (a ContentError names the layout file when one is missing).
  void bind(const ac::LayoutWidgets& ui);

  // The model's idle trigger by a record's `shaiyan_Idle_Animator` ("" for none).
  static const char* idle_trigger(int shaiyan_Idle_Animator);
  // Where a model stands and how large, by model state.
  struct Place {
    ac::Vec3 at;
    ac::Vec3 scale;
  };
  static Place place(int model_state);

 private:
  economy::MenuHub* hub();
  economy::Wallet& wallet();
  void cue(int n);
  void place_model();
  void model_trigger(const char* trigger);
  void fill_awaken_panel();
  void show_fragments();
  void show_stars();

  struct HeroButton {
    ac::Widget* button = nullptr;
    ac::Widget* icon = nullptr;
    ac::GameObject* select = nullptr;
    ac::GameObject* notice = nullptr;
    ac::GameObject* lock = nullptr;
    ac::GameObject* chosen = nullptr;
  };
  struct Milestone {
    ac::Widget* frame = nullptr;
    ac::Widget* icon = nullptr;
    ac::GameObject* need = nullptr;
    ac::Widget* text = nullptr;  // what it gives, in two lines: the figure and the stat
    ac::Widget* stat = nullptr;
    ac::GameObject* notice = nullptr;
  };
  struct Ui {
    ac::Widget *name = nullptr, *level = nullptr, *fragments = nullptr, *combat_power = nullptr;
    std::array<ac::Widget*, 3> fragment_icons{};
    std::array<ac::Widget*, 7> stars{};  // one a form, lit up to the awakening level
    std::array<ac::Widget*, 4> base{}, bonus{};
    std::array<Milestone, 5> milestones{};
    ac::GameObject *upgrade_panel = nullptr, *lock_panel = nullptr;
    ac::Widget *upgrade_level = nullptr, *upgrade_cap = nullptr, *upgrade_slider = nullptr;
    ac::Widget *upgrade_gold = nullptr, *upgrade_fragments = nullptr;
    ac::Widget *upgrade_button = nullptr, *upgrade_text = nullptr;
    ac::GameObject* upgrade_notice = nullptr;
    ac::Widget *awaken_name = nullptr, *awaken_attack = nullptr, *awaken_hp = nullptr, *awaken_mp = nullptr,
               *awaken_speed = nullptr;
    std::array<ac::GameObject*, 3> awaken_costs{};
    std::array<ac::Widget*, 3> awaken_cost_texts{};
    ac::Widget *awaken_button = nullptr, *awaken_text = nullptr;
    ac::GameObject* awaken_notice = nullptr;
    std::array<HeroButton, kHeroes> heroes{};
  };
  Ui ui_;
  bool bound_ = false;
};

// Checks the hero screen's layouts (content/screens/menu_heroes.json and the awakening show's
// blocker, menu_awaken_lock.json): every widget the screen binds is there, of its kind.
void check_hero_screen_layout();
// Adds the hero screen and the awakening show's blocker to the menu.
void add_hero_screen_panel();

}  // namespace menu
