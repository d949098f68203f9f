/*
 * Fills the wish panel and runs its buy button. The constructor looks the widgets up once,
 * Add_Level_Wish() repaints them all from a fresh wish_state(), and Upgrades_Wish_Level() buys,
 * starts the orb's effect and repaints. The panel stores no numbers of its own; they come from the
 * save and the hub's wallet.
 */
#include "menu/wish_panel.h"

#include <string>

#include "economy/menu_hub.h"
#include "menu/hero_screen.h"
#include "menu/panel_looks.h"
#include "menu/wish.h"
#include "platform/animation.h"
#include "platform/widget_pose.h"
#include "platform/widgets.h"

namespace menu {

const ac::OpTable<Wish_Panel> Wish_Panel::operations{
    "Wish_Panel",
    {
        {"Add_Level_Wish", ac::member<&Wish_Panel::Add_Level_Wish>},
        {"Upgrades_Wish_Level", ac::member<&Wish_Panel::Upgrades_Wish_Level>},
    }};

Wish_Panel::Wish_Panel(const ac::LayoutWidgets& ui) {
  for (int k = 0; k < 7; ++k) {
    Ball& b = balls_[size_t(k)];
    b.image = &ui.widget(indexed("Wish_Ball_", k));
    b.level = &ui.widget(indexed("Wish_Ball_Level_", k));
    b.select = &ui.object(indexed("Wish_Ball_Select_", k));
    b.lightning = &ui.object(indexed("Wish_Ball_Lightning_", k));
    ac::GameObject& effect = ui.object(indexed("Wish_Ball_Effect_", k));
    b.effect = &effect.add<ac::Animator>(&ac::AnimatorController::load("wish_burst"));
    effect.add<ac::WidgetPose>();
  }
  for (int i = 0; i < 6; ++i) bonus_[size_t(i)] = &ui.widget(indexed("Wish_Ability_Text_", i));
  main_level_ = &ui.widget("Wish_Main_Level_Text");
  main_level_2_ = &ui.widget("Wish_Main_Level_Text_2");
  price_ = &ui.widget("Wish_Need_Ball_Text");
  button_ = &ui.widget("Wish_Button");
  button_image_ = &ui.widget("Wish_Button_Image");
  button_notice_ = &ui.widget("Wish_Button_Notice");
}

void Wish_Panel::on_create() { register_ops(operations); }

void Wish_Panel::Add_Level_Wish() {
  economy::MenuHub* hub = economy::menu_hub(engine());
  // Without a hub a default wallet stands in, so the panel can still be painted.
  const WishState s = wish_state(hub ? hub->wallet() : economy::Wallet{});
  main_level_->text = "WISH Lv." + std::to_string(s.main_level);
  main_level_2_->text = "Lv." + std::to_string(s.main_level);
  for (size_t k = 0; k < balls_.size(); ++k) {
    Ball& b = balls_[k];
    b.level->text = "Lv." + std::to_string(s.balls[k]);
    b.select->set_active(int(k) == s.next_ball);
    // Raised in this round of seven (all of them once the wish is at its top).
    const bool lit = !s.price || int(k) < s.next_ball;
    // At level 16 next_ball is 2: orbs 0 and 1 are lit and orb 2 is selected. At level 14 a new
    // round begins and none is lit.
    b.lightning->set_active(lit);
    b.image->color = lit ? kShown : kDimmed;
  }
  bonus_[0]->text = std::to_string(s.bonuses[0]);
  bonus_[1]->text = std::to_string(s.bonuses[1]);
  bonus_[2]->text = std::to_string(s.bonuses[2]);
  bonus_[3]->text = tenths_percent(s.bonuses[3]);
  bonus_[4]->text = std::to_string(s.bonuses[4]) + "%";
  bonus_[5]->text = std::to_string(s.bonuses[5]) + "%";
  button_->interactable = s.enabled;
  button_image_->color = s.enabled ? kShown : kGreyed;
  button_notice_->object().set_active(s.enabled);
  if (s.price) {
    price_->text = std::to_string(*s.price);
    economy::Render_Color_Unlock_Text(*price_, hub ? hub->wallet().balls : 0, *s.price);
  } else {
    price_->text = "Max";
    price_->color = kRed;
  }
}

void Wish_Panel::Upgrades_Wish_Level() {
  economy::MenuHub* hub = economy::menu_hub(engine());
  if (!hub) return;
  // Read before buying, because the purchase moves next_ball on: from level 16 orb 2 must burst,
  // while afterwards the state already names orb 3.
  const int raised = wish_state(hub->wallet()).next_ball;
  // The `menu::` is needed, since the member of the same name hides the free function. False means
  // nothing was spent, so no effect or sound follows.
  if (!menu::Upgrades_Wish_Level(hub->wallet())) return;
  set_only_trigger(*balls_[size_t(raised)].effect, "Active");
  hub->redraw_resource_bar();
  Add_Level_Wish();
  hub->Set_Audio_Sounds(3);
}

}  // namespace menu
