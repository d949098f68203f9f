/*
 * Pays a gold and gem grant and shows it in a popup of its own. build_reward_text() creates one
 * object that carries the controller and receives the popup's button operations. A call to
 * Set_Effect_Earn_All_Gif() then pays at once and opens the popup, and the closing operation only
 * hides it.
 */
#include "economy/reward_text_controller.h"

#include "platform/engine.h"
#include "platform/locale.h"
#include "platform/screen_layout.h"
#include "platform/widgets.h"
#include "economy/currencies.h"

namespace economy {

namespace {
constexpr const char* kLayout = "reward_text";
constexpr float kSlotSpacing = 120;

const ac::ScreenLayout& checked_layout() {
  const ac::ScreenLayout& l = ac::load_screen_layout(kLayout);
  check_reward_popup_layout(l, "Reward_Text_Canvas", "Reward_Text_Row", "Resources_Entry");
  return l;
}
}  // namespace

const ac::OpTable<Get_Reward_Text_Controller> Get_Reward_Text_Controller::operations{
    "Get_Reward_Text_Controller",
    {{"End_Earn_All_Gold_Gem_Dp_Ball_Points_Banner",
      ac::member<&Get_Reward_Text_Controller::End_Earn_All_Gold_Gem_Dp_Ball_Points_Banner>}}};

void Get_Reward_Text_Controller::on_create() { register_ops(operations); }

// Centres s slots around 0: one slot sits at 0, two at -60 and 60, five from -240 to 240.
float reward_text_slot_x(int j, int s) { return (float(j) - float(s - 1) / 2) * kSlotSpacing; }

void Get_Reward_Text_Controller::Set_Effect_Earn_All_Gif(int32_t gold, int32_t gem) {
  // 1.
  gold_Value = gold;
  gem_Value = gem;
  // Paid before the popup opens, so closing it early or late has no effect on the totals.
  grant_gold_gems(gold, gem);
  // 2.
  popup.open();
  // 3.
  struct Shown {
    int icon;
    int32_t amount;
  };
  // Only amounts above 0 take a slot, so gems alone are centred instead of leaving a gap for gold.
  // The icon numbers index resource_sprites().
  std::vector<Shown> shown;
  if (gold > 0) shown.push_back({0, gold});
  if (gem > 0) shown.push_back({1, gem});
  // 4.
  const int s = int(shown.size());
  for (int j = 0; j < s; ++j)
    popup.fill(j, resource_sprites()[size_t(shown[size_t(j)].icon)], ac::n0(shown[size_t(j)].amount),
               reward_text_slot_x(j, s), 0);
  // 5.
  number_Active_Resources = 0;
}

void Get_Reward_Text_Controller::End_Earn_All_Gold_Gem_Dp_Ball_Points_Banner() {
  popup.hide();
  number_Active_Resources = 0;
}

void check_reward_text_layout() { checked_layout(); }

Get_Reward_Text_Controller& build_reward_text(ac::Engine& e, ac::GameObject* parent) {
  const ac::ScreenLayout& layout = checked_layout();
  ac::GameObject& holder = e.create("Get_Reward_Text_Controller", parent);
  auto& c = holder.add<Get_Reward_Text_Controller>();
  const ac::LayoutWidgets ui = ac::build_screen_layout(e, layout, &holder, &holder);
  c.popup = build_reward_popup(e, layout, ui, "Reward_Text_Canvas", "Reward_Text_Row", "Resources_Entry",
                               kRewardTextSlots, &holder);
  // Kept hidden until the first grant opens it.
  c.popup.hide();
  return c;
}

}  // namespace economy
