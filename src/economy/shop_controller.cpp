/*
 * Runs the shop's tabs and gem offers, the video ladder, the lucky spin and the popup that shows
 * what they pay. The three panel builders find or create one Shop_Controller on the menu's root
 * and fill in its widget pointers; Start_Shop_Code() then loads the counters from the save.
 * Purchases, ladder videos and spins all pay through Set_Effect_Earn_All_Gif(), which changes the
 * wallet first and then shows the amounts. Videos are asked for by operation name, and
 * Add_Reward_Watch_Video() uses the purpose noted beforehand to choose between a ladder reward and
 * a spin. The wheel turns in on_frame(), which schedules the payout by name once it stops.
 */
#include "economy/shop_controller.h"

#include <functional>

#include "core/save_keys.h"
#include "economy/menu_hub.h"
#include "economy/time_controller.h"
#include "platform/engine.h"
#include "platform/locale.h"
#include "platform/log.h"
#include "platform/screen_layout.h"
#include "platform/screen_scaffold.h"
#include "platform/store.h"
#include "platform/widgets.h"

namespace economy {

using namespace save_keys;

namespace {

// The tabs: the chosen one stands out a little, white; the others sit back, grey.
constexpr float kChosenTabX = 43, kTabX = 38;
constexpr ac::Vec2 kChosenTabScale{1.2f, 1.1f};
constexpr ac::Color kChosenTabColour{1, 1, 1, 1};
constexpr ac::Color kTabColour{0.5f, 0.5f, 0.5f, 1};

// Any object under `root` (itself included) of that name, shown or not.
ac::GameObject* find_below(ac::GameObject& root, const std::string& name) {
  // Depth first, so when several objects share a name the first one met in child order is
  // returned.
  if (root.name == name) return &root;
  for (ac::GameObject* c : root.children())
    if (ac::GameObject* f = find_below(*c, name)) return f;
  return nullptr;
}

// Accepts null because the widget pointers are filled by separate panel builders and may not be
// set yet.
void show(ac::GameObject* o, bool shown) {
  if (o) o->set_active(shown);
}

}  // namespace

const ac::OpTable<Shop_Controller> Shop_Controller::operations{
    "Shop_Controller",
    {
        {"Set_Earn_Gif", ac::member<&Shop_Controller::Set_Earn_Gif>},
        {"Start_Shop_Code", ac::member<&Shop_Controller::Start_Shop_Code>},
        {"Open_Gem", ac::member<&Shop_Controller::Open_Gem>},
        {"Open_Free", ac::member<&Shop_Controller::Open_Free>},
        {"Open_Maket", ac::member<&Shop_Controller::Open_Maket>},
        {"Check_Buy_Ball_Gold_Buttpn", ac::member<&Shop_Controller::Check_Buy_Ball_Gold_Buttpn>},
        {"Buy_Ball_1", ac::member<&Shop_Controller::Buy_Ball_1>},
        {"Buy_Ball_2", ac::member<&Shop_Controller::Buy_Ball_2>},
        {"Buy_Gold", ac::member<&Shop_Controller::Buy_Gold>},
        {"Check_Video_Ads", ac::member<&Shop_Controller::Check_Video_Ads>},
        {"Watch_Video_For_Gem", ac::member<&Shop_Controller::Watch_Video_For_Gem>},
        {"Watch_Video_For_Spin", ac::member<&Shop_Controller::Watch_Video_For_Spin>},
        {"Add_Reward_Watch_Video", ac::member<&Shop_Controller::Add_Reward_Watch_Video>},
        {"Check_Notice_Shop", ac::member<&Shop_Controller::Check_Notice_Shop>},
        {"Active_Spin_Free_Or_Watch_And_notice", ac::member<&Shop_Controller::Active_Spin_Free_Or_Watch_And_notice>},
        {"Spin_Begin_Active", ac::member<&Shop_Controller::Spin_Begin_Active>},
        {"Show_Spin_Image_Reward", ac::member<&Shop_Controller::Show_Spin_Image_Reward>},
    }};

void Shop_Controller::on_create() {
  register_ops(operations);
  own_wallet_ = saved_wallet();
}

// The hub's working wallet is preferred so that the shop and the rest of the menu spend from the
// same totals. Without a hub, the copy read in on_create() is used. Ask for it on each use instead
// of keeping the reference, as the answer depends on whether a hub exists at that moment.
Wallet& Shop_Controller::wallet() {
  if (MenuHub* hub = menu_hub(engine())) return hub->wallet();
  return own_wallet_;
}

void Shop_Controller::sound(int cue) {
  if (MenuHub* hub = menu_hub(engine())) hub->Set_Audio_Sounds(cue);
}

// ---------------------------------------------------------------------------------------------
// The reward grant.

void Shop_Controller::Set_Effect_Earn_All_Gif(const Grant& grant) {
  // 1.
  shown_Grant = grant;
  // 2.
  Earn_All_Gold_Gem(wallet(), grant);
  // 3.
  popup.open();
  // 4.
  const std::vector<GrantSlot> slots = grant_slots(grant);
  const int s = int(slots.size());
  // Amounts beyond the popup's slots are left undrawn but have already been paid, because the
  // whole grant went to the wallet in step 2.
  for (int j = 0; j < s && j < popup.slots(); ++j) {
    const SlotPlace at = grant_slot_place(j, s);
    popup.fill(j, resource_sprites()[size_t(slots[size_t(j)].icon)], slots[size_t(j)].text, at.x, at.y);
    ++number_Active_Resources;
  }
  if (s > popup.slots())
    ac::log().warn("reward grant: {} amounts, the popup shows the first {}", s, popup.slots());
  // 5, 6.
  number_Active_Resources = 0;
  sound(3);
}

// The close button of the reward popup. Nothing is paid here: the wallet already holds the grant,
// and this is the point where the bar catches up with it.
void Shop_Controller::Set_Earn_Gif() {
  // Gold, gems and balls; the tickets' slot shows only on the summon panel, which redraws it.
  const Wallet& w = wallet();
  const int32_t totals[] = {w.gold, w.gems, w.balls};
  // The loop runs over bar_Text but also indexes totals, so bar_Text must not have more than
  // totals' three entries unless totals grows with it.
  for (size_t i = 0; i < bar_Text.size(); ++i)
    if (bar_Text[i]) RenDer_Text("", *bar_Text[i], totals[i]);
  popup.hide();
  number_Active_Resources = 0;
  sound(2);
}

// ---------------------------------------------------------------------------------------------
// The shop.

void Shop_Controller::Start_Shop_Code() {
  // The timer component shares this object but has no widgets of its own until they are handed
  // over here, so the spin panel must be built before this runs.
  if (Time_Controller* t = object().get<Time_Controller>()) {
    t->spin_Timer_Image = spin_Timer_Object;
    t->spin_Timer_Display = spin_Timer_Text;
  }
  const ac::Store& st = ac::store();
  // These working copies must be loaded before a video or spin is counted: count_key() writes the
  // working value over the saved one, so counting from an unloaded 0 would replace a saved 40 with
  // 1.
  total_Spin_Value = st.GetInt(SPIN_VALUE);
  daily_Spin_Value = st.GetInt(Daily_5_Spin_2_Times_Value);
  total_Watch_Video_Value = st.GetInt(WATCH_VALUE);
  daily_Watch_Video_Value = st.GetInt(Daily_VIDEOADS_MENU);
  show(shop_Notice_Object, false);
  show(video_Notice_Object, false);
  // Mode 1 draws the ladder and its marks without paying.
  Check_Video_Ads(1);
}

// Redraws all the tabs on each call, so it does not matter which one was open before. The chosen
// tab's button is disabled, which keeps a second tap from opening it again.
void Shop_Controller::show_tab(int tab) {
  shown_Tab = tab;
  for (int t = 0; t < kShopTabs; ++t) {
    const size_t i = size_t(t);
    const bool chosen = t == tab;
    show(tab_Bg_Object[i], chosen);
    if (ac::Widget* b = tab_Button[i]) {
      b->interactable = !chosen;
      b->position.x = chosen ? kChosenTabX : kTabX;
      // The layout's size is the tab at rest; the chosen one is drawn larger.
      const ac::Vec2 rest = tab_Rest_Size[i];
      // Worked out from the resting size, not the current one, so repeated openings do not keep
      // enlarging the tab: a 100 by 50 tab becomes 120 by 55 each time. The face is a separate
      // image and has to be given the same size.
      b->size = chosen ? ac::Vec2{rest.x * kChosenTabScale.x, rest.y * kChosenTabScale.y} : rest;
      if (tab_Face[i]) tab_Face[i]->size = b->size;
    }
    for (ac::Widget* w : {tab_Image[i], tab_Text[i]})
      if (w) w->color = chosen ? kChosenTabColour : kTabColour;
  }
  // The market's canvas is looked up by name on each change of tab; when the menu has none, this
  // step is skipped.
  if (ac::GameObject* maket = find_below(object(), maket_Canvas)) maket->set_active(tab == 2);
}

void Shop_Controller::Open_Gem() {
  show_tab(0);
  // The gem total may have changed since the tab was last open, so the buttons and price colours
  // are worked out again.
  Check_Buy_Ball_Gold_Buttpn();
}

void Shop_Controller::Open_Free() { show_tab(1); }

void Shop_Controller::Open_Maket() {
  show_tab(2);
  // The market's own panel sets its goods up each time its tab opens.
  if (object().has_op("Set_Start_Maket_Per_Day"))
    object().call("Set_Start_Maket_Per_Day");
  else if (object().has_op("Check_Button_Maket"))
    object().call("Check_Button_Maket");
}

// Run this after any change to the gem total while the tab is open. A total exactly equal to the
// price is enough, which matches the test in buy().
void Shop_Controller::Check_Buy_Ball_Gold_Buttpn() {
  const int32_t gems = wallet().gems;
  for (int i = 0; i < kGemOffers; ++i) {
    const size_t k = size_t(i);
    need_Gem_To_Buy_Ball_Gold[k] = shop_table().offers[k].gems;
    if (buy_Button[k]) buy_Button[k]->interactable = gems >= need_Gem_To_Buy_Ball_Gold[k];
    if (price_Text[k]) Render_Color_Unlock_Text(*price_Text[k], gems, need_Gem_To_Buy_Ball_Gold[k]);
  }
}

void Shop_Controller::buy(int offer) {
  const GemOffer& o = shop_table().offers[size_t(offer)];
  Wallet& w = wallet();
  // Tested again here, because the button's state dates from the last refresh and the operation
  // can also be called by name.
  if (w.gems < o.gems) return;
  // The price leaves the working copy first: the grant's save then writes both.
  w.gems -= o.gems;
  // A bundle can hold a random part, so it is drawn once and the same Grant is both paid and
  // shown.
  Set_Effect_Earn_All_Gif(o.pays.draw(engine().random()));
  // The purchase lowered the gems, so offers that are now too dear must be disabled.
  Check_Buy_Ball_Gold_Buttpn();
}

void Shop_Controller::Buy_Ball_1() { buy(0); }
void Shop_Controller::Buy_Ball_2() { buy(1); }
void Shop_Controller::Buy_Gold() { buy(2); }

// Redraws the ladder from today's count, and with mode 2 also pays the rung the count has just
// reached. The caller must raise daily_Watch_Video_Value before calling with 2, because the reward
// is chosen from that count. The last step copies the ladder's mark to the main menu, so it has to
// follow the line that sets the mark.
void Shop_Controller::Check_Video_Ads(int check_Or_Earn_Video) {
  // 1.
  for (ac::GameObject* o : video_Button_Object) show(o, false);
  for (ac::GameObject* o : collected_Object) show(o, false);
  show(video_Notice_Object, true);
  // 2.
  const LadderView v = ladder_view(daily_Watch_Video_Value);
  if (v.button >= 0) show(video_Button_Object[size_t(v.button)], true);
  for (int i = 0; i < v.collected; ++i) show(collected_Object[size_t(i)], true);
  show(video_Notice_Object, v.mark);
  // paid can be empty, in which case mode 2 only redraws.
  if (check_Or_Earn_Video == 2 && v.paid) Set_Effect_Earn_All_Gif(v.paid->draw(engine().random()));
  // 3.
  Check_Notice_Shop();
}

void Shop_Controller::Watch_Video_For_Gem() {
  // Set before the video is asked for, since Add_Reward_Watch_Video() reads it to decide what the
  // video earns.
  is_Watch_Video_Gem_Or_Spin = kVideoForGems;
  // The menu's video component shows one when it holds one; nothing happens otherwise.
  if (object().has_op("Show_Video_Ads")) object().call("Show_Video_Ads");
}

void Shop_Controller::Watch_Video_For_Spin() {
  is_Watch_Video_Gem_Or_Spin = kVideoForSpin;
  if (object().has_op("Show_Video_Ads")) object().call("Show_Video_Ads");
}

// Raises the working copy and the store's value together. It does not save: callers finish with
// Save() once all their counters are written.
void Shop_Controller::count_key(const char* key, int32_t& working) {
  working = add_capped(working, 1);
  ac::store().SetInt(key, working);
}

void Shop_Controller::Add_Reward_Watch_Video() {
  // A video watched for a spin returns here, so it moves neither the ladder nor the watch
  // counters; the spin has counters of its own, raised at its payout.
  if (is_Watch_Video_Gem_Or_Spin == kVideoForSpin) {
    Spin_Begin_Active();
    return;
  }
  if (is_Watch_Video_Gem_Or_Spin != kVideoForGems) return;
  ac::Store& st = ac::store();
  // Raised before Check_Video_Ads(2), which picks the rung to pay and draws the next button from
  // this value.
  daily_Watch_Video_Value = add_capped(daily_Watch_Video_Value, 1);
  const int32_t watched_today = st.GetInt(Daily_6_Watch_3_Video_Value);
  Check_Video_Ads(2);
  count_key(WATCH_VALUE, total_Watch_Video_Value);
  // The ladder's count and daily quest 6's progress are stored under separate keys, so both are
  // written, and one Save() covers them along with the total.
  st.SetInt(Daily_VIDEOADS_MENU, daily_Watch_Video_Value);
  st.SetInt(Daily_6_Watch_3_Video_Value, add_capped(watched_today, 1));
  st.Save();
}

void Shop_Controller::Check_Notice_Shop() {
  // Repeats the ladder's mark on the main menu's shop button. It reads the state of the mark
  // itself, so Check_Video_Ads() must have set that first.
  show(shop_Notice_Object, video_Notice_Object && video_Notice_Object->active_self());
}

// ---------------------------------------------------------------------------------------------
// The lucky spin.

void Shop_Controller::Active_Spin_Free_Or_Watch_And_notice(int a) {
  // 1 means a free spin is ready and shows both the button and the mark; 2 hides both. Other
  // values change nothing.
  if (a != 1 && a != 2) return;
  show(free_Spin_Button_Object, a == 1);
  show(spin_Notice_Object, a == 1);
}

void Shop_Controller::Spin_Begin_Active() {
  // A spin paid for while one is under way (a video asked for elsewhere on the menu) waits its
  // turn: started now, it would take over the turning wheel and the two would pay once.
  if (is_Spin_Under_Way) {
    spins_Waiting = add_capped(spins_Waiting, 1);
    return;
  }
  // Stays set from here until the payout has finished, which covers the pause between the wheel
  // stopping and the reward as well as the turning.
  is_Spin_Under_Way = true;
  // 1, 2.
  wheel.start(shop_table().spin, engine().random());
  // The lock panel stops taps on what lies under it while the wheel turns; check_spin_layout()
  // insists that it blocks.
  show(lock_Spin_Object, true);
  // 3. The two-hour wait for the next free spin starts now, however this spin was paid for.
  show(free_Spin_Button_Object, false);
  if (Time_Controller* t = object().get<Time_Controller>()) t->Save_Time_Active_Spin();
  // 4.
  sound(1);
}

// Advances the wheel by one frame. A step that has not turned leaves the rotation alone, and the
// frame on which the wheel stops schedules the payout pay_after later.
void Shop_Controller::on_frame() {
  const WheelMotion::Step step = wheel.frame(shop_table().spin);
  // Kept within a turn, as the payout reads it, so that spin after spin the angle keeps its
  // precision (a float summed without end loses the small steps of the slowing wheel).
  if (wheel_Spin_Object && step.turn != 0) wheel_Spin_Object->rotation = wheel_angle(wheel_Spin_Object->rotation + step.turn);
  // The payout is found by its name in the operations table, so renaming the operation there means
  // changing this string too.
  if (step.stopped) engine().invoke(object(), "Show_Spin_Image_Reward", shop_table().spin.pay_after);
}

void Shop_Controller::Show_Spin_Image_Reward() {
  // 1.
  show(lock_Spin_Object, false);
  // 2.
  const int sector = sector_at(wheel_Spin_Object ? wheel_Spin_Object->rotation : 0.f);
  Set_Effect_Earn_All_Gif(shop_table().spin.sectors[size_t(sector)].draw(engine().random()));
  // 3.
  if (Time_Controller* t = object().get<Time_Controller>()) t->Check_Time_To_Active_Free_Spin();
  // 4.
  count_key(SPIN_VALUE, total_Spin_Value);
  count_key(Daily_5_Spin_2_Times_Value, daily_Spin_Value);
  ac::store().Save();
  // Cleared before the next spin is started; otherwise Spin_Begin_Active() would put that spin
  // back in the queue instead of turning the wheel. One waiting spin is started per payout, so
  // with two waiting the second follows the first one's reward.
  is_Spin_Under_Way = false;
  if (spins_Waiting > 0) {
    --spins_Waiting;
    Spin_Begin_Active();
  }
}

// ---------------------------------------------------------------------------------------------
// The panels.

namespace {

constexpr const char* kRewardLayout = "menu_reward";
constexpr const char* kShopLayout = "menu_shop";
constexpr const char* kSpinLayout = "menu_spin";
constexpr const char* kTabNames[kShopTabs] = {"Gem", "Free", "Maket"};
constexpr const char* kPages[kShopTabs] = {"Gem_Page", "Free_Page", "Maket_Page"};
constexpr const char* kOfferOps[kGemOffers] = {"Buy_Ball_1", "Buy_Ball_2", "Buy_Gold"};
constexpr int kRungAmounts = 2;
constexpr float kGrantRowUnits = 800;  // a rung's card shows two amounts
using Kind = ac::Widget::Kind;

std::string numbered(const std::string& stem, int n, const std::string& rest = "") {
  return stem + std::to_string(n) + rest;
}

// Each panel builder comes through here, so whichever runs first creates the controller and the
// others add their widgets to the same one.
Shop_Controller& shop_on(ac::GameObject& root) {
  if (Shop_Controller* s = root.get<Shop_Controller>()) return *s;
  return root.add<Shop_Controller>();
}

// A mark the layout holds for a button of the main menu, moved onto that button when the menu
// has it (a mark drawn after the button, on its face); otherwise it stays hidden in its panel.
ac::GameObject* mark_on(const ac::LayoutWidgets& ui, const std::string& mark, const std::string& button) {
  ac::GameObject& m = ui.object(mark);
  // Only the parent changes; the returned pointer is the same object either way, so the caller can
  // show and hide the mark without knowing where it ended up.
  if (ac::Widget* b = ui.find(button)) m.set_parent(&b->object());
  return &m;
}

void check_reward_layout(const ac::ScreenLayout& l) {
  check_reward_popup_layout(l, "Reward_Canvas", "Reward_Row", "Resources_Entry");
  const ac::WidgetNode& close = l.require("Reward_Close", Kind::Button);
  // The popup's closing depends on this operation: it hides the popup and brings the bar's totals
  // up to date.
  if (close.op != "Set_Earn_Gif") l.fail(close, "the popup's close button must run 'Set_Earn_Gif'");
}

// Covers the names build_shop() binds; a widget added there needs its line here too, so that a
// faulty layout is reported before the panel is wired up.
void check_shop_layout(const ac::ScreenLayout& l) {
  for (int t = 0; t < kShopTabs; ++t) {
    const std::string tab = std::string("Tab_") + kTabNames[t];
    l.require(tab, Kind::Button);
    l.require(tab + "_Image", Kind::Image);
    l.require(tab + "_Text", Kind::Text);
    l.require(tab + "_Face", Kind::Image);
    l.require(kPages[t], Kind::Panel);
  }
  l.require_all(std::initializer_list<ac::BoundWidget>{{"Video_Notice", Kind::Image}, {"shop_Notice", Kind::Image}});
  for (int i = 1; i <= kGemOffers; ++i) {
    const ac::WidgetNode& b = l.require(numbered("Offer_", i, "_Button"), Kind::Button);
    // The operations take no offer number, so the pairing is fixed by position: a button running
    // another offer's operation would show one price and charge another.
    if (b.op != kOfferOps[i - 1]) l.fail(b, std::string("offer ") + std::to_string(i) + " must run '" + kOfferOps[i - 1] + "'");
    l.require(numbered("Offer_", i, "_Price"), Kind::Text);
    l.require(numbered("Offer_", i, "_Amount"), Kind::Text);
  }
  for (int n = 1; n <= kLadderRungs; ++n) {
    const ac::WidgetNode& b = l.require(numbered("Rung_", n, "_Button"), Kind::Button);
    if (b.op != "Watch_Video_For_Gem") l.fail(b, "a rung's button must run 'Watch_Video_For_Gem'");
    l.require(numbered("Rung_", n, "_Collected"), Kind::Panel);
    for (int j = 1; j <= kRungAmounts; ++j) {
      l.require(numbered("Rung_", n, "_Icon_" + std::to_string(j)), Kind::Image);
      l.require(numbered("Rung_", n, "_Text_" + std::to_string(j)), Kind::Text);
    }
  }
}

void check_spin_layout(const ac::ScreenLayout& l) {
  l.require_all(std::initializer_list<ac::BoundWidget>{{"Spin_Wheel", Kind::Image},
                                                       {"Spin_Lock", Kind::Panel},
                                                       {"Spin_Timer", Kind::Panel},
                                                       {"Spin_Timer_Text", Kind::Text},
                                                       {"spin_Notice", Kind::Image}});
  const ac::WidgetNode& free = l.require("Spin_Free_Button", Kind::Button);
  if (free.op != "Spin_Begin_Active") l.fail(free, "the free spin must run 'Spin_Begin_Active'");
  const ac::WidgetNode& lock = l.require("Spin_Lock", Kind::Panel);
  if (lock.blocking == ac::Widget::Blocking::None) l.fail(lock, "the lock must stop taps ('blocking')");
}

// The check runs on each call, before the caller binds anything from the layout.
const ac::ScreenLayout& checked(const char* name, void (*check)(const ac::ScreenLayout&)) {
  const ac::ScreenLayout& l = ac::load_screen_layout(name);
  check(l);
  return l;
}

void build_reward(ac::ScreenBuild& s, const ac::LayoutWidgets& ui) {
  Shop_Controller& shop = shop_on(s.root);
  const ac::ScreenLayout& l = checked(kRewardLayout, check_reward_layout);
  shop.popup = build_reward_popup(s.engine, l, ui, "Reward_Canvas", "Reward_Row", "Resources_Entry", kGrantSlots, &s.root);
  // The grant's places count a row of seven slots 100 apart as 800 units wide.
  shop.popup.unit = ui.widget("Reward_Row").size.x / kGrantRowUnits;
  shop.popup.hide();
  // The bar is built before the popups: its texts are there by now.
  for (size_t i = 0; i < shop.bar_Text.size(); ++i) shop.bar_Text[i] = s.ui.find(numbered("Resource_Text_", int(i)));
}

// What a rung's or an offer's card shows of a bundle: each amount's icon and text.
struct CardAmount {
  std::string sprite;
  std::string text;
};
std::vector<CardAmount> card_amounts(const Bundle& b) {
  std::vector<CardAmount> out;
  // substr(1) drops the leading sign, as a price card shows plain amounts. It throws on an empty
  // string, so every slot text must have at least one character.
  for (const GrantSlot& slot : grant_slots(b.fixed)) out.push_back({resource_sprites()[size_t(slot.icon)], slot.text.substr(1)});
  // A negative fragment_hero means the bundle has no fragments. Hero index 2 with least 3 and most
  // 5 gives sprite [6] and the text "3-5": the card shows the range because the number is drawn
  // only when the bundle is paid.
  if (b.fragment_hero >= 0)
    out.push_back({resource_sprites()[size_t(4 + b.fragment_hero)], std::to_string(b.least) + "-" + std::to_string(b.most)});
  return out;
}

void build_shop(ac::ScreenBuild& s, const ac::LayoutWidgets& ui) {
  checked(kShopLayout, check_shop_layout);
  Shop_Controller& shop = shop_on(s.root);
  for (int t = 0; t < kShopTabs; ++t) {
    const size_t i = size_t(t);
    const std::string tab = std::string("Tab_") + kTabNames[t];
    shop.tab_Button[i] = &ui.widget(tab);
    // Taken before show_tab() first resizes the button; it is the base for each later enlargement.
    shop.tab_Rest_Size[i] = shop.tab_Button[i]->size;
    shop.tab_Image[i] = &ui.widget(tab + "_Image");
    shop.tab_Text[i] = &ui.widget(tab + "_Text");
    shop.tab_Face[i] = &ui.widget(tab + "_Face");
    shop.tab_Bg_Object[i] = &ui.object(kPages[t]);
  }
  shop.video_Notice_Object = &ui.object("Video_Notice");
  // Looked up in the whole screen's widgets, not this panel's, because the button the mark moves
  // to belongs to the main menu.
  shop.shop_Notice_Object = mark_on(s.ui, "shop_Notice", "Button_Shop");
  const ShopTable& table = shop_table();
  for (int i = 0; i < kGemOffers; ++i) {
    const size_t k = size_t(i);
    shop.buy_Button[k] = &ui.widget(numbered("Offer_", i + 1, "_Button"));
    shop.price_Text[k] = &ui.widget(numbered("Offer_", i + 1, "_Price"));
    shop.price_Text[k]->text = ac::n0(table.offers[k].gems);
    const std::vector<CardAmount> pays = card_amounts(table.offers[k].pays);
    // An offer's card has room for one amount, so only the first of the bundle is written; an
    // empty bundle leaves the text blank.
    ui.widget(numbered("Offer_", i + 1, "_Amount")).text = pays.empty() ? "" : pays.front().text;
  }
  for (int n = 1; n <= kLadderRungs; ++n) {
    const size_t k = size_t(n - 1);
    shop.video_Button_Object[k] = &ui.object(numbered("Rung_", n, "_Button"));
    shop.collected_Object[k] = &ui.object(numbered("Rung_", n, "_Collected"));
    const std::vector<CardAmount> pays = card_amounts(table.ladder[k]);
    for (int j = 1; j <= kRungAmounts; ++j) {
      ac::Widget& icon = ui.widget(numbered("Rung_", n, "_Icon_" + std::to_string(j)));
      ac::Widget& text = ui.widget(numbered("Rung_", n, "_Text_" + std::to_string(j)));
      // A rung paying one amount hides its second icon and text, and amounts past the second are
      // not drawn. The test also guards the index into pays below.
      const bool shown = size_t(j) <= pays.size();
      icon.object().set_active(shown);
      text.object().set_active(shown);
      if (!shown) continue;
      icon.sprite = pays[size_t(j - 1)].sprite;
      text.text = pays[size_t(j - 1)].text;
    }
  }
}

void build_spin(ac::ScreenBuild& s, const ac::LayoutWidgets& ui) {
  checked(kSpinLayout, check_spin_layout);
  Shop_Controller& shop = shop_on(s.root);
  shop.wheel_Spin_Object = &ui.object("Spin_Wheel");
  shop.lock_Spin_Object = &ui.object("Spin_Lock");
  shop.free_Spin_Button_Object = &ui.object("Spin_Free_Button");
  shop.spin_Timer_Object = &ui.object("Spin_Timer");
  // Only stored here; Start_Shop_Code() passes the timer's object and text on to the time
  // component.
  shop.spin_Timer_Text = &ui.widget("Spin_Timer_Text");
  shop.spin_Notice_Object = mark_on(s.ui, "spin_Notice", "Button_Spin");
}

}  // namespace

// Runs the same three checks as the builders without creating a widget, so the layouts can be
// tested without a menu.
void check_shop_layouts() {
  checked(kRewardLayout, check_reward_layout);
  checked(kShopLayout, check_shop_layout);
  checked(kSpinLayout, check_spin_layout);
}

// Must run before the menu is built from its registered panels. The reward panel alone is marked
// as lying over the others, since its popup can open from any of them.
void register_shop_panels() {
  add_menu_panel({.canvas = "shop_Canvas", .layout = kShopLayout, .build = build_shop});
  add_menu_panel({.canvas = "spin_Canvas", .layout = kSpinLayout, .build = build_spin});
  add_menu_panel({.canvas = "Reward_Canvas", .layout = kRewardLayout, .over = true, .build = build_reward});
}

}  // namespace economy
