#pragma once
// The menu's fusion panel (`Fusion_Canvas`, content/screens/menu_fusion.json), answered by a
// component on the menu's controller object: the three tabs, a stage per fusion with its
// animation (content/animations/fusion_stage.json), the requirements and the fusion button.
// What it shows and what a fusion spends are the rules of menu/fusion.h.
#include <array>
#include <string>

#include "platform/object.h"
#include "platform/screen_layout.h"

namespace ac {
class Animator;
class Widget;
}  // namespace ac

namespace menu {

// One fusion's stage, on the stage's object beside its animator: the picture of the fused
// hero the animation asks for.
class Fusion_Stage : public ac::Component {
 public:
  static const ac::OpTable<Fusion_Stage> operations;
  void on_create() override;
  // 0: the dark picture of a hero not made yet; otherwise its own.
  void Show_Fused_Look(int made);
  ac::Widget* fused_picture = nullptr;
  int fused = 0;  // hero index
};

class Fusion_Panel : public ac::Component {
 public:
  static const ac::OpTable<Fusion_Panel> operations;
  // Binds the panel's widgets (a ContentError names the layout when one is missing) and sets
  // each stage up with its animator.
  explicit Fusion_Panel(const ac::LayoutWidgets& ui);
  void on_create() override;

  // Shows fusion `choice` (0 to 2): the tabs, the stage, the requirements, the button.
  void choose_Fusion(int choice);
  // The fusion button: spends and unlocks (the rules), puts the controls away and plays the
  // fusion on the stage; End_Fusion follows when the animation has played.
  void Active_Fusion();
  void End_Fusion();

  int fusion_Choose = 0;
  int fusion_Char_Unlock = 0;  // the fused hero's awakening level

  // How long the fusion plays before End_Fusion: the stage animation's "Fusion_Active".
  static float fusion_seconds();

 private:
  struct Tab {
    ac::Widget* button = nullptr;
    ac::Widget* selected = nullptr;
    ac::Widget* notice = nullptr;
    ac::Widget* icon = nullptr;
    ac::Widget* name = nullptr;
    float rest_x = 0;  // where the layout put it; a tab stands out by its height
  };
  struct Stage {
    ac::GameObject* object = nullptr;
    ac::Animator* animator = nullptr;
    Fusion_Stage* stage = nullptr;
    ac::Widget* hero_a = nullptr;
    ac::Widget* hero_b = nullptr;
    std::array<ac::Widget*, 3> names{};  // A, B, fused
  };
  void play(int choice, const std::string& trigger);
  // The menu's controls: shown, or put away so the fusion plays alone.
  void show_main_canvas(bool on);
  void show_state_objects(bool fused);

  std::array<Tab, 3> tabs_;
  std::array<Stage, 3> stages_;
  std::array<ac::Widget*, 3> held_{}, need_{}, icon_{};  // A, fused, B
  std::array<ac::Widget*, 2> level_{};
  std::array<ac::GameObject*, 5> state_{};
  ac::Widget* need_ball_ = nullptr;
  ac::Widget* button_ = nullptr;
  ac::Widget* button_notice_ = nullptr;
  ac::Widget* done_name_ = nullptr;
  ac::GameObject* main_ = nullptr;
};

}  // namespace menu
