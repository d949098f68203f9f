#pragma once
// The menu's summon panel (`Summon_Canvas`, content/screens/menu_summon.json) and
// `Summon_Controller`, its component on the menu's controller object: the two buttons priced in
// tickets or gems, the summon stage and its animation (content/animations/summon_stage.json),
// the one result and the ten. What a summon costs, draws and saves are the rules of
// menu/summon.h.
#include <vector>

#include "menu/summon.h"
#include "platform/object.h"
#include "platform/screen_layout.h"

namespace ac {
class Animator;
class Widget;
}  // namespace ac

namespace menu {

class Summon_Controller : public ac::Component {
 public:
  static const ac::OpTable<Summon_Controller> operations;
  // Binds the panel's widgets (a ContentError names the layout when one is missing) and gives
  // the stage its animator.
  explicit Summon_Controller(const ac::LayoutWidgets& ui);
  void on_create() override;
  void on_frame() override;

  // Prices and enables the two buttons.
  void Check_Summon();
  void Active_1_Summon();
  void Active_10_Summon();
  // The stage back at rest, the results put away (the "OK" under them, and leaving the panel).
  void End_Summon();

  // The last summon's draws, as its results show them.
  const std::vector<SummonDraw>& results() const { return results_; }

 private:
  struct Button {
    ac::Widget* button = nullptr;
    ac::Widget* image = nullptr;
    ac::Widget* cost_icon = nullptr;
    ac::Widget* cost_text = nullptr;
  };
  struct Result {
    ac::Widget* image = nullptr;
    ac::Widget* text = nullptr;
    ac::Widget* name = nullptr;
  };
  void price(Button& b, SummonKind kind);
  void summon(SummonKind kind);
  static void show(Result& r, const SummonDraw& d);

  Button one_, ten_;
  Result one_result_;
  std::vector<Result> ten_results_;  // one a draw of a ten-summon
  ac::GameObject* canvas_ = nullptr;
  ac::GameObject* one_group_ = nullptr;
  ac::GameObject* ten_group_ = nullptr;
  ac::GameObject* ok_ = nullptr;
  ac::Animator* summon_Ani = nullptr;
  std::vector<SummonDraw> results_;
  bool was_open_ = false;
};

}  // namespace menu
