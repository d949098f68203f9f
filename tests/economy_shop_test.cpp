// The shop on the menu: the reward grant and its popup, the gem offers, the video ladder and
// the purpose a menu video pays for, the lucky spin from the free spin to its payout and the
// two-hour wait, and the two-amount popup. Each pressed as a player presses (the buttons by
// their operations), read back from the store and the widgets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/save_keys.h"
#include "economy/menu_hub.h"
#include "economy/reward_text_controller.h"
#include "economy/shop_controller.h"
#include "economy/time_controller.h"
#include "game/boot.h"
#include "platform/ads.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/locale.h"
#include "platform/store.h"
#include "platform/widgets.h"

namespace {

namespace keys = save_keys;
using economy::Grant;
using economy::Shop_Controller;

// Plays the menu's shop on a running engine, with a clock moved by hand and an in-memory save.
// SetUp does not open the menu, so a test can prepare the save first; open_menu must then come
// before press, widget or any. Payments are followed from the button or call that causes them,
// through the popup, to the saved keys, and spins by stepping frames. What a video pays hangs on
// is_Watch_Video_Gem_Or_Spin, which keeps its value from one video to the next.
constexpr ac::Color kRed{1, 0, 0, 1};

// clock_ is a plain pointer to the clock handed over to install_clock, good until TearDown puts
// another in its place; e_ owns the engine, and with it the objects and widgets the helpers
// return.
class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto c = std::make_unique<ac::TestClock>(ac::DateTime(2027, 1, 5, 10, 0, 0));
    // Taken before the move below, after which c is null.
    clock_ = c.get();
    ac::install_clock(std::move(c));
    // Puts the default format back, so that expected texts such as "2,000" do not depend on what
    // was set earlier.
    ac::set_number_format(ac::NumberFormat{});
    ac::install_store(ac::Store::in_memory());
    game::boot();
  }
  void TearDown() override { ac::install_clock(nullptr); }

  // The menu started on the save as it stands.
  Shop_Controller& open_menu() {
    // A second call would destroy the earlier engine, and with it the controllers and widgets a
    // test still refers to.
    e_ = std::make_unique<ac::Engine>(7);
    e_->load_screen("Menu_Game");
    e_->step();
    ac::GameObject* menu = e_->find_with_tag("Menu_Controller");
    // Throws because an ASSERT cannot be used in a function that returns a value; googletest
    // reports the exception as a failure.
    if (!menu || !menu->get<Shop_Controller>()) throw std::runtime_error("no shop on the menu");
    return *menu->get<Shop_Controller>();
  }
  bool press(const std::string& op) { return ac::press_button(*e_, op); }
  ac::Widget& widget(const std::string& name) {
    // find passes over hidden objects, which is also what shown relies on; use any for a widget
    // that may be hidden.
    ac::GameObject* o = e_->find(name);
    if (!o || !o->get<ac::Widget>()) throw std::runtime_error("no shown widget '" + name + "'");
    return *o->get<ac::Widget>();
  }
  bool shown(const std::string& name) { return e_->find(name) != nullptr; }
  // A widget shown or not.
  ac::Widget& any(const std::string& name) {
    for (ac::GameObject* o : e_->objects())
      if (o->name == name && o->get<ac::Widget>()) return *o->get<ac::Widget>();
    throw std::runtime_error("no widget '" + name + "'");
  }
  // Reads the store, not the live wallet, so it proves that a change was saved.
  int32_t saved(const char* key) const { return ac::store().GetInt(key); }
  const std::string& bar(int slot) { return any("Resource_Text_" + std::to_string(slot)).text; }

  ac::TestClock* clock_ = nullptr;
  std::unique_ptr<ac::Engine> e_;
};

// What the popup shows: each shown slot's icon, text and place.
struct Slot {
  std::string sprite, text;
  float x, y;
  // The defaulted comparison lets whole lists be compared in one check. Coordinates must match
  // exactly, not roughly.
  bool operator==(const Slot&) const = default;
};
// Lists the shown slots in order, so a slot left over from an earlier grant fails the comparison
// as well as a missing one.
std::vector<Slot> popup_slots(const Shop_Controller& shop) {
  std::vector<Slot> out;
  for (int j = 0; j < shop.popup.slots(); ++j) {
    const size_t i = size_t(j);
    if (!shop.popup.Resources_Object[i]->active()) continue;
    const ac::Vec2 at = shop.popup.Resources_RecTransform[i]->position;
    // Positions are divided by the popup's unit, so the expected places stay the same whatever
    // scale it is laid out at.
    const float u = shop.popup.unit;
    out.push_back({shop.popup.Resources_Icon[i]->sprite, shop.popup.Resources_Text[i]->text, at.x / u, at.y / u});
  }
  return out;
}

TEST_F(ShopTest, AGrantAddsAndSavesAtOnceAndTheBarShowsItWhenThePopupCloses) {
  Shop_Controller& shop = open_menu();
  ASSERT_EQ(bar(1), "100");
  const std::string tickets_before = bar(3);
  const int32_t tickets = saved(keys::TOTAL_TRIEUHOI);
  Grant g;
  g.gems = 600;
  g.summons = 5;
  // The grant is called directly, with no button or price, so what follows tests the payment
  // alone: 100 + 600 = 700 gems.
  shop.Set_Effect_Earn_All_Gif(g);
  EXPECT_EQ(saved(keys::TOTAL_NGOC), 700);
  EXPECT_EQ(saved(keys::TOTAL_TRIEUHOI), tickets + 5);
  EXPECT_EQ(ac::store().pending_count(), 0u) << "saved at once";
  EXPECT_TRUE(shop.popup.shown());
  EXPECT_EQ(bar(1), "100") << "the bar waits for the popup to close";
  // "Active" brings it up from faint to solid.
  const ac::Widget& popup = *shop.popup.object->get<ac::Widget>();
  // The popup is still faint right after the grant; within 20 frames it must have reached exactly
  // 1, not merely come near it.
  EXPECT_LT(popup.opacity, 0.5f);
  e_->run_frames(20);
  EXPECT_EQ(popup.opacity, 1.f);

  ASSERT_TRUE(press("Set_Earn_Gif"));  // the popup's own close button
  EXPECT_FALSE(shop.popup.shown());
  // The grant held no gold, so this slot keeps its 10000, written short as "10k".
  EXPECT_EQ(bar(0), "10k");
  EXPECT_EQ(bar(1), "700");
  EXPECT_EQ(bar(3), tickets_before) << "the tickets' slot is the summon panel's to redraw";
}

TEST_F(ShopTest, ThePopupShowsEachAmountInRowsOfSevenCentred) {
  Shop_Controller& shop = open_menu();
  struct Case {
    const char* what;
    Grant grant;
    std::vector<Slot> slots;
  };
  Grant gems;
  gems.gems = 600;
  Grant gold;
  gold.gold = 70000;
  Grant nine;
  nine.gold = 12345;
  nine.gems = 1;
  nine.balls = 2;
  nine.summons = 3;
  // Fills heroes 0, 2, 4, 6 and 8 with 10 to 14 fragments. The icons count from 1, so hero 4
  // appears as icon/fragment/5.
  for (int h = 0; h < 5; ++h) nine.fragments[size_t(h * 2)] = 10 + h;
  // Slots stand 100 apart and each row is centred by itself. Seven slots run from -300 to 300 in
  // the upper row, the two left over stand at -50 and 50 in the lower one, and a single slot sits
  // at 0. Amounts are shortened, so 12345 reads "+12.3k".
  const Case cases[] = {
      {"600 gems", gems, {{"icon/gem", "+600", 0, 0}}},
      {"70000 gold", gold, {{"icon/gold", "+70k", 0, 0}}},
      {"nine amounts",
       nine,
       {{"icon/gold", "+12.3k", -300, 50},
        {"icon/gem", "+1", -200, 50},
        {"icon/ball", "+2", -100, 50},
        {"icon/ticket", "+3", 0, 50},
        {"icon/fragment/1", "+10", 100, 50},
        {"icon/fragment/3", "+11", 200, 50},
        {"icon/fragment/5", "+12", 300, 50},
        {"icon/fragment/7", "+13", -50, -50},
        {"icon/fragment/9", "+14", 50, -50}}},
  };
  for (const Case& c : cases) {
    shop.Set_Effect_Earn_All_Gif(c.grant);  // a second grant refills the open popup
    EXPECT_EQ(popup_slots(shop), c.slots) << c.what;
  }
}

TEST_F(ShopTest, AGemOfferTakesItsPriceAndPaysInOneSaveOrIsRefused) {
  // Written before the menu opens, so the menu starts with 1999 gems, one short of the price.
  ac::store().SetInt(keys::TOTAL_NGOC, 1999);
  Shop_Controller& shop = open_menu();
  ASSERT_TRUE(press("Open_Shop_Game"));
  ac::Widget& offer = widget("Offer_1_Button");
  EXPECT_FALSE(offer.interactable) << "1999 gems do not buy 800 balls for 2000";
  EXPECT_EQ(widget("Offer_1_Price").text, "2,000");
  EXPECT_EQ(widget("Offer_1_Price").color, kRed);
  EXPECT_FALSE(press("Buy_Ball_1"));
  // The purchase checks the price itself and does not lean on the disabled button, so no gems go
  // and no balls come.
  shop.Buy_Ball_1();  // not even called directly
  EXPECT_EQ(saved(keys::TOTAL_NGOC), 1999);
  EXPECT_EQ(saved(keys::TOTAL_BIRONG), 0);

  // 2000 gems: the offer opens on the gem tab and pays.
  shop.Set_Effect_Earn_All_Gif([] {
    // One gem lifts 1999 to exactly 2000, the least that buys the offer. It goes through the
    // grant, which raises the live wallet along with the save.
    Grant one;
    one.gems = 1;
    return one;
  }());
  ASSERT_TRUE(press("Set_Earn_Gif"));
  ASSERT_TRUE(press("End_All_Canvas"));
  ASSERT_TRUE(press("Open_Shop_Game"));
  ASSERT_TRUE(offer.interactable);
  ASSERT_TRUE(press("Buy_Ball_1"));
  // 2000 - 2000 = 0: having exactly the price is enough.
  EXPECT_EQ(saved(keys::TOTAL_NGOC), 0);
  EXPECT_EQ(saved(keys::TOTAL_BIRONG), 800);
  EXPECT_EQ(ac::store().pending_count(), 0u);
  // The popup lists what was gained, not the price paid.
  EXPECT_EQ(popup_slots(shop), (std::vector<Slot>{{"icon/ball", "+800", 0, 0}}));
  EXPECT_FALSE(offer.interactable) << "priced again after paying";
}

TEST_F(ShopTest, TheTabsShowOnePageAndMarkTheChosenTab) {
  Shop_Controller& shop = open_menu();
  ASSERT_TRUE(press("Open_Shop_Game"));
  const char* pages[] = {"Gem_Page", "Free_Page", "Maket_Page"};
  const char* tabs[] = {"Open_Gem", "Open_Free", "Open_Maket"};
  // The gem page comes last because the shop opens on it; this way it is reached from another page
  // instead of being found already open.
  for (int t : {1, 2, 0}) {
    if (t != 0) ASSERT_TRUE(press(tabs[t])) << tabs[t];
    else shop.Open_Gem();
    for (int o = 0; o < 3; ++o) {
      EXPECT_EQ(shown(pages[o]), o == t) << tabs[t] << ": " << pages[o];
      const ac::Widget& b = *shop.tab_Button[size_t(o)];
      EXPECT_EQ(b.interactable, o != t);
      // The chosen tab is told apart by place as well as colour: it stands 5 further along than
      // the others.
      EXPECT_EQ(b.position.x, o == t ? 43 : 38);
      EXPECT_EQ(shop.tab_Text[size_t(o)]->color, o == t ? (ac::Color{1, 1, 1, 1}) : (ac::Color{0.5f, 0.5f, 0.5f, 1}));
    }
  }
}

TEST_F(ShopTest, TheVideoLadderPaysEachRungOnceADayAndThePurposeStays) {
  Shop_Controller& shop = open_menu();
  ASSERT_TRUE(press("Open_Shop_Game"));
  ASSERT_TRUE(press("Open_Free"));
  EXPECT_TRUE(shown("Rung_1_Button"));
  EXPECT_TRUE(shown("Video_Notice"));
  EXPECT_TRUE(shop.shop_Notice_Object->active_self()) << "the shop's mark follows the ladder's";

  // A video asked for by the ladder's button, paid later: its rung pays.
  ASSERT_TRUE(press("Watch_Video_For_Gem"));
  // Pressing the button only notes what the video is for. The reward arrives later through
  // Add_Reward_Watch_Video, called directly here in place of a video that has ended.
  EXPECT_EQ(shop.is_Watch_Video_Gem_Or_Spin, economy::kVideoForGems);
  const int32_t gold = saved(keys::TOTAL_VANG), gems = saved(keys::TOTAL_NGOC), balls = saved(keys::TOTAL_BIRONG);
  shop.Add_Reward_Watch_Video();
  EXPECT_EQ(saved(keys::TOTAL_VANG), gold + 10000);
  EXPECT_EQ(saved(keys::TOTAL_NGOC), gems + 100);
  // One video raises three counters: the day's ladder count, the count of videos watched and the
  // daily quest's progress.
  EXPECT_EQ(saved(keys::Daily_VIDEOADS_MENU), 1);
  EXPECT_EQ(saved(keys::WATCH_VALUE), 1);
  EXPECT_EQ(saved(keys::Daily_6_Watch_3_Video_Value), 1);
  EXPECT_EQ(ac::store().pending_count(), 0u);
  EXPECT_TRUE(shown("Rung_1_Collected"));
  EXPECT_TRUE(shown("Rung_2_Button"));
  EXPECT_FALSE(shown("Rung_1_Button"));
  ASSERT_TRUE(press("Set_Earn_Gif"));

  // Later videos, from wherever they were asked for, pay the next rungs: the purpose stays.
  for (int k = 2; k <= 5; ++k) {
    // No button is pressed in this loop: the purpose set before the first video still holds, so
    // these pay as ladder videos too. The popup is left open and refilled.
    shop.Add_Reward_Watch_Video();
    EXPECT_EQ(saved(keys::Daily_VIDEOADS_MENU), k);
    EXPECT_TRUE(shown("Rung_" + std::to_string(k) + "_Collected")) << k;
  }
  // Rungs 1 and 3 pay the gold, 10000 + 30000. Rungs 2, 4 and 5 pay the balls, and every rung pays
  // gems.
  EXPECT_EQ(saved(keys::TOTAL_VANG), gold + 40000);
  EXPECT_EQ(saved(keys::TOTAL_NGOC), gems + 100 + 300 + 400 + 500 + 700);
  EXPECT_EQ(saved(keys::TOTAL_BIRONG), balls + 150 + 200 + 350);
  EXPECT_FALSE(shown("Video_Notice"));
  EXPECT_FALSE(shop.shop_Notice_Object->active_self());
  // Closed here so that a popup seen after the sixth video could only come from a new payment.
  ASSERT_TRUE(press("Set_Earn_Gif"));

  // The sixth pays nothing and shows no button; it still counts as watched.
  shop.Add_Reward_Watch_Video();
  EXPECT_FALSE(shop.popup.shown());
  // Still the sum of the five rungs, 100 + 300 + 400 + 500 + 700.
  EXPECT_EQ(saved(keys::TOTAL_NGOC), gems + 2000);
  EXPECT_EQ(saved(keys::WATCH_VALUE), 6);
  for (int n = 1; n <= 5; ++n) EXPECT_FALSE(shown("Rung_" + std::to_string(n) + "_Button")) << n;
}

TEST_F(ShopTest, TheDailyResetStartsTheLadderAndTheDaysSpinsAgain) {
  // These stand for yesterday's counts: four videos and two spins.
  ac::store().SetInt(keys::Daily_VIDEOADS_MENU, 4);
  ac::store().SetInt(keys::Daily_5_Spin_2_Times_Value, 2);
  economy::first_run_dates(ac::store());
  // Written after the first-run dates so that this value stands: the last login is 4 January while
  // the clock says the 5th, and the menu start sees a new day.
  ac::write_saved_date(ac::store(), keys::LOGIN_GAME_TIME, ac::DateTime(2027, 1, 4));
  Shop_Controller& shop = open_menu();
  // Read from the controller, not the store: the reset has to reach the numbers the shop works
  // with during the same start.
  EXPECT_EQ(shop.daily_Watch_Video_Value, 0);
  EXPECT_EQ(shop.daily_Spin_Value, 0);
  EXPECT_TRUE(shop.video_Button_Object[0]->active_self());
}

// Frames until the wheel is still again (a spin takes at most some 1500).
int frames_to_rest(ac::Engine& e, const Shop_Controller& shop) {
  // Gives the number of frames stepped, counting the one that came to rest, or -1 after 1999. The
  // wheel must be turning when it is called; one still at rest after the first step gives 1.
  for (int f = 1; f < 2000; ++f) {
    e.step();
    if (shop.wheel.is_Spin_Incret_Or_Dec_Value == economy::WheelState::Still) return f;
  }
  return -1;
}

TEST_F(ShopTest, TheFreeSpinIsThereAtOnceTurnsPaysTheSectorUnderThePointerAndStartsTheWait) {
  Shop_Controller& shop = open_menu();
  ASSERT_TRUE(press("Open_Spin_Canvas"));
  ASSERT_TRUE(shown("Spin_Free_Button")) << "a fresh save's free spin is there at once";
  EXPECT_FALSE(shown("Spin_Timer"));
  const economy::Wallet before = economy::saved_wallet();
  // Heroes 4 and 5 are those the two fragment sectors pay.
  const int32_t black = economy::saved_fragments(4), blolin = economy::saved_fragments(5);

  ASSERT_TRUE(press("Spin_Begin_Active"));
  EXPECT_TRUE(shown("Spin_Lock"));
  // The wait is counted from this moment, when the spin starts, not from its payout.
  EXPECT_EQ(ac::store().GetString(keys::DATE_SPIN_PER_DAY), std::to_string(clock_->now().to_binary()));
  EXPECT_FALSE(press("Spin_Begin_Active")) << "the lock holds a second spin off";
  const int turned = frames_to_rest(*e_, shop);
  ASSERT_GT(turned, 0);
  // 240 frames is the shortest slowing alone, 60 / 0.25; speeding up comes on top of it.
  EXPECT_GE(turned, 240);

  // 2 s after it stops, and not before, the sector under the pointer pays.
  e_->run_frames(118);
  // At 60 frames a second, two seconds are 120 frames: nothing is paid after 118, and the payment
  // is there by 121.
  EXPECT_EQ(saved(keys::SPIN_VALUE), 0);
  e_->run_frames(3);
  EXPECT_EQ(saved(keys::SPIN_VALUE), 1);
  EXPECT_EQ(saved(keys::Daily_5_Spin_2_Times_Value), 1);
  EXPECT_FALSE(shown("Spin_Lock"));
  const float angle = shop.wheel_Spin_Object->rotation;
  EXPECT_TRUE(angle >= 0 && angle < 360) << angle << ": the wheel's angle stays within one turn";
  // The winning sector is not fixed by the test. It is worked out from the angle the wheel stopped
  // at, and the table then says what must have been paid.
  const int sector = economy::sector_at(angle);
  const economy::Bundle& pays = economy::shop_table().spin.sectors[size_t(sector)];
  const economy::Wallet after = economy::saved_wallet();
  EXPECT_EQ(after.gold - before.gold, pays.fixed.gold) << "sector " << sector;
  EXPECT_EQ(after.gems - before.gems, pays.fixed.gems) << "sector " << sector;
  EXPECT_EQ(after.balls - before.balls, pays.fixed.balls) << "sector " << sector;
  const int32_t fragments = economy::saved_fragments(4) - black + economy::saved_fragments(5) - blolin;
  // A negative fragment_hero marks a sector without fragments. Otherwise the amount is drawn at
  // payout, so only its range can be checked.
  if (pays.fragment_hero >= 0) {
    EXPECT_GE(fragments, pays.least);
    EXPECT_LE(fragments, pays.most);
  } else {
    EXPECT_EQ(fragments, 0);
  }

  // The two-hour wait: the free spin gone, the time left shown, back two hours after the start.
  e_->step();
  EXPECT_FALSE(shown("Spin_Free_Button"));
  ASSERT_TRUE(shown("Spin_Timer"));
  // Stepping frames does not move the test clock, so the full two hours are still left. The parts
  // are written without leading zeros.
  EXPECT_EQ(widget("Spin_Timer_Text").text, "2:0:0");
  clock_->advance(ac::TimeSpan::from_hms(1, 59, 59));
  e_->step();
  EXPECT_EQ(widget("Spin_Timer_Text").text, "0:0:1");
  // This second makes exactly two hours, and the free spin is back at that very moment, not a
  // second later.
  clock_->advance(ac::TimeSpan::from_hms(0, 0, 1));
  e_->step();
  EXPECT_TRUE(shown("Spin_Free_Button"));
}

TEST_F(ShopTest, ASpinPaidWithAVideoAlsoStartsTheWait) {
  Shop_Controller& shop = open_menu();
  ASSERT_TRUE(press("Open_Spin_Canvas"));
  ASSERT_TRUE(press("Watch_Video_For_Spin"));
  EXPECT_EQ(ac::store().GetString(keys::DATE_SPIN_PER_DAY), "0") << "asking for the video spins nothing yet";
  shop.Add_Reward_Watch_Video();
  EXPECT_EQ(shop.wheel.is_Spin_Incret_Or_Dec_Value, economy::WheelState::SpeedingUp);
  // The start time is saved for this spin as well, so the free spin goes away although it was not
  // the one used.
  EXPECT_EQ(ac::store().GetString(keys::DATE_SPIN_PER_DAY), std::to_string(clock_->now().to_binary()));
  EXPECT_EQ(saved(keys::WATCH_VALUE), 0) << "a video for a spin is no ladder video";
  ASSERT_GT(frames_to_rest(*e_, shop), 0);
  e_->run_frames(121);
  EXPECT_EQ(saved(keys::SPIN_VALUE), 1);
  e_->step();
  EXPECT_FALSE(shown("Spin_Free_Button"));
}

TEST_F(ShopTest, ASpinPaidForWhileOneTurnsTurnsAfterItAndBothPay) {
  Shop_Controller& shop = open_menu();
  ASSERT_TRUE(press("Open_Spin_Canvas"));
  ASSERT_TRUE(press("Spin_Begin_Active"));
  // Thirty frames leave the wheel still speeding up: even the largest step, 0.7, needs about 86
  // frames to reach 60.
  e_->run_frames(30);
  // The player leaves the panel and pays for a spin with a video from elsewhere on the menu.
  ASSERT_TRUE(press("End_All_Canvas"));
  // Set by hand, as the spin panel with its video button has been closed.
  shop.is_Watch_Video_Gem_Or_Spin = economy::kVideoForSpin;
  const float speed = shop.wheel.speed_Spin_Rotation;
  shop.Add_Reward_Watch_Video();
  EXPECT_EQ(shop.wheel.speed_Spin_Rotation, speed) << "the turning wheel goes on as it was";
  // The second spin starts without another press. It has its own run to rest and its own
  // two-second wait before it is counted.
  for (int spins = 1; spins <= 2; ++spins) {
    ASSERT_GT(frames_to_rest(*e_, shop), 0) << spins;
    e_->run_frames(121);
    EXPECT_EQ(saved(keys::SPIN_VALUE), spins);
  }
  // The longest spin takes about 300 + 1214 frames plus 120 before it pays, so a third one would
  // have shown up within 2000.
  e_->run_frames(2000);
  EXPECT_EQ(saved(keys::SPIN_VALUE), 2) << "two spins paid for, two paid";
}

// The whole road of a menu video: the shop's button asks, the stand-in video plays to its end
// and is closed, and the purpose the button left decides what it pays.
TEST_F(ShopTest, AWatchedMenuVideoPaysWhatItsButtonAskedFor) {
  auto ads = std::make_unique<ac::StandInAds>(ac::load_ads_settings().stand_in);
  // The settings are copied now, since ads is null once it has been handed to install_ads.
  const ac::StandInAds::Settings settings = ads->settings();
  ac::install_ads(std::move(ads));
  Shop_Controller& shop = open_menu();
  // Seconds turned into frames at 60 a second, with two to spare. A load delay of 1 s, for
  // instance, gives (1 + 1) * 60 + 2 = 122 frames.
  const int load = int((1.0 + settings.load_delay_seconds) * 60) + 2, play = int(settings.video_seconds * 60) + 2;
  e_->run_frames(load);
  ASSERT_TRUE(press("Open_Shop_Game"));
  ASSERT_TRUE(press("Open_Free"));
  const int32_t gold = saved(keys::TOTAL_VANG);
  ASSERT_TRUE(press("Watch_Video_For_Gem"));
  e_->run_frames(play);
  EXPECT_EQ(saved(keys::Daily_VIDEOADS_MENU), 0) << "nothing pays before the video is closed";
  ASSERT_TRUE(press("Close_Stand_In_Video"));
  EXPECT_EQ(saved(keys::Daily_VIDEOADS_MENU), 1);
  EXPECT_EQ(saved(keys::TOTAL_VANG), gold + 10000);
  e_->run_frames(2);
  ASSERT_TRUE(press("Set_Earn_Gif"));

  ASSERT_TRUE(press("End_All_Canvas"));
  ASSERT_TRUE(press("Open_Spin_Canvas"));
  // The second video is given the same time to load before its button is pressed.
  e_->run_frames(load);
  ASSERT_TRUE(press("Watch_Video_For_Spin"));
  e_->run_frames(play);
  ASSERT_TRUE(press("Close_Stand_In_Video"));
  EXPECT_EQ(shop.wheel.is_Spin_Incret_Or_Dec_Value, economy::WheelState::SpeedingUp);
  EXPECT_EQ(saved(keys::Daily_VIDEOADS_MENU), 1) << "a spin's video is no ladder video";
  // The installed ads outlive the fixture, so they are taken out here to keep them from the tests
  // that follow.
  ac::install_ads(nullptr);
}

TEST_F(ShopTest, TheTwoAmountPopupAddsToTheSaveAndShowsBothAmountsApart) {
  open_menu();
  // This popup is built onto the running menu by the test and given one frame before it is used.
  economy::Get_Reward_Text_Controller& c = economy::build_reward_text(*e_);
  e_->step();
  const economy::Wallet before = economy::saved_wallet();
  c.Set_Effect_Earn_All_Gif(12345, 600);
  EXPECT_EQ(saved(keys::TOTAL_VANG), before.gold + 12345);
  EXPECT_EQ(saved(keys::TOTAL_NGOC), before.gems + 600);
  EXPECT_EQ(ac::store().pending_count(), 0u);
  ASSERT_TRUE(c.popup.shown());
  // Amounts are written in full with separators here, where the shop's own popup would shorten
  // 12345 to "+12.3k".
  EXPECT_EQ(c.popup.Resources_Text[0]->text, "12,345");
  EXPECT_EQ(c.popup.Resources_Text[1]->text, "600");
  // Two amounts stand 60 to either side of the middle; a single one, as in the second call below,
  // sits at 0.
  EXPECT_EQ(c.popup.Resources_RecTransform[0]->position.x, -60);
  EXPECT_EQ(c.popup.Resources_RecTransform[1]->position.x, 60);
  EXPECT_FALSE(c.popup.Resources_Object[2]->active_self());
  c.Set_Effect_Earn_All_Gif(0, 5);
  // A zero amount takes no slot. With no gold the gems move up into slot 0, whose icon has to
  // change, and slot 1 is hidden again.
  EXPECT_EQ(c.popup.Resources_Icon[0]->sprite, "icon/gem");
  EXPECT_EQ(c.popup.Resources_RecTransform[0]->position.x, 0);
  EXPECT_FALSE(c.popup.Resources_Object[1]->active_self());
  ASSERT_TRUE(press("End_Earn_All_Gold_Gem_Dp_Ball_Points_Banner"));
  EXPECT_FALSE(c.popup.shown());
}

}  // namespace
