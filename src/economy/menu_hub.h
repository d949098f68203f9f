#pragma once
// The menu's hub as the menu's panels see it, and how a panel joins the menu.
//
// "Menu_Game" is one controller object tagged "Menu_Controller" carrying the hub
// (`menu::Upgrades_Shop`) and one component per panel. The hub lives in the folder above this
// one, so the economy's and the services' panels reach it through `MenuHub` and never name it.
//
// A panel is a layout file content/screens/<layout>.json whose one top-level widget is the
// panel (built hidden), and the component that answers its buttons. It joins with one call in
// its folder's register_menu_panels():
//   economy::add_menu_panel({.canvas = "Wish_Canvas", .layout = "menu_wish",
//                            .build = [](ac::ScreenBuild& s, const ac::LayoutWidgets& ui) {
//                              s.root.add<Wish_Panel>(); }});
// The hub calls a panel's own operations by name, and only when a component answers them, so
// it needs no panel's header and a panel not yet written is simply absent.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "economy/currencies.h"

namespace ac {
class Engine;
class LayoutWidgets;
class ScreenBuild;
class Widget;
}  // namespace ac

namespace economy {

// Where the menu's hero model stands (`player_Choose_Upgrades_Menu`).
namespace model_state {
inline constexpr int kParked = 0;    // another panel is open: out of sight at (200, 200, 200)
inline constexpr int kMainMenu = 1;
inline constexpr int kHeroScreen = 2;
}  // namespace model_state

class MenuHub {
 public:
  virtual ~MenuHub() = default;
  // The working copies of the four totals while the menu lives (`total_Gold_Value`,
  // `total_Gem_Value`, `total_Ball_Value`, `total_Summon_Value`).
  virtual Wallet& wallet() = 0;
  // Plays menu sound cue 1 to 6; other values do nothing.
  virtual void Set_Audio_Sounds(int cue) = 0;
  // Writes all four slots of the resource bar from the wallet, in the short amount format.
  virtual void redraw_resource_bar() = 0;
  virtual int model_state() const = 0;
  virtual void set_model_state(int state) = 0;
};

// The hub on the object tagged "Menu_Controller"; null, with a log line, when there is none.
MenuHub* menu_hub(ac::Engine& e);

// prefix + value in the short amount format into the text; a negative value leaves the text.
void RenDer_Text(const std::string& prefix, ac::Widget& text, int32_t value);
// The affordability colour: white when held >= need, otherwise red.
void Render_Color_Unlock_Text(ac::Widget& text, int64_t held, int64_t need);

struct MenuPanel {
  // The panel's top-level widget in its layout, and content/screens/<layout>.json.
  std::string canvas;
  std::string layout;
  // "" builds the panel at the top level; a panel's canvas name builds it inside that panel,
  // so it shows and hides with it.
  std::string parent;
  // Built over the resource bar and the back control (popups, covers) rather than under them.
  bool over = false;
  // Called with the widgets the layout made: adds the panel's component to s.root.
  std::function<void(ac::ScreenBuild&, const ac::LayoutWidgets&)> build;
};

// Adds a panel to the menu; one of the same canvas replaces it.
void add_menu_panel(MenuPanel panel);
// The panels added, in the order they were first added.
const std::vector<MenuPanel>& menu_panels();

// The economy's panels (economy/menu_panels.cpp), added by the game's boot.
void register_menu_panels();

}  // namespace economy
