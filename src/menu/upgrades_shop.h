#pragma once
// The menu screen "Menu_Game" and its hub, `Upgrades_Shop`.
//
// The screen is one controller object tagged "Menu_Controller". The hub on it holds the working
// copies of the four currency totals and shows them in the resource bar, switches between the
// main menu and the panels, and leaves the menu for the mode screens and training. Each panel
// (economy/menu_hub.h) brings its own layout file and component; the hub shows and hides the
// panels that were built and calls their operations by name only when something answers them,
// so it knows no panel's class.
//
// Built in this order, later pieces drawing over earlier ones: the main menu (menu.json), the
// panels, the top layer (menu_top.json: resource bar, back control, quit question), then the
// panels that lie over everything. Once all of it exists the menu starts (menu_start()).
#include <array>
#include <string>

#include "economy/menu_hub.h"
#include "platform/object.h"
#include "platform/screen_layout.h"

namespace menu {

// The menu's panels, the main one first; opening one hides the others.
inline constexpr std::array<const char*, 10> kMenuCanvases = {
    "menu_Canvas",  "Heroes_Canvas", "Fusion_Canvas",    "Wish_Canvas",   "Summon_Canvas",
    "shop_Canvas",  "spin_Canvas",   "Quest_Canvas",     "play_Game_Canvas", "Setting_Canvas"};

class Upgrades_Shop : public ac::Component, public economy::MenuHub {
 public:
  static const ac::OpTable<Upgrades_Shop> operations;
  void on_create() override;

  // The rest of the menu start, once every panel's component has started: the daily timers
  // have run their creation steps by then (they start right after the hub).
  void menu_start();

  // ---- MenuHub ----
  economy::Wallet& wallet() override { return totals; }
  void Set_Audio_Sounds(int cue) override;
  void redraw_resource_bar() override;
  int model_state() const override { return player_Choose_Upgrades_Menu; }
  void set_model_state(int state) override;

  void RenDer_Text(const std::string& prefix, ac::Widget& text, int32_t value) {
    economy::RenDer_Text(prefix, text, value);
  }
  void Render_Color_Unlock_Text(ac::Widget& text, int64_t held, int64_t need) {
    economy::Render_Color_Unlock_Text(text, held, need);
  }

  // ---- navigation ----
  void Open_Heroes_Upgrades_Awaken();
  void Open_Fusion_Heroes();
  void Open_Wish();
  void Open_Summon();
  void Open_Shop_Game();
  void Open_Maket_Canvas();
  void Open_Spin_Canvas();
  void Open_Quest_Canvas();
  void Open_Play_Game();
  void Open_Setting();
  void End_All_Canvas();
  void On_Go_Story_Mode();
  void On_Go_Challenge_Mode();
  void On_Go_3Vs3_Mode();
  void Training_Heroes();
  // "Quit" asks "Leave the game?" first; not offered where the program cannot end itself.
  void Ask_Quit();
  void Cancel_Quit();
  void On_Quit();

  static constexpr int kBackgroundCount = 6;
  static constexpr int kResourceSlots = 4;  // gold, gems, balls, summon tickets
  // The menu's six pictures behind everything, 0 the main menu's.
  std::array<ac::GameObject*, kBackgroundCount> backgrounds{};

  // The working copies of TOTAL_VANG, TOTAL_NGOC, TOTAL_BIRONG and TOTAL_TRIEUHOI.
  economy::Wallet totals;
  int32_t& total_Gold_Value = totals.gold;
  int32_t& total_Gem_Value = totals.gems;
  int32_t& total_Ball_Value = totals.balls;
  int32_t& total_Summon_Value = totals.summons;
  int player_Choose_Upgrades_Menu = economy::model_state::kMainMenu;

  // Every widget the menu built, by name.
  ac::LayoutWidgets ui;
  ac::GameObject* quit_confirm = nullptr;

 private:
  // Shows `canvas` (one of kMenuCanvases), hides the others; the back control is shown on
  // every panel but the main one. A canvas whose panel was not built is skipped.
  void show_canvas(const std::string& canvas);
  void open(const std::string& canvas);
  // Shows or hides a widget of a panel by name, when that panel was built.
  void show_named(const std::string& name, bool on);
  void show_background(int b, bool on);
  void show_only_background(int b);
  // Resource-bar slots 0 to n-1 shown, the rest hidden.
  void show_resource_slots(int n);
  // Calls a panel's operation when some component answers it.
  void call_if_answered(const std::string& op, const ac::OpArg& arg = {});
  ac::Widget* widget(const std::string& name) const { return ui.find(name); }
  ac::GameObject* sounds = nullptr;    // the menu cues' source
};

// Reads and checks the menu's layouts; a ContentError names the file and the field.
void check_menu_layout();
// Registers the screen "Menu_Game" with the panels added so far. Safe to call more than once.
void register_menu_screen();

}  // namespace menu
