#pragma once
// The menu's wish panel (`Wish_Canvas`, content/screens/menu_wish.json), answered by a component
// on the menu's controller object: the seven orbs, the main level, the six bonuses, the price
// and the buy button. What it shows and what a wish costs are the rules of menu/wish.h.
#include <array>

#include "platform/object.h"
#include "platform/screen_layout.h"

namespace ac {
class Animator;
class Widget;
}  // namespace ac

namespace menu {

class Wish_Panel : public ac::Component {
 public:
  static const ac::OpTable<Wish_Panel> operations;
  // Binds the panel's widgets (a ContentError names the layout when one is missing) and gives
  // each orb's level-up effect its animator.
  explicit Wish_Panel(const ac::LayoutWidgets& ui);
  void on_create() override;

  // Computes and shows the wish: when the panel opens and after every wish.
  void Add_Level_Wish();
  // The buy button: one wish for its price in balls, the orb's level-up, cue 3.
  void Upgrades_Wish_Level();

 private:
  struct Ball {
    ac::Widget* image = nullptr;
    ac::Widget* level = nullptr;
    ac::GameObject* select = nullptr;
    ac::GameObject* lightning = nullptr;
    ac::Animator* effect = nullptr;
  };
  std::array<Ball, 7> balls_;
  std::array<ac::Widget*, 6> bonus_{};
  ac::Widget* main_level_ = nullptr;   // "WISH Lv." + M
  ac::Widget* main_level_2_ = nullptr; // "Lv." + M
  ac::Widget* price_ = nullptr;
  ac::Widget* button_ = nullptr;
  ac::Widget* button_image_ = nullptr;
  ac::Widget* button_notice_ = nullptr;
};

}  // namespace menu
