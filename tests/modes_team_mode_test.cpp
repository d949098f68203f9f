// The 3Vs3 screen: the squad picked, removed and saved at every change, the saved squad coming
// back with each hero in one slot, the planet list and its gates, a planet's view with its
// three opponents and rewards, and play leading into the fight screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/boot.h"
#include "core/fight_names.h"
#include "core/save_keys.h"
#include "core/static_sinton.h"
#include "fight/player_form.h"
#include "fight/player_stats.h"
#include "layout_edit.h"
#include "modes/mode_3vs3_controller.h"
#include "modes/team_ladder.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/locale.h"
#include "platform/render.h"
#include "platform/screen_layout.h"
#include "platform/store.h"
#include "platform/widgets.h"
#include "expect_log.h"

namespace {

constexpr ac::Color kWhite{1, 1, 1, 1};
constexpr ac::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr ac::Color kRed{1, 0, 0, 1};

// Tests press widgets and read the outcome from widgets, the controller, its static fields and the
// store. The engine is owned by e, while c only points into it, so c has to be looked up again
// after each load.
class TeamMode : public testing::Test {
 protected:
  // The chosen planet and the earned rewards are static and outlive the engine, and several tests
  // leave them set when they end. The carry-over is reset here along with a fresh in-memory store;
  // otherwise a test that expects the planet list could start inside a planet.
  void SetUp() override {
    ac::set_number_format(ac::NumberFormat{});
    ac::install_store(ac::Store::in_memory());
    game::boot();
    game::reset_carry_over();
  }
  void save_squad(int p1, int p2, int p3) {
    ac::store().SetInt(save_keys::team_slot_key(1), p1);
    ac::store().SetInt(save_keys::team_slot_key(2), p2);
    ac::store().SetInt(save_keys::team_slot_key(3), p3);
  }
  // Each call builds a new engine over the same store and static fields, which is how a test plays
  // a later visit to the screen. A failed ASSERT in here ends only this helper, not the test that
  // called it.
  void open() {
    e = std::make_unique<ac::Engine>(5);
    e->load_screen("3Vs3_Mode");
    ASSERT_EQ(e->screen_name(), "3Vs3_Mode");
    ac::GameObject* root = object("Mode3Vs3_Controller");
    ASSERT_NE(root, nullptr);
    c = root->get<Mode3Vs3_Controller>();
    ASSERT_NE(c, nullptr);
  }
  ac::GameObject* object(const std::string& name) const {
    for (ac::GameObject* o : e->objects())
      if (o->name == name && !o->destroyed()) return o;
    return nullptr;
  }
  // Returning a reference rules out ASSERT, which needs a void function. Throwing makes the test
  // fail with the missing name instead of following a null pointer.
  ac::Widget& widget(const std::string& name) const {
    ac::GameObject* o = object(name);
    if (!o || !o->get<ac::Widget>()) throw std::runtime_error("no widget " + name);
    return *o->get<ac::Widget>();
  }
  ac::Widget& hero_button(int n) const { return widget("Hero_Button_" + std::to_string(n)); }
  bool press_hero(int n) { return hero_button(n).press(); }
  // A missing object counts as not shown, the same as an inactive one, so a false result does not
  // tell the two apart.
  bool shown(const std::string& name) const { return object(name) && object(name)->active(); }
  std::string text(const std::string& name) const { return widget(name).text; }
  std::vector<int> squad() const { return {c->player_3Vs3_Choosed.begin(), c->player_3Vs3_Choosed.end()}; }
  std::vector<int> saved_squad() const {
    return {ac::store().GetInt(save_keys::team_slot_key(1)), ac::store().GetInt(save_keys::team_slot_key(2)),
            ac::store().GetInt(save_keys::team_slot_key(3))};
  }
  // The models standing in the squad's slots, by hero look.
  int squad_models() const {
    int n = 0;
    for (ac::GameObject* o : e->objects())
      if (o->name.rfind("Squad_Model_", 0) == 0 && !o->destroyed()) ++n;
    return n;
  }
  // The button is looked up by the controller method it calls, not by its widget name, which is
  // Button_Play in the layout.
  bool play_shown() const { return ac::find_button(*e, "On_Play_Challenge_Game") != nullptr; }
  // The planet's opponents get their numbers 0.01 s after it opens: the next frame.
  void open_planet(int p) {
    ASSERT_TRUE(widget("Planet_Button_" + std::to_string(p)).press());
    e->run_frames(2);
  }
  // Heroes are numbered from 1 on the screen but from 0 in the fight code, so hero 11 is asked for
  // as 10.
  static int raw_power(int hero) {
    return fight::derive_stats(hero - 1, fight::saved_progress(hero - 1), {}).raw_combat_power;
  }

  std::unique_ptr<ac::Engine> e;
  Mode3Vs3_Controller* c = nullptr;
};

TEST_F(TeamMode, AFirstRunShowsAnEmptySquadPlanetOneOpenAndTheOthersLocked) {
  open();
  EXPECT_EQ(squad(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(squad_models(), 0);
  // This is the slot the next pick goes to, counted from 1, not the number of heroes picked.
  EXPECT_EQ(c->choose_Number_Player, 1);
  EXPECT_FALSE(play_shown());
  EXPECT_EQ(text("Squad_Power"), "CP: 0");
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(shown("Squad_Empty_" + std::to_string(k)));
  EXPECT_TRUE(shown("Planet_List"));
  EXPECT_FALSE(shown("Planet_View"));
  EXPECT_EQ(text("Planet_Progress_1"), "0/40");
  EXPECT_FALSE(shown("Planet_Lock_1"));
  EXPECT_TRUE(widget("Planet_Button_1").interactable);
  const char* need[] = {"Pass Lv 20", "Pass Lv 40", "Pass Lv 60"};
  for (int p = 2; p <= 4; ++p) {
    SCOPED_TRACE("planet " + std::to_string(p));
    EXPECT_EQ(text("Planet_Progress_" + std::to_string(p)), "0/40");
    EXPECT_TRUE(shown("Planet_Lock_" + std::to_string(p)));
    EXPECT_EQ(text("Planet_Need_" + std::to_string(p)), need[p - 2]);
    EXPECT_FALSE(widget("Planet_Button_" + std::to_string(p)).press());
  }
  // Heroes 1-4 and 11-13 are owned at first; 5-10 are locked and greyed.
  for (int n = 1; n <= 13; ++n) {
    SCOPED_TRACE("hero " + std::to_string(n));
    const bool owned = n <= 4 || n >= 11;
    EXPECT_EQ(hero_button(n).interactable, owned);
    EXPECT_EQ(widget("Hero_Icon_" + std::to_string(n)).color, owned ? kWhite : kGrey);
    EXPECT_EQ(shown("Hero_Lock_" + std::to_string(n)), !owned);
    EXPECT_EQ(widget("Hero_Icon_" + std::to_string(n)).sprite,
              "portrait/hero/" + std::to_string(n) + "/" + (owned ? "1" : "0"));
  }
  EXPECT_FALSE(press_hero(5));
}

TEST_F(TeamMode, StoryProgressPastAGateOpensItsPlanet) {
  // The gate is strict: a stored 20 keeps planet 2 closed and 21 opens it. Both values are below
  // planet 3's gate of 40, which must stay shut in each pass.
  for (const auto& [story, open_2] : {std::pair{20, false}, std::pair{21, true}}) {
    SCOPED_TRACE("story " + std::to_string(story));
    ac::store().SetInt(save_keys::New_LEVELS_STORY_CLASSIC_MODE, story);
    open();
    EXPECT_EQ(widget("Planet_Button_2").interactable, open_2);
    EXPECT_EQ(shown("Planet_Lock_2"), !open_2);
    EXPECT_FALSE(widget("Planet_Button_3").interactable);
  }
}

TEST_F(TeamMode, AFinishedPlanetIsComingSoonInRedAndCannotBeOpened) {
  const ac::test::ExpectLog warned("cannot be opened");
  // A story value of 151 is past the gates at 20, 40 and 60, so what locks planet 3 here is that
  // its 40 levels are done.
  ac::store().SetInt(save_keys::New_LEVELS_STORY_CLASSIC_MODE, 151);
  ac::store().SetInt(save_keys::team_planet_level_key(3), 40);
  open();
  EXPECT_EQ(text("Planet_Progress_3"), "40/40");
  EXPECT_TRUE(shown("Planet_Lock_3"));
  EXPECT_EQ(text("Planet_Need_3"), "Coming Soon");
  EXPECT_EQ(widget("Planet_Need_3").color, kRed);
  EXPECT_FALSE(widget("Planet_Button_3").press());
  EXPECT_EQ(widget("Planet_Need_2").color, kWhite);
  // Asked for anyway (a value carried from elsewhere), the ladder has no 41st level: the
  // planet list stays.
  c->Set_3Vs3_Choose_Mode(3);
  e->run_frames(2);
  EXPECT_TRUE(shown("Planet_List"));
  EXPECT_FALSE(shown("Planet_View"));
  EXPECT_EQ(Mode3Vs3_Controller::boss_3Vs3_Mode_Choose_Planet, 0);
  c->Set_3Vs3_Choose_Mode(7);
  EXPECT_TRUE(shown("Planet_List"));
}

TEST_F(TeamMode, PicksFillTheSlotsInOrderAndARemovalFreesItsSlotForTheNextPick) {
  const ac::test::ExpectLog warned("the squad is full");
  open();
  ASSERT_TRUE(press_hero(1));
  EXPECT_EQ(saved_squad(), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(c->choose_Number_Player, 2);
  ASSERT_TRUE(press_hero(2));
  ASSERT_TRUE(press_hero(11));
  EXPECT_EQ(squad(), (std::vector<int>{1, 2, 11}));
  EXPECT_EQ(saved_squad(), (std::vector<int>{1, 2, 11}));
  EXPECT_EQ(squad_models(), 3);
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(shown("Squad_Empty_" + std::to_string(k)));
  EXPECT_EQ(text("Hero_Number_1"), "P1");
  EXPECT_EQ(text("Hero_Number_2"), "P2");
  EXPECT_EQ(text("Hero_Number_11"), "P3");
  EXPECT_EQ(object("Hero_Entry_2")->position.y, 20);
  EXPECT_EQ(object("Hero_Entry_3")->position.y, 5);
  // The sum is widened to int64_t before the additions, so the total of three powers cannot
  // overflow an int.
  EXPECT_EQ(text("Squad_Power"), "CP: " + ac::n0(int64_t(raw_power(1)) + raw_power(2) + raw_power(11)));
  EXPECT_EQ(Mode3Vs3_Controller::choose_3Vs3_Player_Sprite_Icon_3, "portrait/hero/11/1");
  // With the squad full only its heroes can be pressed; the locked stay locked.
  for (int n = 1; n <= 13; ++n) {
    SCOPED_TRACE("hero " + std::to_string(n));
    const bool in_squad = n == 1 || n == 2 || n == 11;
    EXPECT_EQ(hero_button(n).interactable, in_squad);
    // Grey now covers two cases: owned heroes outside the squad, such as 3 and 12, and the unowned
    // 5 to 10. The lock still tells them apart.
    EXPECT_EQ(widget("Hero_Icon_" + std::to_string(n)).color, in_squad ? kWhite : kGrey);
    EXPECT_EQ(shown("Hero_Lock_" + std::to_string(n)), n >= 5 && n <= 10);
  }
  EXPECT_FALSE(press_hero(3));
  c->Set_Player_Choose_Challenger_Button(3);  // not through its button: still refused
  EXPECT_EQ(squad(), (std::vector<int>{1, 2, 11}));

  // Play needs a full squad and an open planet whose numbers have arrived, so the planet is opened
  // before the removal to see play disappear and return.
  open_planet(1);
  EXPECT_TRUE(play_shown());
  // Pressing the P2 hero empties P2 and hides play; the next pick fills P2 again.
  ASSERT_TRUE(press_hero(2));
  EXPECT_EQ(squad(), (std::vector<int>{1, 0, 11}));
  EXPECT_EQ(saved_squad(), (std::vector<int>{1, 0, 11}));
  EXPECT_EQ(squad_models(), 2);
  EXPECT_TRUE(shown("Squad_Empty_2"));
  EXPECT_FALSE(play_shown());
  EXPECT_TRUE(shown("Squad_Hint"));
  EXPECT_EQ(object("Hero_Entry_2")->position.y, 5);
  EXPECT_EQ(text("Squad_Power"), "CP: " + ac::n0(int64_t(raw_power(1)) + raw_power(11)));
  for (int n : {3, 4, 12, 13}) EXPECT_TRUE(hero_button(n).interactable) << n;
  ASSERT_TRUE(press_hero(4));
  // Hero 4 lands between 1 and 11: a removal does not move the later heroes up, so P3 keeps its
  // hero throughout.
  EXPECT_EQ(squad(), (std::vector<int>{1, 4, 11}));
  EXPECT_EQ(saved_squad(), (std::vector<int>{1, 4, 11}));
  EXPECT_TRUE(play_shown());
  EXPECT_FALSE(shown("Squad_Hint"));
}

TEST_F(TeamMode, TheSavedSquadComesBackWithEachHeroInOneSlot) {
  const ac::test::ExpectLog warned("the slot is left empty");
  // A slot's place is its index in both vectors, and 0 means empty. next_slot counts from 1 and
  // names the first empty slot, except for a full squad, where it stays at 1.
  struct Case {
    const char* what;
    std::vector<int> saved;
    std::vector<int> restored;
    int next_slot;
  };
  // An entry that is dropped leaves its own slot empty and the later heroes keep theirs: {1, 7, 2}
  // loses hero 7, who is not owned at first, and becomes {1, 0, 2}. Of a repeated hero the first
  // slot wins, so {3, 3, 0} becomes {3, 0, 0}.
  const Case cases[] = {
      {"a full squad", {2, 3, 11}, {2, 3, 11}, 1},  // nothing to fill: the count stays where it began
      // The hero read from P2 stays in P2, and the next pick fills P1.
      {"a gap before a hero", {0, 4, 0}, {0, 4, 0}, 1},
      {"a gap in the middle", {1, 0, 12}, {1, 0, 12}, 2},
      {"the same hero twice", {3, 3, 0}, {3, 0, 0}, 2},
      {"no such hero", {99, -1, 2}, {0, 0, 2}, 1},
      {"a hero not owned", {1, 7, 2}, {1, 0, 2}, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    save_squad(k.saved[0], k.saved[1], k.saved[2]);
    open();
    EXPECT_EQ(squad(), k.restored);
    EXPECT_EQ(c->choose_Number_Player, k.next_slot);
    int placed = 0;
    for (int s = 0; s < 3; ++s) {
      // hero_model() and kSlotPosition count slots from 0, while the labels and save keys count
      // from 1, hence the s + 1 below.
      ac::GameObject* m = c->hero_model(s);
      EXPECT_EQ(m != nullptr, k.restored[size_t(s)] != 0) << "slot " << s + 1;
      if (m) {
        ++placed;
        EXPECT_EQ(m->get<ac::CharacterLook>()->look, "hero/" + std::to_string(k.restored[size_t(s)]) + "/1");
        EXPECT_EQ(m->position, Mode3Vs3_Controller::kSlotPosition[size_t(s)]);
      }
      if (k.restored[size_t(s)] != 0) {
        EXPECT_EQ(text("Hero_Number_" + std::to_string(k.restored[size_t(s)])), "P" + std::to_string(s + 1));
      }
    }
    EXPECT_EQ(squad_models(), placed);
    // The save says what the screen shows, so the fight and the next visit agree with it.
    EXPECT_EQ(saved_squad(), k.restored);
    // Removing a restored hero leaves no copy of it behind.
    for (int s = 0; s < 3; ++s)
      if (k.restored[size_t(s)] != 0) {
        // Pressing a hero in the squad removes it, so working through the restored slots must
        // leave the save empty. The count catches a hero held in two slots and freed from one.
        ASSERT_TRUE(press_hero(k.restored[size_t(s)]));
        EXPECT_EQ(std::count(c->player_3Vs3_Choosed.begin(), c->player_3Vs3_Choosed.end(), k.restored[size_t(s)]), 0);
      }
    EXPECT_EQ(saved_squad(), (std::vector<int>{0, 0, 0}));
  }
}

TEST_F(TeamMode, APlanetShowsItsNextLevelsOpponentsAndRewardsAfterTheScheduledComputation) {
  save_squad(1, 2, 3);
  ac::store().SetInt(save_keys::team_planet_level_key(1), 4);  // level 5, a special level
  open();
  // A marker unlike the real rewards: still finding -1 after the press shows that the computation
  // has not run yet, and 50000 later shows that it has.
  Static_SinTon::earn_3Vs3_Mode_Gold = -1;
  // Pressed directly instead of through open_planet(), which would run two frames and skip past
  // the state checked next.
  ASSERT_TRUE(widget("Planet_Button_1").press());
  EXPECT_EQ(Mode3Vs3_Controller::boss_3Vs3_Mode_Choose_Planet, 1);
  EXPECT_FALSE(shown("Planet_List"));
  EXPECT_TRUE(shown("Planet_View"));
  EXPECT_EQ(text("Planet_Name"), "Planet 1");
  EXPECT_EQ(text("Level_Text"), "3Vs3 state: 5");
  // The numbers come 0.01 s later; until then nothing can be played or left.
  EXPECT_FALSE(shown("Rewards"));
  EXPECT_EQ(ac::find_button(*e, "Back_Choose_Challenger"), nullptr);
  EXPECT_FALSE(play_shown());
  EXPECT_EQ(Static_SinTon::earn_3Vs3_Mode_Gold, -1);
  // The second argument is the saved count of 4, which serves as the index from 0 of level 5, the
  // one named on the screen.
  const auto names = modes::team_level_opponents(1, 4);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("opponent " + std::to_string(i + 1));
    ac::GameObject* m = c->boss_model(i);
    ASSERT_NE(m, nullptr);
    const ac::Vec3 at = Mode3Vs3_Controller::kSlotPosition[size_t(i)];
    // Opponents stand in the squad's slots mirrored across x = 0, and the negative x scale flips
    // their picture to match.
    EXPECT_EQ(m->position, ac::Vec3(-at.x, at.y, at.z));
    EXPECT_EQ(m->scale.x, -0.9f);
    EXPECT_EQ(m->scale.y, 0.9f);
  }
  EXPECT_EQ(Mode3Vs3_Controller::choose_3Vs3_Boss_Local_1, names[0]);
  EXPECT_EQ(Mode3Vs3_Controller::choose_3Vs3_Boss_Local_3, names[2]);
  EXPECT_EQ(Mode3Vs3_Controller::choose_3Vs3_Boss_Sprite_Icon_2.rfind("portrait/boss/", 0), 0u);

  e->run_frames(2);
  EXPECT_TRUE(shown("Rewards"));
  EXPECT_NE(ac::find_button(*e, "Back_Choose_Challenger"), nullptr);
  EXPECT_TRUE(play_shown());
  EXPECT_EQ(text("Reward_Gold"), "50000");
  EXPECT_EQ(text("Reward_Gems"), "150");
  EXPECT_EQ(text("Reward_Balls"), "100");
  EXPECT_EQ(Static_SinTon::earn_3Vs3_Mode_Gold, 50000);
  EXPECT_EQ(Static_SinTon::earn_3Vs3_Mode_Gem, 150);
  EXPECT_EQ(Static_SinTon::earn_3Vs3_Mode_Ball, 100);
  EXPECT_EQ(Mode3Vs3_Controller::mode_3Vs3_Boss_Attack, 4800);
  EXPECT_EQ(Mode3Vs3_Controller::mode_3Vs3_Boss_Mp, 300);
  EXPECT_EQ(Mode3Vs3_Controller::mode_3Vs3_Boss_Crit, 5);
  // HP is checked as a range, from 4800 * 31 = 148800 up to a tenth more, 163680, and the combat
  // value below is worked out from the HP that came out.
  EXPECT_GE(Mode3Vs3_Controller::mode_3Vs3_Boss_Hp, 4800 * 31);
  EXPECT_LE(Mode3Vs3_Controller::mode_3Vs3_Boss_Hp, 163680);
  // The parts other than HP add 456000 + 14400 + 530 = 470930. With the lowest HP of 148800 the
  // total is 1339200 + 470930 = 1810130.
  const int64_t combat = int64_t(Mode3Vs3_Controller::mode_3Vs3_Boss_Hp) * 9 + 4800 * 95 + 300 * 48 + 5 * 106;
  EXPECT_EQ(Mode3Vs3_Controller::mode_3Vs3_Boss_Combat, combat);
  // Shown four times over; the stored value stays as it is.
  EXPECT_EQ(text("Opponent_Power"), "CP: " + ac::n0(modes::team_combat_shown(combat)));
  EXPECT_EQ(text("Squad_Power"), "CP: " + ac::n0(int64_t(raw_power(1)) + raw_power(2) + raw_power(3)));
}

TEST_F(TeamMode, PlayLoadsTheFightOneAndAHalfSecondsLaterOnlyWithAFullSquad) {
  const ac::test::ExpectLog warned("play needs a full squad");
  save_squad(1, 0, 3);
  open();
  open_planet(1);
  EXPECT_FALSE(play_shown());
  EXPECT_TRUE(shown("Squad_Hint"));
  c->On_Play_Challenge_Game();  // not through its button: still refused
  // 100 frames are more than the 90 that a second and a half takes, so a load started by the
  // refused call would have happened by now.
  e->run_frames(100);
  EXPECT_EQ(e->screen_name(), "3Vs3_Mode");
  EXPECT_NE(Static_SinTon::game_Mode_Choose, game_mode::k3Vs3);

  ASSERT_TRUE(press_hero(12));
  ASSERT_TRUE(ac::press_button(*e, "On_Play_Challenge_Game"));
  EXPECT_EQ(Static_SinTon::game_Mode_Choose, game_mode::k3Vs3);
  EXPECT_TRUE(shown("Level_Load_Scene"));
  // Nothing under the cover takes a press while the fight loads.
  EXPECT_FALSE(hero_button(1).press());
  EXPECT_EQ(ac::find_button(*e, "Back_Choose_Challenger"), nullptr);
  // At 60 frames a second the load is due around frame 90: 88 frames are still short of it and 92
  // are past it, which leaves room for rounding in the summed frame times.
  e->run_frames(88);
  EXPECT_EQ(e->screen_name(), "3Vs3_Mode");
  e->run_frames(4);
  EXPECT_EQ(e->screen_name(), "Play_Game");
  EXPECT_EQ(saved_squad(), (std::vector<int>{1, 12, 3}));
}

TEST_F(TeamMode, BackLeavesThePlanetForTheListAndTheScreenReopensOnACarriedPlanet) {
  open();
  open_planet(1);
  ASSERT_TRUE(ac::press_button(*e, "Back_Choose_Challenger"));
  EXPECT_EQ(Mode3Vs3_Controller::boss_3Vs3_Mode_Choose_Planet, 0);
  EXPECT_TRUE(shown("Planet_List"));
  EXPECT_FALSE(shown("Planet_View"));
  e->run_frames(1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(c->boss_model(i), nullptr);
  // A planet left chosen opens its view at once.
  Mode3Vs3_Controller::boss_3Vs3_Mode_Choose_Planet = 1;
  open();
  EXPECT_TRUE(shown("Planet_View"));
  e->run_frames(2);
  EXPECT_TRUE(shown("Rewards"));
  // No progress on planet 1 is saved here, so this is the reward for level 1, half of what level 5
  // pays.
  EXPECT_EQ(text("Reward_Gold"), "25000");
}

TEST_F(TeamMode, TheMenuLeadsHereOnThePlanetListAndTheBackControlReturns) {
  // A chosen planet would make the screen open on that planet's view, so the way in from the menu
  // has to clear the choice. open() is not used, since the test must arrive from the menu, and c
  // stays null.
  Mode3Vs3_Controller::boss_3Vs3_Mode_Choose_Planet = 1;
  e = std::make_unique<ac::Engine>(5);
  e->load_screen("Menu_Game");
  ASSERT_TRUE(ac::press_button(*e, "On_Go_3Vs3_Mode"));
  EXPECT_EQ(e->screen_name(), "3Vs3_Mode");
  EXPECT_EQ(Mode3Vs3_Controller::boss_3Vs3_Mode_Choose_Planet, 0);
  EXPECT_TRUE(shown("Planet_List"));
  ASSERT_TRUE(ac::press_button(*e, "Back_To_Menu"));
  EXPECT_EQ(e->screen_name(), "Menu_Game");
}

TEST_F(TeamMode, EveryButtonIsThumbSizedAndOnScreen) {
  // A full squad and an open planet bring play and the way back on screen together with the
  // heroes. Buttons hidden in this state are skipped by the loop.
  save_squad(1, 2, 3);
  open();
  open_planet(1);
  int buttons = 0;
  for (ac::GameObject* o : e->objects()) {
    ac::Widget* w = o->get<ac::Widget>();
    if (!w || w->kind != ac::Widget::Kind::Button || !w->visible()) continue;
    ++buttons;
    const ac::Widget::Rect r = w->screen_rect();
    SCOPED_TRACE(o->name);
    EXPECT_GE(r.w, 48);
    EXPECT_GE(r.h, 48);
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.w, ac::kReferenceWidth);
    EXPECT_LE(r.y + r.h, ac::kReferenceHeight);
  }
  // The lower bound of 16 keeps the test from passing without having looked at the buttons.
  EXPECT_GE(buttons, 13 + 3);  // the heroes, play, back to the planets, back to the menu
}

// No engine or fixture is needed: the layout is edited in memory and handed to the checker, whose
// message is then searched.
TEST(TeamModeLayout, MissingOrMisplacedPiecesAreNamedWithTheFile) {
  const nlohmann::json good = ac::load_json("screens/team_mode.json");
  auto error_of = [](const nlohmann::json& j) {
    return layout_error_of(j, "content/screens/team_mode.json", &modes::check_team_mode_layout);
  };
  // The unedited layout has to give no error first, or the errors below could come from something
  // other than the edit.
  EXPECT_EQ(error_of(good), "");
  auto edited = [&](const std::string& name, auto edit) { return edited_layout(good, name, edit); };
  auto erase = erase_widget;
  EXPECT_NE(error_of(edited("Reward_Balls", erase)).find("'Reward_Balls'"), std::string::npos);
  EXPECT_NE(error_of(edited("Hero_Slot_13", erase)).find("Hero_Slot_13"), std::string::npos);
  // Planet_Button_2 is made to ask for planet 3. The widget is still there and 3 is a real planet,
  // so the mistake shows only when the argument is compared with the button's own number.
  const std::string wrong_planet =
      error_of(edited("Planet_Button_2", [](nlohmann::json&, nlohmann::json::iterator it) { (*it)["arg"] = 3; }));
  EXPECT_NE(wrong_planet.find("content/screens/team_mode.json"), std::string::npos) << wrong_planet;
  EXPECT_NE(wrong_planet.find("Set_3Vs3_Choose_Mode"), std::string::npos) << wrong_planet;
  // Play moved out of the planet's view onto the top level.
  nlohmann::json play;
  for (const auto& w : good["widgets"])
    if (w["name"] == "Planet_View")
      for (const auto& child : w["children"])
        if (child["name"] == "Button_Play") play = child;
  ASSERT_FALSE(play.is_null());
  // The erased play is put back at the top level as a copy, so it is present but in the wrong
  // place, and the message must name the parent it belongs in.
  nlohmann::json moved = edited("Button_Play", erase);
  moved["widgets"].push_back(play);
  const std::string outside = error_of(moved);
  EXPECT_NE(outside.find("'Planet_View'"), std::string::npos) << outside;
}

}  // namespace
