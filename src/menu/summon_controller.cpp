/*
 * Drives the summon panel: it prices the two buttons, runs a summon on the hub's wallet and shows
 * what was drawn. The constructor collects the layout's widgets once and keeps pointers to them,
 * which the other methods then fill in. A summon passes from the button's operation to the rules,
 * then to the stage animation and result cards, and ends by refreshing the resource bar and both
 * prices. End_Summon returns the stage to rest, on request or when the canvas closes.
 */
#include "menu/summon_controller.h"

#include <string>

#include "economy/menu_hub.h"
#include "menu/menu_tables.h"
#include "menu/panel_looks.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/widget_pose.h"
#include "platform/widgets.h"

namespace menu {

const ac::OpTable<Summon_Controller> Summon_Controller::operations{
    "Summon_Controller",
    {
        {"Check_Summon", ac::member<&Summon_Controller::Check_Summon>},
        {"Active_1_Summon", ac::member<&Summon_Controller::Active_1_Summon>},
        {"Active_10_Summon", ac::member<&Summon_Controller::Active_10_Summon>},
        {"End_Summon", ac::member<&Summon_Controller::End_Summon>},
    }};

Summon_Controller::Summon_Controller(const ac::LayoutWidgets& ui) {
  // The two buttons differ only in the suffix of their widget names, "1" or "10".
  auto button = [&](const char* n) {
    const std::string k = n;
    return Button{&ui.widget("Summon_Button_" + k), &ui.widget("Summon_Button_Image_" + k),
                  &ui.widget("Summon_Cost_Icon_" + k), &ui.widget("Summon_Cost_Text_" + k)};
  };
  one_ = button("1");
  ten_ = button("10");
  one_result_ = {&ui.widget("Summon_Result_Image"), &ui.widget("Summon_Result_Text"), &ui.widget("Summon_Result_Name")};
  // The number of cards follows the tuning table, so the layout needs result widgets numbered from
  // 0 to ten_draws - 1. With 8 draws and stage cards 0 to 9, the loop after this one hides 8 and
  // 9; it stops at the first missing number, so card numbers must have no gaps.
  for (int k = 0; k < summon_table().ten_draws; ++k)
    ten_results_.push_back({&ui.widget(indexed("Summon_Result_Image_", k)), &ui.widget(indexed("Summon_Result_Text_", k)),
                            &ui.widget(indexed("Summon_Result_Name_", k))});
  // Cards the table does not fill stay away.
  for (int k = summon_table().ten_draws; ui.find(indexed("Summon_Stage_Card_", k)); ++k)
    ui.object(indexed("Summon_Stage_Card_", k)).set_active(false);
  canvas_ = &ui.object("Summon_Canvas");
  one_group_ = &ui.object("Summon_Result_One");
  ten_group_ = &ui.object("Summon_Result_Ten");
  ok_ = &ui.object("Summon_Button_OK");
  ac::GameObject& stage = ui.object("Summon_Stage");
  summon_Ani = &stage.add<ac::Animator>(&ac::AnimatorController::load("summon_stage"));
  stage.add<ac::WidgetPose>();
}

void Summon_Controller::on_create() { register_ops(operations); }

void Summon_Controller::on_frame() {
  // Leaving the panel puts the stage back to rest, so it opens again without old results.
  const bool open = canvas_->active();
  // Acts only on the frame where the canvas goes from open to closed, not on each frame it stays
  // closed.
  if (was_open_ && !open) End_Summon();
  was_open_ = open;
}

void Summon_Controller::price(Button& b, SummonKind kind) {
  economy::MenuHub* hub = economy::menu_hub(engine());
  // Without a hub a default wallet is priced, so the button still gets a consistent look.
  const SummonPrice p = summon_price(kind, hub ? hub->wallet() : economy::Wallet{});
  b.button->interactable = p.enabled;
  b.image->color = p.enabled ? kShown : kDimmed;
  // A disabled button shows the ticket price, in red, since summon_price falls back to tickets.
  b.cost_icon->sprite = p.pay == SummonPay::Tickets ? "icon/ticket" : "icon/gem";
  b.cost_text->text = std::to_string(p.price);
  b.cost_text->color = p.enabled ? kShown : kRed;
}

void Summon_Controller::Check_Summon() {
  price(one_, SummonKind::One);
  price(ten_, SummonKind::Ten);
}

void Summon_Controller::Active_1_Summon() { summon(SummonKind::One); }
void Summon_Controller::Active_10_Summon() { summon(SummonKind::Ten); }

void Summon_Controller::summon(SummonKind kind) {
  economy::MenuHub* hub = economy::menu_hub(engine());
  if (!hub) return;
  // The namespace is spelled out because the plain name would find this class's own method. The
  // wallet is the hub's, so the price comes off its totals directly.
  std::vector<SummonDraw> draws = menu::summon(kind, hub->wallet(), engine().random());
  // Returning here leaves the earlier results and the stage as they were.
  if (draws.empty()) return;  // the button would have been disabled
  results_ = std::move(draws);
  const bool one = kind == SummonKind::One;
  set_only_trigger(*summon_Ani, one ? "Summon_1_Active" : "Summon_10_Active");
  // The groups are set as opposites, so a single summon right after a ten does not leave the ten
  // cards on show.
  one_group_->set_active(one);
  ten_group_->set_active(!one);
  ok_->set_active(true);
  if (one)
    show(one_result_, results_.front());
  else
    for (size_t i = 0; i < results_.size() && i < ten_results_.size(); ++i) show(ten_results_[i], results_[i]);
  // The gems and tickets spent, in the bar; the fragments were saved with them.
  hub->redraw_resource_bar();
  // The payment may have changed what is affordable: with one ticket held at a price of one, the
  // button now turns to gems or is disabled.
  Check_Summon();
}

void Summon_Controller::show(Result& r, const SummonDraw& d) {
  r.image->sprite = fragment_icon(d.hero);
  r.text->text = "x" + std::to_string(d.fragments);
  r.name->text = hero_title(d.hero);
}

// Only the display is reset; results_ keeps the last draws until the next summon replaces them.
// Calling it while already at rest just repeats the same settings.
void Summon_Controller::End_Summon() {
  set_only_trigger(*summon_Ani, "Summon_Idle");
  one_group_->set_active(false);
  ten_group_->set_active(false);
  ok_->set_active(false);
}

}  // namespace menu
