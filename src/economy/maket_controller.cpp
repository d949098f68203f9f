/*
 * Puts the market's saved state on the shop's market tab and turns button presses into purchases
 * and redraws. The rules and save keys stay with the market functions; this component keeps their
 * last answer in `shown` and rewrites the widgets from it. After the save changes, `shown` is
 * refreshed first, then show_slots() runs, then Check_Button_Maket(), because the button check
 * reads prices that show_slots() copied into the members. Widgets that bind() has not set are
 * skipped.
 */
#include "economy/maket_controller.h"

#include <string>
#include <vector>

#include "economy/menu_hub.h"
#include "economy/shop_controller.h"
#include "economy/economy_panels.h"
#include "platform/engine.h"
#include "platform/screen_layout.h"
#include "platform/store.h"
#include "platform/widgets.h"

namespace economy {

namespace {

std::string slot_name(int k, const char* part) { return "Maket_Slot_" + std::to_string(k) + "_" + part; }

}  // namespace

const ac::OpTable<Maket_Controller> Maket_Controller::operations{
    "Maket_Controller",
    {
        {"Set_Start_Maket_Per_Day", ac::member<&Maket_Controller::Set_Start_Maket_Per_Day>},
        {"Buy_Maket", ac::member<&Maket_Controller::Buy_Maket>},
        {"Check_Button_Maket", ac::member<&Maket_Controller::Check_Button_Maket>},
        {"Reset_Maket", ac::member<&Maket_Controller::Reset_Maket>},
    }};

std::vector<ac::BoundWidget> market_panel_widgets() {
  using K = ac::Widget::Kind;
  std::vector<ac::BoundWidget> out = {
      {"maket_Canvas", K::Panel},
      {"Maket_Reset_Counter", K::Text},
      {"Maket_Reset_Button", K::Button},
      {"Maket_Reset_Price", K::Text},
      {"Maket_Reset_Gem", K::Image},
  };
  // The returned entries point into these strings, so the strings must outlive the list. All of
  // them are added before the first c_str() is taken, since a growing vector could move them.
  static std::vector<std::string> names;
  if (names.empty())
    for (int k = 1; k <= kMarketSlots; ++k)
      for (const char* part : {"Icon", "Amount", "Price", "Sale", "Sale_Text", "Buy", "Sold"})
        names.push_back(slot_name(k, part));
  // The kinds follow the order of the part names above. Entry n is part n % 7, so n = 12 is the
  // Buy part of slot 2, a Button; a new part needs a change in both lists and in the 7.
  const K kinds[] = {K::Image, K::Text, K::Text, K::Image, K::Text, K::Button, K::Image};
  for (size_t n = 0; n < names.size(); ++n) out.push_back({names[n].c_str(), kinds[n % 7]});
  return out;
}

void Maket_Controller::bind(const ac::LayoutWidgets& ui) {
  for (int k = 1; k <= kMarketSlots; ++k) {
    Slot& s = slots[size_t(k - 1)];
    s.icon = &ui.widget(slot_name(k, "Icon"));
    s.amount = &ui.widget(slot_name(k, "Amount"));
    s.price = &ui.widget(slot_name(k, "Price"));
    s.sale = &ui.widget(slot_name(k, "Sale"));
    s.sale_text = &ui.widget(slot_name(k, "Sale_Text"));
    s.buy = &ui.widget(slot_name(k, "Buy"));
    s.sold = &ui.object(slot_name(k, "Sold"));
    // Kept because show_slots() writes a scaled size over the widget's own; scaling the current
    // size instead would compound at each refresh.
    icon_size[size_t(k - 1)] = s.icon->size;
  }
  maket_Canvas = &ui.object("maket_Canvas");
  reset_Counter_Text = &ui.widget("Maket_Reset_Counter");
  reset_Button = &ui.widget("Maket_Reset_Button");
  reset_Price_Text = &ui.widget("Maket_Reset_Price");
  reset_Gem_Icon = &ui.object("Maket_Reset_Gem");
}

void Maket_Controller::on_create() { register_ops(operations); }

Wallet* Maket_Controller::wallet() const {
  MenuHub* hub = menu_hub(engine());
  return hub ? &hub->wallet() : nullptr;
}

void Maket_Controller::Set_Start_Maket_Per_Day() {
  // Built on the shop's market page, it hides with the page when another tab opens.
  if (maket_Canvas) maket_Canvas->set_active(true);
  shown = open_market(ac::store(), engine().random());
  // Saved at once, so that newly drawn slots and their day key survive a restart and the day keeps
  // the same goods.
  ac::store().Save();
  show_slots();
  Check_Button_Maket();
}

void Maket_Controller::show_slots() {
  is_Reset_Day = shown.drawn;
  number_Reset_Maket_Per_Day = shown.redraws;
  need_Gem_To_Reset_Maket = shown.redraw_price;
  for (size_t i = 0; i < slots.size(); ++i) {
    const MarketSlot& m = shown.slots[i];
    const Slot& s = slots[i];
    value_Mathang_Store[i] = m.amount;
    need_Game_Mathang_Store[i] = m.price;
    if (s.icon) {
      s.icon->sprite = m.icon;
      // The scale applies to the laid-out box: a box of 100 by 80 with scales 0.5 and 1 becomes 50
      // by 80.
      s.icon->size = {icon_size[i].x * m.icon_scale[0], icon_size[i].y * m.icon_scale[1]};
    }
    if (s.amount) s.amount->text = "+" + std::to_string(m.amount);
    if (s.price) s.price->text = "+" + std::to_string(m.price);
    if (s.sale) s.sale->object().set_active(!m.label.empty());
    if (s.sale_text) s.sale_text->text = m.label;
    if (s.buy) s.buy->object().set_active(!m.bought);
    if (s.sold) s.sold->set_active(m.bought);
  }
  if (reset_Counter_Text) reset_Counter_Text->text = shown.counter_text;
  if (reset_Price_Text) reset_Price_Text->text = shown.redraw_text;
  if (reset_Gem_Icon) reset_Gem_Icon->set_active(shown.redraws_left);  // "Max" has no price
}

// The hub's wallet and the shop component on the same object are both looked up before the slot is
// taken, so nothing is charged when either is absent. A refused purchase leaves the tab as it was.
void Maket_Controller::Buy_Maket(int mathang) {
  Wallet* w = wallet();
  if (!w) return;
  auto* shop = object().get<Shop_Controller>();
  if (!shop) return;
  // The grant's save keeps the bought flag and the lower gems with the good.
  const bool bought =
      buy_market_slot(ac::store(), mathang, *w, [&](const Grant& g) { shop->Set_Effect_Earn_All_Gif(g); });
  if (!bought) return;
  shown = saved_market(ac::store());
  show_slots();
  Check_Button_Maket();
}

void Maket_Controller::Check_Button_Maket() {
  // Without a hub the gems count as 0, which disables the buy button of each drawn slot, since the
  // table allows no price below 1.
  const Wallet* w = wallet();
  const int32_t gems = w ? w->gems : 0;
  for (size_t i = 0; i < slots.size(); ++i) {
    const Slot& s = slots[i];
    if (s.buy) s.buy->interactable = gems >= need_Game_Mathang_Store[i];
    if (s.price) Render_Color_Unlock_Text(*s.price, gems, need_Game_Mathang_Store[i]);
  }
  const bool left = shown.redraws_left;
  const bool can_pay = left && gems >= need_Gem_To_Reset_Maket;
  if (reset_Button) reset_Button->interactable = can_pay;
  // The affordability colours: white while it can be had, red otherwise ("5/5", "Max").
  if (reset_Price_Text) Render_Color_Unlock_Text(*reset_Price_Text, can_pay, true);
  // The flag stands in for an amount: 1 held against 1 needed gives white, 0 against 1 gives red.
  if (reset_Counter_Text) Render_Color_Unlock_Text(*reset_Counter_Text, left, true);
}

void Maket_Controller::Reset_Maket() {
  Wallet* w = wallet();
  if (!w || !redraw_market(ac::store(), *w, engine().random())) return;
  // redraw_market() lowers the wallet's gems but draws nothing, so the bar would go on showing the
  // old total without this call.
  if (MenuHub* hub = menu_hub(engine())) hub->redraw_resource_bar();
  shown = saved_market(ac::store());
  show_slots();
  Check_Button_Maket();
}

}  // namespace economy
