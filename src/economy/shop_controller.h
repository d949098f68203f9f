#pragma once
// `Shop_Controller`, on the menu's controller object beside the hub: the reward grant and its
// popup, the shop (gem offers, the daily video ladder, the market tab) and the lucky spin.
//
// Every menu feature that pays goes through Set_Effect_Earn_All_Gif: it adds the amounts to
// the hub's working copies and the saved fragments, saves once, and shows the popup. The
// resource bar shows the new totals when the popup is closed.
//
// The wheel turns every frame by its speed, not scaled by time: its figures (speed-up and
// slow-down per frame, a top speed of 60 degrees a frame) are counted in frames. The sector
// under the pointer pays 2 s after it stops.
#include <array>
#include <cstdint>
#include <string>

#include "economy/currencies.h"
#include "economy/reward_popup.h"
#include "economy/shop_rules.h"
#include "platform/object.h"
#include "platform/operations.h"

namespace ac {
class LayoutWidgets;
class ScreenLayout;
class Widget;
}  // namespace ac

namespace economy {

inline constexpr int kGrantSlots = 14;  // two rows of seven
inline constexpr int kShopTabs = 3;     // gems, free, market

// What the next paid menu video pays (`is_Watch_Video_Gem_Or_Spin`); it stays set after paying.
enum VideoPurpose : int { kVideoNothing = 0, kVideoForGems = 1, kVideoForSpin = 2 };

class Shop_Controller : public ac::Component {
 public:
  static const ac::OpTable<Shop_Controller> operations;
  void on_create() override;
  void on_frame() override;

  // ---- the reward grant ----
  // Adds the 17 amounts (a negative one is refused with a log line), saves, and shows each
  // amount above 0 in a slot of the popup with its icon; cue 3.
  void Set_Effect_Earn_All_Gif(const Grant& grant);
  // Closes the popup: the bar's gold, gems and balls redrawn (not the tickets), cue 2.
  void Set_Earn_Gif();

  // ---- the shop ----
  void Start_Shop_Code();
  void Open_Gem();
  void Open_Free();
  void Open_Maket();
  void Check_Buy_Ball_Gold_Buttpn();
  void Buy_Ball_1();
  void Buy_Ball_2();
  void Buy_Gold();
  // The ladder as today's count of videos for gems has it; with 2 it also pays the rung
  // that count reached.
  void Check_Video_Ads(int check_Or_Earn_Video);
  void Watch_Video_For_Gem();
  void Watch_Video_For_Spin();
  void Add_Reward_Watch_Video();
  void Check_Notice_Shop();

  // ---- the lucky spin ----
  // From the spin timer, every frame: 1 the free spin is there, 2 it is not.
  void Active_Spin_Free_Or_Watch_And_notice(int a);
  void Spin_Begin_Active();
  void Show_Spin_Image_Reward();

  // The amounts of the grant last shown.
  Grant shown_Grant;
  RewardPopup popup;
  int32_t number_Active_Resources = 0;

  int32_t total_Spin_Value = 0;        // SPIN_VALUE
  int32_t daily_Spin_Value = 0;        // Daily_5_Spin_2_Times_Value
  int32_t total_Watch_Video_Value = 0; // WATCH_VALUE
  int32_t daily_Watch_Video_Value = 0; // Daily_VIDEOADS_MENU
  int is_Watch_Video_Gem_Or_Spin = kVideoNothing;
  WheelMotion wheel;
  // From a spin's start to its payout (the wheel turning, then the 2 s after it stops).
  bool is_Spin_Under_Way = false;
  // Spins paid for (by a video) while another was under way: each turns once that one has paid.
  int32_t spins_Waiting = 0;
  std::array<int32_t, kGemOffers> need_Gem_To_Buy_Ball_Gold{};
  int shown_Tab = 0;  // the tab the shop shows: 0 gems, 1 free, 2 market

  // ---- what it shows (bound by the panels' build; a missing piece is left alone) ----
  std::array<ac::GameObject*, kShopTabs> tab_Bg_Object{};
  std::array<ac::Widget*, kShopTabs> tab_Button{};
  std::array<ac::Widget*, kShopTabs> tab_Image{};
  std::array<ac::Widget*, kShopTabs> tab_Text{};
  std::array<ac::Vec2, kShopTabs> tab_Rest_Size{};  // a tab's size while not chosen
  std::array<ac::Widget*, kShopTabs> tab_Face{};      // its picture, as large as its button
  ac::GameObject* shop_Notice_Object = nullptr;   // the shop's mark on the main menu
  ac::GameObject* video_Notice_Object = nullptr;  // the ladder's mark on the free tab
  std::array<ac::GameObject*, kLadderRungs> video_Button_Object{};
  std::array<ac::GameObject*, kLadderRungs> collected_Object{};
  std::array<ac::Widget*, kGemOffers> buy_Button{};
  std::array<ac::Widget*, kGemOffers> price_Text{};
  ac::GameObject* wheel_Spin_Object = nullptr;  // its rotation is the wheel's angle
  ac::GameObject* lock_Spin_Object = nullptr;
  ac::GameObject* free_Spin_Button_Object = nullptr;
  ac::GameObject* spin_Notice_Object = nullptr;
  ac::GameObject* spin_Timer_Object = nullptr;  // the time until the free spin, while it waits
  ac::Widget* spin_Timer_Text = nullptr;
  // The resource bar's gold, gem and ball texts, redrawn when the popup closes.
  std::array<ac::Widget*, 3> bar_Text{};
  std::string maket_Canvas = "maket_Canvas";  // the market's piece, shown on the market tab

 private:
  Wallet& wallet();
  void sound(int cue);
  void buy(int offer);
  void show_tab(int tab);
  void count_key(const char* key, int32_t& working);
  Wallet own_wallet_;  // the totals while no hub holds them (a shop built alone)
};

// The three layouts of the shop's panels: content/screens/menu_reward.json (the grant's popup,
// over everything), menu_shop.json (`shop_Canvas`), menu_spin.json (`spin_Canvas`), each read
// and checked; a ContentError names the file and the field.
void check_shop_layouts();

// The shop's panels joined to the menu (economy::register_menu_panels calls it).
void register_shop_panels();

}  // namespace economy
