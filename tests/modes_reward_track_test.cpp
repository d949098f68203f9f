// The mode reward tracks: measures, thresholds, groups, bundles, box states, the popup's row,
// and a claim that is saved whole and pays once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <algorithm>
#include <vector>

#include "game/boot.h"
#include "core/save_keys.h"
#include "modes/reward_track.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/locale.h"
#include "platform/store.h"
#include "platform/widgets.h"
#include "expect_log.h"

using modes::BoxState;
using modes::TrackKind;

namespace {

// Puts a reward track on a bare object, away from its mode screen, so a test controls what it
// reads. The store comes from SetUp and outlives the engines, so two tracks opened in one test see
// the same saved keys.
class RewardTrack : public testing::Test {
 protected:
  void SetUp() override {
    // The number format is set apart from the store and the engine, so it is put back to its
    // default here as well.
    ac::set_number_format(ac::NumberFormat{});
    ac::install_store(ac::Store::in_memory());
  }
  // A track on a bare object, with a text widget for each box so the states can be read.
  template <class T>
  T& track() {
    // A new engine replaces the one before it. A track returned by an earlier call must not be
    // used after this line.
    e = std::make_unique<ac::Engine>(1);
    ac::GameObject& o = e->create("Track");
    T& t = o.add<T>();
    // The texts are attached after add() and before start_pending(), because the track writes the
    // box states when it starts. For the same reason a test sets its store keys before it calls
    // track().
    for (int i = 0; i < Rewards_Track::kBoxes; ++i)
      t.button_Rewards_Text[size_t(i)] =
          &ac::make_text(*e, "Box_Text_" + std::to_string(i), &o, {0, 0}, {0, 0}, {10, 10}, "");
    e->start_pending();
    return t;
  }
  // Box texts in track order: index 0 is box 1, index 23 is box 24.
  std::vector<std::string> texts(const Rewards_Track& t) const {
    std::vector<std::string> out;
    for (ac::Widget* w : t.button_Rewards_Text) out.push_back(w->text);
    return out;
  }
  std::unique_ptr<ac::Engine> e;
};

// Groups are numbered 0 to 3, and the lists of 10, 10, 2 and 2 boxes add up to the 24 of a track.
// The big boxes 5, 15 and 10, 20 have groups of their own.
TEST(RewardTrackRules, GroupsCoverEveryBoxOnce) {
  const std::vector<std::vector<int>> groups = {
      {1, 3, 8, 9, 11, 13, 17, 19, 21, 23}, {2, 4, 6, 7, 12, 14, 16, 18, 22, 24}, {5, 15}, {10, 20}};
  for (int g = 0; g < 4; ++g)
    for (int k : groups[size_t(g)]) EXPECT_EQ(modes::box_group(k), g) << "box " << k;
  // Box numbers start at 1, so 0 and 25 are the nearest misses. They get -1 for a group, and a
  // bundle asked for box 25 comes back empty.
  for (int k : {0, 25, -1, 99}) EXPECT_EQ(modes::box_group(k), -1) << k;
  EXPECT_EQ(modes::track_bundle(TrackKind::Story, 25), modes::TrackBundle{});
}

TEST(RewardTrackRules, BundlesByTrackAndGroup) {
  struct Case {
    TrackKind kind;
    int box;
    int32_t gold, gems, balls, summons;
  };
  // The columns after the box are gold, gems, balls and summons. The rows take one box from each
  // group per track: story box 15 is in the third group, so it pays 2500 gems and 600 balls, while
  // box 20 in the fourth pays 10 summons in place of the balls.
  const Case cases[] = {
      {TrackKind::Story, 1, 0, 1200, 400, 0},        {TrackKind::Story, 2, 0, 1200, 0, 5},
      {TrackKind::Story, 15, 0, 2500, 600, 0},       {TrackKind::Story, 20, 0, 2500, 0, 10},
      {TrackKind::Challenge, 23, 300000, 1200, 0, 0}, {TrackKind::Challenge, 24, 0, 1200, 0, 5},
      {TrackKind::Challenge, 5, 500000, 2500, 0, 0}, {TrackKind::Challenge, 10, 0, 2500, 0, 10},
      {TrackKind::Team, 9, 300000, 1200, 0, 0},      {TrackKind::Team, 6, 0, 1200, 450, 0},
      {TrackKind::Team, 15, 500000, 2500, 0, 0},     {TrackKind::Team, 20, 0, 2500, 800, 0},
  };
  for (const Case& c : cases) {
    const modes::TrackBundle b = modes::track_bundle(c.kind, c.box);
    EXPECT_EQ(b.gold, c.gold) << modes::track_config(c.kind).name << " box " << c.box;
    EXPECT_EQ(b.gems, c.gems) << modes::track_config(c.kind).name << " box " << c.box;
    EXPECT_EQ(b.balls, c.balls) << modes::track_config(c.kind).name << " box " << c.box;
    EXPECT_EQ(b.summons, c.summons) << modes::track_config(c.kind).name << " box " << c.box;
  }
}

// The measure is compared first, then the normal flag. The elite flag does not change the outcome
// in any row: 10 of 10 with just the elite flag set is still "Claim".
TEST(RewardTrackRules, BoxStates) {
  struct Case {
    int32_t measure, need;
    bool normal, elite;
    BoxState want;
  };
  const Case cases[] = {
      {9, 10, false, false, BoxState::Incomplete}, {10, 10, false, false, BoxState::Claim},
      {10, 10, true, true, BoxState::Collected},   {450, 10, false, false, BoxState::Claim},
      // A claimed normal part has paid: collected even when the elite flag was lost.
      {10, 10, true, false, BoxState::Collected},  {10, 10, false, true, BoxState::Claim},
      // Claimed flags of a box not reached (a damaged save) do not show it reached.
      {0, 10, true, true, BoxState::Incomplete},
  };
  for (const Case& c : cases)
    EXPECT_EQ(modes::box_state(c.measure, c.need, c.normal, c.elite), c.want)
        << c.measure << "/" << c.need << " " << c.normal << c.elite;
  EXPECT_STREQ(modes::box_state_text(BoxState::Incomplete), "Incomplete");
  EXPECT_STREQ(modes::box_state_text(BoxState::Claim), "Claim");
  EXPECT_STREQ(modes::box_state_text(BoxState::Collected), "Collected");
  for (int32_t v : {1, 2, 1000000}) EXPECT_TRUE(modes::claim_flag(v)) << v;
  // The lowest int is written as a difference because 2147483648 does not fit an int. The plain
  // literal would have a wider type, and a braced list of mixed types does not compile here.
  for (int32_t v : {0, -1, -2147483647 - 1}) EXPECT_FALSE(modes::claim_flag(v)) << v;
}

TEST(RewardTrackRules, PopupRowAndTexts) {
  // Slots are 100 apart and centred on 0, so x is 100 * i - 50 * (n - 1). Slot 0 of 7 gives 0 -
  // 300 = -300. With 9 slots the count is held to 7, so slot 6 gives 600 - 300 = 300 and not 200.
  EXPECT_FLOAT_EQ(modes::popup_slot_x(0, 1), 0);
  EXPECT_FLOAT_EQ(modes::popup_slot_x(0, 2), -50);
  EXPECT_FLOAT_EQ(modes::popup_slot_x(1, 2), 50);
  EXPECT_FLOAT_EQ(modes::popup_slot_x(0, 7), -300);
  EXPECT_FLOAT_EQ(modes::popup_slot_x(6, 7), 300);
  EXPECT_FLOAT_EQ(modes::popup_slot_x(6, 9), 300);  // more slots keep their places among seven

  // Challenge box 5: gold first, then gems.
  const auto entries = modes::popup_entries(modes::track_bundle(TrackKind::Challenge, 5));
  // An entry pairs an icon number with its text: 1 is gold and 2 is gems. Amounts of zero are left
  // out, so this bundle gives two entries.
  const std::vector<modes::PopupEntry> want = {{1, "+500k"}, {2, "+2500"}};
  EXPECT_EQ(entries, want);
  modes::TrackBundle b;
  b.summons = 5;
  b.fragments[9] = 12000;  // fragments in plain decimal, currencies short
  b.balls = 12345;
  b.gems = -3;  // never shown
  // The entries come in the order of their icon numbers, whatever order the fields were set in.
  // Balls are 3, summons 4, and fragments[9] becomes 14, five past its index.
  const std::vector<modes::PopupEntry> want2 = {{3, "+12.3k"}, {4, "+5"}, {14, "+12000"}};
  EXPECT_EQ(modes::popup_entries(b), want2);
}

TEST_F(RewardTrack, MeasuresReadTheirKeysAndHoldDamagedValues) {
  ac::Store& s = ac::store();
  EXPECT_EQ(modes::track_measure(TrackKind::Story), 0);
  s.SetInt(save_keys::Total_STARS_CLASSIC_MODE, 37);
  EXPECT_EQ(modes::track_measure(TrackKind::Story), 37);
  // The story measure is held between 0 and 450, so a damaged total can neither open boxes past
  // the end of the track nor go negative.
  s.SetInt(save_keys::Total_STARS_CLASSIC_MODE, 100000);
  EXPECT_EQ(modes::track_measure(TrackKind::Story), 450);
  s.SetInt(save_keys::Total_STARS_CLASSIC_MODE, -5);
  EXPECT_EQ(modes::track_measure(TrackKind::Story), 0);

  // Heroes 1 to 10 count; 11 to 13 do not.
  for (int n = 1; n <= 13; ++n) s.SetInt(save_keys::challenge_progress_key(n), 25);
  // Ten heroes at 25 make 250. Counting all thirteen would give 325.
  EXPECT_EQ(modes::track_measure(TrackKind::Challenge), 250);
  s.SetInt(save_keys::challenge_progress_key(3), 2000000000);  // held to the ladder's 25
  s.SetInt(save_keys::challenge_progress_key(4), -100);
  // Each hero is held to 0..25 before the sum. Hero 3 still adds 25 and hero 4 adds 0, which
  // leaves 9 * 25 = 225. Holding just the total would hide the huge value of hero 3 behind the
  // cap.
  EXPECT_EQ(modes::track_measure(TrackKind::Challenge), 225);

  for (int p = 1; p <= 4; ++p) s.SetInt(save_keys::team_planet_level_key(p), 40);
  s.SetInt(save_keys::team_planet_level_key(5), 40);  // planets past the fourth are not played
  // Four planets at 40 make 160; a fifth would have made it 200.
  EXPECT_EQ(modes::track_measure(TrackKind::Team), 160);
}

TEST_F(RewardTrack, FirstRunEveryBoxIncompleteOnEveryTrack) {
  Story_Rewards_Box& story = track<Story_Rewards_Box>();
  EXPECT_EQ(texts(story), std::vector<std::string>(24, "Incomplete"));
  EXPECT_FALSE(story.box_Reward_Active);
  // This call replaces the engine, so `story` is read above it and not below.
  EXPECT_EQ(texts(track<Challenge_Rewards>()), std::vector<std::string>(24, "Incomplete"));
  EXPECT_EQ(texts(track<Mode3Vs3_Rewards>()), std::vector<std::string>(24, "Incomplete"));
  EXPECT_FALSE(track<Mode3Vs3_Rewards>().box_Reward_Active);
}

TEST_F(RewardTrack, StoryBoxOneWithTenStarsPaysOnceAndSavesBothKeysTogether) {
  // Meant for the presses outside the track near the end of this test, so it has to be in place
  // before they run.
  const ac::test::ExpectLog warned("there is no box");
  ac::Store& s = ac::store();
  s.SetInt(save_keys::Total_STARS_CLASSIC_MODE, 10);
  s.SetInt(save_keys::TOTAL_NGOC, 100);
  s.SetInt(save_keys::TOTAL_BIRONG, 7);
  s.Save();
  Story_Rewards_Box& t = track<Story_Rewards_Box>();
  EXPECT_EQ(t.button_Rewards_Text[0]->text, "Claim");
  EXPECT_EQ(t.button_Rewards_Text[1]->text, "Incomplete");
  EXPECT_TRUE(t.box_Reward_Active);

  // Something else changes the store after the map opened: the track adds to what it cached.
  s.SetInt(save_keys::TOTAL_NGOC, 5);
  // Called by operation name with an argument, as a button would do it. The argument is an index
  // from 0, while the save keys count boxes from 1, so index 0 claims box 1.
  t.object().call("Get_Rewards_Box", ac::OpArg{0});
  EXPECT_EQ(s.pending_count(), 0u);  // flags and totals landed in one Save()
  EXPECT_EQ(s.GetInt(save_keys::story_normal_box_key(1)), 1);
  EXPECT_EQ(s.GetInt(save_keys::story_elite_box_key(1)), 1);
  // 100 cached when the track started plus 1200 makes 1300. Adding to the value now in the store
  // would give 1205. The balls go from 7 to 407 in the same way.
  EXPECT_EQ(s.GetInt(save_keys::TOTAL_NGOC), 1300);
  EXPECT_EQ(s.GetInt(save_keys::TOTAL_BIRONG), 407);
  EXPECT_EQ(t.button_Rewards_Text[0]->text, "Collected");
  EXPECT_EQ(t.button_Rewards_Text[0]->color, (ac::Color{1, 0, 0, 1}));
  // Ten stars reach box 1 alone, so once it is collected nothing is left to claim and the flag
  // drops.
  EXPECT_FALSE(t.box_Reward_Active);

  // A second press pays nothing.
  t.object().call("Get_Rewards_Box", ac::OpArg{0});
  EXPECT_EQ(s.GetInt(save_keys::TOTAL_NGOC), 1300);
  EXPECT_EQ(s.GetInt(save_keys::TOTAL_BIRONG), 407);
  // A box not reached, and boxes outside the track, pay nothing either.
  for (int32_t i : {1, 23, 24, -1, 1000}) t.Get_Rewards_Box(i);
  // Indices 1 and 23 are boxes 2 and 24, which ten stars do not reach. Indices 24, -1 and 1000 lie
  // outside 0..23.
  EXPECT_EQ(s.GetInt(save_keys::TOTAL_NGOC), 1300);
  EXPECT_FALSE(s.HasKey(save_keys::story_normal_box_key(2)));

  // The totals texts show the new values once the popup closes.
  ac::Widget& gems = ac::make_text(*e, "Gems", &t.object(), {0, 0}, {0, 0}, {10, 10}, "old");
  // The text is attached after the claim and starts as "old", so the new value can come from
  // End_Get_Resources() and nothing else.
  t.total_Gem_Text = &gems;
  t.End_Get_Resources();
  EXPECT_EQ(gems.text, "1300");
}

TEST_F(RewardTrack, DamagedClaimFlagsAreSafe) {
  ac::Store& s = ac::store();
  s.SetInt(save_keys::Total_STARS_CLASSIC_MODE, 450);
  s.SetInt(save_keys::story_normal_box_key(1), -7);  // not claimed: can be claimed
  s.SetInt(save_keys::story_normal_box_key(2), 99);  // claimed, elite flag lost: paid already
  Story_Rewards_Box& t = track<Story_Rewards_Box>();
  EXPECT_EQ(t.button_Rewards_Text[0]->text, "Claim");
  EXPECT_EQ(t.button_Rewards_Text[1]->text, "Collected");
  const int32_t gems = s.GetInt(save_keys::TOTAL_NGOC);
  // Index 1 is box 2, whose normal flag of 99 counts as paid. It is pressed before box 1 so that
  // the gems can be compared with the untouched total.
  t.Get_Rewards_Box(1);
  EXPECT_EQ(s.GetInt(save_keys::TOTAL_NGOC), gems);
  t.Get_Rewards_Box(0);
  EXPECT_EQ(s.GetInt(save_keys::TOTAL_NGOC), gems + 1200);
  // The claim replaces the damaged -7 with a proper 1, so the box reads as collected from then on.
  EXPECT_EQ(s.GetInt(save_keys::story_normal_box_key(1)), 1);
}

TEST_F(RewardTrack, ChallengeTrackStopsAt250AndBoxFivePaysGoldThenGems) {
  ac::Store& s = ac::store();
  for (int n = 1; n <= 13; ++n) s.SetInt(save_keys::challenge_progress_key(n), 25);
  Challenge_Rewards& t = track<Challenge_Rewards>();
  EXPECT_EQ(t.total_Stars, 250);
  // A measure of 250 reaches box 19 but not box 20. The last five boxes stay out of reach on this
  // track even with each counted hero at the top of its ladder.
  for (int k = 1; k <= 24; ++k)
    EXPECT_EQ(t.button_Rewards_Text[size_t(k - 1)]->text, k <= 19 ? "Claim" : "Incomplete") << "box " << k;

  ac::GameObject& popup = e->create("Popup", &t.object());
  t.rewards_Popup = &popup;
  for (int j = 0; j < Rewards_Track::kPopupSlots; ++j) {
    // The slots start at 999, far from any place in the row, so the positions checked below must
    // have been written by the claim.
    ac::Widget& slot = ac::make_panel(*e, "Slot_" + std::to_string(j), &popup, {0.5f, 0.5f}, {999, 999}, {10, 10});
    t.Resources_Object[size_t(j)] = &slot.object();
    t.Resources_Text[size_t(j)] =
        &ac::make_text(*e, "Slot_Text_" + std::to_string(j), &slot.object(), {0, 0}, {0, 0}, {10, 10}, "");
  }
  // The totals are read as a baseline, so the test holds whatever a fresh store starts with.
  const int32_t gold = s.GetInt(save_keys::TOTAL_VANG), gems = s.GetInt(save_keys::TOTAL_NGOC);
  t.Get_Rewards_Box(4);
  EXPECT_EQ(s.GetInt(save_keys::TOTAL_VANG), gold + 500000);
  EXPECT_EQ(s.GetInt(save_keys::TOTAL_NGOC), gems + 2500);
  EXPECT_TRUE(popup.active_self());
  EXPECT_EQ(t.Resources_Text[0]->text, "+500k");
  EXPECT_EQ(t.Resources_Text[1]->text, "+2500");
  // Two entries give a row of two, which puts them at -50 and 50 as popup_slot_x() does.
  EXPECT_FLOAT_EQ(t.Resources_Object[0]->get<ac::Widget>()->position.x, -50);
  EXPECT_FLOAT_EQ(t.Resources_Object[1]->get<ac::Widget>()->position.x, 50);
  // The third slot has no entry and is switched off, so nothing from an earlier claim can stay in
  // view.
  EXPECT_FALSE(t.Resources_Object[2]->active_self());
  // The counter is back at 0 when the claim returns, although the popup is still open.
  EXPECT_EQ(t.number_Active_Resources, 0);
  t.End_Get_Resources();
  EXPECT_FALSE(popup.active_self());
}

TEST_F(RewardTrack, TeamTrackAllPlanetsReachEveryBox) {
  for (int p = 1; p <= 4; ++p) ac::store().SetInt(save_keys::team_planet_level_key(p), 40);
  Mode3Vs3_Rewards& t = track<Mode3Vs3_Rewards>();
  EXPECT_EQ(texts(t), std::vector<std::string>(24, "Claim"));
  const int32_t balls = ac::store().GetInt(save_keys::TOTAL_BIRONG);
  t.Get_Rewards_Box(19);  // box 20, group D: 2500 gems and 800 balls
  // The thresholds end at or below 160, the most that four planets can give, so box 20 can be
  // claimed.
  EXPECT_EQ(ac::store().GetInt(save_keys::TOTAL_BIRONG), balls + 800);
  EXPECT_EQ(ac::store().GetInt(save_keys::team_normal_box_key(20)), 1);
  EXPECT_EQ(ac::store().GetInt(save_keys::team_elite_box_key(20)), 1);
  // The challenge track has a box 20 too. Its key must stay unset, since a claim on one track may
  // not mark another.
  EXPECT_EQ(ac::store().GetInt(save_keys::challenge_normal_box_key(20)), 0);
}

}  // namespace

// The track on the three mode screens: its button opens the panel, a box's button claims it,
// the popup's close refreshes the totals.
namespace {

// Loads the real mode screens after a full boot, so the wiring of buttons, popup and totals is
// tested along with the rules.
class TrackScreens : public testing::Test {
 protected:
  void SetUp() override {
    ac::set_number_format(ac::NumberFormat{});
    ac::install_store(ac::Store::in_memory());
    game::boot();
  }
  // Loads a screen and returns the track on the named controller object, or null when there is
  // none. It asks for the base type, so one helper serves the three modes. Pointers from an
  // earlier call end with the engine it replaces.
  Rewards_Track* open(const std::string& screen, const std::string& controller) {
    e = std::make_unique<ac::Engine>(3);
    e->load_screen(screen);
    // One frame runs first so that the track has started and filled in its texts before a test
    // reads them.
    e->step();
    for (ac::GameObject* o : e->objects())
      if (o->name == controller && !o->destroyed()) return o->get<Rewards_Track>();
    return nullptr;
  }
  // Looks a widget up by the name of its object. It gives null when no live object has that name,
  // or when the object has no widget.
  ac::Widget* widget(const std::string& name) const {
    for (ac::GameObject* o : e->objects())
      if (o->name == name && !o->destroyed()) return o->get<ac::Widget>();
    return nullptr;
  }
  std::unique_ptr<ac::Engine> e;
};

TEST_F(TrackScreens, EachModeScreenCarriesItsTrack) {
  struct Case {
    const char* screen;
    const char* controller;
    TrackKind kind;
    bool gold_shown;
  };
  for (const Case& c : {Case{"Level_Story_Mode", "Story_Level_Controller", TrackKind::Story, false},
                        Case{"Challenge_Mode", "Chalenger_Controller", TrackKind::Challenge, true},
                        Case{"3Vs3_Mode", "Mode3Vs3_Controller", TrackKind::Team, true}}) {
    Rewards_Track* t = open(c.screen, c.controller);
    ASSERT_NE(t, nullptr) << c.screen;
    EXPECT_EQ(t->kind(), c.kind) << c.screen;
    // The story screen has no gold total; the story bundles checked above pay no gold either.
    EXPECT_EQ(t->total_Gold_Text != nullptr, c.gold_shown) << c.screen;
    EXPECT_FALSE(t->rewards_Canvas_Object->active_self()) << c.screen;
    // The glow marks a box waiting to be claimed, and a fresh store has none.
    EXPECT_FALSE(t->track_Button_Glow->active_self()) << c.screen;
    ASSERT_TRUE(ac::press_button(*e, "Open_Rewards_Box")) << c.screen;
    EXPECT_TRUE(t->rewards_Canvas_Object->active()) << c.screen;
    EXPECT_EQ(t->button_Rewards_Text[0]->text, "Incomplete") << c.screen;
    EXPECT_FALSE(t->button_Rewards_Button[0]->press()) << c.screen;  // not reached: disabled
    ASSERT_TRUE(ac::press_button(*e, "Exit_Rewards_Box")) << c.screen;
    EXPECT_FALSE(t->rewards_Canvas_Object->active()) << c.screen;
    // Not over the loading cover of a fight about to start.
    if (c.kind != TrackKind::Story) {  // the story map's button hides with the map instead
      ASSERT_NE(t->load_Cover, nullptr) << c.screen;
      // The step after this lets a frame pass with the cover up; the button is looked for once
      // that frame is done.
      t->load_Cover->set_active(true);
      e->step();
      EXPECT_EQ(ac::find_button(*e, "Open_Rewards_Box"), nullptr) << c.screen;
    }
  }
}

TEST_F(TrackScreens, StoryClaimByItsButtonThenPopupClose) {
  // Set before open(), because the track reads its measure when the screen starts.
  ac::store().SetInt(save_keys::Total_STARS_CLASSIC_MODE, 10);
  Rewards_Track* t = open("Level_Story_Mode", "Story_Level_Controller");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->track_Button_Glow->active_self());
  const int32_t gems = ac::store().GetInt(save_keys::TOTAL_NGOC);
  const std::string gems_text = t->total_Gem_Text->text;
  ASSERT_TRUE(ac::press_button(*e, "Open_Rewards_Box"));
  ASSERT_TRUE(t->button_Rewards_Button[0]->press());
  EXPECT_EQ(ac::store().GetInt(save_keys::TOTAL_NGOC), gems + 1200);
  EXPECT_TRUE(t->rewards_Popup->active());
  // Box 1 pays 1200 gems and 400 balls but no gold, so the gems move up into the first slot.
  EXPECT_EQ(t->Resources_Icon[0]->sprite, "icon/gem");
  EXPECT_EQ(t->Resources_Icon[1]->sprite, "icon/ball");
  EXPECT_EQ(t->total_Gem_Text->text, gems_text);  // until the popup closes
  EXPECT_FALSE(t->button_Rewards_Button[0]->press());  // collected: the button is off
  EXPECT_EQ(ac::store().GetInt(save_keys::TOTAL_NGOC), gems + 1200);
  ASSERT_TRUE(ac::press_button(*e, "End_Get_Resources"));
  EXPECT_FALSE(t->rewards_Popup->active());
  EXPECT_EQ(t->total_Gem_Text->text, *ac::short_amount(gems + 1200));
  // Box 1 was the one box that ten stars had opened, so the glow goes out with it.
  EXPECT_FALSE(t->track_Button_Glow->active_self());

  // The button sits with the map's controls: a level's panel hides it.
  ASSERT_TRUE(widget("Level_Button_1")->press());
  EXPECT_EQ(ac::find_button(*e, "Open_Rewards_Box"), nullptr);
}

}  // namespace

// The numbers come from content/tuning/reward_tracks.json: an edit there moves the track.
TEST(RewardTrackRules, TheContentTableDecides) {
  nlohmann::json j = ac::load_json("tuning/reward_tracks.json");
  // Box 24 moves from group B to group C: it is added here and erased from B below, so it still
  // stands in one list.
  j["box_groups"]["C"] = nlohmann::json::array({5, 15, 24});
  auto& b = j["box_groups"]["B"];
  b.erase(std::find(b.begin(), b.end(), 24));
  j["tracks"]["story"]["thresholds"][0] = 3;
  // The whole bundle is replaced, not merged. The gems that group C paid before are gone, and the
  // comparison at the end needs each other field to be zero.
  j["tracks"]["story"]["bundles"]["C"] = {{"fragments", {0, 0, 7, 0, 0, 0, 0, 0, 0, 0}}};
  const modes::TrackTable t = modes::parse_track_table(j, "edited");
  // Index 23 is box 24, and 2 is group C, with A counted as 0.
  EXPECT_EQ(t.group[23], 2);
  EXPECT_EQ(t.need[size_t(TrackKind::Story)][0], 3);
  modes::TrackBundle want;
  want.fragments[2] = 7;
  EXPECT_EQ(t.bundles[size_t(TrackKind::Story)][2], want);
}
